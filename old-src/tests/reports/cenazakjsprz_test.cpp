// The schema's batch unit cost, which the sales' purchase values and the
// reports that value batches all ask.

#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

class CenaZakJSprzTest : public test::StationDatabaseTest
{
};

TEST_F(CenaZakJSprzTest, UnitCostOfABatch)
{
    // The net value divided by sale units goes first: 120 / 24 = 5, and the price of 999 plays no
    // part. Without sale units the price in grosze counts per pack: 60.00 x 2 / 24 = 5. When the
    // divisor is missing there too, the cost is 0, not null. In the correction both signs cancel
    // out: -30 / -6 = 5.
    const struct
    {
        const char *name, *zakupnetto, *iloscpoksprz, *cenajed, *ilosc, *iloscsprz, *cost; // null: SQL null
    } cases[] = {
        {"net value over sale units", "120.0000", "24.0000", "999", "2", "24", "5.0000"},
        {"no sale units yet: price by pack", "0", "0", "6000", "2", "24", "5.0000"},
        {"sale units null", "10", nullptr, "6000", "2", "24", "5.0000"},
        {"no sale quantity either", "0", "0", "6000", "2", "0", "0"},
        {"nothing known", nullptr, nullptr, nullptr, nullptr, nullptr, "0"},
        {"a correction to zero keeps its value", "-30.0000", "-6.0000", "500", "1", "1", "5.0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // PostgreSQL compares the numerics itself, so 5 and 5.0000 are equal. A null result would
        // read as false and fail.
        db::SqlQuery q(db(), QStringLiteral("select vask_cena_zak_jsprz(:zn::numeric, :ips::numeric, :cj::numeric,"
                                            " :il::numeric, :is::numeric) = :koszt::numeric"));
        // A null pointer becomes a typed null, so the parameter is still bound.
        const auto v = [](const char *t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(QMetaType(QMetaType::QString)); };
        q.bind(QStringLiteral(":zn"), v(c.zakupnetto))
            .bind(QStringLiteral(":ips"), v(c.iloscpoksprz))
            .bind(QStringLiteral(":cj"), v(c.cenajed))
            .bind(QStringLiteral(":il"), v(c.ilosc))
            .bind(QStringLiteral(":is"), v(c.iloscsprz))
            .bind(QStringLiteral(":koszt"), QString::fromLatin1(c.cost));
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toBool());
    }
}

} // namespace
