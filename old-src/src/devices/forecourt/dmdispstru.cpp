/*
 * Connects the program to the dispenser server through database tables: commands are queued as
 * rows that the server side takes and deletes, and states and descriptors are read back through
 * short-lived caches. The same class serves both ends, so PutCommand and GetCommand, or PutState
 * and GetState, usually meet only in the tables. It runs on the main session or on a connection of
 * its own, and database notifications can tell the taking side that commands have arrived. Many
 * calls log a failure and return false, but several plain queries let the exception reach the
 * caller.
 */
#include "devices/forecourt/dmdispstru.h"

#include "core/log/debugut.h"
#include "core/settings/stationvars.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/notifications.h"
#include "db/sql/transaction.h"
#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QUuid>

#include <atomic>
#include <exception>
#include <functional>

namespace vask::forecourt {

namespace {

const QString kLog = QStringLiteral("DservKomendy.log");
const QString kErrLog = QStringLiteral("vask_err.log");
// Raised by the command trigger, see the schema.
const QString kChannel = QStringLiteral("dispcommand_insert");

// Atomic, so instances may be made and destroyed on different threads while the count stays right.
std::atomic<int> g_instances{0};

void logErr(const QString &text)
{
    AppendLogLine(text, kErrLog);
}
void logCommands(const QString &text, int days)
{
    WriteLogDays(kLog, text, days);
}
QString what(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// The columns of DISPSTATE that PutState writes only when they differ, with
// the record's value of each; the names are fixed, never taken from input.
struct StateColumn
{
    QString name;
    std::function<QVariant(const TRecDispState &)> value;
    // Money columns travel as decimal text and are compared as Currency; the others are compared
    // as integers.
    bool money = false; // four decimals, compared as amounts
};

// Pairs each column name with the function that reads its value, built once on first use. PutState
// walks this list for the comparison and for the statement, so a new optional column needs an
// entry here and a line in stateFrom to be read back.
const std::vector<StateColumn> &optionalStateColumns()
{
    static const std::vector<StateColumn> cols = [] {
        std::vector<StateColumn> c;
        auto add = [&](const char *n, std::function<QVariant(const TRecDispState &)> v) {
            c.push_back({QString::fromLatin1(n), std::move(v)});
        };
        add("sposobwyd", [](const TRecDispState &s) { return QVariant(int(s.SposobWyd)); });
        add("deftrybpracy", [](const TRecDispState &s) { return QVariant(int(s.DefTrybPracy)); });
        add("wylaczony", [](const TRecDispState &s) { return QVariant(int(s.Wylaczony)); });
        c.push_back({QStringLiteral("gestoscnalewu"), [](const TRecDispState &s) { return QVariant(s.GestoscNalewu.toDecimalString(4)); }, true});
        c.push_back({QStringLiteral("tempnalewu"), [](const TRecDispState &s) { return QVariant(s.TempNalewu.toDecimalString(4)); }, true});
        add("liczsumilosc", [](const TRecDispState &s) { return QVariant(s.LiczSumIlosc); });
        add("liczsumzl", [](const TRecDispState &s) { return QVariant(s.LiczSumZl); });
        add("poztowid", [](const TRecDispState &s) { return QVariant(s.PozTowID); });
        add("wazid", [](const TRecDispState &s) { return QVariant(s.WazID); });
        add("programowanie", [](const TRecDispState &s) { return QVariant(s.Programowanie); });
        add("kidtankowanie", [](const TRecDispState &s) { return QVariant(s.KIdTankowanie); });
        add("ktankowanie", [](const TRecDispState &s) { return QVariant(s.KTankowanie); });
        add("kpoztowid", [](const TRecDispState &s) { return QVariant(s.KPozTowID); });
        add("kkwota", [](const TRecDispState &s) { return QVariant(s.KKwota); });
        add("kcenajedn", [](const TRecDispState &s) { return QVariant(s.KCenaJedn); });
        add("kwazid", [](const TRecDispState &s) { return QVariant(s.KWazID); });
        for (int i = 0; i < 16; ++i) {
            // The index is captured by value because the functions outlive the loop. Columns count
            // from 1 and arrays from 0: paliwa1 comes from Paliwa[0], paliwa16 from Paliwa[15].
            const size_t k = size_t(i);
            c.push_back({QStringLiteral("paliwa%1").arg(i + 1), [k](const TRecDispState &s) { return QVariant(s.Paliwa[k]); }});
            c.push_back({QStringLiteral("fueltype%1").arg(i + 1), [k](const TRecDispState &s) { return QVariant(s.FuelType[k]); }});
            c.push_back({QStringLiteral("ceny%1").arg(i + 1), [k](const TRecDispState &s) { return QVariant(s.Ceny[k]); }});
        }
        add("error", [](const TRecDispState &s) { return QVariant(s.Error); });
        add("commands", [](const TRecDispState &s) { return QVariant(s.Commands); });
        // The column name and the field name differ here; stateFrom maps the same column to
        // KIDLASTTANKOWANIE.
        add("kidostatnietankowanie", [](const TRecDispState &s) { return QVariant(s.KIdLastTankowanie); });
        return c;
    }();
    return cols;
}

// Fills only what dispstate has columns for. The owner type and last-fuelling fields keep their
// defaults, which is why GetState restores them from the caller's record.
TDispStateRec stateFrom(const db::SqlQuery &q)
{
    TDispStateRec r;
    r.DispID = qint32(q.integer(QStringLiteral("dispid")));
    r.STATE = qint32(q.integer(QStringLiteral("state")));
    r.SubState = qint32(q.integer(QStringLiteral("substate")));
    r.BLOKADA = qint16(q.integer(QStringLiteral("blokada")));
    r.SPOSOBWYD = qint16(q.integer(QStringLiteral("sposobwyd")));
    r.DEFTRYBPRACY = qint16(q.integer(QStringLiteral("deftrybpracy")));
    r.WYLACZONY = qint16(q.integer(QStringLiteral("wylaczony")));
    r.ILOSC = qint32(q.integer(QStringLiteral("ilosc")));
    r.KWOTA = qint32(q.integer(QStringLiteral("kwota")));
    r.GESTOSCNALEWU = q.currency(QStringLiteral("gestoscnalewu"));
    r.TEMPNALEWU = q.currency(QStringLiteral("tempnalewu"));
    r.LICZSUMILOSC = qint32(q.integer(QStringLiteral("liczsumilosc")));
    r.LICZSUMZL = qint32(q.integer(QStringLiteral("liczsumzl")));
    r.POZTOWID = qint32(q.integer(QStringLiteral("poztowid")));
    r.WAZID = qint32(q.integer(QStringLiteral("wazid")));
    r.PROGRAMOWANIE = qint32(q.integer(QStringLiteral("programowanie")));
    r.KIDTANKOWANIE = qint32(q.integer(QStringLiteral("kidtankowanie")));
    r.KTANKOWANIE = qint32(q.integer(QStringLiteral("ktankowanie")));
    r.KPOZTOWID = qint32(q.integer(QStringLiteral("kpoztowid")));
    r.KKWOTA = qint32(q.integer(QStringLiteral("kkwota")));
    r.KCENAJEDN = qint32(q.integer(QStringLiteral("kcenajedn")));
    r.KWAZID = qint32(q.integer(QStringLiteral("kwazid")));
    r.KIDLASTTANKOWANIE = qint32(q.integer(QStringLiteral("kidostatnietankowanie")));
    for (int i = 0; i < 16; ++i) {
        r.PALIWA[size_t(i)] = qint32(q.integer(QStringLiteral("paliwa%1").arg(i + 1)));
        r.FUELTYPE[size_t(i)] = qint32(q.integer(QStringLiteral("fueltype%1").arg(i + 1)));
        r.CENY[size_t(i)] = qint32(q.integer(QStringLiteral("ceny%1").arg(i + 1)));
    }
    r.ERROR = qint32(q.integer(QStringLiteral("error")));
    r.COMMANDS = qint32(q.integer(QStringLiteral("commands")));
    r.ON_LINE = q.integer(QStringLiteral("on_line")) == 1;
    r.OwnerID = qint32(q.integer(QStringLiteral("ownerid")));
    return r;
}

std::unique_ptr<TdmDispStru> g_instance;

} // namespace

// The timer is started after the assignment, which would otherwise reset it with the rest of the
// record.
void TDispStateRec::Clear(const Clock &clock)
{
    *this = TDispStateRec();
    TickTimerStartSecs(StanOstatniegoTankowaniaTO, 1, clock);
}

// Starts on the main session, with m_main kept as the handle to return to. The owner mode is read
// once here, so a later change of that setting reaches only a newly made instance.
TdmDispStru::TdmDispStru(QSqlDatabase mainSession, db::ConnectionParams params, const Clock &clock)
    : m_main(std::move(mainSession)), m_db(m_main), m_params(std::move(params)), m_clock(clock)
{
    m_trybWlasciciela = CzyTrybWlascicielDystrybutora();
    ++g_instances;
}

TdmDispStru::~TdmDispStru()
{
    --g_instances;
    m_dservRunning = false;
    if (!m_localName.isEmpty()) {
        // Qt expects no QSqlDatabase copy to be in use when its connection is removed, so the
        // handle is let go before the close. The main session is not closed here, as it belongs to
        // another module.
        m_db = QSqlDatabase();
        db::closeConnection(m_localName);
    }
}

int TdmDispStru::Instances()
{
    return g_instances.load();
}

qint16 TdmDispStru::terminal() const
{
    return qint16(StationVars().TerminalID);
}

// --- Commands ---------------------------------------------------------------

bool TdmDispStru::attempt(qint32 DispID, qint32 UserID, qint32 CommandCode, const qint32 (&p)[5], int &errors)
{
    // One try of the insert. A refused statement adds 1 to the error count and an exception adds
    // 2, while an insert that reports no row adds nothing; PutCommand weighs these when deciding
    // on another try.
    try {
        db::SqlQuery q(m_db, QStringLiteral(
            "insert into dispcommand (commandid, dispid, userid, commandcode, param1, param2, param3, param4, param5) "
            "values (0, :d, :u, :c, :p1, :p2, :p3, :p4, :p5) returning commandid"));
        q.bind(QStringLiteral(":d"), DispID).bind(QStringLiteral(":u"), UserID).bind(QStringLiteral(":c"), CommandCode);
        q.bind(QStringLiteral(":p1"), p[0]).bind(QStringLiteral(":p2"), p[1]).bind(QStringLiteral(":p3"), p[2]);
        q.bind(QStringLiteral(":p4"), p[3]).bind(QStringLiteral(":p5"), p[4]);
        if (!q.exec()) {
            ++errors;
            logErr(QStringLiteral("TdmDispStru.PutCommand ") + q.error().message);
            return false;
        }
        // RETURNING gives the id as stored in the row, which need not be the 0 sent in the
        // statement; GetCommand later takes commands in the order of these ids.
        const qint64 id = q.next() ? q.integer(0) : 0;
        const int rows = q.numRowsAffected();
        logCommands(QStringLiteral("CommandID:%1 R:%2  ").arg(id).arg(rows)
                        + QStringLiteral(" Id:%1 Komenda:%2 param: %3, %4, %5")
                              .arg(DispID).arg(CommandCode).arg(p[0]).arg(p[1]).arg(p[2]).trimmed(),
                    3);
        if (rows == 1)
            return true;
        logCommands(QStringLiteral("Powtórna próba zapisu: %1  ID:%2  Komenda:%3  (zapisano rekordow: %4 )")
                        .arg(id).arg(DispID).arg(CommandCode).arg(rows),
                    3);
        return false;
    } catch (const std::exception &e) {
        errors += 2;
        logErr(QStringLiteral("TdmDispStru.PutCommand ") + what(e));
        return false;
    }
}

// True means the command is queued, not that the dispenser has carried it out. The first parameter
// is ignored, because the database supplies the id. Three refused statements use up all the tries,
// but two exceptions already stop the loop: 2 + 2 = 4 is past the limit of 3. The pauses block the
// caller for up to 50 ms in total.
bool TdmDispStru::PutCommand(qint32, qint32 DispID, qint32 UserID, qint32 CommandCode, qint32 Param1, qint32 Param2,
                             qint32 Param3, qint32 Param4, qint32 Param5)
{
    const qint32 p[5] = {Param1, Param2, Param3, Param4, Param5};
    int errors = 0;
    // A write that reports no row is tried again after a pause, but never
    // more than three times in all.
    for (int n = 0; n < 3 && errors < 3; ++n) {
        if (n > 0)
            m_clock.sleepMs(25);
        if (attempt(DispID, UserID, CommandCode, p, errors))
            return true;
    }
    return false;
}

// This and the similar calls down to Dzienny queue one code without parameters, with this
// station's terminal number as the user, so the server side can tell which terminal asked.
bool TdmDispStru::Zablokuj(qint32 DispID)
{
    return PutCommand(0, DispID, terminal(), 1);
}
bool TdmDispStru::Odblokuj(qint32 DispID)
{
    return PutCommand(0, DispID, terminal(), 2);
}
bool TdmDispStru::Wlacz(qint32 DispID)
{
    return PutCommand(0, DispID, terminal(), 15);
}
bool TdmDispStru::Wylacz(qint32 DispID)
{
    return PutCommand(0, DispID, terminal(), 14);
}
bool TdmDispStru::Nocny(qint32 DispID)
{
    return PutCommand(0, DispID, terminal(), 16);
}
bool TdmDispStru::Dzienny(qint32 DispID)
{
    return PutCommand(0, DispID, terminal(), 17);
}

// Value3 comes before Value2 in the signature, but Value2 is stored as the second parameter and
// Value3 as the third. A quantity above 0 uses code 4, and 0 uses code 3 with 999900 in its place;
// a negative one queues nothing. TrybAlt adds 110 to the code (4 becomes 114, 3 becomes 113).
bool TdmDispStru::ProgramujLitry(qint32 DispID, qint32 Litry, qint32 Value3, qint32 Value2, bool Odblokuj, bool TrybAlt)
{
    if (Litry < 0)
        return false;
    bool ok = Litry > 0 ? PutCommand(0, DispID, terminal(), TrybAlt ? 114 : 4, Litry, Value2, Value3)
                        : PutCommand(0, DispID, terminal(), TrybAlt ? 113 : 3, 999900, Value2, Value3);
    // The release is queued after the programming because commands are taken lowest id first. In
    // the alternative mode no separate release is sent.
    if (Odblokuj && !TrybAlt)
        ok = PutCommand(0, DispID, terminal(), 2, 0, Value2, Value3);
    return ok;
}

// Follows the pattern of ProgramujLitry with code 5 (115 in the alternative mode) for an amount.
// An amount of 0 falls back to code 3 or 113, here with 0 as the first parameter and not 999900.
bool TdmDispStru::ProgramujKwota(qint32 DispID, qint32 Kwota, qint32 Value3, qint32 Value2, bool Odblokuj, bool TrybAlt)
{
    if (Kwota < 0)
        return false;
    bool ok = Kwota > 0 ? PutCommand(0, DispID, terminal(), TrybAlt ? 115 : 5, Kwota, Value2, Value3)
                        : PutCommand(0, DispID, terminal(), TrybAlt ? 113 : 3, 0, Value2, Value3);
    if (Odblokuj && !TrybAlt)
        ok = PutCommand(0, DispID, terminal(), 2, 0, Value2, Value3);
    return ok;
}

// Addresses no dispenser and no user. The code must be 200 or more for an instance with the
// ProbeCommands filter to take it.
bool TdmDispStru::PomiarSond(qint32 CommandCode)
{
    return PutCommand(0, 0, 0, CommandCode, 1);
}

// The two filters split the queue without overlap: 199 goes to the dispenser side and 200 to the
// probe side, so two servers can work on one table without taking each other's commands.
QString TdmDispStru::filterSql() const
{
    switch (m_filter) {
    case CommandFilter::None:
        return QString();
    case CommandFilter::DispenserCommands:
        return QStringLiteral(" where commandcode < 200 ");
    case CommandFilter::ProbeCommands:
        return QStringLiteral(" where commandcode >= 200 ");
    }
    return QString();
}

// Takes the command with the lowest id that passes the filter. It leaves the table before the
// caller acts on it, so a command that fails afterwards is not offered again. False means an empty
// queue, rows held by another session, or an error; the record is then cleared, and Param4 and
// Param5 are left as they were.
bool TdmDispStru::GetCommand(TRecDispCommand &command, qint32 *Param4, qint32 *Param5)
{
    command.Clear();
    try {
        // Taken and deleted at once: a second server skips a row being taken.
        db::SqlQuery q(m_db, QStringLiteral("delete from dispcommand where commandid = (select commandid from dispcommand")
                                 + filterSql()
                                 + QStringLiteral(" order by commandid limit 1 for update skip locked) returning commandid, "
                                                  "dispid, userid, commandcode, param1, param2, param3, param4, param5"));
        q.run();
        if (!q.next())
            return false;
        command.ID = qint32(q.integer(0));
        command.DispID = qint32(q.integer(1));
        command.UserID = qint16(q.integer(2));
        command.CommandCode = qint16(q.integer(3));
        command.Parameters = {qint32(q.integer(4)), qint32(q.integer(5)), qint32(q.integer(6))};
        if (Param4)
            *Param4 = qint32(q.integer(7));
        if (Param5)
            *Param5 = qint32(q.integer(8));
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.GetCommand ") + what(e));
        logCommands(QStringLiteral("TdmDispStru.GetCommand ") + what(e), 21);
        return false;
    }
}

// Lists the waiting commands under the same filter and order as GetCommand but leaves them in the
// queue; a server may take them while the caller looks at the list. Parameters 4 and 5 are not
// read, and errors reach the caller.
QList<TRecDispCommand> TdmDispStru::OpenCommands()
{
    QList<TRecDispCommand> list;
    db::SqlQuery q(m_db, QStringLiteral("select commandid, dispid, userid, commandcode, param1, param2, param3 from dispcommand")
                             + filterSql() + QStringLiteral(" order by commandid"));
    q.run();
    while (q.next()) {
        TRecDispCommand c;
        c.ID = qint32(q.integer(0));
        c.DispID = qint32(q.integer(1));
        c.UserID = qint16(q.integer(2));
        c.CommandCode = qint16(q.integer(3));
        c.Parameters = {qint32(q.integer(4)), qint32(q.integer(5)), qint32(q.integer(6))};
        list << c;
    }
    return list;
}

// Counts the whole queue without the filter, so it can be above 0 while GetCommand finds nothing
// for this instance.
qint32 TdmDispStru::CommandCount()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from dispcommand"));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

// Removes just the ids given, so commands queued after the caller made its list stay. The ids go
// as one array parameter, which keeps the statement the same for any length.
void TdmDispStru::DeleteCommandsList(const QList<qint32> &ids)
{
    if (ids.isEmpty())
        return;
    try {
        db::SqlQuery q(m_db, QStringLiteral("delete from dispcommand where commandid = any(:ids::int[])"));
        q.bindArray(QStringLiteral(":ids"), ids);
        q.run();
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.DeleteCommandsList ") + what(e));
    }
}

// Empties the queue for both filters, not only for the commands this instance would take.
bool TdmDispStru::ClearCommands()
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("delete from dispcommand where commandid > 0"));
        q.run();
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.ClearCommands ") + what(e));
        return false;
    }
}

// --- States -----------------------------------------------------------------

bool TdmDispStru::readStates()
{
    ++m_stateReads;
    db::SqlQuery q(m_db, QStringLiteral("select * from dispstate"));
    q.run();
    // Rows are collected aside and swapped in whole, so a read that fails halfway does not leave a
    // partial map in m_states.
    std::map<qint32, TDispStateRec> rows;
    while (q.next()) {
        TDispStateRec r = stateFrom(q);
        rows[r.DispID] = r;
    }
    m_states = std::move(rows);
    TickTimerStart(m_statesTimer, 20, m_clock);
    return true;
}

// One read loads the states of all dispensers and serves the calls for the others until the timer
// runs out. On an error rec stays as it was, and the cache is dropped so that the next call reads
// again.
bool TdmDispStru::GetState(qint32 DispID, TDispStateRec &rec)
{
    try {
        if (!m_states || TickTimerExpired(m_statesTimer, m_clock))
            readStates();
        auto it = m_states->find(DispID);
        if (it == m_states->end()) {
            // A dispenser missing from a cache still in date may have got its row since the read,
            // so the table is read once more before giving up. An id without a row therefore costs
            // a query on each call.
            readStates();
            it = m_states->find(DispID);
            if (it == m_states->end())
                return false;
        }
        // These fields are kept by the program and have no column in dispstate; copying the cached
        // row over them would lose what the caller had set.
        const TDispStateRec keep = rec;
        rec = it->second;
        rec.OwnerType = keep.OwnerType;
        rec.OwnerTypeUsed = keep.OwnerTypeUsed;
        rec.StanOstatniegoTankowaniaTO = keep.StanOstatniegoTankowaniaTO;
        rec.StanOstatniegoTankowania = keep.StanOstatniegoTankowania;
        rec.StanDokOstatniegoTankowania = keep.StanDokOstatniegoTankowania;
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.GetState ") + what(e));
        m_states.reset();
        TickTimerStartSecs(m_statesTimer, 2, m_clock);
        return false;
    }
}

// When the state cannot be read, the copy handed in comes back unchanged, so the caller cannot
// tell that from a fresh result.
TDispStateRec TdmDispStru::GetStateRec(const TDispStateRec &rec)
{
    TDispStateRec r = rec;
    GetState(rec.DispID, r);
    return r;
}

// Compares the record with the stored row and writes the difference, which keeps the update small
// when states are sent often. The seven columns listed first are written each time. The cached
// states are left alone, so GetState on this instance shows the new row after its next read.
bool TdmDispStru::PutState(const TRecDispState &s)
{
    if (!Connected()) {
        logErr(QStringLiteral("TdmDispStru.PutState - BRAK POŁĄCZENIA Z ORACLE ?"));
        return false;
    }
    try {
        const auto &cols = optionalStateColumns();
        db::SqlQuery cur(m_db, QStringLiteral("select * from dispstate where dispid = :d"));
        cur.bind(QStringLiteral(":d"), s.ID);
        cur.run();
        const bool exists = cur.next();
        QStringList names = {QStringLiteral("state"), QStringLiteral("blokada"), QStringLiteral("ownerid"),
                             QStringLiteral("substate"), QStringLiteral("ilosc"), QStringLiteral("kwota"),
                             QStringLiteral("on_line")};
        QVariantList values = {int(s.State), int(s.Blokada), s.OwnerID, s.SubState, s.Ilosc, s.Kwota, s.ONLine ? 1 : 0};
        // For a new row nothing is skipped and the insert names every column.
        for (const StateColumn &c : cols) {
            const QVariant v = c.value(s);
            if (exists) {
                // A null in the table is never "same", so it gets replaced even when the record's
                // value is 0. Amounts are parsed first, so 1.5 in the table equals the text
                // "1.5000".
                const bool same = !cur.isNull(c.name)
                                  && (c.money ? cur.currency(c.name) == Currency::fromDecimalString(v.toString()).value_or(Currency())
                                              : cur.integer(c.name) == v.toLongLong());
                if (same)
                    continue;
            }
            names << c.name;
            values << v;
        }
        QString sql;
        if (exists) {
            QStringList sets;
            // Placeholders are numbered by position, so names and values must grow in step: v0 is
            // state, v6 is on_line, and v7 is the first optional column that differs.
            for (int i = 0; i < names.size(); ++i)
                sets << names[i] + QStringLiteral(" = :v%1").arg(i);
            sql = QStringLiteral("update dispstate set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where dispid = :d");
        } else {
            QStringList ph;
            for (int i = 0; i < names.size(); ++i)
                ph << QStringLiteral(":v%1").arg(i);
            sql = QStringLiteral("insert into dispstate (dispid, ") + names.join(QStringLiteral(", "))
                  + QStringLiteral(") values (:d, ") + ph.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
        db::SqlQuery w(m_db, sql);
        w.bind(QStringLiteral(":d"), s.ID);
        for (int i = 0; i < names.size(); ++i)
            w.bind(QStringLiteral(":v%1").arg(i), values[i]);
        w.run();
        // Someone else's open transaction is its owner's to settle: the row
        // waits for it, and the log says so.
        if (db::inTransaction(m_db))
            logErr(QStringLiteral("TdmDispStru.PutState Commit ? "));
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.PutState ") + what(e));
        return false;
    }
}

// Only an on-line dispenser in state 2 counts as busy; one that went off line in that state does
// not hold the answer back. Reads the table directly, past the cache of GetState.
bool TdmDispStru::AllPupmsAreIdle()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from dispstate where state = 2 and on_line = 1"));
    q.run();
    return !q.next() || q.integer(0) == 0;
}

// Removes the states of dispensers that no longer have a descriptor, then clears the owner of
// those that remain.
bool TdmDispStru::ClearState()
{
    try {
        db::SqlQuery(m_db).run(QStringLiteral("delete from dispstate s where not exists (select 1 from dispdesc d where d.id = s.dispid)"));
        return ClearOwnerID(0);
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.ClearState ") + what(e));
        return false;
    }
}

// DispID 0 means all dispensers. The cached states are dropped so that JestemWlascicielem does not
// go on answering with the old owner.
bool TdmDispStru::ClearOwnerID(qint32 DispID)
{
    try {
        if (DispID == 0) {
            db::SqlQuery(m_db).run(QStringLiteral("update dispstate set ownerid = 0 where ownerid <> 0"));
        } else {
            db::SqlQuery q(m_db, QStringLiteral("update dispstate set ownerid = 0 where ownerid <> 0 and dispid = :d"));
            q.bind(QStringLiteral(":d"), DispID);
            q.run();
        }
        m_states.reset();
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.ClearOwnerID ") + what(e));
        return false;
    }
}

// With the owner mode off, each terminal counts as the owner and nothing is read. Otherwise swNikt
// covers both a dispenser without an owner and one whose state could not be read; swPrzejety means
// another terminal holds it.
TStatusWlasciciela TdmDispStru::JestemWlascicielem(qint32 DispID)
{
    if (!m_trybWlasciciela)
        return swJestem;
    TDispStateRec r;
    if (!GetState(DispID, r) || r.OwnerID == 0)
        return swNikt;
    return r.OwnerID == StationVars().TerminalID ? swJestem : swPrzejety;
}

// Refuses a dispenser in state 2, one whose default mode is not 1, and one held by another
// terminal. Otherwise the amount 0 makes ProgramujKwota queue code 3, followed by the release code
// 2.
bool TdmDispStru::PrepareDispForStOtw(qint32 DispID)
{
    TDispStateRec r;
    if (!GetState(DispID, r))
        return false;
    if (r.STATE == 2 || r.DEFTRYBPRACY != 1)
        return false;
    const TStatusWlasciciela w = JestemWlascicielem(DispID);
    if (w != swNikt && w != swJestem)
        return false;
    return ProgramujKwota(DispID, 0, 0, 0, true, false);
}

// The row with the highest id counts as the last fuelling; 0 is returned when there is none, the
// same as for a row in state 0.
qint32 TdmDispStru::PobierzStanOstatniegoTankowania(qint32 DispID)
{
    db::SqlQuery q(m_db, QStringLiteral("select state from tankowania where iddystr = :d order by id desc limit 1"));
    q.bind(QStringLiteral(":d"), DispID);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

QVariant TdmDispStru::PobierzStanDokOstatniegoTankowania(qint32 DispID, const QString &ColumnName)
{
    // The position in this list is also the column number in the query below, so both must keep
    // the same order: "typdok" is found at 1 and reads n.typdok. The caller's text is only
    // compared and never becomes part of the SQL.
    static const QStringList kColumns = {QStringLiteral("TankowanieID"), QStringLiteral("TypDok"), QStringLiteral("NrDok"),
                                         QStringLiteral("StanDokumentu"), QStringLiteral("StanDokumentu2")};
    qsizetype at = -1;
    for (qsizetype i = 0; i < kColumns.size(); ++i)
        if (kColumns[i].compare(ColumnName, Qt::CaseInsensitive) == 0)
            at = i;
    if (at < 0)
        return 0;
    db::SqlQuery q(m_db, QStringLiteral(
        "select t.id, n.typdok, n.nrdok, n.standokumentu, n.standokumentu2 from dispstate s "
        "join tankarch t on t.id = s.kidostatnietankowanie "
        "join pozdokrozch p on p.poztransakcid = t.poztrsprzid "
        "join nagldokrozch n on n.id = p.nagldokrozchid where s.dispid = :d limit 1"));
    q.bind(QStringLiteral(":d"), DispID);
    q.run();
    // An unknown column name, no matching document and a null value give the same 0, so the caller
    // gets a usable number in each case.
    if (!q.next() || q.isNull(int(at)))
        return 0;
    return q.value(int(at));
}

// --- Descriptors ------------------------------------------------------------

bool TdmDispStru::readDescAll()
{
    ++m_descReads;
    const auto &desc = db::TDispDescDAccess::Desc();
    // The full parameter text is selected a second time under its own name, apart from the
    // record's column list.
    db::SqlQuery q(m_db, QStringLiteral("select ") + desc.selectList()
                             + QStringLiteral(", parametry as parametrycale from dispdesc order by userdispid"));
    q.run();
    std::map<qint32, DescRow> rows;
    while (q.next()) {
        DescRow r;
        desc.readRow(q, r.rec);
        r.parametry = q.text(QStringLiteral("parametrycale")); // the record keeps 255 characters
        rows[r.rec.ID] = r;
    }
    m_descAll = std::move(rows);
    TickTimerStartSecs(m_descAllTimer, 5, m_clock);
    return true;
}

// A lighter cache of four columns for the calls that need only a number. No timer is started here;
// the rows stay until UseCaseType drops them.
bool TdmDispStru::readDescShort()
{
    db::SqlQuery q(m_db, QStringLiteral("select id, userdispid, usecasetype, iloscwezy from dispdesc order by userdispid"));
    q.run();
    std::map<qint32, DescRow> rows;
    while (q.next()) {
        DescRow r;
        r.rec.ID = qint32(q.integer(0));
        r.rec.UserDispID = qint16(q.integer(1));
        r.rec.UseCaseType = qint16(q.integer(2));
        r.rec.IloscWezy = qint16(q.integer(3));
        rows[r.rec.ID] = r;
    }
    m_descShort = std::move(rows);
    return true;
}

// The pointer leads into the cached map and is good only until m_descShort is dropped or read
// again, so callers copy the value at once.
const TdmDispStru::DescRow *TdmDispStru::shortRow(qint32 DispID)
{
    if (!m_descShort)
        readDescShort();
    auto it = m_descShort->find(DispID);
    return it == m_descShort->end() ? nullptr : &it->second;
}

// Returns a copy of the caller's record brought up to date. Use case, prices and the
// waiting-fuellings flag are refreshed on each call, while port, hoses, parameters and fuel names
// are filled only until Readed is set. To see a changed parameter text, the caller must pass a
// record with Readed false.
TDispDescRec TdmDispStru::GetDescRec(const TDispDescRec &desc)
{
    TDispDescRec r = desc;
    try {
        if (!m_descAll || TickTimerExpired(m_descAllTimer, m_clock))
            readDescAll();
        auto it = m_descAll->find(desc.DispID);
        if (it == m_descAll->end())
            return r;
        const db::TRecDispDesc &d = it->second.rec;
        r.SaTankowania = CzySaTankowania(d.ID, 4);
        r.UseCaseType = d.UseCaseType;
        r.AktualneCeny = d.Ceny;
        if (!r.Readed) {
            r.UserDispID = d.UserDispID;
            r.IloscWezy = d.IloscWezy;
            r.PortID = d.PortID;
            r.KanalID = d.KanalID;
            r.Typ = d.Typ;
            r.Imp2Litr = d.Imp2Litr;
            r.Parametry = it->second.parametry;
            r.PaliwaID = d.Paliwa;
            db::SqlQuery q(m_db, QStringLiteral("select id, nazwaskr from poztow where typpoztow = 1 and aktywny = 1"));
            q.run();
            std::map<qint32, QString> names;
            while (q.next())
                names[qint32(q.integer(0))] = q.text(1).trimmed();
            // A hose is labelled with the short name of its fuel, or with its own number when that
            // fuel is not active: hose 2 without a match shows "2". The limit of 16 keeps a larger
            // hose count inside the arrays.
            for (int w = 1; w <= std::min<int>(r.IloscWezy, 16); ++w) {
                auto n = names.find(r.PaliwaID[size_t(w - 1)]);
                r.PaliwaOpisy[size_t(w - 1)] = n != names.end() ? n->second : QString::number(w);
            }
            // Set last, so an error while reading the fuel names leaves it false and the next call
            // fills these fields again.
            r.Readed = true;
        }
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.GetDescRec ") + what(e));
        logCommands(QStringLiteral("TdmDispStru.GetDescRec ") + what(e), 21);
        m_descAll.reset();
    }
    return r;
}

// Starts from an empty descriptor, so GetDescRec fills in everything. rec is overwritten even when
// the result is false, and a dispenser whose user number is 0 is reported the same as one not
// found.
bool TdmDispStru::GetDispDescAsRecDispDesc(qint32 DispID, db::TRecDispDesc &rec)
{
    TDispDescRec d;
    d.DispID = DispID;
    d = GetDescRec(d);
    rec = db::TRecDispDesc();
    rec.ID = DispID;
    rec.UserDispID = qint16(d.UserDispID);
    rec.PortID = qint16(d.PortID);
    rec.KanalID = qint16(d.KanalID);
    rec.Typ = qint16(d.Typ);
    rec.IloscWezy = qint16(d.IloscWezy);
    rec.Imp2Litr = qint16(d.Imp2Litr);
    rec.Parametry = d.Parametry.left(255);
    rec.Ceny = d.AktualneCeny;
    rec.FuelType = d.PaliwaID;
    return d.UserDispID > 0;
}

// An unknown dispenser is given one hose, not none.
qint32 TdmDispStru::IloscWezy(qint32 DispID)
{
    const DescRow *r = shortRow(DispID);
    return r ? r->rec.IloscWezy : 1;
}

// Dropping the short rows here also lets IloscWezy and UserDispID see changed descriptors. Unknown
// dispensers give -1, unlike TdmDispT::GetDystrUsecaseTyp, which gives 1.
qint32 TdmDispStru::UseCaseType(qint32 DispID)
{
    if (m_descShort && TickTimerExpired(m_useCaseTimer, m_clock))
        m_descShort.reset();
    const DescRow *r = shortRow(DispID);
    TickTimerStartSecs(m_useCaseTimer, 6, m_clock);
    return r ? r->rec.UseCaseType : -1;
}

qint32 TdmDispStru::UserDispID(qint32 DispID)
{
    const DescRow *r = shortRow(DispID);
    return r ? r->rec.UserDispID : 0;
}

// Keeps the set of dispensers that have fuellings waiting. The period is set by the call that runs
// the query, not by the one that asks later: after GetDescRec reads with 4, a call with 1 two
// seconds later still gets the kept set. A value of 0 or less forces a query.
bool TdmDispStru::CzySaTankowania(qint32 DispID, int CoIleWykonywacQuery)
{
    if (CoIleWykonywacQuery <= 0 || !m_saTankowania || TickTimerExpired(m_saTankowaniaTimer, m_clock)) {
        db::SqlQuery q(m_db, QStringLiteral("select distinct iddystr from tankowania"));
        q.run();
        std::vector<qint32> ids;
        while (q.next())
            ids.push_back(qint32(q.integer(0)));
        m_saTankowania = std::move(ids);
        TickTimerStartSecs(m_saTankowaniaTimer, std::max(0, CoIleWykonywacQuery), m_clock);
    }
    // Tested after the refresh, so a call with DispID 0 can be used just to renew the set.
    if (DispID <= 0)
        return false;
    return std::find(m_saTankowania->begin(), m_saTankowania->end(), DispID) != m_saTankowania->end();
}

// Uses the column list of polzbdisp for the insert, so tmptotal must have the same columns. The id
// is set to 0 in place of that of the hose link; the stored rows are what the totalizer checks of
// TdmDispDevi read.
bool TdmDispStru::ZapiszTotalizer(const db::TRecPolZbDisp &rec)
{
    db::TRecPolZbDisp r = rec;
    r.ID = 0;
    const auto &desc = db::TPolZbDispDAccess::Desc();
    db::SqlQuery q(m_db, desc.insertStatement(QStringLiteral("tmptotal")));
    desc.bindRow(q, r);
    q.run();
    return q.numRowsAffected() == 1;
}

// The history table is optional: to_regclass gives null for a missing table and no error. The
// answer is kept for the life of the instance, so a table created later is noticed only by a new
// one.
void TdmDispStru::AddTankHist(qint32 NrDystrybutora, const TRecDispState &state)
{
    if (!m_tankHistExists) {
        db::SqlQuery q(m_db, QStringLiteral("select to_regclass('tankhist') is not null"));
        q.run();
        m_tankHistExists = q.next() && q.value(0).toBool();
    }
    if (!*m_tankHistExists || state.Ilosc <= 0)
        return;
    db::SqlQuery q(m_db, QStringLiteral("insert into tankhist (idtank, ilosc, paliwoid, nrdystr, cenajedn, wazid, ownerid) "
                                        "values (:t, :il, :p, :nr, :c, :w, :o)"));
    q.bind(QStringLiteral(":t"), state.KIdTankowanie)
        .bind(QStringLiteral(":il"), Currency::fromHundredths(state.Ilosc))
        .bind(QStringLiteral(":p"), state.KPozTowID)
        .bind(QStringLiteral(":nr"), NrDystrybutora)
        .bind(QStringLiteral(":c"), Currency::fromHundredths(state.KCenaJedn))
        .bind(QStringLiteral(":w"), state.KWazID)
        .bind(QStringLiteral(":o"), state.OwnerID);
    q.run();
}

std::vector<TDispProductPrice> TdmDispStru::GetBaseProductPrieces()
{
    // Uses the monotonic clock, so setting the system time neither freezes the price list nor ages
    // it early. The list is read again once it is 5000 ms old.
    const qint64 now = m_clock.monotonicMs();
    if (!m_prices || now - m_pricesAtMs >= 5000) {
        db::SqlQuery q(m_db, QStringLiteral("select id, cenasprzedazy from poztow where typpoztow = 1 and aktywny = 1"));
        q.run();
        std::vector<TDispProductPrice> list;
        while (q.next())
            list.push_back({qint32(q.integer(0)), Currency::fromHundredths(q.integer(1))});
        m_prices = std::move(list);
        m_pricesAtMs = now;
    }
    return *m_prices;
}

// A product not in the list gives a default record, so the caller should compare its POZTOWID
// before using the price.
TDispProductPrice TdmDispStru::GetBaseProductPriece(const std::vector<TDispProductPrice> &prices, qint32 PozTowID)
{
    for (const TDispProductPrice &p : prices)
        if (p.POZTOWID == PozTowID)
            return p;
    return {};
}

bool TdmDispStru::CzyMogeOdblokowacMobilne()
{
    // Tests one bit (2 to the power 28) of the first word of rights, whatever other bits are set;
    // the current user is looked up on each call.
    return (UzytkownikDesc().Uprawnienia[0] & 268435456) != 0;
}

// --- Session ----------------------------------------------------------------

bool TdmDispStru::Connected()
{
    // On the main session this only reports; reopening is left to the module that owns it. On its
    // own connection a closed session is opened again here, so a call may block while connecting.
    if (!m_onLocal)
        return m_db.isOpen();
    if (m_db.isOpen())
        return true;
    logErr(QStringLiteral("TdmDispStru - ORACLE NIE POLACZONY"));
    logCommands(QStringLiteral(" ORACLE NIE POLACZONY"), 21);
    try {
        m_db = db::openPostgres(m_localName, m_params);
        logErr(QStringLiteral("TdmDispStru - połączony - ORACLE OK"));
        logCommands(QStringLiteral("Połączony z bazą - ORACLE OK"), 21);
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.GetConnected ") + what(e));
        logCommands(QStringLiteral("TdmDispStru.GetConnected ") + what(e), 21);
        return false;
    }
}

// Moves the instance between the main session and its own connection, dropping the cached states
// so that none read on the old session are served. If the own connection cannot be opened, the
// instance returns to the main session and remains usable. Switching off does not close the own
// connection; the destructor does.
bool TdmDispStru::SetDispStruOnLocalSession(bool on)
{
    m_states.reset();
    if (!on) {
        m_onLocal = false;
        m_db = m_main;
        return true;
    }
    if (m_localName.isEmpty())
        m_localName = QStringLiteral("TdmDispStru.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_onLocal = true;
    // An empty handle counts as not open, so Connected goes on to open the local connection and
    // does not accept the main one.
    m_db = QSqlDatabase();
    if (!Connected()) {
        m_onLocal = false;
        m_db = m_main;
        return false;
    }
    // In PostgreSQL a LISTEN belongs to the session that issued it, so the new connection has to
    // subscribe for itself.
    if (m_notify)
        db::listen(m_db, kChannel);
    return true;
}

bool TdmDispStru::EnableCommandNotification(bool on)
{
    try {
        if (on)
            db::listen(m_db, kChannel);
        else
            db::unlisten(m_db, kChannel);
        // Set only after the database accepted the change, so an error leaves the earlier setting
        // in force. A change noted but not yet asked about is forgotten.
        m_notify = on;
        m_commandChanged = false;
        return true;
    } catch (const std::exception &e) {
        logErr(QStringLiteral("TdmDispStru.EnableCommandNotification ") + what(e));
        return false;
    }
}

// Reports and clears the flag in one step, and several notifications collapse into a single true.
// The caller should therefore go on with GetCommand until it returns false, not take one command
// per true.
bool TdmDispStru::DispCommandChanged()
{
    if (m_notify) {
        for (const QString &channel : db::takeNotifications(m_db))
            if (channel.compare(kChannel, Qt::CaseInsensitive) == 0)
                m_commandChanged = true;
    }
    const bool changed = m_commandChanged;
    m_commandChanged = false;
    return changed;
}

namespace {
// Read only when GetDmDispStru makes the instance, so the clock must be set before the first call
// or after FreeDmDispStru. It is not owned and must outlive that instance.
const Clock *g_instanceClock = nullptr;
}

// Null is not remembered: once the main data module exists, the next call makes the instance.
TdmDispStru *GetDmDispStru()
{
    if (!g_instance) {
        if (!db::dmMainODAC)
            return nullptr;
        g_instance = std::make_unique<TdmDispStru>(db::dmMainODAC->GetSession(), db::dmMainODAC->GetConnectParams(),
                                                   g_instanceClock ? *g_instanceClock : systemClock());
    }
    return g_instance.get();
}

void SetDmDispStruClock(const Clock *clock)
{
    g_instanceClock = clock;
}

// Ends the shared instance, including its own connection if it had one; pointers obtained earlier
// must not be used afterwards.
void FreeDmDispStru()
{
    g_instance.reset();
}

} // namespace vask::forecourt
