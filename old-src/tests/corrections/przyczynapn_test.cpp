// The reason of a purchase-document change, kept as the remark of the
// kind-19 purchase document of a sales document.

#include "corrections/przyczynapn.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::corrections {
namespace {

// The base class supplies the database and this fixture adds two purchase headers, both with dodid
// 0, so a linked remark shows up as a changed dodid.
class PrzyczynaPNTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp ends only that function; without this check the insert
        // would still run.
        if (HasFatalFailure())
            return;
        // Sales document 40 has its stock return 7; 41 only a delivery (kind 5).
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, dotyczydokid, dodid) values "
                            "(7, 19, 40, 0), (8, 5, 41, 0)"));
    }
};

TEST_F(PrzyczynaPNTest, NothingToStore)
{
    TPrzyczynaPN p(db());
    // Three ways to get 0: a reason of blanks only, a document whose purchase document is of
    // another kind, and one with no purchase document.
    EXPECT_EQ(p.ZapiszPrzyczynaDoPN(40, QStringLiteral("   ")), 0);
    EXPECT_EQ(p.ZapiszPrzyczynaDoPN(41, QStringLiteral("Zwrot")), 0);
    EXPECT_EQ(p.ZapiszPrzyczynaDoPN(99, QStringLiteral("Zwrot")), 0);
    EXPECT_EQ(rows("select count(*) from dodnagldokprzych union all select sum(dodid) from nagldokprzych"), "0 | 0");
}

TEST_F(PrzyczynaPNTest, ASecondReasonReplacesTheRemarkBlanksKept)
{
    TPrzyczynaPN p(db());
    const qint32 id = p.ZapiszPrzyczynaDoPN(40, QStringLiteral("  uszkodzony "));
    ASSERT_GT(id, 0);
    EXPECT_EQ(rows(QStringLiteral("select dodid = %1 from nagldokprzych where id = 7").arg(id)), "true");
    // Getting the same id back means the existing remark row was rewritten, not a second one added
    // and relinked.
    EXPECT_EQ(p.ZapiszPrzyczynaDoPN(40, QStringLiteral("pomyłka")), id);
    EXPECT_EQ(rows("select count(*), min(uwagi) from dodnagldokprzych"), "1 pomyłka");
    p.ZapiszPrzyczynaDoPN(40, QStringLiteral("  uszkodzony "));
    // The brackets make the outer blanks visible in the result.
    EXPECT_EQ(rows("select '[' || uwagi || ']' from dodnagldokprzych"), "[  uszkodzony ]");
}

TEST_F(PrzyczynaPNTest, Session)
{
    TPrzyczynaPN p(db());
    EXPECT_EQ(p.GetSession().connectionName(), db().connectionName());
    try {
        // A default-constructed QSqlDatabase is invalid, which is what triggers the exception.
        p.SetSession(QSqlDatabase());
        ADD_FAILURE() << "no refusal";
    } catch (const EPrzyczynaPN &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"));
    }
}

} // namespace
} // namespace vask::corrections
