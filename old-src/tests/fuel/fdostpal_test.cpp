/*
 * Tests the fuel delivery window and its dialogs on a test database, with the view behind the
 * module scripted. The fixture seeds tanks, goods and VAT, and otworz() builds module and window
 * for one delivery kind; a test then queues dialog answers, clicks the window's buttons and checks
 * grids, labels, message texts and saved rows. One test carries a saved delivery on through the
 * template printer, and the last one saves pictures of the windows. Quantities are stored in
 * hundredths, so 2500000 in the data shows as 25 000,00 litres.
 */
#include "fuel/ui/fdostpal.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "fakedostawa.h"
#include "fuel/ui/dostawapaliwamodule.h"
#include "fuel/ui/fdostpaledpoz.h"
#include "print/vorbenk.h"
#include "printouts/pz.h"
#include "fuel/ui/fpztyp.h"
#include "core/util/codepages.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

QString folderZrzutow()
{
    // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-fuel-screens");
    QDir().mkpath(folder);
    return folder;
}

// Holds what the module is handed as bare pointers (manager, pool, number generator, settings,
// clock), so these members must outlive it; TearDown therefore drops modul first.
class FDostPalTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on with no database.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        gen = db::TDokNrGen::CreateSession(db(), &clock);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Tank 11 holds 2500000 of at most 5000000, which the tank list test reads back as 50
        // percent. The VAT value 2300 stands for 23 percent.
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'litr', 'L');"
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
            "insert into formplat (id, aktywny, nazwa) values (1, 1, 'Gotówka'), (2, 0, 'Stara');"
            "insert into magazyny (id, nazwa, nr, typ) values (11, 'Zbiornik ON 1', '1', 1), (12, 'Zbiornik PB', '2', 1),"
            " (13, 'Zbiornik LPG', '3', 1);"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, stanmax) values "
            "(1, 11, 1, 0, 5000000), (2, 12, 2, 0, 4000000), (3, 13, 3, 0, 2000000);"
            "insert into pozmag (id, poztowid, magazynid, ilosc) values (901, 1, 11, 2500000), (902, 2, 12, 100000)"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej napędowy", .IndTow = "D01ON", .CenaSprzedazy = 650,
                              .CenaZakupu = C("500"), .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Benzyna 95", .IndTow = "D01PB", .CenaSprzedazy = 700,
                              .CenaZakupu = C("550"), .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Autogaz", .IndTow = "D02LPG", .CenaSprzedazy = 300,
                              .CenaZakupu = C("200"), .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
    }
    void TearDown() override
    {
        modul.reset();
        gen.reset();
        reg.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // Builds the environment, module and window afresh, so one test can open several kinds in
    // turn. The view moves into the module, hence the bare pointer taken first: widok is good
    // until the next otworz() or TearDown.
    TfDostPal &otworz(quint8 rodzaj)
    {
        TDostawaPaliwaSrodowisko e;
        e.Manager = &manager;
        e.Pool = pool.get();
        e.Sesja = db();
        e.Globalne = reg.get();
        e.Zegar = &clock;
        e.NrGen = gen.get();
        e.TerminalID = 4;
        auto w = std::make_unique<FakeWidok>();
        widok = w.get();
        modul = std::make_unique<TModDostawaPaliwa>(e, std::move(w), rodzaj);
        modul->Uruchom();
        okno = std::make_unique<TfDostPal>(nullptr, db(), reg.get());
        okno->SetControl(modul.get());
        return *okno;
    }
    // Returns the first column of the first row, or -1 when there is no row, which lets a caller
    // tell a missing document from an id or a count.
    qint64 liczba(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        q.run();
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<db::TDokNrGen> gen;
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<TModDostawaPaliwa> modul;
    std::unique_ptr<TfDostPal> okno;
    FakeWidok *widok = nullptr;
};

// Kind 0 offers the three tanks, kind 1 leaves out LPG and fixes the type choice to 2, and kind 2
// offers LPG alone. The expected names are in alphabetical order, not in the order they were
// inserted.
TEST_F(FDostPalTest, TheTankListFollowsTheDeliveryKind)
{
    struct Case
    {
        quint8 rodzaj;
        QStringList zbiorniki;
        int typ;
        bool wyborWlaczony;
    };
    const Case cases[] = {
        {0, {"Zbiornik LPG", "Zbiornik ON 1", "Zbiornik PB"}, 1, true},
        {1, {"Zbiornik ON 1", "Zbiornik PB"}, 2, false},
        {2, {"Zbiornik LPG"}, 1, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.rodzaj);
        TfDostPal &o = otworz(k.rodzaj);
        QStringList nazwy;
        for (int r = 0; r < o.dbgZbior->rowCount(); ++r)
            nazwy << o.dbgZbior->item(r, 0)->text();
        EXPECT_EQ(nazwy, k.zbiorniki);
        EXPECT_EQ(o.rgTypDOst->checkedId(), k.typ);
        EXPECT_EQ(o.rgTypDOst->button(0)->isEnabled(), k.wyborWlaczony);
    }
    TfDostPal &o = otworz(1);
    EXPECT_EQ(o.dbgZbior->item(0, 2)->text(), QStringLiteral("25\u00A0000,00"));
    EXPECT_DOUBLE_EQ(o.dbgZbior->item(0, 4)->data(Qt::UserRole).toDouble(), 50.0);
    EXPECT_EQ(o.cbFormaPl->count(), 2);
    EXPECT_EQ(o.edNrZap->text(), QStringLiteral("SENT"));
    EXPECT_EQ(o.lbNrZap->text(), QStringLiteral("Nr Zapotrz. wewn."));
}

// 1000 litres at 5 zł give 5000 zł net, and 23 percent of that is the 1150 zł VAT. The window
// closes after a successful save, so its visibility tells whether btnZatwierdz went through.
TEST_F(FDostPalTest, AFillTypedInIsSavedAndTheWindowCloses)
{
    TfDostPal &o = otworz(0);
    o.show();
    // Row 0 is the LPG tank, as the list is sorted by name; row 1 is "Zbiornik ON 1".
    o.dbgZbior->selectRow(1);
    // Must be queued before the click: the dialog is answered inside it, and an empty queue would
    // count as a cancel.
    widok->wpisy.push_back({true, "1000", "5", {}});
    o.btnDodaj->click();
    ASSERT_EQ(o.cagPozMag->rowCount(), 1);
    EXPECT_EQ(o.cagPozMag->item(0, 0)->text(), QStringLiteral("Zbiornik ON 1"));
    EXPECT_EQ(o.cagPozMag->item(0, 1)->text(), QStringLiteral("1\u00A0000,00"));
    EXPECT_EQ(o.cagPozDost->item(0, 3)->text(), QStringLiteral("5,000"));
    EXPECT_EQ(o.cagPozDost->item(0, 4)->text(), QStringLiteral("5\u00A0000,0000"));
    EXPECT_EQ(o.lbNetto->text(), QStringLiteral("Wartość zakupu netto : 5\u00A0000,0000 zł"));
    EXPECT_EQ(o.lbVat->text(), QStringLiteral("Wartość VAT : 1\u00A0150,00 zł"));

    // Without a WZ number the window stays.
    o.btnZatwierdz->click();
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(widok->komunikaty.last(), QStringLiteral("Ostrzeżenie: Nie podano numeru WZ dostawcy!"));
    o.edNrWzDost->setText(QStringLiteral("WZ 5/2024"));
    o.btnZatwierdz->click();
    EXPECT_FALSE(o.isVisible()) << widok->komunikaty.join('|').toStdString();
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from nagldokprzych where odbiorcadok = 'WZ 5/2024'")), 1);
}

// What the program's print path hands to the printer.
class ZapisanyWydruk : public IPrintFactory
{
public:
    // Reads the file during the call, so the text is kept whatever happens to the file later.
    // Decoding from Windows-1250 lets the test compare Polish letters. A file that can't be opened
    // adds no text, and the count of three in the test then fails.
    bool Print(const QString &, const QString &fileName, bool, int, const QString &) override
    {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            teksty << decodeCodePage(f.readAll(), CodePage::Windows1250);
        return true;
    }
    QStringList teksty;
};

// Saves a delivery through the window, then prints it by id through ProgramoweSrodowiskoDostawy()
// rather than the fixture's own environment, so the templates, session and factory registered here
// have to work together.
TEST_F(FDostPalTest, TheSavedDeliveryPrintsThroughTheProgramsTemplatePrinter)
{
    TfDostPal &o = otworz(0);
    o.show();
    o.dbgZbior->selectRow(1);
    widok->wpisy.push_back({true, "1000", "5", {}});
    o.btnDodaj->click();
    o.edNrWzDost->setText(QStringLiteral("WZ 6/2024"));
    o.btnZatwierdz->click();
    const qint32 id = qint32(liczba(QStringLiteral("select id from nagldokprzych where odbiorcadok = 'WZ 6/2024'")));
    ASSERT_GT(id, 0);

    QTemporaryDir dir;
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    printouts::DodajWzorcePZ(*TemplateFactory());
    printouts::SetPZSession(db());
    ZapisanyWydruk druk;
    // The factory is a pointer to the local druk, so it is cleared below before druk goes out of
    // scope.
    SetPrintFactory(&druk);
    const TDostawaPaliwaSrodowisko e = ProgramoweSrodowiskoDostawy();
    // The cashier's, the manager's and the accounting's layouts; all list the fuel.
    for (const quint16 szablon : {33, 34, 35})
        EXPECT_EQ(e.Drukuj(szablon, id), 0) << szablon << TemplatePrinter()->LastError().toStdString();
    SetPrintFactory(nullptr);
    printouts::SetPZSession(QSqlDatabase());
    DonePrintManager();
    // The assertion that can leave the test comes after the clean-up, so a wrong count doesn't
    // leave the print globals set for later tests.
    ASSERT_EQ(druk.teksty.size(), 3);
    for (const QString &t : std::as_const(druk.teksty)) {
        EXPECT_TRUE(t.contains(QStringLiteral("Nr WZ dostawcy: WZ 6/2024"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Olej napędowy"))) << t.toStdString();
    }
    EXPECT_TRUE(druk.teksty.at(0).contains(QStringLiteral("Zbiornik ON 1")));   // per stock batch
    EXPECT_FALSE(druk.teksty.at(2).contains(QStringLiteral("Zbiornik ON 1")));  // per position
    EXPECT_TRUE(druk.teksty.at(1).contains(QStringLiteral("Marża Brutto : ")));
}

// The setting is written before otworz(), as the window has to be opened with it. With the choice
// not offered, checking button 1 has no effect on the header; the delivery kind is the same either
// way.
TEST_F(FDostPalTest, TheDocumentTypeCountsOnlyWhenOffered)
{
    for (bool oferowany : {false, true}) {
        SCOPED_TRACE(oferowany);
        reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("PZTypDostawy"), oferowany);
        TfDostPal &o = otworz(0);
        o.rgTypDok->button(1)->setChecked(true);
        EXPECT_EQ(o.Naglowek().Wewnetrzna, oferowany);
        EXPECT_EQ(o.Naglowek().Rodzaj, RodzajDost::Dostawa);
    }
}

TEST_F(FDostPalTest, ClosingWithFillsAsksFirst)
{
    TfDostPal &o = otworz(0);
    o.show();
    widok->wpisy.push_back({true, "10", "5", {}});
    o.btnDodaj->click();
    // Takes over the prompts from here on, so it must exist before btnAnuluj is clicked; the
    // questions it catches are checked afterwards.
    test::ScriptedPrompt p;
    p.answer = Prompt::No;
    o.btnAnuluj->click();
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(p.texts.value(0), QStringLiteral("Czy chcesz zrezygnować z wprowadzonych danych?"));
    EXPECT_EQ(p.defaults.value(0), Prompt::No);
    p.answer = Prompt::Yes;
    o.btnAnuluj->click();
    EXPECT_FALSE(o.isVisible());
}

// Three dialogs differ in their two last constructor flags: false in the first refuses a zero
// purchase price, false in the second a zero sale price. A refusal leaves the dialog open with a
// warning.
TEST_F(FDostPalTest, ThePositionDialogRefusesAZeroPriceWhenSetSo)
{
    TDanePozycjiDialogu d;
    d.MagazynID = 11;
    d.JedZakupuID = 1;
    d.CenaSprzedazy = 650;
    d.Ilosc = C("100000");
    {
        TfDostPalEdPoz dlg(nullptr, db(), false, true);
        dlg.Ustaw(d);
        dlg.show();
        test::ScriptedPrompt p;
        dlg.btnZatwierdz->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(p.texts.value(0), QStringLiteral("Cena zakupu nie może być zerowa !!!"));
        EXPECT_EQ(p.captions.value(0), QStringLiteral("Ostrzeżenie"));
        dlg.edCenaZak->setAsCurrency(C("5"));
        dlg.btnZatwierdz->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const TDanePozycjiDialogu w = dlg.Wynik();
        EXPECT_EQ(w.Ilosc, C("100000"));
        EXPECT_EQ(w.Cena, C("500"));
    }
    {
        // Defaults accept a zero price; a probe's quantity is locked.
        d.ZSondy = true;
        TfDostPalEdPoz dlg(nullptr, db());
        dlg.Ustaw(d);
        dlg.show();
        EXPECT_FALSE(dlg.edIlosc->isEnabled());
        test::ScriptedPrompt p;
        dlg.btnZatwierdz->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(p.texts.isEmpty());
    }
    {
        // The purchase price is zero here as well, so the warning about the sale price shows that
        // the first flag let it pass.
        d.CenaSprzedazy = 0;
        TfDostPalEdPoz dlg(nullptr, db(), true, false);
        dlg.Ustaw(d);
        dlg.show();
        test::ScriptedPrompt p;
        dlg.btnZatwierdz->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(p.texts.value(0), QStringLiteral("Cena sprzedaży nie może być zerowa !!!"));
    }
}

// 1000 zł over 300 litres is 3.3333..., rounded to 3.333. Typing that price back gives 3.333 * 300
// = 999.9, not 1000, which shows that the value now follows the price.
TEST_F(FDostPalTest, TheNetValueDialogCouplesPriceAndValue)
{
    TFEdWartoscNetto dlg(nullptr, QStringLiteral("Olej napędowy"), C("5"), C("1500"), C("300"));
    dlg.show();
    // What the user types leads; a value set by the other field does not echo back.
    dlg.edWartoscNetto->setAsCurrency(C("1000"));
    // QLineEdit emits textEdited for typing, not for a text set from code, so the signal is sent
    // by hand to play the user.
    emit dlg.edWartoscNetto->textEdited(dlg.edWartoscNetto->text());
    EXPECT_EQ(dlg.Cena(), C("3.333"));
    EXPECT_EQ(dlg.Netto(), C("1000"));
    dlg.edCenaZak->setAsCurrency(C("3.333"));
    emit dlg.edCenaZak->textEdited(dlg.edCenaZak->text());
    EXPECT_EQ(dlg.Netto(), C("999.9"));
    EXPECT_EQ(dlg.Cena(), C("3.333"));
}

// Renders the windows with filled data; it fails when a picture can't be saved, not when a picture
// looks different.
TEST_F(FDostPalTest, Screenshots)
{
    TfDostPal &o = otworz(0);
    o.resize(1000, 720);
    o.show();
    o.dbgZbior->selectRow(1);
    widok->wpisy.push_back({true, "1000", "5", {}});
    o.btnDodaj->click();
    o.dbgZbior->selectRow(2);
    widok->wpisy.push_back({true, "500", "5.5", {}});
    o.btnDodaj->click();
    TDanePozycjiDialogu d;
    d.MagazynID = 11;
    d.JedZakupuID = 1;
    d.CenaSprzedazy = 650;
    d.Ilosc = C("100000");
    d.Cena = C("500");
    TfDostPalEdPoz poz(nullptr, db());
    poz.Ustaw(d);
    poz.show();
    TFEdWartoscNetto netto(nullptr, QStringLiteral("Olej napędowy"), C("5"), C("5000"), C("1000"));
    netto.show();
    purchases::TfPzTyp typ;
    typ.show();
    QApplication::processEvents();
    const QString folder = folderZrzutow();
    EXPECT_TRUE(o.grab().save(folder + QStringLiteral("/fdostpal.png")));
    EXPECT_TRUE(poz.grab().save(folder + QStringLiteral("/fdostpaledpoz.png")));
    EXPECT_TRUE(netto.grab().save(folder + QStringLiteral("/fedwartoscnetto.png")));
    EXPECT_TRUE(typ.grab().save(folder + QStringLiteral("/fpztyp.png")));
}

} // namespace
} // namespace vask::fuel
