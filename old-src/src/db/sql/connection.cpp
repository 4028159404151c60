#include "db/sql/connection.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimeZone>

#include <clocale>
#include <locale.h>
#include <poll.h>

#include <libpq-fe.h>

namespace vask::db {

namespace {

// Runs 'body' with the C locale on this thread, so that libpq's texts and the
// system's error strings come in English whatever the machine's language.
template <class Body>
auto inCLocale(Body body)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    locale_t previous = c ? uselocale(c) : locale_t(nullptr);
    auto result = body();
    if (c) {
        uselocale(previous);
        freelocale(c);
    }
    return result;
}

} // namespace

QString sessionTimeZone(const ConnectionParams &params)
{
    if (!params.timeZone.isEmpty())
        return params.timeZone;
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() ? QStringLiteral("UTC") : QString::fromUtf8(id);
}

QSqlDatabase openPostgres(const QString &connectionName, const ConnectionParams &params, DbError *error)
{
    if (QSqlDatabase::contains(connectionName))
        closeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(params.connectTimeoutSecs));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        const DbError e = connectFailure(params, DbError::fromQSqlError(db.lastError()).message);
        if (error)
            *error = e.isError() ? e : DbError::fromQSqlError(db.lastError());
        return db;
    }
    const DbError failed = applySessionSettings(db, params);
    if (failed.isError()) {
        db.close();
        if (error)
            *error = failed;
        return db;
    }
    if (error)
        *error = {};
    return db;
}

DbError applySessionSettings(const QSqlDatabase &db, const ConnectionParams &params)
{
    // The settings the rest of the program relies on; a session without one of
    // them would read or write other values than it means.
    QSqlQuery q(db);
    const QString settings[] = {
        QStringLiteral("SET client_encoding = 'UTF8'"),
        QStringLiteral("SET DateStyle = 'ISO, YMD'"),
        // Notices ("already exists, skipping") are not for the terminal.
        QStringLiteral("SET client_min_messages = warning"),
        // The program's statements are short: compiling one costs more than
        // it saves, and a statement the planner overestimates (its period
        // given by a subquery) would spend tens of ms compiling.
        QStringLiteral("SET jit = off"),
    };
    DbError failed;
    for (const QString &sql : settings) {
        if (!q.exec(sql)) {
            failed = DbError::fromQSqlError(q.lastError());
            break;
        }
    }
    if (!failed.isError()) {
        // The zone is a value: set through set_config, never spliced in.
        q.prepare(QStringLiteral("select set_config('TimeZone', ?, false)"));
        q.addBindValue(sessionTimeZone(params));
        if (!q.exec())
            failed = DbError::fromQSqlError(q.lastError());
    }
    q.finish();
    return failed;
}

void closeConnection(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

pg_conn *pgConnection(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.data());
}

DbError connectFailureFromText(const QString &libpqText, bool localSocket, const QString &message)
{
    DbError e;
    e.message = message.isEmpty() ? libpqText.trimmed() : message;
    // With the errors reduced to severity and SQLSTATE, a server's answer is a
    // line "<severity>:  <SQLSTATE>" (the severity in the server's language);
    // the last attempt's line counts.
    static const QRegularExpression stateLine(QStringLiteral(":\\s+([0-9A-Z]{5})\\s*$"),
                                              QRegularExpression::MultilineOption);
    QString state;
    for (auto it = stateLine.globalMatch(libpqText); it.hasNext();)
        state = it.next().captured(1);
    if (!state.isEmpty()) {
        e.sqlState = state;
        return e;
    }
    const QString t = libpqText.toLower();
    if (t.contains(QLatin1String("timeout expired")))
        e.unreachable = Unreachable::NoAnswer;
    else if (t.contains(QLatin1String("connection refused")))
        e.unreachable = localSocket ? Unreachable::LocalServerDown : Unreachable::NoListener;
    else if (localSocket && t.contains(QLatin1String("no such file or directory")))
        e.unreachable = Unreachable::LocalServerDown;
    else if (t.contains(QLatin1String("could not translate host name")) || t.contains(QLatin1String("no route to host"))
             || t.contains(QLatin1String("network is unreachable")))
        e.unreachable = Unreachable::NoAnswer;
    return e;
}

DbError connectFailure(const ConnectionParams &params, const QString &message)
{
    const QByteArray host = params.host.toUtf8();
    const QByteArray port = QByteArray::number(params.port);
    const QByteArray dbname = params.database.toUtf8();
    const QByteArray user = params.user.toUtf8();
    const QByteArray password = params.password.toUtf8();
    const QByteArray timeout = QByteArray::number(params.connectTimeoutSecs);
    const char *keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
    const char *values[] = {host.constData(), port.constData(), dbname.constData(), user.constData(),
                            password.constData(), timeout.constData(), nullptr};
    struct Outcome
    {
        bool connected = false;
        QString text;
    };
    const Outcome o = inCLocale([&] {
        Outcome out;
        PGconn *conn = PQconnectStartParams(keys, values, 0);
        if (!conn)
            return out;
        // Set before the first poll, so that the startup's error comes as SQLSTATE.
        PQsetErrorVerbosity(conn, PQERRORS_SQLSTATE);
        QDeadlineTimer deadline(qint64(qMax(1, params.connectTimeoutSecs)) * 1000 + 1000);
        PostgresPollingStatusType st = PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
        while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED && !deadline.hasExpired()) {
            pollfd p{PQsocket(conn), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
            if (p.fd < 0)
                break;
            if (poll(&p, 1, int(qMin<qint64>(deadline.remainingTime(), 1000))) == 0)
                continue;
            st = PQconnectPoll(conn);
        }
        out.connected = PQstatus(conn) == CONNECTION_OK;
        out.text = out.connected ? QString()
                   : st == PGRES_POLLING_FAILED ? QString::fromUtf8(PQerrorMessage(conn))
                                                : QStringLiteral("timeout expired");
        PQfinish(conn);
        return out;
    });
    if (o.connected)
        return {};
    const bool localSocket = params.host.isEmpty() || params.host.startsWith(QLatin1Char('/'))
                             || params.host.startsWith(QLatin1Char('@'));
    return connectFailureFromText(o.text, localSocket, message);
}

} // namespace vask::db
