#pragma once

// The VAT invoice made from receipts chosen in the office: the rules of
// choosing a receipt, the sale lines of the chosen receipts, the invoice in
// memory built from them, and its issue (one transaction) and printouts.
// Everything works on the module's session; the window calls back into the
// controller and the controller speaks to the user only through its view.

#include "core/ui/controlobj.h"
#include "contractors/gusklient.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "sales/efakturasprzedazy.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
class TConfigFile;
}

namespace vask::invoicing {

// The texts of section cFakZNPA and dlgFakZPar by key, with their defaults.
QString TekstFakZNPA(const char *key);
QString TekstDlgFakZPar(const char *key);

// One sale line of a chosen receipt (POZTRSPRZ of kind 12), with what the
// window shows of it. Quantities as stored (hundredths of a litre for fuel).
struct TLiniaParagonuFV
{
    qint32 ID = 0;
    qint32 Numer = 0;        // the transaction number
    QDateTime Data;
    qint32 PozTowID = 0;
    QString Nazwa;
    qint32 TypPozTow = 0;
    Currency Ilosc;
    qint64 CenaJedn = 0;     // hundredths, of the sale-document line
    qint32 FormaPl = 0;
    qint32 NaglTrID = 0;
    qint32 NrParagonu = 0;   // the fiscal receipt number of the transaction header
    qint32 KontrahID = 0;    // of the transaction header
    QString NrRej;
    QString NIP;
};

// One row of the receipt list: a receipt not yet covered.
struct TParagonFakZPar
{
    QString NUMER;          // the transaction number, or the fiscal receipt number
    QDateTime DATA;
    Currency WART;          // zloty
    QString NRREJ;
    QString NIP;
    QString NRPARZEWN;
    qint32 NUMERSYS = 0;    // the transaction number
    qint32 KONTRAHID = 0;
    qint32 AUTOID = 0;
};

// What the list shows: the dates (the upper one with its whole day), the
// customer (0 all), the search text (a prefix of the number, or of the
// external receipt number) and the sort column ("NUMER", "DATA", "WART",
// "NRREJ", "NIP"; any other name keeps the order by date, newest first).
struct TFiltrParagonow
{
    QDate Od;
    QDate Do;
    qint32 KontrahID = 0;
    QString Szukaj;
    bool SzukajZewnetrzny = false;
    bool NrParagonuFiskalnego = false; // NUMER shows NAGLTR.NRPARAGONU
    QString Sortuj;
};

// The receipts of the list. The sort and the filters are fixed fragments;
// every value is bound.
QList<TParagonFakZPar> CzytajParagony(const QSqlDatabase &db, const TFiltrParagonow &filtr);
// Customers with uncovered receipts in the range, for the customer picker.
QList<qint32> KontrahenciZParagonami(const QSqlDatabase &db, const QDate &od, const QDate &do_);

// What the sales-document dialog is told besides the invoice.
struct TOpcjeEdycjiFakZPar
{
    bool UkryjWyborKontrah = false;  // buyer source hidden, buyer and recipient disabled
    bool BlokujKontrahenta = false;  // customer choice disabled and hidden
};

// The view callbacks.
class IFakZParWidok
{
public:
    virtual ~IFakZParWidok() = default;
    virtual void Informacja(const QString &text) = 0;     // "Informacja"
    virtual bool Pytanie(const QString &text) = 0;        // "Pytanie", Yes is true
    // Edits the invoice in the sales-document dialog; false when cancelled.
    virtual bool EdytujFakture(sales::TeFakturaSprzedazy &faktura, const TOpcjeEdycjiFakZPar &opcje) = 0;
    // The information window with its lines.
    virtual void InfoMemo(const QStringList &lines) = 0;
    virtual void Odswiez() {}
    virtual void Zamknij() {}
};

// The parts the controller takes from its surroundings; empty parts get the
// program's own.
struct TFakZParSrodowisko
{
    QSqlDatabase session;              // not valid: the main session
    TRegAccess *global = nullptr;      // null: the process's global settings
    TConfigFile *stacja = nullptr;     // null: the workstation configuration
    const Clock *clock = nullptr;      // null: the system's
    contractors::TGusSrodowisko gus;   // the VAT register behind TKontrahVAT
    std::function<bool(const QDateTime &)> sprawdzCzas; // empty: CheckTime4Documents
    // Prints template 'id' for header 'dokID' with copies and title; the
    // result code (0 success). Empty: the program's template printer.
    std::function<int(quint16 id, qint32 dokID, int copies, const QString &title)> drukuj;
    // The KSeF printout of invoice 'dokID'; false with the error text.
    std::function<bool(qint32 dokID, QString &blad)> drukujKSEF;
    qint32 uzytkownikID = -1;          // -1: the logged-in user
    qint32 terminalNr = -1;            // -1: this workstation's number
};

class TFakturaZParagonow : public TControlObj
{
public:
    explicit TFakturaZParagonow(TFakZParSrodowisko srodowisko = {});
    ~TFakturaZParagonow() override;

    void SetWidok(IFakZParWidok *widok) { m_widok = widok; }

    // Reads and writes the settings' defaults and starts an empty invoice;
    // Uruchom (the module launcher's first operation) then opens the window
    // through the opener set by the window's library.
    void Przygotuj();
    void Uruchom() override;
    void Done() override;

    // Adds the receipt of transaction 'numer' worth 'kwota'; false (with a
    // message shown) when refused.
    bool DodajParagon(qint32 numer, Currency kwota);
    void UsunParagon(qint32 numer);
    // "Wystaw FV": the registrations and customer gathered from the chosen
    // lines, 'kontrahWybrany' the customer field (0 none); kind 1.
    bool WystawFV(qint32 kontrahWybrany);
    // Issues kind 'typ' (1 or 2); the ID of the new invoice, 0 when it was
    // refused or cancelled. Database errors raise, nothing stays.
    qint32 Wystaw(int typ, qint32 kontrahID, const QStringList &nrRej);

    const QList<TLiniaParagonuFV> &Linie() const { return m_linie; }
    sales::TeFakturaSprzedazy &Faktura() { return m_faktura; }
    qint32 FormaPl() const { return m_formaPl; }
    QDate NajwczesniejszaData() const { return m_najwczesniejsza; }
    bool JedenParagon() const { return m_jedenParagon; }
    qint32 KwotaMin() const { return m_kwotaMin; }
    bool Konsumpcja = false;
    QSqlDatabase Session() const { return m_db; }
    TRegAccess &Global() const { return *m_global; }

    // The opener of the window (set by the window's library).
    static void SetOtworzOkno(std::function<void(TFakturaZParagonow &)> otworz);

private:
    bool regulaNIP(qint32 numer, Currency kwota);
    bool regulaKwoty(Currency kwota);
    QList<TLiniaParagonuFV> czytajLinie(qint32 numer) const;
    void wypelnijNaglowek(int typ, qint32 kontrahID, const QStringList &nrRej);
    qint32 zapisz(int typ, const QString &nipParagonu);
    void drukujFakture(qint32 id, int ksef);
    int czyVATCzynny(const QString &nip);

    TFakZParSrodowisko m_env;
    QSqlDatabase m_db;
    std::unique_ptr<TRegAccess> m_ownGlobal;
    TRegAccess *m_global = nullptr;
    const Clock *m_clock = nullptr;
    IFakZParWidok *m_widok = nullptr;
    sales::TeFakturaSprzedazy m_faktura;
    QList<TLiniaParagonuFV> m_linie;
    QList<qint32> m_paragony;
    qint32 m_formaPl = 0;
    QDate m_najwczesniejsza;
    bool m_jedenParagon = false;
    qint32 m_kwotaMin = 0;
    QString m_nipPierwszego;
};

// Digits only.
QString CyfryNIP(const QString &nip);
// The registrations split for the two information lines: the first half
// (positions 0 to (n-1)/2) and the rest, each entry followed by a blank.
QPair<QString, QString> PodzielNrRej(const QStringList &nrRej);

} // namespace vask::invoicing
