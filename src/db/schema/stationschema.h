#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::db {

// The schema version a new station database is created at and the program requires.
inline constexpr int kSchemaMajor = 2;
inline constexpr int kSchemaMinor = 128;

// The DDL files of a new station database (resource paths), in the order they run.
// Each file is a script of statements; PL/pgSQL bodies use $$ quoting.
QStringList stationSchemaFiles();
// The "*.sql" files of a folder (or resource folder), in the order of their names.
QStringList schemaFilesIn(const QString &folder);

// Creates every object of the 2.128 station schema in 'db', which must be empty,
// in one transaction: on failure nothing is left and 'error' names the file and
// the database's message.
bool createStationSchema(const QSqlDatabase &db, QString *error = nullptr);

// Runs the DDL scripts 'files' (resource or file paths) in 'db' in one
// transaction, in the order given; on failure nothing is left and 'error' names
// the file and the database's message.
bool runSchemaScripts(const QSqlDatabase &db, const QStringList &files, QString *error = nullptr);

} // namespace vask::db
