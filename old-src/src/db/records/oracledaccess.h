#pragma once

#include "db/records/vxldbaccess.h"
#include "db/sql/dberror.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace vask::db {

class SqlQuery;

// Column types as the record layer tells them apart. Only String matters to
// the search logic; the others are kept for callers that ask.
enum class FieldType : quint8 {
    Unknown = 0,
    String = 1,
    SmallInt = 2,
    Integer = 3,
    Boolean = 5,
    Float = 6,
    Date = 9,
    DateTime = 11,
    Blob = 15,
    LargeInt = 25,
    Numeric = 37,
};

// The columns of one table as the catalogue gives them, in column order.
// Names are matched without regard to case, as the database does for
// unquoted names.
class TFieldsInfo
{
public:
    struct Info
    {
        QString name;      // as the catalogue spells it
        FieldType type = FieldType::Unknown;
        bool notNull = false;
    };

    void AddInfo(const QString &name, FieldType type, bool notNull = false);
    // The stored type, or 0 (Unknown) for a name not in the list.
    FieldType GetTypeOfField(const QString &name) const;
    // The column's position, or -1.
    int IndexOf(const QString &name) const;
    const Info &At(int index) const { return m_infos[size_t(index)]; }
    int Count() const { return int(m_infos.size()); }
    void Clear();

private:
    std::vector<Info> m_infos;
    QHash<QString, int> m_index; // lower-case name -> position
};

struct Cond;
class CondBuilder;

// The rows one accessor holds: a page of the rows that share one value of the
// key's first column, in fetch order, with the current row in it.
struct TOraPosition
{
    std::vector<std::vector<QVariant>> rows;
    int current = -1;
    bool active = false;
    bool ascending = true;
    // The page holds every row of its first key value before (after) its
    // rows in key order, so a move past that end need not look there.
    bool wholeBefore = false;
    bool wholeAfter = false;

    bool HasCurrentRow() const { return active && current >= 0 && current < int(rows.size()); }
    void Close()
    {
        active = false;
        current = -1;
        rows.clear();
    }
};

// The table component of one record-access table id and mode: the table's
// columns, read once from the catalogue, the row a write is building and the
// prepared statements. Every accessor on the component keeps its own
// position, so accessors of one table may walk it interleaved.
class TOraTable
{
public:
    TOraTable(const QSqlDatabase &session, const QString &tableName);
    ~TOraTable();
    TOraTable(const TOraTable &) = delete;
    TOraTable &operator=(const TOraTable &) = delete;

    const QString &TableName() const { return m_tableName; }
    QSqlDatabase Session() const { return m_session; }

    // Reads the columns from the catalogue (once). False when the table is not
    // there or the catalogue cannot be read; 'error' tells why.
    bool LoadFields(QString *error = nullptr);
    const TFieldsInfo &FieldsInfo() const { return m_fields; }
    // The table's name as written into statements, schema-qualified and quoted.
    const QString &QualifiedName() const { return m_qualified; }

    // Whether any accessor on the component holds rows; Close drops the rows
    // of all of them (their next move answers 8), as giving the table back does.
    bool Active() const;
    void Close();

    // The value of column 'column' (a FieldsInfo position) in the row being
    // read into a record; only valid inside ReadRecord.
    const QVariant &Value(int column) const;

    // The row being written by WriteRecord, column by column.
    void SetEditValue(int column, const QVariant &value);
    bool HasEditValue(int column) const;

    // Internal to the backend.
    std::vector<QVariant> &EditRow() { return m_edit; }
    std::vector<bool> &EditSet() { return m_editSet; }
    void SetReadRow(const std::vector<QVariant> *row) { m_read = row; }
    void Attach(TOraPosition *position);
    void Detach(TOraPosition *position);
    // A prepared statement kept for the life of the component.
    SqlQuery &Statement(const QString &sql);

private:
    QSqlDatabase m_session;
    QString m_tableName;
    QString m_qualified;
    bool m_fieldsLoaded = false;
    TFieldsInfo m_fields;
    const std::vector<QVariant> *m_read = nullptr;
    std::vector<TOraPosition *> m_positions;
    std::vector<QVariant> m_edit;
    std::vector<bool> m_editSet;
    QHash<QString, std::shared_ptr<SqlQuery>> m_statements;
};

// The record-access object over one table of the station database. Each
// positioning fetches rows that share one value of the key's first column, in
// key order, at most PageRows of them (keyset pages continued by the key and
// the row's ID), and moving past the end of a page fetches the next page or
// the next value's rows; a walk that goes on past whole values fetches pages
// that run on over the following values. A walk holds one page whatever the
// table's size.
// Order and comparison use the columns' own collation; NULL sorts after every
// value (last ascending, first descending), in every column type, and an
// empty text is NULL: a text key column holding '' (rows written by other
// programs) sorts, groups and compares as NULL. Values are always bound;
// column names come only from the table-record type's lists and are checked
// against the catalogue.
//
// A page of a large group is an index range scan when the table has an index
// on the key's columns followed by ID; otherwise each page scans the group.
//
// A table-record type (see recordfamily.h) supplies SetKey, SetKeyValues,
// WriteRecord and ReadRecord; everything else is common.
//
// Statuses: 0 found or done; 4 no row with that key (GetEqual, Update,
// Delete); 7 GetNext/GetPrevious by another key than the last search; 8 no
// current row (also right after Update and Delete); 9 end of data; -2 the
// database refused an insert or update: nothing was stored and an enclosing
// transaction stays usable (unless guarded writes are off). Unknown key
// numbers, unknown FreeAccess codes, GetPos/GoToPos, a refused delete and
// lost connections raise AccessError.
class TOracleDAccess : public TVxlDBAccess
{
public:
    // The most rows one accessor holds at a time.
    static constexpr int PageRows = 500;

    TOracleDAccess();
    ~TOracleDAccess() override;

    // Binds the accessor to its table component and reads the table's columns.
    // False (the accessor unusable) without a table or when the table is not
    // in the database.
    bool Init(TOraTable *table);

    void Done() override;

    using TVxlDBAccess::Delete;
    using TVxlDBAccess::DeleteRecord;
    using TVxlDBAccess::FreeAccess;
    using TVxlDBAccess::GetEqual;
    using TVxlDBAccess::GetFirst;
    using TVxlDBAccess::GetLast;
    using TVxlDBAccess::GetNext;
    using TVxlDBAccess::GetPrevious;

    qint16 FreeAccess(int operation, void *&record, int keyNumber) override;
    qint16 GetEqual(void *&record, int keyNumber) override;
    qint16 Insert(void *record) override;
    qint16 Update(void *record) override;
    qint16 Delete(void *&record) override;
    qint16 DeleteRecord(void *&record) override;
    qint16 GetFirst(void *&record, int keyNumber) override;
    qint16 GetLast(void *&record, int keyNumber) override;
    qint16 GetPrevious(void *&record, int keyNumber) override;
    qint16 GetNext(void *&record, int keyNumber) override;
    qint16 GetPos(void *&position) override;
    qint16 GoToPos(void *&record, void *position, int keyNumber) override;
    qint16 Close(const QString &fileSpec) override;

    TOraTable *Table = nullptr;
    QVariantList KeyValues;   // one value per key column, in column order
    QString KeyFields;        // the current key's columns joined by ";"
    QString TableName;
    QStringList KeyFieldList; // KeyFields split at ";"
    bool Descending = false;

    // The columns the table-record type names (fields and keys) that the table
    // lacks; empty when the type fits its table.
    virtual QStringList MissingColumns() const { return {}; }

    // The error of the last write the database refused (status -2).
    const DbError &LastWriteError() const { return m_writeError; }

    // Guarded writes (the default) run each insert and update inside an open
    // transaction under a savepoint of its own, so a refused row leaves the
    // transaction usable. A writer whose failure rolls the whole transaction
    // back anyway switches them off for its length.
    void SetGuardedWrites(bool on) { m_guardedWrites = on; }
    bool GuardedWrites() const { return m_guardedWrites; }

    // Rows the accessor holds now, and the most it held since the last reset.
    int RowsHeld() const { return int(m_position.rows.size()); }
    int PeakRowsHeld() const { return m_peakRows; }
    void ResetPeakRowsHeld() { m_peakRows = RowsHeld(); }

    // Writes sent together with others (db/sql/pipeline.h): the statement of
    // an insert, update (by key 0) or delete (by key 0) of 'record', with $n
    // placeholders; raise AccessError where Insert and Update answer -2.
    struct PreparedWrite
    {
        QString sql;
        QVariantList params;
    };
    PreparedWrite PrepareInsert(const void *record);
    PreparedWrite PrepareUpdate(const void *record);
    PreparedWrite PrepareDelete(const void *record);
    // Takes the answer of a prepared insert or update into the record, as
    // Insert and Update do, and answers their status (4: no row updated).
    struct WriteAnswer
    {
        bool ok = false;
        DbError error;
        const std::vector<QVariant> *row = nullptr; // the stored row sent back
    };
    qint16 TakeWritten(void *record, const WriteAnswer &answer, bool update);

protected:
    // For the table-record types: the column's position in the table, or an
    // AccessError naming the missing column.
    int ColumnIndex(const QString &column) const;

private:
    struct KeyCol
    {
        QString sql;   // quoted name
        bool text = false;
        bool notNull = false;
    };
    struct Range;

    void SetCurrentKey(int keyNumber);
    qint16 Search(int code, void *record, int keyNumber);
    qint16 Move(bool forward, void *record, int keyNumber);
    // The next page beyond the given key values (and row ID).
    bool FetchBeyond(const QVariantList &values, bool forward, bool withRowId);
    bool FetchRemainder(const QVariantList &values, const QString &op, bool ascending, bool withRowId);
    bool FetchAdjacentValue(const QVariant &first, bool ascending);
    bool FetchNullGroup(bool ascending);
    bool FetchEqual(const QVariantList &values);
    bool FetchPage(const std::vector<Range> &ranges, bool ascending, bool nearWhole, bool farWholeAllowed = true);
    int RunRange(const Range &range, bool ascending, int limit);
    std::vector<KeyCol> Elements(bool withRowId) const;
    QString OrderBy(const std::vector<int> &modes, bool ascending) const;
    QString SelectList() const;
    QVariantList KeyValuesFromRow() const;
    bool RowIdUsable() const;
    void ReadCurrent(void *record);
    qint16 Write(void *record, bool update);
    std::vector<std::pair<QString, QVariant>> Edited(const void *record);
    void Hold(std::vector<QVariant> row);
    PreparedWrite PrepareKey0Write(const void *record, const QString &head, const QString &tail, CondBuilder &b);

    std::vector<int> m_keyColumns;
    std::vector<KeyCol> m_keyCols;
    int m_idColumn = -1;
    DbError m_writeError;
    TOraPosition m_position;
    int m_peakRows = 0;
    int m_groupMoves = 0; // moves into another first-key value since the last search
    bool m_guardedWrites = true;
};

// Makes an accessor of table-record type T on a table component; nullptr
// when it cannot be initialised.
template <class T>
TVxlDBAccess *NewOracleAccess(TOraTable *table)
{
    auto *access = new T();
    if (!access->Init(table)) {
        access->Free();
        return nullptr;
    }
    return access;
}

} // namespace vask::db
