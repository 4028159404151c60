/*
 * Builds and writes a FreeTDS server section, opens an ODBC connection that may use it, and copies
 * query results into a data set held in memory. FreeTdsConfText checks the values and gives the
 * text, and WriteFreeTdsConf stores it. The file takes effect when its path is set on the
 * OutsideSql object before Connect, which points FREETDSCONF at it just while the connection
 * opens. Each connection is registered with Qt under its own name, so it has to be given back
 * through CloseOdbc, even after a failed open.
 */
#include "db/session/outsidesql.h"

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "platform/installpaths.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlRecord>

namespace vask::db {

namespace {

// The counter is atomic, so callers on different threads get different names; the first is
// vask_outside_1. A repeated name would matter because addDatabase replaces a connection already
// registered under it.
QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("vask_outside_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// FreeTDS reads the file FREETDSCONF names when it connects; the earlier
// value comes back right after, so other FreeTDS connections (the head
// office's exchange among them) see the machine's files as before.
class FreeTdsConfDuringConnect
{
public:
    // The earlier value is read in the initialisers, before the body overwrites the variable. With
    // an empty path neither the constructor nor the destructor touches the environment.
    explicit FreeTdsConfDuringConnect(const QString &path)
        : m_active(!path.isEmpty()), m_had(qEnvironmentVariableIsSet(kVariable)), m_earlier(qgetenv(kVariable))
    {
        if (m_active)
            qputenv(kVariable, QFile::encodeName(path));
    }
    ~FreeTdsConfDuringConnect()
    {
        if (!m_active)
            return;
        // A variable that was set but empty differs from one that was not set at all, so the flag
        // decides between restoring and removing it.
        if (m_had)
            qputenv(kVariable, m_earlier);
        else
            qunsetenv(kVariable);
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    FreeTdsConfDuringConnect(const FreeTdsConfDuringConnect &) = delete;
    FreeTdsConfDuringConnect &operator=(const FreeTdsConfDuringConnect &) = delete;

private:
    static constexpr const char *kVariable = "FREETDSCONF";
    bool m_active;
    bool m_had;
    QByteArray m_earlier;
};

// Anchoring wraps the whole pattern, so alternatives such as "auto|[0-9]\.[0-9]" must each match
// from the first to the last character.
bool matchesWhole(const QString &value, const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch();
}

} // namespace

QString FreeTdsConfText(const FreeTdsServer &s, QString &error)
{
    error.clear();
    // Values are copied literally up to the line's end; only characters that
    // cannot end the line, open a section or start a comment are let in.
    const struct
    {
        const QString &value;
        const char *pattern;
        bool required;
        const char *what;
    } checks[] = {
        {s.section, "[A-Za-z0-9_]{1,64}", true, "nazwa sekcji"},
        {s.host, "[A-Za-z0-9][A-Za-z0-9.:_-]{0,252}", true, "serwer"},
        {s.instance, "[A-Za-z0-9_$-]{1,64}", false, "instancja"},
        {s.port, "[0-9]{1,5}", false, "port"},
        {s.tdsVersion, "auto|[0-9]\\.[0-9]", false, "wersja TDS"},
    };
    for (const auto &c : checks) {
        // An empty optional value passes and its line is left out below; an empty section or host
        // is refused. The message names the parameter but does not repeat its value.
        if ((c.required || !c.value.isEmpty()) && !matchesWhole(c.value, QString::fromLatin1(c.pattern))) {
            error = QStringLiteral("niedozwolona wartość parametru połączenia: %1").arg(QString::fromUtf8(c.what));
            return {};
        }
    }
    // The pattern has already limited the port to five digits, so toInt cannot overflow. 70000
    // passes the pattern and is refused here.
    if (!s.port.isEmpty() && (s.port.toInt() < 1 || s.port.toInt() > 65535)) {
        error = QStringLiteral("niedozwolona wartość parametru połączenia: port");
        return {};
    }
    if (!s.port.isEmpty() && !s.instance.isEmpty()) {
        error = QStringLiteral("podaj port albo nazwę instancji serwera, nie oba");
        return {};
    }
    QString t = QLatin1Char('[') + s.section + QStringLiteral("]\n\thost = ") + s.host + QLatin1Char('\n');
    if (!s.port.isEmpty())
        t += QStringLiteral("\tport = ") + s.port + QLatin1Char('\n');
    if (!s.instance.isEmpty())
        t += QStringLiteral("\tinstance = ") + s.instance + QLatin1Char('\n');
    if (!s.tdsVersion.isEmpty())
        t += QStringLiteral("\ttds version = ") + s.tdsVersion + QLatin1Char('\n');
    // These settings are added to every section, whatever the parameters.
    t += QStringLiteral("\tencryption = require\n\tca file = system\n\tcheck certificate hostname = yes\n");
    return t;
}

bool WriteFreeTdsConf(const QString &path, const QString &text, QString &error)
{
    error.clear();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir)
            || !QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            error = QStringLiteral("nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(dir));
            return false;
        }
    } else if (QFileInfo(dir).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) {
        // Another user could put his own file in its place.
        error = QStringLiteral("folder %1 może zapisywać inny użytkownik").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure in an
    // earlier step leaves an existing file as it was. The permissions are narrowed before the text
    // is written.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(text.toUtf8()) < 0 || !f.commit()) {
        error = QStringLiteral("nie można zapisać pliku %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return true;
}

QString FreeTdsConfDir()
{
    return platform::installRoot() + QStringLiteral("/tds/");
}

// The returned handle is registered even when 'error' is filled, also for an empty connection
// string, where no open is tried. The options are set before open because the driver reads them
// while connecting.
QSqlDatabase OpenOdbc(const QString &connectionString, bool readOnly, int loginTimeoutSeconds, QString &error)
{
    error.clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), newConnectionName());
    db.setDatabaseName(connectionString);
    QString options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeoutSeconds);
    if (readOnly)
        options += QStringLiteral(";SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
    db.setConnectOptions(options);
    if (connectionString.isEmpty())
        error = QStringLiteral("brak parametrów połączenia");
    else if (!db.open())
        error = WithoutPassword(db.lastError().text());
    return db;
}

void CloseOdbc(QSqlDatabase &db)
{
    // The name is taken first because the handle loses it when reset. The handle is reset before
    // removeDatabase, since Qt expects no QSqlDatabase or query to use a connection being removed.
    // A handle that was never opened has an empty name and is left alone.
    const QString name = db.connectionName();
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

// Doubling keeps a brace inside the value from ending it: a}b becomes {a}}b}.
QString OdbcValue(const QString &value)
{
    QString v = value;
    v.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString WithoutPassword(const QString &text)
{
    // The braced form is tried first, so a semicolon or doubled brace inside it does not end the
    // match: PWD={a;b}}c};UID=x becomes PWD=***;UID=x. An unbraced value runs to the next
    // semicolon.
    static const QRegularExpression password(QStringLiteral("((?:PWD|Password)\\s*=\\s*)(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString s = text;
    s.replace(password, QStringLiteral("\\1***"));
    return s;
}

Currency OdbcNumber(const QVariant &v)
{
    if (v.isNull())
        return Currency();
    // Text is parsed as a decimal without passing through a double, and a decimal comma is
    // accepted: "12,50" reads as 12.50. Text that does not parse gives the default Currency, as
    // NULL does.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return Currency::fromDecimalString(t).value_or(Currency());
    }
    return Currency::fromExtended(v.toDouble());
}

bool OdbcOutsideSql::Connect(const QString &connectionString, QString &error)
{
    // An open connection is kept as it is, whatever string is passed.
    if (IsOpen())
        return true;
    // A failed earlier attempt leaves its connection registered; closing it first removes that
    // name before m_db is overwritten.
    Close();
    // Must stay a named local: it lives until the return, so the variable is still set while
    // OpenOdbc connects.
    const FreeTdsConfDuringConnect conf(FreeTdsConf());
    m_db = OpenOdbc(connectionString, true, m_timeout, error);
    return IsOpen();
}

TMemDataSet OdbcOutsideSql::Query(const QString &sql, const OutsideParams &params, int maxRows)
{
    SqlQuery q(m_db, sql);
    for (const auto &[name, value] : params)
        q.bind(name, value);
    q.run();
    TMemDataSet out(QStringLiteral("outside"));
    const QSqlRecord rec = q.record();
    // The columns come from the result's record, so a result without rows still has its fields.
    // Their names are stored in upper case.
    for (int i = 0; i < rec.count(); ++i)
        out.AddField(rec.fieldName(i).toUpper());
    // The limit is tested before next(), so with maxRows 2 no third row is fetched.
    while ((maxRows <= 0 || out.RecordCount() < maxRows) && q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        out.AppendRow(row);
    }
    return out;
}

} // namespace vask::db
