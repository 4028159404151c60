#pragma once

// A sales document held in memory: its header row (the columns of
// NAGLDOKROZCH, or of NAGLDOKROZCHCPN for a document of the dispenser owner),
// its positions, its payment list and the two information lines that go to
// DODNAGROZCH. Money columns of the rows are hundredths as stored; fuel
// quantities hundredths of a litre.
//
// The owner flag (Wlasciciel, 0 the station, 1 the dispenser owner) picks the
// table set of every statement: header, positions and receipt lines. It is
// fixed when the document is made or read.
//
// The receipt operations, ZwolnijWZFaktury, OdlaczParagonyOdFaktury, Insert
// and Update work on the document's session (the one it was made or read
// with) and commit nothing: inside the caller's transaction they belong to it.
// The receipt and release operations raise db::DbException; Insert and Update
// answer false and leave the document as it was before the save.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/storage/storageobj.h"
#include "sales/dmefaksprz.h"
#include "sales/dokrekord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::sales {

struct TePozFakturySprzedazy
{
    qint32 ID = 0;              // 0 or negative for a position not stored yet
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
    // The whole position row of a position copied from a receipt's line
    // (ID, PozTransakcID and Lp 0), to be stored as it is; empty otherwise.
    sales::TDokRekord Wiersz;
    // db::StorageState: Loaded as read, Modified once changed (the next Update
    // writes it), New when added. A change made past the document's own
    // operations is announced with ModifiedPoz, or Update will not write it.
    quint16 State = 0;
};
using PePozDokRozch = TePozFakturySprzedazy *;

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
    // An empty header row with the header table's columns (ID 0): of the
    // station's tables (Nowy), or of the set the owner flag names (InitNew).
    bool Nowy(const QSqlDatabase &session, QString *blad = nullptr);
    bool InitNew(const QSqlDatabase &session, qint16 wlasciciel, QString *blad = nullptr);
    // The stored document of the station's tables with its positions,
    // payment rows and information lines; InitID(session, 0, id).
    bool Wczytaj(const QSqlDatabase &session, qint32 id, QString *blad = nullptr);
    // The stored document of the owner's table set, opened on the shared
    // accessor (access mode 0) or on a private one (mode -2); both load the
    // positions (LoadPoz). A missing header answers false.
    bool InitID(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, QString *blad = nullptr);
    bool InitIDPrivate(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, QString *blad = nullptr);
    // The header alone, in any access mode; positions come only in modes 0
    // and -2 (db::StorageAccessMode).
    bool InitIDMode(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, qint32 accessMode,
                    QString *blad = nullptr);

    QSqlDatabase Session() const { return m_db; }
    sales::TDokRekord &Naglowek() { return m_naglowek; }
    const sales::TDokRekord &Naglowek() const { return m_naglowek; }
    QList<TePozFakturySprzedazy> &Pozycje() { return m_pozycje; }
    const QList<TePozFakturySprzedazy> &Pozycje() const { return m_pozycje; }
    qint32 ID() const { return qint32(m_naglowek.integer(QStringLiteral("id"))); }
    // 0 the station's tables, 1 the dispenser owner's.
    qint16 Wlasciciel() const { return m_wlasciciel; }
    qint32 AccessMode() const { return m_accessMode; }

    // Reads the header's positions again in its access mode (none but in
    // modes 0 and -2), ordered by Lp, then ID. The station's document also
    // takes its stored payment rows as its payment list; the owner's has
    // none and its payment list is dropped. Unsaved changes of positions are
    // lost. Database errors raise db::DbException.
    void LoadPoz();

    // A new position gets the next temporary ID: -1, -2, ... in the order
    // added, and state New.
    void AddPoz(TePozFakturySprzedazy p);
    // Takes the position out; a stored one is remembered in UsunietePozycje,
    // whose rows the next Update deletes.
    void DeletePoz(int index);
    const QList<qint32> &UsunietePozycje() const { return m_usuniete; }
    // A loaded position becomes Modified; a new or modified one stays as it is.
    void ModifiedPoz(int index);

    // Numbers the positions 1, 2, ...: the stored ones by ascending ID, then
    // the new ones in the order added. A position whose Lp changes is marked
    // modified. Insert and Update run it before they write.
    void NumerujPozycje();

    // Stores the new document: the header (its ID taken from the table's
    // sequence), its positions, its payment list (ZapiszFormyPl) and its
    // information lines (ZapiszUwagi). A failure of the information lines
    // leaves the document stored and is told by BladUwag. Update writes the
    // header, the changed and the new positions and deletes the removed
    // ones; neither payment rows nor information lines. Both run inside the
    // caller's transaction (under a savepoint of their own) or in one of
    // their own; on a failure nothing is written, the document keeps its IDs,
    // states and numbers, and false comes back with the server's words.
    bool Insert(QString *blad = nullptr);
    bool Update(QString *blad = nullptr);
    // The last failure of ZapiszUwagi, empty after a success.
    const QString &BladUwag() const { return m_bladUwag; }

    // The payment list of the document, made on first need.
    sales::TdmeFakSprz &FormyPl();
    bool MaFormyPl() const { return m_formyPl.has_value(); }
    // The longest term of the stored payment rows read with the document;
    // 0 without them (the owner's documents have none).
    qint32 TerminPlatnosci() const;
    // The payment list as the document's payment rows (FPLDOK), with the
    // header's gross and VAT: table code 104 for a receipt (kind 12), else
    // 18, for the owner's documents that set's codes. Nothing without a
    // payment list. Raises db::DbException.
    void ZapiszFormyPl();

    // Filled by PrzeliczSumyFaktury and ZestawienieVAT, ascending by symbol.
    const QList<TSumaStawkiVAT> &StawkiVAT() const { return m_stawki; }
    // The VAT buckets again from the positions' stored values (KWOTA); the
    // positions and the header's totals stay as they are.
    void ZestawienieVAT();

    // Stores the two information lines in DODNAGROZCH through TdmNDRInfo
    // (UWAGI ".", UWAGI1, UWAGI2): edits the row of the document's ID or adds
    // it. Nothing is written when both lines are blank or the document has
    // no ID. A failure leaves the row (and the caller's transaction) as it
    // was: false, with the server's words in 'blad' and in BladUwag.
    bool ZapiszUwagi(QString *blad = nullptr);

    QString Info1;
    QString Info2;

private:
    friend void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura);

    bool otworz(const QSqlDatabase &session, qint16 wlasciciel, qint32 id, qint32 accessMode, bool pozycje,
                QString *blad);
    void zapiszPozycje(qint32 naglID);
    bool zapisz(bool nowy, QString *blad);

    QSqlDatabase m_db;
    qint16 m_wlasciciel = 0;
    qint32 m_accessMode = db::StorageAccessMode::Shared;
    sales::TDokRekord m_naglowek;
    QList<TePozFakturySprzedazy> m_pozycje;
    QList<qint32> m_usuniete;
    QList<TSumaStawkiVAT> m_stawki;
    std::optional<sales::TdmeFakSprz> m_formyPl;
    qint32 m_ostatniTymczasowy = 0;
    QString m_bladUwag;
};
using PeDokRozch = TeFakturaSprzedazy *;

// Recomputes each position's value (KWOTA) from its price and quantity, the
// VAT buckets (one per symbol, the VAT worked out once from the symbol's
// gross sum) and the header's RAZEMWARTOSC, RAZEMVAT and RAZEMRABAT
// (hundredths; the discount is the price difference times the quantity). A
// position whose value changes is marked modified.
void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura);

// Adds the lines of the receipt with transaction number 'nrTransakcji' and
// its payment forms. A line whose goods, unit price, price before discount
// and sale unit match a position adds its quantity to it (the position is
// then marked modified); any other line is copied from its sale-document
// line as a new position. A receipt line without a sale-document line is
// passed over. Lines and positions are read from the document's table set.
// Always true.
bool DodajParagonDoFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji);
// The twin: takes the receipt's payment forms and line quantities out of
// the matching positions (marked modified); a position whose quantity
// reaches 0 is removed. Always true.
bool UsunParagonZFaktury(TeFakturaSprzedazy &faktura, qint32 nrTransakcji);

// Frees the delivery notes (kind 3) of the document's customer that point
// at it, in the document's header table: DOTYCZYDOKID 0 and bit 8 of
// STANDOKUMENTU cleared, each written back through the record-access layer.
// The customer's date of last invoicing (DataFaktAjent for the station's
// documents, DataFaktCPN for the owner's) then becomes the earliest date of
// the freed notes, today when none was freed. A document without an ID
// changes nothing.
void ZwolnijWZFaktury(TeFakturaSprzedazy &faktura, const Clock &clock = systemClock());

// Clears the link (DOKWTORNYID) of every receipt line of the document's set
// that points at the document, each written back through the record-access
// layer. The document's own rows and the links of REFDOK stay. A document
// without an ID changes nothing.
void OdlaczParagonyOdFaktury(TeFakturaSprzedazy &faktura);

} // namespace vask::sales
