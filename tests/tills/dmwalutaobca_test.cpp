/*
 * Checks how foreign-currency positions kept in memory become receipt batches and pay-outs in the
 * database. The fixture's tests drive a TdmWalutaObca on a fresh station database: they add
 * positions to a document, write them where the test calls for it, and compare tables and list as
 * text. A pay-out lowers zostalo in walutaprzych, writes issue rows to walutarozch and links both
 * in walutaprzychrozch. Shortage, lock and overflow are forced to show that a failed write leaves
 * nothing behind. The last test starts from an empty database instead, since it builds an older
 * table layout itself.
 */
#include "tills/dmwalutaobca.h"

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using cash::EWaluta;
using cash::TdmWalutaObca;
using cash::TPozWaluty;

class WalutaObcaTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT leaves only the function it stands in, so the base SetUp returns here
        // even when no database could be opened; without this check the inserts below would run on
        // a closed connection.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values "
                            "(1, 'Euro', 'EUR', 4.2, 4.4, 1), (2, 'Dolar', 'USD', 3.9, 4.1, 1)"));
        w.SetOraSession(db());
        w.SetClock(zegar);
        w.SetUserID(7);
        // Nowy sets the document and the till back to 0, so it has to come before the setters that
        // follow, not after them.
        w.Nowy();
        w.SetDokID(500);
        w.SetTypDokID(59);
        w.SetKasaID(1);
        w.SetData(QDateTime(QDate(2026, 2, 1), QTime(12, 0)));
    }

    // A receipt batch of till 1 in euro (older ones first by 'data').
    void partia(int id, const char *ilosc, const char *kurs, const char *data, int kasa = 1)
    {
        // The one :ilosc value fills both ilosc and zostalo, so a batch starts with its whole
        // quantity still to be paid out. The currency is fixed at 1; a test that needs a batch in
        // another one changes the row afterwards.
        db::SqlQuery q(db(), QStringLiteral("insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, "
                                            "kasaid, data, dokid, typdokid) values (:id, 1, :kurs, :ilosc, :ilosc, "
                                            ":kasa, :data, 1, 59)"));
        q.bind(QStringLiteral(":id"), id);
        q.bind(QStringLiteral(":kurs"), C(kurs));
        q.bind(QStringLiteral(":ilosc"), C(ilosc));
        q.bind(QStringLiteral(":kasa"), kasa);
        q.bind(QStringLiteral(":data"), QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate));
        ASSERT_EXEC(q);
    }

    // The positions in list order, not sorted, so a comparison also checks their order. Each is
    // currency, quantity, rate, document position and, when it has one, the name: "1 15.00 4.30 1
    // EUR".
    std::string pozycje() const
    {
        std::string s;
        for (const TPozWaluty &p : w.vtPozWaluty()) {
            if (!s.empty())
                s += " | ";
            s += QStringLiteral("%1 %2 %3 %4%5")
                     .arg(p.WalutaID)
                     .arg(p.Ilosc.toDecimalString(2), p.Kurs.toDecimalString(2))
                     .arg(p.PozDokID)
                     .arg(p.Nazwa.isEmpty() ? QString() : QStringLiteral(" ") + p.Nazwa)
                     .toStdString();
        }
        return s;
    }

    // Declared before w, which waits through it: members are destroyed in reverse order, so the
    // clock outlives its user.
    ManualClock zegar;
    TdmWalutaObca w;
};

// Two batches of 100 must cover 150: the one of 10 January gives its whole 100, the one of 20
// January the other 50. Both cases draw on the batches alike; only the issue rows and the
// positions in memory differ.
TEST_F(WalutaObcaTest, APayOutTakesTheOldestBatchesFirst)
{
    struct Case
    {
        const char *name;
        const char *kurs;       // of the position
        const char *rozchody;   // issue rows: kurs ilosc
        const char *wPamieci;   // the positions afterwards
    } cases[] = {
        {"at the position's rate: one issue row", "4.30", "4.3000 150.0000", "1 150.00 4.30 3"},
        {"without a rate: a row and a position per batch rate", "0", "4.1000 100.0000 | 4.2000 50.0000",
         "1 100.00 4.10 3 | 1 50.00 4.20 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the batches, issues and links of the case before have
        // to go, or its half-used batches would count in this one.
        exec(QStringLiteral("delete from walutaprzychrozch; delete from walutarozch; delete from walutaprzych"));
        // The newer batch has the lower key: the date decides, not the key.
        partia(1, "100", "4.20", "2026-01-20T08:00:00");
        partia(2, "100", "4.10", "2026-01-10T08:00:00");
        // The user and the date are not set again after Nowy, yet the issue rows below must carry
        // user 7 and noon of 1 February.
        w.Nowy();
        w.SetDokID(500);
        w.SetTypDokID(59);
        w.SetKasaID(1);
        w.DodajPozycje(1, C("150"), C(c.kurs), 3, false);
        ASSERT_NO_THROW(w.ZapiszRozchod());
        EXPECT_EQ(rows("select walutaprzychid, zostalo from walutaprzych order by 1"), "1 50.0000 | 2 0.0000");
        EXPECT_EQ(rows("select kurs, ilosc from walutarozch order by kurs"), c.rozchody);
        EXPECT_EQ(rows("select walutaprzychid, ilosc from walutaprzychrozch order by 1"), "1 50.0000 | 2 100.0000");
        // With "distinct", the two issue rows of the second case must also fold into this one
        // line, so they have to share the same document data.
        EXPECT_EQ(rows("select distinct dokid, typdokid, pozdokid, kasaid, userid, data from walutarozch"),
                  "500 59 3 1 7 2026-02-01T12:00:00.000");
        EXPECT_EQ(pozycje(), c.wPamieci);
        // Two links in both cases: with a rate given, the single issue row is tied to both
        // batches; without one, each batch has an issue row of its own.
        EXPECT_EQ(rows("select count(*) from walutaprzychrozch a join walutarozch r using (walutarozchid)"), "2");
    }
}

// The boundary where a batch runs out just as the position is covered: the next batch must stay
// untouched and get no link for a quantity of zero.
TEST_F(WalutaObcaTest, ABatchHoldingExactlyWhatIsLeftEndsThePayOut)
{
    partia(1, "100", "4.10", "2026-01-10T08:00:00");
    partia(2, "100", "4.20", "2026-01-20T08:00:00");
    // Dated before the other two, so it would be drawn on first if the till were not part of the
    // choice.
    partia(3, "100", "4.20", "2026-01-05T08:00:00", 2); // another till's
    w.DodajPozycje(1, C("100"), C("4.30"), 3, false);
    ASSERT_NO_THROW(w.ZapiszRozchod());
    EXPECT_EQ(rows("select walutaprzychid, zostalo from walutaprzych order by 1"),
              "1 0.0000 | 2 100.0000 | 3 100.0000");
    EXPECT_EQ(rows("select walutaprzychid, ilosc from walutaprzychrozch"), "1 100.0000");
    // A second pay-out of the same position adds to its issue row.
    w.ZapiszRozchod();
    // The repeat takes its 100 from batch 2, as batch 1 is empty. Rate and document position are
    // the same, so the issue row grows from 100 to 200 while a second link is added.
    EXPECT_EQ(rows("select kurs, ilosc from walutarozch"), "4.3000 200.0000");
    EXPECT_EQ(rows("select count(*) from walutaprzychrozch"), "2");
}

// The dollar position can be paid, 1 out of the 5 in batch 9, but the euro one asks for 150 where
// 100 is left. The failure must therefore also undo the part that had already succeeded.
TEST_F(WalutaObcaTest, AShortageLeavesNothingOfThePayOut)
{
    partia(1, "100", "4.10", "2026-01-10T08:00:00");
    w.DodajPozycje(2, C("1"), C("4.00"), 4, false); // paid first, then rolled back with the rest
    w.DodajPozycje(1, C("150"), C("0"), 3, false);
    partia(9, "5", "4.00", "2026-01-01T08:00:00");
    // The helper writes batches in currency 1 only, so this one is turned into dollars here.
    exec(QStringLiteral("update walutaprzych set walutaid = 2 where walutaprzychid = 9"));
    // Taken before the attempt because a pay-out without a rate rewrites the list, splitting a
    // position by batch rate; a failed one must leave the list as it was.
    const std::string przed = pozycje();

    SCOPED_TRACE("inside the caller's transaction, which stays usable");
    {
        db::Transaction tx = db::Transaction::begin(db());
        try {
            w.ZapiszRozchod();
            ADD_FAILURE() << "no error";
        } catch (const EWaluta &e) {
            EXPECT_EQ(e.message(), QStringLiteral("WalutaObca.ZapiszRozchód Brak Waluty do rozchodowania"));
        }
        // Read while the caller's transaction is still open: the partial pay-out must be gone by
        // now, not only after a rollback by the caller. The commit below must then succeed.
        EXPECT_EQ(rows("select walutaprzychid, zostalo from walutaprzych order by 1"), "1 100.0000 | 9 5.0000");
        EXPECT_EQ(rows("select (select count(*) from walutarozch), (select count(*) from walutaprzychrozch)"), "0 0");
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(pozycje(), przed);

    SCOPED_TRACE("without one: nothing committed, no transaction left open");
    EXPECT_THROW(w.ZapiszRozchod(), EWaluta);
    // With no caller's transaction the pay-out has to end its own one when it fails; one left open
    // would take in whatever the session runs next.
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(rows("select walutaprzychid, zostalo from walutaprzych order by 1"), "1 100.0000 | 9 5.0000");
    EXPECT_EQ(rows("select (select count(*) from walutarozch), (select count(*) from walutaprzychrozch)"), "0 0");
}

TEST_F(WalutaObcaTest, ABatchLockedElsewhereIsRetriedFortyTimesQuarterSecondApart)
{
    partia(1, "100", "4.10", "2026-01-10T08:00:00");
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    // The row lock belongs to the transaction on the second connection, so it lasts until that one
    // commits, however long the query object lives.
    db::SqlQuery lock(inna, QStringLiteral("select 1 from walutaprzych where walutaprzychid = 1 for update"));
    ASSERT_EXEC(lock);
    w.DodajPozycje(1, C("30"), C("4.30"), 3, false);

    SCOPED_TRACE("held throughout: the lock's error after the last retry");
    try {
        w.ZapiszRozchod();
        ADD_FAILURE() << "no error";
    } catch (const EWaluta &e) {
        // 55P03 is PostgreSQL's code for a lock that is not available; the message has to pass it
        // on behind the name of the operation.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("WalutaObca.ZapiszRozchód 55P03"))) << e.what();
    }
    // Forty waits mean forty-one attempts, the first one being made without waiting; the waits add
    // up to 10000 ms.
    EXPECT_EQ(zegar.waits(), 40);
    EXPECT_EQ(zegar.waitedMs(), 40 * 250);
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(rows("select count(*) from walutarozch"), "0");

    SCOPED_TRACE("released on the third retry: paid once");
    zegar.onWait = [&](int n) {
        // The clock goes on counting from the 40 waits of the first pay-out, so 43 is the third
        // wait of this one. Committing there frees the row for the next attempt.
        if (n == 43)
            inna.commit();
    };
    ASSERT_NO_THROW(w.ZapiszRozchod());
    EXPECT_EQ(zegar.waits(), 43);
    // 100 less one payment of 30. Had an earlier attempt left its work behind, less would remain
    // and there would be more than one link.
    EXPECT_EQ(rows("select zostalo from walutaprzych"), "70.0000");
    EXPECT_EQ(rows("select ilosc from walutarozch"), "30.0000");
    EXPECT_EQ(rows("select count(*) from walutaprzychrozch"), "1");
}

// Adding under an existing key sums the quantities, here 10 + 5 = 15; another rate or another
// document position starts a new entry. The last argument asks for the currency's short name to be
// looked up.
TEST_F(WalutaObcaTest, PositionsAreKeyedByCurrencyRateAndDocumentPosition)
{
    w.DodajPozycje(1, C("10"), C("4.30"), 1, true);
    w.DodajPozycje(1, C("5"), C("4.30"), 1, true);
    w.DodajPozycje(1, C("5"), C("4.31"), 1, false);
    w.DodajPozycje(1, C("5"), C("4.30"), -2, false);
    w.DodajPozycje(3, C("1"), C("1"), 1, true); // no such currency: an empty name
    EXPECT_EQ(pozycje(), "1 15.00 4.30 1 EUR | 1 5.00 4.31 1 | 1 5.00 4.30 -2 | 3 1.00 1.00 1");
    // Editing sets the quantity instead of adding to it: 15 becomes 2, then 3. The name found
    // earlier stays although these calls do not ask for it.
    w.EdytujPozycje(1, C("2"), C("4.30"), 1, false);
    w.EdytujPozycje(1, C("3"), C("4.30"), 1, false);
    w.UsunPozycje(1, C("4.31"), 1);
    // Removing the same key a second time must do nothing, in particular not take a neighbouring
    // position.
    w.UsunPozycje(1, C("4.31"), 1);
    w.UsunPozycje(3, C("1"), 1);
    EXPECT_EQ(pozycje(), "1 3.00 4.30 1 EUR | 1 5.00 4.30 -2");
    w.Nowy();
    EXPECT_EQ(pozycje(), "");
    EXPECT_EQ(w.DokID(), 0);
    EXPECT_EQ(w.KasaID(), 0);
    EXPECT_EQ(w.Data(), QDateTime(QDate(2026, 2, 1), QTime(12, 0)));
}

TEST_F(WalutaObcaTest, TheValueRoundsEachProductToFourDecimalsHalfToEven)
{
    struct Case
    {
        const char *ilosc;
        long double kurs;
        const char *wartosc;
    } cases[] = {
        {"10.00", 4.12346L, "41.2350"}, // the rate is taken as 4.1235
        {"0.0001", 0.5L, "0.0000"},
        {"0.0003", 0.5L, "0.0002"},
        {"-0.0003", 0.5L, "-0.0002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ilosc);
        w.Nowy();
        w.DodajPozycje(1, C(c.ilosc), Currency::fromExtended(c.kurs), 1, false);
        EXPECT_EQ(w.GetWartoscWaluty().toDecimalString(), QString::fromLatin1(c.wartosc));
    }
    w.Nowy();
    EXPECT_EQ(w.GetWartoscWaluty(), Currency());
    w.DodajPozycje(1, C("10"), C("4.5"), 1, false);
    w.DodajPozycje(2, C("2"), C("4"), 1, false);
    // 10 x 4.5 + 2 x 4 = 45 + 8: the value is summed over positions of different currencies.
    EXPECT_EQ(w.GetWartoscWaluty(), C("53"));
}

TEST_F(WalutaObcaTest, ReceiptsAreWrittenReadBackAndReplaced)
{
    w.DodajPozycje(1, C("50"), C("4.30"), -1, false);
    w.DodajPozycje(2, C("20"), C("4.00"), -2, false);
    ASSERT_NO_THROW(w.ZapiszPrzychod());
    EXPECT_EQ(rows("select walutaid, kurs, ilosc, zostalo, dokid, typdokid, pozdokid, kasaid, userid, data "
                   "from walutaprzych order by walutaid"),
              "1 4.3000 50.0000 50.0000 500 59 -1 1 7 2026-02-01T12:00:00.000 | "
              "2 4.0000 20.0000 20.0000 500 59 -2 1 7 2026-02-01T12:00:00.000");
    EXPECT_EQ(rows("select count(*) from walutaprzych where walutaprzychid > 0"), "2");

    // A second object that knows only the document's number and type, so the till, the names and
    // the positions it shows must come from the database.
    TdmWalutaObca r(db());
    r.SetDokID(500);
    r.SetTypDokID(59);
    r.WczytajWalutePrzych(true);
    EXPECT_EQ(r.KasaID(), 1);
    ASSERT_EQ(r.vtPozWaluty().size(), 2);
    EXPECT_EQ(r.vtPozWaluty()[0].Nazwa, QStringLiteral("EUR"));
    // 50 x 4.30 + 20 x 4.00 = 215 + 80.
    EXPECT_EQ(r.GetWartoscWaluty(), C("295"));

    SCOPED_TRACE("stored rows of one key stay two positions");
    exec(QStringLiteral("insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, dokid, typdokid, "
                        "pozdokid, kasaid, data) values (0, 1, 4.3, 1, 1, 500, 59, -1, 1, '2026-03-01')"));
    r.WczytajWalutePrzych(false);
    // The row added by hand has the same currency, rate and document position as the first, but
    // loading must not merge them as DodajPozycje would. Three, not five, also shows that loading
    // replaces the list.
    EXPECT_EQ(r.vtPozWaluty().size(), 3);

    SCOPED_TRACE("replaced: the document's batches are the positions, once");
    w.UsunPozycje(2, C("4.00"), -2);
    // The old batches of document 500, the hand-made one among them, are deleted before the
    // remaining position is written, so one row is left.
    w.UsunZapiszPrzychod();
    EXPECT_EQ(rows("select walutaid, ilosc from walutaprzych where dokid = 500"), "1 50.0000");

    SCOPED_TRACE("another document's pay-outs are read by theirs");
    w.SetKasaID(1);
    // The euro position just stored as a receipt is now paid out of that very batch, which gives
    // the document an issue row to read back.
    w.ZapiszRozchod();
    r.WczytajWaluteRozch(true);
    EXPECT_EQ(r.vtPozWaluty().size(), 1);
    r.SetTypDokID(61);
    r.WczytajWaluteRozch(true);
    // Same number, other type: nothing matches, and the position loaded before must not linger in
    // the list.
    EXPECT_TRUE(r.vtPozWaluty().isEmpty());
}

TEST_F(WalutaObcaTest, AFailedReceiptIsReportedAndWritesNoneOfTheBatches)
{
    w.DodajPozycje(1, C("50"), C("4.30"), 1, false);
    // The first position could be stored on its own, so the empty table at the end shows that the
    // failure of the second takes it along. 22003 is PostgreSQL's code for a numeric value out of
    // range.
    w.DodajPozycje(1, Currency::fromInt(100000000000LL), C("4.30"), 2, false); // beyond the column
    try {
        w.ZapiszPrzychod();
        ADD_FAILURE() << "no error";
    } catch (const EWaluta &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("WalutaObca.ZapiszPrzychód 22003"))) << e.what();
    }
    EXPECT_EQ(rows("select count(*) from walutaprzych"), "0");
}

// The currencies' file reaches a station that has the old batch key, two
// currencies of one name and batches already; run again it changes nothing.
TEST(WalutaSchemaTest, TheCurrencyFileUpgradesAnOlderStationAndRunsAgain)
{
    // No template here: a ready station would already have the tables that this test has to create
    // in their old form.
    TestDatabase baza;
    ASSERT_TRUE(baza.isValid()) << baza.error().toStdString();
    const QSqlDatabase db = baza.db();
    auto exec = [&](const QString &sql) {
        const db::DbError e = db::execScript(db, sql);
        ASSERT_FALSE(e.isError()) << e.sqlState.toStdString() << " " << e.message.toStdString();
    };
    auto rows = [&](const char *sql) {
        db::SqlQuery q(db, QString::fromLatin1(sql));
        q.run();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << q.text(i);
            out << cols.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    for (const char *f : {"000_base.sql", "500_bit_key_functions.sql"})
        exec(db::stationSchemaText(QString::fromLatin1(f)));
    // The old layout on purpose: walutaprzych lacks the document and user columns, nothing keeps
    // currency names apart, and batch 5 is there to show that existing rows survive.
    exec(QStringLiteral(R"SQL(
create table walutaprzych (id integer primary key, data timestamp, walutaid integer, kurs numeric(14,4),
                           ilosc numeric(14,4), zostalo numeric(14,4), kasaid integer);
insert into walutaprzych values (5, '2026-01-01', 1, 4.3, 10, 10, 1);
create table waluta (walutaid integer primary key, nazwa varchar(40), skrot varchar(10), kursprzych numeric(14,4),
                     kursrozch numeric(14,4), aktywny integer default 1);
insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR'), (2, 'Euro', 'EU2'), (3, 'Dolar', 'USD');
)SQL"));
    const QString plik = db::stationSchemaText(QStringLiteral("751_currencies.sql"));
    exec(plik);
    // The second run meets its own result: the renamed currency must not be renamed again, nor the
    // batch changed.
    exec(plik);
    EXPECT_EQ(rows("select walutaprzychid, zostalo from walutaprzych"), "5 10.0000");
    EXPECT_EQ(rows("select walutaid, nazwa from waluta order by 1"), "1 Euro | 2 Euro 2 | 3 Dolar");
    db::SqlQuery dup(db, QStringLiteral("insert into waluta (walutaid, nazwa, skrot) values (9, 'Dolar', 'X')"));
    EXPECT_FALSE(dup.exec());
    // 23505 is a unique violation: once the duplicates are renamed, the database itself must
    // refuse a second "Dolar".
    EXPECT_EQ(dup.error().sqlState, QStringLiteral("23505"));
    // New rows get keys above the ones there.
    EXPECT_EQ(rows("insert into walutaprzych (walutaprzychid, walutaid) values (0, 1) returning walutaprzychid"), "6");
    // A key of 0, or null in the link table, asks for the next number. The batches go on after the
    // existing 5; these two tables are empty and begin at 1.
    EXPECT_EQ(rows("insert into walutarozch (walutarozchid, walutaid) values (0, 1) returning walutarozchid"), "1");
    EXPECT_EQ(rows("insert into walutaprzychrozch (walutaprzychrozchid) values (null) returning walutaprzychrozchid"),
              "1");
    EXPECT_EQ(rows("select count(*) from information_schema.columns where table_name = 'walutaprzych' and "
                   "column_name in ('dokid', 'typdokid', 'userid', 'pozdokid')"),
              "4");
}

} // namespace
} // namespace vask::test
