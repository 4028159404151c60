/*
 * Plays the dispenser server against the database, driven by step(). Each step empties the command
 * table one row at a time, records and carries out each command, then writes the totalizer answers
 * already due. A request for totalizers only joins a queue with its due time, so with no delay it
 * is answered in the same step.
 */
#include "support/dservsim/dservsim.h"

#include "db/sql/sqlquery.h"

namespace vask::test::dserv {

DispenserServerSim::DispenserServerSim(QSqlDatabase db, const Clock &clock) : m_db(std::move(db)), m_clock(clock) {}

DispenserServerSim::~DispenserServerSim() = default;

int DispenserServerSim::step()
{
    int n = 0;
    TakenCommand c;
    while (takeCommand(c)) {
        taken.push_back(c);
        carryOut(c);
        ++n;
    }
    serve();
    return n;
}

bool DispenserServerSim::takeCommand(TakenCommand &c)
{
    // One statement picks and deletes the row, and skip locked passes over rows another connection
    // holds. The command is gone before it is carried out.
    db::SqlQuery q(m_db, QStringLiteral(
        "delete from dispcommand where commandid = (select commandid from dispcommand order by commandid limit 1 "
        "for update skip locked) returning commandid, dispid, userid, commandcode, param1, param2, param3, param4, param5"));
    q.run();
    if (!q.next())
        return false;
    c = TakenCommand{qint32(q.integer(0)), qint32(q.integer(1)), qint32(q.integer(2)), qint32(q.integer(3)),
                     qint32(q.integer(4)), qint32(q.integer(5)), qint32(q.integer(6)), qint32(q.integer(7)),
                     qint32(q.integer(8))};
    return true;
}

void DispenserServerSim::carryOut(const TakenCommand &c)
{
    if (c.CommandCode >= 200) {
        if (m_probe)
            m_probe(c);
        return;
    }
    if (c.CommandCode == 10)
        zadajLiczniki(c.DispID);
}

void DispenserServerSim::zadajLiczniki(qint32 dispId)
{
    m_pending.push_back({dispId, m_clock.monotonicMs() + opoznienieMs});
}

void DispenserServerSim::serve()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (m_clock.monotonicMs() < it->due) {
            ++it;
            continue;
        }
        // A dispenser without totalizers gets an empty entry here, and its request ends with no
        // rows written.
        const std::vector<qint64> &v = liczniki[it->disp];
        // The last hoses are the ones left out: 4 totalizers with brakujace 1 give rows for hoses
        // 1 to 3.
        const int n = std::max(0, int(v.size()) - brakujace);
        for (int w = 0; w < n; ++w) {
            db::SqlQuery q(m_db, QStringLiteral("insert into tmptotal (id, iddisp, idwaz, totalizerilosc) values (0, :d, :w, :t)"));
            q.bind(QStringLiteral(":d"), it->disp).bind(QStringLiteral(":w"), w + 1).bind(QStringLiteral(":t"), v[size_t(w)]);
            q.run();
        }
        it = m_pending.erase(it);
    }
}

} // namespace vask::test::dserv
