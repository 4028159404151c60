/*
 * Drives the Qt windows of the readings without a user: the reading dialog, the tank row and
 * manual probe dialogs, the waiting note and the browser of saved readings. The fixture puts the
 * real window holder in place of the scripted one and catches modal dialogs through a hook, so
 * that a script can press the buttons and read the grids. Data, clock and dispenser server are
 * those of the shared station. Dialog, meter editor and print hooks live outside the tests and are
 * cleared in TearDown.
 */
#include "devices/forecourt/readings/ui/odczytyokna.h"

#include "core/ui/cagrid.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "devices/forecourt/readings/ui/brodczyty.h"
#include "odczytyfixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// Showing the window and processing events lets it lay itself out and paint before it is grabbed.
// The window stays visible afterwards, and the manual probe test depends on that. A picture that
// cannot be saved fails the test.
void odczytyZdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-readings-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

QString komorka(TCAGrid *g, int row, int col)
{
    return g->model()->data(g->model()->index(row, col)).toString();
}

class OdczytyOknaTest : public test::OdczytyTest
{
protected:
    void SetUp() override
    {
        OdczytyTest::SetUp();
        // From here on modul() builds the Qt holder. The base class's okno stays null in these
        // tests, and holder takes its place for as long as the module lives.
        oknoFactory = [this](TModOdczyty &m) {
            auto o = std::make_unique<TOknoOdczytowQt>(m);
            holder = o.get();
            return o;
        };
    }
    void TearDown() override
    {
        // The hooks hold lambdas that refer to locals of a finished test, so they are emptied
        // before the next test can call them.
        TOknoOdczytowQt::PokazDialog() = {};
        SetEdytorLicznikaOdczytu({});
        OdczytyTest::TearDown();
    }
    // The reading dialog as Pokaz opens it, with 'script' run on it.
    bool pokaz(TModOdczyty &m, std::function<void(TFOdczyty &)> script)
    {
        // Stands in for the modal loop: the script runs on the shown dialog, and the result it
        // leaves there is what Pokaz reports. Any other kind of dialog is rejected. Both returns
        // must be int for the lambda to have one return type.
        TOknoOdczytowQt::PokazDialog() = [&](QDialog &d) {
            auto *f = qobject_cast<TFOdczyty *>(&d);
            if (!f)
                return int(QDialog::Rejected);
            f->show();
            QApplication::processEvents();
            script(*f);
            return d.result();
        };
        return m.Okno()->Pokaz();
    }
    TOknoOdczytowQt *holder = nullptr;
};

TEST_F(OdczytyOknaTest, WithoutProbesAndTotalizersBothFetchButtonsAreHiddenAndSavingWarnsOfNothing)
{
    test::ScriptedPrompt prompt;
    auto m = modul();
    bool ok = pokaz(*m, [&](TFOdczyty &f) {
        EXPECT_FALSE(f.PobierzZbiorniki()->isVisible());
        EXPECT_FALSE(f.PobierzLiczniki()->isVisible());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Odczyty stanów zbiorników i liczników dystrybutorów"));
        EXPECT_EQ(f.SiatkaZbiornikow()->GetRecordCount(), 3);
        // The stock of 1234567 hundredths shows as litres with two decimals, while the height of
        // 173457 is shown as a plain whole number.
        EXPECT_EQ(komorka(f.SiatkaZbiornikow(), 0, 1), QStringLiteral("12\u00a0345,67"));
        EXPECT_EQ(komorka(f.SiatkaZbiornikow(), 0, 4), QStringLiteral("173\u00a0457"));
        EXPECT_EQ(komorka(f.SiatkaLicznikow(), 0, 2), QStringLiteral("Olej napędowy"));
        odczytyZdjecie(f, "odczyty.png");
        f.Zapisz();
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(prompt.texts.isEmpty());

    // With both on and nothing fetched, saving warns twice and still saves.
    setGlobal("SondyPodlaczone", true);
    setGlobal("PobieranieTotal", true);
    m = modul();
    ok = pokaz(*m, [&](TFOdczyty &f) {
        EXPECT_TRUE(f.PobierzZbiorniki()->isVisible());
        EXPECT_TRUE(f.PobierzLiczniki()->isVisible());
        f.Zapisz();
    });
    EXPECT_TRUE(ok);
    // The warnings come in a fixed order, meters before tanks. In the first half neither came,
    // because a source that is switched off is not missed.
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Nie odczytano liczników sumujących !!!"),
                                         QStringLiteral("Nie odczytano stanów zbiorników !!!")}));
    EXPECT_EQ(prompt.captions, (QStringList{QStringLiteral("Ostrzeżenie"), QStringLiteral("Ostrzeżenie")}));
}

TEST_F(OdczytyOknaTest, TheForcedReadingFetchesBothWhenTheDialogIsShown)
{
    test::ScriptedPrompt prompt;
    setGlobal("SondyPodlaczone", true);
    setGlobal("PobieranieTotal", true);
    global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("WymuszenieOdczytowLicznikowSondD5"), true);
    auto m = modul();
    const bool ok = pokaz(*m, [&](TFOdczyty &f) {
        // The script calls the step that follows showing the dialog itself. Row 4 is dispenser 1,
        // hose 1, so its fetched 110000 shows as 1 100,00, and with both sources fetched, saving
        // has nothing to warn about.
        f.PoPokazaniu();
        EXPECT_EQ(komorka(f.SiatkaLicznikow(), 4, 4), QStringLiteral("1\u00a0100,00"));
        f.Zapisz();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(server->zapytania, 2);
    // Only the probes' report: "Informacja"; no save warning.
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
}

TEST_F(OdczytyOknaTest, FlaggedDifferencesShowInTheCellsAndTheBoxOnce)
{
    test::ScriptedPrompt prompt;
    global->WriteBool(QStringLiteral("D5"), QStringLiteral("SygnalizujRoznice"), true);
    auto m = modul();
    // Raises three meters by 1.50 above their book values. Row 0 goes from 201000 to 201150 and
    // must show as "<> (2 011,50)", while row 1 stays without the mark.
    for (size_t i : {0, 3, 5})
        m->Liczniki[i].Licznik += 150;
    pokaz(*m, [&](TFOdczyty &f) {
        int flagged = 0;
        for (int r = 0; r < 8; ++r)
            flagged += komorka(f.SiatkaLicznikow(), r, 4).startsWith(QStringLiteral("<> ("));
        EXPECT_EQ(flagged, 3);
        EXPECT_EQ(komorka(f.SiatkaLicznikow(), 0, 4), QStringLiteral("<> (2\u00a0011,50)"));
        EXPECT_EQ(komorka(f.SiatkaLicznikow(), 1, 4), QStringLiteral("2\u00a0020,00"));
        // Redraws the rows while the differences are still there. The message is counted below and
        // must not come up a second time.
        f.OdswiezLiczniki();
        odczytyZdjecie(f, "odczyty-roznice.png");
    });
    EXPECT_EQ(prompt.texts.count(QStringLiteral("Występują różnice miedzy stanami faktycznymi i ewidencyjnymi liczników.")), 1);
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("UWAGA !!!"));
}

TEST_F(OdczytyOknaTest, ConfirmingAMeterWalksToTheNextThroughTheInstalledDialog)
{
    QList<qint32> asked;
    // Confirms two rows with 42 and cancels the third. Starting from row 1, that asks for hoses 2,
    // 3 and 4 of the first dispenser.
    SetEdytorLicznikaOdczytu([&](QWidget *, db::TRecOdczytyLiczniki &row) {
        asked << row.WazID;
        if (asked.size() == 3)
            return false;
        row.Licznik = 42;
        return true;
    });
    auto m = modul();
    pokaz(*m, [&](TFOdczyty &f) {
        // StanLicznika works on the current row of the grid, so the row has to be selected first.
        f.SiatkaLicznikow()->setCurrentIndex(f.SiatkaLicznikow()->model()->index(1, 0));
        f.StanLicznika();
        EXPECT_EQ(komorka(f.SiatkaLicznikow(), 2, 4), QStringLiteral("0,42"));
    });
    EXPECT_EQ(asked, (QList<qint32>{2, 3, 4}));
}

TEST_F(OdczytyOknaTest, TheTankRowDialogCouplesHeightAndLitres)
{
    auto m = modul();
    // Opened with the litre-table height of the actual stock.
    m->Zbiorniki[0].Rec.StanSlupaCieczy = 5;
    TFEdycjaZbiornika d(db());
    d.SetData(&m->Zbiorniki[0]);
    EXPECT_EQ(d.Wysokosc()->AsInteger(), 173457);
    EXPECT_EQ(d.Litry()->AsCurrency(), Currency::fromHundredths(1234567));
    // The litres follow the height through the table: 500000 + (150000 - 100000) * 1000000 /
    // 100000 = 1000000. Zatwierdz then writes both values back to the row.
    d.Wysokosc()->setAsInteger(150000);
    EXPECT_EQ(d.Litry()->AsCurrency(), Currency::fromHundredths(1000000));
    odczytyZdjecie(d, "edycja-zbiornika.png");
    d.Zatwierdz()->click();
    EXPECT_EQ(std::tuple(m->Zbiorniki[0].Rec.StanSlupaCieczy, m->Zbiorniki[0].Rec.StanFaktyczny),
              std::tuple(150000, 1000000));

    // A tank with an empty litre table: any height gives 0 l.
    TFEdycjaZbiornika e(db());
    e.SetData(&m->Zbiorniki[1]);
    e.Wysokosc()->setAsInteger(90000);
    EXPECT_EQ(e.Litry()->AsCurrency(), Currency());
}

TEST_F(OdczytyOknaTest, TheManualProbeEntryNeedsAFuelQuantity)
{
    test::ScriptedPrompt prompt;
    TDodajOdczytSondy d(db(), clock);
    // An unknown tank is refused, so the result must be checked before the dialog is used.
    EXPECT_FALSE(d.SetZbiornikID(99));
    ASSERT_TRUE(d.SetZbiornikID(21));
    odczytyZdjecie(d, "reczny-odczyt-sondy.png");
    d.Zapisz();
    // The dialog was shown for the picture above, and it must stay open after the refused save.
    // Nothing may have been stored by then.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral(" Uzupełnij pole \"stan paliwa\".")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Edycja stanów sond pomiarowych")});
    EXPECT_EQ(rows("select count(*) from sondainventory"), "0");

    d.StanPaliwa()->setAsCurrency(Currency::fromHundredths(500050));
    // Entered in whole millimetres and stored in hundredths, 1234 as 123400. Litres and
    // temperature are already hundredths.
    d.Wysokosc()->setAsInteger(1234);
    d.Temperatura()->setAsCurrency(Currency::fromHundredths(1250));
    d.Zapisz();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(rows("select volume, height, temperature, to_char(data, 'YYYY-MM-DD') from sondainventory where zbid = 21"),
              "500050 123400 1250 2024-03-05");
}

TEST_F(OdczytyOknaTest, EscOnTheNoteCancelsTheWait)
{
    test::ScriptedPrompt prompt;
    server->opoznienieMs = 60000;
    auto m = modul();
    // The note is in front when the dispensers are waited for.
    clock.onWait = [&](int) {
        if (TFInfoOdczyty *n = holder->Info()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(n, &esc);
        }
    };
    const qint64 t0 = clock.monotonicMs();
    PobierzLicznikiSumujace(*m, true);
    EXPECT_LE(clock.monotonicMs() - t0, 4000);
    EXPECT_EQ(m->Liczniki[0].Licznik, 201000);
    EXPECT_FALSE(holder->Przerwano()); // over with the operation
    EXPECT_EQ(holder->Info(), nullptr);

    TFInfoOdczyty note;
    note.SetInfo(QStringLiteral("Pobieram stany sond. Proszę czekać..."));
    odczytyZdjecie(note, "informacja.png");
}

} // namespace

namespace {

class BrOdczytyTest : public OdczytyOknaTest
{
protected:
    void TearDown() override
    {
        // The print hooks capture locals of the test by reference, so they go before the base
        // class clears its own.
        WydrukOdczytow() = {};
        OdczytyOknaTest::TearDown();
    }
};

TEST_F(BrOdczytyTest, TheBrowserReadsPrintsAndPreviews)
{
    test::ScriptedPrompt prompt;
    // Without this setting the save would write no probe rows, and the browser would have no
    // measured volumes to show.
    setGlobal("SondyPodlaczone", true);
    auto m = modul();
    m->Zbiorniki[0].Volume = 1200050;
    m->Zbiorniki[0].Ullage = 300000;
    m->Zbiorniki[0].Height = 150049;
    const qint32 first = ZapiszOdczyty(*m);

    TFBrOdczytyZbiorniki w(db());
    w.Global = global.get();
    ASSERT_EQ(w.Naglowki()->rowCount(), 1);
    EXPECT_EQ(w.BiezacyOdczyt(), first);
    EXPECT_EQ(w.Zbiorniki()->item(0, 3)->text(), QStringLiteral("12\u00a0000,50")); // the probe's volume
    EXPECT_EQ(w.Zbiorniki()->item(0, 5)->text(), QStringLiteral("1\u00a0500,49"));  // millimetres
    // The expected 20,00 agrees with the ullage as a percentage of volume plus ullage: 300000 /
    // (1200050 + 300000) = 19.999 %, rounded to two decimals.
    EXPECT_EQ(w.Zbiorniki()->item(0, 7)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w.Liczniki()->rowCount(), 8);

    // "&Odczytaj pomiar": a confirmed reading comes first.
    w.NowyModul = [this] { return modul(); };
    TOknoOdczytowQt::PokazDialog() = [](QDialog &d) {
        d.accept();
        return int(QDialog::Accepted);
    };
    // Puts the second reading a minute after the first, so that it is clearly the newer one. It
    // must then be the selected one as well.
    clock.advanceMs(60000);
    w.OdczytajPomiar();
    ASSERT_EQ(w.Naglowki()->rowCount(), 2);
    EXPECT_NE(w.BiezacyOdczyt(), first);
    odczytyZdjecie(w, "przeglad-odczytow.png");

    // "&Drukuj": the fiscal printer with RapNaFisk, else the report printer.
    QStringList printers;
    int answer = 0;
    // Records the printer name and returns answer, which is captured by reference, so changing it
    // later changes the result of the next print. 0 passes silently and -3 brings the error
    // message.
    WydrukOdczytow().drukuj = [&](const QSqlDatabase &, qint32, const QString &p) {
        printers << p;
        return answer;
    };
    w.Drukuj();
    global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("RapNaFisk"), true);
    w.Drukuj();
    EXPECT_EQ(printers, (QStringList{QString(), QStringLiteral("FISK0")}));
    EXPECT_TRUE(prompt.texts.isEmpty());
    answer = -3;
    w.Drukuj();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Błąd wydruku raportu na drukarkę !")});

    // "Drukuj na &Ekran": a failing fill says so; a good one is shown.
    prompt.texts.clear();
    prompt.captions.clear();
    bool fill = false;
    QStringList shown;
    // The path is only handed on, no file is written. With fill false the preview must not open,
    // so shown holds one title after two calls.
    WydrukOdczytow().doPliku = [&](const QSqlDatabase &, qint32, QString &f) {
        f = QStringLiteral("/tmp/odczyty-test.prt");
        return fill;
    };
    WydrukOdczytow().podglad = [&](const QString &title, const QString &) { shown << title; };
    w.DrukujNaEkran();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Błąd wydruku raportu na ekran !")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Błąd")});
    fill = true;
    w.DrukujNaEkran();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Odczyty")});
}

} // namespace
