/*
 * Checks two dialogs for totalizer readings: the list, which shows what TPZLiczniki prepared from
 * a fake dispenser server, and the single reading, which edits one value in a caller's record.
 * ScriptedPrompt records the messages and a lambda replaces the list's editor, so no test waits
 * for a user. The right to edit comes from the global user description, which TearDown clears for
 * the next test.
 */
#include "sales/ui/dostpalliczniki.h"

#include "core/log/debugut.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "fakedystrybutory.h"
#include "sales/pzliczniki.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

class DostPalLicznikiTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .TypPozTow = 1, .NazwaSkr = "ON", .Opcje = 256});
        exec(QStringLiteral("insert into zbiornik (id, poztowid) values (1, 1);"
                            "insert into dispdesc (id, userdispid, iloscwezy) values (10, 1, 1), (20, 2, 1);"
                            "insert into polzbdisp (id, idzb, iddisp, idwaz) values (1, 1, 10, 1), (2, 1, 20, 1)"));
        server = std::make_unique<test::FakeDispenserServer>(db(), clock);
        forecourt::TAppDisp a;
        a.DispID = 10;
        a.UserDispID = 1;
        a.IloscWezy = 1;
        a.Paliwa = {1};
        // The second dispenser copies the first and differs in its numbers and in Total=N, which
        // makes its reading a manual one.
        forecourt::TAppDisp b = a;
        b.DispID = 20;
        b.UserDispID = 2;
        b.Parametry = QStringLiteral("Total=N");
        server->lista = {a, b};
        liczniki = std::make_unique<TPZLiczniki>(db(), *server, clock);
        ASSERT_TRUE(liczniki->Przygotuj({1}));
    }
    void TearDown() override
    {
        // TPZLiczniki was built on the server and the clock, so it goes first; the clock, declared
        // before the other members, is destroyed after them.
        liczniki.reset();
        ClearUzytkownikDesc();
        logState.reset();
    }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<test::FakeDispenserServer> server;
    std::unique_ptr<TPZLiczniki> liczniki;
};

TEST_F(DostPalLicznikiTest, ConfirmingWithAZeroAutomaticReadingKeepsTheDialogOpen)
{
    TDostPalLiczniki dlg(*liczniki);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Liczniki sumujące do dostawy paliwa"));
    ASSERT_EQ(dlg.Siatka()->rowCount(), 2);
    EXPECT_EQ(dlg.Siatka()->item(0, 4)->text(), QStringLiteral("automatyczny"));
    EXPECT_EQ(dlg.Siatka()->item(1, 4)->text(), QStringLiteral("ręczny"));
    test::ScriptedPrompt prompt;
    dlg.Zapisz();
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Liczniki"));
    EXPECT_TRUE(prompt.texts.value(0).startsWith(QStringLiteral("Liczniki pobierane automatycznie maja wartość zerową!")));
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    // Editing: without the right the automatic row is refused.
    TRecUzytkownikDesc u;
    u.ID = 1;
    SetUzytkownikDesc(u);
    // Takes the place of the reading dialog: it enters 1234 and returns true as if confirmed.
    dlg.Edytor = [](TFOdczytLicznika &e) {
        e.SetWartosc(Currency::fromInt(1234));
        return true;
    };
    dlg.Siatka()->setCurrentCell(0, 0);
    dlg.EdycjaLicznika();
    EXPECT_EQ(prompt.texts.value(1), QStringLiteral("Brak uprawnienia do edycji automatycznego licznika sumującego."));
    EXPECT_EQ(prompt.captions.value(1), QStringLiteral("Informacja"));
    // The value 16 in entry 38 is what lifts the refusal. Row 0 is still the current one, so the
    // same edit now goes through.
    u.Uprawnienia[38] = 16;
    SetUzytkownikDesc(u);
    dlg.EdycjaLicznika();
    dlg.Siatka()->setCurrentCell(1, 0);
    dlg.EdycjaLicznika();
    // The thousands are separated by a non-breaking space; an ordinary space would not match.
    EXPECT_EQ(dlg.Siatka()->item(0, 3)->text(), QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("234,00"));
    dlg.Zapisz();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Still two prompts: the permitted edits and the second save raised none.
    EXPECT_EQ(prompt.texts.size(), 2);
}

TEST_F(DostPalLicznikiTest, TheSingleReadingTakesAForecourtRecordAndGivesItBackInHundredths)
{
    db::TRecOdczytyLiczniki rec;
    rec.PaliwoID = 1;
    rec.DystrNrUzytk = 4;
    rec.WazID = 2;
    rec.Licznik = 1234567;
    TFOdczytLicznika dlg(nullptr, db());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Odczyt licznika dystrybutora"));
    // The dialog writes its result through this pointer, so the record has to outlive the editing.
    dlg.SetData(&rec);
    // The record counts hundredths and Currency ten-thousandths: 1234567 is 12345.67, raw
    // 123456700. On confirmation 100.555 is rounded to two places and written back as 10056.
    EXPECT_EQ(dlg.Wartosc(), Currency::fromRaw(123456700));
    dlg.SetWartosc(*Currency::fromDecimalString(QStringLiteral("100.555")));
    dlg.Zatwierdz()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(rec.Licznik, 10056);
}

} // namespace
} // namespace vask::sales
