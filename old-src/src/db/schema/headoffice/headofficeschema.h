#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::db {

// The DDL files of a head-office database, in the order they run: the
// station's base (key filling, TablesVer) turned to "Centrala", the station's
// settings tree REJESTR, then the head office's own files (SYNCH, ...).
QStringList headOfficeSchemaFiles();

// Creates the head-office schema in the empty database 'db' in one
// transaction; on failure nothing is left and 'error' says why.
bool createHeadOfficeSchema(const QSqlDatabase &db, QString *error = nullptr);

} // namespace vask::db
