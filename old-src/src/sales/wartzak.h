#pragma once

// The purchase cost of sold goods: a sale line (POZTRSPRZ) is linked through
// POZTRPOZMAG to the stock batches (POZMAG) it drew from, and each batch to the
// receipt position (POZDOKPRZYCH) it came in with. The module walks those
// links batch by batch or gives the sums; every figure is worked out by the
// database in numeric, one query per call. It never writes.
//
// Units: fuel quantities drawn are hundredths of a litre and come back in
// litres; receipt prices (CenaJed) are hundredths per purchase unit; values
// are currency units. Results are Currency, so the unrounded batch values
// reach the caller with four decimals. Database errors raise db::DbException.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::sales {

// One batch of a walk, all that the overloads give out.
struct TPartiaZak
{
    qint32 PDPID = 0;        // the receipt position
    qint32 TypDokPrzych = 0; // the receipt's kind
    QString NrDokPrzych;     // the receipt's number
    QString NrWZ;            // the supplier's delivery note of the first receipt of the chain
    Currency CenaZakJZak;    // net purchase price per purchase unit
    Currency IloscJSprz;     // quantity drawn in sale units (fuel: litres)
    Currency IloscJZak;      // the same in purchase units
    Currency ZakupNetto;     // IloscJSprz x the net price per sale unit
    qint32 MagazynID = 0;    // the batch's warehouse
};

class TdmWartZak
{
public:
    explicit TdmWartZak(const QSqlDatabase &session);
    ~TdmWartZak();

    QSqlDatabase OraSession() const { return m_db; }
    // Closes an open walk.
    void SetOraSession(const QSqlDatabase &session);

    // The walk over the batches of sale line TrID, newest batch first. The
    // first step opens it (closing any open one) and is false when the line
    // drew no batch; the next step is false with no walk open or at its end.
    bool GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                        Currency &IloscJZak, qint32 &MagazynID);
    // LiczDlaSurowcow: the raw-material form, without the receipt header.
    bool GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, bool LiczDlaSurowcow, Currency &CenaZakJZak,
                                        Currency &IloscJSprz, Currency &IloscJZak);
    bool GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                        Currency &IloscJZak, Currency &ZakupNetto);
    bool GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, qint32 &PDPID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                        Currency &IloscJZak, qint32 &MagazynID, Currency &ZakupNetto);
    bool GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, qint32 &TypDokPrzych, QString &NrDokPrzych, QString &NrWZ,
                                        Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                        Currency &ZakupNetto);

    bool GetNextCenaZakIlosc4PozTrSprz(Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                       qint32 &MagazynID);
    bool GetNextCenaZakIlosc4PozTrSprz(Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak);
    bool GetNextCenaZakIlosc4PozTrSprz(Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                       Currency &ZakupNetto);
    bool GetNextCenaZakIlosc4PozTrSprz(qint32 &PDPID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                       Currency &IloscJZak, qint32 &MagazynID, Currency &ZakupNetto);
    bool GetNextCenaZakIlosc4PozTrSprz(qint32 &TypDokPrzych, QString &NrDokPrzych, QString &NrWZ,
                                       Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                       Currency &ZakupNetto);

    // The whole batch under the walk; the overloads above copy from it.
    bool FirstPartia(qint32 TrID, bool LiczDlaSurowcow, TPartiaZak &partia);
    bool NextPartia(TPartiaZak &partia);

    // Reads ahead, in one statement, the batches of the sale lines TrIDs:
    // the walks of those lines (not the raw-material form) then come from
    // memory with the same answers, a line without batches included. Other
    // lines are still read one by one. Kept until ZapomnijOdczyt or
    // SetOraSession; lines read before are kept beside the new ones.
    void CzytajPartie(const QList<qint32> &TrIDs);
    void ZapomnijOdczyt();
    // The sale lines whose batches are held.
    qsizetype LiniiOdczytanych() const { return m_zapas.size(); }

    // Purchase value of one sale line, unrounded.
    Currency GetWartZak4PozTrSprz(qint32 TrID);
    // Of the transaction's lines without deposits, each batch rounded to 4
    // decimals; the VAT on it per batch likewise.
    Currency GetWartZak4NrTr(qint32 Numer);
    Currency GetWartZak4NrTr(qint32 Numer, Currency &VATWartZak);
    // GetWartZak4NrTr of each number in one query; every number is in the
    // answer, 0 when it drew no batch.
    QHash<qint32, Currency> GetWartZak4NrTr(const QList<qint32> &Numery);
    // Of a sales document's lines, deposits included.
    Currency GetWartZak4NaglDokRozchID(qint32 ID);
    // Of an invoice for receipts: the transactions it is linked to.
    Currency GetWartZak4FVPar(qint32 FVID);
    // Of an invoice for delivery notes: the notes' transactions, but not those
    // of a note quantity-corrected before the invoice.
    Currency GetWartZak4FVWZ(qint32 FVID);

    // The net price per purchase unit on the item's latest receipt; 0 never received.
    Currency GetLastCenaZakPZ(qint32 aPozTowID);
    // From the item's latest receipt position with its batch (or the position
    // aPDPID): CZ net per purchase unit, CS gross sale price, CZJS gross
    // purchase price per sale unit, JSJZ sale units per purchase unit,
    // Marza = CS - CZJS. Nothing found: all 0 but JSJZ 1.
    void GetLastCZCSMarza(qint32 aPozTowID, Currency &CZ, Currency &CS, Currency &CZJS, Currency &JSJZ,
                          Currency &Marza);
    void GetLastCZCSMarza(qint32 aPDPID, qint32 aPozTowID, Currency &CZ, Currency &CS, Currency &CZJS,
                          Currency &JSJZ, Currency &Marza);

private:
    Currency sumOf(const QString &sql, const QString &placeholder, qint32 value, Currency *second = nullptr);
    void lastCZCS(const QString &where, qint32 pdpId, qint32 pozTowId, Currency &CZ, Currency &CS, Currency &CZJS,
                  Currency &JSJZ, Currency &Marza);
    bool readWalkRow(TPartiaZak &partia);
    static void readBatch(const db::SqlQuery &q, bool header, TPartiaZak &partia);

    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_walk;
    bool m_walkHasHeader = true;
    QHash<qint32, QList<TPartiaZak>> m_zapas;
    const QList<TPartiaZak> *m_zapasWalk = nullptr; // a walk from memory
    qsizetype m_zapasPos = 0;
};

} // namespace vask::sales
