/*
 * Checks a newly created station database from three sides: the start's structure check, the
 * stored function fillwzd5 and the keys that the tables assign. Each test works through the
 * fixture, which opens a main session on the same database parameters and collects the messages it
 * shows. SQL run through the fixture's own connection prepares the rows or takes objects away, and
 * the tests then compare query results or message texts.
 */
#include "db/session/sessiontestsupport.h"

#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

std::string s(const QString &t) { return t.toStdString(); }

class FreshStationTest : public StationDatabaseTest
{
protected:
    std::unique_ptr<TdmMainODAC> session()
    {
        const ConnectionParams p = database().params();
        MainODACVariables v = varsFor(p);
        v.CheckStructuresOn = true;
        // The session receives pointers to the fixture's messages and clock, so it must be
        // destroyed before the fixture is.
        auto m = std::make_unique<TdmMainODAC>(v, envFor(p, &messages, &clock));
        EXPECT_TRUE(m->Connected());
        return m;
    }
    QString scalar(const QString &sql)
    {
        SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec()) << s(q.error().message);
        // A query without rows gives a null string, which fails a comparison with an expected key
        // instead of reading past the result.
        return q.next() ? q.text(0) : QString();
    }
    RecordingMessages messages;
    FakeClock clock;
};

} // namespace

// The start's structure check passes on a new station database, without a message.
TEST_F(FreshStationTest, NewDatabasePassesTheStructureCheck)
{
    auto m = session();
    EXPECT_TRUE(m->CheckStructures());
    // A passing check that still showed something fails here, once per message and with its text.
    for (const auto &shown : messages.shown)
        ADD_FAILURE() << s(shown.text);
}

// The check really looks: a table or a procedure taken away stops the start,
// naming what is missing.
TEST_F(FreshStationTest, AMissingTableOrProcedureStopsTheStart)
{
    struct Case
    {
        const char *drop;
        const char *named;
    };
    // The objects are dropped in lower case but expected in upper case; the function needs its
    // argument type to be dropped, while the message gives the bare name.
    const Case cases[] = {
        {"drop table cardtrans", "TABLE nie odnaleziono następujących obiektów: CARDTRANS."},
        {"drop table pozkorprzych", "TABLE nie odnaleziono następujących obiektów: POZKORPRZYCH."},
        {"drop function fillwzd5(numeric)", "PROCEDURE nie odnaleziono następujących obiektów: FILLWZD5."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drop);
        // PostgreSQL can undo a drop, so the rollback below restores the object and the next case
        // misses only its own.
        exec(QStringLiteral("begin"));
        exec(QString::fromUtf8(c.drop));
        messages.shown.clear();
        {
            auto m = session();
            EXPECT_FALSE(m->CheckStructures());
        }
        exec(QStringLiteral("rollback"));
        // The assertion stops the test before shown[0] is read from an empty list.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.named))) << s(messages.shown[0].text);
    }
}

// The credit issues of a report: the customer's delivery notes of the report's
// period, summed per customer; a second fill replaces the first.
TEST_F(FreshStationTest, CreditIssuesOfAReportArePerCustomerWithinItsPeriod)
{
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado) values "
                        "(7, '2026-03-01 06:00', '2026-03-02 06:00')"));
    // Alfa gets 100 + 50 = 150 from two notes and Beta 30 from one. The row with kontrahid 0 lies
    // within the period but is expected in no sum.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, data, kontrahid, kontrahnazwa, nip, razemwartosc) values "
        "(1, 3, '2026-03-01 10:00', 5, 'Alfa', '111', 100),"
        "(2, 29, '2026-03-02 06:00', 5, 'Alfa', '111', 50),"   // the period's last moment counts
        "(3, 3, '2026-03-01 06:00', 5, 'Alfa', '111', 1000),"  // its first does not
        "(4, 3, '2026-03-01 12:00', 6, 'Beta', '222', 30),"
        "(5, 1, '2026-03-01 12:00', 6, 'Beta', '222', 900),"   // an invoice is no credit issue
        "(6, 3, '2026-03-01 12:00', 0, 'Gotówka', '', 70)"))
        ;
    // This leftover row of report 7 must be gone after the first fill, otherwise "stare" would
    // appear as a third row.
    exec(QStringLiteral("insert into wzd5 (id, naglid, kontrahnazwa, kwotabrutto, counttr) values (99, 7, 'stare', 1, 1)"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        exec(QStringLiteral("select fillwzd5(7)"));
        SqlQuery q(db(), QStringLiteral("select kontrahnazwa, nip, kwotabrutto, counttr from wzd5 "
                                        "where naglid = 7 order by kontrahnazwa"));
        ASSERT_EXEC(q);
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4").arg(q.text(0), q.text(1), q.text(2), q.text(3));
        EXPECT_EQ(rows, QStringList({QStringLiteral("Alfa 111 150 2"), QStringLiteral("Beta 222 30 1")}));
    }
    // Only report 7 exists, so the call for 8 has to fail as an SQL error rather than fill nothing
    // silently.
    SqlQuery bad(db(), QStringLiteral("select fillwzd5(8)"));
    EXPECT_FALSE(bad.exec());
}

// New rows of the structure tables get their keys from their sequences.
TEST_F(FreshStationTest, StructureTablesFillTheirKeys)
{
    struct Case
    {
        const char *insert;
        const char *key;
    };
    // Both 0 and null stand for a key still to be assigned. Each table expects 1 because nothing
    // has drawn from its sequence yet.
    const Case cases[] = {
        {"insert into cardtrans (cardtransid, nrtransakcji) values (0, 1) returning cardtransid", "1"},
        {"insert into sapexport (sapexpid, typ) values (0, 16) returning sapexpid", "1"},
        {"insert into naglkorprzych (id, nrdok) values (0, 'K/1') returning id", "1"},
        {"insert into pozkorprzych (id, naglkorprzychid) values (null, 1) returning id", "1"},
        {"insert into punktykki (id, nrkarty) values (0, '1') returning id", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.insert);
        EXPECT_EQ(scalar(QString::fromUtf8(c.insert)), QString::fromUtf8(c.key));
    }
}
