/*
 * Checks how loyalty points are counted, stored and spent, using a test database and a clock held
 * at 4 May 2026, 10:00. Tests insert the rule rows (vxlpkt) or account rows (vxlpktkarta) they
 * need, build a TdmVxlPkt on the same database, then compare its answers or read the tables back
 * by SQL. User messages go to a recording prompt that is swapped in for the length of a test, so a
 * refusal can be compared word for word.
 */
#include "core/ui/prompt.h"
#include "db/records/odavxlpkt.h"
#include "loyalty/vxlpktdm.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

using namespace vask;
using namespace vask::loyalty;

namespace {

// Answers Ok at once, so no test waits for a user, and keeps each message as "caption: text".
class RecordingPrompt : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        texts << caption + QStringLiteral(": ") + text;
        return Ok;
    }
    QStringList texts;
};

class Points1Test : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The installed prompt is a member of this fixture, so TearDown must put the previous one
        // back before the fixture is destroyed.
        previous = setPrompt(&recorder);
    }
    void TearDown() override { setPrompt(previous); }

    db::TRecVxlPkt regula(db::TRecVxlPkt r)
    {
        return test::insertRow(db(), db::VxlPktDesc(), QStringLiteral("vxlpkt"), r);
    }
    db::TRecVxlPktKarta konto(db::TRecVxlPktKarta k)
    {
        return test::insertRow(db(), db::VxlPktKartaDesc(), QStringLiteral("vxlpktkarta"), k);
    }

    RecordingPrompt recorder;
    Prompt *previous = nullptr;
    test::ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(10, 0))};
};

} // namespace

TEST_F(Points1Test, QuotientOfZeroGivesNothingAndTheNextPriorityIsExamined)
{
    test::addGoods(db(), {.ID = 7, .TypPozTow = 1, .GrupaId = 3});
    // Type 2 divides the quantity by PUNKTY and keeps the whole part: 9.99 / 10 gives 0. Type 0 in
    // the group rule multiplies: 2 points for each of 9 whole litres gives 18.
    regula({.VXLPKTAKT = 1, .TABLEID = 2, .RECID = 7, .PUNKTY = Currency::fromInt(10), .TYPPKT = 2});
    regula({.VXLPKTAKT = 1, .TABLEID = 3, .RECID = 3, .PUNKTY = Currency::fromInt(2), .TYPPKT = 0});
    TdmVxlPkt dm(db(), nullptr, &clock);
    dm.ClearPkt();
    // Raw amounts carry four decimal places, so 99900 is 9.99. The second amount, 60, would give 6
    // if it were the one divided, so the result also shows that the quantity counts.
    dm.AddToPKt(7, Currency::fromRaw(99900), Currency::fromInt(60));
    EXPECT_EQ(dm.OblSumePkt(), 18); // 9.99 l: 0 by the goods, 2 x 9 by the group
    // Starts a new count, so the sum below holds the second sale alone.
    dm.ClearPkt();
    // 20 / 10 gives 2. Had the group rule been added as well, 2 x 20 more points would make it 42.
    dm.AddToPKt(7, Currency::fromInt(20), Currency::fromInt(120));
    EXPECT_EQ(dm.OblSumePkt(), 2); // the goods gave points: the group is not examined
}

TEST_F(Points1Test, RuleValidity)
{
    const QDateTime od(QDate(2026, 1, 1), QTime(0, 0));
    regula({.VXLPKTAKT = 1, .TABLEID = 2, .RECID = 1, .PUNKTY = Currency::fromInt(1), .DATAOD = od});
    regula({.VXLPKTAKT = 1, .TABLEID = 2, .RECID = 2, .PUNKTY = Currency::fromInt(1), .DATAOD = od,
            .DATADO = QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    regula({.VXLPKTAKT = 0, .TABLEID = 2, .RECID = 3, .PUNKTY = Currency::fromInt(1)});
    TdmVxlPkt dm(db(), nullptr, &clock);
    EXPECT_TRUE(dm.FindPkt(2, 1).has_value());  // no end: valid every day
    EXPECT_FALSE(dm.FindPkt(2, 2).has_value()); // ended
    // The last day counts as a whole: the end is stored as midnight of 1 March, yet a search for 1
    // March still finds the rule.
    EXPECT_TRUE(dm.FindPkt(2, 2, QDate(2026, 3, 1)).has_value());
    EXPECT_FALSE(dm.FindPkt(2, 3).has_value()); // switched off
    EXPECT_FALSE(dm.FindPkt(2, 4).has_value());
    const auto widok = dm.RegulyWidok(2);
    // The list shows ended and switched-off rules too, although FindPkt passes over both.
    ASSERT_EQ(widok.size(), 3);
    EXPECT_EQ(widok[1].Naliczanie, "2026-01-01 2026-03-01");
    // A rule with a start but no end shows a dash, not its start date.
    EXPECT_EQ(widok[0].Naliczanie, "-");
    EXPECT_EQ(widok[2].Naliczanie, "Wyłączone");
}

TEST_F(Points1Test, AwardIssueRefusedForTooFewPointsOrNoAccount)
{
    test::addContractor(db(), {.ID = 5});
    konto({.NRKARTY = QStringLiteral("K1"), .KONTRAHID = 5, .PUNKTY = Currency::fromInt(250)});
    TdmVxlPkt dm(db(), nullptr, &clock);
    // Three pieces at 100 points cost 300, more than the 250 on the account.
    EXPECT_EQ(dm.ZapiszDokWydania(5, QStringLiteral("Jan"), QStringLiteral("K1"), 1, QStringLiteral("Kubek"), 3, 100), 0);
    // One piece would cost only 100, so the balance is not the obstacle here: card K1 belongs to
    // customer 5, and the account has to match both card and customer.
    EXPECT_EQ(dm.ZapiszDokWydania(6, QStringLiteral("Jan"), QStringLiteral("K1"), 1, QStringLiteral("Kubek"), 1, 100), 0);
    EXPECT_EQ(recorder.texts, QStringList({QStringLiteral("Uwaga: Nie można wystawić dokumentu. Zbyt mała ilość punktów."),
                                           QStringLiteral("Uwaga: Nie można wystawić dokumentu. Nie znaleziono karty odbiorcy.")}));
    // A refusal must leave no trace, neither an issue document nor a changed balance.
    EXPECT_EQ(rows("select count(*) from vxlpktwydanie"), "0");
    EXPECT_EQ(rows("select punkty::integer from vxlpktkarta"), "250");
}

TEST_F(Points1Test, CancellingCreditsBackOnce)
{
    test::addContractor(db(), {.ID = 5});
    konto({.NRKARTY = QStringLiteral("K1"), .KONTRAHID = 5, .PUNKTY = Currency::fromInt(250)});
    TdmVxlPkt dm(db(), nullptr, &clock);
    const qint32 id = dm.ZapiszDokWydania(5, QStringLiteral("Jan"), QStringLiteral("K1"), 1, QStringLiteral("Kubek"), 2, 100);
    ASSERT_GT(id, 0) << recorder.texts.join(QLatin1Char('\n')).toStdString();
    // 250 less 2 x 100.
    EXPECT_EQ(rows("select punkty::integer from vxlpktkarta"), "50");
    EXPECT_TRUE(dm.AnulujDokWydania(id));
    // A second cancel must fail without crediting again, or the balance would reach 450.
    EXPECT_FALSE(dm.AnulujDokWydania(id));
    EXPECT_EQ(rows("select punkty::integer from vxlpktkarta"), "250");
    // Cancelling keeps the document and marks it with state 1 instead of deleting the row.
    EXPECT_EQ(rows("select standokwyd from vxlpktwydanie"), "1");
}

TEST_F(Points1Test, CreditingCustomerZeroIsAnErrorAndANewAccountIsMade)
{
    TdmVxlPkt dm(db(), nullptr, &clock);
    // Customer 0 is turned down before an account row is made, as the count below shows.
    EXPECT_EQ(dm.UpdatePktNaKarcie(QStringLiteral("K1"), 0, 10, 0), upnkeError);
    EXPECT_EQ(rows("select count(*) from vxlpktkarta"), "0");
    EXPECT_EQ(dm.UpdatePktNaKarcie(QStringLiteral("K1"), 5, 10, 0), upnkeOK);
    // The first credit created the account with 10 points; this one finds it and adds 5, hence 15.
    EXPECT_EQ(dm.UpdatePktNaKarcie(QStringLiteral("K1"), 5, 5, 0), upnkeOK);
    EXPECT_EQ(dm.GetSumePktNaKarcie(QStringLiteral("K1"), 0), 15);
    // A refused account is no success.
    exec("alter table vxlpktkarta add constraint chk_punkty check (punkty < 100)");
    // 500 points break the check constraint just added, so the database refuses the insert and the
    // method must report that.
    EXPECT_EQ(dm.UpdatePktNaKarcie(QStringLiteral("K2"), 5, 500, 0), upnkeError);
    exec("create unique index uq_test on vxlpktkarta (nrkarty)");
    // The trigger turns each new card number into K1. The search for K3 finds no account, so an
    // insert follows and hits the unique index, which must give its own result code. One point
    // stays under the check limit of 100, so only the index can refuse the row.
    exec("create function dubel() returns trigger language plpgsql as $$ begin new.nrkarty := 'K1'; return new; end $$;"
         " create trigger dubel before insert on vxlpktkarta for each row execute function dubel()");
    EXPECT_EQ(dm.UpdatePktNaKarcie(QStringLiteral("K3"), 5, 1, 0), upnkeIndexExist);
}
