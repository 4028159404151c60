/*
 * Gives the admin tests a station database, a settings store and a UserAdmin that acts for the
 * editor record. Groups and users are made through UserAdmin's own save calls, and the other
 * helpers then read the stored rights words back or try a login. The helpers work only after
 * SetUp, which builds these objects on db().
 */
#pragma once

#include "admin/useradmin.h"
#include "admin/usersession.h"
#include "core/util/uzytkownikdesc.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::test {

// A station database with the global settings and an administrator who may
// save users and groups (the editor record; nobody is logged in).
class AdminTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the settings session and UserAdmin below both take db().
        StationDatabaseTest::SetUp();
        // The current user is shared by the whole process, so one left by an earlier test would
        // count here.
        ClearUzytkownikDesc();
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        editor.ID = 1000;
        editor.ActorID = 1;
        // The callback returns editor as it stands when called, so a test may change the record
        // after SetUp.
        admin = std::make_unique<UserAdmin>(db(), &clock, [this] { return editor; });
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        StationDatabaseTest::TearDown();
    }

    qint32 makeGroup(const QString &name, const TTabelaUprawnien &rights)
    {
        UserGroup g;
        g.name = name;
        g.rights = rights;
        EXPECT_TRUE(admin->saveGroup(g)) << admin->errorText().toStdString();
        return g.id;
    }

    qint32 makeUser(const QString &login, const QString &password, qint32 group, bool active = true)
    {
        UserAccount u;
        u.login = login;
        u.firstName = QStringLiteral("Jan");
        u.lastName = QStringLiteral("Kowalski");
        u.groupId = group;
        u.cashierNumber = QStringLiteral("K7");
        u.tillId = 3;
        u.active = active;
        EXPECT_TRUE(admin->saveUser(u, password, password)) << admin->errorText().toStdString();
        return u.id;
    }

    // Logs in and out again on a session of its own, with no handlers.
    bool canLogIn(const QString &login, const QString &password)
    {
        LoginHandlers none;
        UserSession s(db(), *global, 1, none);
        const bool ok = s.login(login, password);
        s.logout();
        return ok;
    }

    TTabelaUprawnien storedRights(const char *table, qint32 id)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; only the id is
        // bound.
        db::SqlQuery q(db(), QStringLiteral("select uprawnienia from %1 where id = :id").arg(QLatin1String(table)));
        q.bind(QStringLiteral(":id"), id);
        // A failed query or a missing row gives all-zero words, the same as a row without rights.
        if (!q.exec() || !q.next())
            return {};
        return db::RightsFromBytes(q.value(0).toByteArray());
    }

    // Sections not listed stay zero, and one listed twice keeps its last value. The bits come
    // unsigned, so 0x80000000 can be written as it is and lands in the sign bit of the stored
    // word. The section is used as an index unchecked.
    static TTabelaUprawnien words(std::initializer_list<std::pair<int, quint32>> set)
    {
        TTabelaUprawnien w{};
        for (const auto &[section, bits] : set)
            w[size_t(section)] = qint32(bits);
        return w;
    }

    ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(8, 30, 15))};
    TRecUzytkownikDesc editor;
    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<UserAdmin> admin;
};

} // namespace vask::test
