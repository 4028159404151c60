/*
 * Reads the probes' tank states and detected deliveries into rows, and limits how often a
 * deliveries reading is ordered. Both reads take columns by position, so a select list and its
 * assignments must change together. The limiter keeps its last time in one process-wide value,
 * which the order and the reset touch only under the shared mutex.
 */
#include "devices/forecourt/tanks/sondystany.h"

#include "db/sql/sqlquery.h"

#include <mutex>
#include <optional>

namespace vask::forecourt {

namespace {

std::mutex &memLock()
{
    static std::mutex m;
    return m;
}

std::optional<QDateTime> &ostatniOdczytDostaw()
{
    static std::optional<QDateTime> t;
    return t;
}

// The column holds hundredths: 1234 becomes 12.34. NULL is read as 0, so a missing measurement
// looks like a measured zero.
Currency setne(const db::SqlQuery &q, int column)
{
    return Currency::fromHundredths(q.isNull(column) ? 0 : q.integer(column));
}

} // namespace

std::vector<TStanSondy> StanySond(const QSqlDatabase &db)
{
    // Left joins keep a probe row that has no warehouse, tank or goods. Capacity is summed before
    // rounding: ullage 140 and volume 140 give 3, while rounding each first would give 2.
    db::SqlQuery q(db, QStringLiteral(
        "select s.sondanr, s.zbstate, s.zbid, s.data, round(s.volume / 100.0)::bigint, round(s.tcvolume / 100.0)::bigint, "
        "round((coalesce(s.ullage, 0) + coalesce(s.volume, 0)) / 100.0)::bigint, round(s.height / 100.0)::bigint, "
        "s.water, s.temperature, s.watervol, m.nazwa, p.nazwaskr, m.symbol "
        "from sondainventory s left join magazyny m on m.id = s.magid left join zbiornik z on z.id = s.zbid "
        "left join poztow p on p.id = z.poztowid order by s.sondanr, s.zbid"));
    q.run();
    std::vector<TStanSondy> out;
    while (q.next()) {
        TStanSondy r;
        r.SondaNR = qint32(q.integer(0));
        r.ZBState = qint32(q.integer(1));
        r.ZbID = qint32(q.integer(2));
        r.Data = q.dateTime(3);
        r.Volume = q.integer(4);
        r.TCVolume = q.integer(5);
        r.MaxPojZb = q.integer(6);
        r.Height = q.integer(7);
        r.Water = setne(q, 8);
        r.Temperature = setne(q, 9);
        r.WaterVol = setne(q, 10);
        r.Nazwa = q.text(11);
        r.NazwaSkr = q.text(12).trimmed();
        r.Symbol = q.text(13);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TDostawaSondy> DostawySond(const QSqlDatabase &db, const QDateTime &beginD, const QDateTime &endD)
{
    // Inner joins drop a delivery whose tank or warehouse has no record. The delivered quantity is
    // rounded from the raw difference: start 149 and end 251 give 1, though the volumes show as 1
    // and 3.
    db::SqlQuery q(db, QStringLiteral(
        "select d.sondanr, d.zbid, round((d.endvolume - d.startvolume) / 100.0)::bigint, "
        "round((d.endtcvolume - d.starttcvolume) / 100.0)::bigint, d.startdata, d.enddata, "
        "round(d.startvolume / 100.0)::bigint, round(d.starttcvolume / 100.0)::bigint, round(d.endvolume / 100.0)::bigint, "
        "round(d.endtcvolume / 100.0)::bigint, round(d.startheight / 100.0)::bigint, round(d.endheight / 100.0)::bigint, "
        "d.startwater, d.starttemp, d.endwater, d.endtemp, m.nazwa, p.nazwaskr, m.symbol "
        "from sondadelivery d join zbiornik z on z.id = d.zbid join magazyny m on m.id = z.magazynid "
        "left join poztow p on p.id = z.poztowid where d.startdata between :b and :e "
        "order by d.startdata desc, d.enddata desc, m.nazwa"));
    q.bind(QStringLiteral(":b"), beginD).bind(QStringLiteral(":e"), endD);
    q.run();
    std::vector<TDostawaSondy> out;
    while (q.next()) {
        TDostawaSondy r;
        r.SondaNR = qint32(q.integer(0));
        r.ZBID = qint32(q.integer(1));
        r.IloscDostawy = q.integer(2);
        r.TCIloscDostawy = q.integer(3);
        r.StartData = q.dateTime(4);
        r.EndData = q.dateTime(5);
        r.StartVolume = q.integer(6);
        r.StartTCvolume = q.integer(7);
        r.EndVolume = q.integer(8);
        r.EndTCvolume = q.integer(9);
        r.StartHeight = q.integer(10);
        r.EndHeight = q.integer(11);
        r.StartWater = setne(q, 12);
        r.StartTemp = setne(q, 13);
        r.EndWater = setne(q, 14);
        r.EndTemp = setne(q, 15);
        r.Nazwa = q.text(16);
        r.NazwaSkr = q.text(17).trimmed();
        r.Symbol = q.text(18);
        out.push_back(std::move(r));
    }
    return out;
}

TOkresDostaw DomyslnyOkresDostaw(const Clock &clock)
{
    const QDate dzis = clock.now().date();
    return {QDateTime(dzis.addDays(-1), QTime(0, 0)), QDateTime(dzis, QTime(23, 59, 59, 999))};
}

bool ZlecOdczytDostawRazNaMinute(const Clock &clock, const std::function<bool()> &zlec, bool *wynik)
{
    {
        std::lock_guard lock(memLock());
        std::optional<QDateTime> &t = ostatniOdczytDostaw();
        // In whole seconds, a gap of 60 refuses and 61 allows. A negative gap, after the clock
        // went back, allows too. A refusal leaves *wynik untouched.
        if (t && t->secsTo(clock.now()) <= 60 && t->secsTo(clock.now()) >= 0)
            return false;
    }
    // Runs outside the lock, so a slow order does not hold up other callers. An empty 'zlec'
    // counts as a failed order, yet true is returned; the outcome is in *wynik.
    const bool ok = zlec ? zlec() : false;
    if (wynik)
        *wynik = ok;
    std::lock_guard lock(memLock());
    ostatniOdczytDostaw() = clock.now();
    return true;
}

void ResetOdczytDostaw(const Clock &clock)
{
    std::lock_guard lock(memLock());
    // A time one day old is far beyond the 60 seconds, so the next order passes.
    ostatniOdczytDostaw() = clock.now().addDays(-1);
}

} // namespace vask::forecourt
