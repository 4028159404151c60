/*
 * Runs the currency list window and its edit window against a seeded station database, then
 * compares the grid, the prompts and the stored rows with what is expected. The fixture replaces
 * everything that would wait for a user or leave the test: prompts take queued answers,
 * PokazEdycje fills the edit window in code, and the rate export only counts its calls. A test
 * writes the settings it needs first, opens the window with otworz(), sets the current row by the
 * search or the list choice, and then runs an action. The prompt, the settings session and the
 * export hook are process-wide, so SetUp installs them and TearDown takes them out again.
 */
#include "tills/currencies/ui/fbrwaluty.h"
#include "tills/currencies/ui/feditwaluty.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"

#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <deque>

namespace vask::test {
namespace {

using cash::TfBrWaluty;
using cash::TfEditWaluty;

// Keeps each message as "caption: text"; questions take the queued answers, then Yes.
class ScriptPrompt : public Prompt
{
public:
    // The text is stored before the answer is chosen, so a refused question is recorded as well. A
    // test queues an answer only where it wants something other than Yes.
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        shown << caption + QStringLiteral(": ") + text;
        if (answers.empty())
            return Yes;
        const StandardButton b = answers.front();
        answers.pop_front();
        return b;
    }
    QStringList shown;
    std::deque<StandardButton> answers;
};

// Shared by the tests below, with three currencies: Euro and Dolar active, Korona inactive. Only
// Dolar has a waiting rate (walutadozmiany 4.5), and only Euro has purchases.
class WalutyOknoTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before db() is used.
        if (HasFatalFailure())
            return;
        // This one is global and is reset to null in TearDown, while reg and log get sessions of
        // their own on the same database.
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
        poprzedni = setPrompt(&pytania);
        // The second purchase has 60 bought but 50 left, so a sum over ilosc (160) can be told
        // from one over zostalo (150).
        exec(QStringLiteral(
            "insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny, walutadozmiany) values "
            "(1, 'Euro', 'EUR', 4.2, 4.4, 1, 0), (2, 'Dolar', 'USD', 3.9, 4.1, 1, 4.5), "
            "(3, 'Korona', 'CZK', 0.17, 0.19, 0, 0); "
            "insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, kasaid, data) values "
            "(1, 1, 4.1, 100, 100, 1, '2026-01-01'), (2, 1, 4.3, 60, 50, 2, '2026-01-02')"));
        // The hook captures this fixture, so it must not outlive the test. Returning true reports
        // a successful export, and the counter tells whether it was reached at all.
        cash::EksportKursuWalut() = [this](const QSqlDatabase &) {
            ++eksporty;
            return true;
        };
    }

    void TearDown() override
    {
        // The window goes first, while the database, reg and log it was given still exist and the
        // scripted prompt is still installed.
        okno.reset();
        cash::EksportKursuWalut() = nullptr;
        setPrompt(poprzedni);
        SetMainSettingsSession(nullptr);
        StationDatabaseTest::TearDown();
    }

    // Builds a new window in place of an earlier one, so settings written before the call are
    // there when it is constructed. The reference is valid until the next call or TearDown.
    TfBrWaluty &otworz()
    {
        okno = std::make_unique<TfBrWaluty>(db(), nullptr, reg.get(), log.get());
        return *okno;
    }

    // The visible grid: titles, then the rows' cells as shown.
    std::string siatka() const
    {
        // Columns are walked by model index, not by their position in the header. A changed title
        // order after a sort therefore comes from the model itself. Hidden columns are left out of
        // the titles and the cells alike, which keeps the two aligned.
        const QAbstractItemModel *m = okno->dbgWaluty->model();
        QStringList out;
        QStringList tytuly;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!okno->dbgWaluty->isColumnHidden(c))
                tytuly << m->headerData(c, Qt::Horizontal).toString();
        out << tytuly.join(QLatin1Char('/'));
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList komorki;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!okno->dbgWaluty->isColumnHidden(c))
                    komorki << m->data(m->index(r, c)).toString();
            out << komorki.join(QLatin1Char('/'));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // Without a current row the result is an empty string, so a comparison with a name fails
    // normally instead of dereferencing nothing.
    QString biezacaNazwa() const
    {
        const auto w = okno->Dane().Biezaca();
        return w ? w->Nazwa : QString();
    }

    // The edit window filled with these values and confirmed.
    static std::function<bool(TfEditWaluty &)> wypelnij(const char *nazwa, const char *skrot, const char *przych,
                                                        const char *rozch)
    {
        // The lambda copies the pointers, not the texts, so callers have to pass strings that live
        // long enough, such as literals. The dialog is never executed: the click on bOK alone
        // decides, and when the window refuses the input, result() stays at its initial Rejected.
        return [=](TfEditWaluty &e) {
            e.SetNazwa(QString::fromUtf8(nazwa));
            e.SetSkrot(QString::fromUtf8(skrot));
            e.SetKursPrzych(C(przych));
            e.SetKursRozch(C(rozch));
            e.bOK->click();
            return e.result() == QDialog::Accepted;
        };
    }

    ManualClock zegar;
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<TdmOperLog> log;
    ScriptPrompt pytania;
    // The prompt in force before the test, put back by TearDown, since pytania dies with the
    // fixture.
    Prompt *poprzedni = nullptr;
    // Declared after reg and log, whose raw pointers it holds, so member destruction would also
    // take the window down before them.
    std::unique_ptr<TfBrWaluty> okno;
    int eksporty = 0;
};

TEST_F(WalutyOknoTest, TheListShowsTheStockOfEachCurrencyInTheChosenOrder)
{
    // A station without the head-office key (a new database has it, with
    // the settings of the start's pass).
    ASSERT_TRUE(reg->DelKey(QStringLiteral("DoCentrali")));
    TfBrWaluty &o = otworz();
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Waluty"));
    // Without the head-office link: no waiting rate, no way to apply it.
    EXPECT_TRUE(o.bZmienKurs->isHidden());
    EXPECT_EQ(siatka(),
              "Nazwa/Kod/Kurs sprzedaży/Kurs zakupu/Ilość waluty/Wart. sprzedaż/Wart. zakup | "
              "Dolar/USD/4,1000/3,9000/0,00/0,0000/0,0000 | "
              "Euro/EUR/4,4000/4,2000/150,00/660,0000/625,0000");
    // The chosen sort column moves to the front and the others keep their order. Names and codes
    // ascend, but the stock puts the larger amount first: 150,00 before 0,00. Index 0 comes last
    // so that the search below runs on names.
    struct Case
    {
        int sort;
        const char *tytuly;
        const char *pierwszy;
    } cases[] = {
        {1, "Kod/Nazwa/Kurs sprzedaży/Kurs zakupu/Ilość waluty/Wart. sprzedaż/Wart. zakup", "EUR"},
        {2, "Ilość waluty/Nazwa/Kod/Kurs sprzedaży/Kurs zakupu/Wart. sprzedaż/Wart. zakup", "150,00"},
        {0, "Nazwa/Kod/Kurs sprzedaży/Kurs zakupu/Ilość waluty/Wart. sprzedaż/Wart. zakup", "Dolar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tytuly);
        o.cbSortOrder->setCurrentIndex(c.sort);
        const std::string s = siatka();
        EXPECT_EQ(s.substr(0, s.find(" | ")), c.tytuly);
        EXPECT_EQ(o.dbgWaluty->model()->data(o.dbgWaluty->model()->index(0, 0)).toString(),
                  QString::fromUtf8(c.pierwszy));
    }

    SCOPED_TRACE("the search goes by the first column, by prefix and case-insensitively");
    o.eSzukaj->setText(QStringLiteral("eu"));
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Euro"));
    o.eSzukaj->setText(QStringLiteral("d"));
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Dolar"));
    // As an SQL LIKE pattern "_uro" would match Euro. The current row staying on Dolar shows that
    // the text is taken literally and that a search without a hit does not move the row.
    o.eSzukaj->setText(QStringLiteral("_uro"));
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Dolar")) << "a wildcard found a row";
    o.eSzukaj->setText(QStringLiteral("%"));
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Dolar")) << "a wildcard found a row";

    SCOPED_TRACE("the deleted ones");
    // The two radio buttons switch the list and also which of bUsun and bPrzywroc can be seen.
    // Korona is the only inactive row, so it becomes the current one.
    o.rbUsuniete->setChecked(true);
    EXPECT_TRUE(o.bUsun->isHidden());
    EXPECT_FALSE(o.bPrzywroc->isHidden());
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Korona"));
    o.rbAktywne->setChecked(true);
    EXPECT_FALSE(o.bUsun->isHidden());
    EXPECT_TRUE(o.bPrzywroc->isHidden());
}

// A station number under DoCentrali adds the column "Cena do zmiany" and the button that applies
// the rate. The other figures are the same as without the link.
TEST_F(WalutyOknoTest, WithTheHeadOfficeLinkTheWaitingRateShowsRedAndIsApplied)
{
    ASSERT_TRUE(reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("4")));
    TfBrWaluty &o = otworz();
    EXPECT_FALSE(o.bZmienKurs->isHidden());
    EXPECT_EQ(siatka(),
              "Nazwa/Kod/Kurs sprzedaży/Kurs zakupu/Cena do zmiany/Ilość waluty/Wart. sprzedaż/Wart. zakup | "
              "Dolar/USD/4,1000/3,9000/4,5000/0,00/0,0000/0,0000 | "
              "Euro/EUR/4,4000/4,2000/0,0000/150,00/660,0000/625,0000");
    const QAbstractItemModel *m = o.dbgWaluty->model();
    // Row 0 is Dolar with 4.5 waiting. Row 1 is Euro with 0, where the model returns no foreground
    // at all and the view keeps its default colour.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m->data(m->index(0, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(240, 202, 166));

    SCOPED_TRACE("refused: nothing changes");
    // One No for the first call only. The next call finds the queue empty and gets Yes.
    pytania.answers = {Prompt::No};
    o.acZmienKursExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Pytanie: Czy zmienić kurs waluty ?")});
    EXPECT_EQ(rows("select kursprzych, kursrozch, walutadozmiany from waluta where walutaid = 2"),
              "3.9000 4.1000 4.5000");

    SCOPED_TRACE("applied: both rates, no log entry");
    // The waiting 4.5 replaces both 3.9 and 4.1 and is then set to 0. That zero is what makes the
    // third call below return without a question.
    o.acZmienKursExecute();
    EXPECT_EQ(rows("select kursprzych, kursrozch, walutadozmiany from waluta where walutaid = 2"),
              "4.5000 4.5000 0.0000");
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
    // Applying the rate must not lose the user's place in the list.
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Dolar"));

    SCOPED_TRACE("nothing waiting: not even asked");
    // Emptied so that the check below speaks of the third call alone, not of the two questions
    // asked before.
    pytania.shown.clear();
    o.acZmienKursExecute();
    EXPECT_TRUE(pytania.shown.isEmpty());
}

TEST_F(WalutyOknoTest, TheEditWindowStaysOpenUntilNameCodeAndBothRatesAreFilled)
{
    // Each refused case spoils one field and leaves the other three good. Blanks alone count as an
    // empty name or code, and a rate of 0 counts as not filled. The last case also shows that the
    // accepted texts lose their outer blanks.
    struct Case
    {
        const char *nazwa, *skrot, *przych, *rozch;
        bool przyjete;
    } cases[] = {
        {"   ", "GBP", "5.1", "5.3", false},
        {"Funt", " ", "5.1", "5.3", false},
        {"Funt", "GBP", "0", "5.3", false},
        {"Funt", "GBP", "5.1", "0", false},
        {" Funt ", " GBP ", "5.1", "5.3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.nazwa) + "/" + c.skrot + "/" + c.przych + "/" + c.rozch);
        pytania.shown.clear();
        // A new window for each case, so the result of an earlier case cannot be taken for this
        // one.
        TfEditWaluty e;
        EXPECT_EQ(wypelnij(c.nazwa, c.skrot, c.przych, c.rozch)(e), c.przyjete);
        EXPECT_EQ(pytania.shown.isEmpty(), c.przyjete);
        if (!c.przyjete)
            EXPECT_EQ(pytania.shown.value(0), QStringLiteral("Błąd: Pola nazwy skrótu i kursów muszą być wypełnione !"));
        else
            EXPECT_EQ(e.Nazwa() + e.Skrot(), QStringLiteral("FuntGBP"));
    }
    TfEditWaluty e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Waluta obca"));
    EXPECT_TRUE(e.Aktywny());
    EXPECT_EQ(e.bOK->text(), QStringLiteral("&Zatwierdź"));
}

TEST_F(WalutyOknoTest, ANewCurrencyIsLoggedOnlyOnceItIsStored)
{
    // With this setting on, storing a currency also runs the export. The edit test leaves it off
    // and expects no export.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("CenyPaliwDoPliku"), true));
    TfBrWaluty &o = otworz();
    o.PokazEdycje = wypelnij("Funt", "GBP", "5.1", "5.3");
    o.acNowyExecute();
    EXPECT_TRUE(pytania.shown.isEmpty()) << pytania.shown.join(QLatin1Char('\n')).toStdString();
    // The seeded rows have the ids 1 to 3, so anything above is the row just added.
    EXPECT_EQ(rows("select nazwa, skrot, kursprzych, kursrozch, aktywny from waluta where walutaid > 3"),
              "Funt GBP 5.1000 5.3000 1");
    // For a new currency the two value columns hold no old and new value: stara_wartosc takes the
    // purchase rate 5,1000 and nowa_wartosc the sale rate 5,3000.
    EXPECT_EQ(rows("select kategoria, gdzie, opis, stara_wartosc, nowa_wartosc from operlog"),
              "MODYFIKACJA DANYCH WALUTA Dodanie waluty GBPFunt. 5,1000 5,3000");
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Funt"));
    EXPECT_EQ(eksporty, 1);

    SCOPED_TRACE("a name that exists: refused, not logged");
    // The code EU2 is new, so the name alone causes the refusal. The log stays at one entry and
    // the export count at 1, so neither runs ahead of the store.
    o.PokazEdycje = wypelnij("Euro", "EU2", "1", "1");
    o.acNowyExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Błąd: Nazwa waluty już istnieje !")});
    EXPECT_EQ(rows("select count(*) from operlog"), "1");
    EXPECT_EQ(rows("select count(*) from waluta"), "4");
    EXPECT_EQ(eksporty, 1);

    SCOPED_TRACE("cancelled: nothing");
    o.PokazEdycje = [](TfEditWaluty &) { return false; };
    o.acNowyExecute();
    EXPECT_EQ(rows("select count(*) from waluta"), "4");
}

TEST_F(WalutyOknoTest, AnEditLogsEachRateThatChanged)
{
    TfBrWaluty &o = otworz();
    // The edit works on the current row, and the window opens on Dolar, so the search has to move
    // to Euro first.
    o.eSzukaj->setText(QStringLiteral("Euro"));
    ASSERT_EQ(biezacaNazwa(), QStringLiteral("Euro"));

    // Only the name differs here; both rates equal the stored ones, and so nothing is logged.
    o.PokazEdycje = wypelnij("Euro wspólne", "EUR", "4.2", "4.4");
    o.acEdytujExecute();
    EXPECT_EQ(rows("select nazwa from waluta where walutaid = 1"), "Euro wspólne");
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
    EXPECT_EQ(biezacaNazwa(), QStringLiteral("Euro wspólne"));

    // Both rates change, which gives one entry each with the old and the new value. Keeping the
    // row's own name is no duplicate.
    o.PokazEdycje = wypelnij("Euro wspólne", "EUR", "4.25", "4.45");
    o.acEdytujExecute();
    EXPECT_EQ(rows("select opis, stara_wartosc, nowa_wartosc from operlog order by opis"),
              "Zmiana kursu przychodowego EUR. 4,2000 4,2500 | Zmiana kursu rozchodowego EUR. 4,4000 4,4500");

    SCOPED_TRACE("another currency's name: refused");
    // The name belongs to walutaid 2, so the check has to look at the other rows. The earlier name
    // stays stored.
    o.PokazEdycje = wypelnij("Dolar", "EUR", "4.25", "4.45");
    o.acEdytujExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Błąd: Nazwa waluty już istnieje !")});
    EXPECT_EQ(rows("select nazwa from waluta where walutaid = 1"), "Euro wspólne");
    EXPECT_EQ(eksporty, 0) << "the rate files were written with the setting off";
}

// Deleting only sets aktywny to 0 and restoring sets it back to 1. The row itself stays in the
// table, and the row counts show which list holds it.
TEST_F(WalutyOknoTest, DeletingAndRestoringMoveTheRowBetweenTheLists)
{
    TfBrWaluty &o = otworz();
    ASSERT_EQ(biezacaNazwa(), QStringLiteral("Dolar"));
    pytania.answers = {Prompt::No};
    o.acUsunExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Pytanie: Czy chcesz usunąć wybraną walutę ?")});
    EXPECT_EQ(rows("select aktywny from waluta where walutaid = 2"), "1");
    o.acUsunExecute();
    EXPECT_EQ(rows("select aktywny from waluta where walutaid = 2"), "0");
    EXPECT_EQ(o.Dane().qWaluty()->rowCount(), 1);

    // Now two rows: Korona from the seed and Dolar deleted just above. The search then picks Dolar
    // for the restore.
    o.rbUsuniete->setChecked(true);
    EXPECT_EQ(o.Dane().qWaluty()->rowCount(), 2);
    o.eSzukaj->setText(QStringLiteral("dol"));
    pytania.shown.clear();
    o.acPrzywrocExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Pytanie: Czy chcesz przywrócić wybraną walutę ?")});
    EXPECT_EQ(rows("select aktywny from waluta where walutaid = 2"), "1");
    // With Dolar gone from this list, Korona is the current row without another search, and
    // restoring it leaves the list empty.
    o.acPrzywrocExecute();
    EXPECT_EQ(rows("select aktywny from waluta where walutaid = 3"), "1");

    SCOPED_TRACE("an empty list");
    // Both actions stop at the notice before they touch a row. It has an empty caption, which is
    // why the recorded texts begin with a colon.
    pytania.shown.clear();
    o.acEdytujExecute();
    o.acPrzywrocExecute();
    EXPECT_EQ(pytania.shown, (QStringList{QStringLiteral(": Lista walut jest pusta !"),
                                          QStringLiteral(": Lista walut jest pusta !")}));
}

TEST_F(WalutyOknoTest, Screenshots)
{
    ASSERT_TRUE(reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("4")));
    TfBrWaluty &o = otworz();
    o.show();
    TfEditWaluty e;
    // Needs a current row, since the result is dereferenced; the seeded active currencies provide
    // one.
    e.UstawWalute(*o.Dane().Biezaca());
    e.show();
    // Lets the pending layout and paint events run, so that the grabbed pictures show finished
    // windows.
    QApplication::processEvents();
    // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(o.grab().save(folder + QStringLiteral("/fbrwaluty.png")));
    EXPECT_TRUE(e.grab().save(folder + QStringLiteral("/feditwaluty.png")));
}

} // namespace
} // namespace vask::test
