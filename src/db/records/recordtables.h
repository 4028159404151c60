#pragma once

#include "db/records/oracledaccess.h"

namespace vask::db {

// One table of the record-access layer: its table id, the table's name as it
// is passed to the table component, and the maker of its table-record type's
// accessor (NewOracleAccess<T...DAccess>). Tables sharing a record layout
// share the maker.
struct RecordTableDef
{
    int id;
    const char *tableName;
    TVxlDBAccess *(*create)(TOraTable *table);
};

// The definition of a database table id, or nullptr. Ids 21, 22, 24 and 25
// are not database tables and have no entry here (the database manager
// knows them); 0, 19, 20, 30, 33, 35, 40 and every id above 85 are unknown.
const RecordTableDef *FindRecordTable(int id);

} // namespace vask::db
