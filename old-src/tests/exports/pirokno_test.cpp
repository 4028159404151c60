// The wholesale export's window, offscreen: the period check, the chained
// periods, the lock after a daily report, the closing questions, the
// advanced strip, the password kept enciphered and a run that raised.

#include "exports/accounting/ui/fformexp.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "ksiegowafixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports::accounting;

// The argument has to match as a whole word, in upper or lower case: "-AUTODIALON" and
// "-autodialoff" give true, while the bare "-AUTODIAL" and an empty argument give false.
TEST(PirArgumentTest, DialArgumentsEndTheWindowUnshown)
{
    const std::pair<const char *, bool> argumenty[] = {{"-AUTODIALON", true}, {"-autodialoff", true}, {"-AUTODIAL", false}, {"", false}};
    for (const auto &[a, w] : argumenty)
        EXPECT_EQ(TFormExpLogika::ObsluzArgument(QString::fromLatin1(a)), w) << a;
}

namespace {

// Saves a picture of the window as pirum_<nazwa>.png in the folder from VASK_SHOTS, or else in the
// temporary folder. The result of the save is not looked at, so a picture that can't be written
// fails no test. The window stays shown afterwards, and the daily report test needs that for its
// isVisible checks.
void pirZrzut(QWidget &w, const char *nazwa)
{
    w.show();
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    w.grab().save(dir + QStringLiteral("/pirum_%1.png").arg(QString::fromLatin1(nazwa)));
}

} // namespace

class PirOknoTest : public test::KsiegowaStacjaTest
{
protected:
    void SetUp() override
    {
        KsiegowaStacjaTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the next line would go through a reg that may still be null.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(reg->WriteString(QStringLiteral("PIRUM"), QStringLiteral("OutputDir"), katalog.path()));
        // env only borrows the registry and the clock. The windows that use it are locals of the
        // test bodies, so they are gone before TearDown resets reg.
        env.db = db();
        env.reg = reg.get();
        env.clock = &zegar;
    }
    // The clock stands at 1 June 07:00, later than the periods set below, so the proposed end of a
    // period can be compared exactly.
    test::ManualClock zegar{QDateTime(QDate(2024, 6, 1), QTime(7, 0))};
    TPirSrodowisko env;
};

TEST_F(PirOknoTest, PeriodIsCheckedAndChainsFromTheLastExport)
{
    {
        // The inner block destroys this window before LastExport is read and the next window is
        // built.
        TFormExp okno(env);
        pirZrzut(okno, "okno");
        // Start and end are equal here, so an empty period is refused too, not only a reversed
        // one. The box has no caption, which is why the recorded text begins with a colon.
        okno.SetDateCzas(QDateTime(QDate(2024, 5, 31), QTime(22, 0)), QDateTime(QDate(2024, 5, 31), QTime(22, 0)));
        okno.bExpDokClick();
        EXPECT_EQ(boxy.teksty, QStringList{": Data końcowa mniejsza od początkowej !"});
        EXPECT_FALSE(okno.Logika().ExpWykonany);
        EXPECT_TRUE(QDir(katalog.path()).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());

        okno.SetDateCzas(QDateTime(QDate(2024, 5, 31), QTime(6, 0)), QDateTime(QDate(2024, 5, 31), QTime(22, 0)));
        okno.bExpDokClick();
        EXPECT_TRUE(okno.Logika().ExpWykonany);
        EXPECT_EQ(okno.panel1->text(), QStringLiteral(" Eksport Zakończono ..."));
        // The name ends with the end of the period, not the time of the run: 31 May 2024 22:00
        // gives 240531-2200.
        EXPECT_EQ(QDir(katalog.path()).entryList({QStringLiteral("*.zip")}, QDir::Files),
                  QStringList{"WSTAW_WLASCIWY_PREFIX_240531-2200.zip"});
    }
    // What is kept is the end of the exported period, although the clock says 1 June 07:00. The
    // next window starts from it, so no gap opens between two exports.
    EXPECT_EQ(reg->ReadString(QStringLiteral("PIRUM"), QStringLiteral("LastExport"), QString()), QStringLiteral("2024.05.31 22:00:00"));
    TFormExp nastepne(env);
    EXPECT_EQ(nastepne.Logika().Stan.Od, QDateTime(QDate(2024, 5, 31), QTime(22, 0)));
    EXPECT_EQ(nastepne.Logika().Stan.Do, zegar.now());
}

TEST_F(PirOknoTest, AfterADailyReportItIsLockedAndClosingNeedsTwoYes)
{
    TFormExp okno(env);
    // This call turns on the question about closing without an export. The waiting archives test
    // leaves it out and gets no such question.
    okno.SprawdzajCzyExpWykonany();
    okno.BlokujEdycje();
    pirZrzut(okno, "po_d5");
    EXPECT_FALSE(okno.gbOd->isEnabled());
    EXPECT_FALSE(okno.gbFTP->isEnabled());
    EXPECT_FALSE(okno.Dir->isEnabled());
    EXPECT_TRUE(okno.bAutodata->isHidden());
    EXPECT_TRUE(okno.bbXp->isHidden());
    // Answers are taken from the front of the queue, one for each box. Yes and then No keeps the
    // window open, and the next reject starts again from the first question.
    boxy.odpowiedzi = {Prompt::Yes, Prompt::No};
    okno.reject();
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(boxy.teksty, (QStringList{"Uwaga: Czy chcesz zamknać okno bez wykonania Eksporu Danych ? ",
                                        "Uwaga: Czy jesteś pewien że chcesz zamknać okno bez wykonania Eksporu Danych ? "}));
    boxy.odpowiedzi = {Prompt::Yes, Prompt::Yes};
    okno.reject();
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(PirOknoTest, WaitingArchivesAreAskedAboutAndTheStripToggles)
{
    // An empty file is enough to count as waiting. It and UseFTP are in place before the window is
    // built.
    QFile czeka(katalog.filePath(QStringLiteral("PIR240530-2200.zip")));
    ASSERT_TRUE(czeka.open(QIODevice::WriteOnly));
    czeka.close();
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("PIRUM"), QStringLiteral("UseFTP"), true));
    TFormExp okno(env);
    okno.show();
    EXPECT_TRUE(okno.bbUploadFile->isVisible());
    okno.bbXpClick();
    EXPECT_EQ(okno.bbXp->text(), QStringLiteral("Zaawansowane <<"));
    EXPECT_TRUE(okno.cbIndy->isVisible());
    pirZrzut(okno, "zaawansowane");
    okno.bbXpClick();
    EXPECT_EQ(okno.bbXp->text(), QStringLiteral("Zaawansowane >>"));
    EXPECT_FALSE(okno.cbDOD5->isVisible());
    // One No is enough to stay open here, since the archives are asked about in a single box.
    boxy.odpowiedzi = {Prompt::No};
    okno.reject();
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(boxy.teksty,
              QStringList{"Komunikat: Znaleziono niewysłane pliki eksportu.\n\rCzy chcesz zamknać program bez ich wysłania ?"});
}

TEST_F(PirOknoTest, PlainPasswordIsUsedAndEncipheredAtTheNextWrite)
{
    ASSERT_TRUE(reg->WriteString(QStringLiteral("PIRUM"), QStringLiteral("FTPPassword"), QStringLiteral("tajne")));
    TFormExp okno(env);
    EXPECT_EQ(okno.edFTPPassword->text(), QStringLiteral("tajne"));
    EXPECT_EQ(okno.edFTPPassword->echoMode(), QLineEdit::Password);
    okno.Logika().ZapiszUstawienia();
    const QString zapisane = reg->ReadString(QStringLiteral("PIRUM"), QStringLiteral("FTPPassword"), QString());
    // The two checks belong together: the first shows that the stored text has changed, the second
    // that it still deciphers to the same password.
    EXPECT_NE(zapisane, QStringLiteral("tajne"));
    EXPECT_EQ(DeSzyfr(zapisane), QStringLiteral("tajne"));
}

TEST_F(PirOknoTest, RunThatRaisedIsNotCountedAsMade)
{
    // With the table renamed the export's query fails in the database, so the run raises instead
    // of finding an empty period.
    exec(QStringLiteral("alter table transakcje rename to transakcje_x"));
    TFormExp okno(env);
    okno.SprawdzajCzyExpWykonany();
    okno.SetDateCzas(QDateTime(QDate(2024, 5, 31), QTime(6, 0)), QDateTime(QDate(2024, 5, 31), QTime(22, 0)));
    okno.bExpDokClick();
    EXPECT_FALSE(okno.Logika().ExpWykonany);
    ASSERT_EQ(boxy.teksty.size(), 1);
    EXPECT_TRUE(boxy.teksty[0].startsWith(QStringLiteral("Błąd: "))) << boxy.teksty[0].toStdString();
    // LastExport stays empty, so the failed period is not skipped by the next window.
    EXPECT_TRUE(reg->ReadString(QStringLiteral("PIRUM"), QStringLiteral("LastExport"), QString()).isEmpty());
}
