#pragma once

// "Dane osoby zwracającej paragon, przyczyna": the person who takes the money
// back and the reason of a receipt return, with the correction category when
// categories are in use; and the windows of the receipt-return module: the
// receipt list "Wybór paragonu do zwrotu" and the document list "Wybór
// dokumentu rozchodu do anulowania". Thin views over the controller.

#include "core/ui/moduleregistration.h"
#include "corrections/zwrotparctrl.h"
#include "corrections/zwrotparlisty.h"
#include "invoicing/szukajparagonu.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::corrections {

class TfAnulZwrot : public QDialog
{
    Q_OBJECT

public:
    TfAnulZwrot(const QSqlDatabase &session, bool korektySlowniki, QWidget *parent = nullptr);

    void SetKontrahent(const QString &aNazwa, const QString &aKod, const QString &aNIP, const QString &aUlicaNumer,
                       const QString &aPoczta, const QString &aMiejscowosc);
    void SetReadOnlyKontrahent(bool flag);
    // The typed data and the chosen category.
    void Pobierz(TDaneZwracajacego &dane) const;

    QLineEdit *edNazwa = nullptr, *edKod = nullptr, *edMiejscowosc = nullptr, *edUlica = nullptr,
              *edPoczta = nullptr, *edNIP = nullptr, *edPrzyczyna = nullptr, *edOdbiorca = nullptr;
    QGroupBox *pnKategoria = nullptr;
    QComboBox *lcbKategoria = nullptr;
    QPushButton *bZatwierdz = nullptr, *bAnuluj = nullptr;

private:
    struct Kategoria
    {
        qint32 Id;
        QString Nazwa, Kod;
    };
    QList<Kategoria> m_kategorie;
};

// The program's person-and-reason dialog for the return engine.
class TDaneZwracajacegoOkno : public IDaneZwracajacego
{
public:
    explicit TDaneZwracajacegoOkno(QSqlDatabase session) : m_db(std::move(session)) {}
    bool Pokaz(TDaneZwracajacego &dane, bool kontrahentStaly, bool korektySlowniki) override;

private:
    QSqlDatabase m_db;
};

class TfAnulWybDok : public QWidget
{
    Q_OBJECT

public:
    // wyborWlasciciela: "&Wystawione przez" is shown (the station keeps the
    // dispensers' owner's documents too); otherwise the station's own tables.
    TfAnulWybDok(TZwrotParCtrl *ctrl, bool wyborWlasciciela = false, QWidget *parent = nullptr);
    ~TfAnulWybDok() override;

    // Reopens the list for the dates and the owner.
    void Otworz();
    void AnulujDokument();
    void PokazDokument();
    qint32 BiezacyID() const;
    // The owner index: 0 "Ajent", 1 "ZELTO".
    qint32 Wlasciciel() const;

    QDateEdit *deOd = nullptr, *deDo = nullptr;
    QGroupBox *rgWlasciciel = nullptr;
    QRadioButton *rbAjent = nullptr, *rbZelto = nullptr;
    QTableWidget *grDok = nullptr;
    QPushButton *bAnuluj = nullptr, *bPokaz = nullptr, *bZamknij = nullptr;

private:
    TZwrotParCtrl *ControlObj;
    QList<TDokumentDoAnulowania> m_dok;
};

// What the receipt list is opened with.
struct TOpcjeWyboruParagonu
{
    bool ZwrotDozwolony = false;      // rights word 27 bit 0x1000
    qint32 TerminZwrotu = 0;          // Sprzedaz\OkresZwrotuParagonu
    bool EdycjaFormyPl = false;       // rights word 27 bit 0x20
    bool StacjaTerminala = false;     // Siec\StacjaKonf\RozoReraroru: the printed numbers and their search
    std::optional<QDateTime> DostepOd; // Dokumenty\DostepDoDokumentowOdDaty when active
    // The search by the printed number: true with the typed number and the
    // found time (the receipt search dialog when empty).
    std::function<bool(QString &numer, QDateTime &data)> Szukaj;
    bool Waluty = false;              // Wielowalutowosc\WielowalutowoscON: "Drukuj potw walut"
    // The currency confirmation of a receipt paid in a foreign currency
    // (template 111); its result 0 is success.
    std::function<int(qint32 Numer)> DrukujPotwWalut;
    // "Drukuj": the receipt's copy (template 90) for the transaction number
    // and the owner index; its result 0 is success. Empty: nothing printed.
    std::function<int(qint32 NrTrans, qint32 Wlasciciel)> DrukujParagon;
    // Station option 2: the owner choice "&Wystawione przez" is shown.
    bool WyborWlasciciela = false;
};

// The receipt list's height in the list area: the area divided by 1.5, to
// the nearest pixel; the positions take the rest.
int WysokoscListyParagonow(int obszar);

class TfAnulWybParag : public QWidget
{
    Q_OBJECT

public:
    TfAnulWybParag(TZwrotParCtrl *ctrl, TOpcjeWyboruParagonu opcje, QWidget *parent = nullptr);
    ~TfAnulWybParag() override;

    void Otworz();
    void PokazPozycje();
    // "Zwrot &paragonu" for the current row.
    void Zwrot();
    // "Edytuj formę płatn." for the current row; the list stays on it.
    void EdytujFormePlatnosci();
    // "Szukaj nr parag.": the list on the found receipt, or the warning.
    void SzukajNrParagonu();
    // "Drukuj" for the current row; a failed print is shown.
    void Drukuj();
    // The incremental search in the field the search combo chose.
    void SzukajWLiscie(const QString &tekst);
    // The owner index: 0 "Ajent", 1 "ZELTO".
    qint32 Wlasciciel() const;

    QDateEdit *deOd = nullptr, *deDo = nullptr;
    QGroupBox *rgWlasciciel = nullptr;
    QRadioButton *rbAjent = nullptr, *rbZelto = nullptr;
    QComboBox *cbSzukaj = nullptr;   // "Szukaj paragonu" (Numer), "Szukaj paragonu zewnętrznego" (NrParZewn)
    QLineEdit *edSzukaj = nullptr;
    QWidget *pnListy = nullptr;
    QTableWidget *grNagl = nullptr, *grPoz = nullptr;
    QPushButton *bZwrot = nullptr, *bFormaPl = nullptr, *bSzukaj = nullptr, *bDrukuj = nullptr,
                *bPotwWalut = nullptr, *bZamknij = nullptr;
    qint32 TerminZwrotu = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ulozListy();
    void drukowanie(int wynik);

    TZwrotParCtrl *ControlObj;
    TOpcjeWyboruParagonu m_opcje;
    QList<TParagonListy> m_par;
};

// "Szukaj numer paragonu": the receipt by its printed number and day.
class TFSzukajNrParagonuZZuverazau : public QDialog
{
    Q_OBJECT

public:
    explicit TFSzukajNrParagonuZZuverazau(const QSqlDatabase &session, QWidget *parent = nullptr);
    // "&Szukaj": accepted with the found receipt, or the message and the
    // dialog stays open with the focus on the number.
    void Szukaj();
    const std::optional<TZnalezionyParagon> &Znaleziony() const { return m_znaleziony; }

    QLineEdit *edNr = nullptr;
    QDateEdit *deDzien = nullptr;
    QPushButton *bSzukaj = nullptr, *bAnuluj = nullptr;

private:
    QSqlDatabase m_db;
    std::optional<TZnalezionyParagon> m_znaleziony;
};

// The search as the invoice-from-receipts window asks for it: the typed
// number back in every case, the found receipt's day on success.
class TSzukajParagonuOkno : public invoicing::ISzukajParagonu
{
public:
    explicit TSzukajParagonuOkno(QSqlDatabase session) : m_db(std::move(session)) {}
    void SetSession(const QSqlDatabase &session) { m_db = session; }
    bool SzukajParagonuZuverazau(QString &numer, QDate &dzien) override;
    void WczytajTekstySzukajParagonu() override { m_teksty = true; }

private:
    QSqlDatabase m_db;
    bool m_teksty = false;
};

// Registers the three actions' openers.
ModuleRegistration ZwrotParModule();

} // namespace vask::corrections
