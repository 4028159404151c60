#pragma once

// The window of the fuel stock corrections ("Korekta stanów zbiorników") and
// its four dialogs: the tank chooser, the stock, the reason and the prices.

#include "fuel/korstmagceny.h"
#include "fuel/korstpal.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QButtonGroup;
class QKeySequence;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vask::fuel {

// "Wybór zbiornika": every tank with its warehouse's stock in litres.
class TfKorStPalWybZb : public QDialog
{
    Q_OBJECT
public:
    TfKorStPalWybZb(const QSqlDatabase &db, QWidget *parent = nullptr);
    qint32 WybranyZbiornik() const;
    QTableWidget *grid = nullptr;
};

// "Korekta stanu zbiornika": Jest and Ma być in litres.
class TfKorStPalEd : public QDialog
{
    Q_OBJECT
public:
    TfKorStPalEd(const TPozKorStPal &poz, QWidget *parent = nullptr);
    Currency MaByc() const; // hundredths of a litre
    QDoubleSpinBox *edMaByc = nullptr;
};

// "Przyczyna": up to 250 characters.
class TfKorStMagPrzyczyna : public QDialog
{
    Q_OBJECT
public:
    TfKorStMagPrzyczyna(const QString &tekst, QWidget *parent = nullptr);
    QString Tekst() const;
    QPlainTextEdit *memo = nullptr;
};

// "Edycja cen" over TKorStMagCenyLogika.
class TfKorStMagCeny : public QDialog
{
    Q_OBJECT
public:
    TfKorStMagCeny(const QSqlDatabase &db, const TKorStMagCenyArgs &args, QWidget *parent = nullptr);
    ~TfKorStMagCeny() override;
    TKorStMagCenyLogika &Logika() { return m_logika; }
    void accept() override;
    QLineEdit *edZak = nullptr;
    QLineEdit *edZakupNetto = nullptr;
    QLineEdit *edCenaSprz = nullptr;
    QLabel *lPierwszy = nullptr;

private:
    void pokaz();
    TKorStMagCenyLogika m_logika;
};

// The categories of corrections (corr_dict by name) into 'cb', each with its
// ID, name and code as the item's data; the first one chosen.
void WczytajKategorieKorekt(QComboBox *cb, const QSqlDatabase &db);
// The category chosen in a list filled by WczytajKategorieKorekt.
struct TKategoriaKorekty
{
    qint32 ID = 0;
    QString Nazwa;
    QString Kod;
};
TKategoriaKorekty WybranaKategoriaKorekty(const QComboBox *cb);
// A button of the corrections' windows into 'l', with its hint and short-cut key.
QPushButton *PrzyciskAkcji(QWidget *okno, QBoxLayout *l, const QString &tekst, const QString &podpowiedz,
                           const QKeySequence &klawisz, const std::function<void()> &akcja);
// OK and cancel of a dialog under the given captions.
QDialogButtonBox *PrzyciskiDialogu(QDialog *d, const QString &ok, const QString &anuluj);

class TfKorStPal : public QWidget, public IKorStPalWidok
{
    Q_OBJECT
public:
    TfKorStPal(std::unique_ptr<TModKorStPal> modul, QWidget *parent = nullptr);
    ~TfKorStPal() override;

    TModKorStPal &Modul() { return *m_modul; }

    // Modal dialogs; tests replace them.
    std::function<int(QDialog &)> PokazDialog;

    void acZatwierdzExecute();
    void acNowaExecute(bool zSond = false);
    void acEdycjaExecute();
    void acUsunExecute();
    void acPrzyczynaExecute();

    // IKorStPalWidok
    qint32 WybierzZbiornik() override;
    qint32 WybierzStanZbiornika(Currency &ilosc) override;
    bool EdytujStan(const TPozKorStPal &poz, Currency &MaByc) override;
    bool EdytujCeny(TKorStMagCenyArgs &args) override;
    void Informacja(const QString &text, const QString &caption) override;
    bool Pytanie(const QString &text) override;
    void PokazCzekaj(bool widoczne) override;
    void Odswiez() override;

    QTableWidget *cagPozycje = nullptr;
    QLineEdit *edNrDecyzji = nullptr;
    QGroupBox *rgRodzajTrans = nullptr;
    QButtonGroup *rodzaje = nullptr;
    QGroupBox *pKategoria = nullptr;
    QComboBox *cbKategoria = nullptr;
    QPushButton *bNowaZSond = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int pokaz(QDialog &d);
    std::unique_ptr<TModKorStPal> m_modul;
    bool m_zapisane = false;
};

} // namespace vask::fuel
