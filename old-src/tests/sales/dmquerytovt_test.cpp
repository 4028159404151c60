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
    db::SqlQuery q(db(), QStringLiteral("select id, nazwa, typ from formplat where typ >= :t order by id"));
    q.bind(QStringLiteral(":t"), 1);
    vt.InitVT(q);
    EXPECT_EQ(vt.FieldNames(), (QStringList{QStringLiteral("id"), QStringLiteral("nazwa"), QStringLiteral("typ")}));
    ASSERT_EQ(vt.VT().RecordCount(), 2);
    vt.VT().SetRecNo(1);
    EXPECT_EQ(vt.VT().FieldValue(1).toString(), QStringLiteral("Karta"));

    db::SqlQuery nic(db(), QStringLiteral("select p.* from sprz_pozycje p join poztow t on t.id = p.poztowid "
                                          "where p.id = :id"));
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
    vt.InitVT(q);
    db::SqlQuery zly(db(), QStringLiteral("select brak from formplat"));
    EXPECT_THROW(vt.InitVT(zly), db::DbException);
    EXPECT_EQ(vt.VT().FieldCount(), 0);
}

// The layout of one data set given to another table, and one record copied
// between data sets by field name.
TEST(QueryToVTCopyTest, ALayoutIsAddedToWhatTheTableHasAndItsRowsGo)
{
    db::TMemDataSet vt(QStringLiteral("vt"), {QStringLiteral("NAZWA")});
    vt.AddField(QStringLiteral("Cena"), false);
    vt.AppendRow({QStringLiteral("stary"), 1});
    db::TMemDataSet zrodlo(QStringLiteral("q"), {QStringLiteral("nazwa"), QStringLiteral("ILOSC")});
    zrodlo.AddField(QStringLiteral("CENA"), true);

    // No data set: emptied, no fields added.
    purchases::TdmQueryToVT::InitVT(vt, nullptr);
    EXPECT_EQ(vt.RecordCount(), 0);
    EXPECT_EQ(vt.FieldCount(), 2);

    vt.AppendRow({QStringLiteral("stary"), 1});
    purchases::TdmQueryToVT::InitVT(vt, &zrodlo);
    EXPECT_EQ(vt.RecordCount(), 0);
    ASSERT_EQ(vt.FieldCount(), 3);
    EXPECT_EQ(vt.FieldName(0), QStringLiteral("NAZWA"));
    EXPECT_EQ(vt.FieldName(2), QStringLiteral("ILOSC"));
    // The definition already there stays as it was.
    EXPECT_FALSE(vt.FieldIsDecimal(1));
}

TEST(QueryToVTCopyTest, ARecordGoesByNameIntoTheFieldsThatTakeIt)
{
    db::TMemDataSet zrodlo(QStringLiteral("q"), {QStringLiteral("nazwa"), QStringLiteral("cena"),
                                                 QStringLiteral("ilosc"), QStringLiteral("vat"), QStringLiteral("inne")});
    zrodlo.AppendRow({QStringLiteral("Woda"), QStringLiteral("2,50"), QStringLiteral("abc"),
                      QVariant::fromValue(Currency::fromInt(23)), 7});

    const struct
    {
        const char *name;
        bool decimal, readOnly;
        QVariant expected; // after the copy, the field started as "x"
    } cases[] = {
        {"NAZWA", false, false, QStringLiteral("Woda")},
        {"CENA", true, false, QVariant::fromValue(*Currency::fromDecimalString(QStringLiteral("2.5")))},
        // Text that reads as no number leaves the number empty.
        {"ILOSC", true, false, QVariant()},
        {"VAT", true, false, QVariant::fromValue(Currency::fromInt(23))},
        {"INNE", false, true, QStringLiteral("x")},
        {"BRAK", false, false, QStringLiteral("x")},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db::TMemDataSet cel(QStringLiteral("vt"));
        cel.AddField(QString::fromLatin1(k.name), k.decimal);
        cel.SetFieldReadOnly(0, k.readOnly);
        cel.AppendRow({QStringLiteral("x")});
        cel.SetState(db::TDumpDataSet::dsEdit);
        purchases::TdmQueryToVT::CopyRecord(zrodlo, cel);
        EXPECT_EQ(cel.FieldValue(0), k.expected);
    }
}

} // namespace
