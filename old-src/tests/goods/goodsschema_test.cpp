// The goods tables of the station schema: item notes, item components with
// their keys, and the recipe query that leaves out packaging links.

#include "goods/poztowslownik.h"

#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

// Adds nothing to the database fixture and only gives these tests a suite name of their own.
class GoodsSchemaTest : public StationDatabaseTest
{
};

} // namespace

TEST_F(GoodsSchemaTest, AFourHundredCharacterNoteRoundTripsAndALongerOneIsRefused)
{
    // 400 characters but 799 bytes in UTF-8, as each "ż" takes two. This proves that the column
    // counts characters, and the closing "!" would reveal a cut end.
    const QString note = QString(399, QChar(u'ż')) + QLatin1Char('!');
    db::SqlQuery ins(db(), QStringLiteral("insert into dodpoztow (id, memo) values (:id, :memo)"));
    ins.bind(QStringLiteral(":id"), 17).bind(QStringLiteral(":memo"), note);
    ASSERT_EXEC(ins);
    db::SqlQuery sel(db(), QStringLiteral("select memo from dodpoztow where id = 17"));
    ASSERT_EXEC(sel);
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.text(0), note);

    db::SqlQuery longer(db(), QStringLiteral("insert into dodpoztow (id, memo) values (:id, :memo)"));
    longer.bind(QStringLiteral(":id"), 18).bind(QStringLiteral(":memo"), note + QLatin1Char('x'));
    EXPECT_FALSE(longer.exec());
    // 22001 is the SQL state for a string that is too long: the 401st character makes the insert
    // fail instead of being dropped silently.
    EXPECT_EQ(longer.error().sqlState.toStdString(), "22001");
}

TEST_F(GoodsSchemaTest, ComponentRowsTakeKeysFromTheSequenceAndKeepWorkingCopyKeys)
{
    // An id of 0 and a null id both ask for a key from the sequence, while a negative id, used by
    // a working copy, must be stored as given.
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) "
                        "values (0, 5, 6, 2.5, 3.1234, '1')"));
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) values (null, 5, 7, 1)"));
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) values (-3, -3, 7, 1)"));
    // Generated keys are shown as 'key' because their numbers are not fixed. Sorting by component
    // and then item puts the -3 row before item 5 for component 7.
    EXPECT_EQ(rows("select case when id < 0 then id::text when id > 0 then 'key' end, poztowid, komponentid, "
                   "ilosc, cenasprz, wymuscene, centralaid from defpoztow order by komponentid, poztowid"),
              "key 5 6 2.5000 3.1234 1 0 | -3 -3 7 1.0000 null null 0 | key 5 7 1.0000 null null 0")
        << "the negative key must stay";
}

// A composite item lists its raw materials, never its packaging links.
TEST_F(GoodsSchemaTest, TheRecipeLeavesOutBothPackagingRelations)
{
    // Skrzynka is packaging by its type 32, while Torebka and Folia are left out for option 2048.
    // Masło has only 4096 and stays. Ser has null options, which must not drop it from the recipe.
    exec(QStringLiteral(
        "insert into poztow (id, aktywny, nazwa, typpoztow, opcje) values "
        "(1, 1, 'Kanapka', 128, 0), (2, 1, 'Chleb', 64, 0), (3, 1, 'Ser', 64, null), "
        "(4, 1, 'Skrzynka', 32, 0), (5, 1, 'Torebka', 2, 2048), (6, 1, 'Folia', 64, 4096 + 2048), "
        "(7, 1, 'Masło', 64, 4096)"));
    // The last row belongs to item 9 and uses component 2 as well, so a query that ignored the
    // item would list it twice.
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) values "
                        "(0, 1, 2, 2), (0, 1, 3, 0.05), (0, 1, 4, 1), (0, 1, 5, 1), (0, 1, 6, 1), (0, 1, 7, 0.01), "
                        "(0, 9, 2, 1)"));
    db::SqlQuery q(db(), goods::RecepturaSql());
    q.bind(QStringLiteral(":poztowid"), 1);
    ASSERT_EXEC(q);
    QStringList components;
    while (q.next())
        components << q.text(1);
    EXPECT_EQ(components.join(QLatin1Char(',')).toStdString(), "2,3,7");
}
