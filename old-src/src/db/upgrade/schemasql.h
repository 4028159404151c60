#pragma once

#include <QString>
#include <QStringList>

namespace vask::db {

// The text of one DDL file of the station schema by its name ("520_created5.sql");
// an unknown name raises SchemaLookupError (stationschema.h). The steps that create database code take its
// current form from there, so a step and a new database get the same code.
QString StationSchemaText(const QString &fileName);

// The statements of that file that begin with one of 'heads' (compared without
// regard to case and runs of blanks), in the file's order, each closed by ";\n".
// A head that begins no statement of the file raises SchemaLookupError.
QString StationSchemaStatements(const QString &fileName, const QStringList &heads);

// The other statements of that file: those that begin with none of 'heads'
// (each of which must begin one, as above).
QString StationSchemaStatementsExcept(const QString &fileName, const QStringList &heads);

} // namespace vask::db
