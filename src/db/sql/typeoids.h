#pragma once

// Type OIDs of the catalogue (pg_type.oid), fixed since PostgreSQL 7: what a
// libpq result or RowStream::columnType gives for a column.
namespace vask::db::typeoid {

enum : unsigned {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

} // namespace vask::db::typeoid
