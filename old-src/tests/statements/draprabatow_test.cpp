// The discounts report's dialog: opened by its menu action over the main
// window, its controls and defaults, the range edits enabled only with a
// range kind, the choices it collects, a failed fill told on both paths,
// and the report previewed and read back from its PDF.

#include "statements/ui/draprabatow.h"

#include "core/ui/dblookupcombovelox.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "print/txtprndocument.h"
#include "print/ui/txtprnpreview.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "wydrukzestawien.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// Runs the discounts dialog against a test database with one discounted sale and a replaced
// preview window. SetUp plants the data, hands the module its database and swaps the preview
// shower for a lambda that notes the title and passes the file on. The tests then drive the
// controls, force error codes through a recording engine, or turn the previewed file into a PDF
// and search its text. TearDown undoes the hooks in reverse order before the base fixture takes
// its own state down.
class DRapRabatowTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterRapRabatowPrint();
        UstawSesjeRapRabatow(db());
        vask::test::addUser(db(), {.ID = 8, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
        vask::test::addUser(db(), {.ID = 9, .Aktywny = false, .LogName = "ola", .Imie = "Ola", .Nazwisko = "Dawna"});
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .TypPozTow = 2});
        vask::test::addTransactionLine(db(), {.ID = 1, .Numer = 501, .PozTowID = 1,
                                              .Data = vask::test::DT("2026-12-02 10:00"), .TypDok = 12,
                                              .UzytkownikID = 8, .Ilosc = Currency::fromInt(2), .CenaJedn = 900});
        // Two pieces at 9,00 after 10% off a price of 10,00: 20,00 before, 2,00 off, 18,00 to pay.
        // The PDF test looks for these amounts. The sale's date, 2 December, falls inside the
        // period that okres sets.
        vask::test::addSalesPosition(db(), {.ID = 1, .PozTransakcID = 1, .PozTowID = 1, .Ilosc = Currency::fromInt(2),
                                            .CenaJed = 900, .Rabat = {.Procentowy = true, .Wartosc = 1000},
                                            .Kwota = 1800, .CenaJednPrzedRabatem = 1000});
        // The setter hands back the shower it replaces, and m_podglad keeps it for TearDown. The
        // lambda captures this, so it must not stay installed after the fixture is gone.
        m_podglad = SetTxtPrnPreviewShower(
            [this](const QString &tytul, const QString &plik, const TTxtPrnOptions &, const QString &) {
                podglady << tytul;
                if (naPodglad)
                    naPodglad(plik);
            });
    }

    void TearDown() override
    {
        SetTxtPrnPreviewShower(m_podglad);
        UstawSesjeRapRabatow(QSqlDatabase());
        druk.stop();
        StationDatabaseTest::TearDown();
    }

    static QString katalogZrzutow()
    {
        const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
        QDir().mkpath(dir);
        return dir;
    }

    WydrukZestawienTestowy druk;
    vask::test::ScriptedPrompt pytania;
    test::OkresTestowy okres{QDate(2026, 12, 1), QTime(0, 0), QDate(2026, 12, 31), QDate(2026, 12, 7), QTime(23, 59)};
    QStringList podglady;
    // Set by a test that needs the previewed file itself; called from within the shower, while
    // that file still exists. Left empty, a preview just adds its title to podglady.
    std::function<void(const QString &)> naPodglad;

private:
    TTxtPrnPreviewShower m_podglad;
};

TEST_F(DRapRabatowTest, TheMenuActionOpensTheDialogModalOverTheMainWindow)
{
    test::OtwieraczeTestowe o;
    ZarejestrujRapRabatow(o, db());
    ASSERT_TRUE(o.otwieracze.contains(QStringLiteral("acRaportRabatow")));
    test::GospodarzTestowy gospodarz;
    ActionCall call{QStringLiteral("acRaportRabatow"), 0, gospodarz};
    bool otwarty = false;
    // The opener blocks in the modal dialog's own event loop, so the check is queued first and
    // runs from inside that loop. Clicking bZamknij ends the loop and lets the opener's call
    // return.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TdRapRabatow *>(QApplication::activeModalWidget());
        otwarty = d != nullptr;
        if (d)
            d->bZamknij->click();
    });
    o.otwieracze[QStringLiteral("acRaportRabatow")](call);
    EXPECT_TRUE(otwarty);
}

TEST_F(DRapRabatowTest, TheDialogShowsItsControlsAndCollectsTheChoices)
{
    TdRapRabatow d(nullptr, db());
    // The dialog lives on the stack, so a close must not make Qt delete it.
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(d.windowTitle(), "Raport rabatów");
    const std::pair<QString, const char *> podpisy[] = {
        {d.gbOd->title(), "&Od "},
        {d.gbDokumenty->title(), "Do&kumenty"},
        {d.chkRW->text(), "RW - rozchody wewnętrzne"},
        {d.rbRabatProc[3]->text(), "Od ceny bazowej"},
        {d.rbNadany[2]->text(), "Ręcznie"},
        {d.rgSzukajODDO->title(), "Z zakresu"},
        {d.gbKasjer->title(), "Użytkownik"},
        {d.loKasjer->placeholderText(), "Wszyscy użytkownikcy"},
        {d.chPozJestElemKompletu->text(), "Tylko pozycje wchodzące w skład kompletu"},
        {d.bDrukuj->text(), "D&rukuj"},
        {d.bNaEkran->text(), "Wyświetl"},
    };
    for (const auto &[jest, ma] : podpisy)
        EXPECT_EQ(jest, QString::fromUtf8(ma));
    for (QCheckBox *c : {d.chkFVPoj, d.chkRW, d.chkWZ, d.chkParagony})
        EXPECT_TRUE(c->isChecked());
    // only active users are offered
    EXPECT_EQ(d.loKasjer->count(), 1);
    // With no range kind chosen the edits are off; picking entry 1 turns on both, and the same
    // index comes back as Zakres.
    EXPECT_FALSE(d.neProcentRabatuOd->isEnabled());
    d.rbSzukajODDO[1]->setChecked(true);
    EXPECT_TRUE(d.neProcentRabatuOd->isEnabled() && d.neProcentRabatuDo->isEnabled());
    d.neProcentRabatuOd->setAsCurrency(Currency::fromInt(5));
    d.neProcentRabatuDo->setAsCurrency(Currency::fromInt(10));
    TWyboryRapRabatow w = d.Wybory();
    EXPECT_EQ(w.Od, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(w.Zakres, 1);
    EXPECT_EQ(w.ZakresDo, Currency::fromInt(10));
    // -1 stands for no user picked. w is a copy of the earlier state, so Wybory() is called again
    // after the selection changes.
    EXPECT_EQ(w.UserID, -1);
    d.loKasjer->setCurrentIndex(0);
    EXPECT_EQ(d.Wybory().UserID, 8);
    EXPECT_EQ(ZbierzOpcjeRapRabatow(d.Wybory()).kasjer, "Nowak Anna");
    d.show();
    d.grab().save(katalogZrzutow() + "/draprabatow.png");
}

TEST_F(DRapRabatowTest, AFailedFillIsToldOnTheScreenAndOnThePrinter)
{
    test::ZapisSilnika silnik;
    // Different codes for the two paths show where a message got its number: 4 from the fill for
    // the screen, 6 from the printer call.
    silnik.wynikWypelnienia = 4;
    silnik.wynikWinPrint = 6;
    TdRapRabatow d(nullptr, db());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.bNaEkran->click();
    d.bDrukuj->click();
    EXPECT_EQ(pytania.texts, QStringList({"Błąd wydruku na ekran nr 4", "Błąd wydruku na drukarkę nr 6"}));
    EXPECT_EQ(pytania.captions, QStringList({"Błąd", "Błąd"}));
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, WydrukRapRabatow);
    EXPECT_EQ(silnik.winPrint[0].tytul, "RapRabatow");
    EXPECT_EQ(silnik.winPrint[0].kopie, 1);
    EXPECT_TRUE(podglady.isEmpty());
}

// Runs pdftotext with -layout, which keeps the columns in place, and with - as the target, which
// sends the text to standard output. If the tool can't start, the result is empty and the caller's
// searches fail.
QString tekstPdfRapRabatow(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(DRapRabatowTest, TheReportIsPreviewedAndReadsWholeFromItsPdf)
{
    TdRapRabatow d(nullptr, db());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    QString pdf, plikPodgladu;
    naPodglad = [&](const QString &plik) {
        plikPodgladu = plik;
        // pdf is set before the conversion, so a filled pdf later shows that the preview was
        // reached. A failed conversion is told by the assertion below, which leaves just this
        // lambda.
        pdf = druk.dir.filePath(QStringLiteral("raprabatow.pdf"));
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(katalogZrzutow() + "/raprabatow.pdf");
        QFile::copy(pdf, katalogZrzutow() + "/raprabatow.pdf");
    };
    d.bNaEkran->click();
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join('|').toStdString();
    EXPECT_EQ(podglady, QStringList{"Raport rabatów "});
    ASSERT_FALSE(pdf.isEmpty());
    // the preview's file goes once it was shown
    EXPECT_FALSE(QFile::exists(plikPodgladu));
    const QString strona = tekstPdfRapRabatow(pdf);
    QFile txt(katalogZrzutow() + "/raprabatow.pdftotext.txt");
    if (txt.open(QIODevice::WriteOnly))
        txt.write(strona.toUtf8());
    // Column padding is folded to single spaces, so names of several words match however wide the
    // layout sets them.
    const QString prosty = strona.simplified();
    for (const char *w : {"Stacja Paliw Zdrój s.c.", "123-456-78-90", "RAPORT RABATÓW", "501", "Kawa", "20,00", "18,00",
                          "10,00", "2,00", "Nowak Anna", "Użytkownik: Wszyscy", "Jan Kowalski"})
        EXPECT_TRUE(prosty.contains(QString::fromUtf8(w))) << w << " not in:\n" << strona.toStdString();
}

} // namespace
} // namespace vask::statements
