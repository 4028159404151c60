/*
 * Tests the user session: a login checks the password, writes a row to the log, fills the
 * process-wide user record and runs the after-login handlers, and a logout runs its handlers,
 * closes the row and clears the record. The log row is written open, with fatallogout set, and
 * only a proper logout turns that mark off. The fixture's handlers only note their name and user
 * in a list, so the tests can check which ones ran and in what order. The last test covers the
 * password hash on its own.
 */
#include "admin/passwordhash.h"
#include "admin/usersession.h"
#include "adminfixture.h"

#include <sodium.h>

using namespace vask;
using namespace vask::test;

namespace {

class UserSessionTest : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // The group comes first, since the user is saved with its id and takes over its rights.
        group = makeGroup(QStringLiteral("Kasjerzy"), words({{22, 1}, {80, 7}}));
        userId = makeUser(QStringLiteral("jan"), QStringLiteral("tajne hasło"), group);
        // Every handler notes its slot and the user it was given.
        handlers.setAfterLogin(LoginHandlers::UserLoginAfterServers, note("servers"));
        handlers.setAfterLogin(LoginHandlers::ImportListaZRTAfterLogin, note("zrt"));
        // This handler and the two for logout depend on settings; with the defaults only the two
        // above run.
        handlers.setAfterLogin(LoginHandlers::CashierTill, note("till"));
        handlers.setBeforeLogout(LoginHandlers::CashReport, note("cash report"));
        handlers.setBeforeLogout(LoginHandlers::ReleaseTill, note("release till"));
    }

    LoginHandlers::Handler note(const char *what)
    {
        // The name is kept as a pointer, which holds because the callers pass string literals. The
        // list is reached through the fixture, so a handler must not outlive it.
        return [this, what](const TRecUzytkownikDesc &u) {
            calls << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(u.ID);
        };
    }

    // A default-made connection is not valid and stands for the fixture's own. The 7 is the
    // workstation number that the log rows show, and the times in them come from the fixture's
    // clock.
    std::unique_ptr<UserSession> session(QSqlDatabase connection = {})
    {
        return std::make_unique<UserSession>(connection.isValid() ? connection : db(), *global, 7, handlers, &clock);
    }

    // Prints fatallogout before logout: an open row ends in "1 0 null", a closed one in "0 1" and
    // the time of logout.
    std::string logRows()
    {
        return rows("select userid, workstid, to_char(logindata, 'YYYY-MM-DD HH24:MI:SS'), fatallogout, logout, "
                    "to_char(logoutdata, 'YYYY-MM-DD HH24:MI:SS') from log order by id");
    }

    qint32 group = 0;
    qint32 userId = 0;
    LoginHandlers handlers;
    QStringList calls;
};

} // namespace

TEST_F(UserSessionTest, LoginAndLogoutWriteTheLogRowAndFillAndClearTheUser)
{
    auto s = session();
    ASSERT_TRUE(s->login(QStringLiteral("  jan "), QStringLiteral("tajne hasło"))) << s->errorText().toStdString();
    // Taken by value, so these checks look at the record as it stood right after the login.
    const TRecUzytkownikDesc u = UzytkownikDesc();
    EXPECT_EQ(u.ID, userId);
    EXPECT_EQ(u.Identyfikator, QStringLiteral("jan"));
    EXPECT_EQ(u.Imie, QStringLiteral("Jan"));
    EXPECT_EQ(u.Nazwisko, QStringLiteral("Kowalski"));
    EXPECT_EQ(u.ActorID, group);
    EXPECT_EQ(u.NrKasjera, QStringLiteral("K7"));
    EXPECT_EQ(u.KasaID, 3);
    EXPECT_EQ(u.Uprawnienia, words({{22, 1}, {80, 7}}));
    EXPECT_NE(s->logId(), 0);
    // The row starts out marked as a fatal logout. If the program dies, nothing more has to be
    // written for the log to be right.
    EXPECT_EQ(logRows(), QStringLiteral("%1 7 2026-05-04 08:30:15 1 0 null").arg(userId).toStdString());

    // 3600 * 1000 ms is one hour, so the login at 08:30:15 is closed at 09:30:15.
    clock.advanceMs(3600 * 1000);
    s->logout();
    EXPECT_EQ(logRows(), QStringLiteral("%1 7 2026-05-04 08:30:15 0 1 2026-05-04 09:30:15").arg(userId).toStdString());
    EXPECT_EQ(UzytkownikDesc().ID, 0);
    EXPECT_EQ(UzytkownikDesc().Uprawnienia, TTabelaUprawnien{});
    EXPECT_EQ(s->logId(), 0);
    // A second logout has nothing to close.
    s->logout();
    // Still one row: the repeated call neither fails nor adds anything.
    EXPECT_EQ(rows("select count(*) from log"), "1");
}

TEST_F(UserSessionTest, UnknownLoginWrongPasswordAndInactiveUserAreRefusedAlike)
{
    // The last argument makes the user inactive; the password tried below is the right one.
    makeUser(QStringLiteral("ewa"), QStringLiteral("haslo"), group, false);
    // Inserted by hand, because saving through the fixture would hash the password.
    exec("insert into uzytkownik (id, aktywny, identyfikator, actorid, haslo) values (0, 1, 'jawne', 1, 'haslo')");
    // A hash of another algorithm is not the stored form either.
    ASSERT_EQ(sodium_init() >= 0, true);
    char argon2i[crypto_pwhash_STRBYTES];
    // The length 5 is that of the text without its closing zero. The hash itself is valid, so only
    // its algorithm can be the reason for the refusal.
    ASSERT_EQ(crypto_pwhash_str_alg(argon2i, "haslo", 5, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                    crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2I13),
              0);
    db::SqlQuery q(db(), QStringLiteral("insert into uzytkownik (id, aktywny, identyfikator, actorid, haslo) "
                                        "values (0, 1, 'inny', 1, :h)"));
    q.bind(QStringLiteral(":h"), QString::fromLatin1(argon2i));
    ASSERT_EXEC(q);

    struct Row
    {
        const char *name;
        const char *login;
        const char *password;
    };
    // The wrong password differs from the right one in a single letter, l for ł, and the login JAN
    // from jan only in case. The last four rows, apart from the empty login, give the matching
    // password and are refused because of the stored row.
    const Row rowsToTry[] = {
        {"unknown login", "nikt", "tajne hasło"},
        {"wrong password", "jan", "tajne haslo"},
        {"empty password", "jan", ""},
        {"login of another case", "JAN", "tajne hasło"},
        {"inactive user", "ewa", "haslo"},
        {"password stored in the clear", "jawne", "haslo"},
        {"argon2i hash", "inny", "haslo"},
        {"empty login", "", ""},
    };
    auto s = session();
    for (const Row &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(s->login(QString::fromUtf8(r.login), QString::fromUtf8(r.password)));
        // One text for all the reasons, so the answer does not tell whether the login exists.
        EXPECT_EQ(s->errorText(), UserSession::refusalText());
        EXPECT_EQ(UzytkownikDesc().ID, 0);
    }
    // A refused attempt leaves no row in the log and runs no handler.
    EXPECT_EQ(rows("select count(*) from log"), "0");
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QStringLiteral(", ")).toStdString();
}

TEST_F(UserSessionTest, ASessionKilledAfterLoginLeavesFatalLogout)
{
    {
        // The session gets a connection of its own, which can be cut while the fixture's
        // connection stays open for reading the log.
        QSqlDatabase other = database().openConnection(QStringLiteral("killed"));
        auto s = session(other);
        ASSERT_TRUE(s->login(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
        // Closed while the session still exists. When the session is destroyed at the end of the
        // block it can no longer reach the database, so the row stays as the login wrote it.
        other.close();
    }
    // No logout cleared the process-wide record, so it is done by hand to leave no user behind for
    // the next test.
    ClearUzytkownikDesc();
    EXPECT_EQ(logRows(), QStringLiteral("%1 7 2026-05-04 08:30:15 1 0 null").arg(userId).toStdString());
}

TEST_F(UserSessionTest, HandlersRunInTheirOrderUnderTheirSettings)
{
    struct Row
    {
        const char *name;
        bool tillPerCashier;
        int cashReports;      // -1: not set
        int reportAtLogout;   // -1: not set (default on)
        const char *afterLogin;
        const char *beforeLogout;
    };
    // U stands for the user's id. The till handlers follow KasaWgKasjera, at login and at logout.
    // The cash report needs RaportyKasowe on and the report at logout not switched off: with 1 and
    // unset it runs, with 1 and 0 or with 0 and 1 it does not.
    const Row rowsToTry[] = {
        {"defaults", false, -1, -1, "servers U, zrt U", ""},
        {"till per cashier", true, -1, -1, "servers U, zrt U, till U", "release till U"},
        {"cash reports, report at logout by default", false, 1, -1, "servers U, zrt U", "cash report U"},
        {"cash reports without the report at logout", false, 1, 0, "servers U, zrt U", ""},
        {"report at logout without cash reports", false, 0, 1, "servers U, zrt U", ""},
        {"all on", true, 1, 1, "servers U, zrt U, till U", "cash report U, release till U"},
    };
    const QString sprzedaz = QStringLiteral("Sprzedaz");
    for (const Row &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        // Removes what the previous row wrote; a case marked -1 needs the value to be absent, not
        // merely off.
        exec("delete from rejestr where name in ('KasaWgKasjera', 'RaportyKasowe', 'RaportKasowyPrzyWylogowywaniu')");
        global->WriteBool(sprzedaz, QStringLiteral("KasaWgKasjera"), r.tillPerCashier);
        if (r.cashReports >= 0)
            global->WriteBool(sprzedaz, QStringLiteral("RaportyKasowe"), r.cashReports == 1);
        if (r.reportAtLogout >= 0)
            global->WriteBool(sprzedaz, QStringLiteral("RaportKasowyPrzyWylogowywaniu"), r.reportAtLogout == 1);
        auto s = session();
        // Emptied before the login and again before the logout, so each list holds the handlers of
        // one step only.
        calls.clear();
        ASSERT_TRUE(s->login(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
        const QString user = QString::number(userId);
        // The replacement touches every capital U, so the handler names in the table must not
        // contain one.
        EXPECT_EQ(calls.join(QStringLiteral(", ")), QString::fromUtf8(r.afterLogin).replace(QLatin1Char('U'), user));
        calls.clear();
        s->logout();
        EXPECT_EQ(calls.join(QStringLiteral(", ")), QString::fromUtf8(r.beforeLogout).replace(QLatin1Char('U'), user));
    }
}

TEST_F(UserSessionTest, AFailedLogInsertRefusesTheLoginAndRunsNoHandler)
{
    // The password is right here; only the log row cannot be written. A login without its row must
    // not stand, so the user stays empty and no handler runs.
    exec("create function refuse_log() returns trigger language plpgsql as $$ begin "
         "raise exception 'log full'; end $$");
    exec("create trigger refuse_log before insert on log for each row execute function refuse_log()");
    auto s = session();
    EXPECT_FALSE(s->login(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
    // The database's own message is passed on, unlike the uniform text for a wrong login or
    // password.
    EXPECT_TRUE(s->errorText().contains(QStringLiteral("log full")));
    EXPECT_EQ(UzytkownikDesc().ID, 0);
    EXPECT_EQ(s->logId(), 0);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(UserSessionTest, ALoginWhileLoggedInLogsThePreviousUserOut)
{
    const qint32 other = makeUser(QStringLiteral("ola"), QStringLiteral("drugie"), group);
    auto s = session();
    ASSERT_TRUE(s->login(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
    // A refused login leaves the user logged in.
    EXPECT_FALSE(s->login(QStringLiteral("ola"), QStringLiteral("złe")));
    EXPECT_EQ(UzytkownikDesc().ID, userId);
    ASSERT_TRUE(s->login(QStringLiteral("ola"), QStringLiteral("drugie")));
    EXPECT_EQ(UzytkownikDesc().ID, other);
    // Here logout is printed before fatallogout, the other way round from logRows. The first
    // user's row is closed in the normal way and the second one is open.
    EXPECT_EQ(rows("select userid, logout, fatallogout from log order by id"),
              QStringLiteral("%1 1 0 | %2 0 1").arg(userId).arg(other).toStdString());
}

TEST_F(UserSessionTest, AHandlerThatThrowsDoesNotUndoTheLogin)
{
    // Takes the slot filled in SetUp, so "servers" is no longer noted. It is set before the
    // session is made.
    handlers.setAfterLogin(LoginHandlers::UserLoginAfterServers,
                           [](const TRecUzytkownikDesc &) { throw std::runtime_error("server gone"); });
    auto s = session();
    ASSERT_TRUE(s->login(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
    EXPECT_EQ(UzytkownikDesc().ID, userId);
    // The handler after the failing one still runs: an exception ends only its own handler.
    EXPECT_EQ(calls, QStringList{QStringLiteral("zrt %1").arg(userId)});
}

TEST_F(UserSessionTest, TheProcessWideRoutinesUseTheCurrentSession)
{
    // Without a current session the process-wide login is refused.
    SetCurrentUserSession(nullptr);
    EXPECT_FALSE(ZalogujUzytkownika(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
    auto s = session();
    // Only a plain pointer is handed over and the test keeps the ownership. It is therefore set
    // back to null at the end, before the session is destroyed.
    SetCurrentUserSession(s.get());
    EXPECT_TRUE(ZalogujUzytkownika(QStringLiteral("jan"), QStringLiteral("tajne hasło")));
    EXPECT_EQ(UzytkownikDesc().ID, userId);
    WylogujUzytkownika();
    EXPECT_EQ(UzytkownikDesc().ID, 0);
    SetCurrentUserSession(nullptr);
}

TEST(PasswordHash, StoredFormIsArgon2idAndHoldsNoClearText)
{
    const QString stored = hashPassword(QStringLiteral("zażółć gęślą"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_LE(stored.size(), 100);
    EXPECT_FALSE(stored.contains(QStringLiteral("gęślą")));
    EXPECT_NE(hashPassword(QStringLiteral("zażółć gęślą")), stored) << "a salt of its own each time";
    // Two hashes of one password differ, so a password can be checked only with passwordMatches
    // and not by hashing it again and comparing.
    EXPECT_TRUE(passwordMatches(stored, QStringLiteral("zażółć gęślą")));
    EXPECT_FALSE(passwordMatches(stored, QStringLiteral("zazolc gesla")));
    // An empty stored form matches nothing, not even an empty password, so a user without a stored
    // hash cannot log in.
    EXPECT_FALSE(passwordMatches(QString(), QString()));
    // A stored text equal to the password is no match either: there is no fallback to comparing
    // clear text.
    EXPECT_FALSE(passwordMatches(QStringLiteral("zażółć gęślą"), QStringLiteral("zażółć gęślą")));
}
