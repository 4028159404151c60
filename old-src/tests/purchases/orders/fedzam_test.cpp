// The order module's windows: the browser with its new order and print, the
// editor beside it, the line editor, the order choice of the receipt and its
// information window. VASK_SHOT_DIR set: each window's picture goes there.
#include "purchases/orders/ui/fedzam.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "purchases/orders/ui/fwybzam.h"
#include "purchases/orders/ui/fwybzamnamag.h"
#include "purchases/orders/ui/widokzamowienia.h"
#include "sales/zamowienie.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "zamowieniastacja.h"
#include "support/testvalues.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

void zdjecieZam(QWidget &w, const char *name)
{
    const QString dir = qEnvironmentVariable("VASK_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.show();
    QApplication::processEvents();
    w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// The program's view with the modal supplier picker and line editor
// answered by the test.
class WidokZamowieniaTestowy : public TWidokZamowienia
{
public:
    using TWidokZamowienia::TWidokZamowienia;
    qint32 WybierzDostawce() override { return 5; }
    bool EdycjaPozycji(TEdPozZamLogika &e) override
    {
        e.ZmienIlosc(ilosc);
        return true;
    }
    Currency ilosc = Currency::fromInt(6);
};

// Supplier 5 with its code of "Woda"; order 101 confirmed, 102 closed, 103
// a demand; a sale of 60 "Woda" four days ago.
class OknaZamowienTest : public ZamowieniaStacjaTest
{
protected:
    void SetUp() override
    {
        ZamowieniaStacjaTest::SetUp();
        if (HasFatalFailure())
            return;
        reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("KodKreskWymagany"), false);
        exec("insert into miary (id, nazwaskr) values (2, 'szt')");
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia Napojów Bałtyk", .NazwaSkr = "BAŁTYK", .Rodzaj = 1});
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda mineralna 1,5 l", .IndTow = "WM15", .CenaSprzedazy = 299,
                              .CenaZakupu = C("189"), .JednZakupuID = 2, .JednSprzedID = 2, .StanMax = C("48"),
                              .DecNum = 2});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Sok pomarańczowy 1 l", .IndTow = "SP1", .CenaSprzedazy = 549,
                              .CenaZakupu = C("320"), .JednZakupuID = 2, .JednSprzedID = 2, .DecNum = 2});
        test::addTransactionLine(db(), {.ID = 1, .PozTowID = 1, .Data = clock.now().addDays(-4)});
        test::addSalesPosition(db(), {.ID = 1, .PozTransakcID = 1, .PozTowID = 1, .Ilosc = C("60")});
        exec("update poztow set stanmin = 12 where id = 1;"
             "insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) values (1, 5, 'BW-015', 0);"
             "insert into naglzam (id, kontrahentid, stan, datawystawienia, wartosczam, nrdok) values"
             " (101, 5, 4, '2024-05-02 09:00', 1134, 'ZAM/5/2024'), (102, 5, 8, '2024-05-01 10:00', 0, 'ZAM/4/2024'),"
             " (103, 0, 4, '2024-04-30 10:00', 0, 'ZAM/3/2024');"
             "insert into pozzam (id, zamowienieid, poztowid, lp, ilosc, cena, jedzakid) values (101, 101, 1, 1, 6, 189, 2)");
    }
    TModZamowienie *modul(int tryb)
    {
        TModZamowienieSrodowisko e = srodowisko();
        e.Drukuj = [this](qint32) { return kodWydruku; };
        auto w = std::make_unique<WidokZamowieniaTestowy>(db(), reg.get(), 2);
        widok = w.get();
        auto *m = new TModZamowienie(std::move(e), std::move(w), tryb);
        m->Init(true, true);
        return m;
    }

    WidokZamowieniaTestowy *widok = nullptr;
    int kodWydruku = 0;
};

// "Nowe zamówienie" disables the browser (it will not close), the editor
// adds and confirms; then the browser is back with the new order first.
TEST_F(OknaZamowienTest, ANewOrderFromTheBrowserThroughTheEditor)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    TModZamowienie *m = modul(TModZamowienie::Zamowienia);
    auto *przeglad = qobject_cast<TFWybZam *>(m->Window());
    ASSERT_NE(przeglad, nullptr);
    QObject::connect(przeglad, &QObject::destroyed, [m] { m->Free(); });
    zdjecieZam(*przeglad, "TFWybZam");
    przeglad->bNowe->click();
    TfEdZam *ed = widok->Edytor();
    ASSERT_NE(ed, nullptr);
    EXPECT_FALSE(przeglad->isEnabled());
    EXPECT_FALSE(przeglad->close());
    EXPECT_EQ(ed->lNaglowek->text(), QStringLiteral("Hurtownia Napojów Bałtyk"));
    EXPECT_TRUE(ed->bAnuluj->isVisibleTo(ed));
    ASSERT_EQ(ed->grTowary->rowCount(), 2);
    EXPECT_EQ(ed->grTowary->item(1, 0)->text(), QStringLiteral("X"));
    EXPECT_EQ(ed->grTowary->item(1, 9)->text(), QStringLiteral("6,00"));
    EXPECT_EQ(ed->grTowary->item(1, 10)->text(), QStringLiteral("BW-015"));
    ed->cbTylkoDostawcy->setChecked(true);
    ASSERT_EQ(ed->grTowary->rowCount(), 1);
    ed->grTowary->setCurrentCell(0, 1);
    ed->bNowy->click();
    ASSERT_EQ(ed->grPozycje->rowCount(), 1);
    EXPECT_EQ(ed->grPozycje->item(0, 0)->text(), QStringLiteral("Woda mineralna 1,5 l"));
    EXPECT_EQ(ed->grPozycje->item(0, 2)->text(), QStringLiteral("1,89"));
    EXPECT_EQ(ed->grPozycje->item(0, 5)->text(), QStringLiteral("BW-015"));
    zdjecieZam(*ed, "TfEdZam");
    QPointer<TfEdZam> edytor = ed;
    ed->bZatwierdz->click();
    EXPECT_TRUE(edytor.isNull() || !edytor->isVisible()) << prompt.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(przeglad->isEnabled());
    EXPECT_EQ(przeglad->grNaglowki->rowCount(), 4);
    EXPECT_EQ(rows("select ilosczamowiona from poztow where id = 1"), "6.0000");
    delete przeglad;
}

// "Drukuj" of the current order; a failure names its code.
TEST_F(OknaZamowienTest, PrintingShowsTheEnginesCodeOnFailure)
{
    test::ScriptedPrompt prompt;
    TModZamowienie *m = modul(TModZamowienie::PrzegladZapotrzebowania);
    auto *przeglad = qobject_cast<TFWybZam *>(m->Window());
    ASSERT_NE(przeglad, nullptr);
    QObject::connect(przeglad, &QObject::destroyed, [m] { m->Free(); });
    przeglad->bDrukuj->click();
    EXPECT_TRUE(prompt.texts.isEmpty());
    kodWydruku = 3;
    przeglad->bDrukuj->click();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wystąpił błąd wydruku 3.")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Błąd wydruku")});
    EXPECT_EQ(prompt.icons.value(0), Prompt::Warning);
    delete przeglad;
}

// The demand's editor has no cancel; closing it asks and issues it.
TEST_F(OknaZamowienTest, TheDemandsEditorEndsByIssuing)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::No;
    TModZamowienie *m = modul(TModZamowienie::Zapotrzebowanie);
    auto *ed = qobject_cast<TfEdZam *>(m->Window());
    ASSERT_NE(ed, nullptr);
    QObject::connect(ed, &QObject::destroyed, [m] { m->Free(); });
    ed->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(ed->lNaglowek->text(), QStringLiteral("Zapotrzebowanie"));
    EXPECT_FALSE(ed->bAnuluj->isVisibleTo(ed));
    ed->grTowary->setCurrentCell(1, 1);
    ed->bNowy->click();
    ASSERT_EQ(ed->grPozycje->rowCount(), 1);
    EXPECT_FALSE(ed->close());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Czy chcesz zakończyć edycje zapotrzebowania ?")});
    prompt.answer = Prompt::Yes;
    EXPECT_TRUE(ed->close());
    EXPECT_EQ(rows("select count(*) from naglzam where kontrahentid = 0 and stan = 1"), "1");
    EXPECT_EQ(rows("select p.ilosc from pozzam p join naglzam n on n.id = p.zamowienieid where n.kontrahentid = 0"),
              "6.0000");
    delete ed;
}

// The line editor: 60 sold in 30 days; typing 10 days proposes 20, typing
// 30 gives 15 days; the date no earlier than today + 2 and read-only for an
// order.
TEST_F(OknaZamowienTest, TheLineEditorFollowsTheTypedValues)
{
    TEdPozZamLogika l(db(), clock.now().date());
    l.SetData(1, C("6"), C("189"), QDate(), QStringLiteral("5901234123457"), 30, C("0"));
    TFEdPozZam w(l, true);
    EXPECT_EQ(w.lSprzedaz->text(), QStringLiteral("60"));
    EXPECT_EQ(w.lOkres->text(), QStringLiteral("Sprzedaż z ost. 30 dni"));
    EXPECT_EQ(w.eCena->text(), QStringLiteral("1,89"));
    w.eDni->setFocus();
    w.eDni->selectAll();
    QTest::keyClicks(w.eDni, QStringLiteral("10"));
    EXPECT_EQ(l.Ilosc(), C("20"));
    EXPECT_EQ(w.eIlosc->AsCurrency(), C("20"));
    w.eIlosc->setFocus();
    w.eIlosc->selectAll();
    QTest::keyClicks(w.eIlosc, QStringLiteral("30"));
    EXPECT_EQ(w.eDni->AsCurrency(), C("15"));
    EXPECT_EQ(w.dDostawa->minimumDate(), QDate(2024, 5, 5));
    zdjecieZam(w, "TFEdPozZam");
    w.dDostawa->setDate(QDate(2024, 5, 11));
    w.Zatwierdz();
    Currency il, cena;
    QDate d;
    l.GetData(il, cena, d);
    EXPECT_EQ(il, C("30"));
    EXPECT_EQ(cena, C("189"));
    EXPECT_EQ(d, QDate(2024, 5, 13));
    l.DisableDataZam();
    TFEdPozZam zam(l, true);
    EXPECT_TRUE(zam.dDostawa->isReadOnly());
    TFEdPozZam bezDaty(l, false);
    EXPECT_FALSE(bezDaty.dDostawa->isVisibleTo(&bezDaty));
}

TEST_F(OknaZamowienTest, TheReceiptsOrderChoiceListsConfirmedOrdersOnly)
{
    TFWybZamNaMag w(db());
    ASSERT_EQ(w.grZamowienia->rowCount(), 2);
    EXPECT_EQ(w.grZamowienia->item(0, 0)->text(), QStringLiteral("ZAM/5/2024"));
    EXPECT_EQ(w.grZamowienia->item(0, 2)->text(), QStringLiteral("Hurtownia Napojów Bałtyk"));
    EXPECT_EQ(w.grZamowienia->item(1, 2)->text(), QStringLiteral("Region"));
    EXPECT_EQ(w.GetZamowienieID(), 101);
    zdjecieZam(w, "TFWybZamNaMag");
    TFInfoZam info;
    info.SetInfo(QStringLiteral("Prosze czekać. Odczyt danych zamówienia w toku ..."));
    EXPECT_TRUE(info.windowFlags() & Qt::WindowStaysOnTopHint);
    zdjecieZam(info, "TFInfoZam");
}

} // namespace
} // namespace vask::purchases
