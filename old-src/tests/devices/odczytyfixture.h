/*
 * Builds the station that the reading tests share and replaces the user with scripted answers.
 * SetUp fills the product, tank, stock, probe and hose tables, then creates the settings, the
 * probe access and the simulated server; modul() wires them into a reading module and runs it. The
 * window records what the module shows and answers from queues and maps that a test fills
 * beforehand. Modules hold plain pointers and callbacks into the fixture, so they must be gone
 * before it is. The string helpers turn rows into one comparable line.
 */
#pragma once

// A station for the readings: three tanks, two dispensers of four hoses, the
// simulated dispenser server answering totalizers, the global settings on
// the test's session and a scripted window holder.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/forecourt/readings/mododczyty.h"
#include "devices/forecourt/tanks/dmsondy.h"
#include "forecourtfixture.h"
#include "sales/fakedystrybutory.h"

#include <gtest/gtest.h>

#include <deque>

namespace vask::test {

using namespace vask::forecourt;

// The dialogs of a reading as a test scripts them.
class ScriptedOkno : public TOknoOdczytow
{
public:
    using TOknoOdczytow::TOknoOdczytow;

    void PokazInfo(const QString &text) override { infos << text; }
    void UkryjInfo() override { ++hides; }
    // With 0 there is never a break. Otherwise it holds from the given note on and stays true,
    // because infos is not cleared.
    bool Przerwano() override { return cancelAfterInfos > 0 && infos.size() >= cancelAfterInfos; }
    void Informacja(const QString &text) override { informacje << text; }
    bool Pokaz() override { return confirm; }
    // The row's ID is noted before the answer is looked up, so cancelled rows are in the list too.
    // An empty queue counts as cancelled, which ends a walk through the rows when the script runs
    // out.
    bool EdytujLicznik(db::TRecOdczytyLiczniki &row) override
    {
        edited << row.ID;
        if (meterAnswers.empty())
            return false;
        const std::optional<qint32> v = meterAnswers.front();
        meterAnswers.pop_front();
        if (!v)
            return false;
        row.Licznik = *v;
        return true;
    }
    void OdswiezLiczniki() override { ++meterRedraws; }

    QStringList infos, informacje;
    int hides = 0;
    int cancelAfterInfos = 0;
    bool confirm = true;
    std::deque<std::optional<qint32>> meterAnswers; // nullopt: cancelled
    QList<qint32> edited;
    int meterRedraws = 0;
    std::map<qint32, std::optional<TRecznyOdczytSondy>> manual; // per tank; missing: cancelled
    QList<qint32> manualAsked;
    QStringList manualTexts;

protected:
    // Answers like the real dialog: an entry is first stored with the module's session and clock,
    // and the module gets it only if that worked. A missing tank, a nullopt and a failed save all
    // look like a cancelled dialog.
    std::optional<TRecznyOdczytSondy> RecznyOdczytSondy(qint32 zb, const QString &opis) override
    {
        manualAsked << zb;
        manualTexts << opis;
        const auto it = manual.find(zb);
        if (it == manual.end() || !it->second)
            return std::nullopt;
        if (!ZapiszRecznyOdczytSondy(m_modul.Session(), zb, *it->second, nullptr, &m_modul.clock()))
            return std::nullopt;
        return it->second;
    }
};

// Tanks 21 ("1", diesel, probe connected, a litre table), 22 ("2", petrol,
// no probe row) and 23 ("3", LPG, no batches); dispensers 1 and 2 with four
// hoses each, dispenser 2 seen by the users as number 1 and dispenser 1 as 2.
class OdczytyTest : public ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the tables are filled.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol, kod) values (91, 1, 2300, 1, 'A');"
            "insert into poztow (id, nazwa, indtow, kodkresk, typpoztow, aktywny, cenasprzedazy, vatid) values "
            "(501, 'Olej napędowy', 'ON', '5901', 1, 1, 659, 91), (502, 'Benzyna 95', 'PB95', '5902', 1, 1, 689, 91), "
            "(503, 'LPG', 'LPG', '5903', 1, 1, 329, 91), (504, 'Płyn', 'PL', '5904', 2, 1, 100, 91);"
            "insert into magazyny (id, nazwa, nr, symbol, typ) values (11, 'Zbiornik ON', '1', 'Z1', 1), "
            "(12, 'Zbiornik PB', '2', 'Z2', 1), (13, 'Zbiornik LPG', '3', 'Z3', 1), (14, 'Sklep', '4', 'S', 4);"
            "insert into zbiornik (id, magazynid, aktywny, poztowid) values (21, 11, 1, 501), (22, 12, 1, 502), "
            "(23, 13, 1, 503), (24, 14, 1, 504);"
            "insert into pozmag (id, poztowid, magazynid, ilosc) values (1, 501, 11, 1000000), (2, 501, 11, 234567), "
            "(3, 502, 12, 300000), (4, 504, 14, 5);"
            "insert into sonda (id, aktywny, zbiornikid, sondanr, param4) values (0, 1, 21, 1, 1);"
            "insert into tablitr (id, idzb, wysokosc, objetosc) values (0, 21, 100000, 500000), (0, 21, 200000, 1500000);"));
        addDispenser(1, 2, 4, 501);
        addDispenser(2, 1, 4, 502);
        // On both dispensers hoses 1 and 2 draw from tank 21 and hoses 3 and 4 from tank 22. The
        // book totalizer tells dispenser and hose at a glance: 2 * 100000 + 4 * 1000 = 204000 is
        // dispenser 2, hose 4.
        for (qint32 disp : {1, 2})
            for (int waz = 1; waz <= 4; ++waz)
                exec(QStringLiteral("insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (0, %1, %2, %3, %4)")
                         .arg(waz <= 2 ? 21 : 22)
                         .arg(disp)
                         .arg(waz)
                         .arg(disp * 100000 + waz * 1000));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        sondy = std::make_unique<TdmSondy>(db(), clock);
        server = std::make_unique<FakeDispenserServer>(db(), clock);
        for (qint32 id : {1, 2}) {
            forecourt::TAppDisp d;
            d.DispID = id;
            // Swaps the numbers, 1 to 2 and 2 to 1, in line with the addDispenser calls above.
            // Mixing up the internal and the user's number therefore shows in the row order.
            d.UserDispID = 3 - id;
            d.IloscWezy = 4;
            server->lista.push_back(d);
        }
        // The totalizers differ from all book values, so a fetched row can be told from an
        // untouched one.
        server->liczniki[1] = {110000, 120000, 130000, 140000};
        server->liczniki[2] = {210000, 220000, 230000, 240000};
        server->opoznienieMs = 3000;
        // The server acts only while the code under test waits on the clock. Code that polls
        // without waiting would never get its answers. Tests may replace the hook.
        clock.onWait = [this](int) { server->serve(); };
    }

    // Settings and tables must be ready before the call, because Run loads the rows here. The
    // callbacks read dservScope, orderOk and global when they are called, so these can still be
    // changed afterwards.
    std::unique_ptr<TModOdczyty> modul()
    {
        TOdczytyEnv env;
        env.clock = &clock;
        env.forecourt = server.get();
        env.sondy = sondy.get();
        env.global = [this] { return global.get(); };
        env.dservStanowisko = [this]() -> std::unique_ptr<TRegAccess> {
            if (!dservScope)
                return nullptr;
            return CreateLocalReg(QStringLiteral("DSERV"));
        };
        env.zlecOdczytSond = [this] {
            ++orders;
            return orderOk;
        };
        env.uzytkownikID = [] { return 7; };
        // The factory is chosen when the module is built. The scripted one also keeps a plain
        // pointer to the window in okno; the module owns the window.
        env.okno = oknoFactory ? oknoFactory : OknoOdczytowFactory([this](TModOdczyty &m) {
            auto o = std::make_unique<ScriptedOkno>(m);
            okno = o.get();
            return o;
        });
        auto m = std::make_unique<TModOdczyty>(db(), env);
        m->Run();
        return m;
    }
    // Writes only to the DServ section. Tests that need Raporty or D5 write to global directly.
    void setGlobal(const char *name, bool on)
    {
        global->WriteBool(QStringLiteral("DServ"), QString::fromLatin1(name), on);
    }
    // Each tank reads as ID:book/actual/height, followed by a space, also after the last one.
    // Expected strings need that trailing space.
    static std::string tanks(const TModOdczyty &m)
    {
        std::string s;
        for (const TPozOdczytuZbiornik &r : m.Zbiorniki)
            s += QStringLiteral("%1:%2/%3/%4 ")
                     .arg(r.Rec.ZbiornikID)
                     .arg(r.Rec.StanEwidencyjny)
                     .arg(r.Rec.StanFaktyczny)
                     .arg(r.Rec.StanSlupaCieczy)
                     .toStdString();
        return s;
    }
    static std::string meters(const TModOdczyty &m)
    {
        std::string s;
        for (const db::TRecOdczytyLiczniki &r : m.Liczniki)
            s += QStringLiteral("%1.%2=%3 ").arg(r.DystrybutorID).arg(r.WazID).arg(r.Licznik).toStdString();
        return s;
    }

    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<TdmSondy> sondy;
    std::unique_ptr<FakeDispenserServer> server;
    // Points to the window of the module built last and is valid only while that module lives. It
    // is not set when oknoFactory is used.
    ScriptedOkno *okno = nullptr;
    OknoOdczytowFactory oknoFactory; // the scripted holder when empty
    bool dservScope = true;
    bool orderOk = true;
    int orders = 0;
};

} // namespace vask::test
