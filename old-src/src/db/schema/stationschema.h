#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vask::db {

// The schema version a new station database is created at and the program requires.
inline constexpr int kSchemaMajor = 2;
inline constexpr int kSchemaMinor = 128;

// The DDL files of a new station database (resource paths), in the order they run.
// Each file is a script of statements; PL/pgSQL bodies use $$ quoting.
QStringList stationSchemaFiles();
// The "*.sql" files of a folder (or resource folder), in the order of their names.
QStringList schemaFilesIn(const QString &folder);

// A schema file or statement that the program's code names but the schema
// does not hold: a fault of the program, never a case to go on from.
class SchemaLookupError : public std::runtime_error
{
public:
    explicit SchemaLookupError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// The text of one DDL file by its name ("520_created5.sql"). Raises
// SchemaLookupError for a name that is not one of the files, or one that
// cannot be read.
QString stationSchemaText(const QString &fileName);

// Creates every object of the 2.128 station schema in 'db', which must be empty,
// in one transaction: on failure nothing is left and 'error' names the file and
// the database's message.
bool createStationSchema(const QSqlDatabase &db, QString *error = nullptr);

// Runs the DDL scripts 'files' (the program's resource paths) in 'db' in one
// transaction, in the order of their names, and records each in the schema
// history; on failure nothing is left and 'error' names the file and the
// database's message.
bool runSchemaScripts(const QSqlDatabase &db, const QStringList &files, QString *error = nullptr);

} // namespace vask::db
