/*
 * Drives the SAP export windows without a user: the tests build a form, click its buttons in code
 * and then look at the files written, the database rows and the recorded message boxes. The
 * transfer watch gets its "is the file still there" check as a callable, so a test decides when
 * the file goes and calls the timer handler itself instead of waiting. The last test checks that
 * installing the module fills the daily report's shared export steps and that its done step clears
 * them again.
 */
#include "exports/sap/ui/sapmodule.h"
#include "exports/sap/ui/sapokna.h"

#include "sapfixture.h"

#include "core/ui/moduleregistration.h"
#include "dailyreport/krokipod5.h"
#include "support/recordedopeners.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

using namespace vask::exports::sap;

// Keeps the window's picture in VASK_SHOTS (else the temporary folder).
void zrzut(QWidget &w, const char *nazwa)
{
    // Showing the form also matters to the callers: isVisible() of a child widget is true only
    // once its window is shown.
    w.show();
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    w.grab().save(dir + QStringLiteral("/sap_%1.png").arg(QString::fromLatin1(nazwa)));
}

class SapOknaTest : public SapStacjaTest
{
};

TEST_F(SapOknaTest, TransactionRequestExportsTheChosenDayForced)
{
    QWidget okno;
    // The parent okno owns the dialog and deletes it at the end of the test.
    auto *d = new TdlgSAPTrReq(env, &okno);
    // The clock stands at 6 March 06:00, so the day offered is the one before.
    EXPECT_EQ(d->dtExportData->date(), QDate(2024, 3, 5));
    zrzut(*d, "dlgSAPTrReq");
    d->bEksportuj->click();
    d->bEksportuj->click();
    // Forced twice: two files of the same day, the second a repeat.
    EXPECT_TRUE(QFile::exists(plik("00120008.txt")));
    // The name is the station and the file number, four digits each: station 12 and the numbers
    // after NrTr 7 give 0012 0008 and 0012 0009.
    EXPECT_TRUE(QFile::exists(plik("00120009.txt")));
    EXPECT_EQ(rows("select typ, nr from sapexport order by nr"), "128 8 | 128 9");
    EXPECT_TRUE(QFile::exists(plik("ready.eve")));
    EXPECT_TRUE(boxy.teksty.isEmpty());
}

TEST_F(SapOknaTest, StockRequestTakesTheLaterReportOrWritesAnEmptyFile)
{
    // Two reports end on the same day, at 14:00 and at 22:00, each with its own stock header and
    // one goods line, so the file's content shows which report was taken.
    exec(QStringLiteral(
        "insert into naglrapd5 (id, dataod, datado, typrap) values"
        " (5, '2024-03-05 06:00', '2024-03-05 14:00', 1), (6, '2024-03-05 14:00', '2024-03-05 22:00', 1);"
        "insert into nagstanmag (id, data, typrap, rapid) values (50, '2024-03-05 14:00', 1, 5), (60, '2024-03-05 22:00', 1, 6);"
        "insert into stany (stanyid, data, naglid, ean, ilosc, vat, ilosctr) values"
        " (0, '2024-03-05 14:00', 50, 'PIERWSZY', 1, 23, 1), (0, '2024-03-05 22:00', 60, 'DRUGI', 1, 23, 1)"));
    QWidget okno;
    auto *d = new TdlgSAPMagReq(env, &okno);
    zrzut(*d, "dlgSAPMagReq");
    d->bEksportuj->click();
    // The first stock file carries the configured NrMag 41 itself, and the next one below 42,
    // whereas the transaction files began one past NrTr.
    QFile f(plik("00120041.mag"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tresc = f.readAll();
    EXPECT_TRUE(tresc.contains("DRUGI"));
    EXPECT_FALSE(tresc.contains("PIERWSZY"));
    EXPECT_TRUE(QFile::exists(plik("ready.eve")));
    EXPECT_TRUE(boxy.teksty.isEmpty());
    // A day without a report: the message, and a file of no stock lines.
    d->dtExportData->setDate(QDate(2024, 3, 4));
    d->bEksportuj->click();
    // Exactly one box in all, since the first export of this test raised none.
    EXPECT_EQ(boxy.teksty, QStringList{QStringLiteral("KOMUNIKAT: Nie zapisano stanów magazynowych w wybranym dniu")});
    QFile g(plik("00120042.mag"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The file must still exist and open; only lines that begin with "S;" after a line end are
    // ruled out.
    EXPECT_FALSE(g.readAll().contains("\r\nS;"));
}

TEST_F(SapOknaTest, WatchShowsTheTransferUntilTheFileIsGone)
{
    bool jest = true;
    // The callable reads jest by reference, so changing the variable later plays the part of the
    // file going away.
    TFcheckEksport f(config.get(), nullptr, [&jest] { return jest; });
    f.TrybWarrning();
    EXPECT_EQ(f.LabelInfo1->text(), QStringLiteral("UWAGA !"));
    EXPECT_EQ(f.LabelInfo2->text(), QStringLiteral("Eksport danych w toku ..."));
    EXPECT_TRUE(f.TimerWait->isActive());
    EXPECT_EQ(f.TimerWait->interval(), 2000);
    // The visibility checks that follow depend on this call, because it shows the form.
    zrzut(f, "FcheckEksport_uwaga");
    EXPECT_TRUE(f.BBCzekaj->isVisible());
    EXPECT_FALSE(f.BBZamknijOkno->isVisible());
    f.BBCzekaj->click();
    EXPECT_EQ(f.LabelInfo1->text(), QStringLiteral("Prosze czekać ..."));
    EXPECT_TRUE(f.BBZamknijOkno->isVisible());
    EXPECT_FALSE(f.BBZamknijProg->isVisible());
    // The handler is called directly, so the test need not wait out the 2000 ms interval. The file
    // is still there, so the watch goes on.
    f.TimerWaitTimer();
    EXPECT_EQ(f.LabelInfo2->text(), QStringLiteral("Eksport danych w toku ..."));
    EXPECT_EQ(f.BBZamknijOkno->text(), QStringLiteral("&Anuluj Sprawdzanie"));
    // A QProgressBar whose minimum and maximum are both 0 shows a busy bar; the maximum of 1
    // checked at the end stops it.
    EXPECT_EQ(f.AnimView->maximum(), 0); // still moving
    jest = false;
    f.TimerWaitTimer();
    EXPECT_EQ(f.LabelInfo1->text(), QStringLiteral(" Eksport Wykonany "));
    EXPECT_EQ(f.LabelInfo2->text(), QString());
    EXPECT_EQ(f.BBZamknijOkno->text(), QStringLiteral("&Zatwierdz"));
    EXPECT_FALSE(f.TimerWait->isActive());
    EXPECT_EQ(f.AnimView->maximum(), 1);
    zrzut(f, "FcheckEksport_wykonany");
}

TEST_F(SapOknaTest, ProgramEndsOnlyWhenTheTransferAllowsIt)
{
    struct Przypadek
    {
        const char *nazwa;
        bool plik;          // ready.eve there at the start
        bool znika;         // it goes while the form is open
        const char *przycisk; // "prog", "czekaj+okno", "zamknij"
        bool wolno;
    };
    // In the first row there is no file, so the form is never opened and the button name is not
    // used. The last two rows press the same buttons and differ only in whether the file goes
    // first, which turns a refusal into a permission.
    const Przypadek przypadki[] = {
        {"no transfer", false, false, "", true},
        {"close the program", true, false, "prog", true},
        {"the close box", true, false, "zamknij", true},
        {"cancel the check while it runs", true, false, "czekaj+okno", false},
        {"confirm once the file went", true, true, "czekaj+okno", true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        bool jest = p.plik;
        bool pokazany = false;
        // The first callable stands in for running the form modally: it presses the buttons and
        // hands back the form's result. The second answers whether the file is there.
        const bool wolno = CzyMoznaZamknacEksportSAP(
            config.get(), nullptr,
            [&](TFcheckEksport &f) {
                pokazany = true;
                EXPECT_EQ(f.LabelInfo1->text(), QStringLiteral("UWAGA !"));
                const QString b = QString::fromLatin1(p.przycisk);
                if (b == QLatin1String("prog"))
                    f.BBZamknijProg->click();
                else if (b == QLatin1String("zamknij"))
                    f.reject();
                else {
                    f.BBCzekaj->click();
                    if (p.znika) {
                        // The form learns of the change only through its timer handler, so the
                        // flag is cleared first and one tick is run by hand. The button clicked
                        // next then confirms instead of cancelling the check.
                        jest = false;
                        f.TimerWaitTimer();
                    }
                    f.BBZamknijOkno->click();
                }
                return f.result();
            },
            [&jest] { return jest; });
        EXPECT_EQ(wolno, p.wolno);
        // The form appears exactly in the cases that start with a file.
        EXPECT_EQ(pokazany, p.plik);
    }
}

TEST_F(SapOknaTest, ForcedTransmissionAsksThenWritesTheEventFile)
{
    // The refusal comes first, while no file exists yet, so the absence check means something.
    boxy.odpowiedz = Prompt::No;
    WymusTransmisjeSAP(config.get(), nullptr);
    EXPECT_FALSE(QFile::exists(plik("ready.eve")));
    boxy.odpowiedz = Prompt::Yes;
    WymusTransmisjeSAP(config.get(), nullptr);
    QFile f(plik("ready.eve"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Transmisja\r\n"));
    // Both calls asked, the refused one too, hence the same text twice.
    EXPECT_EQ(boxy.teksty, QStringList(2, QStringLiteral("Pytanie:   Czy wykonać wymuszenie transmisji do SAP ?  ")));
}

// The module fills the daily report's export steps while it is installed.
TEST_F(SapOknaTest, ModuleFillsTheDailyReportsStepsUntilDone)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    const ModuleRegistration m = exports::sap::SapModule();
    m.install(s);
    // A reference to the shared set of steps, so the checks after done() see the cleared object
    // and not a copy.
    dailyreport::TEksportyPoD5 &e = dailyreport::EksportyPoD5();
    EXPECT_TRUE(e.TransakcjeSAP && e.StanySAP && e.PlikD5);
    m.done();
    // Fails if even one of the three steps is still set.
    EXPECT_FALSE(e.TransakcjeSAP || e.StanySAP || e.PlikD5);
}

} // namespace

} // namespace vask::test
