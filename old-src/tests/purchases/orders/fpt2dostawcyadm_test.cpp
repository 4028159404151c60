#include "purchases/orders/ui/fpt2dostawcyadm.h"

#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// Supplier 5 with goods 1 listed; goods 2 delivered to it in February.
class FPT2DostawcyAdmTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDate(2024, 3, 5), QTime(10, 0));
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia", .Rodzaj = 1});
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Sok"});
        exec("insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) values (1, 5, 'W1', 2);"
             "insert into nagldokprzych (id, typdok, data, kontrahid) values (1, 5, '2024-02-10', 5);"
             "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
             " iloscpok, iloscpoksprz, vatprocent) values (1, 1, 2, 1, 1, 100, 1, 0, 0, 2300)");
        okno = std::make_unique<TFPT2DostawcyAdm>(db());
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->Zegar = &clock;
    }
    void TearDown() override { okno.reset(); }
    std::string lista() { return rows("select poztowid, koddost, maxcenazak from pt2dostawcy order by 1"); }

    test::ManualClock clock;
    std::unique_ptr<TFPT2DostawcyAdm> okno;
};

TEST_F(FPT2DostawcyAdmTest, AddingAListedItemWarnsAndKeepsTheRow)
{
    ASSERT_EQ(okno->DostawcaID(), 5);
    EXPECT_EQ(okno->grPozycje->rowCount(), 1);
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    okno->WybierzTowar = [] { return std::make_optional(std::make_pair(qint32(1), QStringLiteral("Woda"))); };
    okno->Pokaz = [](TFP2DEdycja &d) {
        d.eKod->setText(QStringLiteral("NOWY"));
        d.eCena->setText(QStringLiteral("9,50"));
        d.Zapisz();
        return d.result() == QDialog::Accepted;
    };
    okno->Dodaj();
    ASSERT_FALSE(prompt.texts.isEmpty());
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Pozycja towarowa już istnieje na liscie"));
    EXPECT_EQ(lista(), "1 W1 2.0000");

    okno->WybierzTowar = [] { return std::make_optional(std::make_pair(qint32(2), QStringLiteral("Sok"))); };
    okno->Dodaj();
    EXPECT_EQ(lista(), "1 W1 2.0000 | 2 NOWY 9.5000");
    EXPECT_EQ(okno->PozTowID(), 2);
    EXPECT_EQ(okno->grPozycje->item(0, 4)->text(), QStringLiteral("9,50"));
}

TEST_F(FPT2DostawcyAdmTest, DeletingAllNeedsThreeYesAndMonthsMustBeANumber)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::No;
    okno->UsunWszystko();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Usunąć wszystkie pozycje  ? ")});
    EXPECT_EQ(prompt.defaults.value(0), Prompt::No);
    EXPECT_EQ(lista(), "1 W1 2.0000");

    for (const char *zle : {"abc", "0"}) {
        okno->PytajMiesiace = [zle] { return std::make_optional(QString::fromUtf8(zle)); };
        okno->PrzypiszZPZ();
        EXPECT_EQ(lista(), "1 W1 2.0000") << zle;
    }
    okno->PytajMiesiace = [] { return std::make_optional(QStringLiteral("2")); };
    okno->PrzypiszZPZ();
    EXPECT_EQ(lista(), "1 W1 2.0000 | 2  0.0000");
    EXPECT_EQ(okno->grPozycje->rowCount(), 2);

    prompt.answer = Prompt::Yes;
    prompt.texts.clear();
    okno->UsunWszystko();
    EXPECT_EQ(prompt.texts.size(), 3);
    EXPECT_EQ(lista(), "");
    EXPECT_EQ(okno->grPozycje->rowCount(), 0);
}

TEST_F(FPT2DostawcyAdmTest, TheEntryDialogSavesOnlyOnYesWithAnItem)
{
    test::ScriptedPrompt prompt;
    TFP2DEdycja d(true, okno.get());
    EXPECT_FALSE(d.bWybierz->isHidden());
    prompt.answer = Prompt::Yes;
    d.Zapisz();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.PozTowID = 2;
    prompt.answer = Prompt::No;
    d.Zapisz();
    EXPECT_NE(d.result(), QDialog::Accepted);
    prompt.answer = Prompt::Yes;
    d.Zapisz();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    TFP2DEdycja e(false, okno.get());
    EXPECT_TRUE(e.bWybierz->isHidden());
}

} // namespace
} // namespace vask::purchases
