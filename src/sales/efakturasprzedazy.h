#pragma once

// A sales document held in memory: its header row (the columns of
// NAGLDOKROZCH), its positions, its payment list and the two information
// lines that go to DODNAGROZCH. Money columns of the rows are hundredths as
// stored; fuel quantities hundredths of a litre.
//
// The receipt operations and ZwolnijWZFaktury work on the document's session
// (the one it was made or read with) and commit nothing: inside the caller's
// transaction they belong to it. Database errors raise db::DbException.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "sales/dmefaksprz.h"
#include "sales/dokrekord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::sales {

struct TPozFaktury
{
    qint32 ID = 0;              // negative for a position not stored yet
    qint32 Lp = 0;
    qint32 PozTowID = 0;
    QString Nazwa;
    qint32 MiaraID = 0;         // JEDSPRZEDID
    qint32 TypPozTow = 0;
    Currency Ilosc;             // as stored: hundredths of a litre for fuel
    qint64 CenaJedn = 0;        // hundredths, after discount
    qint64 CenaPrzedRabatem = 0;
    qint64 Wartosc = 0;         // KWOTA, hundredths
    qint32 VATWartProc = 0;     // 23 % is 2300
    qint32 VATSymbol = 0;
    qint32 PozTransakcID = 0;
    // The whole POZDOKROZCH row of a position copied from a receipt's line
    // (ID, PozTransakcID and Lp 0), to be stored as it is; empty otherwise.
    sales::TDokRekord Wiersz;
};

// The gross value of one VAT symbol and the VAT inside it (hundredths).
struct TSumaStawkiVAT
{
    qint32 VatSymbol = 0;
    qint32 VatWartProc = 0;     // of the first position of the symbol
    qint64 Brutto = 0;
    qint64 VAT = 0;
};

class TeFakturaSprzedazy;
void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura);

class TeFakturaSprzedazy
{
public:
    // An empty header row with the table's columns (ID 0).
    bool Nowy(const QSqlDatabase &session, QString *blad = nullptr);
    // The stored document with its positions, payment rows and information
    // lines.
    bool Wczytaj(const QSqlDatabase &session, qint32 id, QString *blad = nullptr);

    QSqlDatabase Session() const { return m_db; }
    sales::TDokRekord &Naglowek() { return m_naglowek; }
    const sales::TDokRekord &Naglowek() const { return m_naglowek; }
    QList<TPozFaktury> &Pozycje() { return m_pozycje; }
    const QList<TPozFaktury> &Pozycje() const { return m_pozycje; }
    qint32 ID() const { return qint32(m_naglowek.integer(QStringLiteral("id"))); }

    // A new position gets the next temporary ID: -1, -2, ... in the order added.
    void AddPoz(TPozFaktury p);
    // Takes the position out; a stored one is remembered in UsunietePozycje.
    void DeletePoz(int index);
    const QList<qint32> &UsunietePozycje() const { return m_usuniete; }

    // The payment list of the document, made on first need.
    sales::TdmeFakSprz &FormyPl();
    bool MaFormyPl() const { return m_formyPl.has_value(); }
    // The longest term of the stored payment rows read with the document;
    // 0 without them.
    qint32 TerminPlatnosci() const;

    // Filled by PrzeliczSumyFaktury, ascending by symbol.
    const QList<TSumaStawkiVAT> &StawkiVAT() const { return m_stawki; }

    // Stores the two information lines in DODNAGROZCH through TdmNDRInfo
    // (UWAGI ".", UWAGI1, UWAGI2): edits the row of the document's ID or adds
    // it. Nothing is written when both lines are blank or the document has
    // no ID. A failure leaves the row as it was and is not reported.
    void ZapiszUwagi();

    QString Info1;
    QString Info2;

private:
    friend void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura);

    QSqlDatabase m_db;
    sales::TDokRekord m_naglowek;
    QList<TPozFaktury> m_pozycje;
    QList<qint32> m_usuniete;
    QList<TSumaStawkiVAT> m_stawki;
    std::optional<sales::TdmeFakSprz> m_formyPl;
    qint32 m_ostatniTymczasowy = 0;
};

// Recomputes each position's value (KWOTA) from its price and quantity, the
// VAT buckets (one per symbol, the VAT worked out once from the symbol's
// gross sum) and the header's RAZEMWARTOSC, RAZEMVAT and RAZEMRABAT
// (hundredths; the discount is the price difference times the quantity).
void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura);

// Adds the lines of the receipt with transaction number 'nrTransakcji' and
// its payment forms. A line whose goods, unit price, price before discount
// and sale unit match a position adds its quantity to it; any other line is
// copied from its sale-document line as a new position. A receipt line
// without a sale-document line is passed over. Always true.
bool DodajParagonDoFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji);
// The twin: takes the receipt's payment forms and line quantities out of
// the matching positions; a position whose quantity reaches 0 is removed.
// Always true.
bool UsunParagonZFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji);

// Frees the delivery notes (kind 3) of the document's customer that point
// at it: DOTYCZYDOKID 0 and bit 8 of STANDOKUMENTU cleared, each written back
// through the record-access layer. The customer's date of last invoicing
// (DataFaktAjent) then becomes the earliest date of the freed notes, today
// when none was freed. A document without an ID changes nothing.
void ZwolnijWZFaktury(TeFakturaSprzedazy &faktura, const Clock &clock = systemClock());

} // namespace vask::sales
