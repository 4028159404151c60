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

// The table component of one record-access table id and mode: the table's
// columns, read once from the catalogue, and the group of rows the last
// positioning fetched with the current row in it. Accessors of one id and
// mode share one component, so they must not be used interleaved: each
// positioning replaces the group.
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

    // The fetched group.
    bool Active() const { return m_active; }
    void Close();
    int RecordCount() const { return int(m_rows.size()); }
    int RecNo() const { return m_current; }
    bool HasCurrentRow() const { return m_active && m_current >= 0 && m_current < RecordCount(); }
    // The value of column 'column' (a FieldsInfo position) in the current row.
    const QVariant &Value(int column) const;

    // The row being written by WriteRecord, column by column.
    void SetEditValue(int column, const QVariant &value);
    bool HasEditValue(int column) const;

    // Internal to the backend.
    struct Fetch
    {
        bool ascending = true;
        // The group holds every row of its first key value before (after) its
        // rows in key order, so a move past that end need not look there.
        bool wholeBefore = false;
        bool wholeAfter = false;
    };
    std::vector<std::vector<QVariant>> &Rows() { return m_rows; }
    std::vector<QVariant> &EditRow() { return m_edit; }
    std::vector<bool> &EditSet() { return m_editSet; }
    void SetCurrent(int index) { m_current = index; }
    void SetActive(bool on) { m_active = on; }
    Fetch &LastFetch() { return m_fetch; }
    // A prepared statement kept for the life of the component.
    SqlQuery &Statement(const QString &sql);

private:
    QSqlDatabase m_session;
    QString m_tableName;
    QString m_qualified;
    bool m_fieldsLoaded = false;
    TFieldsInfo m_fields;
    bool m_active = false;
    int m_current = -1;
    Fetch m_fetch;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_edit;
    std::vector<bool> m_editSet;
    QHash<QString, std::shared_ptr<SqlQuery>> m_statements;
};

// The record-access object over one table of the station database. Each
// positioning fetches only the rows that share one value of the key's first
// column, in key order (one statement), and moving past the end of that group
// fetches the next one, so a walk never holds the whole table. Order and
// comparison use the columns' own collation; NULL sorts after every value
// (last ascending, first descending), in every column type. Values are
// always bound; column names come only from the table-record type's lists
// and are checked against the catalogue.
//
// A table-record type (see recordfamily.h) supplies SetKey, SetKeyValues,
// WriteRecord and ReadRecord; everything else is common.
//
// Statuses: 0 found or done; 4 no row with that key (GetEqual, Update,
// Delete); 7 GetNext/GetPrevious by another key than the last search; 8 no
// current row (also right after Update and Delete); 9 end of data; -2 the
// database refused an insert or update: nothing was stored and an enclosing
// transaction stays usable. Unknown key numbers, unknown FreeAccess codes,
// GetPos/GoToPos, a refused delete and lost connections raise AccessError.
class TOracleDAccess : public TVxlDBAccess
{
public:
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

protected:
    // For the table-record types: the column's position in the table, or an
    // AccessError naming the missing column.
    int ColumnIndex(const QString &column) const;

private:
    void SetCurrentKey(int keyNumber);
    qint16 Search(int code, void *record, int keyNumber);
    qint16 Move(bool forward, void *record, int keyNumber);
    // Fetches the group that follows (or precedes) the given key values.
    bool FetchBeyond(const QVariantList &values, bool forward, bool withRowId);
    bool FetchRemainder(const QVariantList &values, const QString &op, bool ascending, bool withRowId);
    bool FetchValueGroup(const QVariant &first, bool ascending);
    bool FetchAdjacentValue(const QVariant &first, bool ascending);
    bool FetchNullGroup(bool ascending);
    QString SelectList() const;
    QString OrderBy(bool ascending) const;
    QVariantList KeyValuesFromRow() const;
    bool RowIdUsable() const;
    void ReadCurrent(void *record);

    std::vector<int> m_keyColumns;
    int m_idColumn = -1;
    DbError m_writeError;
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
