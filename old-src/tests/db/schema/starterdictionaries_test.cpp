// The dictionaries a new station starts with, and what the same file does to
// a station that is older than it: it adds what is missing and leaves every
// row the station has, however the user changed it.

#include "support/testdatabase.h"

#include "db/schema/schemahistory.h"
#include "db/schema/stationschema.h"

using namespace vask;
using vask::test::NewStationDatabaseTest;
using vask::test::StationDatabaseTest;

namespace {

const QString kFile = QStringLiteral("720_starter_dictionaries.sql");
// A later file renames the column of the terms that this file fills: a
// station older than this file has the old name.
const QString kTermsFile = QStringLiteral("750_payment_terms.sql");

// The starter tables as text, for comparing a station before and after.
const char *const kDictionaries[] = {
    "select symbol, wartosc, aktywna, coalesce(kod, '-'), centralaid from vat order by symbol",
    "select nazwa, nazwaskr, aktywny, wgwlasciciela from miary order by id",
    "select id, nazwa, typ, typpar, aktywny, fiskalizowac from formplat order by id",
    "select termin from termplat order by 1",
    "select d.nazwa, g.nazwa, g.aktywny from grupypoztow g join dzialypoztow d on d.id = g.dzialid order by g.id",
    "select id, nazwa, typ, symbol, nr from magazyny order by id",
};

} // namespace

TEST_F(NewStationDatabaseTest, HoldsTheRatesUnitsPaymentFormsTermsAndGroupsAStationStartsWith)
{
    EXPECT_EQ(rows(kDictionaries[0]),
              "1 2300 1 - 0 | 2 800 1 - 0 | 4 500 1 - 0 | 8 0 1 - 0 | 16 0 0 - 0 | 32 0 0 - 0 | 64 0 1 - 0 | "
              "128 0 1 - 0 | 256 0 0 - 0");
    EXPECT_EQ(rows(kDictionaries[1]),
              "sztuka szt. 1 0 | litr l 1 0 | kilogram kg 1 0 | metr m 1 0 | komplet kpl. 1 0 | "
              "opakowanie opak. 1 0 | usługa usł. 1 0");
    // Form 1 is cash: the payment-forms window keeps it so.
    EXPECT_EQ(rows(kDictionaries[2]),
              "1 Gotówka 1 3 1 0 | 2 Karta płatnicza 4 3 1 0 | 3 Przelew 2 2 1 0 | 4 Czek 8 3 1 0 | "
              "5 Karta flotowa 32 3 1 0 | 6 Bon 64 3 1 0");
    EXPECT_EQ(rows(kDictionaries[3]), "7 | 14 | 30");
    EXPECT_EQ(rows(kDictionaries[4]), "Paliwa Paliwa 1 | Sklep Artykuły 1 | Usługi Usługi 1");
    // The shop is warehouse 1; the next warehouse gets the next key.
    EXPECT_EQ(rows(kDictionaries[5]), "1 Sklep 4 SKLEP 1");
    EXPECT_EQ(rows("insert into magazyny (id, nazwa, typ, symbol, nr) values (0, 'ON', 1, 'ON', '2') returning id"), "2");
}

TEST_F(NewStationDatabaseTest, RunningTheFileAgainAddsAndChangesNothing)
{
    std::vector<std::string> before;
    for (const char *q : kDictionaries)
        before.push_back(rows(q));
    exec(QStringLiteral("alter table termplat rename column termin to termplat"));
    for (int i = 0; i < 2; ++i)
        exec(db::stationSchemaText(kFile));
    for (int i = 0; i < 2; ++i)
        exec(db::stationSchemaText(kTermsFile));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rows(kDictionaries[i]), before[i]) << kDictionaries[i];
}

namespace {

struct OlderStation
{
    const char *name;
    const char *own;      // the station's rows before the start
    const char *query;
    const char *expected; // after the start
};

class OlderStationTest : public StationDatabaseTest, public ::testing::WithParamInterface<OlderStation>
{
};

} // namespace

// A station made before the file gets it at its next start. What it has of
// each kind stays as the user left it; only what it lacks is added.
TEST_P(OlderStationTest, GetsWhatItLacksAndKeepsWhatItHas)
{
    const OlderStation &c = GetParam();
    exec(QStringLiteral("delete from historiaschematu where nazwapliku in ('%1', '%2')").arg(kFile, kTermsFile));
    exec(QStringLiteral("alter table termplat rename column termin to termplat"));
    exec(QString::fromUtf8(c.own));
    const db::SchemaPassResult pass = db::applyPendingSchemaFiles(db(), db::loadSchemaFiles(db::stationSchemaFiles()));
    ASSERT_TRUE(pass.ok) << pass.error.toStdString();
    EXPECT_EQ(pass.applied, (QStringList{kFile, kTermsFile}));
    EXPECT_EQ(rows(c.query), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionaries, OlderStationTest,
    ::testing::Values(
        OlderStation{"ChangedRatesStay",
                     "insert into vat (id, aktywna, wartosc, symbol, kod) values (0, 1, 2200, 1, 'X'), (0, 0, 800, 2, null)",
                     "select symbol, wartosc, aktywna, coalesce(kod, '-') from vat order by symbol",
                     "1 2200 1 X | 2 800 0 - | 4 500 1 - | 8 0 1 - | 16 0 0 - | 32 0 0 - | 64 0 1 - | 128 0 1 - | "
                     "256 0 0 -"},
        // In other letters, without its dot, or by its short name alone.
        OlderStation{"AUnitIsKnownByNameOrShortName",
                     "insert into miary (id, aktywny, nazwa, nazwaskr) values (0, 0, 'SZTUKA', 'SZT'), "
                     "(0, 1, 'Litry', 'L.'), (0, 1, 'Karton', 'KG')",
                     "select nazwa, nazwaskr, aktywny from miary order by id",
                     "SZTUKA SZT 0 | Litry L. 1 | Karton KG 1 | metr m 1 | komplet kpl. 1 | opakowanie opak. 1 | "
                     "usługa usł. 1"},
        // The cash form the forms window made stays form 1 and the only one.
        OlderStation{"APaymentFormIsKnownByItsKind",
                     "insert into formplat (id, aktywny, nazwa, typ, typpar) values (0, 1, 'Gotowka', 1, 3), "
                     "(0, 0, 'Visa', 4, 1)",
                     "select id, nazwa, typ, typpar, aktywny from formplat order by id",
                     "1 Gotowka 1 3 1 | 2 Visa 4 1 0 | 3 Przelew 2 2 1 | 4 Czek 8 3 1 | 5 Karta flotowa 32 3 1 | "
                     "6 Bon 64 3 1"},
        OlderStation{"OwnTermsStay", "insert into termplat (termplat) values (14), (45)",
                     "select termin from termplat order by 1", "7 | 14 | 30 | 45"},
        // A group goes under the station's department of that name.
        OlderStation{"GroupsAndDepartmentsAreKnownByName",
                     "insert into dzialypoztow (id, aktywny, nazwa) values (40, 1, 'PALIWA'), (41, 1, 'Kawiarnia'); "
                     "insert into grupypoztow (id, aktywny, nazwa, dzialid) values (0, 0, 'usługi', 41)",
                     "select d.id, d.nazwa, g.nazwa, g.aktywny from grupypoztow g join dzialypoztow d on d.id = g.dzialid "
                     "order by g.id",
                     "41 Kawiarnia usługi 0 | 40 PALIWA Paliwa 1 | 1 Sklep Artykuły 1"},
        // A shelf warehouse of the station's own, or a warehouse 1 of
        // another kind, means no shop is added.
        OlderStation{"AShelfWarehouseOfItsOwnStays",
                     "insert into magazyny (id, nazwa, typ, symbol, nr) values (7, 'Półka', 4, 'P', '7')",
                     "select id, nazwa, typ from magazyny order by id", "7 Półka 4"},
        OlderStation{"WarehouseOneTakenStays",
                     "insert into magazyny (id, nazwa, typ, symbol, nr) values (1, 'Zbiornik 1', 1, 'Z1', '1'); "
                     "select setval('seq_magazyny', 1)",
                     "select id, nazwa, typ from magazyny order by id", "1 Zbiornik 1 1"},
        // Warehouses made before with keys from the sequence: the shop takes
        // key 1 and the sequence goes on after the highest key.
        OlderStation{"TheShopTakesKeyOneAndTheSequenceGoesOn",
                     "insert into magazyny (id, nazwa, typ, symbol, nr) values (5, 'Zaplecze', 2, 'Z', '5'); "
                     "select setval('seq_magazyny', 3)",
                     "select string_agg(id || ' ' || nazwa || ' ' || typ, ' | ' order by id) || ', next ' "
                     "|| nextval('seq_magazyny') from magazyny",
                     "1 Sklep 4 | 5 Zaplecze 2, next 6"}),
    [](const ::testing::TestParamInfo<OlderStation> &i) { return std::string(i.param.name); });
