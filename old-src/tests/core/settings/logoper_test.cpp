/*
 * Exercises the operation log through the rows it leaves in operlog and the lines it leaves in
 * vask_err.log. Write takes its time, user and workstation from the clock and callbacks set in
 * SetUp, while WriteEx is given them by the caller. Repeats are held back at two levels, a recent
 * list inside each log object and a comparison with rows already in the table. When a row can't be
 * stored, the call writes a line to the error file instead of throwing.
 */
#include "core/settings/logoper.h"
#include "settingstestutil.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

using namespace vask;

namespace {

class OperLogTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // Time moves only through advanceMs, so the intervals in the tests are exact.
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)));
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(clock);
        // The callbacks read the fixture's fields on each call, so a test can change userId or
        // workstation after SetUp and the next Write uses the new value.
        log->SetUserIdSource([this] { return userId; });
        log->SetWorkstationSource([this] { return workstation; });
        log->SetApplicationTitle(QStringLiteral("Vask Office"));
        // The error file outlives a single test, and line counts are compared exactly, so it has
        // to start out missing.
        vask::test::removeLog(QStringLiteral("vask_err.log"));
    }

    qint64 rows() { return db::SqlQuery::scalar(db(), "select count(*) from operlog")->toLongLong(); }

    test::ManualClock clock;
    qint32 userId = 0;
    qint32 workstation = 3;
    std::unique_ptr<TdmOperLog> log;
};

} // namespace

TEST_F(OperLogTest, RepeatWithinFiveSecondsIsDroppedAndKeptAfterThem)
{
    log->Write("Modyfikacja danych", "fKontrahenci", "1", "2", "Zmiana ceny");
    clock.advanceMs(4000);
    log->Write("Modyfikacja danych", "fKontrahenci", "1", "2", "Zmiana ceny");
    EXPECT_EQ(rows(), 1);
    clock.advanceMs(2000); // six seconds after the first
    // The window runs from the entry that was written, not from the dropped repeat. Had the repeat
    // at 4 s restarted it, this call would come just 2 s later and be dropped too.
    log->Write("Modyfikacja danych", "fKontrahenci", "1", "2", "Zmiana ceny");
    EXPECT_EQ(rows(), 2);
    // Differing only in the description: written at once.
    log->Write("Modyfikacja danych", "fKontrahenci", "1", "2", "Zmiana ceny 2");
    EXPECT_EQ(rows(), 3);
    // Entries older than ten seconds leave the recent list.
    clock.advanceMs(11000);
    // Eleven seconds on, the earlier entries have passed the ten-second limit, so this new one is
    // alone in the list.
    log->Write("Inna", "x", "", "", "y");
    EXPECT_EQ(log->RecentCount(), 1);
}

TEST_F(OperLogTest, RowHoldsTheFieldsAsTheyAreStored)
{
    // The row is expected to hold 0 for this number, not 1000.
    workstation = 1000;
    log->Write(" Błąd systemu ", " fMain ", " stara ", " nowa ", " Opis.");
    db::SqlQuery q(db(), "select data, uzytkownik, stanowisko, nazwa_aplikacji, kategoria, gdzie, stara_wartosc, "
                         "nowa_wartosc, opis from operlog");
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.dateTime(0), clock.now());
    EXPECT_EQ(q.text(1), QStringLiteral("SYSTEM"));
    EXPECT_EQ(q.integer(2), 0);
    EXPECT_EQ(q.text(3), QStringLiteral("Vask Office"));
    // Category and place are trimmed and upper-cased, Polish letters included; the old and new
    // values are only trimmed.
    EXPECT_EQ(q.text(4), QStringLiteral("BŁĄD SYSTEMU"));
    EXPECT_EQ(q.text(5), QStringLiteral("FMAIN"));
    EXPECT_EQ(q.text(6), QStringLiteral("stara"));
    EXPECT_EQ(q.text(7), QStringLiteral("nowa"));
    // A full stop is added even where the text already ends in one, so " Opis." is stored as
    // "Opis..".
    EXPECT_EQ(q.text(8), QStringLiteral("Opis.."));
}

TEST_F(OperLogTest, UserTextByLoggedInUser)
{
    exec("insert into uzytkownik (id, imie, nazwisko) values (5, 'Jan', 'Kowalski')");
    struct Row { qint32 id; const char *expected; };
    // ID 0 means nobody is logged in, 5 has a row in uzytkownik, and 6 has none.
    const QList<Row> cases = {{0, "SYSTEM"}, {5, "Jan Kowalski"}, {6, "NIEZNANY"}};
    int i = 0;
    for (const Row &r : cases) {
        SCOPED_TRACE(r.expected);
        userId = r.id;
        // The number makes each description different, which keeps the repeat filter out of the
        // way and lets the query find this row. The lookup adds the full stop that Write appends.
        log->Write("Operacja systemowa", "x", "", "", QStringLiteral("wpis %1").arg(++i));
        const auto v = db::SqlQuery::scalar(db(), "select uzytkownik from operlog where opis = :o",
                                            {{":o", QStringLiteral("wpis %1.").arg(i)}});
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->toString(), QString::fromUtf8(r.expected));
    }
}

TEST_F(OperLogTest, AnotherProcessWithTheSameRowIsNotWrittenTwice)
{
    // Each log object has its own recent list, so the second call can be stopped only by the row
    // in the table. The application names differ on purpose: they take no part in the comparison.
    TdmOperLog other(std::make_shared<FixedSession>(db()));
    other.WriteEx(clock.now(), "Jan", 3, "Inny program", "A", "B", "", "", "Opis");
    log->WriteEx(clock.now(), "Jan", 3, "Vask Office", "A", "B", "", "", "Opis");
    EXPECT_EQ(rows(), 1);
    // Empty user text (stored as NULL) still matches.
    other.WriteEx(clock.now(), "", 3, "X", "A", "B", "", "", "Opis");
    // In SQL NULL = NULL is not true, so a plain equality test on the user column would miss the
    // first row and write a second. The count rises by one for the pair.
    log->WriteEx(clock.now(), "", 3, "Y", "A", "B", "", "", "Opis");
    EXPECT_EQ(rows(), 2);
}

TEST_F(OperLogTest, LostConnectionLeavesOneErrorLinePerCallAndNoException)
{
    // A connection of its own, because its server process is about to be ended while the fixture's
    // connection must go on working.
    QSqlDatabase lostDb = database().openConnection(QStringLiteral("lost"));
    db::SqlQuery pid(lostDb, "select pg_backend_pid()");
    ASSERT_EXEC(pid);
    ASSERT_TRUE(pid.next());
    const qint64 backend = pid.integer(0);
    exec(QStringLiteral("select pg_terminate_backend(%1)").arg(backend));

    TdmOperLog lost(std::make_shared<FixedSession>(lostDb));
    lost.SetClock(clock);
    lost.SetUserIdSource([] { return 0; });
    lost.WriteEx(clock.now(), "SYSTEM", 1, "Vask Office", "Kat", "Gdzie", "s", "n", "Pierwszy");
    // The description differs from the first, so this is no repeat and must produce its own error
    // line.
    lost.WriteEx(clock.now(), "SYSTEM", 1, "Vask Office", "Kat", "Gdzie", "s", "n", "Drugi");
    const QStringList lines = vask::test::logLines(QStringLiteral("vask_err.log"));
    ASSERT_EQ(lines.size(), 2) << lines.join("|").toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" - Zapis OperLog: ")));
    // The line holds the description as passed, without the added full stop and joined directly to
    // the user, while category and place are already upper-cased.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Vask Office PierwszySYSTEM Vask Office KAT GDZIE s n")))
        << lines[0].toStdString();

    // Without a session the call still returns normally and adds a third line to the same file.
    TdmOperLog unbound(nullptr);
    unbound.Write("Kat", "Gdzie", "", "", "x");
    EXPECT_EQ(vask::test::logLines(QStringLiteral("vask_err.log")).size(), 3);
}

// A failed write used to keep the same entry out for the next five seconds.
TEST_F(OperLogTest, FailedInsertDoesNotBlockTheSameEntryForFiveSeconds)
{
    // Renaming the table makes the insert fail while the connection stays usable.
    exec("alter table operlog rename to operlog_away");
    log->Write("Kat", "Gdzie", "", "", "Wpis");
    EXPECT_EQ(vask::test::logLines(QStringLiteral("vask_err.log")).size(), 1);
    exec("alter table operlog_away rename to operlog");
    clock.advanceMs(1000);
    // One second later is well inside the five-second window, so a row here shows that the failed
    // entry wasn't kept as a recent one.
    log->Write("Kat", "Gdzie", "", "", "Wpis");
    EXPECT_EQ(rows(), 1);
}

TEST_F(OperLogTest, ProcessWideLogIsMadeOnFirstUse)
{
    // The log is process-wide, so an instance left by earlier code would hide whether
    // EnsureOperLog makes one.
    SetOperLog(nullptr);
    EXPECT_EQ(OperLog(), nullptr);
    SetMainSettingsSession(std::make_shared<FixedSession>(db()));
    EXPECT_TRUE(EnsureOperLog());
    TdmOperLog *first = OperLog();
    ASSERT_NE(first, nullptr);
    // A second call must keep the existing object, since callers may hold its pointer.
    EXPECT_TRUE(EnsureOperLog());
    EXPECT_EQ(OperLog(), first);
    OperLog()->Write("Kat", "Gdzie", "", "", "z procesu");
    EXPECT_EQ(rows(), 1);
    // The globals outlive the fixture, so they are cleared before its database goes away.
    SetOperLog(nullptr);
    SetMainSettingsSession(nullptr);
}
