#pragma once

#include <QString>
#include <QStringList>

namespace vask::db {

// The text of one DDL file of the station schema by its name ("520_created5.sql");
// empty when there is none. The steps that create database code take its
// current form from there, so a step and a new database get the same code.
QString StationSchemaText(const QString &fileName);

// The statements of that file that begin with one of 'heads' (compared without
// regard to case and runs of blanks), in the file's order, each closed by ";\n".
QString StationSchemaStatements(const QString &fileName, const QStringList &heads);

// The other statements of that file: those that begin with none of 'heads'.
QString StationSchemaStatementsExcept(const QString &fileName, const QStringList &heads);

} // namespace vask::db
