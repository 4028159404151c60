// The monthly agent statement: the period found from the month's daily
// reports, the outputs through template 86 with the two questions and the
// preview file's life, a month without reports, and the dialog opened by
// its menu action.

#include "statements/ui/fmatajent.h"

#include "core/ui/actionopeners.h"
#include "core/ui/scriptedprompt.h"
#include "print/printpaths.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "support/shots.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using vask::test::DT;

// Daily reports, each opening with the readings the one before closed:
//  1 (readings 10 -> 11) 29 Nov 06:00 - 30 Nov 06:00, the first ever
//  2 (11 -> 12) 30 Nov 06:00 - 15 Dec 06:00
//  3 (12 -> 13) 15 Dec 06:00 - 1 Jan 00:00, ending at midnight of the next month
//  4 (13 -> 14) 1 Jan 00:00 - 2 Jan 06:00
//  a till report (kind 2) in December, never read
class MatAjentTest : public vask::test::StationDatabaseTest
{
protected:
    // The base set-up comes first because the rows below need its database. The print folder is
    // changed for the whole program, so the old value is kept for TearDown.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base leaves only the base's function, so its failure has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        m_temp = PrintTempDir();
        // The slash is added because QTemporaryDir gives its path without one at the end.
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        exec(QStringLiteral(
            "insert into naglrapd5 (id, typrap, dataod, datado, nagodczytyodid, nagodczytydoid) values "
            "(1, 1, '2024-11-29 06:00', '2024-11-30 06:00', 10, 11),"
            "(2, 1, '2024-11-30 06:00', '2024-12-15 06:00', 11, 12),"
            "(3, 1, '2024-12-15 06:00', '2025-01-01 00:00', 12, 13),"
            "(4, 1, '2025-01-01 00:00', '2025-01-02 06:00', 13, 14),"
            "(5, 2, '2024-12-02 00:00', '2024-12-31 06:00', 90, 91)"));
    }
    void TearDown() override
    {
        // The folder is put back before the base shuts down, so later tests don't write into a
        // directory that goes with this fixture.
        SetPrintTempDir(m_temp);
        StationDatabaseTest::TearDown();
    }

    // Made anew for each test and removed with its contents when the fixture is destroyed.
    QTemporaryDir katalog;
    QString m_temp;
};

// A report belongs to a month by the moment it ends. For December, reports 2 (15 Dec) and 3 (1 Jan
// 00:00) qualify; the start and its id come from report 1, which closed just before them, so the
// ids are 1 and 3.
TEST_F(MatAjentTest, ThePeriodRunsOverTheMonthsDailyReports)
{
    const struct
    {
        quint16 miesiac, rok;
        // The expected return value: true means that the month has no reports, so false is the
        // good result.
        bool brak;
        // An empty text stands for a null date. The underscore is there because do is a C++
        // keyword.
        const char *od, *do_;
        qint32 odID, doID;
    } tabela[] = {
        // December searches up to 1 January: report 3 ends at its midnight
        {12, 2024, false, "2024-11-30 06:00", "2025-01-01 00:00", 1, 3},
        // November's first report is the first ever: date 0, id 0
        {11, 2024, false, "", "2024-11-30 06:00", 0, 1},
        // the search runs from midnight to midnight, both ends counted
        {1, 2025, false, "2024-12-15 06:00", "2025-01-02 06:00", 2, 4},
    };
    for (const auto &w : tabela) {
        // A new statement for each row, so that no period is carried over from the row before.
        TeMatAjent e(db());
        EXPECT_EQ(e.SetOkresCzasu(w.miesiac, w.rok), w.brak) << w.miesiac;
        EXPECT_EQ(e.DataOd, *w.od ? DT(QString::fromLatin1(w.od)) : QDateTime()) << w.miesiac;
        EXPECT_EQ(e.DataDo, DT(QString::fromLatin1(w.do_))) << w.miesiac;
        EXPECT_EQ(e.OdD5ID, w.odID) << w.miesiac;
        EXPECT_EQ(e.DoD5ID, w.doID) << w.miesiac;
    }
    TeMatAjent e(db());
    e.SetOkresCzasu(11, 2024);
    const TPSMatAjent o = e.Opcje();
    // November has no earlier report, so its null start date reaches the print options as year 0.
    EXPECT_EQ(o.DataOd.Year, 0);
    EXPECT_EQ(o.DataDo.Day, 30);
    EXPECT_EQ(o.DataDo.Month, 11);
    EXPECT_TRUE(o.TypyDok.test(1) && o.TypyDok.test(3) && o.TypyDok.test(12));
    // Together with the three bits tested above, the count proves that no other document type is
    // set.
    EXPECT_EQ(o.TypyDok.count(), 3u);
}

// A failed search must also disarm a period found earlier: December succeeds first, then March
// fails, and both outputs must refuse instead of using December.
TEST_F(MatAjentTest, AMonthWithoutReportsFillsNothing)
{
    vask::test::ScriptedPrompt pytania;
    test::ZapisSilnika silnik;
    TeMatAjent e(db());
    e.CreateMonthRaport();
    ASSERT_FALSE(e.SetOkresCzasu(12, 2024));
    EXPECT_TRUE(e.SetOkresCzasu(3, 2024));
    e.OnDrukujNaEkran();
    e.OnDrukuj();
    // The refusal comes before the engine is called, so neither a fill nor a print is recorded;
    // each of the two outputs leaves one message.
    EXPECT_TRUE(silnik.wypelnienia.empty());
    EXPECT_TRUE(silnik.winPrint.empty());
    EXPECT_EQ(pytania.texts, QStringList({"Brak dokumentów w danym miesiącu", "Brak dokumentów w danym miesiącu"}));
    EXPECT_EQ(pytania.captions, QStringList({"Ostrzeżenie", "Ostrzeżenie"}));
}

// Result 9 is told as a month without documents; result 1 shows the general message, which carries
// the number and differs between screen and printer.
TEST_F(MatAjentTest, FillResultsAreTold)
{
    const struct
    {
        int wynik;
        bool ekran;
        const char *tekst;
    } tabela[] = {
        {9, true, "Brak dokumentów w danym miesiącu"},
        {1, true, "Błąd wydruku na ekran nr 1"},
        {9, false, "Brak dokumentów w danym miesiącu"},
        {1, false, "Błąd wydruku na drukarkę nr 1"},
    };
    for (const auto &w : tabela) {
        vask::test::ScriptedPrompt pytania;
        test::ZapisSilnika silnik;
        // The screen output and the printer output take their results from different engine calls,
        // so both are set to the row's value.
        silnik.wynikWypelnienia = silnik.wynikWinPrint = w.wynik;
        TeMatAjent e(db());
        e.CreateMonthRaport();
        // December has reports, so the message can only come from the engine's result and not from
        // an empty period, which has the same text.
        e.SetOkresCzasu(12, 2024);
        w.ekran ? e.OnDrukujNaEkran() : e.OnDrukuj();
        EXPECT_EQ(pytania.texts, QStringList({QString::fromUtf8(w.tekst)})) << w.tekst;
        EXPECT_EQ(pytania.captions, QStringList({"Ostrzeżenie"}));
        // After a failed output the statement must hold no preview and not count as printed, or
        // the next output would ask about a file that was not made.
        EXPECT_FALSE(e.IsPlik);
        EXPECT_FALSE(e.NaDrukarke);
    }
}

TEST_F(MatAjentTest, APreviewIsShownAskedAboutAndPrintedOrReplaced)
{
    vask::test::ScriptedPrompt pytania;
    test::ZapisSilnika silnik;
    QStringList podglady;
    // Held by pointer so that the test can destroy the statement before its own end and look at
    // what happens to the preview file.
    auto e = std::make_unique<TeMatAjent>(db());
    // Takes the place of the preview window and notes the title and file it would have shown.
    e->Podglad = [&](const QString &plik, const QString &tytul) { podglady << tytul + QLatin1Char('|') + plik; };
    e->CreateMonthRaport();
    e->SetOkresCzasu(12, 2024);
    e->OnDrukujNaEkran();
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, 86);
    // A copy of the name, since TmpFileName changes with the next preview.
    const QString pierwszy = e->TmpFileName;
    EXPECT_TRUE(e->IsPlik);
    EXPECT_EQ(podglady, QStringList({"Podgląd wydruku|" + pierwszy}));
    EXPECT_TRUE(QFile::exists(pierwszy));

    // A second screen output asks; Yes makes a new file and drops the old.
    pytania.answer = Prompt::Yes;
    e->OnDrukujNaEkran();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?"));
    EXPECT_EQ(pytania.captions.last(), QStringLiteral("Pytanie"));
    EXPECT_NE(e->TmpFileName, pierwszy);
    EXPECT_FALSE(QFile::exists(pierwszy));
    EXPECT_TRUE(QFile::exists(e->TmpFileName));

    // Another month and Yes prints the earlier file.
    e->SetOkresCzasu(1, 2025);
    // The file printed is still December's, although January is now chosen: Yes takes the existing
    // preview and makes no new fill, hence the empty winPrint below.
    e->OnDrukuj();
    EXPECT_EQ(pytania.texts.last(),
              QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?"));
    ASSERT_EQ(silnik.wydrukiPlikow.size(), 1);
    EXPECT_EQ(silnik.wydrukiPlikow[0], QStringList({"RAPORTY", e->TmpFileName, "usun", "1", "MatAjent"}));
    EXPECT_TRUE(silnik.winPrint.empty());
    EXPECT_TRUE(e->NaDrukarke);
    // Once handed to the printer the file no longer counts as a preview, so the next screen output
    // starts afresh.
    EXPECT_FALSE(e->IsPlik);

    // No prints anew for the period of the new choice.
    e->OnDrukujNaEkran();
    pytania.answer = Prompt::No;
    e->OnDrukuj();
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    const auto &w = silnik.winPrint[0];
    EXPECT_EQ(w.id, 86);
    EXPECT_EQ(w.tytul, QStringLiteral("MatAjent"));
    EXPECT_EQ(w.rodzajZrodla, 5);
    // Report 4 is the last of January, the month chosen before the December file was printed; that
    // choice has lasted through the outputs in between.
    EXPECT_EQ(e->DoD5ID, 4);

    // A preview never printed goes with the statement.
    pytania.answer = Prompt::Yes;
    e->OnDrukujNaEkran();
    const QString ostatni = e->TmpFileName;
    // Asserted so that the file's absence after the reset proves a removal and not a file that
    // never was.
    ASSERT_TRUE(QFile::exists(ostatni));
    e.reset();
    EXPECT_FALSE(QFile::exists(ostatni));
}

TEST_F(MatAjentTest, TheMenuActionOpensTheDialogOnItsMonth)
{
    test::OtwieraczeTestowe otwieracze;
    ZarejestrujMatAjent(otwieracze, db());
    // Checked first, since the lookup by operator[] below would add a missing key instead of
    // failing.
    ASSERT_TRUE(otwieracze.otwieracze.contains(QStringLiteral("acMatMonth")));
    test::GospodarzTestowy gospodarz;
    ActionCall call{QStringLiteral("acMatMonth"), 0, gospodarz};
    otwieracze.otwieracze[QStringLiteral("acMatMonth")](call);
    ASSERT_EQ(gospodarz.okna.size(), 1);
    // The cast gives null for a window of another class, which the next line turns into a fatal
    // failure before any member is read.
    auto *f = qobject_cast<TfMatAjent *>(gospodarz.okna.first());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zestawienie materiałowe"));
    EXPECT_EQ(f->cbMonth->count(), 12);
    // List positions count from 0 and months from 1, so December is at index 11.
    EXPECT_EQ(f->cbMonth->currentIndex(), QDate::currentDate().month() - 1);
    ASSERT_EQ(f->cbYear->count(), 6);
    EXPECT_EQ(f->cbYear->itemText(0), QString::number(QDate::currentDate().year()));
    // Six entries going down from the current year: in 2026 they would run from 2026 to 2021.
    EXPECT_EQ(f->cbYear->itemText(5), QString::number(QDate::currentDate().year() - 5));
    f->show();
    const QString katalogZdjec = ::vask::test::shotFolder(QStringLiteral("i137"));
    // The picture is only saved; nothing compares it.
    f->grab().save(katalogZdjec + QStringLiteral("/fmatajent.png"));
    delete f;
}

} // namespace
} // namespace vask::statements
