#pragma once

// The sale-transaction header (NAGLTR, NAGLTRCPN for the dispenser owner's
// documents): one row per sale with its receipt number, fiscal printer,
// cards, customer and payer, vehicle, change and fiscalisation flags; and the
// foreign numbers of records (NROBCY, by table code and record ID).
//
// Statements run on the module's session: outside a transaction each commits
// at once, inside a caller's open transaction it becomes part of it. The
// writers that answer false on failure keep their failure to a savepoint of
// its own, so the caller's transaction goes on.
//
// 'Wlasciciel' is the owner mode: 0 the station's documents, any other value
// the dispenser owner's table set.

#include "core/util/currency.h"
#include "db/sql/statementcache.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vask {
class TRegAccess;
namespace contractors {
class TOdbiorca;
}
} // namespace vask

namespace vask::db {
class Pipeline;
}

namespace vask::sales {

// A session that is not valid was given; what() is the message (UTF-8).
class ESesjaNieZainicjowana : public std::runtime_error
{
public:
    ESesjaNieZainicjowana();
    static QString Tekst();
};

// What the module takes from the workstation.
struct TZapNaglTRUstawienia
{
    qint32 TerminalNr = 0;          // Siec\TerminalID
    QString NumerDrukFisk;          // the station's fiscal printer
    QString NumerDrukFiskWlasciciela; // the dispenser owner's (empty here)
};

// The program-wide values of the shared instance: the workstation number and
// the fiscal printer's number found at start-up.
void SetZapNaglTRUstawienia(const TZapNaglTRUstawienia &u);
TZapNaglTRUstawienia ZapNaglTRUstawienia();

// A customer card as written: at most 255 characters, only codes 32 to 127.
QString OczyscKarteKontrahenta(const QString &karta);

class TdmZapNaglTR
{
public:
    // 'globalReg': the global settings; with Rabaty\KartyOdbiorcy true the
    // customer-card module is made and sales made with a customer's card are
    // recorded. Null: no card module.
    TdmZapNaglTR(const QSqlDatabase &session, const TZapNaglTRUstawienia &ustawienia, TRegAccess *globalReg);
    ~TdmZapNaglTR();
    TdmZapNaglTR(const TdmZapNaglTR &) = delete;
    TdmZapNaglTR &operator=(const TdmZapNaglTR &) = delete;

    // Raises ESesjaNieZainicjowana for a session that is not valid.
    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const { return m_db; }
    void CloseAllQuery() {}
    bool MaModulKart() const { return m_odbiorca != nullptr; }

    // Inserts one header and gives its NAGLTRID; false (NaglTrID 0, no row)
    // when the insert failed. The card transaction is recorded only when a
    // header was written.
    bool ZapiszNaglTr(qint32 Wlasciciel, bool DokZafiskalizowany, const QString &NRPARAGONU,
                      const QString &LOYALTYCARDNR, const QString &CARDCREDITNR, qint32 KontrahID, qint32 PlatnikID,
                      const QString &NIP, const QString &KontrahCardNr, qint32 &NaglTrID, qint32 AutoID,
                      const QString &NrRej, const QString &Odbiorca, const QString &DodInfo_WydanoBonNr,
                      Currency DodInfo_WydanoBonKwota, Currency ResztaDoWydania);
    // ZapiszNaglTr's insert with a key drawn before (by the statement of
    // KluczNaglTrSql), added to the caller's pipeline, for a caller without
    // the card module (MaModulKart false): the card transaction needs the row.
    void DodajNaglTr(db::Pipeline &p, qint32 NaglTrID, qint32 Wlasciciel, bool DokZafiskalizowany,
                     const QString &NRPARAGONU, const QString &LOYALTYCARDNR, const QString &CARDCREDITNR,
                     qint32 KontrahID, qint32 PlatnikID, const QString &NIP, const QString &KontrahCardNr,
                     qint32 AutoID, const QString &NrRej, const QString &Odbiorca, const QString &DodInfo_WydanoBonNr,
                     Currency DodInfo_WydanoBonKwota, Currency ResztaDoWydania);
    // The statement that draws a header's key (one row, one column).
    static QString KluczNaglTrSql();
    // The log line of a header that could not be written; false.
    static bool OdmowaNaglTr(const QString &powod);

    // These raise db::DbException on a database error; false when the row
    // does not exist.
    bool ZapiszNrParagonu(qint32 Wlasciciel, qint32 NaglTrID, const QString &NRPARAGONU);
    bool KasujNrParagonu(qint32 Wlasciciel, qint32 NaglTrID);
    bool ZapiszHalaNrDoNaglTr(qint32 NaglTrID, qint32 HalaNr);
    void ZapiszDokZBarNaKonsumpcje(qint32 NaglTrID);

    // False on any error, and without a statement for a number below 1.
    bool ZapiszNrParagonu2(qint32 Wlasciciel, qint32 vaskNrTrans, qint32 FiskNrTrans);
    bool SetFlagDokZafiskalizowany(qint32 NaglTrID, bool DokJestZafiskalizowany);
    bool SetFlagFiskError(qint32 NaglTrID, bool FiskError);
    bool SetDataFisk(qint32 aNaglTrID, const QDateTime &aData);

    // The header of a sale number, 0 when none.
    qint32 GetNaglTRIDFromNrTrans(qint32 NrTransWVask);
    bool SetFlagDokZafiskalizowanyNRTrans(qint32 NrTrans, bool DokJestZafiskalizowany);
    bool SetFlagFiskErrorNrTrans(qint32 NrTrans, bool FiskError);
    bool SetDataFiskNrTrans(qint32 NrTrans, const QDateTime &aData);
    QString GetNrParagonu(qint32 NrTransWVask);
    // Every distinct fiscal printer of both header tables, each followed by CR LF.
    QString GetNrDrukfiskFromNaglTr();

    // False on any error.
    bool ZapiszNrObcy(qint32 TableID, qint32 RecID, const QString &NRObcy);
    // The foreign number read as an integer; 0 when there is none or it is
    // empty. A number that is no 32-bit integer ("FV/1", "12.5") raises
    // db::DbException naming the column and the value, as database errors do.
    qint32 GetNrObcy(qint32 RecID, qint32 TableID);

private:
    void utworzModulKart();
    bool ustaw(const char *nazwa, const QString &sql, qint32 naglTrID, const QVariant &value);

    QSqlDatabase m_db;
    db::StatementCache m_zapytania; // the header insert of every sale
    TZapNaglTRUstawienia m_ustawienia;
    TRegAccess *m_reg = nullptr;
    std::unique_ptr<contractors::TOdbiorca> m_odbiorca;
};

// The shared instance, made on first use on the main session with the
// program-wide values and settings. SetdmZapNaglTR replaces it (tests).
TdmZapNaglTR &GetdmZapNaglTR();
void SetdmZapNaglTR(std::unique_ptr<TdmZapNaglTR> instance);

// ZapiszNaglTr of the shared instance without voucher and change.
bool ZapiszNaglowekTransakcji(qint32 Wlasciciel, bool DokZafiskalizowany, const QString &NRPARAGONU,
                              const QString &LOYALTYCARDNR, const QString &CARDCREDITNR, qint32 KontrahID,
                              qint32 PlatnikID, const QString &NIP, const QString &KontrahCardNr, qint32 &NaglTrID,
                              qint32 AutoID, const QString &NrRej, const QString &Odbiorca);
bool ZapiszNrObcyDok(qint32 TableID, qint32 RecID, const QString &NRObcy);

} // namespace vask::sales
