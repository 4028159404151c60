/*
 * Stores fuellings through TdmDispT and puts questions to TdmDispDevi, then reads the tables back
 * to see what changed. Every test starts from the same small station: one product, one tank of
 * 500000 and dispenser 5 with two hoses whose totalizers stand close to 1000000. Results come from
 * rows(), which gives columns parted by blanks and rows parted by a bar, so an expected string
 * also fixes the order and the format of the columns.
 */
#include "devices/forecourt/dmdispdevi.h"

#include "forecourtfixture.h"

#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

class DmDispDeviTest : public test::ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // inserts would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        db::ResetDokNrSettings();
        exec("insert into poztow (id, nazwa, nazwaskr, typpoztow, aktywny, cenasprzedazy) values (100, 'Benzyna 95', 'PB95', 1, 1, 659)");
        exec("insert into zbiornik (id, magazynid, aktywny, poztowid, stanakt) values (1, 1, 1, 100, 500000)");
        addDispenser(5, 1, 2, 100);
        // Both hoses start 100 below 1000000, but just hose 1 has that as its maximum; hose 2 has
        // 0. A fuelling of 200 therefore crosses the limit on the first and merely counts on the
        // second.
        exec("insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc, maxtotalizerilosc) values "
             "(0, 1, 5, 1, 999900, 1000000), (0, 1, 5, 2, 999900, 0)");
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        ForecourtTest::TearDown();
    }

    // Starts from the current variables, so the two release settings change and the others keep
    // their values.
    void stationVars(bool nieUwalniaj, int kiedy)
    {
        TStationVars sv = StationVars();
        sv.NieUwalniajJesliSaTankowania = nieUwalniaj;
        sv.KiedyUwalniac = kiedy;
        SetStationVars(sv);
    }
};

TEST_F(DmDispDeviTest, SaveTankowanieWrapsTheTotalizerPastItsMaximum)
{
    TdmDispT t(db(), clock);
    // 999900 + 200 = 1000100, and taking off the maximum of 1000000 leaves 100. The tank goes from
    // 500000 to 499800 in the same call.
    t.SaveTankowanie(0, 0, 5, 1, 1, 100, 659, 200, false);
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where idwaz = 1"), "100");
    EXPECT_EQ(rows("select stanakt from zbiornik"), "499800.0000");
    EXPECT_EQ(rows("select ilosc, iloscedit, zbiornikid, state, paliwoid, cenajedn, nrdystr, iddystr, wazid, reczne, id > 0 from tankowania"),
              "200 0 1 1 100 659 1 5 1 0 true");
    // The wrap leaves a document of type 21 that takes the reading from 1000000 down to 0 with
    // nothing poured. The document number is checked just for being there, not for its value.
    EXPECT_EQ(rows("select typdok, stanpoczatkowy, stankoncowy, iloscprzelana, dystrnruzytk, dystrid, licznikid, poztowid, "
                   "poztownazwa, przyczyna = ' ', standokumentu, nrdok <> '' from przesdystr"),
              "21 1000000 0 0 1 5 1 100 Benzyna 95 true 0 true");

    // Maximum 0: never wraps.
    t.SaveTankowanie(0, 0, 5, 1, 2, 100, 659, 200, true);
    // 999900 + 200 stays 1000100, and the document count below remains 1, the one from hose 1. The
    // last argument, true here, arrives in the column reczne.
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where idwaz = 2"), "1000100");
    EXPECT_EQ(rows("select count(*) from przesdystr"), "1");
    EXPECT_EQ(rows("select reczne from tankowania where wazid = 2"), "1");

    // Nothing without quantity, price, product or a hose link.
    t.SaveTankowanie(0, 0, 5, 1, 1, 100, 659, 0, false);
    t.SaveTankowanie(0, 0, 5, 1, 1, 100, 0, 200, false);
    t.SaveTankowanie(0, 0, 5, 1, 1, 0, 659, 200, false);
    t.SaveTankowanie(0, 0, 5, 1, 9, 100, 659, 200, false);
    // Still the two fuellings from above. Hose 9 was the case without a polzbdisp row.
    EXPECT_EQ(rows("select count(*) from tankowania"), "2");
}

TEST_F(DmDispDeviTest, AHoseHeldByAnotherSessionFailsAtOnceAndChangesNothing)
{
    QSqlDatabase other = database().openConnection(QStringLiteral("holder"));
    // The row lock lasts as long as this transaction, so hold must stay in scope until the checks
    // are done. It needs a second connection because a session is not blocked by its own lock.
    auto hold = db::Transaction::begin(other);
    db::SqlQuery(other).run(QStringLiteral("select * from polzbdisp where idwaz = 1 for update"));

    TdmDispT t(db(), clock);
    EXPECT_THROW(t.SaveTankowanie(77, 0, 5, 1, 1, 100, 659, 200, false), db::DbException);
    // The failure must leave no trace: no fuelling, the tank and the totalizer as they were, no
    // document and no transaction left open on the caller's session.
    EXPECT_EQ(rows("select count(*) from tankowania"), "0");
    EXPECT_EQ(rows("select stanakt from zbiornik"), "500000.0000");
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where idwaz = 1"), "999900");
    EXPECT_EQ(rows("select count(*) from przesdystr"), "0");
    EXPECT_FALSE(db::inTransaction(db()));
}

TEST_F(DmDispDeviTest, UseCaseAndPricesOfADispenser)
{
    TdmDispT t(db(), clock);
    // A dispenser without a descriptor answers 1 here, while TdmDispStru::UseCaseType answers -1
    // for the same case.
    EXPECT_EQ(t.GetDystrUsecaseTyp(99), 1);
    EXPECT_EQ(t.GetDystrUsecaseTyp(5), 0);
    t.SetUseCaseTyp(5, 3);
    EXPECT_EQ(t.GetDystrUsecaseTyp(5), 3);

    TdmDispDevi d(db());
    db::TRecDispDesc r;
    // The ID goes in as the key and the other fields come back in the same record.
    r.ID = 99;
    EXPECT_FALSE(d.GetDispDescCeny(r));
    r.ID = 5;
    ASSERT_TRUE(d.GetDispDescCeny(r));
    EXPECT_EQ(r.IloscWezy, 2);
    EXPECT_EQ(r.Ceny[1], 502);
    EXPECT_EQ(d.GetDispCount(4), 1);
}

TEST_F(DmDispDeviTest, TheReleaseRuleWithWaitingFuellings)
{
    TdmDispDevi d(db());
    exec("insert into tankowania (id, iddystr, ilosc, state) values (1, 5, 100, 1)");
    struct Case
    {
        bool nieUwalniaj;
        int kiedy;
        bool allowed;
    };
    // Refusal needs both the flag and the value 2. With a fuelling waiting, {true, 1} and {false,
    // 2} each lack one half and are allowed.
    for (const Case &c : {Case{true, 2, false}, Case{true, 1, true}, Case{false, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.nieUwalniaj << " " << c.kiedy);
        stationVars(c.nieUwalniaj, c.kiedy);
        EXPECT_EQ(d.CzyDystrMozeJesliIstniejeNieRozliczoneTank(5), c.allowed);
    }
    stationVars(true, 2);
    EXPECT_TRUE(d.CzyDystrMozeJesliIstniejeNieRozliczoneTank(6)); // no fuelling waits there
}

TEST_F(DmDispDeviTest, TotalizerChecksLeaveOutDispensersWithoutTotalizers)
{
    addDispenser(6, 2, 2, 100, QStringLiteral("czyt=1;Total=N"));
    addDispenser(7, 3, 1, 100, QStringLiteral("total = n"));
    exec("insert into polzbdisp (id, idzb, iddisp, idwaz) values (0, 1, 6, 1), (0, 1, 6, 2), (0, 1, 7, 1)");
    TdmDispDevi d(db());
    EXPECT_FALSE(d.CzyDystrMaTotals(6));
    EXPECT_TRUE(d.CzyDystrMaTotals(7)); // this check keeps the blanks
    EXPECT_TRUE(d.CzyDystrMaTotals(5));

    exec("insert into tmptotal (id, iddisp, idwaz, totalizerilosc) values (0, 6, 1, 500), (0, 6, 2, 500), (0, 5, 1, 100), (0, 5, 2, 200)");
    // Both hoses of dispenser 6 hold 500, yet no identical pair is reported, because its
    // parameters switch totalizers off. The count of fetched rows below still includes them, hence
    // 4.
    EXPECT_FALSE(d.CzyWsrodPobranychLicznikiSaIdent());
    EXPECT_FALSE(d.CzyWsrodPobranychLicznikiSaZerowe());
    EXPECT_FALSE(d.BrakLicznikowWiekszychOdZera());
    EXPECT_EQ(d.IloscPobranychLicznikow(), 4);
    exec("update tmptotal set totalizerilosc = 100 where iddisp = 5");
    EXPECT_TRUE(d.CzyWsrodPobranychLicznikiSaIdent());
    exec("update tmptotal set totalizerilosc = 0 where iddisp = 5");
    EXPECT_TRUE(d.CzyWsrodPobranychLicznikiSaZerowe());
    // True although dispenser 6 still holds 500 on two hoses: its rows do not count as readings
    // above zero.
    EXPECT_TRUE(d.BrakLicznikowWiekszychOdZera());

    // The dispensers have 2 + 2 + 1 hoses. With true, the single hose of dispenser 7 is what
    // remains.
    EXPECT_EQ(d.IloscWszystkichWezy(false), 5);
    EXPECT_EQ(d.IloscWszystkichWezy(true), 1); // "total = n", not "czyt=1;Total=N"
}

} // namespace
} // namespace vask::forecourt
