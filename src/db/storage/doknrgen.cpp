/*
 * Draws document numbers from counter rows in DokNrGnr and turns them into text through a pattern.
 * A kind and sub-kind has a current row, and yearly counters also have archive rows for past
 * years. Drawing takes two steps: a reservation reads the row and works out the next number in
 * memory, then a confirmation updates the row from its stored value and takes over what was
 * written. The text is therefore final only after the confirmation. Inside a transaction both
 * steps can share one pipeline, with a way back to the separate steps where the row needs
 * archiving first. TDokNrGen wraps one TdmDokNR, whose fields hold the latest reservation.
 */
#include "db/storage/doknrgen.h"

#include "core/log/debugut.h"
#include "core/log/displog.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/datetext.h"
#include "db/session/mainodac.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QMutex>

#include <mutex>

namespace vask::db {

namespace {

constexpr int kMaxDokNrLen = 20;
// Used when the settings give no pattern. It differs from the value UnitState starts with, which
// applies until ReadPattern() has stored its result.
const QString kFallbackPattern = QStringLiteral("%n/%s/%r");

// The state of the numbering unit, shared by every module of the process.
struct UnitState
{
    QMutex lock; // guards the fields and the log
    QString defaultPattern = QStringLiteral("%n/%r");
    qint32 stationNumber = 0;
    // Set by the first ReadPattern() in the process; later generator objects then use the stored
    // values without reading the settings again.
    bool settingsRead = false;
    std::unique_ptr<TVASKlog> log;
};

UnitState &unit()
{
    static UnitState s;
    return s;
}

// Held while a number is given back.
std::mutex &decrementLock()
{
    static std::mutex m;
    return m;
}

// Takes the unit's lock, which is not recursive, so a caller must not hold it. The log is created
// on first use and again after ResetDokNrSettings().
void genLog(const QString &text)
{
    UnitState &u = unit();
    QMutexLocker lock(&u.lock);
    if (!u.log) {
        u.log = TVASKlog::New(QStringLiteral("GeneratorDok.log"));
        u.log->SetMaxFileCount(7);
    }
    u.log->Put(text, true);
}

// An invalid handle stands for the main session. Without a main module the answer is an invalid
// handle too, so callers that can do without a session test it.
QSqlDatabase orMainSession(const QSqlDatabase &db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

[[noreturn]] void raise(const db::DbError &e)
{
    throw db::DbException(e);
}

QString rowGone(qint32 id)
{
    return QStringLiteral("Nie znaleziono rekordu dla identyfiaktora ID=%1!").arg(id);
}

// A failed write of a confirmed counter goes to the error log and the
// generator log, then on to the caller.
[[noreturn]] void writeFailed(qint32 id, qint32 counter, const db::DbError &e)
{
    const QString line =
        QStringLiteral("Blad zapisu numeru dok. DOKID = %1 DOKBASENR = %2 Err: %3").arg(id).arg(counter).arg(e.message);
    AppendLogLine(line, QStringLiteral("vask_err.log"));
    genLog(line);
    raise(e);
}

// Locks the counter row for the rest of the caller's transaction: its kind,
// counter, year and state; false when it is gone.
struct Locked
{
    quint16 typ = 0;
    quint16 subTyp = 0;
    qint32 base = 0;
    int rok = 0;
    int stan = 0;
};

// On false 'out' keeps its old values. The lock lasts until the surrounding transaction ends, so
// the caller must have one open for the value read here to hold until its update.
bool lockCounterRow(db::StatementCache &cache, const QSqlDatabase &db, qint32 id, Locked &out)
{
    db::SqlQuery &q = cache.query(db, QStringLiteral("select DokTyp, DokSubTyp, DokBaseNr, ROK, MIESIAC, RODZAJ, STAN from DokNrGnr "
                                      "where ID = :ID for update"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    if (!q.next())
        return false;
    out.typ = quint16(q.integer(QStringLiteral("doktyp")));
    out.subTyp = quint16(q.integer(QStringLiteral("doksubtyp")));
    out.base = qint32(q.integer(QStringLiteral("dokbasenr")));
    out.rok = int(q.integer(QStringLiteral("rok")));
    out.stan = int(q.integer(QStringLiteral("stan")));
    return true;
}

// The Transaction constructor records a failure instead of raising it, so this must follow at
// once.
void beginOrRaise(db::Transaction &tr)
{
    if (!tr.isActive())
        raise(tr.error());
}

void commitOrRaise(db::Transaction &tr)
{
    if (!tr.commit())
        raise(tr.error());
}

} // namespace

// These kinds count on without a yearly reset or archive rows, whatever RODZAJ their row holds.
bool CzyDokTypCiagly(quint16 DokTyp)
{
    return DokTyp == DokTypTransakcja || DokTyp == DokTypArchTankowan || DokTyp == DokTypKartaBonowa;
}

// Counter 7 with pattern %n/%r and a date in 2024 gives 7/24; an empty pattern gives the bare
// counter, 7. A percent sign followed by an unknown letter, or by nothing, drops out of the text.
QString ExpandDokNrPattern(const QString &pattern, qint32 counter, const QDateTime &date, qint32 numerStacji)
{
    QString out;
    if (pattern.isEmpty()) {
        out = QString::number(counter);
    } else {
        // A block of numbers expands it once a number: appended, not
        // formatted through arg().
        out.reserve(pattern.size() + 16);
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar ch = pattern[i];
            if (ch != QLatin1Char('%')) {
                out += ch;
                continue;
            }
            // Steps onto the letter after the percent sign; a percent sign at the very end has
            // none and stops the loop.
            if (++i >= pattern.size())
                break;
            switch (pattern[i].unicode()) {
            case 'n': AppendZeroPadded(out, counter, 0); break;
            case 'd': out += QString::number(date.date().day()); break;
            case 'm': out += QString::number(date.date().month()); break;
            case 'r': {
                // 2005 gives 5, written as the digits 0 and 5. An invalid date has year 0 and
                // gives 00; a year before the common era is negative and takes the arg() branch.
                const int yy = date.date().year() % 100;
                if (yy >= 0) {
                    out += QLatin1Char(char('0' + yy / 10));
                    out += QLatin1Char(char('0' + yy % 10));
                } else {
                    out += QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
                }
                break;
            }
            case 's':
                if (numerStacji >= 0)
                    AppendZeroPadded(out, numerStacji, 4);
                else
                    out += QStringLiteral("%1").arg(numerStacji, 4, 10, QLatin1Char('0'));
                break;
            default: break;
            }
        }
    }
    // The limit holds for the whole text: 20 characters pass, 21 raise. DokNR() expands on demand,
    // so the exception comes from there, not from the reservation.
    if (out.size() > kMaxDokNrLen)
        throw EDokNrGenerator(
            QStringLiteral("Wygenerowano numer dokumentu o długości przekraczjącej %1 znaków.").arg(kMaxDokNrLen).toStdString());
    return out;
}

// Puts the unit back to its starting state: the next generator made through CreateSession() reads
// the settings again, and the next log line opens the log anew.
void ResetDokNrSettings()
{
    UnitState &u = unit();
    QMutexLocker lock(&u.lock);
    u.defaultPattern = QStringLiteral("%n/%r");
    u.stationNumber = 0;
    u.settingsRead = false;
    u.log.reset();
}

// --- TdmDokNR ----------------------------------------------------------------

struct TdmDokNR::Row
{
    qint32 id = 0;
    qint32 base = 0;
    QString pattern;
    int rok = 0;
    // Anything but 0 counts on continuously; 0 counts by year.
    int rodzaj = 0;
    QString dokNr;
    // 1 marks an archive row; takeRow() treats every other value as the current row.
    int stan = 0;
};

// The clock is kept as a plain pointer, so one passed in must outlive this object. It has to be
// set before ClearProperty(), which asks it for the date.
TdmDokNR::TdmDokNR(const QSqlDatabase &session, const Clock *clock)
    : m_db(session), m_clock(clock ? clock : &systemClock())
{
    ClearProperty();
}

TdmDokNR::~TdmDokNR() = default;

// The constructor just clears the state; the settings are read here, so a generator should be made
// through this call.
std::unique_ptr<TdmDokNR> TdmDokNR::CreateSession(const QSqlDatabase &aOraSession, const Clock *clock)
{
    std::unique_ptr<TdmDokNR> dm(new TdmDokNR(aOraSession, clock));
    dm->ReadPattern();
    return dm;
}

void TdmDokNR::SetOraSession(const QSqlDatabase &session)
{
    m_db = session;
}

// Resolved at each call, so an object made without a session follows whatever session the main
// module has at that moment.
QSqlDatabase TdmDokNR::OraSession() const
{
    return orMainSession(m_db);
}

QString TdmDokNR::DefPattern()
{
    UnitState &u = unit();
    QMutexLocker lock(&u.lock);
    return u.defaultPattern;
}

qint32 TdmDokNR::NumerStacji()
{
    UnitState &u = unit();
    QMutexLocker lock(&u.lock);
    return u.stationNumber;
}

// Built from the present format, counter and date, so the same call can answer differently before
// and after ReleaseOK().
QString TdmDokNR::DokNR() const
{
    return ExpandDokNrPattern(m_format, m_counter, m_date, NumerStacji());
}

QDateTime TdmDokNR::CurrentDate() const
{
    return m_clock->now();
}

int TdmDokNR::CurrentYear() const
{
    return CurrentDate().date().year();
}

void TdmDokNR::ClearProperty()
{
    m_format.clear();
    m_counter = 0;
    // 0 means nothing is reserved: ReleaseOK() and DecDokNR() then answer false without touching
    // the table.
    m_dokID = 0;
    m_typ = 0;
    m_subTyp = 0;
    m_stan = Stan_RokBiezacy;
    m_rodzaj = dokRodzaj_ROK;
    m_baseYear = CurrentYear();
    m_rowYear = m_baseYear;
    m_date = CurrentDate();
    m_maxDokNr = 0;
    m_rowPattern.clear();
}

// Each object gets the fallback as its own format, while the stored settings are read once per
// process. A read that failed or found no open session is not repeated until ResetDokNrSettings().
void TdmDokNR::ReadPattern()
{
    m_format = kFallbackPattern;
    m_maxDokNr = 0;
    UnitState &u = unit();
    {
        // Held just for the flag and let go before the settings are read: genLog() in the handler
        // below takes the same lock and would wait on it for ever.
        QMutexLocker lock(&u.lock);
        if (u.settingsRead)
            return;
        u.settingsRead = true;
    }
    QString pattern = kFallbackPattern;
    qint32 station = 0;
    if (OraSession().isValid() && OraSession().isOpen()) {
        try {
            TRegAccess reg(std::make_shared<FixedSession>(OraSession()));
            if (reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), true)) {
                pattern = reg.ReadString(QStringLiteral("Dokumenty"), QStringLiteral("DokNrPattern"), kFallbackPattern);
                station = reg.ReadInteger(QStringLiteral("SAP"), QStringLiteral("NrStacji"), 0);
            }
        } catch (const std::exception &e) {
            // Numbering goes on with the built-in pattern and station 0
            // rather than stopping every document.
            genLog(QStringLiteral("Ustawienia numeracji nie odczytane: ") + QString::fromUtf8(e.what()));
        }
    }
    QMutexLocker lock(&u.lock);
    u.defaultPattern = pattern;
    u.stationNumber = station;
}

// Every reservation reads its row, and writers make a generator session for
// each document: the read stays prepared on the connection, not the session.
bool TdmDokNR::readRow(quint16 DokTyp, quint16 DokSubTyp, TStanDok stan, int rok, Row &row)
{
    // An archive row is looked up by its year. The current row is looked up without one, since a
    // row still standing at last year must be found for the reset to happen.
    const bool archive = stan == Stan_RokArchiwalny;
    const QString sql = archive ? QStringLiteral("select ID, DokBaseNr, Pattern, ROK, MIESIAC, RODZAJ, DOKNR, STAN "
                                                 "from DokNrGnr where DokTyp = :DokTyp and DokSubTyp = :DokSubTyp "
                                                 "and ROK = :ROK and STAN = :STAN order by ID")
                                : QStringLiteral("select ID, DokBaseNr, Pattern, ROK, MIESIAC, RODZAJ, DOKNR, STAN "
                                                 "from DokNrGnr where DokTyp = :DokTyp and DokSubTyp = :DokSubTyp "
                                                 "and STAN = :STAN order by ID");
    const QSqlDatabase db = OraSession();
    // Both texts share the connection's "doknr" store and are told apart by their SQL.
    db::SqlQuery &q = db::connectionStatements(db, QStringLiteral("doknr")).query(db, sql);
    q.bind(QStringLiteral(":DokTyp"), int(DokTyp)).bind(QStringLiteral(":DokSubTyp"), int(DokSubTyp));
    q.bind(QStringLiteral(":STAN"), int(stan));
    // The placeholder exists in the archive text alone.
    if (archive)
        q.bind(QStringLiteral(":ROK"), rok);
    q.run();
    // Should several rows match, the one with the lowest ID is used; on false 'row' is unchanged.
    if (!q.next())
        return false;
    row.id = qint32(q.integer(QStringLiteral("id")));
    row.base = qint32(q.integer(QStringLiteral("dokbasenr")));
    row.pattern = q.text(QStringLiteral("pattern"));
    row.rok = int(q.integer(QStringLiteral("rok")));
    row.rodzaj = int(q.integer(QStringLiteral("rodzaj")));
    row.dokNr = q.text(QStringLiteral("doknr"));
    row.stan = int(q.integer(QStringLiteral("stan")));
    return true;
}

// A row another workstation made at the same moment is no failure: the
// insert runs under a savepoint of its own and the caller reads again. The
// savepoint, the insert and its release go in one round trip, the insert
// kept prepared on the connection.
void TdmDokNR::insertRow(quint16 DokTyp, quint16 DokSubTyp, qint32 base, const QString &dokNr, TStanDok stan,
                         const QString &pattern, TDokRodzaj rodzaj, int rok)
{
    db::Pipeline p(OraSession());
    p.add(QStringLiteral("insert into DokNrGnr (ID, DOKBASENR, DOKTYP, DOKSUBTYP, DOKNR, STAN, PATTERN, RODZAJ, ROK) "
                         "values ($1, $2, $3, $4, $5, $6, $7, $8, $9)"),
          {0, base, int(DokTyp), int(DokSubTyp), dokNr, int(stan), pattern, int(rodzaj), rok});
    if (p.runTolerated())
        return;
    // A unique violation means the row exists by now, which is what the caller wants. The new key
    // is not handed back either way, so callers read the row after this.
    if (!p.error().is(db::OraError::UniqueViolation))
        raise(p.error());
}

// The row insertRow makes for a first use, skipped where the kind has its
// current row: no key is drawn then. A row another workstation makes at the
// same moment is waited for and kept (one current row a kind and sub-kind).
void TdmDokNR::addFirstRow(db::Pipeline &p, quint16 DokTyp, quint16 DokSubTyp)
{
    // The casts are needed because parameters in a select list take no type from the target
    // columns, and some of them are compared in the subquery as well.
    p.add(QStringLiteral("insert into DokNrGnr (ID, DOKBASENR, DOKTYP, DOKSUBTYP, DOKNR, STAN, PATTERN, RODZAJ, ROK) "
                         "select 0, 0, $1::integer, $2::integer, $3::varchar, $4::integer, $5::varchar, $6::numeric, "
                         "$7::numeric where not exists (select 1 from DokNrGnr where DokTyp = $1::integer "
                         "and DokSubTyp = $2::integer and STAN = $4::integer) on conflict do nothing"),
          {int(DokTyp), int(DokSubTyp), QString(), int(Stan_RokBiezacy), QString(),
           int(CzyDokTypCiagly(DokTyp) ? dokRodzaj_CIAGLY : dokRodzaj_ROK), CurrentYear()});
}

void TdmDokNR::takeRow(const Row &row)
{
    m_dokID = row.id;
    m_counter = row.base;
    m_baseYear = row.rok;
    // Keeps the year as it was read. m_baseYear can move to the present year in
    // finishReservation(), while takeConfirmation() needs the old one to recognise a change of
    // year.
    m_rowYear = row.rok;
    m_rodzaj = row.rodzaj != 0 ? dokRodzaj_CIAGLY : dokRodzaj_ROK;
    m_rowPattern = row.pattern;
    m_stan = row.stan == 1 ? Stan_RokArchiwalny : Stan_RokBiezacy;
}

// The indexes follow the column order of the selects in AddDokNrOK() and GetDokNrBlokOK(): ID,
// DokBaseNr, Pattern, ROK, MIESIAC, RODZAJ, DOKNR, STAN. Index 4, MIESIAC, is not used. A change
// to either select must be matched here.
void TdmDokNR::takeReadRow(const std::vector<QVariant> &v, quint16 DokTyp)
{
    Row cur;
    cur.id = qint32(db::integerValue(v[0]));
    cur.base = qint32(db::integerValue(v[1]));
    cur.pattern = v[2].toString();
    cur.rok = int(db::integerValue(v[3]));
    cur.rodzaj = int(db::integerValue(v[5]));
    cur.dokNr = v[6].toString();
    cur.stan = int(db::integerValue(v[7]));
    takeRow(cur);
    // The kind outranks the row: a continuous kind never resets by year, even if its row says
    // otherwise.
    if (CzyDokTypCiagly(DokTyp))
        m_rodzaj = dokRodzaj_CIAGLY;
}

// Leaves the chosen row in the object's fields, making missing rows on the way. False means a row
// could not be read even after the insert.
bool TdmDokNR::FindCounterRow(quint16 DokTyp, quint16 DokSubTyp, int Year, bool Archive)
{
    Row cur;
    if (!readRow(DokTyp, DokSubTyp, Stan_RokBiezacy, 0, cur)) {
        insertRow(DokTyp, DokSubTyp, 0, QString(), Stan_RokBiezacy, QString(),
                  CzyDokTypCiagly(DokTyp) ? dokRodzaj_CIAGLY : dokRodzaj_ROK, CurrentYear());
        // Read again whether the insert made the row or met one from another workstation, so both
        // go on with the same row.
        if (!readRow(DokTyp, DokSubTyp, Stan_RokBiezacy, 0, cur))
            return false;
    }
    takeRow(cur);
    if (CzyDokTypCiagly(DokTyp))
        m_rodzaj = dokRodzaj_CIAGLY;
    // Continuous counters have no archive: back-dated documents take their
    // numbers from the current row.
    if (cur.rodzaj != 0 || CzyDokTypCiagly(DokTyp))
        return true;
    const int now = CurrentYear();
    // The current row still stands at a past year, so its count is copied to an archive row before
    // the confirmation resets it. A row at 2023 with counter 418, met in 2024, gives a 2023
    // archive at 418; the current row itself is not changed here.
    if (cur.rok < now) {
        Row arch;
        if (!readRow(DokTyp, DokSubTyp, Stan_RokArchiwalny, cur.rok, arch)) {
            insertRow(DokTyp, DokSubTyp, cur.base, cur.dokNr, Stan_RokArchiwalny, cur.pattern, dokRodzaj_ROK, cur.rok);
            genLog(QStringLiteral("Przeniesienie do archiwum TypDok=%1 na rok %2").arg(DokTyp).arg(cur.rok));
        }
    }
    // A back-dated document counts on the archive row of its own year. If the step above has just
    // archived 2023 at 418, a 2023 document finds it and gets 419; a year with no archive starts a
    // row at 0 and gets 1.
    if (Archive && Year < now) {
        Row arch;
        if (!readRow(DokTyp, DokSubTyp, Stan_RokArchiwalny, Year, arch)) {
            insertRow(DokTyp, DokSubTyp, 0, QString(), Stan_RokArchiwalny, cur.pattern, dokRodzaj_ROK, Year);
            genLog(QStringLiteral("Nowe archiwum TypDok=%1 na rok %2").arg(DokTyp).arg(Year));
            if (!readRow(DokTyp, DokSubTyp, Stan_RokArchiwalny, Year, arch))
                return false;
        }
        // Replaces the current row's ID with the archive's, so ReleaseOK() updates the archive
        // row, and m_stan keeps finishReservation() from resetting it.
        takeRow(arch);
    }
    return true;
}

void TdmDokNR::startReservation(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern,
                                const QDateTime &aDataDokumentu)
{
    // Sets the inputs of a reservation without touching the database. A date that is invalid or
    // not after 30 December 1899 counts as not given, and the clock's date stands in.
    m_typ = DokTyp;
    m_subTyp = DokSubTyp;
    m_date = aDataDokumentu.isValid() && aDataDokumentu > QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                 ? aDataDokumentu
                 : CurrentDate();
    m_format = !DefPattern.isEmpty() ? DefPattern : TdmDokNR::DefPattern();
}

// Turns the row just taken into the next number, in memory only. A yearly current row from an
// earlier year goes to 0 before the increment, so 418 from 2023 becomes 1 in 2024; an archive row
// is never reset.
void TdmDokNR::finishReservation(quint16 DokTyp, int now)
{
    if (m_rodzaj == dokRodzaj_ROK && m_stan == Stan_RokBiezacy && m_baseYear < now) {
        m_counter = 0;
        m_baseYear = now;
    }
    // The row's pattern wins over the caller's, which wins over the default. Callers that want the
    // bare counter must therefore set the format again after the reservation.
    if (!m_rowPattern.isEmpty())
        m_format = m_rowPattern;
    if (m_format.isEmpty())
        m_format = TdmDokNR::DefPattern();
    ++m_counter;
    QString line;
    line.reserve(40);
    line += QLatin1String("GetDokNr TypDok=");
    AppendZeroPadded(line, DokTyp, 0);
    line += QLatin1String(" Nr=");
    AppendZeroPadded(line, m_counter, 0);
    genLog(line);
}

// Takes no lock and does not move the counter, so two sessions can reserve the same number; the
// confirmation gives each its own.
bool TdmDokNR::GetDokNr(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern, const QDateTime &aDataDokumentu)
{
    startReservation(DokTyp, DokSubTyp, DefPattern, aDataDokumentu);
    const int now = CurrentYear();
    const int year = m_date.date().year();
    // Just a past year goes to an archive; a document dated in a later year counts in the present
    // one.
    const bool found = year < now ? FindCounterRow(DokTyp, DokSubTyp, year, true)
                                  : FindCounterRow(DokTyp, DokSubTyp, now, false);
    if (!found) {
        m_counter = 0;
        m_dokID = 0;
        m_format = kFallbackPattern;
        return false;
    }
    finishReservation(DokTyp, now);
    return true;
}

namespace {

// The confirmation's statement: the update locks the row and writes the
// counter from the value stored at that moment, and answers what it wrote.
// No lock of its own before it: a row locked and then updated under the same
// savepoint leaves a multixact in every version of it, which each later
// look-up of the counter in a long transaction (hundreds of numbers) reads
// again. '%1' picks the row.
QString updateStatement(const QString &row, int yearly, int now, int max)
{
    // The int arguments are placeholder positions, not values: 2, 3, 4 produce $2, $3, $4. A
    // yearly current row at 418 from 2023 becomes 1 with ROK 2024, a counter at its limit goes
    // back to 1, and anything else adds 1; a limit of 0 means none. SET reads the row's old values
    // throughout, so the new ROK does not affect the counter's case.
    return QStringLiteral("update DokNrGnr set "
                          "DokBaseNr = case when $%2 and coalesce(STAN, 0) = 0 and coalesce(ROK, 0) < $%3 then 1 "
                          "when $%4 > 0 and coalesce(DokBaseNr, 0) + 1 > $%4 then 1 else coalesce(DokBaseNr, 0) + 1 end, "
                          "ROK = case when coalesce(STAN, 0) = 0 and coalesce(ROK, 0) <> $%3 then $%3 else ROK end "
                          "where %1 returning DokBaseNr, ROK, STAN")
        .arg(row).arg(yearly).arg(now).arg(max);
}

} // namespace

bool TdmDokNR::runCounterStatements(db::Pipeline &p)
{
    // On its own the work is one transaction; inside the caller's, a
    // savepoint of it, set and released in the same round trip.
    return db::inTransaction(OraSession()) ? p.runUnderSavepoint(QStringLiteral("vask_doknr")) : p.runTolerated();
}

// 'upd' is the place of the update among the pipeline's results. Either the fields hold the
// confirmed number afterwards or an exception leaves.
void TdmDokNR::takeConfirmation(const db::Pipeline &p, bool ok, size_t upd, int now, qint32 max)
{
    // A limit applies to one confirmation, so it is cleared here; callers read it before.
    m_maxDokNr = 0;
    const auto &r = p.results();
    if (r.size() <= upd)
        raise(p.error());
    // The year the row counted in when it was read for the reservation.
    const int rok = m_rowYear;
    if (!ok || !r[upd].ok) {
        // Brings the counter in the log line to the value the update would have written at the
        // limit.
        if (max > 0 && m_counter > max)
            m_counter = 1;
        writeFailed(m_dokID, m_counter, p.error());
    }
    // The update ran but found no row with the reserved ID. This raises EDokNrGenerator, unlike a
    // refused statement, which raises DbException.
    if (r[upd].rows.empty()) {
        m_counter = 0;
        throw EDokNrGenerator(rowGone(m_dokID).toStdString());
    }
    const std::vector<QVariant> &row = r[upd].rows.front();
    const bool current = db::integerValue(row[2]) == Stan_RokBiezacy;
    // What was written replaces what was reserved: if 42 was reserved and another session
    // confirmed 42 first, this becomes 43.
    m_counter = qint32(db::integerValue(row[0]));
    // The ROK returned is already the new one, so the change of year shows against the year
    // remembered from the read.
    if (current && rok != now) {
        m_baseYear = now;
        genLog(QStringLiteral("ReleaseOK ZMIANA ROK Nr= %1").arg(m_counter));
    } else {
        genLog(QStringLiteral("ReleaseOK Nr= %1").arg(m_counter));
    }
}

// False means nothing was reserved; a failed write raises instead. m_dokID is kept for DecDokNR(),
// so a second call without a new reservation would count once more.
bool TdmDokNR::ReleaseOK()
{
    if (m_dokID <= 0)
        return false;
    const int now = CurrentYear();
    const qint32 max = m_maxDokNr;
    db::Pipeline p(OraSession());
    const QString row = QStringLiteral("ID = $1");
    p.add(updateStatement(row, 2, 3, 4), {m_dokID, m_rodzaj == dokRodzaj_ROK, now, max});
    const bool ok = runCounterStatements(p);
    takeConfirmation(p, ok, 0, now, max);
    return true;
}

// Adds the read and the update to the caller's pipeline without running it. After true, the caller
// runs the pipeline and passes it with the same 'q' to TakeDokNrOK(); after false nothing was
// added, and the number has to be drawn in two steps.
bool TdmDokNR::AddDokNrOK(db::Pipeline &p, Quick &q)
{
    startReservation(q.typ, q.subTyp, q.defPattern, q.date);
    const int now = CurrentYear();
    // A back-dated document counts on an archive row, a limit is read with
    // the row, and outside a transaction the two steps are the writer's
    // choice: those take them one after the other.
    if (!db::inTransaction(OraSession()) || m_date.date().year() < now || m_maxDokNr > 0)
        return false;

    // The reservation's read, then the confirmation of the kind's first
    // current row when that needs no archive row first (a row that counts
    // continuously, or one already counting this year). The update resets no
    // counter: on such a row the yearly reset cannot apply.
    const bool ciagly = CzyDokTypCiagly(q.typ);
    // The same text for every number: written once.
    static const QString update = updateStatement(
        QStringLiteral("ID = (select ID from DokNrGnr where DokTyp = $1 and DokSubTyp = $2 and STAN = 0 order by ID "
                       "limit 1) and (coalesce(RODZAJ, 0) <> 0 or $3 or coalesce(ROK, 0) >= $4)"),
        5, 4, 6);
    // Where this number's results will stand. With three statements already in the pipeline, the
    // read is result 3 and the update result 4, so several numbers can share one trip.
    q.first = size_t(p.count());
    p.add(QStringLiteral("select ID, DokBaseNr, Pattern, ROK, MIESIAC, RODZAJ, DOKNR, STAN from DokNrGnr "
                         "where DokTyp = $1 and DokSubTyp = $2 and STAN = $3 order by ID"),
          {int(q.typ), int(q.subTyp), int(Stan_RokBiezacy)});
    // The update's yearly flag is $5 and its limit $6, so false and 0 leave the plain increment.
    p.add(update, {int(q.typ), int(q.subTyp), ciagly, now, false, 0});
    return true;
}

bool TdmDokNR::TakeDokNrOK(const db::Pipeline &p, const Quick &q)
{
    return takeQuick(p, q, true);
}

// 'again' allows one retry with the first row added; the inner call passes false, so the recursion
// goes one level deep.
bool TdmDokNR::takeQuick(const db::Pipeline &p, const Quick &q, bool again)
{
    // The state is the reservation's own again (another of the same pipeline
    // may have been added after it).
    startReservation(q.typ, q.subTyp, q.defPattern, q.date);
    const int now = CurrentYear();
    const auto &r = p.results();
    const size_t f = q.first;
    if (r.size() < f + 2 || !r[f].ok)
        raise(p.error());
    const bool ok = r[f + 1].ok;
    // The update failed and no row was read, so there is no ID or counter for the error log; with
    // a row, takeConfirmation() reports the failure along with both.
    if (!ok && r[f].rows.empty())
        raise(p.error());
    // No row yet, or an archive row to make first: the two steps after all
    // (the round trip changed nothing).
    if (ok && (r[f].rows.empty() || r[f + 1].rows.empty())) {
        if (again && r[f].rows.empty()) {
            db::Pipeline first(OraSession());
            Quick f2 = q;
            addFirstRow(first, q.typ, q.subTyp);
            // addFirstRow() went in before, so the copy's 'first' points past it; 'q' still
            // describes the caller's pipeline.
            if (AddDokNrOK(first, f2)) {
                runCounterStatements(first);
                return takeQuick(first, f2, false);
            }
        }
        return GetDokNr(q.typ, q.subTyp, q.defPattern, q.date) && ReleaseOK();
    }

    takeReadRow(r[f].rows.front(), q.typ);
    // Works out the format and the expected number as a separate reservation would; the
    // confirmation then puts in the number actually written.
    finishReservation(q.typ, now);
    takeConfirmation(p, ok, f + 1, now, 0);
    return true;
}

// Draws N consecutive numbers with a single update and expands each into 'numery'. False means
// this way does not fit, with 'numery' empty, and the caller must draw the numbers otherwise; N of
// 0 or less is answered with true and an empty list.
bool TdmDokNR::GetDokNrBlokOK(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern,
                              const QDateTime &aDataDokumentu, int N, QStringList &numery, bool pierwszyWiersz)
{
    numery.clear();
    if (N <= 0)
        return true;
    startReservation(DokTyp, DokSubTyp, DefPattern, aDataDokumentu);
    const int now = CurrentYear();
    if (!db::inTransaction(OraSession()) || m_date.date().year() < now || m_maxDokNr > 0)
        return false;
    // The quick confirmation's row and update (AddDokNrOK), moved by N,
    // behind the kind's first row where it has none yet.
    db::Pipeline p(OraSession());
    // Shifts the results by one when the first-row insert leads: then insert 0, read 1, update 2;
    // without it read 0, update 1.
    const size_t o = pierwszyWiersz ? 1 : 0;
    if (pierwszyWiersz)
        addFirstRow(p, DokTyp, DokSubTyp);
    p.add(QStringLiteral("select ID, DokBaseNr, Pattern, ROK, MIESIAC, RODZAJ, DOKNR, STAN from DokNrGnr "
                         "where DokTyp = $1 and DokSubTyp = $2 and STAN = 0 order by ID"),
          {int(DokTyp), int(DokSubTyp)});
    // Needs no reset and no limit: the condition admits continuous rows and rows not behind the
    // present year, and a limit was turned away above.
    p.add(QStringLiteral("update DokNrGnr set DokBaseNr = coalesce(DokBaseNr, 0) + $5, "
                         "ROK = case when coalesce(STAN, 0) = 0 and coalesce(ROK, 0) <> $4 then $4 else ROK end "
                         "where ID = (select ID from DokNrGnr where DokTyp = $1 and DokSubTyp = $2 and STAN = 0 "
                         "order by ID limit 1) and (coalesce(RODZAJ, 0) <> 0 or $3 or coalesce(ROK, 0) >= $4) "
                         "returning DokBaseNr, ROK, STAN"),
          {int(DokTyp), int(DokSubTyp), CzyDokTypCiagly(DokTyp), now, N});
    const bool ok = runCounterStatements(p);
    const auto &r = p.results();
    // Result 0 is the insert when one was added and otherwise the read itself, so both cases are
    // covered.
    if (r.size() < o + 2 || !r[0].ok || !r[o].ok)
        raise(p.error());
    if (ok && (r[o].rows.empty() || r[o + 1].rows.empty()))
        return false;
    if (r[o].rows.empty())
        raise(p.error());
    takeReadRow(r[o].rows.front(), DokTyp);
    // The range was not written; the first number it would have begun with goes into the log.
    if (!ok || !r[o + 1].ok)
        writeFailed(m_dokID, m_counter + 1, p.error());
    const std::vector<QVariant> &u = r[o + 1].rows.front();
    const qint32 ostatni = qint32(db::integerValue(u[0]));
    const bool current = db::integerValue(u[2]) == Stan_RokBiezacy;
    // Each number logged as its own reservation and confirmation would be.
    for (int i = 0; i < N; ++i) {
        finishReservation(DokTyp, now);
        // The range is counted back from the value the update returned: 57 with N = 5 gives 53 to
        // 57. The earlier read may be behind by then, so the number finishReservation() worked out
        // is overwritten.
        m_counter = ostatni - N + 1 + i;
        if (i == 0 && current && m_rowYear != now) {
            m_baseYear = now;
            genLog(QStringLiteral("ReleaseOK ZMIANA ROK Nr= %1").arg(m_counter));
        } else {
            QString line = QStringLiteral("ReleaseOK Nr= ");
            AppendZeroPadded(line, m_counter, 0);
            genLog(line);
        }
        numery << DokNR();
    }
    m_maxDokNr = 0;
    return true;
}

bool TdmDokNR::GetDokNrOK(quint16 DokTyp, quint16 DokSubTyp, const QString &DefPattern, const QDateTime &aDataDokumentu)
{
    Quick q{DokTyp, DokSubTyp, DefPattern, aDataDokumentu};
    db::Pipeline p(OraSession());
    if (!AddDokNrOK(p, q))
        return GetDokNr(DokTyp, DokSubTyp, DefPattern, aDataDokumentu) && ReleaseOK();
    // The answer is not needed here, as takeQuick() judges each statement by its own result.
    runCounterStatements(p);
    return TakeDokNrOK(p, q);
}

bool TdmDokNR::GetNewDokNR(quint16 DokTyp, quint16 DokSubTyp, const QDateTime &DataDokumentu)
{
    // A failed reservation leaves m_dokID at 0, and ReleaseOK() then answers false, so this answer
    // need not be looked at.
    GetDokNr(DokTyp, DokSubTyp, QString(), DataDokumentu);
    return ReleaseOK();
}

bool TdmDokNR::DecDokNR()
{
    // Serialises the threads of this process; other processes are held off by the row lock taken
    // below.
    std::lock_guard guard(decrementLock());
    if (m_dokID <= 0)
        return false;
    db::Transaction tr(OraSession());
    beginOrRaise(tr);
    Locked row;
    if (!lockCounterRow(m_zapytania, OraSession(), m_dokID, row)) {
        m_counter = 0;
        m_dokID = 0;
        m_subTyp = 0;
        // The transaction guard rolls back as it goes out of scope.
        return false;
    }
    // Starts from the locked row, not from the number held in memory, since others may have drawn
    // numbers since. A stored 43 is written back as 42.
    m_counter = row.base - 1;
    if (m_maxDokNr > 0) {
        if (m_counter > m_maxDokNr)
            m_counter = 1;
        m_maxDokNr = 0;
    }
    db::SqlQuery up(OraSession(), QStringLiteral("update DokNrGnr set DokBaseNr = :DokBaseNr where ID = :ID"));
    up.bind(QStringLiteral(":DokBaseNr"), m_counter).bind(QStringLiteral(":ID"), m_dokID);
    up.run();
    commitOrRaise(tr);
    genLog(QStringLiteral("GetDokNr dekrementacja numeru ID=%1 Nr=%2").arg(m_dokID).arg(m_counter));
    return true;
}

// Answers true even when no row matched. The row is picked by year whatever its STAN, and a
// counter at 0 is left alone.
bool TdmDokNR::DecDokNrByTypAndData(quint16 aTypDok, quint16 aSubTypDok, qint32 aRok)
{
    db::SqlQuery q(OraSession(), QStringLiteral("update DokNrGnr set DokBaseNr = DokBaseNr-1 where DokBaseNr > 0 and "
                                        "DokTyp = :TypDok and DokSubTyp = :SubTypDok and Rok = :Rok"));
    q.bind(QStringLiteral(":TypDok"), int(aTypDok)).bind(QStringLiteral(":SubTypDok"), int(aSubTypDok));
    q.bind(QStringLiteral(":Rok"), aRok);
    q.run();
    return true;
}

// Takes a number back only when it is the last one drawn: the stored counter is expanded again and
// must give the very same text. With the counter at 57 and %n/%r, 57/24 is taken back and 56/24 is
// refused, because lowering the counter then would hand out 57 twice.
bool TdmDokNR::CofnijNumerDokumentu(quint16 DokTyp, quint16 DokSubTyp, const QString &DokNr,
                                     const QDateTime &DataDokumentu)
{
    // NOWAIT makes a row locked by another session raise at once instead of waiting. The lock
    // covers the later update only while the caller's transaction is open.
    db::SqlQuery c(OraSession(), QStringLiteral("select ID, DokBaseNr, Pattern, ROK, RODZAJ from DokNrGnr "
                                                "where DokTyp = :DokTyp and DokSubTyp = :DokSubTyp and STAN = 0 "
                                                "order by ID limit 1 for update nowait"));
    c.bind(QStringLiteral(":DokTyp"), int(DokTyp)).bind(QStringLiteral(":DokSubTyp"), int(DokSubTyp));
    c.run();
    if (!c.next() || DokNr.isEmpty())
        return false;
    const qint32 licznik = qint32(c.integer(QStringLiteral("DokBaseNr")));
    const bool ciagly =
        c.integer(QStringLiteral("RODZAJ")) == dokRodzaj_CIAGLY || CzyDokTypCiagly(DokTyp);
    // A yearly row must stand at the document's own year; nothing can be taken back from a counter
    // still at 0.
    if (licznik <= 0 || (!ciagly && c.integer(QStringLiteral("ROK")) != DataDokumentu.date().year()))
        return false;
    QString wzor = c.text(QStringLiteral("Pattern"));
    if (wzor.isEmpty())
        wzor = DefPattern();
    if (ExpandDokNrPattern(wzor, licznik, DataDokumentu, NumerStacji()) != DokNr)
        return false;
    db::SqlQuery u(OraSession(), QStringLiteral("update DokNrGnr set DokBaseNr = DokBaseNr-1 where ID = :ID and DokBaseNr > 0"));
    u.bind(QStringLiteral(":ID"), c.integer(QStringLiteral("ID")));
    u.run();
    return true;
}

// Works out the next number without locking or moving an existing counter; ConfirmForCom() does
// that. The first use of a kind and sub-kind makes its row.
qint32 TdmDokNR::ReserveForCom(quint16 DokTyp, quint16 DokSubTyp, qint32 limit, qint32 &DokID)
{
    const auto select = [&](qint32 &id, qint32 &base) {
        db::SqlQuery q(OraSession(), QStringLiteral("select ID, DokBaseNr from DokNrGnr where DokTyp = :DokTyp and "
                                            "DokSubTyp = :DokSubTyp order by ID"));
        q.bind(QStringLiteral(":DokTyp"), int(DokTyp)).bind(QStringLiteral(":DokSubTyp"), int(DokSubTyp));
        q.run();
        if (!q.next())
            return false;
        id = qint32(q.integer(QStringLiteral("id")));
        base = qint32(q.integer(QStringLiteral("dokbasenr")));
        return true;
    };
    qint32 id = 0, base = 0;
    if (!select(id, base)) {
        db::SqlQuery ins(OraSession(), QStringLiteral("insert into DokNrGnr (ID, DokTyp, DokSubTyp, DokBaseNr, Stan) "
                                              "values (0, :DokTyp, :DokSubTyp, 0, 0) returning ID"));
        ins.bind(QStringLiteral(":DokTyp"), int(DokTyp)).bind(QStringLiteral(":DokSubTyp"), int(DokSubTyp));
        // Runs under a savepoint, so losing the race to another session leaves the caller's
        // transaction usable. A unique violation then means the row exists, and it is read again.
        if (db::execTolerated(OraSession(), ins) && ins.next()) {
            id = qint32(ins.integer(0));
            base = 0;
        } else if (!ins.error().is(db::OraError::UniqueViolation) || !select(id, base)) {
            raise(ins.error());
        }
    }
    DokID = id;
    // The numbers run from 1 to the limit and round again: with 9999, a stored 9998 gives 9999 and
    // a stored 9999 gives 1.
    qint32 next = base + 1;
    if (next > limit)
        next = 1;
    m_dokID = id;
    m_counter = next;
    return next;
}

// Counts from the locked row instead of the reserved number, so of two sessions that both reserved
// 12 the first confirms 12 and the second 13. The limit must be the one given to ReserveForCom(),
// or the two wrap at different points.
qint32 TdmDokNR::ConfirmForCom(qint32 DokID, qint32 limit)
{
    db::Transaction tr(OraSession());
    beginOrRaise(tr);
    db::SqlQuery lock(OraSession(), QStringLiteral("select DokTyp, DokSubTyp, DokBaseNr from DokNrGnr where ID = :ID for update"));
    lock.bind(QStringLiteral(":ID"), DokID);
    lock.run();
    if (!lock.next())
        throw EDokNrGenerator(rowGone(DokID).toStdString());
    qint32 next = qint32(lock.integer(QStringLiteral("dokbasenr"))) + 1;
    if (next > limit)
        next = 1;
    db::SqlQuery up(OraSession(), QStringLiteral("update DokNrGnr set DokBaseNr = :DokBaseNr where ID = :ID"));
    up.bind(QStringLiteral(":DokBaseNr"), next).bind(QStringLiteral(":ID"), DokID);
    // Uses exec(), which reports by its answer, so the failure passes through the logs before it
    // is raised; the guard then rolls back.
    if (!up.exec())
        writeFailed(DokID, next, up.error());
    commitOrRaise(tr);
    // Set after the commit, so a failed confirmation leaves the old value in place.
    m_counter = next;
    return next;
}

// --- TDokNrGen ---------------------------------------------------------------

TDokNrGen::TDokNrGen(std::unique_ptr<TdmDokNR> dm) : m_dm(std::move(dm)), m_nrStacji(TdmDokNR::NumerStacji()) {}

TDokNrGen::~TDokNrGen() = default;

std::unique_ptr<TDokNrGen> TDokNrGen::Create(const Clock *clock)
{
    // The invalid handle makes the generator work on the main session.
    return CreateSession(QSqlDatabase(), clock);
}

std::unique_ptr<TDokNrGen> TDokNrGen::CreateSession(const QSqlDatabase &aSession, const Clock *clock)
{
    return std::unique_ptr<TDokNrGen>(new TDokNrGen(TdmDokNR::CreateSession(aSession, clock)));
}

void TDokNrGen::GetDokNr(quint16 DokTyp, quint16 DokSubTyp, QString &DokNr, qint32 &DokID, const QDateTime &DataDokumentu)
{
    GetDokNrEx(DokTyp, DokSubTyp, QString(), DokNr, DokID, DataDokumentu);
}

// The reservation's answer is passed on through DokID: 0 means no row was found.
void TDokNrGen::GetDokNrEx(quint16 DokTyp, quint16 DokSubTyp, const QString &Format, QString &DokNr, qint32 &DokID,
                           const QDateTime &DataDokumentu)
{
    m_dm->GetDokNr(DokTyp, DokSubTyp, Format, DataDokumentu);
    DokID = m_dm->DokID();
    DokNr = m_dm->DokNR();
}

int TDokNrGen::ReleaseOK(QString &DokNr, qint32 DokID)
{
    return ReleaseOKEx(QString(), DokNr, DokID);
}

// The ID argument is ignored: what gets confirmed is the latest reservation of m_dm, so one
// generator must finish a number before starting the next. A given Format changes the text alone.
// The answer is 1 for a confirmed number and 8 when nothing was reserved.
int TDokNrGen::ReleaseOKEx(const QString &Format, QString &DokNr, qint32)
{
    const bool ok = m_dm->ReleaseOK();
    if (!Format.isEmpty())
        m_dm->SetFormat(Format);
    DokNr = m_dm->DokNR();
    return ok ? 1 : 8;
}

// Nothing to undo: a reservation does not move the counter until it is confirmed.
void TDokNrGen::ReleaseCancel(qint32) {}

int TDokNrGen::GetDokNrOK(quint16 DokTyp, quint16 DokSubTyp, QString &DokNr, const QDateTime &DataDokumentu)
{
    // Outside a transaction the one-trip way is not open, so the two steps run here directly.
    if (!db::inTransaction(Session())) {
        qint32 id = 0;
        GetDokNr(DokTyp, DokSubTyp, DokNr, id, DataDokumentu);
        return ReleaseOK(DokNr, id);
    }
    const bool ok = m_dm->GetDokNrOK(DokTyp, DokSubTyp, QString(), DataDokumentu);
    DokNr = m_dm->DokNR();
    return ok ? 1 : 8;
}

bool TDokNrGen::GetDokNrBlokOK(quint16 DokTyp, quint16 DokSubTyp, int N, QStringList &numery,
                               const QDateTime &DataDokumentu, bool pierwszyWiersz)
{
    return m_dm->GetDokNrBlokOK(DokTyp, DokSubTyp, QString(), DataDokumentu, N, numery, pierwszyWiersz);
}

bool TDokNrGen::GetNewDokNr(quint16 DokTyp, quint16 DokSubTyp, qint32 &DokNr)
{
    if (!db::inTransaction(Session())) {
        QString text;
        qint32 id = 0;
        GetDokNrEx(DokTyp, DokSubTyp, QStringLiteral("%n"), text, id);
        // The format is given a second time because the row's own pattern may have replaced it
        // during the reservation.
        const bool ok = id > 0 && ReleaseOKEx(QStringLiteral("%n"), text, id) == 1;
        DokNr = m_dm->DokBaseNr();
        return ok;
    }
    // The row's own pattern is expanded as the reservation expands it (a text
    // that is too long raises), then the bare counter is what is given.
    const bool ok = m_dm->GetDokNrOK(DokTyp, DokSubTyp, QStringLiteral("%n"), {});
    if (ok) {
        m_dm->DokNR();
        m_dm->SetFormat(QStringLiteral("%n"));
    }
    DokNr = m_dm->DokBaseNr();
    return ok;
}

bool TDokNrGen::AddDokNrOK(Pipeline &p, TdmDokNR::Quick &q, quint16 DokTyp, quint16 DokSubTyp)
{
    // Overwrites 'q', which the caller must keep unchanged until TakeDokNrOK(). The empty date
    // stands for the clock's.
    q = TdmDokNR::Quick{DokTyp, DokSubTyp, QString(), QDateTime()};
    return m_dm->AddDokNrOK(p, q);
}

int TDokNrGen::TakeDokNrOK(const Pipeline &p, const TdmDokNR::Quick &q, QString &DokNr)
{
    const bool ok = m_dm->TakeDokNrOK(p, q);
    DokNr = m_dm->DokNR();
    return ok ? 1 : 8;
}

bool TDokNrGen::AddNewDokNr(Pipeline &p, TdmDokNR::Quick &q, quint16 DokTyp, quint16 DokSubTyp)
{
    q = TdmDokNR::Quick{DokTyp, DokSubTyp, QStringLiteral("%n"), QDateTime()};
    return m_dm->AddDokNrOK(p, q);
}

bool TDokNrGen::TakeNewDokNr(const Pipeline &p, const TdmDokNR::Quick &q, qint32 &DokNr)
{
    // As GetNewDokNr: the row's own pattern expanded (a text that is too
    // long raises), then the bare counter.
    const bool ok = m_dm->TakeDokNrOK(p, q);
    if (ok) {
        m_dm->DokNR();
        m_dm->SetFormat(QStringLiteral("%n"));
    }
    DokNr = m_dm->DokBaseNr();
    return ok;
}

bool TDokNrGen::GetNewDokNr(quint16 DokTyp, quint16 DokSubTyp, QString &DokNr)
{
    return GetNewDokNr(DokTyp, DokSubTyp, QDateTime(), DokNr);
}

bool TDokNrGen::GetNewDokNr(quint16 DokTyp, quint16 DokSubTyp, const QDateTime &Data, QString &DokNr)
{
    return GetDokNrOK(DokTyp, DokSubTyp, DokNr, Data) == 1;
}

bool TDokNrGen::DecDokNrByTypAndData(quint16 aTypDok, quint16 aSubTypDok, qint32 aRok)
{
    return m_dm->DecDokNrByTypAndData(aTypDok, aSubTypDok, aRok);
}

bool TDokNrGen::CofnijNumerDokumentu(quint16 DokTyp, quint16 DokSubTyp, const QString &DokNr,
                                      const QDateTime &DataDokumentu)
{
    return m_dm->CofnijNumerDokumentu(DokTyp, DokSubTyp, DokNr, DataDokumentu);
}

void TDokNrGen::GetDokNrForCom(quint16 DokTyp, quint16 DokSubTyp_TrminalID, qint32 &DokID, QString &DokNr)
{
    // The limit here must stay equal to the one in ReleaseOKForCom(); the TERVIK pair below
    // likewise shares 99999.
    DokNr = QString::number(m_dm->ReserveForCom(DokTyp, DokSubTyp_TrminalID, 9999, DokID));
}

int TDokNrGen::ReleaseOKForCom(QString &DokNr, qint32 DokID)
{
    DokNr = QString::number(m_dm->ConfirmForCom(DokID, 9999));
    return 1;
}

void TDokNrGen::GetDokNrTERVIK(quint16 DokTyp, quint16 DokSubTyp_TrminalID, qint32 &DokID, QString &DokNr)
{
    DokNr = QString::number(m_dm->ReserveForCom(DokTyp, DokSubTyp_TrminalID, 99999, DokID));
}

int TDokNrGen::ReleaseOKTERVIK(QString &DokNr, qint32 DokID)
{
    DokNr = QString::number(m_dm->ConfirmForCom(DokID, 99999));
    return 1;
}

// --- The program-wide generator ----------------------------------------------

namespace {
std::unique_ptr<TDokNrGen> &programGenerator()
{
    static std::unique_ptr<TDokNrGen> g;
    return g;
}
} // namespace

// Null before InitDokNrGnr() and after DoneDokNrGnr(). The generator stays owned here, so callers
// must not delete it.
TDokNrGen *DokNrGen()
{
    return programGenerator().get();
}

// False, with any earlier generator left in place, while the main session is not open. On success
// an earlier generator is destroyed, and pointers obtained from DokNrGen() before are no longer
// valid.
bool InitDokNrGnr()
{
    if (!db::dmMainODAC || !db::dmMainODAC->GetSession().isOpen())
        return false;
    programGenerator() = TDokNrGen::Create();
    return true;
}

void DoneDokNrGnr()
{
    programGenerator().reset();
}

} // namespace vask::db
