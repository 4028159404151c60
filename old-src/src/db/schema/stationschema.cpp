#include "db/schema/stationschema.h"

#include "db/schema/schemahistory.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(station_schema);
}

namespace vask::db {

QStringList stationSchemaFiles()
{
    initSchemaResources();
    return schemaFilesIn(QStringLiteral(":/schema/sql"));
}

QStringList schemaFilesIn(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    const auto names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &n : names)
        files << dir.filePath(n);
    return files;
}

QString stationSchemaText(const QString &fileName)
{
    for (const QString &path : stationSchemaFiles()) {
        if (!path.endsWith(QLatin1Char('/') + fileName))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw SchemaLookupError(QStringLiteral("plik schematu %1 nie daje się odczytać").arg(fileName));
        return QString::fromUtf8(f.readAll());
    }
    throw SchemaLookupError(QStringLiteral("nie ma pliku schematu %1").arg(fileName));
}

bool createStationSchema(const QSqlDatabase &db, QString *error)
{
    return runSchemaScripts(db, stationSchemaFiles(), error);
}

bool runSchemaScripts(const QSqlDatabase &db, const QStringList &files, QString *error)
{
    QList<SchemaFile> loaded;
    try {
        loaded = loadSchemaFiles(files);
    } catch (const SchemaLookupError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    Transaction tr(db);
    if (!tr.isActive()) {
        if (error)
            *error = tr.error().message;
        return false;
    }
    for (const SchemaFile &f : loaded) {
        const DbError failed = execScript(db, QString::fromUtf8(f.text));
        if (failed.isError()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(f.name, failed.message);
            return false;
        }
    }
    // The database made here starts with every file recorded: the start's
    // pass then applies only what later releases add.
    if (!recordSchemaFiles(db, loaded, error))
        return false;
    if (!tr.commit()) {
        if (error)
            *error = tr.error().message;
        return false;
    }
    return true;
}

} // namespace vask::db
