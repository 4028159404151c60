/*
 * Plays the dispenser server against the test database. A test loads the dispensers with
 * wczytajDystrybutory(), plans fuellings, then calls step() as often as it likes while moving the
 * clock. Each step takes the waiting commands, moves the fuellings on, writes the changed states
 * and delivers the totals that are due. Nothing happens between steps, and all timing comes from
 * the given clock, so a run can be repeated exactly.
 */
#include "support/dservsim/dservsim.h"

#include "db/sql/sqlquery.h"

#include <algorithm>

namespace vask::test::dserv {

using forecourt::TRecDispCommand;
using forecourt::TRecDispState;

DispenserServerSim::DispenserServerSim(QSqlDatabase db, const Clock &clock)
    : m_db(std::move(db)), m_clock(clock), m_dm(std::make_unique<forecourt::TdmDispStru>(m_db, db::ConnectionParams{}, clock))
{
    // The server takes the probe commands too; they go to its probe side.
    m_dm->SetCommandFilter(forecourt::TdmDispStru::CommandFilter::None);
    m_dm->SetDSERV_ISRunning(true);
}

DispenserServerSim::~DispenserServerSim() = default;

// May be called again: dispensers already known keep their state and only get their prices anew,
// while new rows are added. A dispenser whose row has gone stays in the map.
void DispenserServerSim::wczytajDystrybutory()
{
    db::SqlQuery q(m_db, QStringLiteral("select id, iloscwezy from dispdesc order by id"));
    q.run();
    while (q.next()) {
        const qint32 id = qint32(q.integer(0));
        if (m_disp.count(id))
            continue;
        Dispenser d;
        d.s.ID = id;
        d.s.State = 3;
        d.s.ONLine = true;
        d.s.DefTrybPracy = 1;
        // Kept within 1 to 16, the number of hose columns loadPrices() reads.
        d.hoses = std::clamp(int(q.integer(1)), 1, 16);
        m_disp[id] = d;
    }
    for (auto &[id, d] : m_disp)
        loadPrices(d);
    writeStates();
}

void DispenserServerSim::loadPrices(Dispenser &d)
{
    db::SqlQuery q(m_db, QStringLiteral("select * from dispdesc where id = :id"));
    q.bind(QStringLiteral(":id"), d.s.ID);
    q.run();
    // Without a row the old prices stay and the state is not marked as changed.
    if (!q.next())
        return;
    // Columns count from 1 and the arrays from 0: cena1 goes to Ceny[0], cena16 to Ceny[15].
    for (int i = 0; i < 16; ++i) {
        d.s.Paliwa[size_t(i)] = qint32(q.integer(QStringLiteral("paliwo%1").arg(i + 1)));
        d.s.FuelType[size_t(i)] = qint32(q.integer(QStringLiteral("devpaliwo%1").arg(i + 1)));
        d.s.Ceny[size_t(i)] = qint32(q.integer(QStringLiteral("cena%1").arg(i + 1)));
    }
    d.changed = true;
}

const TRecDispState *DispenserServerSim::stan(qint32 dispId) const
{
    // Gives the live record and not a copy, so later steps show through the pointer; null for an
    // unknown dispenser.
    auto it = m_disp.find(dispId);
    return it == m_disp.end() ? nullptr : &it->second.s;
}

// The order matters. Commands come first, so a release lets a waiting fuelling start in the same
// step. Totals come last, so they include a fuelling that has just finished. Returns the number of
// commands taken.
int DispenserServerSim::step()
{
    int n = 0;
    TRecDispCommand c;
    qint32 p4 = 0;
    qint32 p5 = 0;
    while (m_dm->GetCommand(c, &p4, &p5)) {
        const TakenCommand t{c.ID, c.DispID, c.UserID, c.CommandCode, c.Parameters.Param1, c.Parameters.Param2,
                             c.Parameters.Param3, p4, p5};
        // Recorded before it is carried out, so a test also sees commands that change nothing or
        // name an unknown dispenser.
        taken.push_back(t);
        carryOut(t);
        ++n;
    }
    advanceFuellings();
    writeStates();
    serve();
    return n;
}

void DispenserServerSim::carryOut(const TakenCommand &c)
{
    // Probe commands leave before the dispenser lookup, since their DispID need not match a
    // dispenser here. Without a handler they are only recorded.
    if (c.CommandCode >= 200) {
        if (m_probe)
            m_probe(c);
        return;
    }
    // Changes no state, it only queues a reading that serve() delivers later.
    if (c.CommandCode == 10) {
        zadajLiczniki(c.DispID);
        return;
    }
    auto it = m_disp.find(c.DispID);
    if (it == m_disp.end())
        return;
    Dispenser &d = it->second;
    TRecDispState &s = d.s;
    switch (c.CommandCode) {
    case 1:
        s.Blokada = 1;
        break;
    case 2:
        s.Blokada = 0;
        break;
    // All six codes store the same three parameters; the preset itself does not limit the planned
    // fuelling.
    case 3:
    case 4:
    case 5:
    case 113:
    case 114:
    case 115:
        s.Programowanie = c.Param1;
        s.PozTowID = c.Param2;
        s.WazID = c.Param3;
        break;
    case 6:
    case 18:
    case 23:
        loadPrices(d);
        break;
    case 14:
        s.Wylaczony = 1;
        break;
    case 15:
        s.Wylaczony = 0;
        break;
    case 16:
        s.DefTrybPracy = 0;
        break;
    case 17:
        s.DefTrybPracy = 1;
        break;
    case 21:
        s.OwnerID = c.Param1;
        s.OwnerData = m_clock.now();
        break;
    case 22:
        s.OwnerID = 0;
        break;
    default:
        return; // kept by the server: nothing to show
    }
    d.changed = true;
}

void DispenserServerSim::zaplanujTankowanie(qint32 dispId, qint32 waz, qint32 ilosc, qint64 czasMs)
{
    // The start of -1 marks a fuelling still waiting. A duration of at least 1 ms means the step
    // that starts it always shows it in progress and a later one finishes it.
    m_fuellings.push_back({dispId, waz, ilosc, std::max<qint64>(czasMs, 1), -1});
}

void DispenserServerSim::advanceFuellings()
{
    const qint64 now = m_clock.monotonicMs();
    for (auto it = m_fuellings.begin(); it != m_fuellings.end();) {
        auto d = m_disp.find(it->disp);
        // Kept in the list, so a fuelling may be planned before its dispenser is loaded.
        if (d == m_disp.end()) {
            ++it;
            continue;
        }
        TRecDispState &s = d->second.s;
        // The block is looked at only before the start; a fuelling under way runs to its end even
        // if the dispenser is blocked meanwhile.
        if (it->startMs < 0) {
            // One fuelling at a time, and only on a released dispenser.
            if (s.Blokada != 0 || s.Wylaczony != 0 || s.State == 2) {
                ++it;
                continue;
            }
            it->startMs = now;
        }
        const size_t h = size_t(std::clamp(it->waz, 1, 16) - 1);
        const qint64 elapsed = now - it->startMs;
        if (elapsed < it->czasMs) {
            s.State = 2;
            s.WazID = it->waz;
            s.PozTowID = s.Paliwa[h];
            // Grows in line with time, in 64 bits so the product cannot overflow. For 2000 over
            // 10000 ms, 2500 ms gives 500, and at a price of 600 Kwota is 500 * 600 / 100 = 3000.
            s.Ilosc = qint32(qint64(it->ilosc) * elapsed / it->czasMs);
            s.Kwota = qint32(qint64(s.Ilosc) * s.Ceny[h] / 100);
            d->second.changed = true;
            ++it;
            continue;
        }
        finish(d->second, *it);
        it = m_fuellings.erase(it);
    }
}

// Stores the finished fuelling as a row and copies it into the K fields of the state, whose
// KIdTankowanie leads back to that row.
void DispenserServerSim::finish(Dispenser &d, const Fuelling &f)
{
    TRecDispState &s = d.s;
    const size_t h = size_t(std::clamp(f.waz, 1, 16) - 1);
    const qint32 kwota = qint32(qint64(f.ilosc) * s.Ceny[h] / 100);
    // The key goes in as 0 and "returning id" reads back the one actually stored. The tank comes
    // from the hose's link in polzbdisp, or is 0 when there is none.
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into tankowania (id, datapocz, datakoniec, ilosc, iloscedit, wazid, paliwoid, nrdystr, iddystr, zbiornikid, "
        "cenajedn, nrkartaauto, nrkartakierowca, state, reczne) values (0, :t, :t, :il, 0, :w, :p, "
        "(select userdispid from dispdesc where id = :d), :d, "
        "coalesce((select idzb from polzbdisp where iddisp = :d and idwaz = :w order by id limit 1), 0), :c, 0, 0, 1, 0) "
        "returning id"));
    q.bind(QStringLiteral(":t"), m_clock.now()).bind(QStringLiteral(":il"), f.ilosc).bind(QStringLiteral(":w"), f.waz);
    q.bind(QStringLiteral(":p"), s.Paliwa[h]).bind(QStringLiteral(":d"), s.ID).bind(QStringLiteral(":c"), s.Ceny[h]);
    q.run();
    const qint32 id = q.next() ? qint32(q.integer(0)) : 0;
    s.State = 4;
    s.Ilosc = f.ilosc;
    s.Kwota = kwota;
    s.KIdTankowanie = id;
    s.KTankowanie = f.ilosc;
    s.KPozTowID = s.Paliwa[h];
    s.KKwota = kwota;
    s.KCenaJedn = s.Ceny[h];
    s.KWazID = f.waz;
    s.LiczSumIlosc += f.ilosc;
    s.LiczSumZl += kwota;
    s.Programowanie = 0;
    s.Blokada = 1; // the next fuelling waits for a release
    // Only totals set by the test are moved on. Those read from polzbdisp are left as they are.
    if (auto t = liczniki.find(s.ID); t != liczniki.end() && h < t->second.size())
        t->second[h] += f.ilosc;
    d.changed = true;
}

void DispenserServerSim::writeStates()
{
    for (auto &[id, d] : m_disp) {
        if (!d.changed)
            continue;
        // If the write fails the mark stays, and the next step tries again.
        if (m_dm->PutState(d.s))
            d.changed = false;
    }
}

void DispenserServerSim::zadajLiczniki(qint32 dispId)
{
    // The delay is read now, so changing opoznienieMs later does not affect requests already
    // queued. With 0 the totals arrive in the same step.
    m_pending.push_back({dispId, m_clock.monotonicMs() + opoznienieMs});
}

// Totals set by the test win over the database. Otherwise there is one value per hose, 0 for a
// hose without a row, and none for an unknown dispenser.
std::vector<qint64> DispenserServerSim::totals(qint32 dispId)
{
    if (auto it = liczniki.find(dispId); it != liczniki.end())
        return it->second;
    std::vector<qint64> v;
    auto d = m_disp.find(dispId);
    if (d == m_disp.end())
        return v;
    v.assign(size_t(d->second.hoses), 0);
    db::SqlQuery q(m_db, QStringLiteral("select idwaz, totalizerilosc from polzbdisp where iddisp = :d"));
    q.bind(QStringLiteral(":d"), dispId);
    q.run();
    while (q.next()) {
        const qint64 w = q.integer(0);
        // Skips links whose hose number does not fit this dispenser, which would write outside the
        // vector.
        if (w >= 1 && w <= qint64(v.size()))
            v[size_t(w - 1)] = q.integer(1);
    }
    return v;
}

void DispenserServerSim::serve()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (m_clock.monotonicMs() < it->due) {
            ++it;
            continue;
        }
        std::vector<qint64> v = totals(it->disp);
        // Applied before zerowe, so both together turn 100, 200, 300 into 0, 100, 100.
        if (rowne && !v.empty())
            std::fill(v.begin(), v.end(), v.front());
        if (zerowe && !v.empty())
            v.front() = 0;
        // Leaves out the last hoses: of 4 with brakujace 1, hoses 1 to 3 are written. It stops at
        // 0 when more are missing than exist.
        const int n = std::max(0, int(v.size()) - brakujace);
        for (int w = 0; w < n; ++w) {
            db::TRecPolZbDisp r;
            r.IdDisp = it->disp;
            r.IdWaz = w + 1;
            r.TotalizerIlosc = qint32(v[size_t(w)]);
            m_dm->ZapiszTotalizer(r);
        }
        it = m_pending.erase(it);
    }
}

} // namespace vask::test::dserv
