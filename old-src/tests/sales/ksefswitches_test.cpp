/*
 * Checks three separate things: how the KSEF switches and the clock give the state number of a
 * document, how TdmNDRInfo keeps extra header data in dodnagrozch, and the default program values.
 * The switches are read on each call, so a test writes a setting or moves the clock and asks
 * again. For the extra data, Edycja or Nowy opens a change and Zapisz or Cancel ends it; without
 * an open change Zapisz returns false.
 */
#include "sales/ksefswitches.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "platform/installpaths.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

// The clock starts at noon on 1 March 2026 and moves only when a test sets it, so results do not
// depend on the day of the run.
class KsefSwitchesTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    void setOn(bool on) { ASSERT_TRUE(reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), on)); }

    std::unique_ptr<TRegAccess> reg;
    test::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0))};
};

TEST_F(KsefSwitchesTest, StateOfANewDocumentFollowsTheSwitches)
{
    // No settings at all.
    EXPECT_FALSE(CzyKSEFAktywny(nullptr, clock));
    // Without a settings object the hub route counts as off, whereas with one that has no value
    // stored it counts as on.
    EXPECT_FALSE(CzyVeloxKSEFHub(nullptr));
    EXPECT_EQ(StanKSEFNowegoDokumentu(nullptr, clock), 0);

    // Off by default, with the hub route on by default.
    EXPECT_FALSE(CzyKSEFAktywny(reg.get(), clock));
    EXPECT_TRUE(CzyVeloxKSEFHub(reg.get()));
    EXPECT_EQ(StanKSEFNowegoDokumentu(reg.get(), clock), 0);

    setOn(true);
    EXPECT_TRUE(CzyKSEFAktywny(reg.get(), clock)); // after the default start, 1 February 2026
    EXPECT_EQ(StanKSEFNowegoDokumentu(reg.get(), clock), 1);

    ASSERT_TRUE(reg->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"),
                                   QDateTime(QDate(2026, 4, 1), QTime(0, 0))));
    EXPECT_FALSE(CzyKSEFAktywny(reg.get(), clock));
    EXPECT_EQ(StanKSEFNowegoDokumentu(reg.get(), clock), 0);
    clock.setNow(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    EXPECT_FALSE(CzyKSEFAktywny(reg.get(), clock)); // strictly after
    clock.setNow(QDateTime(QDate(2026, 4, 1), QTime(0, 0, 1)));
    EXPECT_TRUE(CzyKSEFAktywny(reg.get(), clock));

    ASSERT_TRUE(reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("VeloxKSEFHubEnabled"), false));
    // With KSEF active, a new document gets 1 over the hub and 6 without it; with KSEF inactive it
    // gets 0.
    EXPECT_EQ(StanKSEFNowegoDokumentu(reg.get(), clock), 6);
}

TEST_F(KsefSwitchesTest, StateAtSavingKeepsZeroAndSixAndWorksOutTheRest)
{
    struct Row
    {
        bool on;
        int stan;
        int saved;
    };
    // State 6 survives whatever the switch says, and 0 is never raised. The others are worked out
    // anew: 3 becomes 1 while KSEF is on, and 4 becomes 0 when it is off.
    const Row rows[] = {
        {false, 6, 6}, {false, 1, 0}, {false, 0, 0}, {false, 4, 0},
        {true, 0, 0},  {true, 6, 6},  {true, 3, 1},  {true, 5, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.on) + "/" + std::to_string(r.stan));
        setOn(r.on);
        EXPECT_EQ(StanKSEFDoZapisu(r.stan, reg.get(), clock), r.saved);
    }
    const std::pair<int, bool> sent[] = {{0, false}, {1, false}, {2, true}, {3, true},
                                         {4, true},  {5, true},  {6, true}, {7, false}};
    for (const auto &[stan, expected] : sent)
        EXPECT_EQ(CzyWyslanyDoKSEF(stan), expected) << stan;
    EXPECT_FALSE(CzyKsefApiAktywne());
}

TEST_F(KsefSwitchesTest, ExtraHeaderDataIsReadEditedAndInserted)
{
    TdmNDRInfo info(db());
    info.SetID(70);
    EXPECT_FALSE(info.Read());
    EXPECT_FALSE(info.Zapisz()); // nothing pending

    // Blank lines alone create no row; the first call with real text inserts one, and the next
    // overwrites it.
    info.ZapiszLinieInformacji(70, QStringLiteral("  "), QString());
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");

    info.ZapiszLinieInformacji(70, QStringLiteral("Linia 1"), QString());
    EXPECT_EQ(rows("select id, uwagi, uwagi1, uwagi2 from dodnagrozch"), "70 . Linia 1 null");
    info.ZapiszLinieInformacji(70, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(rows("select id, uwagi, uwagi1, uwagi2 from dodnagrozch"), "70 . A B");

    ASSERT_TRUE(info.Edycja());
    info.NrWiniety = QStringLiteral("W-1");
    info.Cancel();
    // Cancel brings back the stored value. The later save leaves uwagi1 at A, so an edit keeps the
    // fields that were not set.
    EXPECT_EQ(info.NrWiniety, QString());
    ASSERT_TRUE(info.Edycja());
    info.NrDowoduTozsamosci = QStringLiteral("ABC123");
    EXPECT_TRUE(info.Zapisz());
    EXPECT_EQ(rows("select nrdowodutozsamosci, uwagi1 from dodnagrozch where id = 70"), "ABC123 A");

    info.SetID(71);
    // Edycja needs an existing row; for the new ID 71 the row has to be started with Nowy.
    EXPECT_FALSE(info.Edycja());
    info.Nowy();
    info.Uwagi = QStringLiteral("nowy");
    EXPECT_TRUE(info.Zapisz());
    EXPECT_TRUE(info.Read());
    EXPECT_EQ(info.Uwagi, QStringLiteral("nowy"));
    EXPECT_EQ(rows("select id from dodnagrozch order by id"), "70 | 71");
}

TEST(ProgramValues, DefaultsAndFoldersUnderTheRoot)
{
    const QString root = platform::installRoot();
    const TProgramValues v = DefaultProgramValues();
    EXPECT_EQ(v.DatabasePath, root + QStringLiteral("/q/"));
    EXPECT_EQ(v.PTPath, root + QStringLiteral("/j/VASKWIN/PT/"));
    EXPECT_EQ(v.StMagPath, root + QStringLiteral("/stmag/"));
    EXPECT_EQ(v.DrukarkaDokumentow, QStringLiteral("LPT1"));
    EXPECT_EQ(v.PustaData, QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_EQ(v.KsefExportStartDate, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_EQ(FolderUnderRoot(QStringLiteral("C:\\VASK\\tmp\\")), platform::mapWindowsPath(QStringLiteral("C:\\VASK\\tmp\\")));
    EXPECT_FALSE(v.FolderProgramu.endsWith(QLatin1Char('/')));

    const std::size_t before = ZajetaPamiec();
    // Filling the 8 MiB touches its pages, so they count as memory in use; 4096 bytes are allowed
    // as slack.
    auto block = std::make_unique<std::vector<char>>(8 << 20, 'x');
    EXPECT_GE(ZajetaPamiec(), before + (8 << 20) - 4096);
    block.reset();
    // These last two calls are only run, with no result checked.
    PrzetworzKomunikaty();
    LogPamieci(QStringLiteral("nic"));
}

} // namespace
} // namespace vask::sales
