#include "db/schema/schemahistory.h"

#include "db/schema/stationschema.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vask::db {

namespace {

// One key for every program of the family that brings a database forward.
constexpr qint64 kSchemaPassLock = 0x5641534B0001;

QString historySql(const char *sql)
{
    return QString::fromLatin1(sql).arg(QLatin1String(kSchemaHistoryTable));
}

// The server's first line, without the severity the driver leaves in it.
QString serverWords(const DbError &e)
{
    QString s = e.message.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char *severity : {"ERROR:", "FATAL:"})
        if (s.startsWith(QLatin1String(severity)))
            s = s.mid(int(qstrlen(severity))).trimmed();
    return s;
}

bool ensureHistoryTable(const QSqlDatabase &db, DbError *error)
{
    SqlQuery q(db, historySql("create table if not exists %1 (\n"
                              "  nazwapliku varchar(200) not null primary key,\n"
                              "  sumakontrolna char(64) not null,\n"
                              "  zastosowano timestamp(0) not null default localtimestamp(0),\n"
                              "  wersjaprogramu varchar(40) not null\n"
                              ")"));
    if (q.exec())
        return true;
    *error = q.error();
    return false;
}

bool historyExists(const QSqlDatabase &db, bool *exists, DbError *error)
{
    SqlQuery q(db, QStringLiteral("select to_regclass(:t) is not null"));
    q.bind(QStringLiteral(":t"), QString::fromLatin1(kSchemaHistoryTable));
    if (!q.exec() || !q.next()) {
        *error = q.error();
        return false;
    }
    *exists = q.value(0).toBool();
    return true;
}

bool readHistory(const QSqlDatabase &db, QHash<QString, QString> *recorded, DbError *error)
{
    SqlQuery q(db, historySql("select nazwapliku, sumakontrolna from %1"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    while (q.next())
        recorded->insert(q.text(0), q.text(1).trimmed());
    return true;
}

bool recordFile(const QSqlDatabase &db, const SchemaFile &file, DbError *error)
{
    SqlQuery q(db, historySql("insert into %1 (nazwapliku, sumakontrolna, wersjaprogramu) values (:n, :s, :v)"));
    q.bind(QStringLiteral(":n"), file.name);
    q.bind(QStringLiteral(":s"), schemaChecksum(file.text));
    q.bind(QStringLiteral(":v"), schemaProgramVersion());
    if (q.exec())
        return true;
    *error = q.error();
    return false;
}

QString changedFileMessage(const QString &name)
{
    return QStringLiteral("Plik schematu %1 różni się od pliku zastosowanego wcześniej w tej bazie danych "
                          "(inna suma kontrolna). Wydanego pliku nie wolno zmieniać: zmiana struktur wymaga "
                          "nowego pliku. Program nie może zostać uruchomiony.")
        .arg(name);
}

QString failedFileMessage(const QString &name, const DbError &e)
{
    return QStringLiteral("Nie udało się zastosować pliku schematu %1: %2. Zmiany tego pliku zostały wycofane, "
                          "kolejne pliki nie zostały zastosowane. Program nie może zostać uruchomiony.")
        .arg(name, serverWords(e));
}

} // namespace

QList<SchemaFile> loadSchemaFiles(const QStringList &paths)
{
    QList<SchemaFile> files;
    for (const QString &path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw SchemaLookupError(QStringLiteral("plik schematu %1 nie daje się odczytać").arg(path));
        files.append({QFileInfo(path).fileName(), f.readAll()});
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const SchemaFile &a, const SchemaFile &b) { return a.name < b.name; });
    return files;
}

QString schemaChecksum(const QByteArray &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QString schemaProgramVersion()
{
    return QStringLiteral(VASK_VERSION);
}

SchemaPassResult applyPendingSchemaFiles(const QSqlDatabase &db, const QList<SchemaFile> &files)
{
    SchemaPassResult result;
    auto stop = [&result](const QString &file, const QString &message) {
        result.ok = false;
        result.failedFile = file;
        result.error = message;
        return result;
    };
    // Each file must commit on its own: inside someone's transaction it would not.
    if (inTransaction(db))
        return stop(QString(), QStringLiteral("Struktury danych nie mogą być uzupełniane w otwartej transakcji."));

    DbError error;
    bool exists = false;
    QHash<QString, QString> recorded;
    if (!historyExists(db, &exists, &error) || (exists && !readHistory(db, &recorded, &error)))
        return stop(QString(), QStringLiteral("Nie można odczytać historii schematu bazy danych: %1")
                                   .arg(serverWords(error)));
    // Every changed file is found before anything is applied.
    for (const SchemaFile &f : files) {
        const auto it = recorded.constFind(f.name);
        if (it != recorded.constEnd() && *it != schemaChecksum(f.text))
            return stop(f.name, changedFileMessage(f.name));
    }

    for (const SchemaFile &f : files) {
        if (recorded.contains(f.name))
            continue;
        Transaction tr(db);
        if (!tr.isActive())
            return stop(f.name, failedFileMessage(f.name, tr.error()));
        // Another workstation starting now waits here and then finds the file recorded.
        SqlQuery lock(db, QStringLiteral("select pg_advisory_xact_lock(:k)"));
        lock.bind(QStringLiteral(":k"), kSchemaPassLock);
        QHash<QString, QString> now;
        if (!lock.exec() || !ensureHistoryTable(db, &error) || !readHistory(db, &now, &error)) {
            if (!lock.error().message.isEmpty())
                error = lock.error();
            return stop(f.name, failedFileMessage(f.name, error));
        }
        if (now.contains(f.name)) {
            if (now.value(f.name) != schemaChecksum(f.text))
                return stop(f.name, changedFileMessage(f.name));
            continue;
        }
        const DbError failed = execScript(db, QString::fromUtf8(f.text));
        if (failed.isError())
            return stop(f.name, failedFileMessage(f.name, failed));
        if (!recordFile(db, f, &error))
            return stop(f.name, failedFileMessage(f.name, error));
        if (!tr.commit())
            return stop(f.name, failedFileMessage(f.name, tr.error()));
        result.applied << f.name;
    }
    return result;
}

bool recordSchemaFiles(const QSqlDatabase &db, const QList<SchemaFile> &files, QString *error)
{
    DbError e;
    if (!ensureHistoryTable(db, &e)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(kSchemaHistoryTable), serverWords(e));
        return false;
    }
    for (const SchemaFile &f : files) {
        if (!recordFile(db, f, &e)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(f.name, serverWords(e));
            return false;
        }
    }
    return true;
}

} // namespace vask::db
