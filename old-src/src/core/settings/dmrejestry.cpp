/*
 * Stores a settings tree in the one table rejestr, where each row is a key (K) or a value (V) that
 * names its parent by id, with parent 0 at the root. Most methods first resolve a path with
 * PrepareSQLSelectEx, which leaves the row found in m_current and remembers its id in m_cache.
 * They then copy what they need from m_current, call CloseQueries and run their own statement by
 * id, since a later lookup resets m_current. Results are small integer codes whose meaning differs
 * from method to method. Failures go through showError to the log and to one callback shared by
 * the whole process.
 */
#include "core/settings/dmrejestry.h"

#include "core/settings/settingslog.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/log/stacktrace.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <mutex>

namespace vask {

namespace {

// readRow fetches these columns by position, so the order here and there must change together.
// PrepareSQLSelectEx also splits this text at ", " to put a table alias before each name, so the
// separator has to stay a comma and one space.
const QString kRowColumns = QStringLiteral(
    "ID, SECURITYLEVEL, PARENTKEYID, KEYTYPE, NAME, DATATYPE, DATAI, DATAF, DATAD, DATAS, DATAL");

// Guards g_onError, which belongs to the process and not to one TdmAccRejestr: setting it through
// one object changes it for the others too.
std::mutex g_errorMutex;
TdmAccRejestr::ErrorCallback g_onError;

// A statement on a session that may be inside someone's transaction, so that
// its failure does not abort that transaction.
bool execGuarded(const QSqlDatabase &db, db::SqlQuery &q, int *counter = nullptr)
{
    // Counted before the run, so statements that fail are counted as well.
    if (counter)
        ++*counter;
    return db::execTolerated(db, q);
}

// A statement time-out for the duplicate check and the insert, so that a row
// held by another workstation cannot hang the caller. Applied only when no
// transaction of someone else's is open (it would last to that one's end).
class StatementTimeout
{
public:
    StatementTimeout(const QSqlDatabase &db, int ms)
    {
        // A limit of 0 or less turns the time-out off. In both cases m_tx stays empty and finish
        // has nothing to commit.
        if (ms <= 0 || db::inTransaction(db))
            return;
        // SET LOCAL lasts until the end of the current transaction, so the limit needs a
        // transaction of its own and disappears with it.
        m_tx.emplace(db);
        if (m_tx->isActive())
            QSqlQuery(db).exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(ms));
    }
    // Commits what ran under the time-out; the server's error when that failed.
    db::DbError finish()
    {
        // Without an own transaction the result is a default DbError, which callers test with
        // isError. With one, the statement's work is kept once this commit succeeds, so a writer
        // has to look at the result.
        if (!m_tx || m_tx->commit())
            return {};
        return m_tx->error();
    }

private:
    // Empty when no time-out was applied.
    std::optional<db::Transaction> m_tx;
};

// Reads a row selected with kRowColumns. KeyType and DataType are trimmed because callers compare
// them with bare letters such as "K" and "V", which padding would defeat.
TRejestrRow readRow(const db::SqlQuery &q)
{
    TRejestrRow r;
    r.ID = q.integer(0);
    r.SecurityLevel = int(q.integer(1));
    r.ParentKeyID = q.integer(2);
    r.KeyType = q.text(3).trimmed();
    r.Name = q.text(4);
    r.DataType = q.text(5).trimmed();
    r.DataI = q.integer(6);
    r.DataF = q.value(7).toDouble();
    // A null date becomes the zero date-time, the same value that bindData stores for rows that
    // hold no date.
    r.DataD = q.isNull(8) ? RegZeroDateTime() : q.dateTime(8);
    r.DataS = q.text(9);
    r.DataL = int(q.integer(10));
    return r;
}

// Gives a name the form DecodePath gives to path elements with UpperText, trimmed and in upper
// case, so that the two can be compared directly.
QString upperName(const QString &s)
{
    return s.trimmed().toUpper();
}

// Binds every data column of an insert: the column of the type gets the
// value, the others 0, an empty text or the zero date-time.
void bindData(db::SqlQuery &q, QChar type, const QVariant &value)
{
    // The defaults come first and the switch then binds one of these placeholders again, so the
    // later value replaces the default. For type 'I' and value 5, :datai ends as 5 while the other
    // four keep 0, 0.0, the zero date or an empty text.
    q.bind(QStringLiteral(":datai"), QVariant(qint64(0)));
    q.bind(QStringLiteral(":dataf"), QVariant(0.0));
    q.bind(QStringLiteral(":datad"), QVariant(RegZeroDateTime()));
    q.bind(QStringLiteral(":datas"), QString());
    q.bind(QStringLiteral(":datal"), QVariant(0));
    // A type without a case, such as the null character NewKey passes, leaves the defaults in
    // place.
    switch (type.unicode()) {
    case 'D': q.bind(QStringLiteral(":datad"), QVariant(value.toDateTime())); break;
    case 'F': q.bind(QStringLiteral(":dataf"), QVariant(value.toDouble())); break;
    case 'I': q.bind(QStringLiteral(":datai"), QVariant(value.toLongLong())); break;
    case 'L': q.bind(QStringLiteral(":datal"), QVariant(value.toBool() ? 1 : 0)); break;
    case 'S': q.bind(QStringLiteral(":datas"), value.toString()); break;
    default: break;
    }
}

// Both callers bind :id as 0 and the row comes back through "returning", so the id that was really
// stored is read from position 0 of the result.
const QString kInsert = QStringLiteral(
    "insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype, datai, dataf, "
    "datad, datas, datal, datab, komentarz) values (:id, :securitylevel, :parentkeyid, :keytype, "
    ":name, :datatype, :datai, :dataf, :datad, :datas, :datal, :datab, :komentarz) "
    "returning id, securitylevel, parentkeyid, keytype, name, datatype, datai, dataf, datad, datas, "
    "datal, komentarz");

} // namespace

// Day zero of the Delphi and OLE date count, used here to mean "no date".
QDateTime RegZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// ---- TCacheRejestrID

int TCacheRejestrID::indexOf(const QString &sPath) const
{
    // A linear search that ignores case; the list holds one entry per text because AddID refuses a
    // second one.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(sPath, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An entry that exists keeps its old id. To replace it, DelID has to come first, as
// PrepareSQLSelectEx does when a remembered id no longer fits.
void TCacheRejestrID::AddID(const QString &sPath, qint64 aID)
{
    if (indexOf(sPath) < 0)
        m_items.append({sPath, aID});
}

// 0 means "not remembered", so an id of 0 could not be told from a miss.
qint64 TCacheRejestrID::GetID(const QString &sPath) const
{
    const int i = indexOf(sPath);
    return i < 0 ? 0 : m_items[i].second;
}

void TCacheRejestrID::DelID(const QString &sPath)
{
    const int i = indexOf(sPath);
    if (i >= 0)
        m_items.removeAt(i);
}

// ---- TdmAccRejestr

TdmAccRejestr::TdmAccRejestr(std::shared_ptr<SessionProvider> session)
    : m_session(std::move(session)), m_wait([](int ms) { QThread::msleep(ms); })
{
}

// A null session is reported and the current one stays in use.
void TdmAccRejestr::SetDBSession(std::shared_ptr<SessionProvider> session)
{
    if (!session) {
        showError(QStringLiteral("TdmAccRejestr.SetDBSession - ora=NIL !!"));
        return;
    }
    m_session = std::move(session);
}

// Without a session the result is an invalid connection that is not open, so callers can test
// isOpen without a null check.
QSqlDatabase TdmAccRejestr::database() const
{
    return m_session ? m_session->database() : QSqlDatabase();
}

void TdmAccRejestr::SetOnError(ErrorCallback callback)
{
    std::lock_guard lock(g_errorMutex);
    g_onError = std::move(callback);
}

// Writes the log line first and then tells the callback. Nothing thrown by either leaves this
// method, which lets the catch blocks below call it freely.
void TdmAccRejestr::showError(const QString &S, const QString &exceptionMessage)
{
    try {
        settingslog::regLine(exceptionMessage.isEmpty() ? S : S + QLatin1Char(' ') + exceptionMessage);
        // The callback is copied under the lock and called after its release. Called under the
        // lock, a callback that itself uses SetOnError or causes another showError would block on
        // the mutex, which is not recursive.
        ErrorCallback cb;
        {
            std::lock_guard lock(g_errorMutex);
            cb = g_onError;
        }
        if (cb)
            cb(S, exceptionMessage);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmAccRejestr"), QStringLiteral("showError: ") + S, nullptr);
    }
}

void TdmAccRejestr::logException(const QString &place, const QString &message)
{
    settingslog::exception(QStringLiteral("Rejestr"), place, message);
}

// Turns quotes and both separators into 'x' so that a name cannot split a path: "a/b" becomes
// "axb". Trimming comes last, so a name of blanks turns empty, which NewKey, ModKey and NewValue
// reject with 1.
QString TdmAccRejestr::CheckCorrectChars(const QString &Name)
{
    QString s = Name;
    for (QChar &c : s)
        if (c == QLatin1Char('\'') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('x');
    return s.trimmed();
}

// Splits a path at either separator into trimmed elements: "\Users\Jan" gives Users and Jan, or
// USERS and JAN with UpperText. Up to two leading separators are dropped.
QStringList TdmAccRejestr::DecodePath(const QString &StrPath, bool UpperText)
{
    QStringList out;
    QString s = StrPath.trimmed();
    // A path of one character gives no elements, even if that character is a letter. MakeFullPath
    // puts a slash in front, so "A" passed through it becomes "/A" and yields A.
    if (s.size() <= 1)
        return out;
    auto isSep = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    if (isSep(s[0])) {
        s.remove(0, 1);
        if (!s.isEmpty() && isSep(s[0]))
            s.remove(0, 1);
    }
    s = s.trimmed();
    // The loop takes an element when it meets the separator after it, so the last element needs
    // one too.
    if (s.isEmpty() || !isSep(s.back()))
        s.append(QLatin1Char('\\'));
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\'))
            continue;
        QString e = s.mid(start, i - start).trimmed();
        // An empty element ends the decoding: "A\\B" gives just A, and what follows the double
        // separator is dropped.
        if (e.isEmpty())
            break;
        out.append(UpperText ? e.toUpper() : e);
        start = i + 1;
    }
    return out;
}

// Puts a backslash before each element, so A and B give "\A\B" and an empty list gives an empty
// text. With DecodePath this brings a path to one form.
QString TdmAccRejestr::CodePath(const QStringList &DPath)
{
    QString s;
    for (const QString &e : DPath)
        s += QLatin1Char('\\') + e.trimmed();
    return s;
}

// Changes the separators to slashes, drops one at the end and makes sure of one at the start:
// "USERS\JAN\" with Name "X" gives "/USERS/JAN/X". An empty path and name give "/", which
// DecodePath turns into no elements.
QString TdmAccRejestr::MakeFullPath(const QString &Path, const QString &Name)
{
    QString s = Path.trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    if (!Name.isEmpty())
        s += QLatin1Char('/') + Name;
    if (!s.startsWith(QLatin1Char('/')))
        s.prepend(QLatin1Char('/'));
    return s;
}

// Splits at the last separator of either kind: "A\B/C" gives "A\B" and "C". Path and Ident are
// filled even when the result is false, which means that one of them is empty.
bool TdmAccRejestr::SeparatePathIdent(const QString &PathIdent, QString &Path, QString &Ident)
{
    const qsizetype i = std::max(PathIdent.lastIndexOf(QLatin1Char('/')), PathIdent.lastIndexOf(QLatin1Char('\\')));
    if (i < 0) {
        Path.clear();
        Ident = PathIdent;
    } else {
        Path = PathIdent.left(i);
        Ident = PathIdent.mid(i + 1);
    }
    return !Path.isEmpty() && !Ident.isEmpty();
}

// The three named levels match exactly. Above 1000 is described as read-only, while a level
// between the named ones, such as 750, gets the neutral "-" or its short form.
QString TdmAccRejestr::GetSecurityLevelDesc(int Level, bool Full)
{
    switch (Level) {
    case 1000: return Full ? QStringLiteral("Administrator") : QStringLiteral("a");
    case 500: return Full ? QStringLiteral("Serwis") : QStringLiteral("s");
    case 100: return Full ? QStringLiteral("Użytkownik") : QStringLiteral("u");
    default: break;
    }
    if (Level > 1000)
        return Full ? QStringLiteral("Tylko do odczytu") : QStringLiteral(" -  ");
    return Full ? QStringLiteral("-") : QStringLiteral(" .  ");
}

// Finds the row of a path, or of the value Name below it, and puts it in m_current. Returns 0 when
// found, 1 when no row matches, 2 without a usable connection or when a statement fails, and 3
// when the path has no elements. With CheckKind the last element must be a value if Name is given
// and a key if not.
int TdmAccRejestr::PrepareSQLSelectEx(const QString &Path, const QString &Name, bool CheckKind)
{
    // Cleared before anything else, so a result other than 0 never leaves the row of an earlier
    // lookup behind.
    m_current.reset();
    if (!m_session) {
        showError(QStringLiteral(" Session = nil ") + Path + QLatin1Char(' ') + Name);
        return 2;
    }
    try {
        QSqlDatabase db = database();
        if (!db.isValid() || !db.isOpen()) {
            showError(QStringLiteral("BRAK POŁĄCZENIA Z BAZĄ session:") + m_session->sessionName() + QLatin1Char(' ')
                      + Path + QLatin1Char(' ') + Name);
            return 2;
        }
        // In upper case because the statement compares upper(NAME) with these texts as they are
        // bound.
        QStringList elements = DecodePath(Path, true);
        if (elements.isEmpty())
            return 3;
        const bool hasValue = !Name.isEmpty();
        if (hasValue)
            elements.append(upperName(Name));

        // The table is joined to itself once per element, each alias being the child of the one
        // before. For path "\A\B" and name "c" there are R_0, R_1 and R_2: R_0 has parent 0 and
        // name A, R_1 has parent R_0.ID and name B, R_2 has parent R_1.ID and name C. Names are
        // bound as :n0 to :n2, so the statement text depends on the depth and the kind check
        // alone.
        const int n = int(elements.size());
        QString from, where;
        for (int i = 0; i < n; ++i) {
            const QString a = QStringLiteral("R_%1").arg(i);
            from += (i ? QStringLiteral(", REJESTR ") : QStringLiteral("REJESTR ")) + a;
            if (i)
                where += QStringLiteral(" AND ");
            where += QStringLiteral("upper(%1.NAME) = :n%2 AND %1.ParentKEyID = ").arg(a).arg(i);
            where += i ? QStringLiteral("R_%1.ID").arg(i - 1) : QStringLiteral("0");
            // Every element above the last has to be a key, with or without CheckKind, since a
            // value cannot lie on the way to something else.
            const bool last = i == n - 1;
            if (!last)
                where += QStringLiteral(" AND %1.KeyType = 'K'").arg(a);
            else if (CheckKind)
                where += QStringLiteral(" AND %1.KeyType = '%2'").arg(a, hasValue ? QStringLiteral("V") : QStringLiteral("K"));
        }
        // Only the last alias is selected, in the order of kRowColumns, so that readRow serves
        // this statement and the one by id alike.
        QString cols;
        for (const QString &c : kRowColumns.split(QStringLiteral(", ")))
            cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("R_%1.").arg(n - 1) + c;
        const QString sql = QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + from
                            + QStringLiteral(" WHERE ") + where;
        // The statement is part of the cache text because it carries the kind condition. A key and
        // a value may share a path, and each then has its own entry.
        const QString lookupText = sql + QLatin1Char('|') + elements.join(QLatin1Char('\\'));

        const qint64 cachedId = m_cache.GetID(lookupText);
        if (cachedId > 0) {
            // Prepared each time: kept, its first run would come a read later
            // than the path's, and a read's statements would differ from run to run.
            db::SqlQuery q(db, QStringLiteral("SELECT ") + kRowColumns + QStringLiteral(" FROM  Rejestr WHERE ID=:ID"));
            q.bind(QStringLiteral(":ID"), QVariant(cachedId));
            if (!execGuarded(db, q, &m_statements))
                throw std::runtime_error(q.error().message.toStdString());
            if (q.next()) {
                TRejestrRow r = readRow(q);
                // A row renamed since it was remembered no longer answers this path.
                if (upperName(r.Name) == elements.back()) {
                    m_current = r;
                    return 0;
                }
            }
            // The row is gone or has another name, so the id is forgotten and the full lookup
            // below decides. The name test covers the last element alone; renaming a key higher up
            // is handled by ModKey, which clears the cache.
            m_cache.DelID(lookupText);
        }

        std::optional<db::SqlQuery> own;
        // The reference may point into "own", which therefore has to live until the row has been
        // read.
        db::SqlQuery &q = lookup(db, sql, own);
        for (int i = 0; i < n; ++i)
            q.bind(QStringLiteral(":n%1").arg(i), elements[i]);
        if (!execGuarded(db, q, &m_statements))
            throw std::runtime_error(q.error().message.toStdString());
        if (!q.next())
            return 1;
        m_current = readRow(q);
        // Ids of 0 or below are not remembered, since GetID uses 0 for a miss.
        if (m_current->ID > 0)
            m_cache.AddID(lookupText, m_current->ID);
        return 0;
    } catch (const std::exception &e) {
        // A failure of either statement ends here as 2, with m_current emptied again.
        const QString msg = QString::fromStdString(e.what());
        logException(QStringLiteral("PrepareSQLSelectEx ") + Path + QLatin1Char('\\') + Name, msg);
        showError(QStringLiteral(" PrepareSQLSelecty ") + Path + QLatin1Char(' ') + Name, msg);
        m_current.reset();
        return 2;
    }
}

// Returns the statement for a lookup. The kept ones in m_lookups are used on the application's
// main thread alone; another thread, or a program without an application object, gets a fresh
// statement in "own". Sharing the kept ones between threads would let two lookups bind and read
// the same statement.
db::SqlQuery &TdmAccRejestr::lookup(const QSqlDatabase &db, const QString &sql, std::optional<db::SqlQuery> &own)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return m_lookups.query(db, sql);
    return own.emplace(db, sql);
}

// Looks for a value when IsValue is set and for a key otherwise, and translates the code: found 0,
// not found 2, empty path 1, failure 7.
int TdmAccRejestr::PrepareSQLSelect(const QString &Path, const QString &Name, bool IsValue)
{
    // Code 2 of the lookup becomes -1 on the first try, which asks for a second one, and 7 on the
    // second, which is final.
    auto map = [](int r, bool second) {
        switch (r) {
        case 0: return 0;
        case 1: return 2;
        case 3: return 1;
        default: return second ? 7 : -1;
        }
    };
    const QString ident = IsValue ? Name : QString();
    int r = map(PrepareSQLSelectEx(MakeFullPath(Path), ident, true), false);
    if (r >= 0)
        return r;
    // Reached after a failure, not after a plain "not found"; this time the path is used as the
    // caller wrote it.
    return map(PrepareSQLSelectEx(Path, ident, true), true);
}

// Tells whether a parent already has an entry of that kind and name, ignoring case. An empty
// optional means that the check itself failed, with the reason in err, so callers must test it
// before the value.
std::optional<bool> TdmAccRejestr::existsSibling(qint64 parentId, const QString &name, const QString &keyType,
                                                 db::DbError *err)
{
    QSqlDatabase db = database();
    db::SqlQuery q(db, QStringLiteral("select ") + kRowColumns
                           + QStringLiteral(" from rejestr where ParentKeyID = :ParentKeyID and "
                                            "Upper(Name) = Upper(:Name) and KeyType = :KeyType"));
    q.bind(QStringLiteral(":ParentKeyID"), QVariant(parentId));
    q.bind(QStringLiteral(":Name"), name);
    q.bind(QStringLiteral(":KeyType"), keyType);
    // Set up just before the run, because the limit applies to statements that start after it.
    StatementTimeout timeout(db, m_checkTimeoutMs);
    if (!execGuarded(db, q, &m_statements)) {
        if (err)
            *err = q.error();
        return std::nullopt;
    }
    // The answer is taken from the result before the commit ends the transaction it was read in.
    const bool found = q.next();
    timeout.finish();
    return found;
}

// Creates a key below Path, or at the root when Path is blank. Returns 0 when created, 1 for an
// empty name, 5 when the key exists, 7 on failure, or the code of the parent's lookup. Exceptions
// derived from std::exception are caught here, unlike in NewValue.
int TdmAccRejestr::NewKey(const QString &Path, int SecurityLEVEL, const QString &Name)
{
    // Names the stage reached; the catch block adds it to the message.
    QString step = QStringLiteral("[CheckCorrectChars]");
    const QString name = CheckCorrectChars(Name);
    const QString line = QStringLiteral("nowy klucz 2 \\") + Path + QLatin1Char('\\') + name;
    try {
        if (name.isEmpty()) {
            showError(line + QStringLiteral(" - pusta nazwa"));
            return 1;
        }
        // 0 is the parent that the first element of a lookup is searched under, so a key stored
        // with it is a root key.
        qint64 parent = 0;
        if (!Path.trimmed().isEmpty()) {
            step = QStringLiteral("[PrepareSQLSelect_KeyID]");
            const int r = PrepareSQLSelect_KeyID(Path);
            if (r != 0) {
                CloseQueries();
                return r;
            }
            parent = m_current->ID;
        }
        step = QStringLiteral("[sqCheckDup]");
        db::DbError err;
        const auto dup = existsSibling(parent, name, QStringLiteral("K"), &err);
        if (!dup)
            throw std::runtime_error(err.message.toStdString());
        if (*dup) {
            showError(line + QStringLiteral(" EXIT; [sqCheckDup - exit]"));
            CloseQueries();
            return 5;
        }
        step = QStringLiteral("[oqInsert]");
        QSqlDatabase db = database();
        db::SqlQuery q(db, kInsert);
        q.bind(QStringLiteral(":id"), QVariant(0));
        q.bind(QStringLiteral(":securitylevel"), QVariant(SecurityLEVEL));
        q.bind(QStringLiteral(":parentkeyid"), QVariant(parent));
        q.bind(QStringLiteral(":keytype"), QStringLiteral("K"));
        q.bind(QStringLiteral(":name"), name);
        q.bind(QStringLiteral(":datatype"), QStringLiteral("N"));
        // The null character matches no type, so a key row gets the default in each data column.
        bindData(q, QChar(), {});
        q.bindNull(QStringLiteral(":datab"), QMetaType::fromType<QByteArray>());
        q.bind(QStringLiteral(":komentarz"), QString());
        StatementTimeout timeout(db, m_insertTimeoutMs);
        if (!execGuarded(db, q, &m_statements)) {
            // Another workstation created it between the check and the insert.
            if (q.error().is(db::OraError::UniqueViolation)) {
                showError(line + QStringLiteral(" EXIT; [oqInsert - exists]"));
                CloseQueries();
                return 5;
            }
            throw std::runtime_error(q.error().message.toStdString());
        }
        // Keeps the id the server returned, for callers that ask for the last key.
        if (q.next())
            m_lastKeyId = q.integer(0);
        // The insert may have run in the time-out's transaction, so it counts once that is
        // committed; a failed commit is a failed insert.
        if (const db::DbError e = timeout.finish(); e.isError())
            throw std::runtime_error(e.message.toStdString());
        step = QStringLiteral("[oqInsert OK ] ID:") + QString::number(m_lastKeyId);
        CloseQueries();
        return 0;
    } catch (const std::exception &e) {
        const QString msg = QString::fromStdString(e.what());
        logException(QStringLiteral("NewKey"), msg);
        showError(QStringLiteral("nowy klucz 2 \\") + Path + QLatin1Char('\\') + name + QStringLiteral("  Msg:") + step, msg);
        CloseQueries();
        return 7;
    }
}

// Renames the key itself; its children refer to it by id and need no change. Returns 5 when the
// parent already has a key of that name in any case, 1 for an empty name and 7 on failure.
int TdmAccRejestr::ModKey(const QString &Path, const QString &NewName)
{
    const QString name = CheckCorrectChars(NewName);
    const QString where = Path + QLatin1Char('\\') + name;
    try {
        if (name.isEmpty()) {
            showError(QStringLiteral(" edycja klucza 2 \\") + where + QStringLiteral(" - pusta nazwa"));
            return 1;
        }
        const int r = PrepareSQLSelect_KeyID(Path);
        if (r != 0) {
            CloseQueries();
            return r;
        }
        // A copy, since the id, parent and old name are needed after the lookup is closed.
        const TRejestrRow key = *m_current;
        db::DbError err;
        const auto dup = existsSibling(key.ParentKeyID, name, QStringLiteral("K"), &err);
        if (!dup)
            throw std::runtime_error(err.message.toStdString());
        if (*dup) {
            CloseQueries();
            return 5;
        }
        if (key.Name != name) {
            QSqlDatabase db = database();
            db::SqlQuery q(db, QStringLiteral("update rejestr set name = :name where id = :id"));
            q.bind(QStringLiteral(":name"), name);
            q.bind(QStringLiteral(":id"), QVariant(key.ID));
            if (!execGuarded(db, q, &m_statements)) {
                const QString msg = q.error().message;
                logException(QStringLiteral("ModKey 1 ") + where, msg);
                showError(QStringLiteral(" edycja klucza 1 \\") + where, msg);
                CloseQueries();
                // A unique violation means the name was taken after the check above, so it gets
                // the same 5 as a duplicate found there.
                return q.error().is(db::OraError::UniqueViolation) ? 5 : 7;
            }
            // Every remembered path through the renamed key is stale now.
            m_cache.Clear();
        }
        m_lastKeyId = key.ID;
        CloseQueries();
        return 0;
    } catch (const std::exception &e) {
        const QString msg = QString::fromStdString(e.what());
        showError(QStringLiteral(" edycja klucza 2 \\") + where, msg);
        logException(QStringLiteral("ModKey 2 ") + where, msg);
        CloseQueries();
        return 7;
    }
}

// Deletes a key, with all that lies below it when Cascade is set. The result is 0 on each path,
// even for a missing key or a refused delete, so failures show up through showError alone.
int TdmAccRejestr::DelKey(const QString &Path, bool Cascade)
{
    const int r = PrepareSQLSelect_KeyID(Path);
    if (r != 0) {
        if (r == 7)
            showError(QStringLiteral("kasowanie klucza 2 \\") + Path);
        CloseQueries();
        return 0;
    }
    const TRejestrRow key = *m_current;
    // The last key becomes the parent, set before the delete is tried and so also when it is
    // refused.
    m_lastKeyId = key.ParentKeyID;
    CloseQueries();
    QSqlDatabase db = database();
    try {
        if (!Cascade) {
            // Counts direct children of both kinds, so a key with a single value is refused
            // without Cascade.
            db::SqlQuery c(db, QStringLiteral("select count(*) from rejestr where ParentKEyID = :ID"));
            c.bind(QStringLiteral(":ID"), QVariant(key.ID));
            if (!execGuarded(db, c, &m_statements) || !c.next())
                throw std::runtime_error(c.error().message.toStdString());
            if (c.integer(0) > 0) {
                showError(QStringLiteral("kasowanie klucza 1 \\") + Path + QStringLiteral(" - klucz nie jest pusty"));
                return 0;
            }
        }
        // The key and everything below it go in one statement: nothing is
        // left half deleted and no entry outlives its parent.
        db::SqlQuery q(db, QStringLiteral(
                               "with recursive sub(id) as (select cast(:ID as integer) union "
                               "select r.id from rejestr r join sub on r.ParentKEyID = sub.id) "
                               "DELETE FROM rejestr WHERE ID in (select id from sub)"));
        // This id starts the recursion. "union" drops ids already collected, so the search ends
        // even if parent links form a circle.
        q.bind(QStringLiteral(":ID"), QVariant(key.ID));
        if (!execGuarded(db, q, &m_statements))
            throw std::runtime_error(q.error().message.toStdString());
        // Paths below the deleted key may be remembered too and cannot be picked out by id, so the
        // whole cache goes.
        m_cache.Clear();
    } catch (const std::exception &e) {
        showError(QStringLiteral("kasowanie klucza 1 \\") + Path, QString::fromStdString(e.what()));
    }
    return 0;
}

// Creates the missing keys of a path from the root down. For "\A\B" it checks "\A", creates A with
// an empty prefix if needed, then does the same for B below "\A". Keys that exist keep their
// level. Returns 0 when the path exists at the end, 1 for a path without elements and 2 otherwise.
int TdmAccRejestr::CheckAndCreatePath(const QString &Path, int SecurityLEVEL)
{
    try {
        // Not in upper case, so new keys keep the spelling of the caller.
        const QStringList elements = DecodePath(Path, false);
        if (elements.isEmpty())
            return 1;
        QString prefix;
        for (const QString &e : elements) {
            const QString next = prefix + QLatin1Char('\\') + e;
            if (!PathExist(next))
                NewKey(prefix, SecurityLEVEL, e);
            prefix = next;
        }
        // NewKey's codes are not looked at in the loop because this check settles it: a key that
        // someone else created in between counts as success.
        return PathExist(prefix) ? 0 : 2;
    } catch (...) {
        return 2;
    }
}

// Changes the level of the one key; entries below it keep theirs.
int TdmAccRejestr::ModSLevel(const QString &Path, int NewSLevel)
{
    const int r = PrepareSQLSelect_KeyID(Path);
    if (r != 0) {
        CloseQueries();
        return r;
    }
    const qint64 id = m_current->ID;
    CloseQueries();
    if (!ExecSQL(QStringLiteral("Update Rejestr set SecurityLevel = :level where ID = :id"),
                 {{QStringLiteral(":level"), NewSLevel}, {QStringLiteral(":id"), id}})) {
        showError(QStringLiteral(" mod. uprawnien ") + Path);
        return 7;
    }
    return 0;
}

// Creates a value below an existing key. Returns 1 for an empty name, 2 when the path is not
// found, 5 when the value exists and 7 when the lookup fails. An error in the duplicate check, the
// insert or the commit is thrown as RegistryWriteError, so callers have to be ready for both.
int TdmAccRejestr::NewValue(const QString &Path, int SecurityLEVEL, const QString &Komentarz,
                            const QVariant &Value, QChar DataType, const QString &Name)
{
    const QString name = CheckCorrectChars(Name);
    if (name.isEmpty()) {
        showError(QStringLiteral("NewValue błąd zapisu ") + Path + QStringLiteral("\\ - pusta nazwa"));
        return 1;
    }
    const int r = PrepareSQLSelect_KeyID(Path);
    if (r != 0) {
        CloseQueries();
        return r == 7 ? 7 : 2;
    }
    const TRejestrRow parent = *m_current;
    CloseQueries();
    if (parent.KeyType != QLatin1String("K"))
        return 4;
    db::DbError err;
    // Only values are checked, so a value may have the same name as a key beside it.
    const auto dup = existsSibling(parent.ID, name, QStringLiteral("V"), &err);
    if (!dup)
        throw RegistryWriteError(err.message.toStdString());
    if (*dup)
        return 5;

    QSqlDatabase db = database();
    db::SqlQuery q(db, kInsert);
    q.bind(QStringLiteral(":id"), QVariant(0));
    q.bind(QStringLiteral(":securitylevel"), QVariant(SecurityLEVEL));
    q.bind(QStringLiteral(":parentkeyid"), QVariant(parent.ID));
    q.bind(QStringLiteral(":keytype"), QStringLiteral("V"));
    q.bind(QStringLiteral(":name"), name);
    q.bind(QStringLiteral(":datatype"), QString(DataType));
    bindData(q, DataType, Value);
    q.bindNull(QStringLiteral(":datab"), QMetaType::fromType<QByteArray>());
    q.bind(QStringLiteral(":komentarz"), Komentarz);
    StatementTimeout timeout(db, m_insertTimeoutMs);
    if (!execGuarded(db, q, &m_statements)) {
        if (q.error().is(db::OraError::UniqueViolation))
            return 5;
        throw RegistryWriteError(q.error().message.toStdString());
    }
    const bool inserted = q.next();
    if (const db::DbError e = timeout.finish(); e.isError())
        throw RegistryWriteError(e.message.toStdString());
    if (!inserted)
        showError(QStringLiteral("NewValue błąd zapisu ") + Path + QLatin1Char('\\') + name);
    return 0;
}

// Returns 0 with type and value, 3 when there is no such value and 7 when the lookup fails.
// DataType and Value are left as they were unless the result is 0.
int TdmAccRejestr::ReadValue(const QString &Path, const QString &Ident, QChar &DataType, QVariant &Value)
{
    const QString ident = CheckCorrectChars(Ident);
    const int r = PrepareSQLSelect_ValueID(Path, ident);
    if (r == 7) {
        showError(QStringLiteral("Read Value  [") + Path + QLatin1Char(' ') + ident + QStringLiteral("] -"));
        CloseQueries();
        return 7;
    }
    if (r != 0 || !m_current || m_current->KeyType != QLatin1String("V")) {
        CloseQueries();
        return 3;
    }
    // A reference into m_current, so CloseQueries has to wait until the value has been copied out.
    const TRejestrRow &row = *m_current;
    // The added 'S' makes the first character exist at all times: an empty type reads as 'S',
    // while "I" becomes "IS" and still gives 'I'.
    DataType = (row.DataType + QLatin1Char('S')).at(0);
    // 'L' comes back as a number, not as a bool. A type without a case leaves Value untouched
    // although the result is 0.
    switch (DataType.unicode()) {
    case 'D': Value = row.DataD; break;
    case 'F': Value = row.DataF; break;
    case 'I': Value = row.DataI; break;
    case 'L': Value = row.DataL; break;
    case 'S': Value = row.DataS; break;
    default: break;
    }
    CloseQueries();
    return 0;
}

// Overwrites an existing value and sets its type. Returns 0 when done or when nothing had to
// change, 2 when the value is not found, 3 when the entry is not a value and 7 on failure,
// including a row that stays locked through three attempts.
int TdmAccRejestr::ModValue(const QString &Path, const QString &Ident, const QVariant &Value, QChar DataType)
{
    const QString ident = CheckCorrectChars(Ident);
    const QString where = QLatin1Char('[') + Path + QLatin1Char(' ') + ident + QLatin1Char(']');
    try {
        const int r = PrepareSQLSelect_ValueID(Path, ident);
        if (r != 0) {
            CloseQueries();
            return r == 7 ? 7 : 2;
        }
        if (m_current->KeyType != QLatin1String("V")) {
            CloseQueries();
            return 3;
        }
        const qint64 id = m_current->ID;
        CloseQueries();

        // The column name goes into the statement text, which cannot bind it; it comes from this
        // fixed list and not from the caller. The value is converted first, so the comparison
        // below sees what would be stored.
        QString column;
        QVariant newValue;
        switch (DataType.unicode()) {
        case 'I': column = QStringLiteral("DATAI"); newValue = Value.toLongLong(); break;
        case 'F': column = QStringLiteral("DATAF"); newValue = Value.toDouble(); break;
        case 'D': column = QStringLiteral("DATAD"); newValue = Value.toDateTime(); break;
        case 'S': column = QStringLiteral("DATAS"); newValue = Value.toString(); break;
        case 'L': column = QStringLiteral("DATAL"); newValue = Value.toBool() ? 1 : 0; break;
        default: return 0; // "B" and unknown types write nothing
        }

        QSqlDatabase db = database();
        // Each attempt has its own transaction. A busy row costs at most two waits of 100 ms,
        // after the first and the second attempt.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            db::Transaction tx(db);
            db::DbError err = tx.error();
            bool ok = tx.isActive();
            if (ok) {
                // "for update" holds the row from the comparison to the commit, so nobody can
                // change it in between; "nowait" turns a locked row into an error at once instead
                // of a hanging call.
                db::SqlQuery sel(db, QStringLiteral("select ") + column
                                         + QStringLiteral(" from rejestr where id = :id for update nowait"));
                sel.bind(QStringLiteral(":id"), QVariant(id));
                ok = sel.exec();
                if (!ok) {
                    err = sel.error();
                } else if (!sel.next()) {
                    return 2; // deleted meanwhile
                } else {
                    // When the stored value equals the new one no update is sent.
                    bool same = false;
                    switch (DataType.unicode()) {
                    case 'I': same = sel.integer(0) == newValue.toLongLong(); break;
                    case 'F': same = sel.value(0).toDouble() == newValue.toDouble(); break;
                    // Compared as milliseconds since the epoch, so the same moment is equal
                    // however the two date-times express it. A null column counts as different.
                    case 'D': same = !sel.isNull(0) && sel.dateTime(0).toMSecsSinceEpoch() == newValue.toDateTime().toMSecsSinceEpoch(); break;
                    case 'S': same = sel.text(0) == newValue.toString(); break;
                    case 'L': same = !sel.isNull(0) && sel.integer(0) == newValue.toInt(); break;
                    }
                    if (!same) {
                        db::SqlQuery up(db, QStringLiteral("update rejestr set datatype = :datatype, ") + column
                                                + QStringLiteral(" = :value where id = :id"));
                        up.bind(QStringLiteral(":datatype"), QString(DataType));
                        up.bind(QStringLiteral(":value"), newValue);
                        up.bind(QStringLiteral(":id"), QVariant(id));
                        ok = up.exec();
                        if (!ok)
                            err = up.error();
                    }
                    // Also commits when nothing was written, which ends the transaction and frees
                    // the locked row.
                    if (ok) {
                        ok = tx.commit();
                        if (!ok)
                            err = tx.error();
                    }
                }
            }
            if (ok)
                return 0;
            // Ends the failed transaction before the wait, so the next attempt can begin a new
            // one.
            tx.rollback();
            // A locked row and a cancelled statement are worth another try; any other error gives
            // 7 at once.
            if (err.is(db::OraError::ResourceBusy) || err.is(db::OraError::Cancelled)) {
                showError(QStringLiteral("54 = Resource busy ") + where, err.message);
                if (attempt < 3)
                    m_wait(100);
                continue;
            }
            showError(QStringLiteral("edycja zmiennej 1 ") + where, err.message);
            return 7;
        }
        // Reached when the third attempt was still busy.
        return 7;
    } catch (const std::exception &e) {
        const QString msg = QString::fromStdString(e.what());
        logException(QStringLiteral(" ModValue ") + Path + QLatin1Char('\\') + ident, msg);
        showError(QStringLiteral("edycja zmiennej 2 ") + where, msg);
        CloseQueries();
        return 7;
    }
}

// Calls PrepareSQLSelectEx directly, so the codes here are the raw ones: 1 and 3 become 2, and a
// failed lookup becomes 7. A failed delete gives 6.
int TdmAccRejestr::DelValue(const QString &Path, const QString &Ident)
{
    const QString ident = CheckCorrectChars(Ident);
    const QString where = QLatin1Char('[') + Path + QLatin1Char(' ') + ident + QLatin1Char(']');
    const int r = PrepareSQLSelectEx(Path, ident, true);
    if (r == 1 || r == 3) {
        CloseQueries();
        return 2;
    }
    if (r != 0) {
        showError(QStringLiteral("kasowanie zmiennej ") + where + QStringLiteral(" - "));
        CloseQueries();
        return 7;
    }
    // Matters for an empty Ident: the lookup then finds the key at Path itself, and this test
    // returns 3 before that key's row could be deleted.
    if (m_current->KeyType != QLatin1String("V")) {
        CloseQueries();
        return 3;
    }
    const qint64 id = m_current->ID;
    CloseQueries();
    if (!ExecSQL(QStringLiteral("DELETE FROM rejestr WHERE ID = :ID"), {{QStringLiteral(":ID"), id}})) {
        showError(QStringLiteral("usuwanie zmiennej ") + where + QStringLiteral(" -"));
        return 6;
    }
    return 0;
}

// Replaces the comment text of a value. False covers a value that is not found as well as a
// failure; a locked row fails at once and is not tried again, unlike in ModValue.
bool TdmAccRejestr::ModKomentarz(const QString &Path, const QString &Ident, const QString &Komentarz)
{
    const QString ident = CheckCorrectChars(Ident);
    if (PrepareSQLSelect_ValueID(Path, ident) != 0) {
        CloseQueries();
        return false;
    }
    const qint64 id = m_current->ID;
    CloseQueries();
    QSqlDatabase db = database();
    db::Transaction tx(db);
    db::SqlQuery sel(db, QStringLiteral("select ID, komentarz from rejestr where ID = :ID for update nowait"));
    sel.bind(QStringLiteral(":ID"), QVariant(id));
    if (!tx.isActive() || !sel.exec()) {
        showError(QStringLiteral(" mod Komentarz 1 \\") + Path, sel.error().message);
        return false;
    }
    if (!sel.next())
        return false;
    // The row is locked by now, so the text compared cannot change before the update. Equal texts
    // skip the update but still go on to the commit.
    if (sel.text(1) != Komentarz) {
        db::SqlQuery up(db, QStringLiteral("update rejestr set KOMENTARZ = :k where ID = :ID"));
        up.bind(QStringLiteral(":k"), Komentarz);
        up.bind(QStringLiteral(":ID"), QVariant(id));
        if (!up.exec()) {
            showError(QStringLiteral(" mod Komentarz 2 \\") + Path, up.error().message);
            return false;
        }
    }
    if (!tx.commit()) {
        showError(QStringLiteral(" mod Komentarz 2 \\") + Path, tx.error().message);
        return false;
    }
    return true;
}

// An empty text can mean an empty comment, a missing value or a failed read; the failed read of
// the comment is also reported.
QString TdmAccRejestr::ReadKomentarz(const QString &Path, const QString &Ident)
{
    const QString ident = CheckCorrectChars(Ident);
    if (PrepareSQLSelect_ValueID(Path, ident) != 0) {
        CloseQueries();
        return {};
    }
    const qint64 id = m_current->ID;
    CloseQueries();
    QSqlDatabase db = database();
    db::SqlQuery q(db, QStringLiteral("select ID, komentarz from rejestr where ID = :ID"));
    q.bind(QStringLiteral(":ID"), QVariant(id));
    if (!execGuarded(db, q, &m_statements)) {
        showError(QStringLiteral(" ed. Komentarza 2 \\") + Path, q.error().message);
        return {};
    }
    return q.next() ? q.text(1) : QString();
}

// The kind is not checked, so a path whose last element is a value exists too. After a failure the
// path is tried once more as given; a second failure is reported and counts as "does not exist".
bool TdmAccRejestr::PathExist(const QString &Path)
{
    int r = PrepareSQLSelectEx(MakeFullPath(Path), {}, false);
    if (r == 2)
        r = PrepareSQLSelectEx(Path, {}, false);
    if (r == 2)
        showError(QStringLiteral(" Path Exist ") + Path);
    CloseQueries();
    return r == 0;
}

// Level is written only when the value is found, so a caller's default survives a miss.
bool TdmAccRejestr::GetSecurityLevel(const QString &PathIdent, int &Level)
{
    QString path, ident;
    // The result is not needed: both parts are filled in either case, and a text without a
    // separator becomes an ident with an empty path.
    SeparatePathIdent(PathIdent, path, ident);
    const bool found = PrepareSQLSelect_ValueID(path, CheckCorrectChars(ident)) == 0;
    if (found)
        Level = m_current->SecurityLevel;
    CloseQueries();
    return found;
}

// Lists the names of the values directly below Path, not of its subkeys, in the order of their
// ids. They are appended to SL, which is not cleared first. False means the path was not found or
// could not be looked up.
bool TdmAccRejestr::ReadKeys(const QString &Path, QStringList &SL)
{
    int r = PrepareSQLSelectEx(MakeFullPath(Path), {}, false);
    if (r != 0) {
        CloseQueries();
        return false;
    }
    const qint64 id = m_current->ID;
    CloseQueries();
    QSqlDatabase db = database();
    db::SqlQuery q(db, QStringLiteral("select Name FROM Rejestr WHERE parentkeyID = :id and KeyType = 'V' order by ID"));
    q.bind(QStringLiteral(":id"), QVariant(id));
    if (!execGuarded(db, q, &m_statements)) {
        showError(QStringLiteral(" Path Exist ") + Path, q.error().message);
        return true;
    }
    while (q.next())
        SL.append(q.text(0));
    return true;
}

// Returns the names of all direct children of any key called WORKSTATIONS, at whatever depth it
// lies, in the order of their ids. A closed connection or a failed statement gives an empty list.
QStringList TdmAccRejestr::GetWorkstationNames()
{
    QStringList names;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return names;
    db::SqlQuery q(db, QStringLiteral(
                           "select r.Id, r.Name from rejestr r where r.ParentKeyID in (select p.id from "
                           "rejestr p where upper(p.name) = 'WORKSTATIONS' and p.KeyType = 'K') order by r.Id"));
    if (!execGuarded(db, q, &m_statements)) {
        showError(QStringLiteral("GetWorkstationNames"), q.error().message);
        return names;
    }
    while (q.next())
        names.append(q.text(1));
    return names;
}

// Runs one statement for ModSLevel and DelValue. True means that it ran, not that it touched a
// row: deleting an id that is already gone also succeeds.
bool TdmAccRejestr::ExecSQL(const QString &sql, const QVariantMap &binds)
{
    QSqlDatabase db = database();
    db::SqlQuery q(db, sql);
    // The map's keys are the placeholder names with their colon, as in ":id".
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    if (!db.isOpen() || !execGuarded(db, q, &m_statements)) {
        showError(QStringLiteral("ExecSQL ") + sql, q.error().message);
        return false;
    }
    return true;
}

} // namespace vask
