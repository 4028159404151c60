// The KS- of the raw-material stock corrections: the issues taken off the
// raw-material batches, a shortage rolling the whole document back.

#include "warehouse/rawmaterials/korstansur.h"

#include "core/settings/logoper.h"
#include "sales/enginefixture.h"
#include "support/manualclock.h"
#include "warehouse/bar/dmbarmagazyn.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// The station has two raw materials with one lot each: 4 of sugar (50) and 1 of milk (51). An
// issue of 3 sugar can therefore be met, while one of 2 milk can't.
class KorStanSurRozchTest : public vask::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 50, .Nazwa = QStringLiteral("Cukier"), .VATID = 21, .TypPozTow = 64});
        vask::test::addGoods(db(), {.ID = 51, .Nazwa = QStringLiteral("Mleko"), .VATID = 21, .TypPozTow = 64});
        partiaSurowca(50, "4", "2");
        partiaSurowca(51, "1", "3");
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
    }
    // Writes a receipt line and then the stock lot that refers to it. currval gives the number
    // last drawn from the sequence in this same session, so the two inserts must keep their order
    // and share the connection.
    void partiaSurowca(qint32 towar, const char *ilosc, const char *cena)
    {
        exec(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak,"
                            " wartzak, iloscsprz, vatprocent) values (0, 0, %1, %2, %3, %3, %2, 23)")
                 .arg(towar)
                 .arg(QString::fromLatin1(ilosc), QString::fromLatin1(cena)));
        exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak)"
                            " values (0, %1, currval('seq_pozdokprzychs'), '2026-12-01', %2, %3)")
                 .arg(towar)
                 .arg(QString::fromLatin1(ilosc), QString::fromLatin1(cena)));
    }
    // The correction gets plain pointers to the fixture's log and clock, so it must not outlive
    // the test. The last argument makes a new stock module each time it is called.
    TKorStanSur korekta()
    {
        return TKorStanSur(db(), log.get(), &zegar, srodowisko(),
                           [] { return std::make_unique<TdmBarMagazynImpl>(); });
    }
    // Sums the lots by item, in the form "50 4.0000 | 51 1.0000": a blank between columns, a bar
    // between rows.
    std::string stany() { return rows("select poztowid, sum(ilosc) from pozmags group by poztowid order by 1"); }

    vask::test::ManualClock zegar{QDateTime(QDate(2026, 12, 10), QTime(10, 0))};
    std::unique_ptr<TdmOperLog> log;
};

TEST_F(KorStanSurRozchTest, IssueIsSavedAsKsMinusAndTakenOffTheBatches)
{
    TKorStanSur k = korekta();
    k.DodajRozchod({.PozTowID = 50, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = vask::test::C("3"), .JMID = 1});
    ASSERT_TRUE(k.ZapiszRozchody(QStringLiteral(" rozsypany "), {})) << k.Blad().toStdString();

    // A successful save empties the list of issues. Sugar falls from 4 to 1, milk is untouched,
    // and a single document header is written.
    EXPECT_TRUE(k.vtRozch().isEmpty());
    EXPECT_EQ(stany(), "50 1.0000 | 51 1.0000");
    EXPECT_EQ(rows("select typdok from nagldokrozch"), "47");
}

// Sugar alone could be issued, but milk has 1 where 2 are wanted. Sugar still at 4 afterwards
// shows that no part of the document was kept.
TEST_F(KorStanSurRozchTest, ShortageRollsTheWholeDocumentBackAndKeepsTheRows)
{
    TKorStanSur k = korekta();
    k.DodajRozchod({.PozTowID = 50, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = vask::test::C("3"), .JMID = 1});
    k.DodajRozchod({.PozTowID = 51, .PozTowNazwa = QStringLiteral("Mleko"), .Ilosc = vask::test::C("2"), .JMID = 1});
    EXPECT_FALSE(k.ZapiszRozchody(QString(), {}));

    EXPECT_TRUE(k.BrakSurowcow());
    EXPECT_EQ(k.Blad(), QStringLiteral("Nie zapisano dok. rozchodu. Brak surowców na magazynie: Mleko "));
    // The rows remain after the failure, so they can be corrected and saved again without being
    // entered anew.
    EXPECT_EQ(k.vtRozch().size(), 2);
    EXPECT_EQ(stany(), "50 4.0000 | 51 1.0000");
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from pozmagsref)"), "0 0");
}

// An empty list counts as success, and no document header is left behind.
TEST_F(KorStanSurRozchTest, NothingToIssueWritesNothing)
{
    TKorStanSur k = korekta();
    EXPECT_TRUE(k.ZapiszRozchody(QStringLiteral("opis"), {}));
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
}

} // namespace
} // namespace vask::warehouse::test
