#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::db {

// Every DDL file the program applied to a database is a row of this table:
// the file's name, the checksum of its text, when and by which program
// version. A released file is never edited: a change is a new file.
inline constexpr char kSchemaHistoryTable[] = "historiaschematu";

// One DDL file of the program: its name ("520_created5.sql") and its text.
struct SchemaFile
{
    QString name;
    QByteArray text;
};

// The files at 'paths' (the program's own resource paths), in the order of
// their names. Raises SchemaLookupError for a file that cannot be read.
QList<SchemaFile> loadSchemaFiles(const QStringList &paths);

// The SHA-256 of the text, in hexadecimal.
QString schemaChecksum(const QByteArray &text);

// The program's version as the history records it ("2.128.0").
QString schemaProgramVersion();

struct SchemaPassResult
{
    bool ok = true;
    QStringList applied; // applied by this pass, in order
    QString failedFile;  // the file the pass stopped at
    QString error;       // what the user is told when the pass stopped
};

// Brings 'db' up to 'files': the files not yet recorded are applied in name
// order, each with its history row in a transaction of its own. It stops
// before applying anything when a recorded file's text changed, and at the
// first file that fails (rolled back; nothing after it is applied). Two
// programs starting at once apply each file once. 'db' must not be in a
// transaction.
SchemaPassResult applyPendingSchemaFiles(const QSqlDatabase &db, const QList<SchemaFile> &files);

// Creates the history table (if missing) and records 'files' as applied now,
// in the caller's transaction: a new database made from them.
bool recordSchemaFiles(const QSqlDatabase &db, const QList<SchemaFile> &files, QString *error = nullptr);

} // namespace vask::db
