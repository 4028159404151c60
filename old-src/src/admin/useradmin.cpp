/*
 * Reads and saves users and user groups, and creates the first administrator of an empty
 * installation. A save checks the editor and the input first, then opens a transaction, writes and
 * commits; returning before the commit leaves the change uncommitted. Rights flow one way, from
 * the group row to its users' rows, whichever of the two is saved. The refusals of the saving
 * methods go through fail(), which keeps the text for errorText() and returns false.
 */
#include "admin/useradmin.h"

#include "admin/passwordhash.h"
#include "core/settings/regaccess.h"
#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask {

namespace {

// Used both to decide who may save and as the key of the group made for the first administrator.
// The two must agree, or that administrator could not change anything afterwards.
constexpr qint32 kAdministrators = 1;

// Depends on the column order id, nazwa, aktywny, uprawnienia, which the selects in groups() and
// group() must both keep.
UserGroup readGroup(const db::SqlQuery &q)
{
    UserGroup g;
    g.id = qint32(q.integer(0));
    g.name = q.text(1).trimmed();
    g.active = q.integer(2) == 1;
    g.rights = db::RightsFromBytes(q.value(3).toByteArray());
    return g;
}

QVariant rightsBlob(const TTabelaUprawnien &rights)
{
    return QVariant(db::RightsToBytes(rights));
}

} // namespace

// An empty 'editor' is replaced by UzytkownikDesc, since calling an empty std::function throws.
// m_clock is a reference, so a clock passed in is not copied.
UserAdmin::UserAdmin(QSqlDatabase db, const Clock *clock, Editor editor)
    : m_db(std::move(db)),
      m_clock(clock ? *clock : systemClock()),
      m_editor(editor ? std::move(editor) : Editor(UzytkownikDesc))
{
}

bool UserAdmin::fail(const QString &text)
{
    m_error = text;
    return false;
}

// The editor is asked for on every call, so the answer follows a login or logout made during this
// object's life.
bool UserAdmin::mayAdminister() const
{
    const TRecUzytkownikDesc editor = m_editor();
    return editor.ID != 0 && editor.ActorID == kAdministrators;
}

QList<UserGroup> UserAdmin::groups()
{
    QList<UserGroup> out;
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa, aktywny, uprawnienia from aktor order by id"));
    if (!q.exec()) {
        m_error = q.error().message;
        return out;
    }
    while (q.next())
        out << readGroup(q);
    return out;
}

// An unknown id and a failed query both give nullopt, and neither sets the error text; callers
// supply their own message.
std::optional<UserGroup> UserAdmin::group(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa, aktywny, uprawnienia from aktor where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return readGroup(q);
}

// The order is a contract: ReadUserAccount reads these as columns 0..8, and the login query
// appends haslo as column 9. A column added here must be added there and shifts that index.
QString UserAccountColumns()
{
    return QStringLiteral("id, identyfikator, imie, nazwisko, actorid, nrkasjera, kasaid, aktywny, uprawnienia");
}

// Reads columns 0..8 of the current row and ignores later ones, so a query may append columns of
// its own. The caller must already have moved to a row with next().
UserAccount ReadUserAccount(const db::SqlQuery &q)
{
    UserAccount u;
    u.id = qint32(q.integer(0));
    u.login = q.text(1).trimmed();
    u.firstName = q.text(2);
    u.lastName = q.text(3);
    u.groupId = qint32(q.integer(4));
    u.cashierNumber = q.text(5);
    u.tillId = qint32(q.integer(6));
    u.active = q.integer(7) == 1; // as the login reads it
    u.rights = db::RightsFromBytes(q.value(8).toByteArray());
    return u;
}

std::optional<UserAccount> UserAdmin::user(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral("select %1 from uzytkownik where id = :id").arg(UserAccountColumns()));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return ReadUserAccount(q);
}

QList<QPair<qint32, QString>> UserAdmin::tills()
{
    QList<QPair<qint32, QString>> out;
    // A till whose aktywny is null counts as active. The id settles the order of tills with equal
    // names.
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from kasa where coalesce(aktywny, 1) = 1 order by nazwa, id"));
    if (!q.exec())
        return out;
    while (q.next())
        out.append({qint32(q.integer(0)), q.text(1)});
    return out;
}

bool UserAdmin::saveGroup(UserGroup &group)
{
    m_error.clear();
    if (!mayAdminister())
        return fail(QStringLiteral("Użytkowników i grupy zmienia tylko administrator"));
    // The name is trimmed in the caller's object before it is measured, so 20 letters and two
    // trailing spaces pass the limit below.
    group.name = group.name.trimmed();
    if (group.name.isEmpty())
        return fail(QStringLiteral("Podaj nazwę grupy"));
    if (group.name.size() > 20)
        return fail(QStringLiteral("Nazwa grupy może mieć najwyżej 20 znaków"));

    db::Transaction t(m_db);
    // Id 0 means a new group: the row is inserted with id 0 and the key it really got comes back
    // through "returning". The users' update below needs that key.
    if (group.id == 0) {
        db::SqlQuery q(m_db, QStringLiteral("insert into aktor (id, nazwa, uprawnienia, aktywny) "
                                            "values (0, :n, :u, :a) returning id"));
        q.bind(QStringLiteral(":n"), group.name)
            .bind(QStringLiteral(":u"), rightsBlob(group.rights))
            .bind(QStringLiteral(":a"), group.active ? 1 : 0);
        if (!q.exec() || !q.next())
            return fail(q.error().message);
        group.id = qint32(q.integer(0));
    } else {
        db::SqlQuery q(m_db, QStringLiteral("update aktor set nazwa = :n, uprawnienia = :u, aktywny = :a "
                                            "where id = :id"));
        q.bind(QStringLiteral(":n"), group.name)
            .bind(QStringLiteral(":u"), rightsBlob(group.rights))
            .bind(QStringLiteral(":a"), group.active ? 1 : 0)
            .bind(QStringLiteral(":id"), group.id);
        if (!q.exec())
            return fail(q.error().message);
        // PostgreSQL counts the rows matched, even when the values stay the same, so saving an
        // unchanged group gives 1. A count of 0 means the id is not there.
        if (q.numRowsAffected() != 1)
            return fail(QStringLiteral("Grupa nie istnieje"));
    }
    // Users hold their own copy of the rights, so it is renewed before the commit; otherwise they
    // would keep the old words until each was saved again. A group without users updates no row,
    // which is not an error.
    db::SqlQuery users(m_db, QStringLiteral("update uzytkownik set uprawnienia = :u where actorid = :id"));
    users.bind(QStringLiteral(":u"), rightsBlob(group.rights)).bind(QStringLiteral(":id"), group.id);
    if (!users.exec())
        return fail(users.error().message);
    if (!t.commit())
        return fail(t.error().message);
    return true;
}

// Expects the login already trimmed, as the callers do. Only reads the database; the first rule
// broken sets the error text and ends the check.
bool UserAdmin::checkAccount(const UserAccount &user, const QString &password, const QString &repeat, bool isNew)
{
    if (user.login.isEmpty())
        return fail(QStringLiteral("Podaj identyfikator użytkownika"));
    if (user.login.size() > 100 || user.firstName.size() > 20 || user.lastName.size() > 30
        || user.cashierNumber.size() > 20)
        return fail(QStringLiteral("Identyfikator, imię, nazwisko lub numer kasjera są za długie"));
    if (user.groupId == 0)
        return fail(QStringLiteral("Wybierz grupę użytkownika"));
    // Compared before the test for emptiness, so an empty password with a filled repeat is refused
    // for an existing user too. Both empty passes there and means "keep the password".
    if (password != repeat)
        return fail(QStringLiteral("Hasła nie są zgodne"));
    if (isNew && password.isEmpty())
        return fail(QStringLiteral("Podaj hasło"));
    // The user's own row is left out, so an account can be saved under its present login. Inactive
    // users are counted as well, so their logins stay taken.
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from uzytkownik where identyfikator = :l and id <> :id"));
    q.bind(QStringLiteral(":l"), user.login).bind(QStringLiteral(":id"), user.id);
    if (!q.exec() || !q.next())
        return fail(q.error().message);
    if (q.integer(0) != 0)
        return fail(QStringLiteral("Użytkownik o takim identyfikatorze już istnieje"));
    return true;
}

// Needs a transaction opened by the caller and does not commit. One of three statements is
// prepared (insert, update with password, update without); the values they share are bound after
// the choice.
bool UserAdmin::writeUser(UserAccount &user, const QString &password)
{
    const std::optional<UserGroup> g = group(user.groupId);
    if (!g)
        return fail(QStringLiteral("Grupa użytkownika nie istnieje"));
    // Whatever rights the caller filled in are replaced by the group's.
    user.rights = g->rights;
    QString hash;
    if (!password.isEmpty()) {
        hash = hashPassword(password);
        // An empty hash would select the update without a password below, and the change of
        // password would be lost without a message. It is therefore refused here.
        if (hash.isEmpty())
            return fail(QStringLiteral("Nie można zapisać hasła"));
    }
    const QDateTime now = m_clock.now();
    db::SqlQuery q(m_db);
    if (user.id == 0) {
        q.prepare(QStringLiteral("insert into uzytkownik (id, aktywny, identyfikator, imie, nazwisko, actorid, "
                                 "nrkasjera, kasaid, uprawnienia, haslo, datadef, datahasla) "
                                 "values (0, :a, :l, :i, :n, :g, :nr, :k, :u, :h, :now, :now) returning id"));
        q.bind(QStringLiteral(":h"), hash).bind(QStringLiteral(":now"), now);
    } else if (!hash.isEmpty()) {
        q.prepare(QStringLiteral("update uzytkownik set aktywny = :a, identyfikator = :l, imie = :i, nazwisko = :n, "
                                 "actorid = :g, nrkasjera = :nr, kasaid = :k, uprawnienia = :u, haslo = :h, "
                                 "datahasla = :now where id = :id returning id"));
        q.bind(QStringLiteral(":h"), hash).bind(QStringLiteral(":now"), now).bind(QStringLiteral(":id"), user.id);
    } else {
        // Leaves out haslo and datahasla, so the stored hash and the date of the password stay as
        // they were.
        q.prepare(QStringLiteral("update uzytkownik set aktywny = :a, identyfikator = :l, imie = :i, nazwisko = :n, "
                                 "actorid = :g, nrkasjera = :nr, kasaid = :k, uprawnienia = :u "
                                 "where id = :id returning id"));
        q.bind(QStringLiteral(":id"), user.id);
    }
    q.bind(QStringLiteral(":a"), user.active ? 1 : 0)
        .bind(QStringLiteral(":l"), user.login)
        .bind(QStringLiteral(":i"), user.firstName)
        .bind(QStringLiteral(":n"), user.lastName)
        .bind(QStringLiteral(":g"), user.groupId)
        .bind(QStringLiteral(":nr"), user.cashierNumber)
        .bind(QStringLiteral(":k"), user.tillId)
        .bind(QStringLiteral(":u"), rightsBlob(user.rights));
    if (!q.exec())
        return fail(q.error().message);
    // All three statements return the id, so an update that matches nothing shows up here as a
    // missing row.
    if (!q.next())
        return fail(QStringLiteral("Użytkownik nie istnieje"));
    user.id = qint32(q.integer(0));
    return true;
}

bool UserAdmin::saveUser(UserAccount &user, const QString &password, const QString &repeat)
{
    m_error.clear();
    if (!mayAdminister())
        return fail(QStringLiteral("Użytkowników i grupy zmienia tylko administrator"));
    // The login screen's name is trimmed before it is compared, so a login stored with outer
    // spaces could not be matched.
    user.login = user.login.trimmed();
    if (!checkAccount(user, password, repeat, user.id == 0))
        return false;
    db::Transaction t(m_db);
    return writeAndCommit(t, user, password);
}

// Works on a copy, so after a failed insert or commit the caller's id is still 0 and another
// attempt inserts again instead of updating a row that was never stored.
bool UserAdmin::writeAndCommit(db::Transaction &transaction, UserAccount &user, const QString &password)
{
    UserAccount saved = user;
    if (!writeUser(saved, password))
        return false;
    if (!transaction.commit())
        return fail(transaction.error().message);
    user = saved;
    return true;
}

bool UserAdmin::needsFirstAdministrator()
{
    const auto n = db::SqlQuery::scalar(m_db, QStringLiteral("select count(*) from uzytkownik where aktywny = 1"));
    // A failed query gives false, so it is not taken for an empty user table.
    return n && n->toLongLong() == 0;
}

// Does not ask mayAdminister(), because nobody can be logged in yet; the absence of active users
// is the condition instead. Id, group and active flag are overwritten whatever the caller set.
bool UserAdmin::createFirstAdministrator(UserAccount &user, const QString &password, const QString &repeat)
{
    m_error.clear();
    user.login = user.login.trimmed();
    user.id = 0;
    user.groupId = kAdministrators;
    user.active = true;
    if (!checkAccount(user, password, repeat, true))
        return false;

    db::Transaction t(m_db);
    // Two workstations starting at once must not both make one.
    db::SqlQuery lock(m_db, QStringLiteral("lock table uzytkownik in share row exclusive mode"));
    // In PostgreSQL this mode conflicts with itself and with writers, and is held to the end of
    // the transaction. The second workstation waits here, then counts the first one's user below
    // and is refused. Counting before the lock would let both see zero.
    if (!lock.exec())
        return fail(lock.error().message);
    if (!needsFirstAdministrator())
        return fail(QStringLiteral("Administrator już istnieje"));
    // An existing group 1 is made active and given full rights but keeps its name, unless that is
    // null. It must be written before the user, since writeUser() reads the group's rights back
    // within this transaction.
    db::SqlQuery g(m_db, QStringLiteral("insert into aktor (id, nazwa, uprawnienia, aktywny) values (:id, :n, :u, 1) "
                                        "on conflict (id) do update set uprawnienia = excluded.uprawnienia, "
                                        "aktywny = 1, nazwa = coalesce(aktor.nazwa, excluded.nazwa)"));
    g.bind(QStringLiteral(":id"), kAdministrators)
        .bind(QStringLiteral(":n"), QStringLiteral("Administratorzy"))
        .bind(QStringLiteral(":u"), rightsBlob(FullRights()));
    if (!g.exec())
        return fail(g.error().message);
    // The group's key was given, not drawn: keep the sequence beyond it.
    db::SqlQuery seq(m_db, QStringLiteral("select setval('seq_aktor', (select max(id) from aktor))"));
    if (!seq.exec())
        return fail(seq.error().message);
    return writeAndCommit(t, user, password);
}

RightsSwitches ReadRightsSwitches(TRegAccess &global)
{
    RightsSwitches s;
    // "BO" is a value name under Siec\StacjaKonf here, but the section name for the two switches
    // below.
    s.bo = global.ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("BO"), false);
    s.vip = global.ReadBool(QStringLiteral("BO"), QStringLiteral("VIP"), false);
    s.saleCards = global.ReadBool(QStringLiteral("BO"), QStringLiteral("KartySprzedazyListaWłączone"), false);
    return s;
}

} // namespace vask
