/*
 * Exercises the TAppDBTools calls against a real station database. Most tests insert a few rows
 * with plain SQL, call a tool on the fixture's connection and compare what comes back: a return
 * value, out parameters, an appended VirtualTable or a query the tool has filled in. The
 * payment-history test chains its calls, since the table collected by one tool is the input of the
 * next. The migration test goes through workstation settings written by the fixture instead of
 * rows.
 */
#include "db/session/apptools.h"

#include "apptoolsfixture.h"
#include "db/sql/sqlquery.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

TEST_F(AppToolsTest, GetDBVersionKeepsTwoTenApartFromTwoHundred)
{
    struct Row
    {
        int minor;
        int expected;
    };
    // Each expected value is major * 1000 + minor: 2.10 gives 2 * 1000 + 10 = 2010 and 2.100 gives
    // 2100. Joining the digits would give 210 for 2.10, which is below 2100 but also below 2.5.
    for (const Row r : {Row{128, 2128}, Row{10, 2010}, Row{100, 2100}, Row{5, 2005}, Row{0, 2000}}) {
        SCOPED_TRACE(r.minor);
        exec(QStringLiteral("update tablesver set majversion = 2, minversion = %1").arg(r.minor));
        EXPECT_EQ(TAppDBTools::GetDBVersion(db()), r.expected);
    }
    // A table without a row reads as 0, which stays distinct from version 2.0 (2000).
    exec(QStringLiteral("delete from tablesver"));
    EXPECT_EQ(TAppDBTools::GetDBVersion(db()), 0);
}

TEST_F(AppToolsTest, ColumnLookupIgnoresCase)
{
    struct Row
    {
        const char *table, *column;
        bool expected;
    };
    // The last case asks for "id", a column poztow does have, so the answer must depend on the
    // table as well as on the column.
    const Row rows[] = {{"POZTOW", "typpoztow", true}, {"poztow", "TYPPOZTOW", true}, {"PozTow", "TypPozTow", true},
                        {"poztow", "no_such_column", false}, {"no_such_table", "id", false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.table);
        SCOPED_TRACE(r.column);
        EXPECT_EQ(TAppDBTools::CzyIstniejeKolumna(QString::fromLatin1(r.table), QString::fromLatin1(r.column), db()),
                  r.expected);
    }
}

TEST_F(AppToolsTest, SingleRowLookups)
{
    exec(QStringLiteral("insert into poztow (id, typpoztow) values (7, 3)"));
    exec(QStringLiteral("insert into tankowania (id, poztrsprzid) values (40, 0)"));
    exec(QStringLiteral("insert into tankarch (id, poztrsprzid) values (5, 900)"));
    // Row 3 is the newest for document 12 but carries table code 18, so a lookup by document alone
    // would return its nines. Of the two rows with code 104, the later one is expected.
    exec(QStringLiteral("insert into paytermtr (id, docid, tabledok, issuedate, transactiontype, workstationid, workerid, amount) values (1, 12, 104, '2026-01-01 10:00', 1, 3, 4, 10.5), "
                        "(2, 12, 104, '2026-01-02 10:00', 2, 5, 6, 99.1234), (3, 12, 18, '2026-01-03', 9, 9, 9, 1)"));
    // "Karta A" has both the lower id and the earlier name, so the expected 8 holds whichever of
    // the two orders the forms.
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (9, 1, 'Karta B', 4), (8, 1, 'Karta A', 4)"));

    EXPECT_EQ(TAppDBTools::GetTypPozTow(7, db()), 3);
    EXPECT_EQ(TAppDBTools::GetTypPozTow(8, db()), 0);
    EXPECT_EQ(TAppDBTools::FindTankInArch(900, db()), 5);
    EXPECT_EQ(TAppDBTools::FindTankInArch(901, db()), 0);
    EXPECT_TRUE(TAppDBTools::SavePozTrSprzInTank(40, 777, db()));
    EXPECT_EQ(TAppDBTools::GetPozTrSprzFromTank(40, db()), 777);
    EXPECT_EQ(TAppDBTools::GetPozTrSprzFromTank(41, db()), 0);

    int ws = -1, worker = -1, type = -1;
    Currency amount = Currency::fromInt(1);
    TAppDBTools::GetInfoFromPayTermTr(12, 104, ws, worker, type, amount, db());
    // The raw amount counts ten-thousandths: 99.1234 becomes 991234.
    EXPECT_EQ(std::tuple(ws, worker, type, amount.raw()), std::tuple(5, 6, 2, qint64(991234)));
    // Document 13 has no transaction. The out parameters still hold 5, 6, 2 and 99.1234 here, so
    // the zeros prove that a miss clears them.
    TAppDBTools::GetInfoFromPayTermTr(13, 104, ws, worker, type, amount, db());
    EXPECT_EQ(std::tuple(ws, worker, type, amount.raw()), std::tuple(0, 0, 0, qint64(0)));

    int fp = -1;
    QString name;
    TAppDBTools::GetFormaPlatnosciFromType(4, fp, name, db());
    EXPECT_EQ(fp, 8);
    EXPECT_EQ(name, QStringLiteral("Karta A"));
    TAppDBTools::GetFormaPlatnosciFromType(77, fp, name, db());
    EXPECT_EQ(fp, 0);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(AppToolsTest, PaymentFormsOfADocumentAndTheirHistory)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (4, 1, 'Karta', 4)"));
    // Document id 50 appears under two table codes, as ids are unique only within a kind of
    // document. Type 12 must find rows 1 and 3, type 2 only row 2.
    exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota) values (1, 50, 104, 1, 0, 10.5), (2, 50, 18, 4, 14, 20), (3, 50, 104, 4, 0, 5)"));
    exec(QStringLiteral("insert into uzytkownik (id, imie, nazwisko) values (3, 'Jan', 'Nowak')"));

    VirtualTable vt;
    TAppDBTools::GetFormaPlatnosciFromDok(50, 12, 0, vt, db());
    EXPECT_EQ(vt.rows.size(), 2); // a receipt: table code 104
    EXPECT_EQ(vt.fields.last(), QStringLiteral("idVersion"));
    exec(QStringLiteral("update fpldok set formaplid = 4 where id = 1"));
    // The call appends to vt, so the two rows of version 0 stay and two of version 1 follow. The
    // third argument ends up in the last column, idVersion. Row 1 changed from form 1 to form 4 in
    // between, which makes the versions differ.
    TAppDBTools::GetFormaPlatnosciFromDok(50, 12, 1, vt, db());
    ASSERT_EQ(vt.rows.size(), 4);
    EXPECT_EQ(vt.rows.at(0).last().toInt(), 0);
    EXPECT_EQ(vt.rows.at(3).last().toInt(), 1);

    VirtualTable sales;
    TAppDBTools::GetFormaPlatnosciFromDok(50, 2, 0, sales, db());
    EXPECT_EQ(sales.rows.size(), 1); // any other type: table code 18

    // Document number, date and user id come from callbacks, so document 50 needs no header row.
    // The user's name is still read from uzytkownik.
    FplHistoryLookups lookups;
    lookups.documentNumber = [](int, int) { return QStringLiteral("PA/1"); };
    lookups.documentDate = [](int, int) { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); };
    lookups.userId = [] { return 3; };
    lookups.workstation = 2;
    lookups.clock = &clock;
    TAppDBTools::SaveFormaPlatnosciHistoryFromDok(50, 12, vt, lookups, db());
    // The history rows carry table code 115, not the 104 of the payments they came from. Their
    // date is the clock's time, not the document date of 1 March.
    EXPECT_EQ(rows(QStringLiteral("select tabledok, dokid, doktype, doknumer, formaplid, formaplnazwa, formaplkwota, "
                                  "formaplversion, to_char(data, 'YYYY-MM-DD HH24:MI'), uzytkowniknazwa, stanowiskoid "
                                  "from fploperacje order by id")),
              "115 50 12 PA/1 1 Gotówka 10.5000 0 2026-04-01 08:00 Nowak Jan 2 | "
              "115 50 12 PA/1 4 Karta 5.0000 0 2026-04-01 08:00 Nowak Jan 2 | "
              "115 50 12 PA/1 4 Karta 10.5000 1 2026-04-01 08:00 Nowak Jan 2 | "
              "115 50 12 PA/1 4 Karta 5.0000 1 2026-04-01 08:00 Nowak Jan 2");
}

TEST_F(AppToolsTest, PaymentMethodsWithTerminalsAndFilters)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (2, 0, 'Stara', 1), "
                        "(4, 1, 'Karta', 4)"));
    // Terminal A shows its own name; B has useterminalname 0 and shows its method's name, "Karta".
    // The third is inactive and must not appear.
    exec(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, cancelenabled, withoutprint) values (1, 1, 'Terminal A', 1, 4, 7, 1, 1, 0), "
                        "(2, 1, 'Terminal B', 0, 4, 8, 2, 1, 0), (3, 0, 'Wyłączony', 1, 4, 7, 3, 1, 0)"));
    struct Row
    {
        bool onlyTerminals;
        int workstation, onlyMethod;
        std::string expected;
    };
    // A method with terminals gives one row per terminal, while one without gives a single row
    // with zeros for both. Zero as workstation or method means no filter. Workstation 7 drops
    // terminal B but keeps "Gotówka", which is tied to no workstation, unless onlyTerminals is
    // set.
    const Row cases[] = {
        {false, 0, 0, "1 Gotówka 0 0 | 4 Karta 2 8 | 4 Terminal A 1 7"},
        {true, 0, 0, "4 Karta 2 8 | 4 Terminal A 1 7"},
        {false, 7, 0, "1 Gotówka 0 0 | 4 Terminal A 1 7"},
        {false, 0, 1, "1 Gotówka 0 0"},
        {true, 8, 4, "4 Karta 2 8"},
        {true, 9, 0, ""},
        {false, 0, 4, "4 Karta 2 8 | 4 Terminal A 1 7"},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(c.expected);
        SqlQuery q(db());
        TAppDBTools::ReplacePaymentMethodsWithTerminals(q, c.onlyTerminals, c.workstation, c.onlyMethod);
        // The tool fills in the query and leaves running it to the caller.
        q.run();
        QStringList got;
        while (q.next())
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.text(QStringLiteral("id")), q.text(QStringLiteral("nazwa")),
                            q.text(QStringLiteral("configid")), q.text(QStringLiteral("workstationid")));
        EXPECT_EQ(got.join(QStringLiteral(" | ")).toStdString(), c.expected);
    }
}

TEST_F(AppToolsTest, NothingToMigrateKeepsTheTableAndIsDone)
{
    exec(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, cancelenabled, withoutprint) values (99, 1, 'Stary', 1, 4, 1, 1, 1, 0)"));
    // The station has a terminal id and a worker but is disabled, so it gives nothing to migrate.
    // Row 99 must survive, and the clock's time is returned all the same.
    terminal(QStringLiteral("KASA2"), 12, QStringLiteral("6"), false);
    EXPECT_EQ(TAppDBTools::MigratePaymentTerminalsRegistrySettings(db(), &clock), t1);
    EXPECT_EQ(rows(QStringLiteral("select id from paytermconfiguration")), "99");
}

