/*
 * Drives the tank stock correction window and the window for receipts from another station against
 * a test database, with real dialogs that are never run modally. Each test that needs dialogs puts
 * a lambda in PokazDialog, which recognises the dialog by its type, fills its fields and returns
 * the result code the window then acts on. The fixture seeds two tanks with one batch each and
 * supplies the session, clock and lock manager the windows borrow. The tests then compare the grid
 * and labels, and the rows a save leaves in the database.
 */
#include "fuel/ui/fkorstpal.h"
#include "fuel/ui/fprzespal.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/forecourt/tanks/ui/sondyokna.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

class TfKorStPalTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves just that function, so without this check the
        // seeding would go on with a database that is not ready.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        clock.setNow(QDate(2026, 3, 5), QTime(10, 0));
        exec(QStringLiteral(
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
            "insert into poztow (id, nazwa, indtow, vatid, typpoztow, wlascicielid, jednsprzedid, cenazakupu, "
            "cenasprzedazy) values (10, 'Olej napędowy', 'ON', 91, 1, 0, 1, 512, 619), "
            "(11, 'Benzyna 95', 'PB95', 91, 1, 0, 1, 548, 659);"
            "insert into magazyny (id, nazwa, typ) values (101, 'Zbiornik 1 ON', 1), (103, 'Zbiornik 3 PB95', 1);"
            "insert into pozmag (id, poztowid, magazynid, ilosc, iloscpoczatkowa, cenasprzedazy, jedsprzedid, "
            "datapowstania) values (500, 10, 101, 1234567, 1234567, 619, 1, '2026-01-01'), "
            "(501, 11, 103, 845000, 845000, 659, 1, '2026-01-01');"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, pozmagid, aktywny) values "
            "(1, 101, 10, 0, 500, 1), (3, 103, 11, 0, 501, 1);"
            "insert into nagldokprzych (id, typdok, data) values (900, 5, '2026-01-01');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, ilosc, iloscsprz) values "
            "(900, 900, 10, 512, 1000, 1000), (901, 900, 11, 548, 1000, 1000);"
            "update pozmag set pozdokprzychid = id + 400;"));
    }
    void TearDown() override
    {
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // The environment holds plain pointers to the fixture's manager and clock, so a window has to
    // be gone before the fixture is. Printing is a stub that reports success.
    std::unique_ptr<TfKorStPal> okno(TKorStPalUstawienia ust = {})
    {
        TKorStPalSrodowisko s;
        s.Sesja = db();
        s.Blokady = &manager;
        s.TerminalID = 3;
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        s.KasaID = [] { return 0; };
        s.Drukuj = [](const TWydrukDokumentu &, QString &) { return true; };
        s.Ustawienia = ust;
        return std::make_unique<TfKorStPal>(UtworzModulKorektPaliwa(std::move(s)));
    }

    test::ManualClock clock;
    db::TOraDBManager manager;
    std::unique_ptr<ScopedLogState> logState;
};

// The whole road through the window: two tanks picked in the chooser, their
// targets typed, the price dialog for the increase, the save.
TEST_F(TfKorStPalTest, NowePozycjeIZapis)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    auto w = okno();
    int wybor = 0;
    QStringList dialogi;
    w->PokazDialog = [&](QDialog &d) {
        dialogi << d.windowTitle();
        if (auto *zb = qobject_cast<TfKorStPalWybZb *>(&d)) {
            // The window asks for another tank after each position, so the third request is
            // refused to end the run.
            if (wybor == 2)
                return int(QDialog::Rejected);
            zb->grid->selectRow(wybor++);
            return int(QDialog::Accepted);
        }
        if (auto *ed = qobject_cast<TfKorStPalEd *>(&d)) {
            // The counter has already moved on when this dialog comes, so 1 means the first tank.
            // Its target of 12300,50 l is below the 12345,67 l in stock, while 8500 l is above the
            // second tank's 8450 l.
            ed->edMaByc->setValue(wybor == 1 ? 12300.5 : 8500.0);
            return int(QDialog::Accepted);
        }
        if (auto *c = qobject_cast<TfKorStMagCeny *>(&d)) {
            c->edZak->setText("5,60");
            // Setting the text from code does not emit editingFinished(), so the signal is sent by
            // hand to make the dialog take the price.
            emit c->edZak->editingFinished();
            c->accept();
            // The dialog's own result is passed on, so a refusal inside accept() would reach the
            // window as a rejection.
            return d.result();
        }
        return int(QDialog::Rejected);
    };
    w->acNowaExecute();
    // The price dialog comes once, after the second tank's stock dialog, because the first tank
    // falls and needs no purchase price.
    EXPECT_EQ(dialogi.join('|').toStdString(),
              "Wybór zbiornika|Korekta stanu zbiornika|Wybór zbiornika|Korekta stanu zbiornika|Edycja cen|"
              "Wybór zbiornika");
    ASSERT_EQ(w->cagPozycje->rowCount(), 2);
    // 12300,50 - 12345,67 = -45,17 l. In the next row the rise is 8500 - 8450 = 50 l, and at 5,60
    // zł a litre it is worth 280,0000 zł.
    EXPECT_EQ(w->cagPozycje->item(0, 3)->text().toStdString(), "-45,17");
    EXPECT_EQ(w->cagPozycje->item(1, 5)->text().toStdString(), "280,0000");
    w->resize(900, 420);
    w->show();
    w->grab().save(QStringLiteral("/tmp/s2-81-korstpal.png"));
    TfKorStPalWybZb wyb(db());
    wyb.grab().save(QStringLiteral("/tmp/s2-81-wybzb.png"));
    TKorStMagCenyArgs a;
    a.PozTowID = 11;
    a.CenaZakupu = 548;
    a.Ilosc = *Currency::fromDecimalString("150");
    // The value agrees with the price and quantity above: 150 l x 5,48 zł = 822 zł.
    a.ZakupNetto = *Currency::fromDecimalString("822");
    TfKorStMagCeny ceny(db(), a);
    ceny.grab().save(QStringLiteral("/tmp/s2-81-ceny.png"));

    w->acZatwierdzExecute();
    EXPECT_EQ(prompt.texts.value(0).toStdString(), "Czy chcesz zatwierdzić wprowadzone korekty?");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
    // The fall went to an issue document and the rise to a receipt; 900 is the seeded receipt and
    // is left out. The unit price is stored in hundredths (560), the net value in whole złoty
    // (280).
    EXPECT_EQ(rows("select cenajed, zakupnetto from pozdokprzych where nagldokprzychid <> 900"), "560.0000 280.0000");
}

TEST_F(TfKorStPalTest, ZamkniecieZPozycjamiPyta)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::No;
    auto w = okno();
    ASSERT_TRUE(w->Modul().DodajPozycje(1, Currency::fromInt(1000000)));
    w->show();
    // A No has to make close() return false, which leaves the window open for the second attempt
    // with Yes.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(prompt.texts.value(0).toStdString(), "Czy chcesz zrezygnować z wprowadzonych korekt?");
    prompt.answer = Prompt::Yes;
    EXPECT_TRUE(w->close());
}

// "Nowa z Sond": the probes' tank-state window gives the tank and its
// quantity in whole litres, which the stock dialog offers as the target.
TEST_F(TfKorStPalTest, NowaZSondBierzeStanZSondy)
{
    // The two volumes differ on purpose: 11800,49 l against 11750,00 l in TCVolume. An offered
    // target of 11800 therefore proves that Volume is the one used.
    test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 1, .MagID = 101, .ProdID = 10, .Data = test::DT("2026-03-05 09:55"),
                                   .Volume = 1180049, .TCVolume = 1175000, .Ullage = 500000, .Height = 150049,
                                   .Temperature = 1250});
    TRegAccess global(std::make_shared<FixedSession>(db()));
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    forecourt::TSondyOknaEnv &e = forecourt::SondyOknaEnv();
    // The environment is reached by reference and outlives the test, while the lambdas below
    // capture locals. The copy is put back before the first ASSERT after the click, so an early
    // return cannot leave dangling captures behind.
    const forecourt::TSondyOknaEnv zapamietane = e;
    int stany = 0;
    QStringList sesje;
    e.clock = &clock;
    e.zlec = [](int) { return true; };
    e.global = [&global] { return &global; };
    e.stanowisko = [] { return CreateLocalReg(QStringLiteral("DSERV")); };
    e.pokaz = [&](QDialog &d) {
        auto *s = qobject_cast<forecourt::TFsonStanyZb *>(&d);
        if (!s || stany++ > 0)
            return int(QDialog::Rejected);
        // The dialog is not shown yet, so isVisible() would be false here; isVisibleTo() tells
        // whether the button would appear with it.
        EXPECT_TRUE(s->Wybierz()->isVisibleTo(s));
        s->Siatka()->selectRow(0);
        s->resize(900, 300);
        s->show();
        s->grab().save(QStringLiteral("/tmp/s2-81c-stany-wybor.png"));
        return int(QDialog::Accepted);
    };
    TKorStPalUstawienia ust;
    ust.SondyPodlaczone = true;
    auto w = okno(ust);
    QStringList dialogi;
    double oferowane = -1;
    w->PokazDialog = [&](QDialog &d) {
        dialogi << d.windowTitle();
        if (auto *ed = qobject_cast<TfKorStPalEd *>(&d)) {
            oferowane = ed->edMaByc->value();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    w->bNowaZSond->click();
    e = zapamietane;
    EXPECT_EQ(stany, 2); // the second choice cancelled ends the run
    // A decrease of a tank with batches: the stock dialog only, no chooser.
    EXPECT_EQ(dialogi, QStringList{QStringLiteral("Korekta stanu zbiornika")});
    EXPECT_DOUBLE_EQ(oferowane, 11800.0);
    ASSERT_EQ(w->Modul().Pozycje().size(), 1);
    EXPECT_EQ(w->Modul().Pozycje().at(0).Poz.ZbiornikID, 1);
    // Positions keep hundredths of a litre, so 11800 l is 1180000. That is below the batch's
    // 1234567, hence no price dialog.
    EXPECT_EQ(w->Modul().Pozycje().at(0).Poz.MaByc, Currency::fromInt(1180000));
}

// A receipt from another station through its window: the moved litres, the
// prices, the totals, the target station after the reason.
TEST_F(TfKorStPalTest, PrzyjecieZInnejStacji)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    TKorStPalSrodowisko s;
    s.Sesja = db();
    s.Blokady = &manager;
    s.TerminalID = 3;
    s.UzytkownikID = 77;
    s.Zegar = &clock;
    s.KasaID = [] { return 0; };
    s.Drukuj = [](const TWydrukDokumentu &, QString &) { return true; };
    s.Ustawienia = TKorStPalUstawienia{};
    auto m = std::make_unique<TModPrzesPal>(przPrzyjecie, std::move(s));
    // The module is started before the window takes it over.
    ASSERT_TRUE(m->Start());
    TfPrzesPal w(std::move(m), true, false);
    w.PokazDialog = [&](QDialog &d) {
        if (auto *zb = qobject_cast<TfKorStPalWybZb *>(&d)) {
            // This chooser is never cancelled, so the test relies on one acNowaExecute() asking
            // for a limited number of tanks.
            zb->grid->selectRow(0);
            return int(QDialog::Accepted);
        }
        if (auto *ed = qobject_cast<TfPrzesPalEd *>(&d)) {
            ed->edIlosc->setValue(2500);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Accepted); // the prices as offered
    };
    w.acNowaExecute();
    ASSERT_EQ(w.CAGrid->rowCount(), 1);
    // 2500 l x 6,19 zł = 15475,00 zł for the sale and 2500 l x 5,12 zł = 12800,0000 zł for the
    // purchase. The thousands separator is a no-break space, so a plain space would not match.
    EXPECT_EQ(w.lSprzBrutto->text().toStdString(), "Wart. sprz. brutto: 15\u00a0475,00 zł");
    EXPECT_EQ(w.lZakNetto->text().toStdString(), "Wart. zak. netto: 12\u00a0800,0000 zł");
    w.show();
    w.grab().save(QStringLiteral("/tmp/s2-81-przespal.png"));
    w.edNrRef->setText("MM/77");
    w.edNrStacji->setText("4321");
    w.acZatwierdzExecute();
    EXPECT_EQ(rows("select typtransakcji, odbiorcadok from nagldokprzych where id <> 900"), "IP MM/77");
    EXPECT_EQ(rows("select uwagi from dodnagldokprzych"), "Nr stacji docelowej: 4321");
}

} // namespace
} // namespace vask::fuel
