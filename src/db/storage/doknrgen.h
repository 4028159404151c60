#pragma once

// Document numbering. The counters live in DOKNRGNR, shared by every
// workstation and program of the station: one current row (STAN 0) per
// document kind and sub-kind, and one archive row (STAN 1) per kind, sub-kind
// and past year.
//
// A number is taken in two steps. GetDokNr reserves: it reads the counter and
// works out the next number without locking anything, so two workstations may
// be shown the same number. ReleaseOK confirms: it locks the counter row,
// adds one to the value stored at that moment, writes it and hands out the
// number really given, which may be higher than the reserved one. Callers
// store the confirmed number. A reservation that is not confirmed leaves no
// trace.
//
// Statements run on the module's session. Outside a transaction each write
// commits at once; inside a caller's open transaction they become part of it
// (each under a savepoint of its own), so a writer that needs the number
// inside its own transaction gives the generator its session.

#include "core/util/clock.h"
#include "db/sql/statementcache.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>
#include <stdexcept>

namespace vask::db {

class Pipeline;

// A failure of the numbering: a counter row gone before its confirmation, a
// number text longer than 20 characters. Database errors come as
// db::DbException.
class EDokNrGenerator : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Counting kind of a row: yearly (starts again at 1 every calendar year) or
// continuous.
enum TDokRodzaj { dokRodzaj_ROK = 0, dokRodzaj_CIAGLY = 1 };
// State of a row: the kind's current row or the archive row of a past year.
enum TStanDok { Stan_RokBiezacy = 0, Stan_RokArchiwalny = 1 };

// Kinds with a numbering of their own shape.
inline constexpr quint16 DokTypTransakcja = 14;     // transaction numbers
inline constexpr quint16 DokTypRaportD5 = 25;       // daily reports
inline constexpr quint16 DokTypArchTankowan = 28;   // fuelling archive numbers
inline constexpr quint16 DokTypTerminalSerwer = 34; // counters of the terminal server
inline constexpr quint16 DokTypAkcyza = 42;         // excise documents
inline constexpr quint16 DokTypKartaBonowa = 50;    // voucher card numbers
inline constexpr quint16 DokTypKoszt = 57;          // cost documents

// Kinds 14, 28 and 50 are always counted continuously.
bool CzyDokTypCiagly(quint16 DokTyp);

// The number text of a pattern: %n the counter, %d the day and %m the month
// of the date (no padding), %r the year modulo 100 in two digits, %s the
// station number in four digits. A "%" with any other letter (the letters are
// lower case) is dropped with it, a trailing "%" is dropped; an empty pattern
// gives the bare counter. More than 20 characters raise EDokNrGenerator.
QString ExpandDokNrPattern(const QString &pattern, qint32 counter, const QDateTime &date, qint32 numerStacji);

// The statements on DOKNRGNR and the state of one reservation.
class TdmDokNR
{
public:
    // A module on the session (the main session when it is not valid) that
    // reads the settings through ReadPattern. 'clock' gives the workstation's
    // date (the system's when null).
    static std::unique_ptr<TdmDokNR> CreateSession(const QSqlDatabase &aOraSession, const Clock *clock = nullptr);
    ~TdmDokNR();
    TdmDokNR(const TdmDokNR &) = delete;
    TdmDokNR &operator=(const TdmDokNR &) = delete;

    QString DokNR() const; // the pattern in Format expanded for the counter and the date
    qint32 DokBaseNr() const { return m_counter; }
    qint32 DokBaseYear() const { return m_baseYear; }
    TDokRodzaj DokRodzaj() const { return m_rodzaj; }
    qint32 DokID() const { return m_dokID; }
    QString Format() const { return m_format; }
    void SetFormat(const QString &format) { m_format = format; }
    static QString DefPattern();
    static qint32 NumerStacji();
    TStanDok StanDok() const { return m_stan; }
    // An upper limit of the next confirmation or decrement (0: none), cleared
    // once used: a counter above it becomes 1.
    qint32 MaxDokNR() const { return m_maxDokNr; }
    void SetMaxDokNR(qint32 value) { m_maxDokNr = value; }
    QSqlDatabase OraSession() const;
    void SetOraSession(const QSqlDatabase &session);

    // Reserves; true when a counter row was found (made on first use). A null
    // date is now. 'DefPattern' applies where the row has no pattern of its own.
    bool GetDokNr(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern, const QDateTime &aDataDokumentu);
    // Confirms the reservation; false when nothing is reserved. Raises
    // EDokNrGenerator when the row is gone, db::DbException on a failed write
    // (logged to "vask_err.log").
    bool ReleaseOK();
    // Both steps: GetDokNr then ReleaseOK, with the same state, logs and
    // failures. Inside the session's transaction, for a document that is not
    // back-dated and without a limit, one round trip does both when the
    // kind's row exists and needs no archive row for a new year. The number
    // text is expanded after the confirmation (inside the caller's
    // transaction, a text that is too long still rolls back with it).
    bool GetDokNrOK(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern, const QDateTime &aDataDokumentu);
    // GetDokNrOK's round trip as statements of the caller's pipeline, sent
    // inside its transaction with other statements (under the caller's
    // savepoint): false, and nothing added, where GetDokNrOK would take two
    // steps. TakeDokNrOK then reads the results as GetDokNrOK does (taking
    // the two steps after all where the round trip found no row to count
    // on), with the same state, logs and failures; several reservations of
    // one pipeline are taken in the order they were added.
    struct Quick
    {
        quint16 typ = 0;
        quint16 subTyp = 0;
        QString defPattern;
        QDateTime date;
        size_t first = 0; // the reservation's first statement in the pipeline
    };
    bool AddDokNrOK(db::Pipeline &p, Quick &q);
    bool TakeDokNrOK(const db::Pipeline &p, const Quick &q);
    // N numbers at once where GetDokNrOK takes one round trip: the counter
    // moves by N in one update and 'numery' gets the N texts (logged) that N
    // calls of GetDokNrOK would give, in order. False, with nothing changed,
    // where GetDokNrOK would take two steps: the caller takes them one by one.
    // 'pierwszyWiersz': a kind without its row makes it in the same round
    // trip (as the first GetDokNrOK would) and counts on it.
    bool GetDokNrBlokOK(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern, const QDateTime &aDataDokumentu,
                        int N, QStringList &numery, bool pierwszyWiersz = false);
    bool GetNewDokNR(quint16 DokTyp, quint16 DokSubTyp, const QDateTime &DataDokumentu);
    // Gives back the number of the reserved row, under a process-wide mutex;
    // false when the row is gone.
    bool DecDokNR();
    // Lowers every counter of the kind, sub-kind and year that is above 0.
    bool DecDokNrByTypAndData(quint16 aTypDok, quint16 aSubTypDok, qint32 aRok);
    // A deleted document gives its number back: the kind's current row, of
    // the document's year unless it counts continuously, steps back by one
    // when it still holds that number, never below 0 (locked without
    // waiting, in the caller's transaction). True when it stepped back.
    bool CofnijNumerDokumentu(quint16 DokTyp, quint16 DokSubTyp, const QString &DokNr, const QDateTime &DataDokumentu);
    void ClearProperty();
    QDateTime CurrentDate() const;
    int CurrentYear() const;
    void ReadPattern();

    // The terminal-server counters: one row per kind and terminal (sub-kind),
    // wrapping from 'limit' to 1. Reserve gives the next number and the row;
    // confirm writes the stored value plus one and returns it.
    qint32 ReserveForCom(quint16 DokTyp, quint16 DokSubTyp, qint32 limit, qint32 &DokID);
    qint32 ConfirmForCom(qint32 DokID, qint32 limit);

private:
    TdmDokNR(const QSqlDatabase &session, const Clock *clock);
    bool FindCounterRow(quint16 DokTyp, quint16 DokSubTyp, int Year, bool Archive);
    struct Row;
    bool readRow(quint16 DokTyp, quint16 DokSubTyp, TStanDok stan, int rok, Row &row);
    void insertRow(quint16 DokTyp, quint16 DokSubTyp, qint32 base, const QString &dokNr, TStanDok stan,
                   const QString &pattern, TDokRodzaj rodzaj, int rok);
    void takeRow(const Row &row);
    // The kind's current row as the first use makes it, where it has none
    // yet, as a statement of the pipeline (later statements of it count on
    // the row).
    void addFirstRow(db::Pipeline &p, quint16 DokTyp, quint16 DokSubTyp);
    // TakeDokNrOK; 'again': a kind without its row makes it and confirms in
    // one more round trip before the two steps.
    bool takeQuick(const db::Pipeline &p, const Quick &q, bool again);
    // The row as the reservation's read gave it (ID, DokBaseNr, Pattern, ROK,
    // MIESIAC, RODZAJ, DOKNR, STAN) taken for the kind.
    void takeReadRow(const std::vector<QVariant> &v, quint16 DokTyp);
    void startReservation(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern,
                          const QDateTime &aDataDokumentu);
    void finishReservation(quint16 DokTyp, int now);
    // The counter's statements of one pipeline, under a savepoint inside a
    // transaction; false when one failed.
    bool runCounterStatements(db::Pipeline &p);
    // The confirmation from the results of its update (at 'upd').
    void takeConfirmation(const db::Pipeline &p, bool ok, size_t upd, int now, qint32 max);

    QSqlDatabase m_db; // not valid: the main session, looked up at each use
    const Clock *m_clock;
    db::StatementCache m_zapytania; // the reads and writes of every reservation
    QString m_format;
    qint32 m_counter = 0;
    qint32 m_baseYear = 0;
    qint32 m_rowYear = 0; // ROK of the row as read for the reservation
    TDokRodzaj m_rodzaj = dokRodzaj_ROK;
    qint32 m_dokID = 0;
    TStanDok m_stan = Stan_RokBiezacy;
    qint32 m_maxDokNr = 0;
    quint16 m_typ = 0;
    quint16 m_subTyp = 0;
    QDateTime m_date;
    QString m_rowPattern;
};

// The generator that document writers use; it owns one TdmDokNR. One
// reservation at a time, not shared between threads.
class TDokNrGen
{
public:
    // On the program's main session.
    static std::unique_ptr<TDokNrGen> Create(const Clock *clock = nullptr);
    // On the given session.
    static std::unique_ptr<TDokNrGen> CreateSession(const QSqlDatabase &aSession, const Clock *clock = nullptr);
    ~TDokNrGen();

    TdmDokNR &Module() { return *m_dm; }
    qint32 NrStacji() const { return m_nrStacji; }
    QSqlDatabase Session() const { return m_dm->OraSession(); }

    // Reserves: the number text and the counter row (0 when there is none).
    // A null date is now.
    void GetDokNr(quint16 DokTyp, quint16 DokSubTyp, QString &DokNr, qint32 &DokID, const QDateTime &DataDokumentu = {});
    // The same with the caller's pattern, used where the row has none.
    void GetDokNrEx(quint16 DokTyp, quint16 DokSubTyp, const QString &Format, QString &DokNr, qint32 &DokID,
                    const QDateTime &DataDokumentu = {});
    // Confirms the last reservation (DokID is not used): 1 on success, 8 when
    // nothing is reserved (DokNr then is the pattern expanded for 0).
    int ReleaseOK(QString &DokNr, qint32 DokID);
    // A non-empty Format replaces the pattern before the confirmed number is
    // expanded ("%n" gives the bare counter).
    int ReleaseOKEx(const QString &Format, QString &DokNr, qint32 DokID);
    void ReleaseCancel(qint32 DokID);
    // Reserves and confirms, as ReleaseOK answers: inside the session's
    // transaction in one round trip where TdmDokNR::GetDokNrOK can. A null
    // date is now.
    int GetDokNrOK(quint16 DokTyp, quint16 DokSubTyp, QString &DokNr, const QDateTime &DataDokumentu = {});
    // N numbers of GetDokNrOK in one round trip inside the session's
    // transaction (TdmDokNR::GetDokNrBlokOK); false where they must be taken
    // one by one.
    bool GetDokNrBlokOK(quint16 DokTyp, quint16 DokSubTyp, int N, QStringList &numery,
                        const QDateTime &DataDokumentu = {}, bool pierwszyWiersz = false);
    // Reserves and confirms at once, dated now (or 'Data'), the same way.
    bool GetNewDokNr(quint16 DokTyp, quint16 DokSubTyp, qint32 &DokNr);
    bool GetNewDokNr(quint16 DokTyp, quint16 DokSubTyp, QString &DokNr);
    bool GetNewDokNr(quint16 DokTyp, quint16 DokSubTyp, const QDateTime &Data, QString &DokNr);
    // The two above, dated now, as statements of the caller's pipeline (see
    // TdmDokNR::AddDokNrOK): Add* is false where they cannot be sent so, and
    // Take* answers as GetDokNrOK / GetNewDokNr (qint32) do.
    bool AddDokNrOK(Pipeline &p, TdmDokNR::Quick &q, quint16 DokTyp, quint16 DokSubTyp);
    int TakeDokNrOK(const Pipeline &p, const TdmDokNR::Quick &q, QString &DokNr);
    bool AddNewDokNr(Pipeline &p, TdmDokNR::Quick &q, quint16 DokTyp, quint16 DokSubTyp);
    bool TakeNewDokNr(const Pipeline &p, const TdmDokNR::Quick &q, qint32 &DokNr);
    bool DecDokNrByTypAndData(quint16 aTypDok, quint16 aSubTypDok, qint32 aRok);
    // TdmDokNR::CofnijNumerDokumentu.
    bool CofnijNumerDokumentu(quint16 DokTyp, quint16 DokSubTyp, const QString &DokNr, const QDateTime &DataDokumentu);

    // Counters of the terminal server, 9999 then 1; TERVIK 99999 then 1.
    void GetDokNrForCom(quint16 DokTyp, quint16 DokSubTyp_TrminalID, qint32 &DokID, QString &DokNr);
    int ReleaseOKForCom(QString &DokNr, qint32 DokID);
    void GetDokNrTERVIK(quint16 DokTyp, quint16 DokSubTyp_TrminalID, qint32 &DokID, QString &DokNr);
    int ReleaseOKTERVIK(QString &DokNr, qint32 DokID);

private:
    explicit TDokNrGen(std::unique_ptr<TdmDokNR> dm);
    std::unique_ptr<TdmDokNR> m_dm;
    qint32 m_nrStacji = 0;
};

// The program-wide generator on the main session: made by InitDokNrGnr at
// the start (true when it was made), null before and after DoneDokNrGnr.
TDokNrGen *DokNrGen();
bool InitDokNrGnr();
void DoneDokNrGnr();

// Forgets the settings read once per process (pattern and station number)
// and closes the generator log, so that the next module reads them again and
// the log follows the log folder of the moment; for tests and a new session.
void ResetDokNrSettings();

} // namespace vask::db
