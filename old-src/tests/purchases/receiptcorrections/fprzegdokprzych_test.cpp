// The purchase document browser's window over the receipt of
// korektapzfixture.h and a second delivery with an address.

#include "purchases/receiptcorrections/korektapzfixture.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include "db/session/odacdbmanager.h"
#include "purchases/receiptcorrections/ui/fprzegdokprzych.h"
#include "purchases/receipts/ui/fdokprzych.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

// Opens the browser of purchase documents over two deliveries and follows the selection from the
// header grid to the lines and corrections below it. The fixture adds receipt 101 with an address
// and an excise mark, and a correction belonging to receipt 100, so the two rows differ in what
// they must show. Hooks on the view catch the web address and the modal document view, so nothing
// outside the test is opened. Rows are newest first: row 0 is 101 and row 1 is 100.
class FPrzegDokPrzychTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        przyjecie(101, QStringLiteral("PZ/2/2026"), QDateTime(QDate(2026, 12, 9), QTime(14, 30)));
        // Four units at 260 grosze make the value 10.40.
        linia(210, 3, 1, "4", "260", "10.4", "4", 420, 101);
        exec(QStringLiteral("update nagldokprzych set url = 'http://dostawca.pl/pz/2', akcyza = 1 where id = 101;"
                            "insert into magazyny (id, nazwa, typ) values (1, 'Zbiornik ON', 2);"
                            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data)"
                            " values (1, 100, 'KPZ/1', '2026-12-05 10:00')"));
    }
    TPrzegDokPrzychSrodowisko srod()
    {
        TPrzegDokPrzychSrodowisko s;
        s.Globalne = reg.get();
        s.Zegar = &clock;
        // Grants no rights at all, which is why the price edit button is expected to be hidden.
        s.Prawa = [](int) { return 0u; };
        return s;
    }
    // A cell without an item reads as an empty string, so a missing cell fails a comparison
    // instead of crashing the test.
    static QString komorka(const QTableWidget *g, int w, int k) { return g->item(w, k) ? g->item(w, k)->text() : QString(); }
};

TEST_F(FPrzegDokPrzychTest, ShowsTheDeliveriesWithTheirAddressMarksLinesAndCorrections)
{
    TfPrzegDokPrzych okno(db(), srod());
    QStringList otwarte;
    okno.Widok().OtworzAdres = [&otwarte](const QUrl &u) {
        otwarte << u.toString();
        return true;
    };
    ASSERT_EQ(okno.gridNaglowki->rowCount(), 2);
    // Newest first: the excise-exempt one with its address.
    EXPECT_EQ(komorka(okno.gridNaglowki, 0, 0), QStringLiteral("C(AK)"));
    // V in green marks a delivery with an address, a bold red X one without.
    EXPECT_EQ(komorka(okno.gridNaglowki, 0, 14), QStringLiteral("V"));
    EXPECT_EQ(okno.gridNaglowki->item(0, 14)->foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(komorka(okno.gridNaglowki, 1, 14), QStringLiteral("X"));
    EXPECT_EQ(okno.gridNaglowki->item(1, 14)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(okno.gridNaglowki->item(1, 14)->font().bold());
    // isVisible() is false for every child of a window that is not shown, so it would prove
    // nothing here; isVisibleTo() tells whether the button itself was hidden.
    EXPECT_FALSE(okno.btnEdycjaCeny->isVisibleTo(&okno));

    okno.btnAdresURL->click();
    EXPECT_EQ(otwarte, QStringList{QStringLiteral("http://dostawca.pl/pz/2")});

    // Moving to receipt 100 must refill both the lines and the list of corrections.
    okno.gridNaglowki->selectRow(1);
    ASSERT_EQ(okno.gridLinie->rowCount(), 2);
    EXPECT_EQ(komorka(okno.gridLinie, 1, 0), QStringLiteral("ON"));
    // The thousands separator is a no-break space, so a plain space in the expected text would not
    // match.
    EXPECT_EQ(komorka(okno.gridLinie, 1, 1), QStringLiteral(u"1\u00A0000,00"));
    EXPECT_EQ(komorka(okno.gridLinie, 1, 4), QStringLiteral("Zbiornik ON"));
    EXPECT_EQ(komorka(okno.gridLinie, 1, 5), QStringLiteral(u"6\u00A0490,00"));
    ASSERT_EQ(okno.lstKorekty->count(), 1);
    EXPECT_EQ(okno.lstKorekty->item(0)->text(), QStringLiteral("KPZ/1"));
    zdjecie(okno, "przeglad_dokumentow_przychodu.png");

    // The price corrections: no address, no panel.
    okno.rgLista->button(lpKorektyCeny)->click();
    EXPECT_EQ(okno.gridNaglowki->rowCount(), 1);
    EXPECT_TRUE(okno.gridNaglowki->isColumnHidden(14));
    EXPECT_FALSE(okno.panelKorekty->isVisible());
    EXPECT_FALSE(okno.btnAdresURL->isVisible());
    zdjecie(okno, "przeglad_dokumentow_przychodu_korekty.png");
}

TEST_F(FPrzegDokPrzychTest, ShowDataOpensTheSelectedReceiptsDocumentView)
{
    db::TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    // Points at a local manager, so it is cleared below before Done() and before the manager is
    // destroyed.
    db::DBManager = &manager;
    TfPrzegDokPrzych okno(db(), srod());
    QStringList pokazane;
    okno.Widok().Modalnie = [&pokazane](QDialog &d) {
        if (auto *v = dynamic_cast<TfDokPrzych *>(&d))
            pokazane << QString::number(v->Pozycje()->rowCount());
        return int(QDialog::Rejected);
    };
    okno.gridNaglowki->selectRow(1);
    okno.btnPokaz->click();
    okno.gridNaglowki->selectRow(0);
    // The double click must open the same view as the button, this time for row 0.
    emit okno.gridNaglowki->cellDoubleClicked(0, 1);
    db::DBManager = nullptr;
    manager.Done();
    // Receipt 100 has two lines and 101 has one, so the order also shows that each opening used
    // the row selected at that moment.
    EXPECT_EQ(pokazane, (QStringList{"2", "1"}));
}

} // namespace
} // namespace vask::purchases::test
