/*
 * Tests two dialogs that set foreign currency against an amount in PLN: one takes a single amount
 * with its currency and rate, the other keeps a list of such amounts. The choice of currencies
 * comes from the waluta table that the fixture fills. The list window changes the caller's own
 * list through a pointer. Its DialogWaluty hook receives the single-amount dialog, so a test fills
 * that dialog in code and returns true or false for accept or cancel. The checks follow amount
 * times rate from the row to the totals in the labels.
 */
#include "tills/walutadok/ui/fdokwaledit.h"
#include "tills/walutadok/ui/fdokwaloneedit.h"
#include "core/ui/numericedit.h"
#include "support/testdatabase.h"
#include "../core/ui/scriptedprompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

// The parsed result is dereferenced without a check, so the text must be a well-formed decimal,
// such as "4.1235".
Currency c(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

class WalutyDokumentuTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values "
                            "(1, 'Euro', 'EUR', 4.3, 4.4, 1), (2, 'Dolar', 'USD', 4.0, 4.1, 1), "
                            "(3, 'Frank', 'CHF', 4.5, 4.6, 0)"));
    }

    static void zdjecie(QWidget &w, const char *name)
    {
        w.show();
        QApplication::processEvents();
        // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
        QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
        QDir().mkpath(folder);
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
};

TEST_F(WalutyDokumentuTest, OneAmountTakesTheRateOfTheChosenKind)
{
    cash::TFDokWalOneEdit d(nullptr, db());
    // Active currencies only, the first selected.
    ASSERT_EQ(d.lcbWal->count(), 2);
    EXPECT_EQ(d.Skrot(), QStringLiteral("EUR"));
    EXPECT_EQ(d.WalutaID(), 1);
    EXPECT_EQ(d.KursRozch(), 0);

    d.SetIlosc(c("25"));
    // 25 at kursprzych 4.3 is 107.50. Kind 0 takes its rate from the table, so the field is
    // read-only; kind 2 opens it for typing.
    EXPECT_EQ(d.Kurs(), c("4.3"));
    EXPECT_TRUE(d.neKurs->isReadOnly());
    EXPECT_EQ(d.Wartosc(), QStringLiteral(" = 107,50 zł"));

    d.SetKursRozch(1);
    EXPECT_EQ(d.Kurs(), c("4.4"));
    EXPECT_EQ(d.rgKurs->currentIndex(), 1);
    EXPECT_EQ(d.Wartosc(), QStringLiteral(" = 110,00 zł"));

    // The user's rate is the one stored, and can be typed.
    d.SetKurs(c("4.1235"));
    d.SetKursRozch(2);
    EXPECT_FALSE(d.neKurs->isReadOnly());
    // 33.33 times 4.1235 is 137.436255, shown as 137,44.
    d.SetIlosc(c("33.33"));
    EXPECT_EQ(d.Kurs(), c("4.1235"));
    EXPECT_EQ(d.Wartosc(), QStringLiteral(" = 137,44 zł"));
    d.neKurs->setText(QStringLiteral("4"));
    // setText alone doesn't emit textEdited, so the signal is sent by hand to stand for typing.
    Q_EMIT d.neKurs->textEdited(d.neKurs->text());
    EXPECT_EQ(d.Kurs(), c("4"));
    EXPECT_EQ(d.Wartosc(), QStringLiteral(" = 133,32 zł"));

    // The user picking the selling rate shows it.
    d.rgKurs->setCurrentIndex(1);
    EXPECT_EQ(d.KursRozch(), 1);
    // The kind stays 1 when the currency changes, so the rate moves to the dollar's kursrozch,
    // 4.1.
    d.SetWalutaID(2);
    EXPECT_EQ(d.Skrot(), QStringLiteral("USD"));
    EXPECT_EQ(d.Kurs(), c("4.1"));
    // An inactive currency is not there to choose.
    d.SetWalutaID(3);
    EXPECT_EQ(d.WalutaID(), 2);
    EXPECT_EQ(d.bOK->text(), QStringLiteral("&Zatwierdź"));
    EXPECT_EQ(d.bCancel->text(), QStringLiteral("&Anuluj"));
    zdjecie(d, "fdokwaloneedit.png");
}

TEST_F(WalutyDokumentuTest, WithoutACurrencyTheValueIsNaught)
{
    exec(QStringLiteral("update waluta set aktywny = 0"));
    cash::TFDokWalOneEdit d(nullptr, db());
    // With no currency to choose the rate is zero, and the value is still a formatted 0,00 rather
    // than an empty text.
    d.SetIlosc(c("10"));
    EXPECT_EQ(d.WalutaID(), 0);
    EXPECT_EQ(d.Skrot(), QString());
    EXPECT_EQ(d.Kurs(), Currency());
    EXPECT_EQ(d.Wartosc(), QStringLiteral(" = 0,00 zł"));
}

TEST_F(WalutyDokumentuTest, TheAmountsWindowEditsTheCallersRowsAndShowsWhatIsLeft)
{
    // A row of the caller with a stale value: recomputed on binding.
    QList<cash::TPozWaluty> rows{{1, c("25"), c("4.3"), 0, QStringLiteral("EUR"), c("1")}};
    // The window works through the pointer it is given, so the list is declared before it and
    // outlives it.
    cash::TFDokWalEdit w(nullptr, db());
    w.SetKwota(c("100"));
    w.SetWaluty(&rows);
    EXPECT_EQ(rows[0].Wartosc, c("107.50"));
    EXPECT_EQ(w.lWaluta->text(), QStringLiteral("Do zapłaty waluta: 107,50 zł"));
    // 100 less 107.50 is -7.50: a negative remainder is labelled as a refund and shown without its
    // sign.
    EXPECT_EQ(w.lPLN->text(), QStringLiteral("Do zwrotu PLN: 7,50 zł"));
    EXPECT_EQ(w.lRazem->text(), QStringLiteral("Razem: 100,00 zł"));
    EXPECT_EQ(w.grid->item(0, 3)->text(), QStringLiteral("107,50"));

    // "Nowy": the dialog starts with the user's rate of the selected row;
    // a second amount of EUR replaces its row.
    QStringList widziane;
    // The hook gets the dialog already filled and answers true to accept. EUR is left chosen, so
    // 10 at 4.2 overwrites row 0 with 42.00, and 58.00 of the 100 is left to pay in PLN.
    w.DialogWaluty = [&widziane](cash::TFDokWalOneEdit &d) {
        widziane << QStringLiteral("%1 %2 %3").arg(d.KursRozch()).arg(d.Kurs().toDecimalString(4)).arg(d.Skrot());
        d.SetIlosc(c("10"));
        d.SetKurs(c("4.2"));
        return true;
    };
    w.Nowy();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Ilosc, c("10"));
    EXPECT_EQ(rows[0].Wartosc, c("42.00"));
    EXPECT_EQ(w.lPLN->text(), QStringLiteral("Do zapłaty PLN: 58,00 zł"));

    // Another currency is appended.
    w.DialogWaluty = [&widziane](cash::TFDokWalOneEdit &d) {
        widziane << QStringLiteral("%1 %2 %3").arg(d.KursRozch()).arg(d.Kurs().toDecimalString(4)).arg(d.Skrot());
        d.SetWalutaID(2);
        d.SetIlosc(c("5"));
        d.SetKursRozch(1);
        return true;
    };
    w.Nowy();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].Nazwa, QStringLiteral("USD"));
    EXPECT_EQ(rows[1].Kurs, c("4.1"));
    EXPECT_EQ(rows[1].Wartosc, c("20.50"));
    EXPECT_EQ(w.grid->rowCount(), 2);
    EXPECT_EQ(w.grid->currentRow(), 1);
    // 42.00 for EUR plus 5 at 4.1, 20.50, for USD.
    EXPECT_EQ(w.lWaluta->text(), QStringLiteral("Do zapłaty waluta: 62,50 zł"));

    // "Edytuj" starts from the selected row; choosing another currency
    // writes into that one's row and leaves the selected row as it was.
    w.grid->setCurrentCell(1, 0);
    // Switching to currency 1 keeps the user's kind of rate, so the 4.1 of the USD row goes with
    // the amount 1 into the EUR row, replacing its 4.2.
    w.DialogWaluty = [&widziane](cash::TFDokWalOneEdit &d) {
        widziane << QStringLiteral("%1 %2 %3 %4").arg(d.KursRozch()).arg(d.Kurs().toDecimalString(4)).arg(d.Skrot())
                        .arg(d.Ilosc().toDecimalString(2));
        d.SetWalutaID(1);
        d.SetIlosc(c("1"));
        return true;
    };
    w.Edytuj();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Ilosc, c("1"));
    EXPECT_EQ(rows[0].Kurs, c("4.1"));
    EXPECT_EQ(rows[1].Ilosc, c("5"));
    // The dialog opened with kind 2 all three times, even for the USD amount entered with kind 1:
    // the rate stored in the row is offered again, not looked up anew.
    EXPECT_EQ(widziane, (QStringList{QStringLiteral("2 4.3000 EUR"), QStringLiteral("2 4.2000 EUR"),
                                     QStringLiteral("2 4.1000 USD 5.00")}));

    // A cancelled dialog changes nothing.
    w.DialogWaluty = [](cash::TFDokWalOneEdit &d) {
        d.SetIlosc(c("99"));
        return false;
    };
    w.Nowy();
    EXPECT_EQ(rows[0].Ilosc, c("1"));
    EXPECT_EQ(rows.size(), 2);
    zdjecie(w, "fdokwaledit.png");

    // "Usuń" asks; No keeps the row, Yes deletes it.
    ScriptedPrompt p;
    w.grid->setCurrentCell(1, 0);
    p.answer = Prompt::No;
    w.Usun();
    EXPECT_EQ(rows.size(), 2);
    p.answer = Prompt::Yes;
    w.Usun();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(p.texts, (QStringList{QStringLiteral("Czy chcesz usunąć aktualną pozycję?"),
                                    QStringLiteral("Czy chcesz usunąć aktualną pozycję?")}));
    EXPECT_EQ(p.captions.first(), QStringLiteral("Pytanie"));
    EXPECT_EQ(p.icons.first(), Prompt::Question);
    EXPECT_EQ(w.lWaluta->text(), QStringLiteral("Do zapłaty waluta: 4,10 zł"));
    EXPECT_EQ(w.grid->rowCount(), 1);
}

TEST_F(WalutyDokumentuTest, ARefundPaidBackInCurrencyLeavesNoPLN)
{
    QList<cash::TPozWaluty> rows{{1, c("12.5"), c("4"), 0, QStringLiteral("EUR"), {}}};
    cash::TFDokWalEdit w(nullptr, db());
    w.SetWaluty(&rows);
    w.SetKwota(c("-50"));
    // 12.5 at 4 is 50, and it takes the sign of the negative amount. Nothing is left over, and a
    // zero remainder is labelled Do zapłaty.
    EXPECT_EQ(w.KwotaWaluty(), c("-50"));
    EXPECT_EQ(w.lWaluta->text(), QStringLiteral("Do zwrotu waluta: 50,00 zł"));
    EXPECT_EQ(w.lPLN->text(), QStringLiteral("Do zapłaty PLN: 0,00 zł"));
    // With no row selected neither edit nor delete asks anything.
    QList<cash::TPozWaluty> puste;
    // Binding again replaces the first list, and an empty one leaves no current row.
    w.SetWaluty(&puste);
    ScriptedPrompt p;
    bool otwarty = false;
    w.DialogWaluty = [&otwarty](cash::TFDokWalOneEdit &) { return otwarty = true; };
    w.Edytuj();
    w.Usun();
    EXPECT_FALSE(otwarty);
    EXPECT_TRUE(p.texts.isEmpty());
}

} // namespace
} // namespace vask::test
