#pragma once

// Purchase orders to suppliers: the header (NAGLZAM, table 27) with its lines
// (POZZAM, table 28), at most one line per item. Confirming an order books its
// quantities into the items' quantity on order (POZTOW.IloscZamowiona),
// closing it releases them; a confirmed order edited and confirmed again
// books only the differences. An order can be turned into a goods receipt.
//
// State (Stan): 1 open, 4 confirmed, 8 closed, 16 cancelled. A demand is an
// order with no supplier (KontrahentID 0): it books nothing. Units of a line: Ilosc in the
// unit JedZakID (fuel: hundredths of a litre), Cena the net unit price in
// hundredths, ZakupNetto currency units.
//
// The saves and bookings raise db::DbException when the database refuses a
// write; a booking and its save are one transaction.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/oldobject.h"
#include "db/records/odazamow.h"
#include "db/records/recordtables.h"
#include "db/storage/storageobj.h"
#include "sales/edostawa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::db {
class TDokNrGen;
}

namespace vask::sales {

class TePozZamowienia : public db::TRecStorage<db::TRecPozZam, db::TPozStorageObj>
{
public:
    explicit TePozZamowienia(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::PozZam.id) {}
    void SetParentIDInRec(qint32 parentId) override { Rec->ZamowienieID = parentId; }
};

namespace StanZamowienia {
inline constexpr qint32 Otwarte = 1;
inline constexpr qint32 Zatwierdzone = 4;
inline constexpr qint32 Zamkniete = 8;
inline constexpr qint32 Anulowane = 16;
} // namespace StanZamowienia

class TeZamowienie : public db::TRecStorage<db::TRecNaglZamowienia, db::TComplexStorageObj>
{
public:
    explicit TeZamowienie(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::NaglZam.id) {}

    void LoadPoz() override;

    // "Today" and "now"; the numbering of kind 23 (the program's when null);
    // the station kind (Siec\Rodzaj) for the assortment-list check.
    const Clock *Zegar = &systemClock();
    db::TDokNrGen *NrGen = nullptr;
    quint8 RodzajStacji = 2;

    std::vector<TePozZamowienia *> Pozycje() const;
    TePozZamowienia *PozycjaTowaru(qint32 PozTowID) const;

    // A new line for the item with what is missing up to its maximum stock,
    // at Cena or else its last purchase price; nullptr when the order already
    // holds the item. The header owns the line.
    TePozZamowienia *DodajPozycjeZamowienia(qint32 PozTowID, Currency Cena);
    // The lines' values summed; WartoscZam takes it in hundredths.
    Currency SumaZamowienia();

    void ZapiszZamowienie();
    void WystawZamowienie();
    void ZatwierdzZamowienie();
    void ZamknijZamowienie();
    // Cancelled, its booked quantities released with it.
    void AnulujZamowienie();
    // A new receipt of kind TypDok from the lines, not saved; the caller owns
    // it. At a station of kind 0 a barcode the assortment list refuses is left
    // out (or asked about, by ListaAsoParam2).
    TeDostawa *UtworzDostaweZZamowienia(qint16 TypDok);

private:
    void zapisz();
    void numeruj();
    void ksieguj(qint32 pozTowId, qint32 jedn, Currency ilosc, bool dataZamowienia);
    void zwolnij();
    db::TData dzis() const;
};

// True when the item is fuel or cannot be read.
bool CzyPozTowPaliwo(db::TStorageAccess &pool, qint32 PozTowID);

// The data module of the purchase module's order windows: its statements,
// fixed; the header query's condition is one of a fixed list.
class TdmZamowienie
{
public:
    explicit TdmZamowienie(const QSqlDatabase &db);

    // Puts the item on the supplier's list unless it is there; an insert that
    // fails is passed over. Always true.
    bool DodajPTDoListyDostawcy(qint32 KontrahID, qint32 PoztowID, const QString &KodDostawcy);
    bool NoweZamowienie() { return false; }
    bool EdycjaZamowienia() { return false; }
    void SetFDostawcaID(qint32 id) { FDostawcaID = id; }
    qint32 FDostawcaID = 0;

    // The conditions sqNaglZam may take in place of &Warunek.
    enum Warunek { NicNieWybrane, PoID, OtwarteDostawcy, WszystkieDostawcy, WgStanu };
    static QString WarunekSql(Warunek w);
    static const QString sqGetIDLastD5;
    static const QString sqZam;
    static const QString sqFindKKPozTowID;
    static const QString sqPozZam;
    static const QString sqInsPT2Dost;
    static QString sqNaglZam(Warunek w = NicNieWybrane);
    // The write statements of sqNaglZam and sqPozZam: insert, update, delete,
    // refresh by ID and the row lock.
    struct TZestaw
    {
        QString Insert, Update, Delete, Refresh, Lock;
    };
    static const TZestaw &sqNaglZamZapis();
    static const TZestaw &sqPozZamZapis();

    // The in-memory lines of the order window (vtPozZam).
    struct TPozZamWiersz
    {
        qint32 ID = 0;
        qint32 PozTowID = 0;
        QString PozTowNazwa; // 30
        Currency Ilosc;
        Currency Cena;
        QString JedZak;
        QDate DataReal;
        Currency ZakupNetto;
        QString EAN; // 20
    };
    std::vector<TPozZamWiersz> vtPozZam;
    // osUpZam: filled by the caller.
    QString osUpZam;

    QSqlDatabase Session() const { return m_db; }

private:
    QSqlDatabase m_db;
};

} // namespace vask::sales
