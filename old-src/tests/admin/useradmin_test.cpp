/*
 * Tests how users and groups are saved, from the first administrator of an empty database to the
 * refusals for bad input. Each user row holds its own copy of its group's rights, so saving a
 * group or moving a user has to rewrite that copy, and the tests compare both tables. The admin
 * object acts for the user in the fixture's editor record, which a test changes to act as someone
 * else. Results are read straight from the database or proved by a login.
 */
#include "admin/passwordhash.h"
#include "admin/usersession.h"
#include "adminfixture.h"

using namespace vask;
using namespace vask::test;

namespace {
using UserAdminTest = AdminTest;
} // namespace

TEST_F(UserAdminTest, FirstAdministratorGetsGroupOneWithEveryRightAndCanLogIn)
{
    ASSERT_TRUE(admin->needsFirstAdministrator());
    UserAccount u;
    // The blanks are dropped on saving: the row and the login below use the bare name.
    u.login = QStringLiteral(" admin ");
    u.firstName = QStringLiteral("Anna");
    u.lastName = QStringLiteral("Nowak");
    ASSERT_TRUE(admin->createFirstAdministrator(u, QStringLiteral("start123"), QStringLiteral("start123")))
        << admin->errorText().toStdString();
    EXPECT_FALSE(admin->needsFirstAdministrator());
    // The account is filled in by the call: it now carries the group and the id of its new row,
    // which the checks below use.
    EXPECT_EQ(u.groupId, 1);
    EXPECT_EQ(rows("select id, nazwa, aktywny from aktor"), "1 Administratorzy 1");
    EXPECT_EQ(storedRights("aktor", 1), FullRights());
    EXPECT_EQ(storedRights("uzytkownik", u.id), FullRights());
    // The password is checked only by the prefix of its hash, since the rest differs on each run.
    EXPECT_EQ(rows("select identyfikator, imie, nazwisko, actorid, aktywny, "
                   "to_char(datadef, 'YYYY-MM-DD'), haslo like '$argon2id$%' from uzytkownik"),
              "admin Anna Nowak 1 1 2026-05-04 true");
    EXPECT_TRUE(canLogIn(QStringLiteral("admin"), QStringLiteral("start123")));

    // Only once: an active user now exists.
    UserAccount second;
    second.login = QStringLiteral("drugi");
    EXPECT_FALSE(admin->createFirstAdministrator(second, QStringLiteral("x"), QStringLiteral("x")));
    // The refused second call must add no user.
    EXPECT_EQ(rows("select count(*) from uzytkownik"), "1");
    // The group's key was given: new groups still get keys of their own.
    EXPECT_EQ(makeGroup(QStringLiteral("Kasjerzy"), {}), 2);
}

TEST_F(UserAdminTest, FirstAdministratorOverAnExistingGroupOneGivesItEveryRight)
{
    // Group 1 exists but is inactive and has no rights at all. It has to be taken over: the name
    // stays, the active flag goes from 0 to 1 and the rights are filled.
    exec("insert into aktor (id, nazwa, uprawnienia, aktywny) values (1, 'Kierownicy', null, 0)");
    exec("insert into uzytkownik (id, aktywny, identyfikator, actorid) values (0, 0, 'stary', 1)");
    ASSERT_TRUE(admin->needsFirstAdministrator()) << "an inactive user does not count";
    UserAccount u;
    u.login = QStringLiteral("admin");
    ASSERT_TRUE(admin->createFirstAdministrator(u, QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_EQ(rows("select id, nazwa, aktywny from aktor"), "1 Kierownicy 1");
    EXPECT_EQ(storedRights("aktor", 1), FullRights());
}

TEST_F(UserAdminTest, SavingAGroupCopiesItsWordsToItsUsersOnly)
{
    // Rights are given as pairs of word number and value; here word 29 is 1.
    const qint32 cashiers = makeGroup(QStringLiteral("Kasjerzy"), words({{29, 1}}));
    const qint32 managers = makeGroup(QStringLiteral("Kierownicy"), words({{36, 0x3F}}));
    const qint32 jan = makeUser(QStringLiteral("jan"), QStringLiteral("a"), cashiers);
    const qint32 ola = makeUser(QStringLiteral("ola"), QStringLiteral("b"), managers);
    // A new user already gets the copy when first saved, without the group being saved again.
    EXPECT_EQ(storedRights("uzytkownik", jan), words({{29, 1}}));

    // A copy is changed here; the tables change only when it is saved.
    UserGroup g = *admin->group(cashiers);
    g.rights = words({{29, 3}, {80, 7}});
    ASSERT_TRUE(admin->saveGroup(g)) << admin->errorText().toStdString();
    EXPECT_EQ(storedRights("aktor", cashiers), words({{29, 3}, {80, 7}}));
    EXPECT_EQ(storedRights("uzytkownik", jan), words({{29, 3}, {80, 7}}));
    // A user of another group keeps his rights when this group is saved.
    EXPECT_EQ(storedRights("uzytkownik", ola), words({{36, 0x3F}}));

    // Putting a user in a group gives it the group's words.
    UserAccount u = *admin->user(jan);
    // Moving to another group replaces the rights and does not merge them: words 29 and 80 are
    // gone afterwards.
    u.groupId = managers;
    ASSERT_TRUE(admin->saveUser(u, QString(), QString()));
    EXPECT_EQ(storedRights("uzytkownik", jan), words({{36, 0x3F}}));
    // An empty password keeps the stored one.
    EXPECT_TRUE(canLogIn(QStringLiteral("jan"), QStringLiteral("a")));
}

TEST_F(UserAdminTest, AGroupWhoseUsersCannotBeWrittenIsNotSavedEither)
{
    const qint32 cashiers = makeGroup(QStringLiteral("Kasjerzy"), words({{29, 1}}));
    const qint32 jan = makeUser(QStringLiteral("jan"), QStringLiteral("a"), cashiers);
    // Refuses updates of users only; the group's own row could still be written. Both have to
    // stand or fall together, so word 29 of the group must read 1 again after the failure, not 3.
    // Otherwise group and users would hold different rights.
    exec("create function refuse_user() returns trigger language plpgsql as $$ begin "
         "raise exception 'user locked'; end $$");
    exec("create trigger refuse_user before update on uzytkownik for each row execute function refuse_user()");
    UserGroup g = *admin->group(cashiers);
    g.rights = words({{29, 3}});
    EXPECT_FALSE(admin->saveGroup(g));
    EXPECT_TRUE(admin->errorText().contains(QStringLiteral("user locked")));
    EXPECT_EQ(storedRights("aktor", cashiers), words({{29, 1}}));
    EXPECT_EQ(storedRights("uzytkownik", jan), words({{29, 1}}));
}

TEST_F(UserAdminTest, OnlyALoggedInMemberOfGroupOneSavesUsersAndGroups)
{
    // Made while the editor may still save. It is the one group counted at the end and gives the
    // refused users below a valid group.
    const qint32 cashiers = makeGroup(QStringLiteral("Kasjerzy"), {});
    struct Row
    {
        const char *name;
        qint32 id;
        qint32 group;
    };
    // Id 0 means nobody is logged in, even with group 1; the other two are logged in but not in
    // group 1.
    const Row editors[] = {{"nobody logged in", 0, 1}, {"a user of group 2", 5, 2}, {"a user of no group", 5, 0}};
    for (const Row &r : editors) {
        SCOPED_TRACE(r.name);
        editor.ID = r.id;
        editor.ActorID = r.group;
        UserGroup g;
        g.name = QStringLiteral("Nowa");
        EXPECT_FALSE(admin->saveGroup(g));
        // The account is complete and its passwords agree, so only the editor can be the cause of
        // the refusal.
        UserAccount u;
        u.login = QStringLiteral("x");
        u.groupId = cashiers;
        EXPECT_FALSE(admin->saveUser(u, QStringLiteral("p"), QStringLiteral("p")));
    }
    EXPECT_EQ(rows("select count(*) from aktor"), "1");
    EXPECT_EQ(rows("select count(*) from uzytkownik"), "0");
}

TEST_F(UserAdminTest, AUserIsCheckedBeforeItIsSaved)
{
    const qint32 cashiers = makeGroup(QStringLiteral("Kasjerzy"), {});
    makeUser(QStringLiteral("jan"), QStringLiteral("a"), cashiers);
    struct Row
    {
        const char *name;
        const char *login;
        qint32 group;
        const char *password;
        const char *repeat;
        const char *error;
    };
    // Each row breaks one rule and has its own message. Logins are compared after trimming, so "
    // jan" clashes with jan and a single blank counts as no login. An empty password is refused
    // only because the user is new; for an existing one it keeps the old password.
    const Row rowsToTry[] = {
        {"no group", "ewa", 0, "a", "a", "Wybierz grupę użytkownika"},
        {"a group that does not exist", "ewa", 77, "a", "a", "Grupa użytkownika nie istnieje"},
        {"passwords differ", "ewa", cashiers, "a", "b", "Hasła nie są zgodne"},
        {"a new user without a password", "ewa", cashiers, "", "", "Podaj hasło"},
        {"a login that is taken", " jan", cashiers, "a", "a", "Użytkownik o takim identyfikatorze już istnieje"},
        {"no login", " ", cashiers, "a", "a", "Podaj identyfikator użytkownika"},
    };
    for (const Row &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        UserAccount u;
        u.login = QString::fromUtf8(r.login);
        u.groupId = r.group;
        EXPECT_FALSE(admin->saveUser(u, QString::fromUtf8(r.password), QString::fromUtf8(r.repeat)));
        EXPECT_EQ(admin->errorText(), QString::fromUtf8(r.error));
        // A refused account gets no id, so it still counts as new when saved again.
        EXPECT_EQ(u.id, 0);
    }
    EXPECT_EQ(rows("select count(*) from uzytkownik"), "1");
}
