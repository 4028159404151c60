// The premium-goods report's dialog: opened once by its menu action, its
// controls and lists, the check that stops a printout, the options it
// collects, a failed fill told on both paths, and the report previewed and
// read back from its PDF.

#include "statements/ui/fmatpremiowany.h"

#include "core/ui/dblookupcombovelox.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// Checks the premium-goods dialog from its menu action to the printed page, on one premium sale of
// two pieces by one of two users. The fixture gives the module its database and intercepts the
// preview: the title goes to podglady and the file to naPodglad, if a test has set it. One test
// looks at a freshly opened window, one uses a recording engine to read print calls and force
// errors, and one lets the real fill run through to a PDF.
class FMatPremiowanyTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so the failure has to be
        // asked for here before db() is used.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterRapPremPrint();
        UstawSesjeRapPrem(db());
        vask::test::addUser(db(), {.ID = 8, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
        // Piotr has the higher ID but the earlier surname, and Baton likewise comes before Kawa by
        // name. So a list sorted by ID would fail the order checks.
        vask::test::addUser(db(), {.ID = 9, .LogName = "piotr", .Imie = "Piotr", .Nazwisko = "Adamski"});
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Baton", .TypPozTow = 2});
        vask::test::addTransactionLine(db(), {.ID = 1, .PozTowID = 1, .Data = vask::test::DT("2026-12-02 10:00"),
                                              .TypDok = 12, .UzytkownikID = 8, .Ilosc = Currency::fromInt(2)});
        vask::test::addSalesPosition(db(), {.ID = 1, .PozTransakcID = 1, .PozTowID = 1, .Ilosc = Currency::fromInt(2),
                                            .Kwota = 1800});
        // An update touches rows already there, so this has to follow the insert of position 1.
        exec(QStringLiteral("update pozdokrozch set premiowany = 1 where id = 1"));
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
        UstawSesjeRapPrem(QSqlDatabase());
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
    std::function<void(const QString &)> naPodglad;

private:
    TTxtPrnPreviewShower m_podglad;
};

TEST_F(FMatPremiowanyTest, TheMenuActionOpensTheDialogOnceWithItsControls)
{
    test::OtwieraczeTestowe o;
    ZarejestrujRapPrem(o, db());
    ASSERT_TRUE(o.otwieracze.contains(QStringLiteral("acRapPrem")));
    test::GospodarzTestowy gospodarz;
    ActionCall call{QStringLiteral("acRapPrem"), 0, gospodarz};
    o.otwieracze[QStringLiteral("acRapPrem")](call);
    // The opener hands the window to gospodarz; exactly one is expected, and first() needs a list
    // that isn't empty.
    ASSERT_EQ(gospodarz.okna.size(), 1);
    auto *d = qobject_cast<TFMatPremiowany *>(gospodarz.okna.first());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(d->windowTitle(), "Zestawienie sprzedaży towarów premiowanych");
    const std::pair<QString, const char *> podpisy[] = {
        {d->gbOd->title(), "&Od "},
        {d->gbDokumenty->title(), "&Dokumenty"},
        {d->cbFV->text(), "Faktury VAT, WZ"},
        {d->gbPolecajacy->title(), "&Polecający"},
        {d->cmbUzytkownik->placeholderText(), "-- Wszyscy --"},
        {d->cmbPozTow->placeholderText(), "-- Wszystkie premiowane --"},
        {d->gbSort->title(), "Sortowanie raportu"},
        {d->cmbSort->itemText(1), "Towary, Polecający"},
        {d->cbZbiorczo->text(), "Zbiorczo"},
        {d->bNaEkran->text(), "Drukuj na &ekran"},
    };
    for (const auto &[jest, ma] : podpisy)
        EXPECT_EQ(jest, QString::fromUtf8(ma));
    EXPECT_TRUE(d->cbFV->isChecked() && d->cbParagony->isChecked());
    // users by surname, goods by name
    EXPECT_EQ(d->cmbUzytkownik->itemText(0), "Adamski Piotr");
    EXPECT_EQ(d->cmbPozTow->itemText(0), "Baton");
    d->show();
    d->grab().save(katalogZrzutow() + "/fmatpremiowany.png");
    // The window was not closed, so WA_DeleteOnClose has not fired, and this fixture does not free
    // the windows in okna.
    delete d;
}

TEST_F(FMatPremiowanyTest, TheDialogChecksCollectsAndTellsAFailedFill)
{
    test::ZapisSilnika silnik;
    TFMatPremiowany d(nullptr, db());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.cbFV->setChecked(false);
    d.cbParagony->setChecked(false);
    // With both document kinds off the click must end in the warning, before the engine is asked
    // to print.
    d.bDrukuj->click();
    EXPECT_EQ(pytania.texts, QStringList{"Wybierz przynajmniej jeden typ dokumentu !"});
    EXPECT_EQ(pytania.captions, QStringList{"Informacja"});
    EXPECT_EQ(pytania.icons, QList<Prompt::Icon>{Prompt::Critical});
    EXPECT_TRUE(silnik.winPrint.empty());

    d.cbParagony->setChecked(true);
    // Index 1 is the second entry by name: Nowak with ID 8 in the users, Kawa with ID 1 in the
    // goods. The options must carry these IDs and not the list positions.
    d.cmbUzytkownik->setCurrentIndex(1);
    d.cmbPozTow->setCurrentIndex(1);
    d.cmbSort->setCurrentIndex(1);
    d.cbZbiorczo->setChecked(true);
    TPSRapPrem o = d.WypelnijOpcje();
    EXPECT_FALSE(o.Faktury);
    EXPECT_TRUE(o.Paragony && o.Zbiorczo);
    EXPECT_EQ(o.PolecajacyID, 8);
    EXPECT_EQ(o.PozTowID, 1);
    EXPECT_EQ(o.Sortowanie, 1);
    EXPECT_EQ(o.DataDo, QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    // bCancel takes the goods choice back: PozTowID goes from 1 to 0, and the dialog stays usable
    // for the clicks below.
    d.bCancel->click();
    EXPECT_EQ(d.WypelnijOpcje().PozTowID, 0);

    // The prompt keeps adding to its texts, so the earlier warning is dropped before the two error
    // texts are compared as a whole list.
    pytania.texts.clear();
    silnik.wynikWypelnienia = 3;
    silnik.wynikWinPrint = 5;
    d.bNaEkran->click();
    d.bDrukuj->click();
    EXPECT_EQ(pytania.texts, QStringList({"Błąd wydruku na ekran nr 3", "Błąd wydruku na drukarkę nr 5"}));
    // Counts the whole test: neither the refused click at the start nor the failed screen fill
    // reached WinPrint.
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, WydrukRapPrem);
    EXPECT_EQ(silnik.winPrint[0].tytul, "MatSprz");
    EXPECT_TRUE(podglady.isEmpty());
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(FMatPremiowanyTest, TheReportIsPreviewedAndReadsWholeFromItsPdf)
{
    TFMatPremiowany d(nullptr, db());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    QString pdf;
    // Called while the click on bNaEkran is still running, which is why pdf can be checked
    // straight after it. The path is set before the conversion, so it proves that the preview was
    // reached and no more.
    naPodglad = [&](const QString &plik) {
        pdf = druk.dir.filePath(QStringLiteral("rapprem.pdf"));
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        QFile::remove(katalogZrzutow() + "/rapprem.pdf");
        QFile::copy(pdf, katalogZrzutow() + "/rapprem.pdf");
    };
    d.bNaEkran->click();
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join('|').toStdString();
    EXPECT_EQ(podglady, QStringList{"Podgląd wydruku"});
    ASSERT_FALSE(pdf.isEmpty());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString strona = QString::fromUtf8(p.readAllStandardOutput());
    QFile txt(katalogZrzutow() + "/rapprem.pdftotext.txt");
    if (txt.open(QIODevice::WriteOnly))
        txt.write(strona.toUtf8());
    // The one sale gives 2,00 pieces and 18,00 in value, under Nowak Anna as user 8 of the
    // transaction line. Folding the white space keeps the padding of -layout from splitting the
    // phrases.
    const QString prosty = strona.simplified();
    for (const char *w : {"Stacja Paliw Zdrój s.c.", "123-456-78-90", "TOWARÓW PREMIOWANYCH", "Kawa", "Nowak Anna", "2,00",
                          "18,00", "Jan Kowalski"})
        EXPECT_TRUE(prosty.contains(QString::fromUtf8(w))) << w << " not in:\n" << strona.toStdString();
}

} // namespace
} // namespace vask::statements
