/*
 * Tests the summary dialogs for loyalty card points, fleet sales and awards, from the chosen
 * period to the finished text. Most tests lay a small template into a temporary directory, let the
 * dialog fill it from seeded rows and compare the decoded file; one prints through the built-in
 * layout and reads the text back from a PDF. The fixture sets up the print manager before the
 * report is registered and swaps the preview function for a recorder. Both are process-wide, so
 * TearDown puts them back.
 */
#include "reports/cash/kkipunkty.h"
#include "reports/cash/ui/fzestawienie.h"

#include "core/ui/scriptedprompt.h"
#include "core/util/codepages.h"
#include "print/ui/txtprnpreview.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "tills/eprzesmk.h"
#include "statements/oknazestawien.h"
#include "printouts/kki.h"
#include "printouts/zesttrans.h"

#include "reports/ukladtestowy.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using reports::TfZestKKIPunkty;

// Takes the place of the real printer: it reports success and keeps each job as one line of the
// form printer|file|erase|copies|title, with erase written as 0 or 1.
class ZapisDrukarki : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies, const QString &title) override
    {
        // The two names go in with one call, so a percent sign in the printer name cannot be taken
        // for the place of the file name.
        wydruki << QStringLiteral("%1|%2|%3|%4|%5").arg(printerName, fileName).arg(erase).arg(copies).arg(title);
        return true;
    }
    QStringList wydruki;
};

// Points entries around the period 3–4 March 2026 (the chooser's), one at
// the midnight after its end.
class ZestawienieTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The print manager gets its paths from this directory, so the directory must exist first.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        reports::RegisterWydrukKKIPunkty();
        dawnyPodglad = SetTxtPrnPreviewShower(
            [this](const QString &title, const QString &file, const TTxtPrnOptions &, const QString &) {
                podglady << title + QLatin1Char(' ') + file;
            });
        // Entries 2 to 4 lie inside the period and add up to 10 + 5 + 20 = 35. Entry 1 falls one
        // second before it and entry 5 exactly on the midnight after; their 7 and 100 points would
        // show up in any total that took them in.
        exec(QStringLiteral(
            "insert into punktykki (id, nrkarty, data, punkty, opis, uzytkownikid) values"
            " (1, '1001', '2026-03-02 23:59:59', 7, 'przed', 4),"
            " (2, '1002', '2026-03-03 00:00', 10, 'tankowanie', 4),"
            " (3, '1003', '2026-03-03 18:30', 5, 'myjnia', 5),"
            " (4, '1002', '2026-03-04 23:59:59', 20, 'sklep', 4),"
            " (5, '1004', '2026-03-05 00:00', 100, 'po', 4)"));
    }
    void TearDown() override
    {
        SetTxtPrnPreviewShower(dawnyPodglad);
        DonePrintManager();
    }
    // Lays the template's two texts, the page image and the field list, into the directory the
    // print manager reads from.
    void uklad(const QString &ima, const QString &tok) { PolozUklad(dir.path(), QStringLiteral("KKIPunktyZb"), ima, tok); }
    // Decodes the output as Windows-1250 and evens out line ends and outer blanks, so the expected
    // texts can be plain literals. A file that cannot be opened gives an empty string, which fails
    // the comparison instead of stopping the test.
    static QString plik(const QString &nazwa)
    {
        QFile f(nazwa);
        const QString t = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    }

    QTemporaryDir dir;
    ScriptedPrompt pytania;
    // The hours 06:00 and 22:00 are there to be ignored: these summaries take whole days.
    statements::test::OkresTestowy okres{QDate(2026, 3, 3), QTime(6, 0), QDate(2026, 3, 4), QDate(2026, 3, 3), QTime(22, 0)};
    ManualClock zegar{QDateTime(QDate(2026, 3, 6), QTime(9, 0))};
    TTxtPrnPreviewShower dawnyPodglad;
    QStringList podglady;
};

TEST_F(ZestawienieTest, EveryVariantTakesWholeDaysWithoutTheMidnightAfter)
{
    // Blocks 1, 2 and 3 belong to the three radio buttons, and only the chosen one may appear in
    // the output. The line with fields 30 and 40 stands outside the blocks, so the period closes
    // every variant.
    uklad(QStringLiteral("[[1\n[[100\n{110} {140} {130}\n]]100\n={170}\n]]1\n[[2\n[[200\n{210} {220} {230}\n]]200\n={240}\n]]2\n"
                         "[[3\n{310}\n]]3\n{30}-{40}\n"),
          QStringLiteral("F 30\nF 40\nF 110\nF 130\nF 140\nF 170\nF 210\nF 220\nF 230\nF 240\nF 310\n"));
    TfZestKKIPunkty w(db(), &zegar);
    EXPECT_EQ(w.deDataOd->date(), QDate(2026, 3, 3));
    EXPECT_EQ(w.deDataDo->date(), QDate(2026, 3, 4));
    EXPECT_TRUE(w.grTyp->button(1)->isChecked());
    struct Wariant
    {
        int przycisk;
        const char *wynik;
    };
    // The same three entries, first one by one, then by day (10 + 5 = 15 on 3 March, 20 on 4
    // March), then as the bare total. The sum is 35 each time.
    const Wariant warianty[] = {
        {0, "1 1002 10\n2 1003 5\n3 1002 20\n=35\n2026-03-03-2026-03-04"},
        {1, "1 2026-03-03 15\n2 2026-03-04 20\n=35\n2026-03-03-2026-03-04"},
        {2, "35\n2026-03-03-2026-03-04"},
    };
    for (const Wariant &v : warianty) {
        SCOPED_TRACE(v.przycisk);
        w.grTyp->button(v.przycisk)->setChecked(true);
        w.acNaEkran->trigger();
        EXPECT_EQ(plik(w.FileName).toStdString(), v.wynik);
    }
    // One file for every preview.
    EXPECT_EQ(podglady.size(), 3);
    // The call returns how many entries it removed: three equal ones leave one, so 2 means that
    // title and path were the same each time.
    EXPECT_EQ(podglady.removeDuplicates(), 2);
    EXPECT_EQ(podglady.first(), QStringLiteral("Zestawienie przydzielonych punktów na karty KKI ") + w.FileName);
    EXPECT_TRUE(pytania.texts.isEmpty());
}

TEST_F(ZestawienieTest, AnEmptyPeriodPrintsZerosAndTheDialogDeletesItsFile)
{
    uklad(QStringLiteral("[[1\n[[100\n{110} {130}\n]]100\n={170}\n]]1\n[[2\n={240}\n]]2\n[[3\n{310}\n]]3\n"),
          QStringLiteral("F 110\nF 130\nF 170\nF 240\nF 310\n"));
    // Made on the heap because closing deletes the dialog; on the stack it would be destroyed
    // twice.
    auto *w = new TfZestKKIPunkty(db(), &zegar);
    QPointer<TfZestKKIPunkty> okno(w);
    w->deDataOd->setDate(QDate(2025, 1, 1));
    w->deDataDo->setDate(QDate(2025, 1, 31));
    reports::TPTSKKIPunkty p;
    for (int i = 0; i < 3; ++i) {
        w->grTyp->button(i)->setChecked(true);
        w->UstawParametry(p);
        ASSERT_EQ(w->Wypelnij(reports::WydrukKKIPunkty, &p), 0);
        // Without entries the detailed variant still prints one numbered row with zero points and
        // a zero total; the daily one has only the total, and the last just the 0.
        EXPECT_EQ(plik(w->FileName).toStdString(), std::vector<std::string>({"1 0\n=0", "=0", "0"})[i]);
    }
    const QString nazwa = w->FileName;
    ASSERT_TRUE(QFile::exists(nazwa));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull());
    EXPECT_FALSE(QFile::exists(nazwa));
}

TEST_F(ZestawienieTest, AFillErrorIsToldAndWithoutAPrinterNothingHappens)
{
    // The field list marks field 310 with X where the other layouts have F, and this makes the
    // fill fail. The test doesn't fix the code itself, only that it is not 0 and appears in the
    // message.
    uklad(QStringLiteral("{310}\n"), QStringLiteral("X 310\n"));
    TfZestKKIPunkty w(db(), &zegar);
    reports::TPTSKKIPunkty p;
    w.UstawParametry(p);
    const int kod = w.Wypelnij(reports::WydrukKKIPunkty, &p);
    EXPECT_NE(kod, 0);
    EXPECT_EQ(pytania.texts, QStringList(QStringLiteral("Wystąpił błąd wydruku %1.").arg(kod)));
    EXPECT_EQ(pytania.captions, QStringList(QStringLiteral("Błąd wydruku")));
    EXPECT_FALSE(w.JestPlik);
    w.acNaEkran->trigger();
    EXPECT_TRUE(podglady.isEmpty());

    // With the print manager gone the fill returns 65535 without a message and leaves no file. The
    // messages of the failed fill are cleared first, so that the check sees only this call.
    DonePrintManager();
    pytania.texts.clear();
    EXPECT_EQ(w.Wypelnij(reports::WydrukKKIPunkty, &p), 65535);
    EXPECT_TRUE(pytania.texts.isEmpty());
    EXPECT_FALSE(QFile::exists(w.FileName));
}

TEST_F(ZestawienieTest, ThePrintGoesToTheReportPrinterKeepingTheFile)
{
    ZapisDrukarki drukarka;
    IPrintFactory *dawna = PrintFactory();
    // The factory is global and points at a local object. It is put back, and the texts are
    // emptied, before the first assertion below, because an ASSERT that returned early would leave
    // the pointer dangling.
    SetPrintFactory(&drukarka);
    cash::TekstyWydrukow().DaneAjenta = [] { return QStringLiteral("Stacja Paliw Zdrój s.c.@NIP 775-000-10-09"); };
    cash::TekstyWydrukow().MiastoWystawienia = [] { return QStringLiteral("Kutno"); };
    TfZestKKIPunkty w(db(), &zegar);
    w.grTyp->button(0)->setChecked(true);
    w.acNaDrukarke->trigger();
    cash::TekstyWydrukow() = {};
    SetPrintFactory(dawna);
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    // Only the end of the job is compared, so the printer's name stays open. The 0 says the file
    // must not be erased after printing, which the PDF step below relies on.
    EXPECT_TRUE(drukarka.wydruki[0].endsWith(QStringLiteral("|") + w.FileName
                                             + QStringLiteral("|0|1|Zestawienie przydzielonych punktów na karty KKI")))
        << drukarka.wydruki[0].toStdString();
    // The built-in layout, every column whole in its PDF.
    const QString pdf = dir.filePath(QStringLiteral("kki.pdf"));
    ASSERT_TRUE(PDFNoWindow(w.FileName, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR")) {
        const QString kopia = qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/75_kkipunktyzb.pdf");
        // QFile::copy doesn't overwrite, so an earlier copy has to go first.
        QFile::remove(kopia);
        QFile::copy(pdf, kopia);
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    // Runs of blanks collapse to one, so the checks depend on the order of the columns and on
    // whole values but not on the spacing of the layout. The @ in the station's data has become a
    // line break, and the date beside the town comes from the manual clock.
    const QString t = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const char *s : {"Stacja Paliw Zdrój s.c.", "NIP 775-000-10-09", "Kutno 20260306",
                          "ZESTAWIENIE PRZYDZIELONYCH PUNKTÓW NA KARTY KKI", "Okres od 2026-03-03 do 2026-03-04",
                          "1 2026-03-03 00:00:00 1002 tankowanie 4 10", "3 2026-03-04 23:59:59 1002 sklep 4 20",
                          "Razem punktów 35"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/zestkkipunkty.png")));
    }
}

TEST_F(ZestawienieTest, TheFleetAndAwardSummariesHandTheirKindsAndWholeDays)
{
    reports::TfZestFlotaSprz flota(db(), &zegar);
    reports::TfZestNagrUKKI nagrody(db(), &zegar);
    EXPECT_EQ(flota.windowTitle(), QStringLiteral("Zestawienie sprzedaży na karty flotowe"));
    EXPECT_EQ(nagrody.windowTitle(), QStringLiteral("Zestawienie wydanych artykułów na nagrody KKI"));
    printouts::TPTSZestTrans p;
    flota.UstawParametry(p);
    EXPECT_EQ(p.TypTrans + QLatin1Char('/') + p.TypTransKor, QStringLiteral("F/FK"));
    // Both ends are handed over as the midnight that begins the day, so the last day is named by
    // its start and the chooser's hours are dropped.
    EXPECT_EQ(p.DataOd, QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    EXPECT_EQ(p.DataDo, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    nagrody.UstawParametry(p);
    EXPECT_EQ(p.TypTrans + QLatin1Char('/') + p.TypTransKor, QStringLiteral("U/UK"));
    // The built-in 74 fills for the whole period.
    printouts::DodajWzorzecZestTrans(*TemplateFactory());
    printouts::UstawSrodowiskoZestTrans(db(), &zegar);
    nagrody.acNaEkran->trigger();
    // Taken back at once, since the environment holds a pointer to this fixture's clock.
    printouts::UstawSrodowiskoZestTrans(QSqlDatabase(), nullptr);
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(podglady.size(), 1);
    // The preview has a title of its own, with a different word for the goods than the window
    // title above.
    EXPECT_EQ(podglady[0], QStringLiteral("Zestawienie wydanych towarów na nagrody KKI ") + nagrody.FileName);
}

} // namespace
} // namespace vask::test
