/*
 * Tests the window with the head office's messages, the reading of the transfer settings and the
 * module registration behind them. The window tests share three seeded messages, of which only
 * number 2 is unread, and read the widgets of a window built on the station database. The settings
 * test shows that reading has a side effect, since a plain password is written back sealed. The
 * module test checks that installing registers an opener and an after-login handler, and that
 * done() withdraws the handler.
 */
#include "admin/loginhandlers.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "headoffice/dmconnectftp.h"
#include "headoffice/newscent.h"
#include "headoffice/ui/frmnewscent.h"
#include "headoffice/zapisprompt.h"
#include "support/recordedopeners.h"
#include "support/tempenv.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using vask::headoffice::TfrmNewsCent;
using vask::headoffice::TNewsCent;

namespace {

class NewsCentWindowTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the insert would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // The dates do not follow the ids: newest first gives 2, 3, 1, which neither ascending nor
        // descending ids would produce. Status 0 means unread.
        exec(QStringLiteral(
            "insert into wiadomosci (wiadomoscid, datamodyf, status, temat, wiadomosc, wcid) values "
            "(1, '2024-05-29 08:00', 1, 'Zmiana godzin otwarcia', 'Od poniedziałku stacja czynna 6-22.', 0),"
            "(2, '2024-05-31 09:15', 0, 'Nowe ceny paliw', 'Ceny paliw od jutra:\nPb95 6,49\nON 6,59', 0),"
            "(3, '2024-05-30 12:00', 1, 'Inwentaryzacja', 'Inwentaryzacja sklepu 15 czerwca.', 0)"));
    }
    std::unique_ptr<TfrmNewsCent> window()
    {
        auto w = std::make_unique<TfrmNewsCent>(std::make_unique<TNewsCent>(db()));
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
    // Each cell is dereferenced unchecked, so the window must put an item even where the text is
    // empty, as in the first column of a read message.
    static QStringList column(const TfrmNewsCent &w, int c)
    {
        QStringList out;
        for (int r = 0; r < w.dbgWiadomosci->rowCount(); ++r)
            out << w.dbgWiadomosci->item(r, c)->text();
        return out;
    }
};

TEST_F(NewsCentWindowTest, ListsNewestFirstWithTheNewOneInBold)
{
    auto w = window();
    EXPECT_EQ(w->lbInfo->text(), QStringLiteral("Wiadomości: 3 ; Nieprzeczytanych: 1"));
    EXPECT_EQ(column(*w, 1), QStringList({QStringLiteral("Nowe ceny paliw"), QStringLiteral("Inwentaryzacja"),
                                          QStringLiteral("Zmiana godzin otwarcia")}));
    EXPECT_EQ(column(*w, 0), QStringList({QStringLiteral("Nowa"), QString(), QString()}));
    EXPECT_EQ(column(*w, 2).first(), QStringLiteral("2024-05-31 09:15:00"));
    EXPECT_TRUE(w->dbgWiadomosci->item(0, 1)->font().bold());
    EXPECT_FALSE(w->dbgWiadomosci->item(1, 1)->font().bold());
    // Nothing has been selected yet, so this also shows that the newest message is the current one
    // when the window opens.
    EXPECT_EQ(w->mmTresc->toPlainText(), QStringLiteral("Ceny paliw od jutra:\nPb95 6,49\nON 6,59"));
    w->dbgWiadomosci->setCurrentCell(2, 1);
    EXPECT_EQ(w->mmTresc->toPlainText(), QStringLiteral("Od poniedziałku stacja czynna 6-22."));

    // Saves a picture of the window only when the environment names a folder. The first row is
    // made current again, because the check above left the last one selected.
    if (const QByteArray dir = qgetenv("VASK_SHOT_DIR"); !dir.isEmpty()) {
        w->dbgWiadomosci->setCurrentCell(0, 1);
        w->resize(900, 520);
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("wiadomosci_z_centrali.png")));
    }
}

TEST_F(NewsCentWindowTest, MarksANewMessageReadOnlyWhenTheUserSaysYes)
{
    // The cases share one database and their order matters. The first two must leave message 2
    // unread; the third marks it, after which there would be nothing left to ask about.
    const struct
    {
        int row;
        Prompt::StandardButton answer;
        int questions;
        const char *info;
        const char *status;
    } cases[] = {{0, Prompt::No, 1, "Wiadomości: 3 ; Nieprzeczytanych: 1", "0"},
                 {1, Prompt::Yes, 0, "Wiadomości: 3 ; Nieprzeczytanych: 1", "0"}, // a read one asks nothing
                 {0, Prompt::Yes, 1, "Wiadomości: 3 ; Nieprzeczytanych: 0", "1"}};
    for (const auto &c : cases) {
        // The recorder supplies the answer and collects the questions, so it has to exist before
        // Odznacz() is called. A new one for each case starts the count at zero.
        test::ZapisPromptCentrali boxes;
        boxes.odpowiedz = c.answer;
        // A new window for each case takes its state from the database and not from what the
        // previous case left on screen.
        auto w = window();
        w->dbgWiadomosci->setCurrentCell(c.row, 1);
        w->Odznacz();
        EXPECT_EQ(boxes.teksty.size(), c.questions) << c.row;
        if (c.questions) {
            EXPECT_EQ(boxes.teksty.first(), QStringLiteral("Pytanie: Czy oznaczyć wiadomość jako przeczytaną?"));
        }
        EXPECT_EQ(w->lbInfo->text(), QString::fromUtf8(c.info));
        EXPECT_EQ(rows("select status from wiadomosci where wiadomoscid = 2"), c.status);
        // The status is a plain char pointer, so one side is made a std::string to compare the
        // text and not the addresses.
        if (c.status == std::string("1")) {
            // Redrawn: no longer new, and still the current message.
            EXPECT_EQ(w->dbgWiadomosci->item(0, 0)->text(), QString());
            EXPECT_FALSE(w->dbgWiadomosci->item(0, 1)->font().bold());
            EXPECT_EQ(w->mmTresc->toPlainText(), QStringLiteral("Ceny paliw od jutra:\nPb95 6,49\nON 6,59"));
        }
    }
}

TEST_F(NewsCentWindowTest, AnUnreadableTableShowsBrak)
{
    // Renaming makes the window's query fail. The constructor must survive that and show a
    // replacement text with an empty list.
    exec(QStringLiteral("alter table wiadomosci rename to wiadomosci_stare"));
    auto w = window();
    EXPECT_EQ(w->lbInfo->text(), QStringLiteral("BRAK"));
    EXPECT_EQ(w->dbgWiadomosci->rowCount(), 0);
}

class NewsSettingsTest : public test::StationDatabaseTest
{
protected:
    test::ScopedInstallation installation;
};

TEST_F(NewsSettingsTest, APlainPasswordIsReadAndStoredSealed)
{
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    const QString web = QStringLiteral("WEBService");
    ASSERT_TRUE(reg.WriteString(web, QStringLiteral("Host"), QStringLiteral(" ftp.centrala.pl ")));
    ASSERT_TRUE(reg.WriteString(web, QStringLiteral("Password"), QStringLiteral("stare-haslo")));

    // This call both reads and writes: the host comes back without its surrounding spaces, and the
    // stored password is replaced by its sealed form. Settings that were not written give false
    // and an empty string.
    const headoffice::TNewsUstawienia u = headoffice::CzytajUstawieniaNews(reg);
    EXPECT_EQ(u.Host, QStringLiteral("ftp.centrala.pl"));
    EXPECT_EQ(u.Password, QStringLiteral("stare-haslo"));
    EXPECT_FALSE(u.PassiveMode);
    EXPECT_EQ(u.FileName, QString());
    // Reads the raw setting, past CzytajUstawieniaNews(), to see what is really stored.
    const QString stored = reg.ReadString(web, QStringLiteral("Password"), QString());
    EXPECT_TRUE(stored.startsWith(QLatin1Char('#'))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("stare-haslo")));
    EXPECT_EQ(DeSzyfr(stored), QStringLiteral("stare-haslo"));
    // The second reading starts from the sealed value and must return the same password, so
    // sealing may not be applied twice.
    EXPECT_EQ(headoffice::CzytajUstawieniaNews(reg).Password, QStringLiteral("stare-haslo"));
}

} // namespace

namespace vask::headoffice {
// Declared by hand, so the name and namespace must match the definition or the test does not link.
ModuleRegistration NewsModule();
}

namespace {

TEST(NewsModuleTest, OpensTheMessagesAndStartsTheMirrorAfterLoginUntilDone)
{
    test::RecordedOpeners openers;
    // The session has an invalid database and a null pointer, so install() may only register
    // things and must not run a query.
    ModuleSession session{QSqlDatabase(), nullptr, {}, openers};
    const ModuleRegistration m = headoffice::NewsModule();
    ASSERT_TRUE(m.install);
    m.install(session);
    EXPECT_EQ(openers.Names(), QStringList({QStringLiteral("acWiadomosciZCentrali")}));
    EXPECT_TRUE(bool(loginHandlers().afterLogin(LoginHandlers::NewsFromHeadOffice)));
    // The handlers live in a registry outside the module, so one that done() left behind would
    // stay callable after the module has finished.
    m.done();
    EXPECT_FALSE(bool(loginHandlers().afterLogin(LoginHandlers::NewsFromHeadOffice)));
}

} // namespace
