/*
 * Opens the fuel voucher list, its amount dialog and the module that registers the list against a
 * station database, with recorders in place of the prompts and the cash desk. The fixture stores
 * an active, a used and a blocked voucher and fills the window's environment. A test that needs
 * other settings changes env first, then builds the window through okno(), clicks, and reads back
 * the grids, the prompt texts, the kw lines or the vxlbony table.
 */
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/startuphooks.h"
#include "print/printtemp.h"
#include "loyalty/ui/flistabonow.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::loyalty {
// Declared outside the unnamed namespace below: inside it the name would get internal linkage and
// could not link to the module's own definition.
ModuleRegistration BonyModule();

namespace {

class ListaBonowTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // inserts below would run after a failed setup.
        if (HasFatalFailure())
            return;
        const QDateTime d = clock.now();
        // Issue times step back from the fixed clock, 13:00, 12:59 and 12:58, so 7, 8, 9 is also
        // newest first. WYDANYPRZEZTAGID 41 must equal the trid inserted below, which ties voucher
        // 7 to that transaction.
        aktywny = test::addVoucher(db(), {.NUMER = 7, .KODBONU = QStringLiteral("AAAAAAAAAAAAAAA7"), .STATUS = 1,
                                          .DATAWYDANIA = d, .DATAWAZNYDO = d.addDays(6), .WYDANYPRZEZAPP = 1,
                                          .WYDANYPRZEZTAGID = 41})
                      .BONYID;
        uzyty = test::addVoucher(db(), {.NUMER = 8, .KODBONU = QStringLiteral("AAAAAAAAAAAAAAA8"),
                                        .KWOTA_UZYTA = Currency::fromInt(20), .STATUS = 2, .DATAWYDANIA = d.addSecs(-60),
                                        .DATAWAZNYDO = d.addDays(6), .DATAUZYCIA = d, .WYDANYPRZEZAPP = 2})
                    .BONYID;
        zablokowany = test::addVoucher(db(), {.NUMER = 9, .KODBONU = QStringLiteral("AAAAAAAAAAAAAAA9"), .STATUS = 3,
                                              .DATAWYDANIA = d.addSecs(-120), .DATAWAZNYDO = d.addDays(6)})
                          .BONYID;
        // tank_ilosc 10 times tank_cena 6.19 is the 61,90 that the list test reads from the
        // transaction grid.
        exec(QStringLiteral("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, tank_nrdystr,"
                            " tank_ilosc, tank_cena, tank_nazwapaliwa, kwota_wplacona) values (41, 1,"
                            " '2026-05-04 12:00', 2, 1, 3, 10, 6.19, 'ON', 100)"));
        env.Sesja = db();
        env.Zegar = &clock;
        env.Ustawienia.GenerowanieBonow = true;
        env.MaPrawoDoWystawianiabonowPaliwowych = true;
        // One call adds one line made of id, description, amount with two decimals and contractor,
        // so an empty kw means that nothing was asked of the cash desk.
        env.WystawKW = [this](qint32 id, const QString &opis, Currency kwota, qint32 kontrahent) {
            kw << QStringLiteral("%1 %2 %3 %4").arg(id).arg(opis, kwota.toDecimalString(2)).arg(kontrahent);
        };
    }
    std::unique_ptr<TFListaBonowPaliwowych> okno()
    {
        auto w = std::make_unique<TFListaBonowPaliwowych>(env);
        // The unique_ptr owns the window; if it also deleted itself on close, it would be freed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
    // Reads one column from top to bottom. The column needs an item in every row, because item()
    // returns null for a cell that was never set.
    QStringList kolumna(QTableWidget *g, int k)
    {
        QStringList l;
        for (int i = 0; i < g->rowCount(); ++i)
            l << g->item(i, k)->text();
        return l;
    }

    // The default date range follows from this: 5 March is 60 days back and 5 May is the next day.
    // Declared before env, which points to it, so it is destroyed later.
    test::ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(13, 0, 0))};
    TListaBonowSrodowisko env;
    // Collects the texts shown and replies with answer, which therefore has to be set before the
    // click.
    test::ScriptedPrompt prompt;
    qint32 aktywny = 0, uzyty = 0, zablokowany = 0;
    QStringList kw;
};

TEST_F(ListaBonowTest, ListShowsTheVouchersAndTheirTransactions)
{
    auto w = okno();
    EXPECT_EQ(w->edOd->date(), QDate(2026, 3, 5));
    EXPECT_EQ(w->edDo->date(), QDate(2026, 5, 5));
    EXPECT_EQ(kolumna(w->grid, 1), (QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(kolumna(w->grid, 2),
              (QStringList{QStringLiteral("Aktywny"), QStringLiteral("Użyty"), QStringLiteral("Użyty-Blokada")}));
    EXPECT_EQ(kolumna(w->grid, 7), (QStringList{QStringLiteral("RozoReraroru"), QStringLiteral("Vask - biuro"),
                                                QStringLiteral("RozoReraroru")}));
    // The lower grids follow the current voucher. After opening that is voucher 7, which has
    // transaction 41 and has not been used.
    EXPECT_EQ(kolumna(w->gridWygenerowany, 5), QStringList{QStringLiteral("61,90")});
    EXPECT_EQ(kolumna(w->gridWygenerowany, 1), QStringList{QStringLiteral("Gotówka")});
    EXPECT_EQ(w->gridUzyty->rowCount(), 0);
    // The combo index is the enum value, so the entries must keep the enum's order. Voucher 9,
    // shown as Użyty-Blokada, does not pass this filter.
    w->cbBony->setCurrentIndex(int(TRodzajBonow::Uzyte));
    EXPECT_EQ(kolumna(w->grid, 1), QStringList{QStringLiteral("8")});
    w->cbBony->setCurrentIndex(0);
    w->cbSortuj->setCurrentIndex(1);
    EXPECT_EQ(w->edSzukaj->placeholderText(), QStringLiteral("Numer")) << "the sort sets the search field";
    w->Szukaj(QStringLiteral("9"));
    ASSERT_NE(w->Biezacy(), nullptr);
    EXPECT_EQ(w->Biezacy()->Numer, 9);
    w->cbSortuj->setCurrentIndex(0);
    w->UstawBiezacy(aktywny);
    EXPECT_EQ(w->gridWygenerowany->rowCount(), 1);
    w->show();
    // Lets Qt handle the pending show and layout events before the window is drawn into the
    // picture.
    QApplication::processEvents();
    const QTemporaryDir zdjecia; // the picture, in a folder of the test's own
    ASSERT_TRUE(zdjecia.isValid());
    EXPECT_TRUE(w->grab().save(zdjecia.filePath(QStringLiteral("lista_bonow.png"))));
}

TEST_F(ListaBonowTest, UsedOrCancelledVoucherIsNeitherBlockedNorUnblocked)
{
    auto w = okno();
    w->UstawBiezacy(zablokowany);
    w->btnAktywuj->click();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Bon został użyty lub anulowany")});
    // The list of texts is compared as a whole, so the first message has to go before the next
    // check.
    prompt.texts.clear();
    prompt.answer = Prompt::No;
    w->UstawBiezacy(aktywny);
    w->btnAktywuj->click();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Zablokować bon ?")});
    EXPECT_EQ(rows(QStringLiteral("select status from vxlbony where bonyid = %1").arg(aktywny)), "1");
    prompt.answer = Prompt::Yes;
    w->btnAktywuj->click();
    EXPECT_EQ(rows(QStringLiteral("select status from vxlbony where bonyid = %1").arg(aktywny)), "0");
    ASSERT_NE(w->Biezacy(), nullptr);
    EXPECT_EQ(w->Biezacy()->BonyID, aktywny) << "reopened on the same voucher";
}

TEST_F(ListaBonowTest, CancelGoesToTheCashDeskUnlessUsed)
{
    // Set before the window is built; the 12 comes back as the last part of the kw line.
    env.Ustawienia.KontrahentKW = 12;
    auto w = okno();
    w->UstawBiezacy(uzyty);
    w->btnAnuluj->click();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Uwaga bon nie może być anuloway, ponieważ został użyty !")});
    EXPECT_TRUE(kw.isEmpty());
    w->UstawBiezacy(aktywny);
    w->btnAnuluj->click();
    EXPECT_EQ(kw, QStringList{QStringLiteral("%1 Anulowanie bonu nr 7 20.00 12").arg(aktywny)});
}

TEST_F(ListaBonowTest, IssueButtonFollowsTheSettingAndTheRight)
{
    struct Case
    {
        bool ustawienie, prawo, widoczny, aktywny;
    };
    // The setting decides whether the button is shown and the right whether it is enabled,
    // independently: the third case is hidden yet enabled.
    for (const Case c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, false, true}}) {
        env.Ustawienia.GenerowanieBonow = c.ustawienie;
        env.MaPrawoDoWystawianiabonowPaliwowych = c.prawo;
        auto w = okno();
        // The window is never shown, so isVisible() would be false in each case; isVisibleTo()
        // asks whether the button would appear with its window.
        EXPECT_EQ(w->btnWystaw->isVisibleTo(w.get()), c.widoczny);
        EXPECT_EQ(w->btnWystaw->isEnabled(), c.aktywny);
    }
}

TEST_F(ListaBonowTest, AmountDialogTakesOnlyAnAllowedAmount)
{
    TUstawieniaBonow u;
    u.MinimalnaKwota = Currency::fromInt(5);
    u.MaksymalnaKwota = Currency::fromInt(50);
    struct Case
    {
        qint64 grosze;
        bool przyjeta;
    };
    // Both limits are inclusive: 5,00 and 50,00 pass, while 4,99 and 50,01, one hundredth outside,
    // are refused.
    for (const Case c : {Case{500, true}, Case{5000, true}, Case{0, false}, Case{499, false}, Case{5001, false}}) {
        TTankGenerujBonPaliwowy d(u, {});
        d.edKwota->setAsCurrency(Currency::fromHundredths(c.grosze));
        d.Generuj();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.przyjeta) << c.grosze;
    }
    // An amount passed to the constructor locks the field against editing.
    TTankGenerujBonPaliwowy d(u, Currency::fromInt(30));
    EXPECT_TRUE(d.edKwota->isReadOnly());
    EXPECT_EQ(d.edKwota->MaxValue(), 900);
    EXPECT_EQ(d.lblMin->text(), QStringLiteral("Minimalna kwota: 5,00"));
    EXPECT_EQ(d.lblMax->text(), QStringLiteral("Maksymalna kwota  50,00"));
    d.show();
    QApplication::processEvents();
    const QTemporaryDir zdjecia; // the picture, in a folder of the test's own
    ASSERT_TRUE(zdjecia.isValid());
    EXPECT_TRUE(d.grab().save(zdjecia.filePath(QStringLiteral("generuj_bon.png"))));
}

TEST_F(ListaBonowTest, ModuleRegistersTheVoucherList)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    ModuleRegistration m = BonyModule();
    m.install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acBonyPaliwowe")));
    // Stops the test here if no startup function was set, since the call below needs one.
    ASSERT_TRUE(bool(m.startup));
    StartupHooks hooks;
    m.startup(hooks);
    EXPECT_TRUE(IsPrintTempRegistered(kWydrukTankBon)) << "template 132 joins the print engine at the start";
}

} // namespace
} // namespace vask::loyalty
