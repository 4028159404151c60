/*
 * Reads probe states and detected deliveries from the database, supplies the texts of the printed
 * report and limits how often a deliveries reading is ordered. The window queries round volumes
 * and heights in SQL, while the report queries return stored hundredths that PoleStanowSond
 * formats, so rows of the two kinds must not be mixed. The time of the last deliveries order is
 * kept for the whole process behind a mutex, shared by ZlecOdczytDostawRazNaMinute and
 * ResetOdczytDostaw.
 */
#include "devices/forecourt/tanks/sondystany.h"

#include "core/ui/numericeditlogic.h"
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

// Empty until the first order or reset in the process, and an empty value lets the order through.
// Use it only with memLock held.
std::optional<QDateTime> &ostatniOdczytDostaw()
{
    static std::optional<QDateTime> t;
    return t;
}

// A null column becomes 0; a stored 1234 becomes 12.34.
Currency setne(const db::SqlQuery &q, const QString &column)
{
    return Currency::fromHundredths(q.isNull(column) ? 0 : q.integer(column));
}

} // namespace

std::vector<TStanSondy> StanySond(const QSqlDatabase &db)
{
    // Dividing by 100.0 rather than 100 keeps the fraction for round: 12350 gives 123.5 and then
    // 124. The left joins keep a probe row whose tank, warehouse or fuel is missing. Capacity is
    // the sum of free space and volume, added before rounding, with a null part counted as 0.
    db::SqlQuery q(db, QStringLiteral(
        "select s.sondanr, s.zbstate, s.zbid, s.data, round(s.volume / 100.0)::bigint as volume, "
        "round(s.tcvolume / 100.0)::bigint as tcvolume, "
        "round((coalesce(s.ullage, 0) + coalesce(s.volume, 0)) / 100.0)::bigint as maxpojzb, "
        "round(s.height / 100.0)::bigint as height, s.water, s.temperature, s.watervol, m.nazwa, p.nazwaskr, m.symbol "
        "from sondainventory s left join magazyny m on m.id = s.magid left join zbiornik z on z.id = s.zbid "
        "left join poztow p on p.id = z.poztowid order by s.sondanr, s.zbid"));
    q.run();
    std::vector<TStanSondy> out;
    while (q.next()) {
        TStanSondy r;
        r.SondaNR = qint32(q.integer(QStringLiteral("sondanr")));
        r.ZBState = qint32(q.integer(QStringLiteral("zbstate")));
        r.ZbID = qint32(q.integer(QStringLiteral("zbid")));
        r.Data = q.dateTime(QStringLiteral("data"));
        r.Volume = q.integer(QStringLiteral("volume"));
        r.TCVolume = q.integer(QStringLiteral("tcvolume"));
        r.MaxPojZb = q.integer(QStringLiteral("maxpojzb"));
        r.Height = q.integer(QStringLiteral("height"));
        // The query passes these three columns unrounded, so their two decimals survive here,
        // unlike the volumes and the height.
        r.Water = setne(q, QStringLiteral("water"));
        r.Temperature = setne(q, QStringLiteral("temperature"));
        r.WaterVol = setne(q, QStringLiteral("watervol"));
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.NazwaSkr = q.text(QStringLiteral("nazwaskr")).trimmed();
        r.Symbol = q.text(QStringLiteral("symbol"));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TDostawaSondy> DostawySond(const QSqlDatabase &db, const QDateTime &beginD, const QDateTime &endD)
{
    // The delivered amount is the rounded difference, not the difference of the rounded volumes,
    // so the columns can disagree by one: 10040 to 20060 shows 100 and 201, but a delivery of 100.
    // A delivery needs its tank and warehouse to appear at all; only the fuel may be missing.
    db::SqlQuery q(db, QStringLiteral(
        "select d.sondanr, d.zbid, round((d.endvolume - d.startvolume) / 100.0)::bigint as iloscdostawy, "
        "round((d.endtcvolume - d.starttcvolume) / 100.0)::bigint as tciloscdostawy, d.startdata, d.enddata, "
        "round(d.startvolume / 100.0)::bigint as startvolume, round(d.starttcvolume / 100.0)::bigint as starttcvolume, "
        "round(d.endvolume / 100.0)::bigint as endvolume, round(d.endtcvolume / 100.0)::bigint as endtcvolume, "
        "round(d.startheight / 100.0)::bigint as startheight, round(d.endheight / 100.0)::bigint as endheight, "
        "d.startwater, d.starttemp, d.endwater, d.endtemp, m.nazwa, p.nazwaskr, m.symbol "
        "from sondadelivery d join zbiornik z on z.id = d.zbid join magazyny m on m.id = z.magazynid "
        "left join poztow p on p.id = z.poztowid where d.startdata between :b and :e "
        "order by d.startdata desc, d.enddata desc, m.nazwa"));
    q.bind(QStringLiteral(":b"), beginD).bind(QStringLiteral(":e"), endD);
    q.run();
    std::vector<TDostawaSondy> out;
    while (q.next()) {
        TDostawaSondy r;
        r.SondaNR = qint32(q.integer(QStringLiteral("sondanr")));
        r.ZBID = qint32(q.integer(QStringLiteral("zbid")));
        r.IloscDostawy = q.integer(QStringLiteral("iloscdostawy"));
        r.TCIloscDostawy = q.integer(QStringLiteral("tciloscdostawy"));
        r.StartData = q.dateTime(QStringLiteral("startdata"));
        r.EndData = q.dateTime(QStringLiteral("enddata"));
        r.StartVolume = q.integer(QStringLiteral("startvolume"));
        r.StartTCvolume = q.integer(QStringLiteral("starttcvolume"));
        r.EndVolume = q.integer(QStringLiteral("endvolume"));
        r.EndTCvolume = q.integer(QStringLiteral("endtcvolume"));
        r.StartHeight = q.integer(QStringLiteral("startheight"));
        r.EndHeight = q.integer(QStringLiteral("endheight"));
        r.StartWater = setne(q, QStringLiteral("startwater"));
        r.StartTemp = setne(q, QStringLiteral("starttemp"));
        r.EndWater = setne(q, QStringLiteral("endwater"));
        r.EndTemp = setne(q, QStringLiteral("endtemp"));
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.NazwaSkr = q.text(QStringLiteral("nazwaskr")).trimmed();
        r.Symbol = q.text(QStringLiteral("symbol"));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TStanSondyWydruk> TdmStanySond::squStanySond()
{
    // No scaling here: the values stay in hundredths for PoleStanowSond. The inner joins leave out
    // a tank without a warehouse, a fuel or an inventory row.
    db::SqlQuery q(m_db, QStringLiteral(
        "select m.nazwa as zbnazwa, m.nr as zbnr, m.symbol as zbsymbol, p.nazwa as poztownazwa, p.nazwaskr, s.data, "
        "s.temperature, s.height, s.water, s.volume, s.tcvolume, s.watervol, s.ullage from zbiornik z join magazyny m on m.id = z.magazynid "
        "join poztow p on p.id = z.poztowid join sondainventory s on s.zbid = z.id order by m.nr, z.id"));
    q.run();
    std::vector<TStanSondyWydruk> out;
    while (q.next()) {
        TStanSondyWydruk r;
        r.ZbNazwa = q.text(QStringLiteral("zbnazwa"));
        r.ZbNr = q.text(QStringLiteral("zbnr"));
        r.ZbSymbol = q.text(QStringLiteral("zbsymbol"));
        r.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
        r.PozTowNazwaSkr = q.text(QStringLiteral("nazwaskr")).trimmed();
        r.Data = q.dateTime(QStringLiteral("data"));
        r.Temperature = q.integer(QStringLiteral("temperature"));
        r.Height = q.integer(QStringLiteral("height"));
        r.Water = q.integer(QStringLiteral("water"));
        r.Volume = q.integer(QStringLiteral("volume"));
        r.TCVolume = q.integer(QStringLiteral("tcvolume"));
        r.WaterVol = q.integer(QStringLiteral("watervol"));
        r.Ullage = q.integer(QStringLiteral("ullage"));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TStanSondyZbiorczo> TdmStanySond::oqStanySondZbiorczo()
{
    // Reading time is part of the group, so two tanks of one fuel read at different times give two
    // rows, not one total. Grouping by p.id keeps apart two fuels of the same name; max is needed
    // because nazwaskr is not grouped.
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.nazwa, max(p.nazwaskr) as nazwaskr, s.data, coalesce(sum(s.volume), 0) as volume from zbiornik z "
        "join poztow p on p.id = z.poztowid join sondainventory s on s.zbid = z.id "
        "group by p.id, p.nazwa, s.data order by p.nazwa, s.data"));
    q.run();
    std::vector<TStanSondyZbiorczo> out;
    while (q.next())
        out.push_back({q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("nazwaskr")).trimmed(),
                       q.dateTime(QStringLiteral("data")), q.integer(QStringLiteral("volume"))});
    return out;
}

QDateTime TdmStanySond::qGetDate()
{
    db::SqlQuery q(m_db, QStringLiteral("select max(s.data) as data from sondainventory s"));
    q.run();
    // An aggregate without grouping returns a row even for an empty table; its value is then null,
    // which gives an invalid time.
    return q.next() ? q.dateTime(QStringLiteral("data")) : QDateTime();
}

// Picks one text by field number: the low numbers come from the header record, 110 to 210 from the
// tank row, 300 and 310 from the summary row. The caller moves through the rows and passes the
// current ones.
QString PoleStanowSond(int field, const TNaglowekStanowSond &n, const TStanSondyWydruk *zb,
                       const TStanSondyZbiorczo *suma)
{
    // Hides the function of the same name above, which takes a query; this one takes a plain
    // number, so 12345 is formatted as the amount 123.45.
    auto setne = [](qint64 v) { return numtext::formatCurrency(Currency::fromHundredths(v), QStringLiteral(",0.00")); };
    // A known field without data gives one space, which keeps it apart from the empty text of an
    // unknown number.
    const QString blank = QStringLiteral(" ");
    switch (field) {
    case 10:
        return n.DaneAjenta;
    case 13:
        return n.MiastoData;
    case 30:
        return n.OstatniOdczyt.isValid() ? n.OstatniOdczyt.toString(QStringLiteral("yyyy.MM.dd")) : blank;
    case 40:
        return n.OstatniOdczyt.isValid() ? n.OstatniOdczyt.toString(QStringLiteral("HH:mm")) : blank;
    case 99:
        return n.Uzytkownik;
    case 110:
        return zb ? zb->ZbNazwa : blank;
    case 111:
        return zb ? zb->ZbNr : blank;
    case 112:
        return zb ? zb->ZbSymbol : blank;
    case 120:
        // The header's flag chooses between short and full fuel names here and in field 300, so
        // both parts of the report name a fuel alike.
        return zb ? (n.NazwaSkrocona ? zb->PozTowNazwaSkr : zb->PozTowNazwa) : blank;
    case 130:
        return zb ? setne(zb->Temperature) : blank;
    case 150:
        return zb ? setne(zb->Height) : blank;
    case 160:
        return zb ? setne(zb->Water) : blank;
    case 180:
        return zb ? setne(zb->Volume) : blank;
    case 190:
        return zb ? setne(zb->TCVolume) : blank;
    case 200:
        return zb ? setne(zb->WaterVol) : blank;
    case 210:
        return zb ? setne(zb->Ullage) : blank;
    case 300:
        return suma ? (n.NazwaSkrocona ? suma->PozTowNazwaSkr : suma->PozTowNazwa) : blank;
    case 310:
        return suma ? setne(suma->Volume) : blank;
    default:
        return QString();
    }
}

TOkresDostaw DomyslnyOkresDostaw(const Clock &clock)
{
    // The clock is read once, so both ends stay in step even if midnight passes during the call.
    const QDate dzis = clock.now().date();
    return {QDateTime(dzis.addDays(-1), QTime(0, 0)), QDateTime(dzis, QTime(23, 59, 59, 999))};
}

bool ZlecOdczytDostawRazNaMinute(const Clock &clock, const std::function<bool()> &zlec, bool *wynik)
{
    {
        // The lock covers only this check and, later, the store. It is not held while zlec runs,
        // because the order can take long and the mutex is not recursive: a nested call from zlec
        // would otherwise block itself.
        std::lock_guard lock(memLock());
        std::optional<QDateTime> &t = ostatniOdczytDostaw();
        // Refuses from 0 to 60 whole seconds after the last order; at 61 the next one goes
        // through. A negative distance, after the clock was set back, doesn't block. On refusal
        // *wynik is left untouched.
        if (t && t->secsTo(clock.now()) <= 60 && t->secsTo(clock.now()) >= 0)
            return false;
    }
    // An empty function counts as a failed order: *wynik becomes false, yet the call returns true
    // and the time is stored.
    const bool ok = zlec ? zlec() : false;
    if (wynik)
        *wynik = ok;
    std::lock_guard lock(memLock());
    // Read after the order has finished, so the minute runs from its end and not from its start.
    ostatniOdczytDostaw() = clock.now();
    return true;
}

void ResetOdczytDostaw(const Clock &clock)
{
    std::lock_guard lock(memLock());
    // A day back is far beyond the 60 s limit, so the next call places its order.
    ostatniOdczytDostaw() = clock.now().addDays(-1);
}

} // namespace vask::forecourt
