/*
 * Takes a station reading from start to save on a PostgreSQL session: a module loads tank and
 * meter rows, refreshes them from probes and dispenser totalizers, lets them be edited and writes
 * them under one header. modul() builds the module and runs it, so a test that changes book data
 * or settings builds a new one to see the effect. Waiting happens on the fixture's clock, whose
 * wait hook lets the simulated dispenser server answer. Tank and meter rows are compared as short
 * strings in row order, with stocks, meters and heights as whole hundredths. The last test swaps
 * the counted probe order for the real one.
 */
#include "devices/forecourt/readings/mododczyty.h"

#include "core/settings/regaccess.h"
#include "core/ui/scriptedprompt.h"
#include "db/sql/dberror.h"
#include "devices/forecourt/dmdispstru.h"
#include "devices/forecourt/tanks/obslugasond.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "odczytyfixture.h"
#include "probesim.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

using test::OdczytyTest;

// Book stock is the sum of the stock lines of the tank's product and store: 1000000 + 234567 =
// 1234567. The height is interpolated between the two points of the litre table: 100000 + (1234567
// - 500000) * 100000 / 1000000 = 173457 after rounding. Tank 24, in a store of type 4, gives no
// row.
TEST_F(OdczytyTest, TankRowsStartFromBookStockLessTheLastClosingShortage)
{
    // No daily report: actual = book; the tank without batches has 0. Height
    // of 1 234 567 on the litre table; none for a tank without a table.
    auto m = modul();
    EXPECT_EQ(tanks(*m), "21:1234567/1234567/173457 22:300000/300000/0 23:0/0/0 ");
    ASSERT_EQ(m->Zbiorniki.size(), 3u);
    const db::TRecOdczytyZbiorniki &r = m->Zbiorniki[0].Rec;
    EXPECT_EQ(std::tuple(r.ID, r.OK, r.PozTowID, QString(r.ZbiornikNr), QString(r.ZbiornikSymbol), QString(r.IndTow),
                         QString(r.ZbiornikNazwa), QString(r.PozTowNazwa), QString(r.KodKresk)),
              std::tuple(-1, qint16(1), 501, QStringLiteral("1"), QStringLiteral("Z1"), QStringLiteral("ON"),
                         QStringLiteral("Zbiornik ON"), QStringLiteral("Olej napędowy"), QStringLiteral("5901")));

    // The last daily report's closing reading: 50.00 l short in the probed
    // tank, 7.00 l in the tank without a probe (which stays at book stock).
    // An older report with another closing reading is not the last.
    test::addReadingHeader(db(), {.ID = 40, .Data = test::DT("2024-03-03 22:00")});
    test::addReadingHeader(db(), {.ID = 41, .Data = test::DT("2024-03-04 22:00")});
    // Reading 41 takes 1000000 - 995000 = 5000 off tank 21, so 1234567 becomes 1229567 and the
    // height 172957. Reading 40 would take off 100000, so using the wrong report cannot go
    // unnoticed.
    for (const test::TankReading &r : {test::TankReading{.OdczytID = 41, .ZbiornikID = 21, .StanEwidencyjny = 1000000, .StanFaktyczny = 995000},
                                 test::TankReading{.OdczytID = 41, .ZbiornikID = 22, .StanEwidencyjny = 1000, .StanFaktyczny = 300},
                                 test::TankReading{.OdczytID = 40, .ZbiornikID = 21, .StanEwidencyjny = 1000000, .StanFaktyczny = 900000}})
        test::addTankReading(db(), r);
    // The last daily report is the newest one with typrap 1, here report 2, and its nagodczytydoid
    // leads to reading 41. Report 3 is newer but has typrap 0 and must be passed over.
    exec(QStringLiteral(
        "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid) values "
        "(1, '2024-03-02', '2024-03-03 22:00', 1, 39, 40), (2, '2024-03-03 22:00', '2024-03-04 22:00', 1, 40, 41), "
        "(3, '2024-03-04 22:00', '2024-03-05 10:00', 0, 41, 42);"));
    m = modul();
    EXPECT_EQ(tanks(*m), "21:1234567/1229567/172957 22:300000/300000/0 23:0/0/0 ");
}

// A meter starts from the book totalizer of its hose link, for instance 1 * 100000 + 3 * 1000 =
// 103000 for dispenser 1, hose 3. Rows are sorted by the number the users see and then by hose,
// while DystrybutorID keeps the internal number.
TEST_F(OdczytyTest, MeterRowsComeFromTheHoseLinksInTheUsersOrder)
{
    auto m = modul();
    // Dispenser 2 is number 1 to the users, so it comes first.
    EXPECT_EQ(meters(*m), "2.1=201000 2.2=202000 2.3=203000 2.4=204000 1.1=101000 1.2=102000 1.3=103000 1.4=104000 ");
    // Index 6 is dispenser 1, hose 3, because the four rows of dispenser 2 come first. Hoses 3 and
    // 4 draw from tank 22, so product, price and VAT are those of product 502.
    const db::TRecOdczytyLiczniki &r = m->Liczniki[6];
    EXPECT_EQ(std::tuple(r.PaliwoID, r.LicznikEwid, r.CenaJedn, r.VatWartProc, r.DystrNrUzytk, r.Ok, QString(r.IndTow),
                         QString(r.PozTowNazwa), QString(r.KodKresk)),
              std::tuple(502, 103000, 689, qint16(2300), 2, qint16(1), QStringLiteral("PB95"), QStringLiteral("Benzyna 95"),
                         QStringLiteral("5902")));
    // Temporary IDs after the three tank rows.
    QList<qint32> ids;
    for (const auto &l : m->Liczniki)
        ids << l.ID;
    // Sorted first because only the set of temporary IDs matters here, not which row has which.
    // They must be distinct from the tanks' -1 to -3.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint32>{-11, -10, -9, -8, -7, -6, -5, -4}));

    // Fetching on: the dispensers that report totalizers start at 0; the
    // "Total=N" one keeps its book totalizer.
    exec(QStringLiteral("update dispdesc set parametry = 'Total=N' where id = 2"));
    setGlobal("PobieranieTotal", true);
    m = modul();
    EXPECT_EQ(meters(*m), "2.1=201000 2.2=202000 2.3=203000 2.4=204000 1.1=0 1.2=0 1.3=0 1.4=0 ");
}

// One request for each dispenser brings all four of its totalizers, so eight rows need two
// requests. Answers are put in place by dispenser and hose: the values of dispenser 1 end up in
// the last four rows.
TEST_F(OdczytyTest, TotalizersAreFetchedAndApplied)
{
    auto m = modul();
    PobierzLicznikiSumujace(*m, true);
    EXPECT_EQ(meters(*m), "2.1=210000 2.2=220000 2.3=230000 2.4=240000 1.1=110000 1.2=120000 1.3=130000 1.4=140000 ");
    EXPECT_EQ(server->zapytania, 2);
    EXPECT_EQ(okno->infos.first(), QStringLiteral("Pobieram stany liczników sumujących. Proszę czekać..."));
    EXPECT_GE(okno->hides, 1);
    EXPECT_GE(okno->meterRedraws, 1);
}

TEST_F(OdczytyTest, TwoEqualTotalizersOfOneDispenserAskOnceMore)
{
    test::ScriptedPrompt prompt;
    // Hose 2 repeats the 110000 of hose 1, which makes the fetch ask a second time. The server
    // repeats the same figures, and they are then accepted without a message, so two meters that
    // really are equal cannot keep the fetch going.
    server->liczniki[1] = {110000, 110000, 130000, 140000};
    auto m = modul();
    PobierzLicznikiSumujace(*m, true);
    EXPECT_EQ(server->zapytania, 4); // both dispensers, twice, and no more
    EXPECT_EQ(meters(*m), "2.1=210000 2.2=220000 2.3=230000 2.4=240000 1.1=110000 1.2=110000 1.3=130000 1.4=140000 ");
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(OdczytyTest, MissingTotalizersEndTheWaitAfterTheExpectedPlusTwoMinutes)
{
    test::ScriptedPrompt prompt;
    server->liczniki[2] = {210000}; // 5 of the 8 come
    auto m = modul();
    const qint64 t0 = clock.monotonicMs();
    PobierzLicznikiSumujace(*m, true);
    const qint64 s = (clock.monotonicMs() - t0) / 1000;
    // The bounds are 128 s and 134 s on the simulated clock, so the test itself does not take
    // minutes. What did arrive is still applied, as in 2.1=210000, while the three hoses without
    // an answer keep their book values.
    EXPECT_GE(s, 8 + 120);
    EXPECT_LE(s, 8 + 120 + 6);
    EXPECT_EQ(server->zapytania, 2);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie można pobrać aktualnych liczników !!!")});
    EXPECT_EQ(meters(*m), "2.1=210000 2.2=202000 2.3=203000 2.4=204000 1.1=110000 1.2=120000 1.3=130000 1.4=140000 ");
}

TEST_F(OdczytyTest, EscOnTheNoteStopsTheFetchAndKeepsTheRows)
{
    test::ScriptedPrompt prompt;
    server->opoznienieMs = 60000;
    auto m = modul();
    // The scripted window reports a break from its second note on. The answers are 60 s away, so
    // the unchanged meters and the 4 s limit show that the fetch gave up while waiting, after both
    // requests had gone out.
    okno->cancelAfterInfos = 2;
    const qint64 t0 = clock.monotonicMs();
    PobierzLicznikiSumujace(*m, true);
    EXPECT_LE(clock.monotonicMs() - t0, 4000);
    EXPECT_EQ(meters(*m), "2.1=201000 2.2=202000 2.3=203000 2.4=204000 1.1=101000 1.2=102000 1.3=103000 1.4=104000 ");
    EXPECT_EQ(server->zapytania, 2);
}

TEST_F(OdczytyTest, ADispenserWithoutAutomaticTotalizersKeepsItsBookValue)
{
    exec(QStringLiteral("update dispdesc set parametry = 'Total=N' where id = 1"));
    // The parameter is kept in two places, the dispenser's database row and the server's own list,
    // which SetUp fills separately. Both are changed so that they agree about dispenser 1.
    server->lista[0].Parametry = QStringLiteral("Total=N");
    test::ScriptedPrompt prompt;
    auto m = modul();
    const qint64 t0 = clock.monotonicMs();
    PobierzLicznikiSumujace(*m, true);
    EXPECT_EQ(server->zapytania, 1);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(meters(*m), "2.1=210000 2.2=220000 2.3=230000 2.4=240000 1.1=101000 1.2=102000 1.3=103000 1.4=104000 ");
    // 2 s, one 2 s step for the answers, 4 s for the dispensers without them.
    EXPECT_EQ(clock.monotonicMs() - t0, 2000 + 2000 + 4000);
}

TEST_F(OdczytyTest, ProbeStatesFillTheTanks)
{
    // Volume and TCVolume differ by 10000, so each case shows which of the two became the actual
    // stock. Height is deliberately unlike the 173457 derived from the book stock.
    test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 21, .MagID = 11, .ProdID = 501, .ZbState = 2, .Data = test::DT("2024-03-05 14:00"),
                             .Volume = 1200000, .TCVolume = 1190000, .Ullage = 800000, .Height = 150000, .Water = 300,
                             .Temperature = 1250, .WaterVol = 4000});
    struct Case
    {
        const char *what;
        bool orderOk;
        const char *przelicz;
        const char *expected;
        const char *informacja;
    } cases[] = {
        {"by height", true, "", "21:1234567/1200000/173457 22:300000/300000/0 23:0/0/0 ",
         "Stany faktyczne zostały uaktualnione !!!"},
        {"at 15 degrees", true, "TEMP", "21:1234567/1190000/173457 22:300000/300000/0 23:0/0/0 ",
         "Stany faktyczne zostały uaktualnione !!!"},
        // The order failed: the probe's last data still count, the rest stays.
        {"order failed", false, "", "21:1234567/1200000/173457 22:300000/300000/0 23:0/0/0 ",
         "Nie można pobrać aktualnych odczytów !!! "},
    };
    // Each pass builds a new module and with it a new window, so one message is expected every
    // time. The orders counter belongs to the fixture and runs on through the passes, which makes
    // 3 at the end, the failed order included.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orderOk = c.orderOk;
        global->WriteString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QString::fromLatin1(c.przelicz));
        auto m = modul();
        EXPECT_EQ(PobierzStanyZbiornikowZSond(*m, true), c.orderOk);
        // The third figure stays at 173457 although the probe measured 150000. The measured height
        // goes to Height on the row, and StanSlupaCieczy keeps the height worked out from the book
        // stock.
        EXPECT_EQ(tanks(*m), c.expected);
        ASSERT_EQ(okno->informacje.size(), 1);
        EXPECT_TRUE(okno->informacje[0].startsWith(QString::fromUtf8(c.informacja))) << okno->informacje[0].toStdString();
        const TPozOdczytuZbiornik &p = m->Zbiorniki[0];
        EXPECT_EQ(std::tuple(p.SondaNr, p.MagID, p.ZbState, p.Volume, p.TCVolume, p.Ullage, p.Height, p.Water, p.Temperature,
                             p.WaterVol),
                  std::tuple(1, 11, 2, 1200000, 1190000, 800000, 150000, 300, 1250, 4000));
        // A tank without live probe data gets its book stock as the volume.
        EXPECT_EQ(std::tuple(m->Zbiorniki[1].Volume, m->Zbiorniki[1].TCVolume, m->Zbiorniki[1].SondaNr),
                  std::tuple(300000, 300000, 0));
        EXPECT_EQ(okno->infos.first(), QStringLiteral("Pobieram stany sond. Proszę czekać..."));
        if (!c.orderOk) {
            // The four-line text as the users read it.
            EXPECT_EQ(okno->informacje[0], QStringLiteral("Nie można pobrać aktualnych odczytów !!! \n \nStany faktyczny "
                                                          "prosze wpisać używająć\nklawisza \"Stan zbiornika\" "));
        }
    }
    EXPECT_EQ(orders, 3);
}

// Without the driver scope the settings hook returns null and no order is placed. Plugged counts
// only when WendrakSondy is on: the second case has both off and still orders. Called with false,
// the fetch leaves no message in the window, unlike the calls with true in the test above.
TEST_F(OdczytyTest, TheProbeOrderNeedsTheDriverScopeAndThePluggedDriverForWendrak)
{
    struct Case
    {
        bool scope;
        bool wendrak;
        bool plugged;
        int orders;
    } cases[] = {{false, false, false, 0}, {true, false, false, 1}, {true, true, false, 0}, {true, true, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.scope << c.wendrak << c.plugged);
        dservScope = c.scope;
        setGlobal("WendrakSondy", c.wendrak);
        // Both settings are written in every pass, also when they are false, so no case runs on a
        // value left by the one before.
        CreateLocalReg(QStringLiteral("DSERV"))->WriteBool(QStringLiteral("SONDY"), QStringLiteral("Plugged"), c.plugged);
        orders = 0;
        auto m = modul();
        EXPECT_EQ(PobierzStanyZbiornikowZSond(*m, false), c.orders == 1);
        EXPECT_EQ(orders, c.orders);
        EXPECT_TRUE(okno->informacje.isEmpty());
    }
}

// The manual map stands for what the user types, and a tank missing from it counts as cancelled.
// Cancelling sets the actual stock of tank 22 to 0 rather than leaving its book stock of 300000.
// An entry goes both to the module's row and to sondainventory, with millimetres turned into
// hundredths: 1234 becomes 123400.
TEST_F(OdczytyTest, ManualProbeEntries)
{
    setGlobal("AktualizacjaStanowSondRecznie", true);
    exec(QStringLiteral("insert into sonda (id, aktywny, zbiornikid, sondanr, param4) values (0, 0, 23, 3, 1)"));
    // Tank 22 (no probe) is cancelled, tank 23 (a probe row, not live) is
    // entered: 4 000.00 l, 1 234 mm.
    auto m = modul();
    TRecznyOdczytSondy r;
    r.StanPaliwa = 400000;
    r.StanPaliwa15 = 398000;
    r.Wysokosc = 1234;
    r.StanWody = 50;
    r.Temperatura = 1500;
    okno->manual[23] = r;
    EXPECT_FALSE(PobierzStanyZbiornikowZSond(*m, false));
    EXPECT_EQ(okno->manualAsked, (QList<qint32>{22, 23}));
    EXPECT_EQ(okno->manualTexts[0], QStringLiteral("Zbiornik nr 2\nZbiornik PB"));
    EXPECT_EQ(m->Zbiorniki[1].Rec.StanFaktyczny, 0);
    EXPECT_EQ(std::tuple(m->Zbiorniki[1].Volume, m->Zbiorniki[1].TCVolume), std::tuple(0, 0));
    EXPECT_EQ(m->Zbiorniki[2].Rec.StanFaktyczny, 400000);
    EXPECT_EQ(m->Zbiorniki[2].Height, 123400);
    EXPECT_EQ(rows("select volume, tcvolume, height, watervol, temperature from sondainventory where zbid = 23"),
              "400000 398000 123400 50 1500");

    // Editing a tank row without live data goes through the manual entry:
    // height whole millimetres stored in hundredths.
    r.StanPaliwa = 250000;
    r.Wysokosc = 800;
    okno->manual[22] = std::nullopt;
    okno->manual[23] = r;
    // The argument is an index into Zbiorniki and not a tank ID: index 2 is tank 23. The explicit
    // nullopt for tank 22 means the same as no entry.
    m->EdytujZbiornik(2);
    EXPECT_EQ(std::tuple(m->Zbiorniki[2].Rec.StanFaktyczny, m->Zbiorniki[2].Rec.StanSlupaCieczy), std::tuple(250000, 80000));

    // The entry's own checks.
    TRecznyOdczytSondy pusty;
    // The check returns a message for a faulty entry and nothing for a good one, which is why the
    // good one is tested with EXPECT_FALSE.
    EXPECT_EQ(SprawdzRecznyOdczytSondy(pusty), QStringLiteral(" Uzupełnij pole \"stan paliwa\"."));
    EXPECT_FALSE(SprawdzRecznyOdczytSondy(r));
    EXPECT_FALSE(OpisZbiornikaSondy(db(), 99));
    QString error;
    // Tank 22 has no row in sonda, so there is no probe to store the entry under. The failure is
    // reported by the return value together with a text in error.
    EXPECT_FALSE(ZapiszRecznyOdczytSondy(db(), 22, r, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(OdczytyTest, SaveWritesTheReadingAndAFailedSaveKeepsTheRows)
{
    for (bool probes : {false, true}) {
        SCOPED_TRACE(probes);
        setGlobal("SondyPodlaczone", probes);
        // Every pass starts with empty reading tables. The later check of the failed save counts
        // all probe rows and relies on just the 3 of the second pass being there.
        exec(QStringLiteral("delete from odczytyliczniki; delete from odczytyzbiorniki; delete from naglodczyty; "
                            "delete from odczytyzbiornikisondy"));
        auto m = modul();
        m->Zbiorniki[0].Volume = 1200000;
        m->Zbiorniki[0].Height = 150000;
        const qint32 id = ZapiszOdczyty(*m);
        EXPECT_GT(id, 0);
        EXPECT_EQ(rows(QStringLiteral("select count(*), min(uzytkownikid), min(wykonalid), to_char(min(data), "
                                      "'YYYY-MM-DD HH24:MI:SS') from naglodczyty where id = %1").arg(id)),
                  "1 7 7 2024-03-05 14:07:09");
        EXPECT_EQ(rows(QStringLiteral("select count(*), count(distinct id), min(id) > 0 from odczytyzbiorniki where odczytid = %1")
                           .arg(id)),
                  "3 3 true");
        EXPECT_EQ(rows(QStringLiteral("select count(*) from odczytyliczniki where odczytid = %1").arg(id)), "8");
        // Probe rows are written only with SondyPodlaczone on, even though Volume and Height are
        // filled in both passes. With it on, each tank gets a row, and tanks 22 and 23 are stored
        // with zeros.
        EXPECT_EQ(rows(QStringLiteral("select zbid, prodid, volume, height, to_char(data, 'HH24:MI:SS') from "
                                      "odczytyzbiornikisondy where odczytid = %1 order by zbid").arg(id)),
                  probes ? "21 501 1200000 150000 14:07:09 | 22 502 0 0 14:07:09 | 23 503 0 0 14:07:09" : "");
        // A successful save empties the module, so the same rows cannot be written a second time
        // by calling it again.
        EXPECT_TRUE(m->Zbiorniki.empty());
        EXPECT_TRUE(m->Liczniki.empty());
    }

    // The seventh meter insert fails: nothing of the reading stays, and the
    // rows wait for another try.
    exec(QStringLiteral(
        "create function odczyty_test_fail() returns trigger language plpgsql as $$ begin "
        "if (select count(*) from odczytyliczniki where odczytid = new.odczytid) >= 6 then "
        "raise exception 'test: zapis odrzucony'; end if; return new; end $$;"
        "create trigger odczyty_test_fail before insert on odczytyliczniki for each row execute function odczyty_test_fail();"));
    // The trigger looks at the rows already stored for the reading, so it lets six meters through
    // and raises on the seventh. By then the save is well under way, which makes the unchanged
    // counts proof that it runs in one transaction.
    auto m = modul();
    const std::string before = rows("select count(*) from naglodczyty");
    EXPECT_THROW(ZapiszOdczyty(*m), db::DbException);
    EXPECT_EQ(rows("select count(*) from naglodczyty"), before);
    EXPECT_EQ(rows("select count(*) from odczytyzbiornikisondy"), "3");
    EXPECT_EQ(m->Zbiorniki.size(), 3u);
    EXPECT_EQ(m->Liczniki.size(), 8u);
    // The temporary ID is still in place, so no number from the abandoned save is left in the row.
    // After the trigger is dropped, the same module saves completely: 8 meters and 3 probe rows.
    EXPECT_EQ(m->Zbiorniki[0].Rec.ID, -1);
    exec(QStringLiteral("drop trigger odczyty_test_fail on odczytyliczniki"));
    const qint32 id = ZapiszOdczyty(*m);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from odczytyliczniki where odczytid = %1").arg(id)), "8");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from odczytyzbiornikisondy where odczytid = %1").arg(id)), "3");
}

// A result of 0 means that nothing was saved. The same module is asked twice, so refusing must
// leave it usable for the confirmation that follows.
TEST_F(OdczytyTest, ANewReadingIsSavedOnlyWhenConfirmed)
{
    auto m = modul();
    okno->confirm = false;
    EXPECT_EQ(ZapiszNowyOdczyt(*m), 0);
    EXPECT_EQ(rows("select count(*) from naglodczyty"), "0");
    okno->confirm = true;
    const qint32 id = ZapiszNowyOdczyt(*m);
    EXPECT_EQ(rows("select id from naglodczyty"), std::to_string(id));
}

TEST_F(OdczytyTest, EditingWalksThroughTheRowsAndPreviousMetersAreTaken)
{
    auto m = modul();
    // Confirm two, cancel the third: three asked, from the second row on.
    okno->meterAnswers = {500, 600, std::nullopt};
    // The walk starts at the given row index and goes on for as long as rows are confirmed. Here
    // 500 goes to hose 2.2 and 600 to 2.3, and the cancelled 2.4 keeps 204000. It still appears
    // among the edited IDs, because the window notes the ID before it answers.
    m->EdytujLicznik(1);
    EXPECT_EQ(okno->edited, (QList<qint32>{m->Liczniki[1].ID, m->Liczniki[2].ID, m->Liczniki[3].ID}));
    EXPECT_EQ(std::tuple(m->Liczniki[1].Licznik, m->Liczniki[2].Licznik, m->Liczniki[3].Licznik),
              std::tuple(500, 600, 204000));
    // The last row ends the walk.
    okno->edited.clear();
    okno->meterAnswers = {700, 800};
    // Index 7 is the last of eight rows. It takes 700, and the 800 stays in the queue unused,
    // which shows that the walk neither wraps round nor runs past the end.
    m->EdytujLicznik(7);
    EXPECT_EQ(okno->edited.size(), 1);
    m->EdytujLicznik(8); // no such row
    EXPECT_EQ(okno->edited.size(), 1);

    // The latest reading (of two at the same time, the lower ID) gives the meters.
    test::addReadingHeader(db(), {.ID = 50, .Data = test::DT("2024-03-04 10:00")});
    test::addReadingHeader(db(), {.ID = 52, .Data = test::DT("2024-03-05 10:00")});
    test::addReadingHeader(db(), {.ID = 51, .Data = test::DT("2024-03-05 10:00")});
    for (const test::MeterReading &r : {test::MeterReading{.DystrybutorID = 1, .OdczytID = 50, .Licznik = 1, .WazID = 1},
                                  test::MeterReading{.DystrybutorID = 1, .OdczytID = 51, .Licznik = 777, .WazID = 1},
                                  test::MeterReading{.DystrybutorID = 2, .OdczytID = 51, .Licznik = 888, .WazID = 4},
                                  test::MeterReading{.DystrybutorID = 1, .OdczytID = 52, .Licznik = 999, .WazID = 1}})
        test::addMeterReading(db(), r);
    // Readings 50, 51 and 52 compete: 50 is older, and 51 wins over 52 at the same time, so hose
    // 1.1 gets 777 and not 999. Hoses without a line in reading 51 keep what the module held,
    // including the edited 500, 600 and 700.
    m->PoprzednieLiczniki();
    EXPECT_EQ(meters(*m), "2.1=201000 2.2=500 2.3=600 2.4=888 1.1=777 1.2=102000 1.3=103000 1.4=700 ");
}

TEST_F(OdczytyTest, TheForcedReadingTakesProbesAndTotalizers)
{
    auto m = modul();
    EXPECT_FALSE(m->WymuszOdczyty());
    // The test has not written this key yet, so the code under test has put it there, and its
    // value lets the call return false.
    EXPECT_TRUE(global->ValueExists(QStringLiteral("Raporty"), QStringLiteral("WymuszenieOdczytowLicznikowSondD5")));
    global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("WymuszenieOdczytowLicznikowSondD5"), true);
    // Forcing is switched on now, but probes and totalizers are both off, so there is nothing to
    // take and the result is still false. Once both are on, a new module places one probe order
    // and asks both dispensers.
    EXPECT_FALSE(m->WymuszOdczyty());
    setGlobal("SondyPodlaczone", true);
    setGlobal("PobieranieTotal", true);
    m = modul();
    EXPECT_TRUE(m->WymuszOdczyty());
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(server->zapytania, 2);
    EXPECT_EQ(m->Liczniki[4].Licznik, 110000);
}

TEST_F(OdczytyTest, TheProbeTableComesWithTheSchema)
{
    EXPECT_EQ(rows("select count(*) from information_schema.columns where table_name = 'odczytyzbiornikisondy'"), "15");
    // After a row with ID 50, a row inserted with ID 0 gets a number above 50, so 0 asks for a
    // fresh one. Columns that are left out come back as 0 and not as null.
    exec(QStringLiteral("insert into odczytyzbiornikisondy (id, odczytid) values (50, 1); "
                        "insert into odczytyzbiornikisondy (id, odczytid) values (0, 1)"));
    EXPECT_EQ(rows("select max(id) > 50, min(sondanr), min(volume) from odczytyzbiornikisondy"), "true 0 0");
}

} // namespace

namespace {

// The probe order as the office places it: command 201 through the
// dispenser command table, taken by the simulated server and run by its
// probe runner, whose driver reads tank 21.
TEST_F(OdczytyTest, TheProbeOrderRunsThroughTheSimulatedServersRunner)
{
    // Adds the DSERV key below USERS, the path that dservUser opens.
    exec(QStringLiteral("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
                        "select 0, id, 'K', 'DSERV', 'N' from rejestr where name = 'USERS' and parentkeyid = 0"));
    // Each call gives a new accessor on the test's session. The runner and the order therefore
    // share their settings through the database and not through a common object.
    auto dservUser = [this] {
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        r->SetDefaultPath(QStringLiteral("\\USERS\\DSERV"), false);
        return r;
    };
    dservUser()->WriteBool(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("SondyRunning"), false);
    TdmDispStru disp(db(), db::ConnectionParams{}, clock);
    TObslugaSond runner(db(), dservUser, clock);
    test::ScriptedProbeDriver driver;
    runner.Driver = &driver;
    runner.TypSterownika = 1;
    // Plays the probe hardware: for code 201 it fills the inventory of probe 1, the one in tank
    // 21, and it ignores other codes. A failing ASSERT in here leaves only the lambda, not the
    // test.
    driver.onRun = [&](int kod) {
        if (kod != 201)
            return;
        PSInventory *inv = runner.DajInwentarz(1);
        ASSERT_NE(inv, nullptr);
        inv->Data = clock.now().date();
        inv->Czas = {clock.now().time().hour(), clock.now().time().minute(), clock.now().time().second()};
        inv->Volume = 1111100;
        inv->TCVolume = 1100000;
        inv->Height = 120000;
    };
    server->setProbeRunner(test::ProbeRunnerOf(runner));
    // Replaces the fixture's hook, which only serves. The server must also step, so that it takes
    // the command from the table and hands it to the probe runner. Because the order waits on this
    // clock, every wait moves the whole chain forward within one thread.
    clock.onWait = [this](int) {
        server->step();
        server->serve();
    };
    // The call gives a reference to settings shared outside the module, so a copy is kept and put
    // back at the end. The hooks set below point to locals of this test and must not stay
    // installed after it.
    TSondyOrderEnv &env = SondyOrderEnv();
    const TSondyOrderEnv saved = env;
    env.clock = &clock;
    env.dispStru = [&disp] { return &disp; };
    env.global = [this] { return global.get(); };
    env.dserv = dservUser;
    env.informacja = [](bool) {};
    env.bladLog = [](const QString &) {};
    ResetOstatniKodSond();

    auto m = modul();
    // The real order in place of the counted one.
    TOdczytyEnv e = m->env();
    // With this hook empty the module places the real order. The stub from modul() would only
    // count the call and return at once, and the server would never see a command.
    e.zlecOdczytSond = {};
    TModOdczyty real(db(), e);
    real.Run();
    EXPECT_TRUE(PobierzStanyZbiornikowZSond(real, true));
    // The measured 1111100 is used and not the TCVolume of 1100000, since PrzeliczIlosciPalWzg is
    // not set to TEMP here.
    EXPECT_EQ(real.Zbiorniki[0].Rec.StanFaktyczny, 1111100);
    EXPECT_EQ(real.Zbiorniki[0].Height, 120000);
    EXPECT_EQ(driver.runs, 1);
    ASSERT_FALSE(server->taken.empty());
    // The command goes out under dispenser 0 and not under 1 or 2, the two dispensers of this
    // station.
    EXPECT_EQ(std::pair(server->taken[0].DispID, server->taken[0].CommandCode), std::pair(0, 201));
    EXPECT_EQ(okno->informacje, QStringList{QStringLiteral("Stany faktyczne zostały uaktualnione !!!")});
    SondyOrderEnv() = saved;
    ResetOstatniKodSond();
}

} // namespace
