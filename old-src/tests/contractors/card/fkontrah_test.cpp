/*
 * Runs the contractor card's dialogs and widgets against a test database, reading public widgets
 * back after setters, clicks and saves. One fixture stores a single fuel for the price dialog, the
 * payment term box and the fuel stock dialog; the other prepares contractor 7 and a logged-in user
 * for the card window. The contractor record belongs to the fixture and goes into SetData2View by
 * pointer, so a test can tell typed data in the widgets from data that a save has written to the
 * record. Message boxes never block, because the fixture's prompt queue answers them.
 */
#include "contractors/card/ui/combotermplat.h"
#include "contractors/card/ui/fceny.h"
#include "contractors/card/ui/fkontrah.h"
#include "contractors/card/ui/fmagpalstan.h"
#include "discounts/limits/ui/frmlimityed.h"

#include "cardprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "../settingsfixture.h"

#include "core/ui/numericedit.h"
#include "core/ui/screenfit.h"
#include "core/ui/vxlcorrectedit.h"
#include "support/labelcheck.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class FCenyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp ends that function alone, so the check is needed here
        // before db() is used.
        if (HasFatalFailure())
            return;
        // The price is in hundredths: 599 comes back from the dialog as 5.99.
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .CenaSprzedazy = 599, .TypPozTow = 1});
    }
};

TEST_F(FCenyTest, TheTypeDrivesTheLabelListsAndDecimals)
{
    TFCeny d(nullptr, db());
    EXPECT_EQ(d.TypRabatu(), 1);
    EXPECT_EQ(d.Znak(), 0);
    EXPECT_EQ(d.Procent(), 0);
    EXPECT_TRUE(d.cbZnak->isHidden());
    EXPECT_EQ(d.lCena->text(), QStringLiteral("Stała cena brutto"));

    d.SetPozTowID(1);
    EXPECT_EQ(d.eNazwa->text(), QStringLiteral("ON"));
    EXPECT_EQ(d.Cena(), Currency::fromDecimalString(QStringLiteral("5.99")).value());
    EXPECT_EQ(d.eCena->Decimals(), 2);
    // Item 99 does not exist. An unknown ID leaves the chosen item as it was, so PozTowID() stays
    // 1.
    d.SetPozTowID(99);
    EXPECT_EQ(d.PozTowID(), 1);

    // Type 106 is a deviation: an amount takes three decimals and a percentage two. The sign box,
    // hidden for the fixed price, appears with it.
    d.SetTypRabatu(106);
    d.SetProcent(0);
    EXPECT_EQ(d.eCena->Decimals(), 3);
    EXPECT_FALSE(d.cbZnak->isHidden());
    EXPECT_EQ(d.lCena->text(), QStringLiteral("Odchylenie od ceny bazowej netto"));
    d.cbProcent->setCurrentIndex(1);
    EXPECT_EQ(d.eCena->Decimals(), 2);
    d.SetCena(Currency::fromInt(1));
    d.SetPozTowID(1); // a deviation keeps its amount
    EXPECT_EQ(d.Cena(), Currency::fromInt(1));

    d.SetTypRabatu(108);
    EXPECT_EQ(d.lCena->text(), QStringLiteral("Odchylenie od ceny na dystrybutorze brutto"));
    // Type 5 is not one the dialog knows, so the setter is ignored and 108 remains.
    d.SetTypRabatu(5);
    EXPECT_EQ(d.TypRabatu(), 108);

    d.SetZnak(1);
    EXPECT_EQ(d.cbZnak->currentText(), QStringLiteral("+"));
    // A sign outside the list falls back to 0, which is shown as "--".
    d.SetZnak(2);
    EXPECT_EQ(d.cbZnak->currentText(), QStringLiteral("--"));
    EXPECT_EQ(d.Znak(), 0);

    // Procent is still 1 here: it was chosen through cbProcent while the type was 106, and the
    // change to 108 has not reset it.
    TCenaDane out;
    d.Pobierz(out);
    EXPECT_EQ(out.PozTowID, 1);
    EXPECT_EQ(out.TypRabatu, 108);
    EXPECT_EQ(out.Procent, 1);
}

TEST_F(FCenyTest, PaymentTermBoxListsTheDictionary)
{
    // The term 0 is in the dictionary on purpose: the box leaves it out until SetShowZero(true).
    exec(QStringLiteral("insert into termplat (termin) values (0), (7), (14), (30)"));
    TComboTermPlat box;
    auto items = [&box] {
        QStringList l;
        for (int i = 0; i < box.count(); ++i)
            l << box.itemText(i);
        return l;
    };
    EXPECT_EQ(box.count(), 0); // no session yet
    box.SetSession(db());
    EXPECT_EQ(items(), QStringList({"7", "14", "30"}));
    EXPECT_EQ(box.TermPlat(), 7);
    // With zero not listed, setting it clears the selection: the index is -1 and TermPlat() reads
    // 0.
    box.SetTermPlat(0);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.TermPlat(), 0);
    // A term missing from the dictionary is appended after the others, not sorted in, so that a
    // contractor's unusual term can still be shown.
    box.SetTermPlat(21);
    EXPECT_EQ(items(), QStringList({"7", "14", "30", "21"}));
    EXPECT_EQ(box.TermPlat(), 21);
    box.SetTermPlat(14);
    // Changing the option only marks the list as not loaded; Wypelnij() rebuilds it from the
    // table. The rebuild drops the appended 21 and keeps the chosen 14.
    box.SetShowZero(true);
    EXPECT_FALSE(box.Wczytana());
    box.Wypelnij();
    EXPECT_EQ(items(), QStringList({"0", "7", "14", "30"}));
    EXPECT_EQ(box.TermPlat(), 14);
    // Text that is not a number reads as term 0.
    box.addItem(QStringLiteral("abc"));
    box.setCurrentIndex(box.count() - 1);
    EXPECT_EQ(box.TermPlat(), 0);
    // Another session with the same term keeps it.
    box.SetTermPlat(30);
    exec(QStringLiteral("delete from termplat where termin = 7"));
    box.SetSession(db());
    EXPECT_EQ(items(), QStringList({"0", "14", "30"}));
    EXPECT_EQ(box.TermPlat(), 30);
}

TEST_F(FCenyTest, FuelStockDialogWithoutAFuelClosesAsCancel)
{
    test::addGoods(db(), {.ID = 2, .Nazwa = "PB", .TypPozTow = 1});
    test::addGoods(db(), {.ID = 3, .Aktywny = false, .Nazwa = "Stare", .TypPozTow = 1});
    test::addGoods(db(), {.ID = 4, .Nazwa = "Kawa", .TypPozTow = 2});
    TFMagPalStan d(nullptr, db());
    // ON and PB are listed. Item 3 is inactive and item 4 has another TypPozTow, so the count is 2
    // out of four goods.
    EXPECT_EQ(d.cbPozTow->count(), 2);
    d.bZatwierdzClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    d.SetPozTowID(2);
    d.SetStan(Currency::fromInt(12));
    EXPECT_EQ(d.PozTowID(), 2);
    d.bZatwierdzClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Stan(), Currency::fromInt(12));
}

class FKontrahTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the rows below need its database.
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        // Card K7 belongs to contractor 7 through recid, the same ID that rec gets below.
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) values (5, 1, 7, 'K7', 0)"));
        rec.ID = 7;
        rec.Nazwa = QStringLiteral("Firma");
        rec.NazwaSkr = QStringLiteral("F");
        rec.NIP = QStringLiteral("5270103391");
        rec.KodKraju = QStringLiteral("PL");
        rec.Firma = 1;
        rec.Rodzaj = 2;
        rec.TypOdbiorcy = 1;
        rec.Stan = 1;
        rec.FormaPl = 1;
        TRecUzytkownikDesc u;
        u.ID = 3;
        SetUzytkownikDesc(u);
    }
    void TearDown() override
    {
        // The user description is global state, so it is cleared before the next test can see it.
        ClearUzytkownikDesc();
        ContractorSettingsTest::TearDown();
    }
    db::TRecKontrahent rec;
    // Constructing this member installs it as the program's prompt, and its destructor puts the
    // former one back. It therefore covers SetUp, the test body and TearDown.
    test::QueuePrompt prompts;
};

TEST_F(FKontrahTest, TabsFollowTheContractorAndTheFuelStoreBox)
{
    global().WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("MagazynPaliwaKontrahenta"), true);
    // With ID 0 there is no stored contractor that limits, prices, cards or discounts could belong
    // to, so their tabs stay hidden.
    rec.ID = 0;
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, true, true);
    for (QWidget *tab : {w.tsLimity, w.tsCeny, w.tsKody, w.tsMagazyn, w.tsRabaty})
        EXPECT_FALSE(w.pcKontrah->isTabVisible(w.pcKontrah->indexOf(tab)));
    EXPECT_TRUE(w.pcKontrah->isTabVisible(w.pcKontrah->indexOf(w.tsDane)));
    EXPECT_FALSE(w.cbMagazynPaliwa->isHidden());
    // The fuel store tab follows the box at each click, without a save.
    w.cbMagazynPaliwa->click();
    EXPECT_TRUE(w.pcKontrah->isTabVisible(w.pcKontrah->indexOf(w.tsMagazyn)));
    w.cbMagazynPaliwa->click();
    EXPECT_FALSE(w.pcKontrah->isTabVisible(w.pcKontrah->indexOf(w.tsMagazyn)));
}

TEST_F(FKontrahTest, TheLimitsTabShowsTheContractorsLimitsInTheFrameOverTheCardsLogic)
{
    // The second row belongs to contractor 8 and must not turn up in the frame.
    exec(QStringLiteral("insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, kontrahid, autoid, kierowcaid, poztowid)"
                        " values ('J', 'W', 120, 7, null, null, 0), ('J', 'W', 5, 8, null, null, 0)"));
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, true, false);
    ASSERT_NE(w.frameLimity, nullptr);
    EXPECT_EQ(w.frameLimity->parentWidget(), w.limityHost);
    // The limits logic is started by opening its tab, not by loading the card.
    EXPECT_FALSE(w.karta().LimityEd().Active());
    ASSERT_TRUE(w.pcKontrah->isTabVisible(w.pcKontrah->indexOf(w.tsLimity)));
    w.pcKontrah->setCurrentWidget(w.tsLimity);
    ASSERT_TRUE(w.karta().LimityEd().Active());
    w.frameLimity->pcLimity->setCurrentIndex(1);
    // Only contractor 7's one-off limit, shown by the frame from the card's own logic.
    ASSERT_EQ(w.frameLimity->mdJednorazowe->rowCount(), 1);
    // Addresses are compared: the frame has to work on the card's own object, as a second copy
    // would miss its changes.
    EXPECT_EQ(&w.frameLimity->Logic(), &w.karta().LimityEd());
    // The logged-in user lacks the limits right: the frame follows the card's read-only state.
    EXPECT_FALSE(w.frameLimity->bNowy->isEnabled());
}

TEST_F(FKontrahTest, ARefusedSaveStaysOpenWithTheTypedDataAndAGoodOneFillsTheRecord)
{
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, true, false);
    EXPECT_TRUE(w.pcKontrah->isTabVisible(w.pcKontrah->indexOf(w.tsKody)));
    EXPECT_TRUE(w.bZamknij->isHidden());
    w.eNazwa->setText(QStringLiteral("Nowa nazwa"));
    // Rodzaj 2 means recipient alone, so this click unticks the one role the contractor has and
    // the save must be refused.
    w.cbOdbiorca->click();
    w.bZatwierdzClick();
    EXPECT_EQ(prompts.texts, QStringList{"Rodzaj kontrahenta musi być wybrany!"});
    EXPECT_EQ(w.pcKontrah->currentWidget(), w.tsInfo);
    EXPECT_EQ(w.eNazwa->text(), QStringLiteral("Nowa nazwa"));
    // Rejected is also the result of a QDialog that has not been closed yet, so here it stands for
    // a card that was not accepted.
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(rec.Nazwa.text(), QStringLiteral("Firma"));

    prompts.clear();
    w.cbOdbiorca->click();
    w.eEmail->setText(QStringLiteral("a@b.pl; ;c@d.pl"));
    w.bZatwierdzClick();
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(rec.Nazwa.text(), QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(rec.Email.text(), QStringLiteral("a@b.pl;c@d.pl"));
    EXPECT_EQ(rec.Stan, 1);
}

TEST_F(FKontrahTest, ViewModeDisablesThePriceActionsButNotTheOrder)
{
    // Name and index give opposite orders: by name item 2 ("A") comes first, by index item 1
    // ("A1"). The change of order below is thus visible in row 0.
    test::addGoods(db(), {.ID = 1, .Nazwa = "B", .IndTow = "A1", .Obrot = 1000});
    test::addGoods(db(), {.ID = 2, .Nazwa = "A", .IndTow = "B1", .Obrot = 1000});
    exec(QStringLiteral("insert into rabaty (id, kontrahid, poztowid, rabatprocentowy, rabatwartosc, typ, kontrahtyp) values "
                        "(10, 7, 1, 0, 599, 1, 1), (11, 7, 2, 0, -5, 106, 1)"));
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, false, false);
    EXPECT_FALSE(w.bCenyNowy->isEnabled() || w.bCenyEdytuj->isEnabled() || w.bCenyUsun->isEnabled());
    EXPECT_FALSE(w.bZamknij->isHidden());
    EXPECT_TRUE(w.bZatwierdz->isHidden());
    EXPECT_FALSE(w.paDane->isEnabled());
    ASSERT_EQ(w.grCeny->rowCount(), 2);
    EXPECT_EQ(w.grCeny->item(0, 0)->text(), QStringLiteral("A"));
    // Obrot 1000 is shown as 1,000. The stored -5 is in hundredths, and a negative deviation
    // raises the price, hence "+ 0,050" in blue.
    EXPECT_EQ(w.grCeny->item(0, 2)->text(), QStringLiteral("1,000 + 0,050 zł/jm"));
    EXPECT_EQ(w.grCeny->item(0, 2)->foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(w.cbUporzadkuj->isEnabled());
    w.cbUporzadkuj->setCurrentIndex(1);
    // QComboBox emits activated only when a user picks an entry, not from setCurrentIndex, so the
    // test emits it by hand.
    emit w.cbUporzadkuj->activated(1);
    EXPECT_EQ(w.grCeny->item(0, 0)->text(), QStringLiteral("B"));
    w.KodKreskowyOdczytany(QStringLiteral("NOWY")); // only shown: no card is added
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = 'NOWY'"), "0");
}

TEST_F(FKontrahTest, AReadNumberAlreadyListedJumpsToTheCards)
{
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, true, false);
    ASSERT_EQ(w.grKody->rowCount(), 1);
    // A code that is already listed counts as handled: the call returns true, tells the user and
    // opens the cards tab.
    EXPECT_TRUE(w.KodKreskowyOdczytany(QStringLiteral("K7")));
    EXPECT_EQ(w.pcKontrah->currentWidget(), w.tsKody);
    EXPECT_EQ(prompts.texts, QStringList{"Wprowadzony kod kreskowy już istnieje w systemie!"});
    EXPECT_EQ(w.GetKontrahID(QStringLiteral("K7")), 7);
}

TEST_F(FKontrahTest, TheCardFitsALowScreenAndItsLongPagesScroll)
{
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, true, false);
    // Its least size leaves room on a 1366 x 768 screen (the data page alone is about 980 pixels tall).
    const QSize least = w.minimumSizeHint();
    EXPECT_LE(least.width(), 1366 - 16);
    EXPECT_LE(least.height(), 768 - 40);

    // Shown first, so that the window and its pages have their real sizes when they are compared.
    w.show();
    const QRect free = w.screen()->availableGeometry();
    EXPECT_LE(w.height(), free.height()) << "on this test's screen too, " << free.height() << " pixels high";
    EXPECT_TRUE(free.contains(w.geometry()));
    for (QWidget *page : {w.paDane, w.paInfo}) {
        // QScrollArea puts its widget inside a viewport, so the scroll area is the page's
        // grandparent.
        auto *scroll = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr) << "the page scrolls";
        EXPECT_EQ(scroll->widget(), page);
    }
    EXPECT_GT(w.paDane->height(), w.paDane->parentWidget()->height()) << "the data page is taller than its view";
}

TEST_F(FKontrahTest, RowLabelsOfAFieldWithButtonsTakeTheFocusToTheField)
{
    TFKontrah w(nullptr, db(), global());
    w.SetData2View(&rec, true, false);
    w.show();
    for (int tab = 0; tab < w.pcKontrah->count(); ++tab) {
        SCOPED_TRACE(w.pcKontrah->tabText(tab).toStdString());
        EXPECT_EQ(test::LabelsShowingAmpersands(*w.pcKontrah->widget(tab)), QStringList());
    }
    QHash<QString, QWidget *> buddies;
    // Keyed by the label text with its ampersand. A label without a buddy and a text that is not
    // found both give null, and either one fails the comparisons below.
    for (QLabel *l : w.findChildren<QLabel *>())
        buddies.insert(l->text(), l->buddy());
    EXPECT_EQ(buddies.value(QStringLiteral("N&IP")), static_cast<QWidget *>(w.eNIP));
    EXPECT_EQ(buddies.value(QStringLiteral("&Bank")), w.eBank);
}

} // namespace
} // namespace vask::contractors
