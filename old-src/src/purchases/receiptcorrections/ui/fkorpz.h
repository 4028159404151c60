#pragma once

// The return-to-supplier windows: "Wybór dostawy" (the receipt chooser, MDI
// child, owning the engine), "Korekta dostawy, zwrot do dostawcy" (MDI child,
// the batches and quantities returned), "Edycja pozycji zwrotu" and
// "Przyczyna" (modal). They only show the logic of korektapzdialogi.h.

#include "purchases/receiptcorrections/korektapzdialogi.h"

#include <QDialog>
#include <QKeySequence>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::purchases {

// "Zatwierdź" (the default) and "Anuluj" (rejects) in a row at the end of
// 'l'; the first, for the caller to connect.
QPushButton *PrzyciskiZatwierdzAnuluj(QDialog *d, QBoxLayout *l);
// A button that 'klawisz' clicks anywhere in 'parent'.
QPushButton *PrzyciskKlawisza(const QString &tekst, QWidget *parent, const QKeySequence &klawisz = {});
// A date and time picker with its calendar.
QDateTimeEdit *PoleDatyCzasu(QWidget *parent, const QDateTime &wartosc);
// The selected row of a grid, else its current one.
int BiezacyWiersz(const QTableWidget *g);
// Selects the first receipt whose number starts with 'tekst'.
void SzukajPZ(QTableWidget *g, const QList<TPZDoWyboru> &lista, const QString &tekst);

class TfKorPZWybPZ : public QWidget
{
    Q_OBJECT
public:
    TfKorPZWybPZ(std::unique_ptr<TKorPZ> engine, QWidget *parent = nullptr);
    ~TfKorPZWybPZ() override;

    TKorPZWybor &Wybor() { return m_wybor; }
    // Reads the list again.
    void Odswiez();
    // The choose operation on the current row.
    void Wybierz();
    // The current row's ID, 0 without one.
    qint32 DokPrzychID() const;

    QLineEdit *edSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *btnWybierz = nullptr, *btnAnuluj = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void szukaj(const QString &tekst);

    TKorPZWybor m_wybor;
    QList<TPZDoWyboru> m_lista;
};

class TfKorPZIlosc : public QWidget
{
    Q_OBJECT
public:
    TfKorPZIlosc(TKorPZ &engine, QWidget *parent = nullptr);
    ~TfKorPZIlosc() override;

    TKorPZIlosc &Logika() { return m_logika; }
    // The line editor the actions open (a test replaces it).
    TKorPZIlosc::TEdytor Edytor;

    void Nowy();
    void Edytuj();
    void Usun();
    void Zatwierdz();

    QLabel *lbNrDostawy = nullptr, *lbDostawca = nullptr;
    QTableWidget *gridPZ = nullptr, *gridZwrot = nullptr;
    QDateTimeEdit *dtWyst = nullptr, *dtWplyw = nullptr, *dtPlatnosc = nullptr;
    QLineEdit *edNrDokZak = nullptr;
    QComboBox *cbForma = nullptr, *cbKategoria = nullptr;
    QWidget *panelKategoria = nullptr;
    QPushButton *btnPrzyczyna = nullptr, *btnZatwierdz = nullptr, *btnAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pokazZwroty();
    void polowa();

    TKorPZIlosc m_logika;
    QSplitter *m_splitter = nullptr;
};

class TfKorPZEd : public QDialog
{
    Q_OBJECT
public:
    explicit TfKorPZEd(QWidget *parent = nullptr);
    void SetData(const QString &PozTowNazwa, qint32 TypPozTow, Currency Ilosc, Currency maksimum, qint32 DecNum);
    Currency GetIlosc() const;
    // OK only with a value inside the edit's range.
    void Zatwierdz();

    QLineEdit *edNazwa = nullptr;
    TNumericEdit *edIlosc = nullptr;
};

// The editor above as the correction form calls it.
std::optional<Currency> EdytujPozycjeZwrotu(QWidget *parent, const QString &nazwa, qint32 typPozTow, Currency ilosc,
                                            Currency max, qint32 decNum);

class TfPrzyczyna : public QDialog
{
    Q_OBJECT
public:
    explicit TfPrzyczyna(QWidget *parent = nullptr);
    // The memo text after OK, the value given in beforehand otherwise.
    QString Przyczyna() const;
    void SetPrzyczyna(const QString &v);

    QPlainTextEdit *mmPrzyczyna = nullptr;

private:
    QString m_przed;
};

// Fills the engine's window hooks with these windows, each a child of
// 'mainWindow' (the chooser and the form as MDI children through 'pokaz').
void ZainstalujOknaKorektyPZ(const std::function<void(QWidget *window, const QString &key)> &pokaz);

} // namespace vask::purchases
