// The stock reports' windows offscreen: the current raw-material stock's
// two boxes choosing the template and its record, the raw materials and
// the composites they go into with their search, sort and print, the bar
// stock snapshots by date and assortment with their print, screen and
// error, and the modules' openers of the three actions.

#include "warehouse/bar/ui/fstanymagbar.h"
#include "warehouse/rawmaterials/ui/fstanmagsur.h"
#include "warehouse/rawmaterials/ui/fsurtowz.h"

#include "raportyfixture.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "print/ui/txtprnpreview.h"
#include "support/recordedopeners.h"
#include "support/shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::warehouse {
// Declared in vask::warehouse, before the test and unnamed namespaces open, so that the calls at
// the end of the file link to the modules' own definitions. Inside the unnamed namespace they
// would name other functions, which nothing defines.
ModuleRegistration RawMaterialsModule();
ModuleRegistration BarModule();
namespace test {
namespace {

// Leaves a picture of the window in the shots folder. A picture that can't be saved fails the test
// but doesn't stop it.
void zrzutRaportu(QWidget &w, const char *nazwa)
{
    w.show();
    // Showing a window posts layout and paint events, and handling those may post more, hence a
    // few passes before the grab.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QString katalog = ::vask::test::shotFolder(QStringLiteral("i120c")) + QLatin1Char('/');
    QDir().mkpath(katalog);
    EXPECT_TRUE(w.grab().save(katalog + QString::fromLatin1(nazwa))) << nazwa;
}

// Reads column k from top to bottom, so that one comparison checks the number of rows, their order
// and their texts. Cells read here must hold an item, because item() gives null for a cell without
// one.
QStringList kolumna(const QTableWidget *g, int k)
{
    QStringList w;
    for (int r = 0; r < g->rowCount(); ++r)
        w << g->item(r, k)->text();
    return w;
}

// What the printer is sent: the title, the copies and the text.
class DrukarkaRaportow : public IPrintFactory
{
public:
    // Reads the file while the call lasts, so the entry keeps the text whatever later becomes of
    // the file. Tests take the entry by position: 0 the title, 1 the copies, 2 the text, which
    // stays empty if the file can't be opened. Returning true tells the caller that the print went
    // out.
    bool Print(const QString &, const QString &fileName, bool, int copies, const QString &title) override
    {
        QFile f(fileName);
        wydruki << QStringList{title, QString::number(copies),
                               f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250)
                                                           : QString()};
        return true;
    }
    QList<QStringList> wydruki;
};

// Diverts both ways out of a report, the printer and the preview, into lists that the tests read:
// drukarka.wydruki for prints and podglady for previews (0 the title, 1 the text). Messages to the
// user gather in pytania, so a test that ends with no texts there had no error box.
class OknaRaportowTest : public RaportySurTest
{
protected:
    void SetUp() override
    {
        RaportySurTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so this one has
        // to look for itself before it goes on.
        if (HasFatalFailure())
            return;
        SetPrintFactory(&drukarka);
        // The former shower is kept so that TearDown can put it back. The lambda writes into this
        // fixture's list, so it must not stay installed after the test.
        stary = SetTxtPrnPreviewShower([this](const QString &tytul, const QString &plik, const TTxtPrnOptions &,
                                              const QString &) {
            QFile f(plik);
            podglady << QStringList{tytul, f.open(QIODevice::ReadOnly)
                                               ? decodeCodePage(f.readAll(), CodePage::Windows1250)
                                               : QString()};
        });
    }
    void TearDown() override
    {
        // Both hooks lead to members of this object, so they are taken out before the station goes
        // and the members with it.
        SetTxtPrnPreviewShower(stary);
        SetPrintFactory(nullptr);
        RaportySurTest::TearDown();
    }
    DrukarkaRaportow drukarka;
    QList<QStringList> podglady;
    TTxtPrnPreviewShower stary;
    vask::test::ScriptedPrompt pytania;
};

TEST_F(OknaRaportowTest, CurrentStockBoxesChooseTheTemplateAndTheRecord)
{
    TfStanMagSur f(db());
    // The window is a local variable. With WA_DeleteOnClose on, closing it would make Qt delete an
    // object that is not on the heap.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Aktualny stan magazynu surowców"));
    EXPECT_TRUE(f.deDataOd->isHidden());
    EXPECT_TRUE(f.btnAutodata->isHidden());
    // Without prices the two flour lots make one row: 20 + 10 = 30 kg, worth 20 × 1.25 + 10 × 1.50
    // = 40. With prices the first row is the 20 kg lot alone, worth 25. Showing zero stocks brings
    // in sugar, which comes before flour by name.
    const struct
    {
        bool zCenami, zerowe;
        const char *pierwszy; // the first row shown
    } przypadki[] = {
        {false, false, "1 Mąka SUR-01 30,0000 kg 40,0000"},
        {false, true, "1 Cukier SUR-02 0,0000 kg 0,0000"},
        {true, false, "1 Mąka SUR-01 20,0000 kg 1,2500 25,0000"},
        {true, true, "1 Cukier SUR-02 0,0000 kg 0,0000 0,0000"},
    };
    // One window goes through the four settings, so the boxes must take effect at each click and
    // not just at opening. The list is emptied first, so a size of 1 means one preview per click.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pierwszy);
        podglady.clear();
        f.cbZCenami->setChecked(p.zCenami);
        f.cbStanyZerowe->setChecked(p.zerowe);
        f.btnNaEkran->click();
        EXPECT_EQ(f.PrnSource().ZCenami, p.zCenami);
        EXPECT_EQ(f.PrnSource().StanyZerowe, p.zerowe);
        ASSERT_EQ(podglady.size(), 1);
        EXPECT_EQ(linia(podglady[0][1], QStringLiteral("1 ")), QString::fromUtf8(p.pierwszy));
        // The price heading must come and go with the box, which shows that the template changed
        // and not only the rows.
        EXPECT_EQ(podglady[0][1].contains(QStringLiteral("Cena zakupu")), p.zCenami);
    }
    f.btnDruk->click();
    // A single print here also proves that the four previews sent nothing to the printer.
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    EXPECT_EQ(drukarka.wydruki[0][0], QStringLiteral("Aktualny stan magazynu surowców"));
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join('\n').toStdString();
    zrzutRaportu(f, "stanmagsur.png");
}

TEST_F(OknaRaportowTest, RawMaterialsFilterSortAndPrintTheirComposites)
{
    TfSurTowZ f(db());
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(kolumna(f.gridSurowce, 0), (QStringList{QStringLiteral("Cukier"), QStringLiteral("Mąka")}));
    // Sugar (11) is first by name and is selected from the start. Flour is 10.
    EXPECT_EQ(f.SurowiecID(), 11);
    EXPECT_EQ(f.gridTowary->rowCount(), 0);
    // Sugar goes into nothing: no print.
    f.bDrukuj->click();
    EXPECT_TRUE(drukarka.wydruki.isEmpty());

    // The search keeps only the matching rows, by name or, sorted by index, by index.
    f.eSzukajSur->setText(QStringLiteral("ĄK"));
    // The match is found inside the name and ignores case for Polish letters too: "ĄK" finds
    // "Mąka". The one row left becomes the selected one, and the lower grid follows it.
    EXPECT_EQ(kolumna(f.gridSurowce, 0), QStringList{QStringLiteral("Mąka")});
    EXPECT_EQ(kolumna(f.gridTowary, 0), (QStringList{QStringLiteral("Chleb wiejski"), QStringLiteral("Pączek z różą")}));
    EXPECT_EQ(kolumna(f.gridTowary, 2), (QStringList{QStringLiteral("0,4500"), QStringLiteral("0,0800")}));
    // The unit is that of the raw material, since the quantity is flour used; the composites
    // themselves are sold by the piece.
    EXPECT_EQ(kolumna(f.gridTowary, 3), (QStringList{QStringLiteral("kilogram"), QStringLiteral("kilogram")}));
    // The search text stays "ĄK" while the searched column becomes the index. "SUR-01" doesn't
    // contain it, so the list empties until the text is changed.
    f.cbSortSur->setCurrentIndex(1);
    EXPECT_EQ(f.gridSurowce->rowCount(), 0);
    f.eSzukajSur->setText(QStringLiteral("sur-01"));
    EXPECT_EQ(f.SurowiecID(), 10);
    f.eSzukajSur->clear();
    // The selected raw material stays selected when the list is made anew.
    EXPECT_EQ(kolumna(f.gridSurowce, 1), (QStringList{QStringLiteral("SUR-01"), QStringLiteral("SUR-02")}));
    EXPECT_EQ(f.SurowiecID(), 10);

    // The lower sort box orders the composites and the printout.
    f.gridTowary->setCurrentCell(0, 0);
    f.cbSortTow->setCurrentIndex(1);
    EXPECT_EQ(kolumna(f.gridTowary, 1), (QStringList{QStringLiteral("TOW-01"), QStringLiteral("TOW-02")}));
    EXPECT_EQ(f.gridTowary->currentRow(), 1) << "the composite selected before stays selected";
    // Sorted by index, the lower search looks in the index too.
    f.eSzukajTow->setText(QStringLiteral("chleb"));
    EXPECT_EQ(f.gridTowary->rowCount(), 0);
    f.eSzukajTow->setText(QStringLiteral("tow-02"));
    EXPECT_EQ(kolumna(f.gridTowary, 0), QStringList{QStringLiteral("Chleb wiejski")});
    f.eSzukajTow->clear();
    zrzutRaportu(f, "surtowz.png");
    f.bDrukuj->click();
    // The click made while sugar was selected left nothing behind, so this is the first print of
    // the test.
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    EXPECT_EQ(drukarka.wydruki[0][0], QStringLiteral("SurTowZ"));
    EXPECT_EQ(drukarka.wydruki[0][1], QStringLiteral("1"));
    const QString &t = drukarka.wydruki[0][2];
    EXPECT_TRUE(t.contains(QStringLiteral("Surowiec: Mąka"))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("Pączek")), t.indexOf(QStringLiteral("Chleb")));
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join('\n').toStdString();
}

TEST_F(OknaRaportowTest, BarSnapshotsByDateAndAssortmentPrintAndShow)
{
    {
        // No snapshot: an empty window whose printout has the date "-".
        TfStanyMagBar f(db());
        // The inner block destroys this window before the snapshots are made; the window below is
        // built afterwards and finds them.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(f.cbStany->count(), 0);
        EXPECT_EQ(f.gridPozycje->rowCount(), 0);
        f.bNaEkran->click();
        ASSERT_EQ(podglady.size(), 1);
        EXPECT_EQ(linia(podglady[0][1], QStringLiteral("Stan z dnia")), QStringLiteral("Stan z dnia: -"));
        podglady.clear();
    }
    // Coffee is 6 in the first snapshot and 4 in the second, because the stock is changed between
    // them. That quantity tells later which snapshot is on show.
    stanBarowy(QDateTime(QDate(2026, 12, 9), QTime(22, 0)));
    exec(QStringLiteral("update pozmag set ilosc = 4"));
    stanBarowy(QDateTime(QDate(2026, 12, 10), QTime(22, 5)));

    // Held by pointer so that the test can destroy the window at a chosen moment and then look for
    // its file.
    auto f = std::make_unique<TfStanyMagBar>(db());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // The newest snapshot heads the list and is chosen at opening.
    EXPECT_EQ(f->cbStany->currentText(), QStringLiteral("2026-12-10 22:05:00"));
    EXPECT_EQ(f->cbStany->count(), 2);
    // Flour stands twice because its two lots, bought at different prices, stay apart. Salt is
    // listed although the item is inactive.
    EXPECT_EQ(kolumna(f->gridPozycje, 0), (QStringList{QStringLiteral("Kawa ziarnista"), QStringLiteral("Mąka"),
                                                      QStringLiteral("Mąka"), QStringLiteral("Sól")}));
    EXPECT_EQ(f->gridPozycje->item(0, 1)->text(), QStringLiteral("4,0000"));
    // The search jumps and keeps the list whole.
    QTest::keyClicks(f->eSzukaj, QStringLiteral("s"));
    // The text is looked for anywhere in the name: "s" is already in "Kawa ziarnista", so row 0
    // stays. "l" occurs only in "Sól", so the next search jumps to row 3. The backspace between
    // them keeps the text from becoming "sl".
    EXPECT_EQ(f->gridPozycje->currentRow(), 0);
    QTest::keyClick(f->eSzukaj, Qt::Key_Backspace);
    QTest::keyClicks(f->eSzukaj, QStringLiteral("l"));
    EXPECT_EQ(f->gridPozycje->currentRow(), 3);
    EXPECT_EQ(f->gridPozycje->rowCount(), 4);
    zrzutRaportu(*f, "stanymagbar.png");

    // The order of the cases matters, as the selection passes from one to the next. Salt moves
    // from row 3 to row 2 when coffee goes, and is lost when the list empties. Coffee is selected
    // next and keeps row 0 in the last case, although salt is listed again.
    const struct
    {
        bool surowce, towary;
        QStringList nazwy;
        int biezacy; // Sól stays selected while it is listed
    } przypadki[] = {
        {true, false, {QStringLiteral("Mąka"), QStringLiteral("Mąka"), QStringLiteral("Sól")}, 2},
        {false, false, {}, -1},
        {false, true, {QStringLiteral("Kawa ziarnista")}, 0},
        {true, true, {QStringLiteral("Kawa ziarnista"), QStringLiteral("Mąka"), QStringLiteral("Mąka"), QStringLiteral("Sól")}, 0},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwy.join(',').toStdString());
        f->cbSurowce->setChecked(p.surowce);
        f->cbTowary->setChecked(p.towary);
        EXPECT_EQ(kolumna(f->gridPozycje, 0), p.nazwy);
        EXPECT_EQ(f->gridPozycje->currentRow(), p.biezacy);
    }
    // Only raw materials stay ticked, so the printout must name that choice and leave coffee out.
    f->cbTowary->setChecked(false);
    f->bDrukuj->click();
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    EXPECT_EQ(drukarka.wydruki[0][0], QStringLiteral("BarStany"));
    EXPECT_EQ(drukarka.wydruki[0][1], QStringLiteral("1"));
    EXPECT_EQ(linia(drukarka.wydruki[0][2], QStringLiteral("Asortyment")), QStringLiteral("Asortyment: Surowce"));
    EXPECT_FALSE(drukarka.wydruki[0][2].contains(QStringLiteral("Kawa")));

    // The older snapshot on the screen; its file lives as long as the window.
    f->cbStany->setCurrentIndex(1);
    // Goods are ticked again because only coffee differs between the snapshots.
    f->cbTowary->setChecked(true);
    f->bNaEkran->click();
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_EQ(podglady[0][0], QStringLiteral("BarStany"));
    EXPECT_EQ(linia(podglady[0][1], QStringLiteral("Stan z dnia")), QStringLiteral("Stan z dnia: 2026.12.09 22:00"));
    EXPECT_TRUE(podglady[0][1].contains(QStringLiteral("6,0000 szt")));
    // The path is copied now, since the window can't be asked once it is gone.
    const QString plik = f->PlikEkranu();
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join('\n').toStdString();

    // Without the template printer the print fails with its code.
    DonePrintManager();
    f->bDrukuj->click();
    // Nothing was reported up to here, so the lists hold exactly this one message.
    EXPECT_EQ(pytania.captions, QStringList{QStringLiteral("Błąd")});
    EXPECT_EQ(pytania.texts, QStringList{QStringLiteral("Błąd wydruku -2")});
    EXPECT_EQ(pytania.icons, QList<Prompt::Icon>{Prompt::Critical});
    f.reset();
    EXPECT_FALSE(QFile::exists(plik));
}

// Stands in for the main window: it shows nothing and notes what an opener hands over.
// bringToFront answers false, as if no such window were open, so the opener has to make one. The
// QPointers turn null when their windows are deleted, which the test relies on.
class OtwieraczRaportow : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *w, const QString &key, bool mdi) override
    {
        okna << QPointer<QObject>(w);
        // The flag is joined to the key, so one comparison checks both.
        klucze << key + (mdi ? QStringLiteral(" mdi") : QString());
    }
    QWidget main;
    QList<QPointer<QObject>> okna;
    QStringList klucze;
};

TEST_F(OknaRaportowTest, ModulesOpenTheThreeReports)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    RawMaterialsModule().install(s);
    BarModule().install(s);
    OtwieraczRaportow host;
    const struct
    {
        const char *akcja, *tytul;
    } akcje[] = {{"acStMagSur", "Aktualny stan magazynu surowców"},
                 {"acSurTowZ", "Surowce w towarach złożonych"},
                 {"acBarStany", "Stany barowe"}};
    // The action's name serves as the window's key as well, which the comparison with klucze
    // checks.
    for (const auto &a : akcje) {
        SCOPED_TRACE(a.akcja);
        ASSERT_TRUE(openers.Has(QString::fromLatin1(a.akcja)));
        ActionCall call{QString::fromLatin1(a.akcja), 0, host};
        openers.Of(call.action)(call);
        ASSERT_FALSE(host.okna.isEmpty());
        auto *w = qobject_cast<QWidget *>(host.okna.last().data());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(a.tytul));
        EXPECT_EQ(host.klucze.last(), QString::fromLatin1(a.akcja) + QStringLiteral(" mdi"));
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
        w->close();
    }
    // close() on a window with WA_DeleteOnClose only posts its deletion. No event loop runs here,
    // so the deferred deletions are carried out by hand; without this the pointers below would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject> &o : host.okna)
        EXPECT_TRUE(o.isNull());
    // The print ids are known to the engine, never "unknown".
    for (quint16 id : {153, 154, 157, 161})
        EXPECT_TRUE(IsPrintTempRegistered(id)) << id;
}

} // namespace
} // namespace test
} // namespace vask::warehouse
