#include "db/schema/headoffice/headofficeschema.h"

#include "db/schema/stationschema.h"

static void initHeadOfficeResources()
{
    Q_INIT_RESOURCE(headoffice_schema);
}

namespace vask::db {

QStringList headOfficeSchemaFiles()
{
    initHeadOfficeResources();
    // The shared pieces come from the station's own files, so that both kinds
    // of database hold the same settings tree and bit functions.
    const QStringList station = stationSchemaFiles();
    QStringList files;
    for (const QString &path : station)
        if (path.endsWith(QLatin1String("/000_base.sql")) || path.endsWith(QLatin1String("/010_settings.sql"))
            || path.endsWith(QLatin1String("/500_bit_key_functions.sql")))
            files << path;
    return files + schemaFilesIn(QStringLiteral(":/headoffice/sql"));
}

bool createHeadOfficeSchema(const QSqlDatabase &db, QString *error)
{
    return runSchemaScripts(db, headOfficeSchemaFiles(), error);
}

} // namespace vask::db
