/*
 * Tests the document number generator against a live database: each test seeds counter rows in
 * doknrgnr, draws numbers through a generator session and then compares the number text, the
 * stored counters, the log entries and often the count of server round trips. A number is taken in
 * two steps, a reservation that hands out a text and a row id, and a confirmation that writes the
 * counter. The later tests draw the same numbers through the quicker calls and hold them to the
 * result of the plain steps. Many tests draw on a second connection while the checks read through
 * the fixture's own, so the checks see committed work alone.
 */
#include "db/storage/doknrgen.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/connection.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/manualclock.h"
#include "support/roundtrips.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <functional>
#include <barrier>
#include <thread>

#include <gtest/gtest.h>

namespace vask::db {
namespace {

// The expected texts depend on this moment: the year gives the "/26" endings and the 2026 in the
// counter rows, and the month gives the 3 in "1/0012/3/26". Moving it to another year also changes
// which seeded rows count as last year's.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

// The fixture gives each test a fixed clock, its own log state and freshly read generator
// settings, with helpers that seed counters and read them back as text.
class DokNrGenTest : public test::StationDatabaseTest
{
protected:
    // Setup runs in a fixed order: the database first, then the log state, then the settings, and
    // last the removal of old log files, so that logText() starts from nothing.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base setup leaves that function alone, not this one, so without
        // this check the rest would run on a station database that was not set up.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        // The generator keeps its settings for the whole process, so a station number or pattern
        // written by one test would otherwise show up in the numbers of the next.
        db::ResetDokNrSettings();
        // Earlier lines of the process's log folder are not this test's.
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("GeneratorDok*")}, QDir::Files))
            QFile::remove(GetLogFolder() + f);
    }
    void TearDown() override
    {
        // The settings are dropped here as well as in SetUp, so tests of other fixtures in the
        // same process do not inherit them.
        db::ResetDokNrSettings();
        m_log.reset();
    }

    // The session is given the address of the fixture's clock, not a copy, so a generator must not
    // outlive the fixture. The tests keep theirs in local variables for that reason.
    std::unique_ptr<db::TDokNrGen> generator(const QSqlDatabase &session) { return db::TDokNrGen::CreateSession(session, &clock); }
    std::unique_ptr<db::TDokNrGen> generator() { return generator(db()); }

    // Seeds one counter row. The base is the last number given, so a base of 41 makes the next
    // number 42. With stan 0 the row is the current counter and with stan 1 the archive of its
    // year; rodzaj 1 makes the row count on over the years.
    void counterRow(int typ, int sub, int base, int rok, int stan = 0, int rodzaj = 0, const char *pattern = nullptr)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan, rodzaj, "
                                            "pattern) values (0, :t, :s, :b, :r, :st, :ro, :p)"));
        q.bind(QStringLiteral(":t"), typ).bind(QStringLiteral(":s"), sub).bind(QStringLiteral(":b"), base);
        q.bind(QStringLiteral(":r"), rok).bind(QStringLiteral(":st"), stan).bind(QStringLiteral(":ro"), rodzaj);
        // A missing pattern is bound as a null QString rather than an empty text, which keeps a
        // row without a pattern apart from one whose pattern is "".
        q.bind(QStringLiteral(":p"), pattern ? QString::fromLatin1(pattern) : QString());
        ASSERT_EXEC(q);
    }
    // Gives the rows of one kind as "subtype stan year base", joined by " | ". For example "0 0
    // 2026 1 | 0 1 2025 57" is a current counter at 1 for 2026 and an archive that stopped at 57
    // in 2025. The order by clause makes the text stable enough to compare whole.
    std::string counters(int typ)
    {
        return rows(QStringLiteral("select doksubtyp, stan, rok, dokbasenr from doknrgnr where doktyp = %1 "
                                   "order by doksubtyp, stan, rok").arg(typ));
    }
    // Joins the generator's log files in name order. Callers note the length of this text before a
    // draw and later cut it at that offset, which works as long as new entries land at the end.
    QString logText()
    {
        QString all;
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("GeneratorDok*")}, QDir::Files, QDir::Name)) {
            QFile file(GetLogFolder() + f);
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    // The log's entries after its first 'before' characters, without their
    // times (and without the day's header, which only the first entry writes).
    QString entriesSince(int before)
    {
        QString entries;
        for (QString line : logText().mid(before).split(QLatin1Char('\n'))) {
            line = line.trimmed();
            // Empty lines and lines that begin with a dash are skipped, because the header is
            // written once a day and would appear in the first of two compared draws but not in
            // the second.
            if (line.isEmpty() || line.startsWith(QLatin1Char('-')))
                continue;
            // Cuts a leading time such as "10:00:00.123", with or without the fraction, so that
            // two draws compare equal by their words alone.
            line.remove(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d[.,]?\\d*")));
            entries += line.trimmed() + QLatin1Char('\n');
        }
        return entries;
    }

    // Declared before m_log, which holds its address: members are destroyed in reverse order, so
    // the clock is still there when the log state goes.
    test::ManualClock clock{kNow};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

// The reservation makes the missing row with base 0 and answers base + 1, but leaves the base
// alone. Cancelling therefore has nothing to undo, and the next reservation offers 1 again; the
// base becomes 1 at ReleaseOK.
TEST_F(DokNrGenTest, FirstNumberOfAKindIsOneAndOnlyTheConfirmationCounts)
{
    auto gen = generator();
    QString nr;
    qint32 id = 0;
    gen->GetDokNr(3, 0, nr, id);
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(counters(3), "0 0 2026 0");
    gen->ReleaseCancel(id);
    EXPECT_EQ(counters(3), "0 0 2026 0");
    gen->GetDokNr(3, 0, nr, id);
    EXPECT_EQ(gen->ReleaseOK(nr, id), 1);
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    EXPECT_EQ(counters(3), "0 0 2026 1");
    EXPECT_TRUE(logText().contains(QStringLiteral("GetDokNr TypDok=3 Nr=1")));
    EXPECT_TRUE(logText().contains(QStringLiteral("ReleaseOK Nr= 1")));

    // Nothing reserved: 8, nothing written, the pattern for 0.
    auto other = generator();
    EXPECT_EQ(other->ReleaseOK(nr, 0), 8);
    EXPECT_EQ(counters(3), "0 0 2026 1");

    // GetNewDokNr reserves and confirms in one call, so each call moves the counter: the first
    // gives 2 and the second 3. The overload with an integer returns the bare counter, the one
    // with a text applies the pattern.
    qint32 bare = 0;
    EXPECT_TRUE(gen->GetNewDokNr(3, 0, bare));
    EXPECT_EQ(bare, 2);
    EXPECT_TRUE(gen->GetNewDokNr(3, 0, nr));
    EXPECT_EQ(nr, QStringLiteral("3/0000/26"));
}

// Writers make a generator session for each document: the sessions of one
// connection share the prepared read of the counter row, which the first
// one prepared, and the first use of a kind makes its row in one round trip.
TEST_F(DokNrGenTest, SessionsOfOneConnectionPrepareTheCounterReadOnce)
{
    // LIKE compares letter case in PostgreSQL, so this text has to match the generator's read as
    // it is written there. Rewording that statement makes the count 0 and fails the test, even if
    // the sharing still works.
    const QString przygotowane = QStringLiteral(
        "select count(*) from pg_prepared_statements where statement like '%from DokNrGnr where DokTyp = $1%'");
    auto pierwsza = generator();
    QString nr;
    qint32 id = 0;
    pierwsza->GetDokNr(3, 0, nr, id);
    EXPECT_EQ(pierwsza->ReleaseOK(nr, id), 1);
    EXPECT_EQ(rows(przygotowane), "1");
    auto druga = generator();
    druga->GetDokNr(4, 0, nr, id);
    EXPECT_EQ(druga->ReleaseOK(nr, id), 1);
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    EXPECT_EQ(rows(przygotowane), "1");

    // The transaction is opened before the round trips are counted, so its BEGIN is not among the
    // three. Kind 5 has no row yet, while kinds 3 and 4 got theirs above, outside a transaction.
    db::Transaction tx(db());
    ASSERT_TRUE(tx.isActive());
    test::RoundTrips rt(db());
    druga->GetDokNr(5, 0, nr, id);
    // Looked for, made (savepoint, insert and release at once), read again.
    EXPECT_EQ(rt.count(), 3);
    EXPECT_EQ(druga->ReleaseOK(nr, id), 1);
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(counters(5), "0 0 2026 1");
}

// The change of year is split over the two steps. The reservation copies the 2025 row to an
// archive row and offers 1, while the current row still says 2025 and 57. The confirmation then
// moves the current row to 2026 with base 1.
TEST_F(DokNrGenTest, NewYearArchivesTheOldCounterAndBackDatedDocumentsContinueIt)
{
    counterRow(3, 0, 57, 2025);
    auto gen = generator();
    QString nr;
    qint32 id = 0;
    gen->GetDokNr(3, 0, nr, id);
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    EXPECT_EQ(counters(3), "0 0 2025 57 | 0 1 2025 57");
    EXPECT_EQ(gen->ReleaseOK(nr, id), 1);
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    EXPECT_EQ(counters(3), "0 0 2026 1 | 0 1 2025 57");
    EXPECT_TRUE(logText().contains(QStringLiteral("ReleaseOK ZMIANA ROK Nr= 1"))) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("Przeniesienie do archiwum TypDok=3 na rok 2025")));

    // Dated in the old year: the archive counter goes on, the current row stays.
    const QDateTime dec(QDate(2025, 12, 30), QTime(12, 0));
    // The year of the document's date chooses the counter. December 2025 lies before the current
    // row's 2026, so the archive row goes from 57 to 58 and the text ends in "/25".
    EXPECT_TRUE(gen->GetNewDokNr(3, 0, dec, nr));
    EXPECT_EQ(nr, QStringLiteral("58/0000/25"));
    EXPECT_EQ(counters(3), "0 0 2026 1 | 0 1 2025 58");

    // A year without an archive row gets one.
    EXPECT_TRUE(gen->GetNewDokNr(3, 0, QDateTime(QDate(2023, 5, 1), QTime(8, 0)), nr));
    EXPECT_EQ(nr, QStringLiteral("1/0000/23"));
    EXPECT_EQ(counters(3), "0 0 2026 1 | 0 1 2023 1 | 0 1 2025 58");
    EXPECT_TRUE(logText().contains(QStringLiteral("Nowe archiwum TypDok=3 na rok 2023")));
    EXPECT_TRUE(gen->GetNewDokNr(3, 0, nr));
    EXPECT_EQ(nr, QStringLiteral("2/0000/26"));
}

// Kinds 14, 28 and 50 count on by their number, any other kind when its row has rodzaj 1. From
// base 10 in 2025 the next number is 11 and not 1, and no archive row appears.
TEST_F(DokNrGenTest, ContinuousKindsNeverRestart)
{
    for (int typ : {14, 28, 50})
        counterRow(typ, 0, 10, 2025);
    counterRow(5, 0, 10, 2025, 0, 1); // continuous by its row
    for (int typ : {14, 28, 50, 5}) {
        SCOPED_TRACE(typ);
        auto gen = generator();
        qint32 nr = 0;
        EXPECT_TRUE(gen->GetNewDokNr(quint16(typ), 0, nr));
        EXPECT_EQ(nr, 11);
        QString text;
        // A date in the old year changes the printed year alone: the text is "12/0000/25", yet the
        // number comes from the one running counter and the row keeps 2026.
        EXPECT_TRUE(gen->GetNewDokNr(quint16(typ), 0, QDateTime(QDate(2025, 6, 1), QTime(8, 0)), text));
        EXPECT_EQ(text, QStringLiteral("12/0000/25"));
        EXPECT_EQ(counters(typ), "0 0 2026 12");
    }
    // A new row of these kinds is continuous.
    auto gen = generator();
    qint32 nr = 0;
    EXPECT_TRUE(gen->GetNewDokNr(14, 3, nr));
    // Rows made by the generator for kind 14 get rodzaj 1 by themselves. Kind 3 was not drawn in
    // this test, so its query finds no rows and gives an empty text.
    EXPECT_EQ(rows("select rodzaj from doknrgnr where doktyp = 14 and doksubtyp = 3"), "1");
    EXPECT_EQ(rows("select rodzaj from doknrgnr where doktyp = 3"), "");
}

TEST_F(DokNrGenTest, PatternsAndTheirLength)
{
    const QDateTime d(QDate(2024, 7, 9), QTime(9, 0));
    struct Row
    {
        const char *pattern;
        qint32 counter;
        const char *text;
    };
    // The day, the month and the two-digit year come from the date, and the station 12 is padded
    // to "0012". An unknown letter disappears together with its percent sign, so "A%N%xB" leaves
    // "AB" and shows that %N is not %n. In "%%n" the second percent is taken as the unknown letter
    // and the n stays as plain text. A percent at the end is dropped, and an empty pattern gives
    // the bare counter.
    const Row rows[] = {
        {"%n/%s/%r", 57, "57/0012/24"}, {"%n", 57, "57"},           {"", 57, "57"},
        {"%d.%m-%n", 3, "9.7-3"},       {"A%N%xB", 1, "AB"},        {"%n%", 5, "5"},
        {"%n/%r/I", 8, "8/24/I"},       {"%%n", 4, "n"},
        {"12345678901234567%n", 123, "12345678901234567123"}, // 20 characters
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(db::ExpandDokNrPattern(QString::fromLatin1(r.pattern), r.counter, d, 12), QString::fromLatin1(r.text));
    }
    try {
        // The limit applies to the expanded text, not to the pattern: 17 characters and the
        // counter 123 make 20 and pass in the table above, while 1234 makes 21 and raises.
        db::ExpandDokNrPattern(QStringLiteral("12345678901234567%n"), 1234, d, 12);
        ADD_FAILURE() << "21 characters accepted";
    } catch (const db::EDokNrGenerator &e) {
        EXPECT_STREQ(e.what(), "Wygenerowano numer dokumentu o długości przekraczjącej 20 znaków.");
    }

    // The row's own pattern beats the caller's; "%n" on both steps gives the bare counter.
    counterRow(9, 0, 4, 2026, 0, 0, "KP/%n/%r");
    // This row has no pattern of its own, which lets the caller's "%n-X" apply: base 0 gives
    // "1-X".
    counterRow(27, 0, 0, 2026);
    auto gen = generator();
    QString nr;
    qint32 id = 0;
    gen->GetDokNrEx(9, 0, QStringLiteral("%n-X"), nr, id);
    EXPECT_EQ(nr, QStringLiteral("KP/5/26"));
    EXPECT_EQ(gen->ReleaseOKEx(QStringLiteral("%n"), nr, id), 1);
    EXPECT_EQ(nr, QStringLiteral("5"));
    gen->GetDokNrEx(27, 0, QStringLiteral("%n-X"), nr, id);
    EXPECT_EQ(nr, QStringLiteral("1-X"));
    // A reservation that expands too long raises already.
    counterRow(29, 0, 0, 2026, 0, 0, "ABCDEFGHIJKLMNOPQRST%n");
    EXPECT_THROW(gen->GetDokNr(29, 0, nr, id), db::EDokNrGenerator);
}

TEST_F(DokNrGenTest, PatternAndStationNumberComeFromTheSettings)
{
    // The settings are written before the test makes its first generator, because the first
    // reading is the one that stays.
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    ASSERT_TRUE(reg.WriteString(QStringLiteral("Dokumenty"), QStringLiteral("DokNrPattern"), QStringLiteral("%n/%s/%m/%r")));
    ASSERT_TRUE(reg.WriteInteger(QStringLiteral("SAP"), QStringLiteral("NrStacji"), 12));
    auto gen = generator();
    EXPECT_EQ(gen->NrStacji(), 12);
    QString nr;
    EXPECT_TRUE(gen->GetNewDokNr(3, 0, nr));
    // Traced through "%n/%s/%m/%r": counter 1, station 12 padded to four digits, month 3 and year
    // 26 from the fixture's clock.
    EXPECT_EQ(nr, QStringLiteral("1/0012/3/26"));
    // Read once per process: a later change waits for the next start.
    ASSERT_TRUE(reg.WriteInteger(QStringLiteral("SAP"), QStringLiteral("NrStacji"), 13));
    EXPECT_EQ(generator()->NrStacji(), 12);
}

// A reservation neither locks the row nor holds its number, so both sessions are offered 42 from
// base 41. The confirmation counts from the base it finds then and rewrites the text: the first
// keeps 42 and the second gets 43. Callers must use the text as it stands after ReleaseOK.
TEST_F(DokNrGenTest, TwoConnectionsReserveTheSameNumberAndConfirmTwoNumbers)
{
    counterRow(1, 0, 41, 2026);
    QSqlDatabase second = database().openConnection(QStringLiteral("second_workstation"));
    ASSERT_TRUE(second.isOpen());
    auto a = generator();
    auto b = generator(second);
    QString na, nb;
    qint32 ia = 0, ib = 0;
    a->GetDokNr(1, 0, na, ia);
    b->GetDokNr(1, 0, nb, ib);
    EXPECT_EQ(na, QStringLiteral("42/0000/26"));
    EXPECT_EQ(nb, QStringLiteral("42/0000/26"));
    EXPECT_EQ(a->ReleaseOK(na, ia), 1);
    EXPECT_EQ(b->ReleaseOK(nb, ib), 1);
    EXPECT_EQ(na, QStringLiteral("42/0000/26"));
    EXPECT_EQ(nb, QStringLiteral("43/0000/26"));
    EXPECT_EQ(counters(1), "0 0 2026 43");
}

// Both threads ask for a kind without a row at the same moment, 25 times over with a new kind for
// each round. Whoever makes the row, both must get the same id, and two confirmations must leave
// one row with base 2.
TEST_F(DokNrGenTest, RacingFirstUsesOfAKindLeaveOneCounterRow)
{
    constexpr int rounds = 25;
    const db::ConnectionParams params = database().params();
    std::barrier sync(2);
    // Each thread writes to its own half, and the main thread reads the ids after both joins.
    std::atomic<qint32> ids[2][rounds] = {};
    std::atomic<int> failures{0};
    auto user = [&](int who) {
        // A Qt connection belongs to the thread that made it and is known by its name, so each
        // thread opens its own under a name of its own.
        const QString name = QStringLiteral("racer_%1").arg(who);
        {
            QSqlDatabase conn = db::openPostgres(name, params);
            auto gen = db::TDokNrGen::CreateSession(conn, &clock);
            for (int i = 0; i < rounds; ++i) {
                // The barrier stands outside the try block so that a round that throws is counted
                // and the thread still arrives at the next one. Were it skipped, the other thread
                // would wait for ever.
                sync.arrive_and_wait();
                try {
                    QString nr;
                    qint32 id = 0;
                    gen->GetDokNr(quint16(100 + i), 0, nr, id);
                    ids[who][i] = id;
                    if (gen->ReleaseOK(nr, id) != 1)
                        ++failures;
                } catch (const std::exception &) {
                    ++failures;
                }
            }
        }
        // Closed after the inner block, when the connection handle and the generator using it are
        // gone; Qt does not want a connection removed while handles to it are alive.
        db::closeConnection(name);
    };
    std::thread t0(user, 0), t1(user, 1);
    t0.join();
    t1.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ids[0][i].load(), ids[1][i].load());
        EXPECT_EQ(counters(100 + i), "0 0 2026 2");
    }
}

// These counters know no year, so their row carries rok 0. The ForCom pair goes from 9999 back to
// 1, while the TERVIK pair goes on to 10000 and returns to 1 after 99999.
TEST_F(DokNrGenTest, TerminalServerCountersWrap)
{
    auto gen = generator();
    qint32 id = 0;
    QString nr;
    gen->GetDokNrForCom(34, 7, id, nr);
    EXPECT_EQ(nr, QStringLiteral("1"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(gen->ReleaseOKForCom(nr, id), 1);
    EXPECT_EQ(nr, QStringLiteral("1"));
    exec(QStringLiteral("update doknrgnr set dokbasenr = 9999 where doktyp = 34 and doksubtyp = 7"));
    gen->GetDokNrForCom(34, 7, id, nr);
    EXPECT_EQ(nr, QStringLiteral("1"));
    gen->ReleaseOKForCom(nr, id);
    EXPECT_EQ(nr, QStringLiteral("1"));
    EXPECT_EQ(counters(34), "7 0 0 1");

    exec(QStringLiteral("update doknrgnr set dokbasenr = 9999 where doktyp = 34 and doksubtyp = 7"));
    gen->GetDokNrTERVIK(34, 7, id, nr);
    EXPECT_EQ(nr, QStringLiteral("10000"));
    // The base is changed between the two steps to show that the confirmation works out the wrap
    // afresh: 10000 was reserved, but from the base 99999 it answers 1.
    exec(QStringLiteral("update doknrgnr set dokbasenr = 99999 where doktyp = 34 and doksubtyp = 7"));
    gen->ReleaseOKTERVIK(nr, id);
    EXPECT_EQ(nr, QStringLiteral("1"));

    // The id reserved above now points to no row. The confirmation must raise and name that id
    // rather than make a new row or hand out a number.
    exec(QStringLiteral("delete from doknrgnr where doktyp = 34"));
    try {
        gen->ReleaseOKForCom(nr, id);
        ADD_FAILURE() << "no error for a vanished row";
    } catch (const db::EDokNrGenerator &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nie znaleziono rekordu dla identyfiaktora ID=%1!").arg(id));
    }
}

TEST_F(DokNrGenTest, VanishedRowDecrementAndLimit)
{
    counterRow(42, 0, 5, 2026);
    auto gen = generator();
    QString nr;
    qint32 id = 0;
    gen->GetDokNr(42, 0, nr, id);
    exec(QStringLiteral("delete from doknrgnr where doktyp = 42"));
    try {
        gen->ReleaseOK(nr, id);
        ADD_FAILURE() << "no error for a vanished row";
    } catch (const db::EDokNrGenerator &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nie znaleziono rekordu dla identyfiaktora ID=%1!").arg(id));
    }
    // After a confirmation that found no row there is no number to take back, so the decrement
    // answers false.
    EXPECT_FALSE(gen->Module().DecDokNR());

    counterRow(42, 0, 5, 2026);
    EXPECT_TRUE(gen->GetNewDokNr(42, 0, nr));
    EXPECT_EQ(counters(42), "0 0 2026 6");
    // Takes back the number the session gave last: base 6 returns to 5.
    EXPECT_TRUE(gen->Module().DecDokNR());
    EXPECT_EQ(counters(42), "0 0 2026 5");
    EXPECT_TRUE(logText().contains(QStringLiteral("GetDokNr dekrementacja numeru ID=")));

    gen->GetDokNr(42, 0, nr, id);
    // With base 5 the next number would be 6, which is over the limit of 5, so the confirmation
    // starts again at 1. The limit serves one confirmation and is 0 afterwards; a caller that
    // wants it again has to set it again.
    gen->Module().SetMaxDokNR(5);
    gen->ReleaseOK(nr, id);
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    EXPECT_EQ(gen->Module().MaxDokNR(), 0);

    counterRow(25, 0, 0, 2026);
    counterRow(25, 1, 3, 2026);
    // True here does not mean that a counter moved. Base 0 stays 0, base 3 goes to 2, and the call
    // for 2025 finds no current row of that year and leaves the 2 as it is.
    EXPECT_TRUE(gen->DecDokNrByTypAndData(25, 0, 2026));
    EXPECT_TRUE(gen->DecDokNrByTypAndData(25, 1, 2026));
    EXPECT_TRUE(gen->DecDokNrByTypAndData(25, 1, 2025));
    EXPECT_EQ(counters(25), "0 0 2026 0 | 1 0 2026 2");
}

TEST_F(DokNrGenTest, ADeletedDocumentGivesBackOnlyTheCurrentRowsLastNumber)
{
    const QDateTime w2026(QDate(2026, 3, 2), QTime(10, 0));
    struct Case
    {
        const char *name;
        int typ, rokBiezacy, licznik;
        const char *nrDok;
        QDateTime data;
        bool cofniety;
    } cases[] = {
        {"the last number given", 3, 2026, 7, "7/0000/26", w2026, true},
        {"an older number", 3, 2026, 7, "6/0000/26", w2026, false},
        {"the current row is of another year", 3, 2025, 7, "7/0000/26", w2026, false},
        {"a counter at zero", 3, 2026, 0, "0/0000/26", w2026, false},
        {"no number", 3, 2026, 7, "", w2026, false},
        {"a continuous kind counts over the years", 14, 2025, 7, "7/0000/26", w2026, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from doknrgnr"));
        counterRow(c.typ, 0, c.licznik, c.rokBiezacy);
        // An archive row and a row of another subtype stand beside the current one; both must come
        // out with 30 and 9 whatever the case.
        counterRow(c.typ, 0, 30, 2024, 1);
        counterRow(c.typ, 1, 9, c.rokBiezacy);
        EXPECT_EQ(generator()->CofnijNumerDokumentu(quint16(c.typ), 0, QString::fromLatin1(c.nrDok), c.data),
                  c.cofniety);
        const int potem = c.cofniety ? c.licznik - 1 : c.licznik;
        EXPECT_EQ(counters(c.typ), QStringLiteral("0 0 %1 %2 | 0 1 2024 30 | 1 0 %1 9").arg(c.rokBiezacy).arg(potem).toStdString());
    }
}

TEST_F(DokNrGenTest, FailedWriteOfTheConfirmedNumberIsLoggedRaisedAndUnlocks)
{
    counterRow(1, 0, 7, 2026);
    // The trigger refuses updates but not inserts or reads, so the reservation still works and the
    // failure falls on the write of the confirmed number.
    exec(QStringLiteral("create function refuse_counter() returns trigger language plpgsql as $$ "
                        "begin raise exception 'licznik zablokowany'; end $$"));
    exec(QStringLiteral("create trigger refuse_counter before update on doknrgnr for each row "
                        "execute function refuse_counter()"));
    // The generator gets a connection of its own. A row lock it left behind would then make the
    // "for update nowait" on the fixture's connection fail at the end, which a session does not do
    // to itself.
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    auto gen = generator(writer);
    QString nr;
    qint32 id = 0;
    gen->GetDokNr(1, 0, nr, id);
    EXPECT_THROW(gen->ReleaseOK(nr, id), db::DbException);
    QFile err(GetLogFolder() + QStringLiteral("vask_err.log"));
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    // The number in the entry is the one that could not be written, 8 from base 7, and the
    // server's own message has to follow it.
    const QString errors = QString::fromUtf8(err.readAll());
    EXPECT_TRUE(errors.contains(QStringLiteral("Blad zapisu numeru dok. DOKID = %1 DOKBASENR = 8 Err: ").arg(id)))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("licznik zablokowany")));
    EXPECT_TRUE(logText().contains(QStringLiteral("Blad zapisu numeru dok. DOKID = %1").arg(id)));
    // The row lock went with the failed confirmation, and so did the number.
    EXPECT_FALSE(db::inTransaction(writer));
    EXPECT_EQ(rows(QStringLiteral("select dokbasenr from doknrgnr where id = %1 for update nowait").arg(id)), "7");
}

TEST_F(DokNrGenTest, OwnSessionCommitsAtOnceCallersTransactionIsJoined)
{
    counterRow(4, 2, 0, 2026);
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    auto gen = generator(writer);
    QString nr;
    {
        // Inside the caller's transaction the generator does not commit. The fixture's connection
        // still reads base 0, and the rollback takes the number back, so the next draw, outside a
        // transaction, gives 1 again and is committed at once.
        db::Transaction tr(writer);
        ASSERT_TRUE(tr.isActive());
        EXPECT_TRUE(gen->GetNewDokNr(4, 2, nr));
        EXPECT_EQ(counters(4), "2 0 2026 0"); // not seen before the caller commits
        tr.rollback();
    }
    EXPECT_EQ(counters(4), "2 0 2026 0");
    EXPECT_TRUE(gen->GetNewDokNr(4, 2, nr));
    EXPECT_EQ(nr, QStringLiteral("1/0000/26"));
    EXPECT_EQ(counters(4), "2 0 2026 1");
    {
        db::Transaction tr(writer);
        EXPECT_TRUE(gen->GetNewDokNr(4, 2, nr));
        EXPECT_TRUE(tr.commit());
    }
    EXPECT_EQ(counters(4), "2 0 2026 2");
}

// Inside a transaction both steps at once give what the two steps give, one
// after the other: the same numbers, counters and log lines, for a first use,
// a counter of this year, a new year (with its archive row), the continuous
// kinds, a back-dated document, a row pattern and a limit.
TEST_F(DokNrGenTest, BothStepsAtOnceInsideATransactionGiveWhatTheTwoStepsGive)
{
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    struct Case
    {
        const char *name;
        int typ;
        QDateTime date;
        qint32 max;
        bool oneTrip; // both steps in one round trip
        std::function<void()> rows;
    };
    const QDateTime dec(QDate(2025, 12, 30), QTime(12, 0));
    // One round trip is enough when a current row exists and its number can simply be raised. A
    // missing row, a change of year, a date in an earlier year or a limit needs more. A row of
    // 2027 counts as current in 2026 and is not restarted.
    const Case cases[] = {
        {"first use", 3, {}, 0, false, [] {}},
        {"this year", 1, {}, 0, true, [&] { counterRow(1, 0, 41, 2026); }},
        {"new year", 3, {}, 0, false, [&] { counterRow(3, 0, 57, 2025); }},
        {"new year, archive there", 3, {}, 0, false, [&] { counterRow(3, 0, 57, 2025); counterRow(3, 0, 50, 2025, 1); }},
        {"continuous kind", 14, {}, 0, true, [&] { counterRow(14, 0, 10, 2025); }},
        {"continuous row", 5, {}, 0, true, [&] { counterRow(5, 0, 10, 2025, 0, 1); }},
        {"year ahead", 6, {}, 0, true, [&] { counterRow(6, 0, 3, 2027); }},
        {"back-dated", 3, dec, 0, false, [&] { counterRow(3, 0, 4, 2026); counterRow(3, 0, 57, 2025, 1); }},
        {"row pattern", 9, {}, 0, true, [&] { counterRow(9, 0, 4, 2026, 0, 0, "KP/%n/%r"); }},
        {"limit", 42, {}, 5, false, [&] { counterRow(42, 0, 5, 2026); }},
    };
    struct Outcome
    {
        QString nr;
        int rc = 0;
        std::string counters;
        QString log;
        int trips = 0;
    };
    // Runs one case from an empty table. The rows are seeded and committed on the fixture's
    // connection before the writer's transaction begins, and the counters are read after its
    // commit, because the two connections do not see each other's open work.
    const auto draw = [&](const Case &c, bool atOnce) {
        exec(QStringLiteral("delete from doknrgnr"));
        c.rows();
        const int logBefore = int(logText().size());
        Outcome o;
        {
            auto gen = generator(writer);
            db::Transaction tr(writer);
            EXPECT_TRUE(tr.isActive());
            // Set for each draw anew, since each draw has its own generator and a confirmation
            // uses the limit up.
            gen->Module().SetMaxDokNR(c.max);
            if (atOnce) {
                // Made after the transaction has begun, so that neither BEGIN nor the later COMMIT
                // is counted as part of the call.
                test::RoundTrips rt(writer);
                EXPECT_TRUE(rt.ok());
                o.rc = gen->GetDokNrOK(quint16(c.typ), 0, o.nr, c.date);
                o.trips = rt.count();
            } else {
                qint32 id = 0;
                gen->GetDokNr(quint16(c.typ), 0, o.nr, id, c.date);
                o.rc = gen->ReleaseOK(o.nr, id);
            }
            EXPECT_TRUE(tr.commit());
        }
        o.counters = counters(c.typ);
        o.log = entriesSince(logBefore);
        return o;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome two = draw(c, false);
        const Outcome once = draw(c, true);
        EXPECT_EQ(once.rc, 1);
        EXPECT_EQ(once.rc, two.rc);
        EXPECT_EQ(once.nr, two.nr);
        EXPECT_EQ(once.counters, two.counters);
        EXPECT_EQ(once.log, two.log);
        EXPECT_TRUE(once.log.contains(QStringLiteral("ReleaseOK"))) << once.log.toStdString();
        if (c.oneTrip)
            EXPECT_EQ(once.trips, 1);
        else
            EXPECT_GT(once.trips, 1);
    }
}

// Three numbers drawn as a block inside a transaction are the three that
// three calls one after another give, with the same counters and log
// entries, in one round trip; where a call takes two steps the block draws
// nothing and leaves the counters as they were.
TEST_F(DokNrGenTest, ABlockOfNumbersGivesWhatCallsOneAfterAnotherGive)
{
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    struct Case
    {
        const char *name;
        int typ;
        QDateTime date;
        bool block; // drawn as a block
        std::function<void()> rows;
    };
    const QDateTime dec(QDate(2025, 12, 30), QTime(12, 0));
    // A block needs a current row that can be raised in one statement: base 41 gives 42, 43 and 44
    // and leaves 44. In the remaining cases the caller is told no and has to draw one by one. A
    // null date stands for the clock's.
    const Case cases[] = {
        {"first use", 3, {}, false, [] {}},
        {"this year", 1, {}, true, [&] { counterRow(1, 0, 41, 2026); }},
        {"new year", 3, {}, false, [&] { counterRow(3, 0, 57, 2025); }},
        {"continuous kind", 14, {}, true, [&] { counterRow(14, 0, 10, 2025); }},
        {"continuous row", 5, {}, true, [&] { counterRow(5, 0, 10, 2025, 0, 1); }},
        {"year ahead", 6, {}, true, [&] { counterRow(6, 0, 3, 2027); }},
        {"back-dated", 3, dec, false, [&] { counterRow(3, 0, 4, 2026); counterRow(3, 0, 57, 2025, 1); }},
        {"row pattern", 9, {}, true, [&] { counterRow(9, 0, 4, 2026, 0, 0, "KP/%n/%r"); }},
    };
    struct Outcome
    {
        bool ok = false;
        QStringList nr;
        std::string before, counters;
        QString log;
        int trips = 0;
    };
    const auto draw = [&](const Case &c, bool block) {
        exec(QStringLiteral("delete from doknrgnr"));
        c.rows();
        Outcome o;
        // Kept because a refused block has to be compared with its own starting point; the three
        // single calls do move the counters in those cases.
        o.before = counters(c.typ);
        const int logBefore = int(logText().size());
        {
            auto gen = generator(writer);
            db::Transaction tr(writer);
            EXPECT_TRUE(tr.isActive());
            if (block) {
                test::RoundTrips rt(writer);
                EXPECT_TRUE(rt.ok());
                o.ok = gen->GetDokNrBlokOK(quint16(c.typ), 0, 3, o.nr, c.date);
                o.trips = rt.count();
            } else {
                for (int i = 0; i < 3; ++i) {
                    QString nr;
                    o.ok = gen->GetDokNrOK(quint16(c.typ), 0, nr, c.date) == 1;
                    o.nr << nr;
                }
            }
            EXPECT_TRUE(tr.commit());
        }
        o.counters = counters(c.typ);
        o.log = entriesSince(logBefore);
        return o;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome calls = draw(c, false);
        const Outcome block = draw(c, true);
        ASSERT_TRUE(calls.ok);
        EXPECT_EQ(calls.nr.size(), 3);
        // A refusal must be complete: false, an empty list and the counters as seeded, so that the
        // caller can go over to single calls without losing or repeating a number.
        if (!c.block) {
            EXPECT_FALSE(block.ok);
            EXPECT_TRUE(block.nr.isEmpty());
            EXPECT_EQ(block.counters, block.before);
            continue;
        }
        EXPECT_TRUE(block.ok);
        EXPECT_EQ(block.nr, calls.nr);
        EXPECT_EQ(block.counters, calls.counters);
        EXPECT_EQ(block.log, calls.log);
        EXPECT_EQ(block.trips, 1);
    }
}

// A kind's first use inside a transaction: a block that may make the row,
// and a number of GetDokNrOK, give what reservations and confirmations one
// after another give (numbers, counters, log), the block in one round trip
// and the number in two; where the two steps are needed for another reason
// the block still draws nothing and leaves the counters as they were.
TEST_F(DokNrGenTest, AKindsFirstUseMakesItsRowInTheSameRoundTrip)
{
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    struct Case
    {
        const char *name;
        int typ;
        QDateTime date;
        bool block;    // drawn as a block
        int quickTrips; // of the first GetDokNrOK; 0: the two steps, not counted
        std::function<void()> rows;
    };
    const QDateTime dec(QDate(2025, 12, 30), QTime(12, 0));
    // Here the block may also make the row, so a first use gives 1, 2 and 3 in one trip, and a row
    // of another subtype does not stand in for the missing one. A change of year or a back-dated
    // document still refuses the block, even when the kind has no row at all.
    const Case cases[] = {
        {"first use", 3, {}, true, 2, [] {}},
        {"first use, continuous kind", 14, {}, true, 2, [] {}},
        {"first use, other sub-kind's row", 9, {}, true, 2, [&] { counterRow(9, 1, 7, 2026); }},
        {"this year", 1, {}, true, 1, [&] { counterRow(1, 0, 41, 2026); }},
        {"new year", 3, {}, false, 0, [&] { counterRow(3, 0, 57, 2025); }},
        {"back-dated", 3, dec, false, 0, [&] { counterRow(3, 0, 4, 2026); counterRow(3, 0, 57, 2025, 1); }},
        {"first use, back-dated", 3, dec, false, 0, [] {}},
    };
    enum class Way { Steps, Quick, Block };
    struct Outcome
    {
        bool ok = false;
        QStringList nr;
        std::string before, counters;
        QString log;
        int trips = 0; // of the first number (Quick) or of the block
    };
    const auto draw = [&](const Case &c, Way way) {
        exec(QStringLiteral("delete from doknrgnr"));
        c.rows();
        Outcome o;
        o.before = counters(c.typ);
        const int logBefore = int(logText().size());
        {
            auto gen = generator(writer);
            db::Transaction tr(writer);
            EXPECT_TRUE(tr.isActive());
            if (way == Way::Block) {
                test::RoundTrips rt(writer);
                EXPECT_TRUE(rt.ok());
                // The last argument allows the block to make a missing row; without it a first use
                // is refused, as the test before this one shows.
                o.ok = gen->GetDokNrBlokOK(quint16(c.typ), 0, 3, o.nr, c.date, true);
                o.trips = rt.count();
            } else {
                o.ok = true;
                for (int i = 0; i < 3; ++i) {
                    QString nr;
                    qint32 id = 0;
                    if (way == Way::Steps) {
                        gen->GetDokNr(quint16(c.typ), 0, nr, id, c.date);
                        // The call stands before "&& o.ok", so all three numbers are drawn even
                        // after one of them has failed, and the lists still compare number by
                        // number.
                        o.ok = gen->ReleaseOK(nr, id) == 1 && o.ok;
                    } else {
                        test::RoundTrips rt(writer);
                        o.ok = gen->GetDokNrOK(quint16(c.typ), 0, nr, c.date) == 1 && o.ok;
                        // Only the first number is measured: it may have to make the row in a
                        // second trip, and the later ones find it there.
                        if (i == 0)
                            o.trips = rt.count();
                    }
                    o.nr << nr;
                }
            }
            EXPECT_TRUE(tr.commit());
        }
        o.counters = counters(c.typ);
        o.log = entriesSince(logBefore);
        return o;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome steps = draw(c, Way::Steps);
        const Outcome quick = draw(c, Way::Quick);
        const Outcome block = draw(c, Way::Block);
        ASSERT_TRUE(steps.ok);
        EXPECT_EQ(steps.nr.size(), 3);
        EXPECT_TRUE(quick.ok);
        EXPECT_EQ(quick.nr, steps.nr);
        EXPECT_EQ(quick.counters, steps.counters);
        EXPECT_EQ(quick.log, steps.log);
        if (c.quickTrips > 0) {
            EXPECT_EQ(quick.trips, c.quickTrips);
        }
        if (!c.block) {
            EXPECT_FALSE(block.ok);
            EXPECT_TRUE(block.nr.isEmpty());
            EXPECT_EQ(block.counters, block.before);
            continue;
        }
        EXPECT_TRUE(block.ok);
        EXPECT_EQ(block.nr, steps.nr);
        EXPECT_EQ(block.counters, steps.counters);
        EXPECT_EQ(block.log, steps.log);
        EXPECT_EQ(block.trips, 1);
    }
}

// Two writers drawing a kind's first block at the same moment, each in its
// transaction: one counter row, the six numbers each once.
TEST_F(DokNrGenTest, RacingFirstBlocksOfAKindLeaveOneCounterRow)
{
    constexpr int rounds = 10;
    const db::ConnectionParams params = database().params();
    std::barrier sync(2);
    // Each thread fills its own row of lists and nothing reads them before the joins, so no lock
    // is needed.
    QStringList got[2][rounds];
    std::atomic<int> failures{0};
    auto user = [&](int who) {
        const QString name = QStringLiteral("block_racer_%1").arg(who);
        {
            QSqlDatabase conn = db::openPostgres(name, params);
            auto gen = db::TDokNrGen::CreateSession(conn, &clock);
            for (int i = 0; i < rounds; ++i) {
                // Waiting outside the try block keeps the threads in step: a failed round still
                // leads to the next arrival, and the other thread is not left waiting.
                sync.arrive_and_wait();
                try {
                    db::Transaction tr(conn);
                    // A block that is refused or a commit that fails leaves the round by the
                    // destructor of the transaction, which rolls it back, and is counted like an
                    // exception.
                    if (!tr.isActive() || !gen->GetDokNrBlokOK(quint16(200 + i), 0, 3, got[who][i], {}, true)
                        || !tr.commit())
                        ++failures;
                } catch (const std::exception &) {
                    ++failures;
                }
            }
        }
        db::closeConnection(name);
    };
    std::thread t0(user, 0), t1(user, 1);
    t0.join();
    t1.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counters(200 + i), "0 0 2026 6");
        // Each list has three numbers. Six must remain after duplicates are removed, which
        // together with base 6 means 1 to 6 were given out with no gap and no repeat.
        QStringList all = got[0][i] + got[1][i];
        all.sort();
        all.removeDuplicates();
        EXPECT_EQ(all.size(), 6);
    }
}

// Another workstation's confirmation between the reservation and this one's
// counts as with the two steps; a failed write inside the caller's
// transaction raises and leaves that transaction usable.
TEST_F(DokNrGenTest, BothStepsAtOnceAfterAnotherConfirmationAndAfterAFailedWrite)
{
    counterRow(1, 0, 41, 2026);
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    auto a = generator();
    auto b = generator(writer);
    QString na, nb;
    qint32 ia = 0;
    a->GetDokNr(1, 0, na, ia);
    EXPECT_EQ(na, QStringLiteral("42/0000/26"));
    {
        db::Transaction tr(writer);
        EXPECT_EQ(b->GetDokNrOK(1, 0, nb), 1);
        EXPECT_EQ(nb, QStringLiteral("42/0000/26"));
        EXPECT_TRUE(tr.commit());
    }
    // The reservation of 42 was overtaken by the other session's committed draw, so this
    // confirmation counts on from base 42 and gives 43.
    EXPECT_EQ(a->ReleaseOK(na, ia), 1);
    EXPECT_EQ(na, QStringLiteral("43/0000/26"));
    EXPECT_EQ(counters(1), "0 0 2026 43");

    exec(QStringLiteral("create function refuse_counter() returns trigger language plpgsql as $$ "
                        "begin raise exception 'licznik zablokowany'; end $$"));
    exec(QStringLiteral("create trigger refuse_counter before update on doknrgnr for each row "
                        "execute function refuse_counter()"));
    db::Transaction tr(writer);
    ASSERT_TRUE(tr.isActive());
    EXPECT_THROW(b->GetDokNrOK(1, 0, nb), db::DbException);
    // The refused number is 44, one above the 43 just confirmed. The id is the one from the other
    // session's reservation, since both sessions count on the same row.
    EXPECT_TRUE(logText().contains(QStringLiteral("Blad zapisu numeru dok. DOKID = %1 DOKBASENR = 44").arg(ia)))
        << logText().toStdString();
    EXPECT_TRUE(db::inTransaction(writer));
    // Read on the writer itself: PostgreSQL refuses every query in a transaction that an error has
    // aborted, so an answer of 43 shows that the failed write was taken back to a savepoint.
    db::SqlQuery q(writer, QStringLiteral("select dokbasenr from doknrgnr where doktyp = 1"));
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 43);
    EXPECT_TRUE(tr.commit());
}

// Two numbers sent with other statements of the caller's pipeline give what
// the one-trip calls give one after the other: one round trip when both rows
// count this year, the two steps after it for a kind without a row, and a
// statement before them that fails takes no counter.
TEST_F(DokNrGenTest, NumbersInTheCallersPipelineGiveWhatTheCallsGive)
{
    QSqlDatabase writer = database().openConnection(QStringLiteral("writer"));
    struct Outcome
    {
        qint32 trans = 0;
        QString nr;
        int rc = 0;
        std::string counters;
        int trips = 0;
    };
    const auto draw = [&](bool rowOf14, bool inPipeline) {
        exec(QStringLiteral("delete from doknrgnr"));
        if (rowOf14)
            counterRow(14, 0, 10, 2025);
        counterRow(3, 0, 41, 2026, 0, 0, "WZ/%n/%r");
        Outcome o;
        auto gen = generator(writer);
        db::Transaction tr(writer);
        EXPECT_TRUE(tr.isActive());
        test::RoundTrips rt(writer);
        if (inPipeline) {
            db::Pipeline p(writer);
            // A statement of the caller's goes in first, so the numbers have to find their own
            // results in the pipeline and cannot rely on being at its start.
            p.add(QStringLiteral("select 1"), {});
            // Each number has its own Quick, which carries it from the Add call to the Take call.
            // The order is fixed: add, run the pipeline, then take the result with the same
            // object.
            db::TdmDokNR::Quick a, b;
            EXPECT_TRUE(gen->AddNewDokNr(p, a, 14, 0));
            EXPECT_TRUE(gen->AddDokNrOK(p, b, 3, 0));
            EXPECT_TRUE(p.runUnderSavepoint(QStringLiteral("caller")));
            // If kind 14 has no row, the pipeline brings no number for it and this call goes
            // through the two steps, which is why more than one trip is counted then.
            EXPECT_TRUE(gen->TakeNewDokNr(p, a, o.trans));
            o.rc = gen->TakeDokNrOK(p, b, o.nr);
        } else {
            EXPECT_TRUE(gen->GetNewDokNr(14, 0, o.trans));
            o.rc = gen->GetDokNrOK(3, 0, o.nr);
        }
        // Read before the commit, which would add a trip of its own.
        o.trips = rt.count();
        EXPECT_TRUE(tr.commit());
        o.counters = counters(14) + " / " + counters(3);
        return o;
    };
    for (bool rowOf14 : {true, false}) {
        SCOPED_TRACE(rowOf14 ? "both rows there" : "no row of 14 yet");
        const Outcome calls = draw(rowOf14, false);
        const Outcome one = draw(rowOf14, true);
        EXPECT_EQ(one.trans, calls.trans);
        // Kind 14 counts on from its 2025 row, so base 10 gives 11; without a row it begins at 1.
        EXPECT_EQ(one.trans, rowOf14 ? 11 : 1);
        EXPECT_EQ(one.nr, calls.nr);
        EXPECT_EQ(one.nr, QStringLiteral("WZ/42/26"));
        EXPECT_EQ(one.rc, 1);
        EXPECT_EQ(one.counters, calls.counters);
        if (rowOf14)
            EXPECT_EQ(one.trips, 1);
        else
            EXPECT_GT(one.trips, 1);
    }

    // Outside a transaction nothing is added: the caller takes the numbers
    // on their own.
    auto gen = generator(writer);
    db::Pipeline p(writer);
    db::TdmDokNR::Quick q;
    // The refusal leaves the pipeline empty, so a caller may still run it for its other statements
    // and draw the number by a separate call.
    EXPECT_FALSE(gen->AddDokNrOK(p, q, 3, 0));
    EXPECT_EQ(p.count(), 0);

    // A statement before the numbers fails: the counters are untouched.
    const std::string before = counters(3);
    db::Transaction tr(writer);
    ASSERT_TRUE(tr.isActive());
    db::Pipeline f(writer);
    // The division by zero fails at the server, ahead of the counter's statement. The savepoint
    // takes the whole pipeline back, so the transaction can still be committed and the base is
    // unchanged.
    f.add(QStringLiteral("select 1 / 0"), {});
    ASSERT_TRUE(gen->AddDokNrOK(f, q, 3, 0));
    EXPECT_FALSE(f.runUnderSavepoint(QStringLiteral("caller")));
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(counters(3), before);
}

} // namespace
} // namespace vask::db
