/*
 * Tests TRegAccess, which presents the rejestr table as a tree of keys holding typed values. Most
 * cases go through one accessor rooted at \GLOBAL and check the outcome either by reading back
 * through it or by counting rows with SQL. The later ones cover the process-wide accessors for
 * global, workstation and user settings, one accessor shared by several threads, and the log of
 * read times. Process-wide state set by a test is reset at its end.
 */
#include "core/settings/regaccess.h"
#include "settingstestutil.h"
#include "support/testdatabase.h"

#include <atomic>
#include <thread>

using namespace vask;

namespace {

class RegAccessTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        session = std::make_shared<FixedSession>(db());
        reg = std::make_unique<TRegAccess>(session);
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), true);
    }

    qint64 scalar(const QString &sql)
    {
        const auto v = db::SqlQuery::scalar(db(), sql);
        // A missing result becomes -1, which no expected count can equal.
        return v ? v->toLongLong() : -1;
    }

    // Stores a value of any type directly, as another program would.
    void store(const QString &name, char type, const QString &column, const QVariant &value)
    {
        // The key must exist first: the insert below takes its parent from the row named Test and,
        // without that row, would add nothing and still succeed.
        ASSERT_EQ(reg->Reg().CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Test"), 1000), 0);
        // A column name can't be bound as a parameter, so it goes in through arg(), while the
        // values are bound.
        db::SqlQuery q(db(), QStringLiteral("insert into rejestr (id, parentkeyid, keytype, name, datatype, %1) "
                                            "select 0, id, 'V', :name, :type, :v from rejestr where name = 'Test'")
                                 .arg(column));
        q.bind(":name", name).bind(":type", QString(QLatin1Char(type))).bind(":v", value);
        ASSERT_EXEC(q);
    }

    std::shared_ptr<FixedSession> session;
    std::unique_ptr<TRegAccess> reg;
};

} // namespace

TEST_F(RegAccessTest, TypedReadsConvertOrGiveTheDefault)
{
    store("tak", 'S', "datas", QStringLiteral("tAk"));
    store("dwa", 'S', "datas", QStringLiteral("2"));
    store("f3", 'F', "dataf", 3.0);
    store("f35", 'F', "dataf", 3.5);
    store("f1234", 'F', "dataf", 1234.5);
    store("dt", 'D', "datad", QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    store("txtdate", 'S', "datas", QStringLiteral("2024-03-05"));
    store("i1", 'I', "datai", 1);
    store("big", 'I', "datai", qint64(5000000000));

    const QString p = QStringLiteral("Test");
    // "tak" counts as true in any mix of case.
    EXPECT_TRUE(reg->ReadBool(p, "tak", false));
    // The text "2" is not a boolean. Reading it with both defaults proves that the default comes
    // back, not a converted value.
    EXPECT_TRUE(reg->ReadBool(p, "dwa", true));
    EXPECT_FALSE(reg->ReadBool(p, "dwa", false));
    EXPECT_TRUE(reg->ReadBool(p, "i1", false));
    EXPECT_EQ(reg->ReadInteger(p, "f3", -1), 3);
    // 3.0 converts to 3, but 3.5 would lose its fraction, so the default is returned.
    EXPECT_EQ(reg->ReadInteger(p, "f35", -1), -1);
    // 5000000000 is above the 32-bit maximum of 2147483647 and gives the default instead of a
    // truncated number.
    EXPECT_EQ(reg->ReadInteger(p, "big", -1), -1);
    // Floats become text with a no-break space between thousands, a decimal comma and five
    // decimals.
    EXPECT_EQ(reg->ReadString(p, "f1234", {}), QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("234,50000"));
    // As text, a date loses its time part.
    EXPECT_EQ(reg->ReadString(p, "dt", {}), QStringLiteral("2024-03-05"));
    EXPECT_EQ(reg->ReadString(p, "tak", {}, true), QStringLiteral("TAK"));
    // The upper-case flag applies to the default as well as to a stored value.
    EXPECT_EQ(reg->ReadString(p, "brak", QStringLiteral("dom"), true), QStringLiteral("DOM"));
    const QDateTime def(QDate(2019, 6, 1), QTime(0, 0));
    // A stored text is not parsed as a date, even when it looks like one.
    EXPECT_EQ(reg->ReadDateTime(p, "txtdate", def), def);
    EXPECT_EQ(reg->ReadDateTime(p, "dt", def), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_DOUBLE_EQ(reg->ReadFloat(p, "i1", 0), 1.0);
    EXPECT_EQ(reg->ReadInteger("Brak", "brak", 77), 77);
    // Left by the read just above, whose section does not exist.
    EXPECT_EQ(reg->RegError, 3);
}

TEST_F(RegAccessTest, WriteCreatesMissingKeysAtTheAccessorsLevelAndReadsBack)
{
    reg->SetUserLevel();
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Nowa\\Sekcja"), QStringLiteral("Liczba"), 42));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Nowa\\Sekcja"), QStringLiteral("Liczba"), 0), 42);
    // One write created both missing keys on the path, each with the level 100 that SetUserLevel
    // gives the accessor.
    EXPECT_EQ(scalar("select count(*) from rejestr where name in ('Nowa', 'Sekcja') and securitylevel = 100 and keytype = 'K'"), 2);
    EXPECT_EQ(scalar("select count(*) from rejestr where name = 'Liczba' and datatype = 'I' and securitylevel = 100"), 1);

    // The 250 ms check that fractions of a second survive storage.
    const QDateTime dt(QDate(2024, 12, 24), QTime(18, 30, 15, 250));
    // A leading backslash makes no difference: the value is read back below through plain "Nowa".
    ASSERT_TRUE(reg->WriteDateTime("\\Nowa", "Kiedy", dt));
    EXPECT_EQ(reg->ReadDateTime("Nowa", "Kiedy", {}), dt);
    ASSERT_TRUE(reg->WriteBool("Nowa", "Flaga", true));
    EXPECT_TRUE(reg->ReadBool("Nowa", "Flaga", false));
    ASSERT_TRUE(reg->WriteFloat("Nowa", "Kurs", 4.3215));
    EXPECT_DOUBLE_EQ(reg->ReadFloat("Nowa", "Kurs", 0), 4.3215);
    ASSERT_TRUE(reg->WriteString("Nowa", "Tekst", QStringLiteral("zażółć")));
    EXPECT_EQ(reg->ReadString("Nowa", "Tekst", {}), QStringLiteral("zażółć"));
    // A write of another type changes the stored type.
    ASSERT_TRUE(reg->WriteString("Nowa\\Sekcja", "Liczba", QStringLiteral("tak")));
    // The former integer now holds the text "tak", which reads as true.
    EXPECT_TRUE(reg->ReadBool("Nowa\\Sekcja", "Liczba", false));

    EXPECT_TRUE(reg->KeyExists("Nowa\\Sekcja"));
    // Sekcja is a key, not a value, and still counts as an existing name.
    EXPECT_TRUE(reg->ValueExists("Nowa", "Sekcja"));
    EXPECT_TRUE(reg->ValueExists("Nowa", "Flaga"));
    EXPECT_FALSE(reg->ValueExists("Nowa", "Brak"));
    ASSERT_TRUE(reg->ReadKeys("Nowa").has_value());
    // Lists the values in the order they were written and leaves out the subkey Sekcja.
    EXPECT_EQ(*reg->ReadKeys("Nowa"), (QStringList{"Kiedy", "Flaga", "Kurs", "Tekst"}));
    // A missing key gives no list at all, which differs from a key without values.
    EXPECT_FALSE(reg->ReadKeys("Brak").has_value());

    EXPECT_TRUE(reg->DelValue("Nowa", "Flaga"));
    // Deleting reports whether there was something to delete, so the repeat returns false.
    EXPECT_FALSE(reg->DelValue("Nowa", "Flaga"));
    // Nowa still holds values and a subkey at this point; the key goes even so.
    EXPECT_TRUE(reg->DelKey("Nowa"));
    EXPECT_FALSE(reg->KeyExists("Nowa"));
    EXPECT_TRUE(reg->KeyExists(QString())); // the root itself
}

// A value directly under the root is asked for with an empty section, which
// must not stand for the root itself.
TEST_F(RegAccessTest, ValueExistsAnswersForTheNameAlsoDirectlyUnderTheRoot)
{
    ASSERT_TRUE(reg->WriteInteger(QString(), QStringLiteral("Licznik"), 7));
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Sekcja"), QStringLiteral("Liczba"), 1));
    // Names match in any case, a lone or trailing backslash in the section is ignored, and a
    // subkey counts as existing. An empty name is never found, even in a section that exists.
    const struct
    {
        const char *section, *name;
        bool exists;
    } cases[] = {
        {"", "Licznik", true},  {"", "licznik", true},       {"", "Brak", false},      {"", "", false},
        {"\\", "Licznik", true}, {"", "Sekcja", true},      {"Sekcja", "Liczba", true}, {"Sekcja\\", "Liczba", true},
        {"Sekcja", "Licznik", false}, {"Sekcja", "", false}, {"Brak", "Liczba", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.name);
        EXPECT_EQ(reg->ValueExists(QString::fromUtf8(c.section), QString::fromUtf8(c.name)), c.exists);
    }
}

TEST_F(RegAccessTest, RootsAndKeysTakenFromTheTopOfTheTree)
{
    TRegAccess missing(session);
    // With true as the second argument a missing path is refused, not created, and the root stays
    // empty.
    EXPECT_FALSE(missing.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\BRAK"), true));
    EXPECT_FALSE(missing.DefaultPathOK);
    EXPECT_TRUE(missing.pDefaultPath().isEmpty());
    EXPECT_TRUE(missing.LastPathMessage().contains(QStringLiteral(" Nie znaleziono ścieżki [\\WORKSTATIONS\\BRAK]")));
    // Unrooted, it addresses the top of the tree.
    EXPECT_TRUE(missing.KeyExists(QStringLiteral("GLOBAL")));
    // An empty root passes this check, although DefaultPathOK is still false from the failed call.
    EXPECT_TRUE(missing.CheckDefaultPathOK());

    // CreateKey and ModKey take their path from the top, not from the root
    // (a key a new database does not have).
    EXPECT_FALSE(reg->CreateKey(QStringLiteral("Zestawienia"), QStringLiteral("X")));
    // The same name succeeds once the parent is given from the top, and the accessor rooted at
    // \GLOBAL then sees the key by its short name.
    ASSERT_TRUE(reg->CreateKey(QStringLiteral("\\GLOBAL"), QStringLiteral("Zestawienia")));
    EXPECT_TRUE(reg->KeyExists(QStringLiteral("Zestawienia")));
    EXPECT_TRUE(reg->ModKey(QStringLiteral("\\GLOBAL\\Zestawienia"), QStringLiteral("Zest")));
    EXPECT_TRUE(reg->KeyExists(QStringLiteral("Zest")));
    EXPECT_FALSE(reg->ModKomentarz("Zest", "x", "y"));
}

TEST_F(RegAccessTest, ProcessWideAccessorsHaveTheirScopes)
{
    // The Init functions take no session argument, so the shared one has to be set before them.
    SetMainSettingsSession(session);
    EXPECT_TRUE(InitGlobalReg(true));
    EXPECT_TRUE(InitLocalReg(QStringLiteral("SERV"), false));
    // Fails because that user's path doesn't exist, yet the accessor is created, as its level 500
    // below shows.
    EXPECT_FALSE(InitUserReg(QStringLiteral("."), true));
    ASSERT_NE(GlobalRegAccess(), nullptr);
    EXPECT_TRUE(GlobalRegAccess()->Global());
    EXPECT_EQ(GlobalRegAccess()->SLevel, 1000);
    EXPECT_EQ(LocalRegAccess()->Reg().Name, QStringLiteral("Global_LocalReg"));
    EXPECT_EQ(LocalRegAccess()->pDefaultPath(), QStringLiteral("\\WORKSTATIONS\\SERV"));
    EXPECT_EQ(UserRegAccess()->SLevel, 500);
    // Calling it again moves the user accessor to another root; with false, the missing path is no
    // obstacle.
    InitUserReg(QStringLiteral("jan"), false);
    EXPECT_EQ(UserRegAccess()->pDefaultPath(), QStringLiteral("\\USERS\\jan"));

    ASSERT_TRUE(LocalRegAccess()->WriteInteger("Siec", "TerminalID", 7));
    EXPECT_EQ(LocalRegAccess()->ReadInteger("Siec", "TerminalID", 0), 7);
    // A read never falls back to another scope.
    EXPECT_EQ(GlobalRegAccess()->ReadInteger("Siec", "TerminalID", 0), 0);
    // Creating the workstation's path must leave exactly one SERV key, directly under
    // WORKSTATIONS.
    EXPECT_EQ(scalar("select count(*) from rejestr where name = 'SERV' and parentkeyid = "
                     "(select id from rejestr where name = 'WORKSTATIONS')"), 1);
    // Works from the global accessor too, although the workstations lie outside its \GLOBAL root.
    EXPECT_EQ(GlobalRegAccess()->GetWorkstationNames(), QStringList{"SERV"});

    auto own = LocalRegAccess()->CreateOwnLocalReg(QStringLiteral("SERV"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ReadInteger("Siec", "TerminalID", 0), 7);
    FreeGlobalRegs();
    EXPECT_EQ(GlobalRegAccess(), nullptr);
    EXPECT_EQ(LocalRegAccess(), nullptr);
    EXPECT_EQ(UserRegAccess(), nullptr);
    SetMainSettingsSession(nullptr);
}

TEST_F(RegAccessTest, OneAccessorServesWorkerThreadsEachOnItsOwnConnection)
{
    // A Qt SQL connection may be used only in the thread that created it, so the shared accessor
    // needs a session that gives each thread its own.
    auto sessions = std::make_shared<ThreadSessions>(database().params(), QStringLiteral("workers"));
    TRegAccess shared(sessions);
    shared.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // Workers only count their failures here; the check itself is made on the main thread after
    // they have joined.
    std::atomic<int> failures{0};
    {
        std::vector<std::thread> threads;
        // The loop variable is captured by value because it changes while threads start. The rest
        // is captured by reference, which holds since the threads are joined before this block
        // ends.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 10; ++i) {
                    const QString name = QStringLiteral("w%1").arg(t);
                    if (!shared.WriteInteger(QStringLiteral("Watki"), name, i)
                        || shared.ReadInteger(QStringLiteral("Watki"), name, -1) != i)
                        ++failures;
                }
                sessions.get(); // the thread's connection closes as it ends
            });
        for (auto &th : threads)
            th.join();
    }
    EXPECT_EQ(failures.load(), 0);
    // Each of the four threads last wrote 9 under its own name, so there must be four rows, with
    // no duplicates from repeated writes.
    EXPECT_EQ(scalar("select count(*) from rejestr where name like 'w_' and datai = 9"), 4);
    // All four threads may try to create the key at the same moment, and only one may remain.
    EXPECT_EQ(scalar("select count(*) from rejestr where name = 'Watki'"), 1);
}

TEST_F(RegAccessTest, ReadTimesAreLoggedOnlyUnderADebugger)
{
    // The file name carries the current date, so a log from an earlier run on the same day would
    // spoil the count.
    vask::test::removeLog(QStringLiteral("RegAccessTimers") + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    TRegAccess::SetDebuggerCheck([] { return true; });
    reg->ReadInteger("Siec", "Brak", 0);
    TRegAccess::SetDebuggerCheck([] { return false; });
    reg->ReadInteger("Siec", "Brak2", 0);
    // The check is static and shared by all accessors, so it is put back for later tests.
    TRegAccess::SetDebuggerCheck(nullptr);
    const QStringList lines = vask::test::logLines(QStringLiteral("RegAccessTimers")
                                                   + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    // The filter text is also part of "Siec Brak2", so a count of 1 shows both that the first read
    // was logged and that the second was not.
    EXPECT_EQ(lines.filter(QStringLiteral("ms - Siec Brak")).size(), 1);
}
