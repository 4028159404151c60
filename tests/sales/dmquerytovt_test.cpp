// A query's layout and rows copied into an in-memory table.

#include "sales/dmquerytovt.h"

#include "db/sql/dberror.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

class QueryToVTTest : public StationDatabaseTest
{
};

TEST_F(QueryToVTTest, TheTableTakesTheQuerysColumnsAndRowsAndIsEmptiedFirst)
{
    addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
    addPaymentForm(db(), {.ID = 2, .Nazwa = "Karta", .Typ = 4});
    purchases::TdmQueryToVT vt;
    // Types 1 and 4 both pass the bound limit of 1, and the order by makes Karta the second
    // record.
    db::SqlQuery q(db(), QStringLiteral("select id, nazwa, typ from formplat where typ >= :t order by id"));
    q.bind(QStringLiteral(":t"), 1);
    vt.InitVT(q);
    EXPECT_EQ(vt.FieldNames(), (QStringList{QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("typ")}));
    ASSERT_EQ(vt.VT().RecordCount(), 2);
    // Record and field numbers start at 0, so this reads the nazwa of the second row.
    vt.VT().SetRecNo(1);
    EXPECT_EQ(vt.VT().FieldValue(1).toString(), QStringLiteral("Karta"));

    db::SqlQuery nic(db(), QStringLiteral("select p.* from sprz_pozycje p join poztow t on t.id = p.poztowid "
                                          "where p.id = :id"));
    // No position has id -1, so the result is empty: the columns must still come from the query's
    // layout, and the two rows loaded before must be gone.
    nic.bind(QStringLiteral(":id"), -1);
    vt.InitVT(nic);
    EXPECT_EQ(vt.VT().RecordCount(), 0);
    EXPECT_TRUE(vt.FieldNames().contains(QStringLiteral("cenakartoteka")));
    EXPECT_TRUE(vt.FieldNames().contains(QStringLiteral("magazynid")));
}

TEST_F(QueryToVTTest, AFailingQueryRaisesAndLeavesTheTableEmpty)
{
    purchases::TdmQueryToVT vt;
    db::SqlQuery q(db(), QStringLiteral("select id from formplat"));
    // A load that succeeds comes first, so that the zero field count after the failure shows the
    // old layout dropped too, not only its rows.
    vt.InitVT(q);
    db::SqlQuery zly(db(), QStringLiteral("select brak from formplat"));
    EXPECT_THROW(vt.InitVT(zly), db::DbException);
    EXPECT_EQ(vt.VT().FieldCount(), 0);
}

} // namespace
