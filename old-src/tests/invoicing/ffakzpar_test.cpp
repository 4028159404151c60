// The window "Faktura z paragonów": the receipt list with its fixed sorts and
// bound filters, adding a receipt from it, the receipt search and the action.

#include "invoicing/ui/ffakzpar.h"

#include "fakewykazvat.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/labelcheck.h"
#include "support/mdihost.h"
#include "support/testvalues.h"

#include "support/recordedopeners.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "invoicing/szukajparagonu.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::invoicing;

namespace {

// Checks the window that makes an invoice from receipts, with three sales in a test database and
// with fakes for everything that would ask the user. SetUp inserts the sales and installs the
// recording prompt and the receipt search; TearDown takes both out again. A test gets a prepared
// module from modul(), builds the window on it, works its actions and fields, and reads the grids
// back as text. The module is declared before the window, so that it outlives the window that
// refers to it.
class ZapisPrompt : public Prompt
{
public:
    // Records "caption:text" and answers Yes whatever buttons were offered, so no box ever blocks
    // a test.
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        teksty << caption + QLatin1Char(':') + text;
        return Prompt::Yes;
    }
    QStringList teksty;
};

// Answers the receipt search with whatever number and day the test has set, and always as if the
// user had confirmed.
class FakeSzukaj : public invoicing::ISzukajParagonu
{
public:
    bool SzukajParagonuZuverazau(QString &numer, QDate &dzien) override
    {
        // The parameters hide the members of the same name, so this-> is needed here.
        numer = this->numer;
        dzien = this->dzien;
        return true;
    }
    QString numer;
    QDate dzien;
};

// Holds the sales and the fakes shared by the tests below. The list offers two of the three
// receipts, 10 and 9, because receipt 11 already has a covering document.
class FFakZParTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        // Today's date, because the tests expect the receipts in the list without setting a date
        // range first.
        const QString d = QDate::currentDate().toString(Qt::ISODate);
        // dokwtornyid decides what is offered: 0 on receipt 9 and null on receipt 10 both count as
        // not covered, while 77 keeps receipt 11 out. Only the first header has a customer, number
        // 5.
        exec(QStringLiteral(
                 "insert into nagltr (nagltrid, kontrahid, nip, nrrej, nrparzewn) values "
                 "(1, 5, '111', 'KR9', 'Z-1'), (2, 0, '222', 'KR1', 'Z-2'), (3, 0, null, null, null);"
                 "insert into poztrsprz (id, numer, typdok, poztowid, ilosc, data, formapl, dokwtornyid) values "
                 "(10, 9, 12, 11, 1, '%1 08:00', 1, 0), (20, 10, 12, 11, 2, '%1 09:00', 1, null), "
                 "(30, 11, 12, 11, 1, '%1 10:00', 1, 77)")
                 .arg(d));
        vask::test::addGoods(db(), {.ID = 11, .Nazwa = "Kawa", .TypPozTow = 2});
        // id (also its transaction line and its header), quantity, price, amount
        for (const auto &[id, ilosc, cena, kwota] :
             {std::tuple{10, "1", 500, 500}, {20, "2", 300, 600}, {30, "1", 100, 100}})
            vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                                .Ilosc = vask::test::C(ilosc), .VatWartProc = 2300, .VatSymbol = 1,
                                                .CenaJed = cena, .JedSprzedId = 2, .Lp = 1, .Kwota = kwota,
                                                .NaglTrID = id / 10});
        // The previous prompt is kept so that TearDown can put it back.
        stary = setPrompt(&p);
        invoicing::SetSzukajParagonu(&szukaj);
    }
    void TearDown() override
    {
        // Both fakes are members of this fixture; they are unhooked here so that no global pointer
        // to them outlives the test.
        invoicing::SetSzukajParagonu(nullptr);
        setPrompt(stary);
        // Released before the base class takes down the database whose session it holds.
        global.reset();
        StationDatabaseTest::TearDown();
    }
    // Gives a module ready for a window. It is handed plain pointers to global and statusy, so it
    // must not outlive the fixture; the tests keep it in a local variable.
    std::unique_ptr<TFakturaZParagonow> modul()
    {
        TFakZParSrodowisko e;
        e.session = db();
        e.global = global.get();
        e.gus = test::FakeGus(global.get(), &statusy);
        auto m = std::make_unique<TFakturaZParagonow>(e);
        m->Przygotuj();
        return m;
    }
    // Texts of one column from top to bottom. Each cell must have an item, since item() gives null
    // for an empty one.
    static QStringList kolumna(QTableWidget *g, int c)
    {
        QStringList w;
        for (int r = 0; r < g->rowCount(); ++r)
            w << g->item(r, c)->text();
        return w;
    }

    std::unique_ptr<TRegAccess> global;
    QHash<QString, int> statusy;
    ZapisPrompt p;
    Prompt *stary = nullptr;
    FakeSzukaj szukaj;
};

} // namespace

TEST_F(FFakZParTest, ReceiptListSortsAndFiltersWithBoundValues)
{
    auto m = modul();
    TfFakZPar w(*m);
    // The covered receipt 11 is not offered; newest first.
    EXPECT_EQ(kolumna(w.grParagony, 0), (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
    // Amounts are kept in hundredths: 2 pieces at 300 make 600, shown as 6,00.
    EXPECT_EQ(kolumna(w.grParagony, 2), (QStringList{QStringLiteral("6,00"), QStringLiteral("5,00")}));
    w.Sortuj(QStringLiteral("WART"));
    // Sorting by amount is ascending, 5,00 before 6,00, the reverse of the opening order.
    EXPECT_EQ(kolumna(w.grParagony, 0), (QStringList{QStringLiteral("9"), QStringLiteral("10")}));
    w.Sortuj(QStringLiteral("NRREJ"));
    EXPECT_EQ(kolumna(w.grParagony, 3), (QStringList{QStringLiteral("KR1"), QStringLiteral("KR9")}));
    // A column name outside the list changes nothing.
    w.Sortuj(QStringLiteral("nip; drop table poztrsprz"));
    EXPECT_EQ(kolumna(w.grParagony, 3), (QStringList{QStringLiteral("KR1"), QStringLiteral("KR9")}));

    // Receipt 9 also has a 1 in its nip 111 and in Z-1, yet it is not found: the search does not
    // look there.
    w.edSzukaj->setText(QStringLiteral("1"));
    EXPECT_EQ(kolumna(w.grParagony, 0), QStringList{QStringLiteral("10")});
    w.edSzukaj->setText(QStringLiteral("%' or ''='"));
    EXPECT_EQ(w.grParagony->rowCount(), 0);
    w.edSzukaj->clear();
    w.UstawKontrahenta(5);
    EXPECT_EQ(kolumna(w.grParagony, 0), QStringList{QStringLiteral("9")});
    // 0 lifts the customer filter. Taken as a customer number it would leave only receipt 10,
    // whose header holds 0.
    w.UstawKontrahenta(0);
    EXPECT_EQ(w.grParagony->rowCount(), 2);
    w.edOd->setDate(QDate::currentDate().addDays(1));
    EXPECT_EQ(w.grParagony->rowCount(), 0);
    // All three sales are still there, the covered one included, after the odd column name and
    // search text.
    EXPECT_EQ(rows("select count(*) from poztrsprz"), "3");
}

TEST_F(FFakZParTest, AddingFromTheListAndTheReceiptSearch)
{
    auto m = modul();
    TfFakZPar w(*m);
    // Row 1 is receipt 9 in the opening order, newest first.
    w.grParagony->setCurrentCell(1, 0);
    EXPECT_EQ(w.grPozParagonu->rowCount(), 1);
    w.acAdd->trigger();
    ASSERT_EQ(w.grWybrane->rowCount(), 1);
    EXPECT_EQ(w.grWybrane->item(0, 0)->text(), QStringLiteral("9"));
    EXPECT_EQ(w.grPozFV->item(0, 3)->text(), QStringLiteral("5,00"));
    w.grWybrane->setCurrentCell(0, 0);
    w.acRemove->trigger();
    EXPECT_EQ(w.grWybrane->rowCount(), 0);
    // The invoice positions are built from the chosen receipts, so removing the last one empties
    // both grids.
    EXPECT_EQ(w.grPozFV->rowCount(), 0);

    szukaj.numer = QStringLiteral("9");
    szukaj.dzien = QDate::currentDate();
    w.acSzukajParZBenz->trigger();
    EXPECT_EQ(w.grParagony->currentRow(), 1);
    EXPECT_TRUE(p.teksty.isEmpty());
    // The number still fits but the day does not: both have to match, otherwise the message comes
    // up.
    szukaj.dzien = QDate::currentDate().addDays(-1);
    w.acSzukajParZBenz->trigger();
    EXPECT_EQ(p.teksty, QStringList{QStringLiteral("Informacja:Nie znaleziono szukanego paragonu wśród wyświetlanych "
                                                   "pozycji.\nSprawdz czy jest ustawiony odpowiedni zakres czasu.")});
}

// The row (right 23, a module action) is the action table's; see tests/app.
TEST_F(FFakZParTest, TheActionOpensTheModule)
{
    vask::test::RecordedOpeners openers;
    RegisterFakZParOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acFakturaZParagonow")));
}

// The same module serves both rounds, so closing the window must leave it usable.
TEST_F(FFakZParTest, ZamknijAndEscCloseTheWindowWithItsFrame)
{
    auto m = modul();
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Zamknij");
        test::MdiHost host;
        // Made with new because the window deletes itself on closing; the QPointer shows whether
        // it did.
        QPointer<TfFakZPar> w = new TfFakZPar(*m);
        host.show(w);
        w->grParagony->setFocus();
        if (esc) {
            // Sent to the grid that has the focus, so Esc has to work from inside the list and not
            // just from the window.
            QTest::keyClick(w->grParagony, Qt::Key_Escape);
        } else {
            QPushButton *zamknij = nullptr;
            // The button is recognised by carrying the same text as the close action.
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (b->text() == w->acClose->text())
                    zamknij = b;
            ASSERT_NE(zamknij, nullptr);
            zamknij->click();
        }
        test::MdiHost::settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(host.frames(), 0) << "no empty frame stays";
    }
}

TEST_F(FFakZParTest, TheListLabelsMnemonicsGoToTheirLists)
{
    auto m = modul();
    TfFakZPar w(*m);
    // The window is a local variable here; deleting itself on close would free memory that is not
    // on the heap.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // A QLabel without a buddy prints its ampersand instead of underlining the letter, so an empty
    // list means that no mnemonic is left hanging.
    EXPECT_EQ(test::LabelsShowingAmpersands(w), QStringList());
    QHash<QString, QWidget *> buddies;
    for (QLabel *l : w.findChildren<QLabel *>())
        buddies.insert(l->text(), l->buddy());
    EXPECT_EQ(buddies.value(QStringLiteral("&Paragony")), w.grParagony);
    EXPECT_EQ(buddies.value(QStringLiteral("P&ozycje wybranych paragonów")), w.grWybrane);
    EXPECT_EQ(buddies.value(QStringLiteral("Pozy&cje dokumentu wyjściowego")), w.grPozFV);
}
