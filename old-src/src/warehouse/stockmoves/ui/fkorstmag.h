#pragma once

// The stock correction window ("Korekta stanów magazynowych") over the stock
// movement engine, its quantity dialog, the article chooser the transfers and
// the re-booking share, and the counted-quantity dialog of the raw-material
// correction.

#include "warehouse/stockmoves/korstmagdialogi.h"
#include "warehouse/stockmoves/modkorstmag.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vask::devices {
class TBCodeReaObserver;
class TBCodeReaSubject;
} // namespace vask::devices

namespace vask::warehouse {

// "Edycja stanu magazynowego".
class TfKorStMagEd : public QDialog
{
    Q_OBJECT
public:
    TfKorStMagEd(const QSqlDatabase &db, QWidget *parent = nullptr);
    void SetPozTow(qint32 PozTowID);
    void Ustaw(Currency Jest, Currency MaByc);
    Currency MaByc() const { return m_logika.MaByc(); }
    TKorStMagEdLogika &Logika() { return m_logika; }
    void accept() override;

    QLabel *lNazwa = nullptr;
    QLineEdit *edJest = nullptr;
    QLineEdit *edMaByc = nullptr;
    QLineEdit *edRoznica = nullptr;

private:
    void pokaz();
    QSqlDatabase m_db;
    TKorStMagEdLogika m_logika;
};

// "Wybierz artykuł": created once, keeps its order between openings.
class TfKorStMagWybPozTow : public QDialog
{
    Q_OBJECT
public:
    TfKorStMagWybPozTow(const QSqlDatabase &db, QWidget *parent = nullptr);
    qint32 PozTowID() const;
    void SetPozTowID(qint32 id);
    bool AllowPozTowStanGlobZero() const { return m_zeZerem; }
    void SetAllowPozTowStanGlobZero(bool v);
    bool EdytujIstniejace() const;
    void UstawPorzadek(bool poIndeksie);

    QLineEdit *edSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *cbEdycja = nullptr;

private:
    void otworz();
    void szukaj(const QString &t);
    QSqlDatabase m_db;
    bool m_zeZerem = true;
    bool m_poIndeksie = false;
};

// The counted-quantity dialog; its caption follows the kind.
class TfKorStMagEdIlosc : public QDialog
{
    Q_OBJECT
public:
    explicit TfKorStMagEdIlosc(QWidget *parent = nullptr);
    void Ustaw(const QString &PozTowNazwa, const QString &JMNazwa, Currency Jest, Currency MaByc,
               TTypOknaKorStMagEdIlosc typ);
    Currency Ilosc() const { return m_logika.Ilosc(); }
    TKorStMagEdIloscLogika &Logika() { return m_logika; }
    void accept() override;
    void done(int r) override;

    QLineEdit *edMaByc = nullptr;
    QLineEdit *edRoznica = nullptr;

private:
    QLabel *m_nazwa = nullptr;
    QLabel *m_jest = nullptr;
    QList<QLabel *> m_jm;
    TKorStMagEdIloscLogika m_logika;
};

// The engine's price dialog over 'dane', shown through 'pokaz'.
bool PokazCenyKorekty(const QSqlDatabase &db, TKorStMagCenyDane &dane, QWidget *parent,
                      const std::function<int(QDialog &)> &pokaz);

class TfKorStMag : public QWidget, public IKorStMagUI
{
    Q_OBJECT
public:
    // 'skaner' the barcode reader's subject (none: the program's, when it has one).
    TfKorStMag(std::unique_ptr<TModKorStMag> modul, bool korektySlowniki, QWidget *parent = nullptr,
               devices::TBCodeReaSubject *skaner = nullptr);
    ~TfKorStMag() override;

    TModKorStMag &Modul() { return *m_modul; }
    // Modal dialogs; tests replace them.
    std::function<int(QDialog &)> PokazDialog;
    std::function<QString(const QString &tytul)> WyborPliku;

    void acNowaExecute();
    void acEdycjaExecute();
    void acUsunExecute();
    void acPrzyczynaExecute();
    void acOdczytExecute();
    void acZatwierdzExecute();

    // IKorStMagUI
    qint32 WybierzArtykul(qint32 PozTowID, bool &edytuj) override;
    bool EdytujIlosc(const TKorPoz &p, Currency &MaByc) override;
    bool EdytujCeny(TKorStMagCenyDane &d) override;
    bool WpiszPrzyczyne(QString &tekst) override;
    QString WybierzPlik(const QString &tytul) override;
    void Informacja(const QString &text, const QString &caption) override;
    bool Pytanie(const QString &text, const QString &caption) override;
    void PokazCzekaj(bool widoczne) override;
    void Odswiez() override;
    void ZaznaczPozycje(int index) override;
    bool FormaAktywna() const override;
    void UstawWybor(qint32 PozTowID) override;

    QTableWidget *cagPozycje = nullptr;
    QLineEdit *edNrDecyzji = nullptr;
    QGroupBox *rgRodzaj = nullptr;
    QButtonGroup *rodzaje = nullptr;
    QGroupBox *pKategoria = nullptr;
    QComboBox *cbKategoria = nullptr;
    // Totals: purchase netto/VAT/brutto, receipts' sale, issues' sale.
    QLabel *lSumy[9] = {};

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int pokaz(QDialog &d);
    std::unique_ptr<TModKorStMag> m_modul;
    std::unique_ptr<TfKorStMagWybPozTow> m_wybor;
    std::unique_ptr<devices::TBCodeReaObserver> m_skaner;
    bool m_slowniki = false;
    bool m_zapisane = false;
};

} // namespace vask::warehouse
