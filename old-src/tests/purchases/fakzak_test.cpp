// Purchase invoices from receipts: VAT summaries in numeric, the duplicate
// rule with its unique index, and the typed gross amount.

#include "purchases/receipts/fakzak.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace vask::purchases {
namespace {

// Builds receipts, positions and corrections with plain SQL, lets TdmFakZak make purchase invoices
// from them and compares the rows left in the invoice tables. A test inserts the receipt first,
// then the positions and corrections that refer to its id, and chooses the ids itself so that the
// expected rows can name them. Expected rows are one text, with columns parted by a space and rows
// by " | ". The race test adds two sessions of its own and a thread, and depends on the order of
// insert, wait and commit.
class FakZakTest : public test::StationDatabaseTest
{
protected:
    // A receipt of supplier 5 with its supplier number, issued on wyst.
    void pz(int id, const QString &nr, const QString &wyst = QStringLiteral("2024-03-04"), int kontrah = 5)
    {
        // The arrival date is left null, so an invoice made from such a receipt carries the note
        // about the missing date. The number is pasted into the statement as it is, so test
        // numbers must hold no apostrophe or percent sign.
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok, kontrahid, data, datawystdokzak, "
                            "datawplywfak, formaplid, terminpl) values (%1, 5, 'PZ/%1', '%2', %3, '2024-03-05 10:00', "
                            "'%4', null, 2, 14)")
                 .arg(id)
                 .arg(nr)
                 .arg(kontrah)
                 .arg(wyst));
    }
    void poz(int id, int pz, const char *netto, int vat, int symbol)
    {
        // The net amount is passed as text so that 10.005 reaches the database exactly, which a
        // double could not hold. The rate is in hundredths of a percent: 2300 is read back as
        // 23.00.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, cenajed, zakupnetto, "
                            "vatprocent, vatsymbol) values (%1, %2, 1, 1, 0, %3, %4, %5)")
                 .arg(id)
                 .arg(pz)
                 .arg(QString::fromLatin1(netto))
                 .arg(vat)
                 .arg(symbol));
    }
    // A correction of receipt pz keeping the value of position pozId before it.
    void korekta(int id, int pz, const QString &data, int pozId, const char *przed, const QString &nr = QStringLiteral("K/1"))
    {
        // The correction's id serves for its header and its single position alike. The one date is
        // used as document, issue and arrival date, and payment falls 7 days later.
        exec(QStringLiteral("insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, nrdokzak, datawystdokzak, "
                            "datawplywudokzak, formaplid, terminpl) values (%1, %2, 'PZK/%1', '%3', '%4', '%3', '%3', 2, 7);"
                            "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, zakupnetto) values "
                            "(%1, %1, %5, %6)")
                 .arg(id)
                 .arg(pz)
                 .arg(data, nr)
                 .arg(pozId)
                 .arg(QString::fromLatin1(przed)));
    }
};

TEST_F(FakZakTest, OneVatRowPerRateEachNetRoundedBeforeSumming)
{
    // The spaces around the number are deliberate: the header is expected to hold it trimmed, as
    // FV/77.
    pz(1, QStringLiteral("  FV/77 "));
    poz(1, 1, "10.005", 2300, 1);  // 10.01 and 2.30
    poz(2, 1, "10.005", 2300, 1);  // 10.01 and 2.30
    poz(3, 1, "99.99", 800, 2);    // 99.99 and 8.00
    TdmFakZak fz(db());
    QString msg;
    const qint32 id = fz.CreateFakturaZakupuKorektyOddzielnie(1, msg);
    ASSERT_GT(id, 0);
    // A note, not a failure: the invoice is still made and its id is positive.
    EXPECT_EQ(msg, QStringLiteral("Brak formy daty wpływu faktury zakupu na dokumencie PZ. "));
    // Each net is rounded before it is added, so 10.01 + 10.01 gives 20.02; adding the raw 10.005
    // twice would give 20.01. The two 23% positions share one row, with VAT 2.30 + 2.30 = 4.60.
    EXPECT_EQ(rows(QStringLiteral("select vatprocent, vatsymbol, netto, vat, brutto from fakzakvat where fakzaknaglid = %1 "
                                  "order by vatsymbol").arg(id)),
              "23.00 1 20.02 4.60 24.62 | 8.00 2 99.99 8.00 107.99");
    // Receipt date missing: the issue date; payment 14 days after the issue.
    EXPECT_EQ(rows("select nrdok, kontrahentid, datawyst, datawplywu, dataplatnosci, formaplid from fakzaknagl"),
              "FV/77 5 2024-03-04T00:00:00.000 2024-03-04T00:00:00.000 2024-03-18T00:00:00.000 2");
    EXPECT_EQ(rows("select pzid, typpzid from fakzakpz"), "1 1");
}

TEST_F(FakZakTest, ALineCorrectedTwiceCountsItsFirstValueAndEachCorrectionItsChange)
{
    pz(1, QStringLiteral("FV/1"));
    poz(1, 1, "100", 2300, 1);  // now 60 after two corrections: 100 -> 80 -> 60
    korekta(20, 1, QStringLiteral("2024-04-01"), 1, "100", QStringLiteral("K/1"));
    korekta(21, 1, QStringLiteral("2024-05-01"), 1, "80", QStringLiteral("K/2"));
    // The position holds the present value, while each correction keeps the value before it. The
    // invoice must therefore take 100 from the first correction and not 60 from the position.
    exec(QStringLiteral("update pozdokprzych set zakupnetto = 60 where id = 1"));
    TdmFakZak fz(db());
    QString msg;
    const qint32 f = fz.CreateFakturaZakupuKorektyOddzielnie(1, msg);
    const qint32 k1 = fz.CreateFakturaZakupuKorektaKorektyOddzielnie(20, msg);
    const qint32 k2 = fz.CreateFakturaZakupuKorektaKorektyOddzielnie(21, msg);
    auto vat = [this](qint32 id) {
        return rows(QStringLiteral("select netto, vat, brutto from fakzakvat where fakzaknaglid = %1").arg(id));
    };
    EXPECT_EQ(vat(f), "100.00 23.00 123.00");
    // The first correction is worth the next one's earlier value less its own, 80 - 100 = -20,
    // with VAT of -4.60.
    EXPECT_EQ(vat(k1), "-20.00 -4.60 -24.60");
    // The last correction has no later one to look at, so the position's present value counts: 60
    // - 80 = -20.
    EXPECT_EQ(vat(k2), "-20.00 -4.60 -24.60");
    EXPECT_EQ(rows(QStringLiteral("select kontrahentid, nrdok, dataplatnosci from fakzaknagl where fakzaknaglid = %1").arg(k1)),
              "5 K/1 2024-04-08T00:00:00.000");
    // The link's type tells which table pzid points into: 1 for a receipt, 3 for a correction.
    EXPECT_EQ(rows("select pzid, typpzid from fakzakpz order by pzid"), "1 1 | 20 3 | 21 3");
}

TEST_F(FakZakTest, TheDuplicateRuleCountsSupplierNumberAndYear)
{
    struct Przypadek
    {
        int id;
        const char *nr;
        const char *wyst;
        int kontrah;
        bool utworzona;
    };
    // The rows build on each other in this order: row 2 is a duplicate only because row 1 has
    // already made its invoice. Rows 3 and 4 differ from row 1 in just the year or just the
    // supplier.
    const Przypadek przypadki[] = {
        {1, "FV/1", "2024-03-04", 5, true},
        {2, "FV/1", "2024-12-31", 5, false}, // the same year
        {3, "FV/1", "2025-01-02", 5, true},  // another year
        {4, "FV/1", "2024-03-04", 6, true},  // another supplier
        {5, "   ", "2024-03-04", 5, true},   // blank numbers never repeat
        {6, "", "2024-03-04", 5, true},
    };
    TdmFakZak fz(db());
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.id);
        pz(p.id, QString::fromLatin1(p.nr), QString::fromLatin1(p.wyst), p.kontrah);
        QString msg;
        const qint32 id = fz.CreateFakturaZakupuKorektyOddzielnie(p.id, msg);
        EXPECT_EQ(id > 0, p.utworzona) << id;
        if (!p.utworzona) {
            // The refusal comes back in place of an id, as a value that is not positive, so
            // callers have to test for more than zero.
            EXPECT_EQ(id, TdmFakZak::kDuplikat);
            // Only the end is compared, because the note about the missing arrival date stands
            // before it.
            EXPECT_TRUE(msg.endsWith(QStringLiteral("Faktura zakupu już została wystawiona do wybranego PZ ")));
        }
    }
    // Three spaces and an empty number are both stored as a single space, hence two such headers.
    EXPECT_EQ(rows("select count(*) from fakzaknagl where nrdok = ' '"), "2");
    QString msg;
    pz(7, QString());
    fz.CreateFakturaZakupuKorektyOddzielnie(7, msg);
    EXPECT_TRUE(msg.contains(QStringLiteral("Brak numeru faktury zakupu na dokumencie PZ. ")));
}

TEST_F(FakZakTest, TwoUsersRacingForOneInvoiceMakeOneHeader)
{
    // B has inserted the invoice and not committed yet, so A's duplicate test
    // sees nothing and A's insert waits on the unique index; B commits, and
    // A answers the duplicate instead of a second header.
    pz(1, QStringLiteral("FV/9"));
    QSqlDatabase sesjaA = database().openConnection(QStringLiteral("uzytkownikA"));
    QSqlDatabase sesjaB = database().openConnection(QStringLiteral("uzytkownikB"));
    // Held in an optional so that B's transaction can be ended in the middle of the test, before
    // the thread is joined.
    std::optional<db::Transaction> txB;
    txB.emplace(db::Transaction::begin(sesjaB));
    // B's date is in July and the receipt's in March, but both are in 2024, so they count as the
    // same invoice.
    db::SqlQuery b(sesjaB, QStringLiteral("insert into fakzaknagl (fakzaknaglid, nrdok, kontrahentid, datawyst, datawplywu) "
                                          "values (0, 'FV/9', 5, '2024-07-01', '2024-07-01')"));
    b.run();
    qint32 wynikA = 0;
    QString msgA;
    std::string bladA;
    // Atomic because the loop below reads it while A is still running. The other results of A are
    // plain variables and may be read only after the join, unless koniecA is already set.
    std::atomic<bool> koniecA{false};
    std::thread a([&] {
        // An exception that left the thread's function would end the whole program, so its text is
        // kept for the check below.
        try {
            TdmFakZak fz(sesjaA);
            wynikA = fz.CreateFakturaZakupuKorektyOddzielnie(1, msgA);
        } catch (const std::exception &e) {
            bladA = e.what();
        }
        koniecA = true;
    });
    // A must come to wait on B's row; it cannot finish before B commits.
    bool czeka = false;
    const auto start = std::chrono::steady_clock::now();
    // Ends when A is seen waiting, when A has finished without waiting, or after 10 seconds, so a
    // broken index fails the test instead of hanging it.
    while (!czeka && !koniecA && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        // In PostgreSQL an insert that meets an uncommitted row with the same unique key waits for
        // that row's transaction, shown as a lock on 'transactionid'. The database name and pid
        // leave out waits elsewhere and this query's own session.
        czeka = rows("select count(*) > 0 from pg_stat_activity where wait_event_type = 'Lock' "
                     "and wait_event = 'transactionid' and datname = current_database() and pid <> pg_backend_pid()") == "true";
        if (!czeka)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // This must not be an ASSERT: returning here would destroy a thread that was not joined, which
    // ends the program.
    EXPECT_TRUE(czeka) << "A never waited for B: " << bladA;
    // The commit has to come before the join, since A cannot go on until B's transaction is over.
    txB->commitOrThrow();
    txB.reset();
    a.join();
    EXPECT_EQ(bladA, "");
    EXPECT_EQ(wynikA, TdmFakZak::kDuplikat);
    EXPECT_EQ(msgA, QStringLiteral("Brak formy daty wpływu faktury zakupu na dokumencie PZ. "
                                   "Faktura zakupu już została wystawiona do wybranego PZ "));
    // The one header is B's. A must leave nothing behind, neither a VAT row nor a link to the
    // receipt.
    EXPECT_EQ(rows("select count(*) from fakzaknagl union all select count(*) from fakzakvat union all "
                   "select count(*) from fakzakpz"),
              "1 | 0 | 0");
}

TEST_F(FakZakTest, TheTypedGrossAmountIsReadWithoutTheProgramsFormatAndUpdatedOnTheSecondCall)
{
    struct Przypadek
    {
        const char *tekst;
        const char *kwota;
    };
    // A space or a no-break space may group the thousands, and a comma or a point may start the
    // decimals. Text that is no number gives 0 and no error.
    const Przypadek przypadki[] = {{"1 234,56", "1234.56"}, {"1234.56", "1234.56"}, {"1\u00a0234,5", "1234.5"},
                                   {"abc", "0"},            {"", "0"},             {"-12,30", "-12.3"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(TdmFakZak::KwotaZTekstu(QString::fromUtf8(p.tekst)),
                  Currency::fromDecimalString(QString::fromLatin1(p.kwota)).value());
    }
    pz(1, QStringLiteral("FV/3"));
    TdmFakZak fz(db());
    // The receipt has no positions, so the typed amount is the only value: it becomes the gross of
    // one VAT row with rate and net at 0.
    fz.InsertWartSprzBrutto(1, QStringLiteral("1 234,56"));
    EXPECT_EQ(rows("select h.nrdok, h.dataplatnosci, v.vatprocent, v.netto, v.brutto from fakzaknagl h join fakzakvat v "
                   "using (fakzaknaglid)"),
              "FV/3 2024-03-05T10:00:00.000 0.00 0.00 1234.56");
    // The second call for the same receipt must change the existing row. "abc" reads as 0, so the
    // earlier 1234.56 becomes 0.00.
    fz.InsertWartSprzBrutto(1, QStringLiteral("abc"));
    EXPECT_EQ(rows("select count(*), min(brutto) from fakzakvat"), "1 0.00");
    // The header and the link to the receipt must not be doubled by the second call either.
    EXPECT_EQ(rows("select count(*) from fakzaknagl union all select count(*) from fakzakpz"), "1 | 1");
}

} // namespace
} // namespace vask::purchases
