/*
 * Tests the documents for fuel poured through a dispenser: the list of fuellings, the document
 * dialog and the browser that opens it. The fixture seeds one tank, one dispenser with one hose
 * and two finished fuellings, and modul() gives each test its own data module. Nested dialogs are
 * answered through PokazDialog, as the browser opens the document and the document opens the list.
 * A fuelling is held while a document uses it, then either consumed by the save or released by a
 * cancel.
 */
#include "fuel/ui/fprzelania.h"

#include "core/log/debugut.h"
#include "core/ui/scriptedprompt.h"
#include "db/storage/doknrgen.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

class FPrzelaniaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        clock.setNow(QDate(2026, 3, 5), QTime(10, 0));
        // Dispenser 7 is shown to the user as number 2, and its hose 1 draws from tank 1. The
        // counter of 4000000 is 40000,00 l, and the fuellings are 12,00 l (id 1) and 0,80 l (id
        // 2), the second being the newer.
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, typpoztow) values (10, 'Olej napędowy', 1);"
            "insert into magazyny (id, nazwa, typ) values (101, 'Zbiornik ON', 1);"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, aktywny) values (1, 101, 10, 500000, 1);"
            "insert into dispdesc (id, userdispid, iloscwezy) values (7, 2, 1);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (70, 1, 7, 1, 4000000);"
            "insert into tankowania (id, ilosc, paliwoid, nrdystr, iddystr, zbiornikid, state, wazid, datakoniec) "
            "values (1, 1200, 10, 2, 7, 1, 1, 1, '2026-03-05 09:00'), (2, 80, 10, 2, 7, 1, 1, 1, "
            "'2026-03-05 09:30')"));
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        logState.reset();
    }
    // The module keeps a plain pointer to the fixture's clock and must not outlive it.
    std::unique_ptr<TModPrzelania> modul()
    {
        TPrzelaniaSrodowisko s;
        s.Sesja = db();
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        return std::make_unique<TModPrzelania>(std::move(s));
    }
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
};

TEST_F(FPrzelaniaTest, ListaTankowanOdswiezanaCoPiecSekund)
{
    auto m = modul();
    TFwybTank w(m->Dane());
    EXPECT_EQ(w.timer->interval(), 5000);
    EXPECT_TRUE(w.timer->isActive());
    ASSERT_EQ(w.grid->rowCount(), 2);
    // The newest fuelling comes first, so row 0 is id 2 and row 1 is id 1.
    EXPECT_EQ(w.grid->item(0, 4)->text().toStdString(), "2026.03.05 09:30");
    w.grid->selectRow(1);
    exec("insert into tankowania (id, ilosc, paliwoid, nrdystr, iddystr, zbiornikid, state, wazid, datakoniec) "
         "values (3, 500, 10, 2, 7, 1, 1, 1, '2026-03-05 09:50')");
    // Called directly so that the test need not wait five seconds for the timer.
    w.Odswiez();
    ASSERT_EQ(w.grid->rowCount(), 3);
    ASSERT_TRUE(w.Wybrane());
    // The new fuelling of 09:50 goes on top and pushes id 1 from row 1 to row 2. The selection has
    // to follow the ID: by row number it would now point at id 2.
    EXPECT_EQ(w.Wybrane()->ID, 1);
}

// A related document through the window: the fuelling taken over, the end
// counter moved by its litres, the save; then the browser lists it.
TEST_F(FPrzelaniaTest, DokumentZwiazanyZTankowaniem)
{
    test::ScriptedPrompt prompt;
    auto przeglad = std::make_unique<TfPrzelPrzeglad>(modul());
    QStringList dialogi;
    bool zrzut = false;
    przeglad->PokazDialog = [&](QDialog &d) {
        dialogi << d.windowTitle();
        if (auto *t = qobject_cast<TFwybTank *>(&d)) {
            t->grid->selectRow(1); // 12,00 l
            return int(QDialog::Accepted);
        }
        if (auto *dok = qobject_cast<TFDokPrzel *>(&d)) {
            // The document opens the list itself, so it gets the same handler; without it the
            // nested dialog would not be scripted.
            dok->PokazDialog = przeglad->PokazDialog;
            // The start counter is entered before the fuelling is chosen, so the end counter can
            // be checked at once: 1000,00 + 12,00 = 1012,00.
            dok->edStanPocz->setValue(1000.0);
            dok->WyborTankowania();
            EXPECT_EQ(dok->edStanKonc->value(), 1012.0);
            EXPECT_EQ(dok->lLicznik->text().toStdString(), "40\u00a0000,00");
            dok->edNazwa->setText("Legalizacja sp. j.");
            if (!zrzut) {
                dok->grab().save(QStringLiteral("/tmp/s2-81-dokprzel.png"));
                zrzut = true;
            }
            dok->accept();
            // If accept() refused the data, this would return the dialog's unaccepted result and
            // the checks after acNowy() would fail.
            return dok->result();
        }
        return int(QDialog::Rejected);
    };
    przeglad->acNowy();
    EXPECT_EQ(dialogi.join('|').toStdString(), "Dokument Przelania|Lista Tankowań");
    // A complete document has to be saved without a single message, so any text here is printed as
    // the reason for the failure.
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join('|').toStdString();
    // The fuelling taken over, id 1, leaves the table on saving. The counters and litres are
    // stored in hundredths: 101200 - 100000 = 1200.
    EXPECT_EQ(rows("select string_agg(id::text, ',') from tankowania"), "2");
    EXPECT_EQ(rows("select stanpoczatkowy, stankoncowy, iloscprzelana from przesdystr"), "100000 101200 1200");
    ASSERT_EQ(przeglad->grid->rowCount(), 1);
    EXPECT_EQ(przeglad->grid->item(0, 8)->text().toStdString(), "Związany z tankowaniem");
    przeglad->resize(1150, 300);
    przeglad->show();
    przeglad->grab().save(QStringLiteral("/tmp/s2-81-przelprzeglad.png"));
}

TEST_F(FPrzelaniaTest, BrakDystrybutoraIAnulowanieZwalnia)
{
    test::ScriptedPrompt prompt;
    // The dialog works on this module by reference, so the module is declared first and destroyed
    // last.
    auto m = modul();
    TFDokPrzel dok(*m);
    dok.PokazDialog = [](QDialog &d) {
        if (auto *t = qobject_cast<TFwybTank *>(&d))
            t->grid->selectRow(0);
        return int(QDialog::Accepted);
    };
    dok.rbNiezwiazane->setChecked(true);
    dok.accept();
    // Both messages are there after one accept(), so a missing dispenser does not hide the missing
    // counters.
    EXPECT_EQ(prompt.texts.join('|').toStdString(),
              "Numer dystrybutora i numer węża muszą być wybrane|Stany początkowe i końcowe muszą być wpisane !");
    dok.rbZwiazane->setChecked(true);
    dok.WyborTankowania();
    // Row 0 is the newest fuelling, id 2. Choosing it moves its state from 1 to 2 in the database
    // at once, before any save, and reject() has to set it back to 1 or the fuelling would stay
    // held.
    EXPECT_EQ(rows("select state from tankowania where id = 2"), "2");
    dok.reject();
    EXPECT_EQ(rows("select state from tankowania where id = 2"), "1");
}

} // namespace
} // namespace vask::fuel
