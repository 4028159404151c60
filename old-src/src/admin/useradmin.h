#pragma once

#include "admin/rightscatalogue.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask {

class TRegAccess;
namespace db {
class SqlQuery;
class Transaction;
}

// A user group (AKTOR) as the editors show it.
struct UserGroup
{
    qint32 id = 0;          // 0 for a new group
    QString name;           // up to 20 characters
    bool active = true;
    TTabelaUprawnien rights{};
};

// A user (UZYTKOWNIK) as the editor shows it. Rights are not edited: they
// are the group's.
struct UserAccount
{
    qint32 id = 0;          // 0 for a new user
    QString login;          // IDENTYFIKATOR
    QString firstName;      // IMIE
    QString lastName;       // NAZWISKO
    qint32 groupId = 0;     // ACTORID; 0 is "no group", which is not saved
    QString cashierNumber;  // NRKASJERA
    qint32 tillId = 0;      // KASAID; 0 none
    bool active = true;
    TTabelaUprawnien rights{}; // read only
};

// The columns of UZYTKOWNIK that a UserAccount is read from, in the order
// ReadUserAccount takes them (from column 0), for "select <these> from ...".
QString UserAccountColumns();
UserAccount ReadUserAccount(const db::SqlQuery &q);

// Saving users and groups. Only a logged-in member of group 1 may save; a
// user's rights words are always its group's: saving a group copies its words
// to its users, and saving a user copies its group's, both in the same
// transaction. Passwords are stored only as hashes (passwordhash.h).
class UserAdmin
{
public:
    using Editor = std::function<TRecUzytkownikDesc()>;

    // 'clock' stamps the users' definition and password dates (the system's
    // when none is given); it must outlive the object.
    explicit UserAdmin(QSqlDatabase db, const Clock *clock = nullptr, Editor editor = {});

    // The editor is logged in and in group 1.
    bool mayAdminister() const;

    QList<UserGroup> groups();
    std::optional<UserGroup> group(qint32 id);
    std::optional<UserAccount> user(qint32 id);
    // The active tills (KASA) a user may be given: id and name.
    QList<QPair<qint32, QString>> tills();

    // Inserts (id 0; the new id is set) or updates the group and copies its
    // words to its users.
    bool saveGroup(UserGroup &group);
    // Inserts or updates the user. An empty 'password' keeps the stored one of
    // an existing user; a new user needs one. 'repeat' must equal it.
    bool saveUser(UserAccount &user, const QString &password, const QString &repeat);

    // No active user exists: the program asks for the first administrator.
    bool needsFirstAdministrator();
    // Makes group 1 with every right (FullRights) and an active user in it;
    // refused once an active user exists.
    bool createFirstAdministrator(UserAccount &user, const QString &password, const QString &repeat);

    QString errorText() const { return m_error; }

private:
    bool fail(const QString &text);
    bool checkAccount(const UserAccount &user, const QString &password, const QString &repeat, bool isNew);
    bool writeUser(UserAccount &user, const QString &password);
    // Writes the user in the open transaction and commits it; 'user' takes
    // the stored values only when both succeed.
    bool writeAndCommit(db::Transaction &transaction, UserAccount &user, const QString &password);

    QSqlDatabase m_db;
    const Clock &m_clock;
    Editor m_editor;
    QString m_error;
};

// The station switches of the group editor: Siec\StacjaKonf\BO, BO\VIP and
// BO\KartySprzedazyListaWłączone (global, default false).
RightsSwitches ReadRightsSwitches(TRegAccess &global);

} // namespace vask
