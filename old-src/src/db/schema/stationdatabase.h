#pragma once

#include "db/sql/connection.h"

#include <QString>

namespace vask::db {

// Creates the database 'owner.database' on the server, owned by 'owner.user',
// and builds the station schema in it as that user, so the owner owns every
// object. 'admin' connects to the same server with the right to create
// databases. On failure the new database is dropped again and 'error' says why;
// a database of that name that already exists is refused, never touched.
bool createStationDatabase(const ConnectionParams &admin, const ConnectionParams &owner, QString *error = nullptr);

} // namespace vask::db
