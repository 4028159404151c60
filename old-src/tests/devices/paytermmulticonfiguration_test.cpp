/*
 * Checks how a payment terminal is chosen from the rows of paytermconfiguration, and the lists,
 * default row, saving and deleting around that choice. A test inserts rows through the fixture,
 * calls the routine and reads the filled TPayTerminalSettings or the table. The selection dialog
 * is replaced by a FakeBrowser, given as an argument or installed with SetPayTermBrowser. The
 * installed browser outlives a single call, so the tests that change it put the previous one back.
 */
#include "devices/fiscal/payterm/paytermmulticonfiguration.h"

#include "paytermconfigfixture.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using namespace vask::test;

namespace {

// A list dialog that answers 'answer' and remembers what it was shown.
struct FakeBrowser
{
    // Index into the list shown; no value stands for a cancelled dialog.
    std::optional<int> answer;
    QList<QStringList> shown;
    TPayTermBrowser fn()
    {
        // The callable keeps a pointer to this object, so the FakeBrowser must live as long as the
        // callable can be called.
        return [this](const QStringList &names) {
            shown << names;
            return answer;
        };
    }
};

} // namespace

TEST_F(PayTermConfigTest, ChoiceOffersOnlyActiveCardTerminalsOfTheWorkstation)
{
    // The arguments run: ID, active, name, whether the name is the label, payment form,
    // workstation (0 for all of them), worker.
    assignment(1, 1, "Terminal A", 1, 4, 7, 11); // named after the terminal
    assignment(2, 1, "Terminal B", 0, 5, 0, 12); // every workstation, listed as its form
    assignment(3, 0, "Wyłączony", 1, 4, 7, 13);  // inactive
    assignment(4, 1, "Gotówkowy", 1, 1, 7, 14);  // not a card form
    assignment(5, 1, "Stanowisko 8", 1, 4, 8, 15);

    struct Row
    {
        const char *name;
        // True drops the workstation condition; the form condition stays.
        bool all;
        // Form 0 accepts any card form.
        int form, workstation;
        std::optional<int> answer;
        QStringList offered; // empty: no dialog shown
        int worker;
    };
    // Offers are sorted by label, not by ID. For workstation 7 and form 0, rows 2 and 1 remain as
    // "Bon karta" and "Terminal A", so answer 0 gives worker 12 and answer 1 gives worker 11.
    const Row cases[] = {
        {"workstation 7: its own and the shared one", false, 0, 7, 0, {"Bon karta", "Terminal A"}, 12},
        {"second row chosen", false, 0, 7, 1, {"Bon karta", "Terminal A"}, 11},
        {"cancel clears the worker", false, 0, 7, std::nullopt, {"Bon karta", "Terminal A"}, 0},
        {"one form, one terminal: no dialog", false, 4, 7, 0, {}, 11},
        {"an unknown workstation still gets the shared one", false, 0, 99, 0, {}, 12},
        {"all workstations", true, 4, 7, 1, {"Stanowisko 8", "Terminal A"}, 11},
        {"a form without terminals leaves the settings", false, 1, 7, 0, {}, 77},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBrowser browser;
        browser.answer = c.answer;
        TPayTerminalSettings s;
        // No row has worker 77, so 77 afterwards means the settings were left alone, while 0 means
        // a cancelled choice.
        s.WorkerID = 77;
        WybierzTerminalPlatniczy(s, c.all, c.form, db(), c.workstation, browser.fn());
        EXPECT_EQ(s.WorkerID, c.worker);
        if (c.offered.isEmpty())
            EXPECT_TRUE(browser.shown.isEmpty());
        else {
            ASSERT_EQ(browser.shown.size(), 1);
            EXPECT_EQ(browser.shown.first(), c.offered);
        }
    }
}

TEST_F(PayTermConfigTest, ChosenTerminalFillsEverySetting)
{
    // Inserted directly because the last two columns, cancelling and printing, are not among the
    // arguments of assignment(). It is the one match for workstation 3, so no browser is needed.
    exec(QStringLiteral("insert into paytermconfiguration values (9, 1, 'Kasa 1', 0, 5, 3, 21, 0, 1)"));
    TPayTerminalSettings s;
    // A choice replaces the old settings as a whole: the address of the former terminal must not
    // stay with the new one.
    s.URL = QStringLiteral("http://stary");
    WybierzTerminalPlatniczy(s, false, 0, db(), 3);
    EXPECT_EQ(s.ID, 9);
    EXPECT_TRUE(s.Active);
    EXPECT_EQ(s.TerminalName, QStringLiteral("Kasa 1"));
    EXPECT_FALSE(s.UseTerminalName);
    EXPECT_EQ(s.PaymentMethodID, 5);
    EXPECT_EQ(s.WorkstationID, 3);
    EXPECT_EQ(s.WorkerID, 21);
    EXPECT_FALSE(s.CancelEnabled);
    EXPECT_TRUE(s.WithoutPrint);
    EXPECT_EQ(s.PaymentMethodName, QStringLiteral("Bon karta"));
    EXPECT_TRUE(s.URL.isEmpty());

    s.InitSettings();
    EXPECT_EQ(std::tuple(s.ID, s.WorkerID, s.Active, s.CancelEnabled, s.TerminalName.isEmpty()),
              std::tuple(0, 0, false, false, true));
}

TEST_F(PayTermConfigTest, InstalledBrowserServesWhenNoneIsGiven)
{
    assignment(1, 1, "A", 1, 4, 0, 1);
    assignment(2, 1, "B", 1, 4, 0, 2);
    FakeBrowser browser;
    browser.answer = 1;
    const TPayTermBrowser old = SetPayTermBrowser(browser.fn());
    TPayTerminalSettings s;
    WybierzTerminalPlatniczy(s, false, 0, db(), 1);
    // Put back before the checks, since the installed callable points at the local browser.
    SetPayTermBrowser(old);
    EXPECT_EQ(s.WorkerID, 2);

    // With no dialog at all, several terminals are a cancelled choice.
    const TPayTermBrowser saved = SetPayTermBrowser({});
    // A worker other than 0 at the start shows that the cancelled choice clears it.
    s.WorkerID = 5;
    WybierzTerminalPlatniczy(s, false, 0, db(), 1);
    SetPayTermBrowser(saved);
    EXPECT_EQ(s.WorkerID, 0);
}

TEST_F(PayTermConfigTest, WorkstationsComeFromTheSettingsTree)
{
    // Added in reverse order and with the section name in two spellings: the list must come out
    // sorted by name and ignore the case of "Siec".
    workstation(QStringLiteral("KASA2"), QStringLiteral("Siec"), 2);
    workstation(QStringLiteral("KASA1"), QStringLiteral("SIEC"), 1);
    workstation(QStringLiteral("BIURO"), QStringLiteral("Inne"), 9); // no network section: not a workstation
    const QList<TPayTermItem> list = WorkstationList(db());
    QStringList got;
    for (const TPayTermItem &i : list)
        got << QStringLiteral("%1=%2").arg(i.Nazwa).arg(i.ID);
    EXPECT_EQ(got, QStringList({QStringLiteral("KASA1=1"), QStringLiteral("KASA2=2")}));
    EXPECT_EQ(NazwaPozycji(list, 2), QStringLiteral("KASA2"));
    EXPECT_TRUE(NazwaPozycji(list, 3).isEmpty());

    QStringList forms;
    for (const TPayTermItem &i : PaymentFormList(db()))
        forms << i.Nazwa;
    // Sorted by name: form 5 stands before form 4.
    EXPECT_EQ(forms, QStringList({QStringLiteral("Bon karta"), QStringLiteral("Karta")}));
}

TEST_F(PayTermConfigTest, NewRowIsNamedAfterTheFormAndTheWorkstation)
{
    const QList<TPayTermItem> ws{{1, QStringLiteral("KASA1")}, {2, QStringLiteral("KASA2")}};
    const QList<TPayTermItem> forms{{5, QStringLiteral("Bon karta")}, {4, QStringLiteral("Karta")}};
    struct Row
    {
        int here, workstation;
        const char *name;
    };
    // Workstation 2 is in the list and is taken; 7 is not, so the first entry, 1, is used instead.
    // The form is the first of its list.
    for (const Row r : {Row{2, 2, "Bon karta KASA2"}, Row{7, 1, "Bon karta KASA1"}}) {
        SCOPED_TRACE(r.here);
        const TPayTerminalSettings s = NowaKonfiguracja(ws, forms, r.here);
        EXPECT_EQ(s.WorkstationID, r.workstation);
        EXPECT_EQ(s.TerminalName, QString::fromUtf8(r.name));
        EXPECT_EQ(std::tuple(s.ID, s.PaymentMethodID, s.WorkerID, s.Active, s.UseTerminalName, s.CancelEnabled,
                             s.WithoutPrint),
                  std::tuple(0, 5, 0, false, true, true, false));
    }
    // Empty lists give zeros instead of a read past the end.
    const TPayTerminalSettings empty = NowaKonfiguracja({}, {}, 1);
    EXPECT_EQ(std::tuple(empty.WorkstationID, empty.PaymentMethodID), std::tuple(0, 0));
}

TEST(PayTermWorkerText, OnlyAWholePositiveNumberIsAWorker)
{
    struct Row
    {
        const char *text;
        int worker;
    };
    for (const Row r : {Row{"12", 12}, Row{" 3 ", 3}, Row{"abc", 0}, Row{"", 0}, Row{"1.5", 0}, Row{"-4", 0},
                        Row{"7a", 0}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(WorkerIDZTekstu(QString::fromUtf8(r.text)), r.worker);
    }
}

TEST_F(PayTermConfigTest, SaveInsertsUpdatesAndReportsAFailedPost)
{
    TPayTerminalSettings s;
    s.Active = true;
    s.TerminalName = QStringLiteral("Nowy");
    s.PaymentMethodID = 4;
    s.WorkstationID = 2;
    s.WorkerID = 3;
    // The result holds an error or nothing, so false means success. ID 0 makes this an insert,
    // which writes the new ID back into s; the next save finds that ID and updates.
    ASSERT_FALSE(ZapiszKonfiguracje(s, db()));
    EXPECT_GT(s.ID, 0);
    s.WithoutPrint = true;
    s.TerminalName = QStringLiteral("Zmieniony");
    ASSERT_FALSE(ZapiszKonfiguracje(s, db()));
    EXPECT_EQ(rows(QStringLiteral("select id = %1, active, terminalname, paymentmethodid, workstationid, workerid,"
                                  " cancelenabled, withoutprint, useterminalname from paytermconfiguration")
                       .arg(s.ID)),
              "true 1 Zmieniony 4 2 3 0 1 0");

    TPayTerminalSettings tooLong = s;
    // Back to 0, so that this is an insert; the 60 characters do not fit the column. After the
    // failure the ID must still be 0, or a later save would try to update a row that does not
    // exist.
    tooLong.ID = 0;
    tooLong.TerminalName = QString(60, QLatin1Char('x'));
    const std::optional<db::DbError> e = ZapiszKonfiguracje(tooLong, db());
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->message.isEmpty());
    EXPECT_EQ(tooLong.ID, 0);
    EXPECT_EQ(rows("select count(*) from paytermconfiguration"), "1");

    const QList<TPayTerminalSettings> list = AssignmentList(db());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().PaymentMethodName, QStringLiteral("Karta"));
    ASSERT_FALSE(UsunKonfiguracje(s.ID, db()));
    EXPECT_TRUE(AssignmentList(db()).isEmpty());
}

TEST_F(PayTermConfigTest, AssignmentsAreOrderedByNameThenID)
{
    // The two rows named "B" are ordered by ID, 1 before 3. A row whose form is missing stays in
    // the list with an empty form name.
    assignment(3, 1, "B", 1, 4, 1, 1);
    assignment(2, 1, "A", 1, 4, 1, 1);
    assignment(1, 1, "B", 1, 99, 1, 1); // its form is gone
    QStringList got;
    for (const TPayTerminalSettings &s : AssignmentList(db()))
        got << QStringLiteral("%1:%2:%3").arg(s.ID).arg(s.TerminalName, s.PaymentMethodName);
    EXPECT_EQ(got, QStringList({QStringLiteral("2:A:Karta"), QStringLiteral("1:B:"), QStringLiteral("3:B:Karta")}));
}
