/*
 * Drives the cashier takings dialog from its menu opener, through its buttons, to its closing,
 * against a test database. Where a test prints, a recorder stands behind the dialog, so fills,
 * direct prints and file prints are read back as recorded calls; previews land in podglady through
 * a replaced preview function, and pytania answers the questions. These records are held against
 * the state in the dialog's Control: the preview file's path, whether a preview is ready and
 * whether anything was printed. Closing deletes the preview file unless it went to the printer.
 */
#include "reports/cash/modutargkas.h"
#include "reports/cash/ui/frapkas.h"

#include "core/ui/scriptedprompt.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"

#include "support/builders.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using reports::TFRapkas;
using reports::TModUtargKas;

// Two active cashiers and one who left; the period chooser's December 2026.
class UtargKasTest : public StationDatabaseTest
{
protected:
    // A fatal assertion in the base SetUp returns only from that function, so the check after it
    // is what keeps the inserts from running without a database.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        addUser(db(), {.ID = 4, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"),
                       .Nazwisko = QStringLiteral("Nowak")});
        addUser(db(), {.ID = 5, .LogName = QStringLiteral("adam"), .Imie = QStringLiteral("Adam"),
                       .Nazwisko = QStringLiteral("Baran")});
        // Inactive, and by surname she would come first among the cashiers, so the chooser test
        // notices at once if the active filter is lost.
        addUser(db(), {.ID = 6, .Aktywny = false, .LogName = QStringLiteral("ewa"), .Imie = QStringLiteral("Ewa"),
                       .Nazwisko = QStringLiteral("Adamska")});
        dawnyPodglad = SetTxtPrnPreviewShower(
            [this](const QString &title, const QString &file, const TTxtPrnOptions &, const QString &) {
                podglady << title + QLatin1Char(' ') + file;
            });
    }
    void TearDown() override { SetTxtPrnPreviewShower(dawnyPodglad); }

    // The dialog as the menu action opens it, on the test's session.
    TFRapkas *otworz()
    {
        // The opener is registered into a map and called by its action name, as the menu would do
        // it. A missing registration or a window of another type gives null, which the tests
        // assert on before using the dialog.
        statements::test::OtwieraczeTestowe o;
        reports::RegisterUtargKasOpeners(o, db());
        if (!o.otwieracze.contains(QStringLiteral("acUtargKasjera")))
            return nullptr;
        ActionCall call{QStringLiteral("acUtargKasjera"), 58, gospodarz};
        o.otwieracze[QStringLiteral("acUtargKasjera")](call);
        return gospodarz.okna.isEmpty() ? nullptr : qobject_cast<TFRapkas *>(gospodarz.okna.last());
    }
    // The dialog leaves the host's list before it closes, so no dangling pointer stays there for a
    // later otworz(). No event loop runs here, so the deferred deletion has to be delivered by
    // hand; the QPointer then proves that the dialog is really gone.
    void zamknij(TFRapkas *d)
    {
        QPointer<TFRapkas> okno(d);
        gospodarz.okna.removeAll(d);
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(okno.isNull());
    }

    ScriptedPrompt pytania;
    // The fourth value is the end date the automatic date button brings: 16 December becomes 7
    // December after the click.
    statements::test::OkresTestowy okres{QDate(2026, 12, 1), QTime(6, 0), QDate(2026, 12, 16), QDate(2026, 12, 7),
                                         QTime(22, 0)};
    statements::test::GospodarzTestowy gospodarz;
    TTxtPrnPreviewShower dawnyPodglad;
    QStringList podglady;
};

TEST_F(UtargKasTest, TheDialogTakesThePeriodAndOneCashierOrAll)
{
    TFRapkas *d = otworz();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Utarg Kasjera"));
    QStringList kasjerzy;
    for (int i = 0; i < d->dbcKasjer->count(); ++i)
        kasjerzy << d->dbcKasjer->itemText(i);
    // Sorted by surname, with the entry for all users first. Index 0 therefore gives KasjerID 0,
    // and index 2, chosen below, is Nowak Anna with ID 4.
    EXPECT_EQ(kasjerzy, QStringList({"Wszyscy użytkownicy", "Baran Adam", "Nowak Anna"}));
    printouts::TPSUtargKas p;
    ASSERT_TRUE(d->PobierzParametry(p));
    EXPECT_EQ(p.KasjerID, 0);
    EXPECT_EQ(p.NaglowekAjenta, 1);
    EXPECT_EQ(db::DataToDateTime(p.DataOd).date(), QDate(2026, 12, 1));
    EXPECT_EQ(db::DataToDateTime(p.DataDo).date(), QDate(2026, 12, 16));
    EXPECT_EQ(db::CzasToDateTime(p.CzasOd), QTime(6, 0));
    EXPECT_EQ(db::CzasToDateTime(p.CzasDo), QTime(22, 0));

    d->dbcKasjer->setCurrentIndex(2);
    d->bAutodata->click();
    ASSERT_TRUE(d->PobierzParametry(p));
    EXPECT_EQ(p.KasjerID, 4);
    EXPECT_EQ(db::DataToDateTime(p.DataDo).date(), QDate(2026, 12, 7));

    // The picture is taken only when the variable names a folder; an ordinary run shows no window.
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        d->show();
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(folder + QStringLiteral("/utargkas.png")));
    }
    zamknij(d);
}

TEST_F(UtargKasTest, TheSecondScreenPrintWithNoShowsTheFirstFileAndYesPrintsItLeavingIt)
{
    statements::test::ZapisSilnika silnik;
    TFRapkas *d = otworz();
    ASSERT_NE(d, nullptr);
    d->bNaEkran->click();
    const QString plik = d->Control->PlikPodgladu;
    ASSERT_TRUE(QFile::exists(plik));
    // The first click had no file yet and asked nothing. Now one exists, so the dialog asks
    // whether to make a new one; No shows the old file again, hence one fill but two previews of
    // the same path.
    pytania.answer = Prompt::No;
    d->bNaEkran->click();
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, printouts::WydrukRozKas);
    EXPECT_EQ(podglady, QStringList({QStringLiteral("Utarg Kasjera ") + plik, QStringLiteral("Utarg Kasjera ") + plik}));
    EXPECT_EQ(pytania.texts, QStringList(QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?")));

    pytania.answer = Prompt::Yes;
    d->bDrukuj->click();
    EXPECT_EQ(pytania.texts.last(),
              QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?"));
    ASSERT_EQ(silnik.wydrukiPlikow.size(), 1);
    EXPECT_EQ(silnik.wydrukiPlikow[0], QStringList({"RAPORTY", plik, "zostaw", "1", "RapKas"}));
    EXPECT_TRUE(silnik.winPrint.empty());
    EXPECT_TRUE(d->Control->Wydrukowano);
    // Printed from the screen file: it stays after the dialog closes.
    zamknij(d);
    EXPECT_TRUE(QFile::exists(plik));
    // Nothing else removes the file once it has been printed, so the test does it.
    QFile::remove(plik);
}

// Two dialogs in turn: the first prints directly, with no screen file and so no question; the
// second only previews, and its file must go with it.
TEST_F(UtargKasTest, ClosingAfterOnlyAScreenPrintDeletesTheFileAndADirectPrintIsTheTakings)
{
    statements::test::ZapisSilnika silnik;
    TFRapkas *d = otworz();
    ASSERT_NE(d, nullptr);
    d->bDrukuj->click();
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, printouts::WydrukRozKas);
    EXPECT_EQ(silnik.winPrint[0].tytul, QStringLiteral("UtargKas"));
    EXPECT_EQ(silnik.winPrint[0].kopie, 1);
    EXPECT_EQ(silnik.winPrint[0].drukarka, QStringLiteral("RAPORTY"));
    EXPECT_TRUE(pytania.texts.isEmpty());
    zamknij(d);

    d = otworz();
    ASSERT_NE(d, nullptr);
    d->bNaEkran->click();
    const QString plik = d->Control->PlikPodgladu;
    ASSERT_TRUE(QFile::exists(plik));
    zamknij(d);
    EXPECT_FALSE(QFile::exists(plik));
}

TEST_F(UtargKasTest, AFailedOutputIsToldUnderUwagaAndWithoutATemplatePrinterNothingHappens)
{
    statements::test::ZapisSilnika silnik;
    // With both results at -2 and no print manager set up yet, the clicks must stay silent: no
    // message and no preview.
    silnik.wynikWypelnienia = -2;
    silnik.wynikWinPrint = -2;
    TFRapkas *d = otworz();
    ASSERT_NE(d, nullptr);
    d->bNaEkran->click();
    d->bDrukuj->click();
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(podglady.isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same dialog goes on, now with a print manager and positive codes. Each code has to
    // appear in its own message, 5 for the screen and 6 for the printer, and neither failure may
    // mark the preview as ready or the report as printed.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    silnik.wynikWypelnienia = 5;
    silnik.wynikWinPrint = 6;
    d->bNaEkran->click();
    d->bDrukuj->click();
    DonePrintManager();
    EXPECT_EQ(pytania.texts, QStringList({QStringLiteral("Błąd wydruku na ekran nr 5"), QStringLiteral("Błąd wydruku na drukarkę nr 6")}));
    EXPECT_EQ(pytania.captions, QStringList({QStringLiteral("Uwaga"), QStringLiteral("Uwaga")}));
    EXPECT_FALSE(d->Control->PodgladGotowy);
    EXPECT_FALSE(d->Control->Wydrukowano);
    zamknij(d);
}

} // namespace
} // namespace vask::test
