/*
 * Drives the KSEF settings window as a user would, by filling fields, pressing buttons and reading
 * what the scripted prompt recorded. The fixture starts from a settings store without the KSEF
 * section, so the tests see the window's defaults and can tell whether anything was written.
 * Saving passes through validation and then a question about switches that are off. The connection
 * check runs on a pool thread and reports back by a signal.
 */
#include "invoicing/ui/mainksefwindow.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "db/upgrade/dm_000_altertable.h"
#include "peers/hubpeer.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

class MainKsefWindowTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested here before db() is used.
        if (HasFatalFailure())
            return;
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // A station whose KSEF settings were never written (a new database
        // has those of the start's pass from its schema).
        ASSERT_TRUE(r->DelKey(QStringLiteral("KSEF")));
        // The raw pointer is taken before ownership moves to the global holder. It stays valid
        // until TearDown replaces that object.
        reg = r.get();
        SetGlobalRegAccess(std::move(r));
    }
    void TearDown() override
    {
        SetGlobalRegAccess(nullptr);
        SetKsefTransportOptions({});
    }
    // Makes a form that passes validation with all three switches on; the tests then spoil just
    // the part they are about.
    void fill(TMainKsefWindow &w)
    {
        w.editOf(QStringLiteral("Nazwa"))->setText(QStringLiteral("Stacja"));
        w.editOf(QStringLiteral("Adres1"))->setText(QStringLiteral("ul. Polna 1"));
        w.editOf(QStringLiteral("NIP"))->setText(QStringLiteral("1234567890"));
        w.editOf(QStringLiteral("Konto"))->setText(QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
        w.chkKsef->setChecked(true);
        w.chkEksport->setChecked(true);
        w.chkHub->setChecked(true);
    }
    bool stored(const char *ident) { return reg->ValueExists(QStringLiteral("KSEF"), QString::fromLatin1(ident)); }

    TRegAccess *reg = nullptr;
};

TEST_F(MainKsefWindowTest, RefusedSellerDataNamesTheFieldAndWritesNothing)
{
    test::ScriptedPrompt prompt;
    TMainKsefWindow w(nullptr, reg);
    w.show();
    // With nothing stored, the window starts with two switches on, the export off and the default
    // hub address.
    EXPECT_TRUE(w.chkKsef->isChecked());
    EXPECT_TRUE(w.chkHub->isChecked());
    EXPECT_FALSE(w.chkEksport->isChecked());
    EXPECT_EQ(w.edtUrl->text(), db::DefaultKsefHubUrl());
    fill(w);
    struct Case
    {
        const char *field;
        const char *text;
        const char *message;
    } cases[] = {
        {"NIP", "123-456-78-90", "NIP musi zawierać tylko cyfry."},
        {"NIP", "123456789", "NIP musi mieć dokładnie 10 cyfr."},
        {"Regon", "1234567890", "REGON musi mieć 9 albo 14 cyfr."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        QLineEdit *edit = w.editOf(QString::fromLatin1(c.field));
        // The valid text is put back after each case, so that the next refusal has only one
        // possible cause.
        const QString before = edit->text();
        edit->setText(QString::fromLatin1(c.text));
        prompt.texts.clear();
        w.btnZatwierdz->click();
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
        EXPECT_EQ(prompt.texts.last(), QString::fromUtf8(c.message));
        // The whole refused text is selected, which lets the user type over it at once; the window
        // stays open.
        EXPECT_EQ(edit->selectedText(), QString::fromLatin1(c.text));
        EXPECT_TRUE(w.isVisible());
        edit->setText(before);
    }
    // Three refused attempts must not have left even one valid looking part of the data in the
    // settings.
    EXPECT_FALSE(stored("SellerNIP"));
}

TEST_F(MainKsefWindowTest, SwitchesOffAskFirstAndTheAccountIsStoredWithoutBlanks)
{
    test::ScriptedPrompt prompt;
    {
        TMainKsefWindow w(nullptr, reg);
        w.show();
        fill(w);
        w.editOf(QStringLiteral("Nazwa"))->setText(QStringLiteral(" Stacja "));
        w.chkKsef->setChecked(false);
        w.chkEksport->setChecked(false);
        w.chkHub->setChecked(false);
        prompt.answer = Prompt::No;
        w.btnZatwierdz->click();
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.captions.last(), QStringLiteral("Potwierdzenie"));
        // All three switches are off, and they share one question with a bullet for each, not
        // three questions.
        EXPECT_EQ(prompt.texts.last().count(QStringLiteral("\n• ")), 3);
        EXPECT_TRUE(prompt.texts.last().endsWith(QStringLiteral("\n\nCzy mimo to chcesz zapisać ustawienia?")));
        EXPECT_FALSE(stored("SellerName"));
        // Answering No leaves the dialog unaccepted and the settings untouched, so the same window
        // can be confirmed again below.
        EXPECT_EQ(w.result(), 0);

        prompt.answer = Prompt::Yes;
        w.btnZatwierdz->click();
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    }
    // Blanks are removed from the account only; the seller's name keeps the ones around it.
    EXPECT_EQ(reg->ReadString(QStringLiteral("KSEF"), QStringLiteral("BankAccount"), {}),
              QStringLiteral("PL61109010140000071219812874"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("KSEF"), QStringLiteral("SellerName"), {}), QStringLiteral(" Stacja "));
    // The default passed here is the opposite of the expected value, so a setting that was never
    // written would fail the test.
    EXPECT_FALSE(reg->ReadBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true));

    SCOPED_TRACE("all switches on: saved without a question");
    prompt.texts.clear();
    TMainKsefWindow w(nullptr, reg);
    fill(w);
    w.btnZatwierdz->click();
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_TRUE(reg->ReadBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), false));
}

TEST_F(MainKsefWindowTest, ConnectionCheckRunsAwayFromTheWindowAndShowsItsResult)
{
    QTemporaryDir dir;
    test::ScriptedPrompt prompt;
    for (int status : {200, 503}) {
        SCOPED_TRACE(status);
        test::HubPeer hub(QStringLiteral("http"), dir.path(), status);
        // The working address is in the settings, while the edit below gets a useless one. The
        // hub's log then proves that the check used the stored address and not the typed text.
        reg->WriteString(QStringLiteral("KSEF"), QStringLiteral("KSEFUrl"), hub.base());
        TMainKsefWindow w(nullptr, reg);
        w.edtUrl->setText(QStringLiteral("http://127.0.0.1:1/niewazne"));
        // The spy is attached before the click, so the signal cannot slip by unseen.
        QSignalSpy shown(&w, &TMainKsefWindow::checkShown);
        w.btnSprawdz->click();
        // The click has already returned while the check is still pending, and until its result is
        // shown none of the three buttons can be pressed.
        EXPECT_FALSE(w.btnSprawdz->isEnabled());
        EXPECT_FALSE(w.btnZatwierdz->isEnabled());
        EXPECT_FALSE(w.btnAnuluj->isEnabled());
        // Waiting runs the event loop, which the result needs to get from the pool thread back to
        // the window.
        ASSERT_TRUE(shown.wait(20000));
        EXPECT_TRUE(w.btnSprawdz->isEnabled());
        if (status == 200) {
            EXPECT_EQ(prompt.captions.last(), QStringLiteral("Status połączenia"));
            EXPECT_TRUE(prompt.texts.last().startsWith(QStringLiteral("Połączenie z HUB jest OK.\nKSeF zacznie działać od: ")));
        } else {
            EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
            EXPECT_EQ(prompt.texts.last(), QStringLiteral("Połączenie z HUB NIE działa.\nProszę skontakować się z Velox IT."));
        }
        EXPECT_TRUE(hub.log().contains(QStringLiteral("/api/document-service/check-status")));
    }
    // The check ran on a pool thread; let it end here, so that the TLS
    // library's per-thread state is freed before the leak check at exit.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
} // namespace vask::invoicing
