/*
 * Checks the tables behind sales documents and the small functions that read them. The schema
 * tests compare the catalog with the columns documents write and provoke the unique keys. The
 * others insert a few rows and compare interpolated volumes, values, discounts, stock and names
 * with worked results. Rows come from the builders or from plain inserts on the fixture's
 * connection, and functions taking a TOraDBManager need it attached to that connection first.
 */
#include "sales/doctexts.h"
#include "contractors/sellerblocks.h"
#include "db/session/doclookups.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

class SalesTablesTest : public test::StationDatabaseTest
{
protected:
    // Names come back sorted, so two tables can be compared list against list. A table the catalog
    // does not know gives an empty list, not a failed query.
    QStringList columns(const QString &table)
    {
        db::SqlQuery q(db(), QStringLiteral("select column_name from information_schema.columns "
                                            "where table_schema = current_schema() and table_name = :t order by 1"));
        q.bind(QStringLiteral(":t"), table);
        EXPECT_TRUE(q.exec());
        QStringList l;
        while (q.next())
            l << q.text(0);
        return l;
    }
    // The catalog holds a length just for character types declared with one, so this suits such
    // columns alone.
    int width(const QString &table, const QString &column)
    {
        return SqlQuery::scalar(db(), QStringLiteral("select character_maximum_length from information_schema.columns "
                                                     "where table_schema = current_schema() and table_name = :t "
                                                     "and column_name = :c"),
                                {{QStringLiteral(":t"), table}, {QStringLiteral(":c"), column}})
            ->toInt();
    }
    using SqlQuery = db::SqlQuery;
};

TEST_F(SalesTablesTest, BothTableSetsHoldEveryColumnTheDocumentsWrite)
{
    // These lists are a lower bound: a column missing from a table fails, an additional one
    // passes.
    const QStringList header = QStringLiteral(
        "id typdok data kontrahid platnikid nip uzytkownikid dotyczytypdok resztadozaplaty standokumentu idkierowca "
        "idauto razemwartosc razemrabat odsetkiwartosc dotyczydokid kontoid nrdok kontrahnazwa regon miejscowosc "
        "kodpoczt ulicanumer odbiorcadok nrkartakierowca nrkartaauto razemvat odsetkiprocent datasprzedazy dodid "
        "licznikkm typtransakcji nrtransakcji mpk numerrej kartadrogowa poczta previd rodzkoszt kodkoszt kasaid akcyza "
        "walutaon walutaid walutakurs walutadzien walutarazemwartosc datamod splitpayment oddzialmagazynid stanobcy "
        "standokumentu2 nrkartatransakcja platniknazwa platniknip platnikmiejscowosc platnikkodpoczt platnikulicanumer "
        "platnikregon platnikpoczta platnikjst platniktp platnikkodkraju kontrahtp kontrahjst kontrahkodkraju ksef")
                                   .split(QLatin1Char(' '));
    const QStringList positions = QStringLiteral(
        "id poztransakcid nagldokrozchid poztowid poztownazwa vatsymbol lp ilosc vatwartproc cenajed jedsprzedid dodid "
        "rabatproc rabatwartosc kwota sww cenajednprzedrabatem ean nagltrid dotyczypozid cenakart walutacenajed "
        "premiowany uzytkownikid cenabazowa rabatreczny kompletid cenadystr odchylenie odchylenieproc")
                                      .split(QLatin1Char(' '));
    const QStringList lines = QStringLiteral(
        "id numer poztowid data typdok pozmagid vatwartproc vatsymbol uzytkownikid jedsprzedid ilosc cenajedn "
        "dokwtornyid rabattyp rabatwartosc typtransakcji ean kasaid halanr")
                                  .split(QLatin1Char(' '));
    const QStringList draws = {QStringLiteral("id"), QStringLiteral("pozmagid"), QStringLiteral("poztrid"),
                               QStringLiteral("ilosc")};
    for (int owner : {0, 1}) {
        const TSalesTables &t = SalesTables(owner);
        SCOPED_TRACE(t.NaglDokRozch.toStdString());
        const std::pair<QString, QStringList> sets[] = {
            {t.NaglDokRozch, header}, {t.PozDokRozch, positions}, {t.PozTrSprz, lines}, {t.PozTrPozMag, draws}};
        for (const auto &[table, wanted] : sets) {
            const QStringList have = columns(table);
            for (const QString &col : wanted)
                EXPECT_TRUE(have.contains(col)) << table.toStdString() << "." << col.toStdString();
        }
        EXPECT_EQ(width(t.NaglDokRozch, QStringLiteral("mpk")), 20);
        EXPECT_EQ(width(t.NaglDokRozch, QStringLiteral("kodkoszt")), 30);
        EXPECT_EQ(width(t.NaglDokRozch, QStringLiteral("rodzkoszt")), 30);
        EXPECT_EQ(width(t.NaglDokRozch, QStringLiteral("kartadrogowa")), 20);
    }
    // Compares the full lists of names, so a column added to one header or position table has to
    // be added to its twin; types are not compared.
    EXPECT_EQ(columns(QStringLiteral("nagldokrozch")), columns(QStringLiteral("nagldokrozchcpn")));
    EXPECT_EQ(columns(QStringLiteral("pozdokrozch")), columns(QStringLiteral("pozdokrozchcpn")));
    const QStringList extra = columns(QStringLiteral("dodnagrozch"));
    for (const char *col : {"uwagi", "uwagi1", "uwagi2", "nrwiniety", "nrdowodutozsamosci", "bogestosc", "botemperatura"})
        EXPECT_TRUE(extra.contains(QString::fromLatin1(col))) << col;

    EXPECT_EQ(SalesTables(1).NaglDokTableCode, 44);
    // Owner 7 gets the CPN set as well, not just owner 1.
    EXPECT_EQ(SalesTables(7).PozDokRozch, QStringLiteral("pozdokrozchcpn"));
    // A known name is matched without regard to case and returned in lower case; a name with
    // further SQL behind it gives an empty string.
    EXPECT_EQ(WhitelistedSalesTable(QStringLiteral("NaglDokRozchCPN")), QStringLiteral("nagldokrozchcpn"));
    EXPECT_EQ(WhitelistedSalesTable(QStringLiteral("nagldokrozch; drop table vat")), QString());
}

TEST_F(SalesTablesTest, SecondCurrentCounterOrCompanionRowIsRefused)
{
    // These four stand side by side: one with stan 0 and two with stan 1 in different years for
    // type 3, subtype 0, and one with stan 0 for subtype 1. Their repeated id 0 shows that the
    // refusals below come from other columns.
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rok) values (0, 3, 0, 5, 0, 2025)"));
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rok) values (0, 3, 0, 5, 1, 2024)"));
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rok) values (0, 3, 1, 5, 0, 2025)"));
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rok) values (0, 3, 0, 5, 1, 2023)"));
    // The first clashes with the stan 0 row although its year 2026 is new, so the year does not
    // count there. The second clashes with the stan 1 row of 2024. The other dokbasenr helps
    // neither.
    const char *refused[] = {
        "insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rok) values (0, 3, 0, 1, 0, 2026)",
        "insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rok) values (0, 3, 0, 1, 1, 2024)",
    };
    for (const char *sql : refused) {
        SqlQuery q(db(), QString::fromLatin1(sql));
        EXPECT_FALSE(q.exec()) << sql;
        // 23505 is PostgreSQL's unique violation; checking it keeps a mistyped statement from
        // passing as a refusal.
        EXPECT_EQ(q.error().sqlState, QStringLiteral("23505"));
    }
    exec(QStringLiteral("insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid) values (0, 5, 'a')"));
    SqlQuery second(db(), QStringLiteral("insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid) values (0, 5, 'b')"));
    EXPECT_FALSE(second.exec());
    EXPECT_EQ(second.error().sqlState, QStringLiteral("23505"));
}

TEST_F(SalesTablesTest, LitreTableAtBetweenBelowAndAboveItsRows)
{
    exec(QStringLiteral("insert into tablitr (id, idzb, wysokosc, objetosc) values "
                        "(0, 1, 100, 1000), (0, 1, 200, 3000), (0, 1, 300, 4000), (0, 2, 50, 7)"));
    struct Row
    {
        qint64 height;
        qint64 volume;
    };
    // Between two rows the volume runs in a straight line: 233 gives 3000 + 33 x 1000 / 100 =
    // 3330. Below the first row the line starts from zero, so 50 gives 500. Above the last row the
    // answer is 0, not an extended line.
    const Row rows[] = {{100, 1000}, {200, 3000}, {300, 4000}, {150, 2000}, {233, 3330}, {250, 3500},
                        {50, 500},   {1, 10},     {0, 0},      {301, 0},    {1000, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.height);
        EXPECT_EQ(ObjetoscZWysokosci(db(), 1, r.height), r.volume);
    }
    EXPECT_EQ(ObjetoscZWysokosci(db(), 2, 25), 4); // 3.5 rounds up
    EXPECT_EQ(ObjetoscZWysokosci(db(), 3, 25), 0);
    // The same line read backwards: 2000 lies halfway from 1000 to 3000, hence halfway from 100 to
    // 200. One unit above the largest volume gives 0.
    EXPECT_EQ(WysokoscZObjetosci(db(), 1, 2000), 150);
    EXPECT_EQ(WysokoscZObjetosci(db(), 1, 4000), 300);
    EXPECT_EQ(WysokoscZObjetosci(db(), 1, 4001), 0);
}

TEST_F(SalesTablesTest, GoodsKindOfAnItemAndSmallLookUps)
{
    test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .TypPozTow = 1});
    test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .TypPozTow = 2});
    test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 130});
    test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Gotówka", .Typ = 1});
    test::addBatch(db(), {.ID = 1, .PozTowId = 2, .Ilosc = test::C("1.5")});
    test::addBatch(db(), {.ID = 2, .PozTowId = 2, .Ilosc = test::C("2.25")});
    exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, ilosc) values (1, 2, 10)"));
    // Fuel quantity counts in hundredths: 1234 x 649 = 800866, divided by 100 and rounded gives
    // 8009. The other item keeps the plain product.
    EXPECT_EQ(WartoscPozycjiTowaru(db(), 1, Currency::fromInt(1234), Currency::fromInt(649)), 8009);
    EXPECT_EQ(WartoscPozycjiTowaru(db(), 2, Currency::fromInt(1234), Currency::fromInt(649)), 800866);
    // 500 works as 5 percent. The discount of one unit is rounded before multiplying: 0.5 becomes
    // 1, times 3 is 3. For fuel 32.45 becomes 32, and 32 x 1000 / 100 = 320. The unknown item 99
    // gives 0, whereas id 0 is reckoned like a plain article.
    const TRabat piec{true, 500};
    EXPECT_EQ(WartoscRabatuTowaru(db(), 10, piec, 0, Currency::fromInt(3)), 3);
    EXPECT_EQ(WartoscRabatuTowaru(db(), 10, piec, 99, Currency::fromInt(3)), 0);
    EXPECT_EQ(WartoscRabatuTowaru(db(), 649, piec, 1, Currency::fromInt(1000)), 320);
    EXPECT_TRUE(db::CzyPaliwo(db(), 1));
    EXPECT_FALSE(db::CzyPaliwo(db(), 2));
    EXPECT_FALSE(db::CzyPaliwo(db(), 99));
    // 130 is 128 + 2: the kind comes back without the 128 bit, which CzyFormaPlTyp128 reports on
    // its own.
    EXPECT_EQ(db::TypFormyPl(db(), 3), 2);
    EXPECT_EQ(db::TypFormyPl(db(), 99), 0);
    EXPECT_TRUE(db::CzyFormaPlTyp128(db(), 3));
    EXPECT_FALSE(db::CzyFormaPlTyp128(db(), 4));
    EXPECT_FALSE(db::CzyFormaPlTyp128(db(), 0));
    // Stock adds the batches to the pozmags row: 1.5 + 2.25 + 10 = 13.75, and raw() counts
    // ten-thousandths.
    EXPECT_EQ(db::StanMagGlob(db(), 2).raw(), 137500);
    EXPECT_EQ(db::StanMagGlob(db(), 1).raw(), 0);
}

TEST_F(SalesTablesTest, NamesByRecordIDThroughTheRecordLayer)
{
    exec(QStringLiteral("insert into miary (id, nazwa) values (1, 'Litr')"));
    test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Gotówka", .Typ = 1});
    exec(QStringLiteral("insert into auto (id, nrrej, nrinw) values (5, 'KR 12345', 'INW-7')"));
    test::addContractor(db(), {.ID = 6, .Nazwa = "Flota", .Logo = "FL", .TypKontrah = 8, .Opcje = 256});
    // Has neither kind nor options set, so both contractor checks must answer false for it.
    test::addContractor(db(), {.ID = 7, .Nazwa = "Zwykły"});
    db::TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    EXPECT_EQ(NazwaMiary(1, &manager), QStringLiteral("Litr"));
    // A missing unit falls back to "Szt.", while a missing payment form or car gives an empty
    // string.
    EXPECT_EQ(NazwaMiary(2, &manager), QStringLiteral("Szt."));
    EXPECT_EQ(NazwaFormyPl(4, &manager), QStringLiteral("Gotówka"));
    EXPECT_EQ(NazwaFormyPl(5, &manager), QString());
    EXPECT_EQ(NrRejAuta(5, &manager), QStringLiteral("KR 12345"));
    EXPECT_EQ(NrInwAuta(5, &manager), QStringLiteral("INW-7"));
    EXPECT_EQ(NrRejAuta(6, &manager), QString());
    EXPECT_EQ(contractors::LogoKontrahenta(6, &manager), QStringLiteral("FL"));
    EXPECT_TRUE(contractors::CzyFlotaZewnetrzna(6, &manager));
    EXPECT_FALSE(contractors::CzyFlotaZewnetrzna(7, &manager));
    EXPECT_TRUE(contractors::CzyKontrahentFaktoring(6, &manager));
    EXPECT_FALSE(contractors::CzyKontrahentFaktoring(7, &manager));
    EXPECT_FALSE(contractors::CzyKontrahentFaktoring(99, &manager));
    // No manager at all: the fallbacks.
    db::TOraDBManager idle;
    EXPECT_EQ(NazwaMiary(1, &idle), QStringLiteral("Szt."));
    manager.Done();
}

} // namespace
} // namespace vask::sales
