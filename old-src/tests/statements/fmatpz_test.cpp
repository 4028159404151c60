// The purchase-versus-sale statement's dialog, opened through the launcher
// as the menu action does: its controls and what the settings hide, the two
// checks that stop an output, the options and template each choice hands
// the module, the module's fixed texts and its silence without a template
// printer, and the statement filled into the preview and read back from its
// PDF.

#include "statements/ui/fmatpz.h"
#include "statements/ui/matpzmodule.h"

#include "core/settings/regaccess.h"
#include "core/ui/dbcheckedcombobox.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/scriptedprompt.h"
#include "print/txtprndocument.h"
#include "print/ui/txtprnpreview.h"
#include "matpzfixture.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "wydrukzestawien.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using test::GospodarzTestowy;
using test::OtwieraczeTestowe;

// Drives the purchase-versus-sale dialog through its registered action and follows the choices
// into the options and template number given to the engine. otworz() registers the action, fires
// it and returns the window, which gospodarz holds until TearDown deletes it. Settings are written
// with ustaw() before otworz(), since they decide which controls show. Tests that declare a
// ZapisSilnika read recorded fills and print calls and can choose the result codes; the last test
// does without it and reads the PDF. Prompts are answered from pytania, so its answer must fit the
// path wanted.
class FMatPZTest : public test::MatPZFixture
{
protected:
    void SetUp() override
    {
        MatPZFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterMatPZPrint();
        UstawSesjeMatPZ(db());
        m_podglad = SetTxtPrnPreviewShower(
            [this](const QString &tytul, const QString &plik, const TTxtPrnOptions &, const QString &) {
                podglady << tytul;
                if (naPodglad)
                    naPodglad(plik);
            });
    }

    void TearDown() override
    {
        // Windows go first, while the session, the preview hook and the printing set-up they were
        // opened with are still there.
        for (QObject *o : gospodarz.okna)
            delete o;
        SetTxtPrnPreviewShower(m_podglad);
        UstawSesjeMatPZ(QSqlDatabase());
        druk.stop();
        MatPZFixture::TearDown();
    }

    void ustaw(const char *sekcja, const char *wartosc, bool tak)
    {
        ASSERT_TRUE(GlobalRegAccess()->WriteBool(QString::fromLatin1(sekcja), QString::fromLatin1(wartosc), tak));
    }

    // The dialog as the menu action opens it.
    TFMatPZ *otworz()
    {
        // Fatal assertions need a function returning void, so trouble is told by a null pointer
        // and the tests assert on it: no such action, not exactly one new window, or a window of
        // another type.
        OtwieraczeTestowe o;
        ZarejestrujMatPZ(o, db());
        if (!o.otwieracze.contains(QStringLiteral("acMatPZ")))
            return nullptr;
        ActionCall call{QStringLiteral("acMatPZ"), 51, gospodarz};
        const auto przed = gospodarz.okna.size();
        o.otwieracze[QStringLiteral("acMatPZ")](call);
        if (gospodarz.okna.size() != przed + 1)
            return nullptr;
        return qobject_cast<TFMatPZ *>(gospodarz.okna.last());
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
    GospodarzTestowy gospodarz;
    QStringList podglady;
    std::function<void(const QString &)> naPodglad;

private:
    TTxtPrnPreviewShower m_podglad;
};

TEST_F(FMatPZTest, TheMenuActionOpensTheDialogWithItsControlsAndTheSettingsDecideWhatShows)
{
    // Without this setting the category label and list stay hidden, as the next test checks.
    ustaw("Dokumenty", "KorektaSlownik", true);
    TFMatPZ *d = otworz();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Ctrl, nullptr);
    EXPECT_EQ(d->Ctrl->Window(), d);
    EXPECT_EQ(d->Ctrl->Rodzaj, 51);
    EXPECT_FALSE(d->Ctrl->PlikPodgladu.isEmpty());
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(d->windowTitle(), "Materiałowe zestawienie PZ PN MM+");
    const std::pair<QString, const char *> podpisy[] = {
        {d->gbOd->title(), "&Od"},
        {d->gbDo->title(), "&Do"},
        {d->gbTypPozTow->title(), "&Pozycje towarowe"},
        {d->cbArtykul->text(), "Artykuły"},
        {d->cbPPN->text(), "PPN"},
        {d->rgTypRap->title(), "Zesta&wienie dla"},
        {d->rbKsiegowa->text(), "księgowej"},
        {d->gbUwzglednij->title(), "Uwzglednij"},
        {d->cbKorektyIlosci->text(), "PZK - korekty ilosci"},
        {d->cbTowaryZlozone->text(), "Produkcja tow. złoż."},
        {d->rgDostawca->title(), "Ze&stawienie dla"},
        {d->rbWybrany->text(), "wybranego dostawcy"},
        {d->lKontrah->text(), "&Nazwa skrócona kontrahenta"},
        {d->cbTylkoIlosci->text(), "bez cen zakupu"},
        {d->lCorrDict->text(), "Kategoria korekty dla PN"},
        {d->lcbCorrDict->Text(), "WSZYSTKIE KATEGORIE"},
        {d->lCorrDict->toolTip(), "Kategorie korekt jeśli nie wybrano to wszystkie"},
        {d->lcbCorrDict->toolTip(), "Kategorie korekt jeśli nie wybrano to wszystkie"},
        {d->acAutodata->toolTip(), "Ustawienie okresu raportu \nna podstawie raportów dobowych"},
        {d->bZamknij->text(), "Zamknij"},
    };
    for (const auto &[jest, ma] : podpisy)
        EXPECT_EQ(jest, QString::fromUtf8(ma));
    EXPECT_EQ(d->acDrukuj->shortcut(), QKeySequence(Qt::Key_F9));
    // cbOpakowania is on by default even though it is hidden further down; the options test relies
    // on that.
    for (QCheckBox *c : {d->cbPaliwo, d->cbArtykul, d->cbPPN, d->cbOpakowania, d->cbPZ})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    EXPECT_TRUE(d->rbKierownik->isChecked() && d->rbWszyscy->isChecked());
    EXPECT_EQ(QDateTime(d->deDataOd->date(), d->teCzasOd->time()), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(QDateTime(d->deDataDo->date(), d->teCzasDo->time()), QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    // isVisible() is false for a child of a window not yet shown, so the window must be up before
    // the visibility checks mean anything.
    d->show();
    // packaging and composite goods hidden by default; the supplier list
    // until one supplier is chosen; the categories shown by setting
    EXPECT_FALSE(d->cbOpakowania->isVisible());
    EXPECT_FALSE(d->cbTowaryZlozone->isVisible());
    EXPECT_FALSE(d->lcbKontrah->isVisible());
    EXPECT_TRUE(d->lcbCorrDict->isVisible());
    EXPECT_EQ(d->lcbCorrDict->count(), 2);
    EXPECT_TRUE(d->cbTylkoIlosci->isVisible());
    // cbTylkoIlosci belongs to the manager's layout and goes away with the accountant's. The test
    // returns to rbKierownik before it tries the supplier.
    d->rbKsiegowa->setChecked(true);
    EXPECT_FALSE(d->cbTylkoIlosci->isVisible());
    d->rbKierownik->setChecked(true);
    d->rbWybrany->setChecked(true);
    EXPECT_TRUE(d->lcbKontrah->isVisible() && d->lKontrah->isVisible());
    // The list has an entry selected as soon as it shows, without a pick by the user; the third
    // fill in the options test gets ID 101 this way.
    EXPECT_EQ(d->lcbKontrah->currentText(), "Piekarnia");
    d->grab().save(katalogZrzutow() + "/fmatpz.png");
}

TEST_F(FMatPZTest, SettingsShowPackagingCompositesAndHideTheCategories)
{
    // KorektaSlownik is not written here, so its default applies and the categories stay hidden.
    ustaw("Siec\\StacjaKonf", "Opakowania", true);
    ustaw("Siec\\StacjaKonf", "Surowce", true);
    TFMatPZ *d = otworz();
    ASSERT_NE(d, nullptr);
    d->show();
    EXPECT_TRUE(d->cbOpakowania->isVisible());
    EXPECT_TRUE(d->cbTowaryZlozone->isVisible());
    EXPECT_FALSE(d->lcbCorrDict->isVisible());
    EXPECT_FALSE(d->lCorrDict->isVisible());
    d->grab().save(katalogZrzutow() + "/fmatpz_surowce.png");
}

TEST_F(FMatPZTest, TwoChecksStopTheOutputWithAWarningAndNothingPrinted)
{
    test::ZapisSilnika silnik;
    TFMatPZ *d = otworz();
    ASSERT_NE(d, nullptr);
    // The flags go in the order PZ, price corrections, quantity corrections. PZ with quantity
    // corrections needs price corrections too; price corrections alone do not count as a document;
    // all three together pass.
    const struct
    {
        const char *nazwa;
        bool pz, ceny, ilosci;
        const char *ostrzezenie;
    } tabela[] = {
        {"PZ i korekty ilości bez cen", true, false, true,
         "Nie możesz wybrać jednocześnie PZ i korekt ilościowych bez korekt cen !"},
        {"same korekty cen", false, true, false, "Musisz wybrać przynajmniej jeden typ dokumentu !"},
        {"PZ i obie korekty", true, true, true, ""},
    };
    for (const auto &w : tabela) {
        pytania.texts.clear();
        pytania.captions.clear();
        pytania.icons.clear();
        // The recorder keeps its fills from row to row, so a refused click is measured as no
        // growth and an accepted one as growth by one.
        const auto przed = silnik.wypelnienia.size();
        d->cbPZ->setChecked(w.pz);
        d->cbKorektyCeny->setChecked(w.ceny);
        d->cbKorektyIlosci->setChecked(w.ilosci);
        // Yes agrees to generating a new preview file, in case the module asks before filling.
        pytania.answer = Prompt::Yes;
        d->bNaEkran->click();
        if (*w.ostrzezenie) {
            EXPECT_EQ(pytania.texts, QStringList{QString::fromUtf8(w.ostrzezenie)}) << w.nazwa;
            EXPECT_EQ(pytania.captions, QStringList{"Ostrzeżenie"}) << w.nazwa;
            EXPECT_EQ(pytania.icons, QList<Prompt::Icon>{Prompt::Warning}) << w.nazwa;
            EXPECT_EQ(silnik.wypelnienia.size(), przed) << w.nazwa;
        } else {
            EXPECT_EQ(silnik.wypelnienia.size(), przed + 1) << w.nazwa;
        }
    }
}

TEST_F(FMatPZTest, EachChoiceHandsTheModuleItsOptionsAndTemplate)
{
    ustaw("Dokumenty", "KorektaSlownik", true);
    test::ZapisSilnika silnik;
    TFMatPZ *d = otworz();
    ASSERT_NE(d, nullptr);
    // The second value of a pair tells whether the dialog was enabled during the fill; it must be
    // false then and true again after the clicks.
    std::vector<std::pair<TPSWMatPZ, bool>> opcje;
    // The options arrive as a bare pointer, so the cast has to match the struct this module fills
    // with. A copy is kept because the options are read after the click has returned.
    silnik.przyWypelnieniu = [&](quint16, void *o) { opcje.push_back({*static_cast<TPSWMatPZ *>(o), d->isEnabled()}); };
    pytania.answer = Prompt::Yes;

    // hidden packaging still counts; composite goods add their kind
    d->cbTowaryZlozone->setChecked(true);
    // The category is ticked here but is passed on from the second fill, once cbPNInw is on.
    d->lcbCorrDict->setChecked(1, true); // "Zwrot klienta", id 1
    d->bNaEkran->click();
    // "bez cen zakupu" with the accountant's layout is hidden and prints 50
    d->cbTylkoIlosci->setChecked(true);
    // The check on cbTylkoIlosci survives the switch of layout that hides the box: the second fill
    // ignores it, and the third, back on rbKierownik, uses it again and so gets template 190.
    d->rbKsiegowa->setChecked(true);
    d->cbPNInw->setChecked(true);
    d->bNaEkran->click();
    // the chosen supplier, never picked: the first by short name
    d->rbKierownik->setChecked(true);
    d->rbWybrany->setChecked(true);
    d->bNaEkran->click();
    ASSERT_EQ(opcje.size(), 3u);
    ASSERT_EQ(silnik.wypelnienia.size(), 3u);
    // The kinds are bits in one number: 1 + 2 + 4 + 32 + 128 = 167.
    EXPECT_EQ(opcje[0].first.TypPozTow, 1 | 2 | 4 | 32 | 128);
    EXPECT_TRUE(opcje[0].first.TowaryZlozone && opcje[0].first.PZ);
    EXPECT_EQ(opcje[0].first.KorektyID, "") << "no PN chosen";
    EXPECT_EQ(opcje[0].first.DataDO, QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    EXPECT_FALSE(opcje[0].second);
    // 49 is the manager's template, 50 the accountant's and 190 the manager's without purchase
    // prices.
    EXPECT_EQ(silnik.wypelnienia[0].id, 49);
    EXPECT_EQ(opcje[1].first.TypWydruku, 2);
    EXPECT_FALSE(opcje[1].first.DlaKierownikaTylkoIlosci);
    EXPECT_EQ(opcje[1].first.KorektyID, "1");
    EXPECT_EQ(silnik.wypelnienia[1].id, 50);
    EXPECT_EQ(opcje[2].first.KontrahID, 101);
    EXPECT_TRUE(opcje[2].first.DlaKierownikaTylkoIlosci);
    EXPECT_EQ(silnik.wypelnienia[2].id, 190);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(podglady, QStringList({"Podgląd wydruku", "Podgląd wydruku", "Podgląd wydruku"}));
    // the fixed question before a new preview, and a failed fill told in a
    // box without a caption
    EXPECT_EQ(pytania.texts.first(), "Czy wygenerować nowy plik do wydruku na ekranie ?");
    silnik.wynikWypelnienia = 7;
    pytania.texts.clear();
    pytania.captions.clear();
    d->bNaEkran->click();
    // last() is used because the question about a new file may stand before the error.
    EXPECT_EQ(pytania.texts.last(), "Błąd wydruku na ekran nr 7");
    EXPECT_EQ(pytania.captions.last(), "");
    pytania.answer = Prompt::No; // a new printout, not the preview
    // The choices have not changed since the third fill, so the printout uses template 190 again.
    // The print call brings up no error here, which leaves the question as the last text.
    d->acDrukuj->trigger();
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, 190);
    EXPECT_EQ(silnik.winPrint[0].tytul, "MatPZ");
    EXPECT_EQ(silnik.winPrint[0].rodzajZrodla, 5);
    EXPECT_EQ(pytania.texts.last(),
              "Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?");
}

TEST_F(FMatPZTest, CategoriesAreOffBySettingAndNothingIsDoneWithoutATemplatePrinter)
{
    test::ZapisSilnika silnik;
    TFMatPZ *d = otworz();
    ASSERT_NE(d, nullptr);
    d->cbPNKorRozch->setChecked(true);
    TWyboryMatPZ w = d->Wybory();
    // The category is put in by hand, past the hidden list, and a PN kind is checked, so it is the
    // setting that must keep the category out of the options.
    w.Kategorie = QStringLiteral("1");
    EXPECT_EQ(ZbierzOpcjeMatPZ(w).KorektyID, "");
    // With no template printer both outputs stop before any question, fill or print call, and no
    // preview is marked ready.
    silnik.jestDrukarka = false;
    d->bNaEkran->click();
    d->acDrukuj->trigger();
    EXPECT_TRUE(silnik.wypelnienia.empty());
    EXPECT_TRUE(silnik.winPrint.empty());
    EXPECT_TRUE(pytania.texts.isEmpty());
    EXPECT_FALSE(d->Ctrl->PodgladGotowy);
}

// Gives the PDF's text as pdftotext lays it out, waiting up to 30 seconds; a tool that doesn't
// start gives an empty string, so the searches fail.
QString tekstPdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(FMatPZTest, TheStatementIsPreviewedAndReadsWholeFromItsPdf)
{
    ustaw("Siec\\StacjaKonf", "Surowce", true);
    TFMatPZ *d = otworz();
    ASSERT_NE(d, nullptr);
    d->cbKorektyCeny->setChecked(true);
    d->cbKorektyIlosci->setChecked(true);
    d->cbPNKorRozch->setChecked(true);
    d->cbMM->setChecked(true);
    d->cbTowaryZlozone->setChecked(true);
    // The amounts for Woda hang together: bought at 8,000 x 1,800 = 14,4000 net, plus 3,31 tax
    // makes 17,71; sold for 24,00 net, plus 5,52 makes 29,52. The margins follow: 24,00 - 14,40 =
    // 9,60 net and 29,52 - 17,71 = 11,81 gross.
    const struct
    {
        int uklad;
        QStringList wiersze;
    } przypadki[] = {
        {0, {"DLA KIEROWNIKA", "Woda", "8,000", "1,800", "14,4000", "29,52", "11,81", "Zestaw", "7,500", "11,36",
             "RAZEM:"}},
        {1, {"DLA KSIĘGOWEJ", "Woda", "14,4000", "3,31", "17,71", "24,00", "5,52", "29,52", "9,60", "11,81"}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.uklad);
        QString pdf;
        // Set anew in each pass, because it refers to the pdf and p of that pass.
        naPodglad = [&](const QString &plik) {
            pdf = druk.dir.filePath(QStringLiteral("matpz-%1.pdf").arg(p.uklad));
            ASSERT_TRUE(PDFNoWindow(plik, pdf));
            const QString kopia = katalogZrzutow() + QStringLiteral("/matpz-%1.pdf").arg(p.uklad);
            QFile::remove(kopia);
            QFile::copy(pdf, kopia);
        };
        // Yes has a new file generated; the second pass needs one in the other layout.
        pytania.answer = Prompt::Yes;
        (p.uklad == 0 ? d->rbKierownik : d->rbKsiegowa)->setChecked(true);
        d->bNaEkran->click();
        ASSERT_FALSE(pdf.isEmpty()) << pytania.texts.join('|').toStdString();
        const QString strona = tekstPdf(pdf);
        QFile txt(katalogZrzutow() + QStringLiteral("/matpz-%1.pdftotext.txt").arg(p.uklad));
        if (txt.open(QIODevice::WriteOnly))
            txt.write(strona.toUtf8());
        const QString prosty = strona.simplified();
        EXPECT_TRUE(prosty.contains("Stacja Paliw Zdrój s.c.")) << strona.toStdString();
        EXPECT_TRUE(prosty.contains("123-456-78-90")) << strona.toStdString();
        for (const QString &w : p.wiersze)
            EXPECT_TRUE(prosty.contains(w)) << w.toStdString() << " not in:\n" << strona.toStdString();
    }
}

} // namespace
} // namespace vask::statements
