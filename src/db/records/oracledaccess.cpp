#include "db/records/oracledaccess.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <optional>

namespace vask::db {

// ---------------------------------------------------------------- TFieldsInfo

void TFieldsInfo::AddInfo(const QString &name, FieldType type, bool notNull)
{
    m_index.insert(name.toLower(), int(m_infos.size()));
    m_infos.push_back({name, type, notNull});
}

FieldType TFieldsInfo::GetTypeOfField(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? FieldType::Unknown : m_infos[size_t(i)].type;
}

int TFieldsInfo::IndexOf(const QString &name) const
{
    return m_index.value(name.trimmed().toLower(), -1);
}

void TFieldsInfo::Clear()
{
    m_infos.clear();
    m_index.clear();
}

// ------------------------------------------------------------------ TOraTable

namespace {

QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

FieldType typeFromCatalogue(const QString &t)
{
    if (t == QLatin1String("varchar") || t == QLatin1String("text") || t == QLatin1String("bpchar")
        || t == QLatin1String("name"))
        return FieldType::String;
    if (t == QLatin1String("int2"))
        return FieldType::SmallInt;
    if (t == QLatin1String("int4"))
        return FieldType::Integer;
    if (t == QLatin1String("int8"))
        return FieldType::LargeInt;
    if (t == QLatin1String("numeric"))
        return FieldType::Numeric;
    if (t == QLatin1String("float4") || t == QLatin1String("float8"))
        return FieldType::Float;
    if (t == QLatin1String("bool"))
        return FieldType::Boolean;
    if (t == QLatin1String("date"))
        return FieldType::Date;
    if (t == QLatin1String("timestamp") || t == QLatin1String("timestamptz"))
        return FieldType::DateTime;
    if (t == QLatin1String("bytea"))
        return FieldType::Blob;
    return FieldType::Unknown;
}

// Values as they are bound: date-times as SqlQuery binds them (local wall
// time, see bindableValue), bytes as bytes.
QVariant bindable(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return bindableValue(v);
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QVariant(v.toInt());
    default:
        return v;
    }
}

bool isNullKey(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

[[noreturn]] void raise(const DbError &e)
{
    throw AccessError(e.sqlState.isEmpty() ? e.message : e.sqlState + QLatin1String(": ") + e.message);
}

// A condition with its bound values, built from three-valued pieces so that
// comparisons that are always true or false never reach the statement.
struct Cond
{
    enum Kind { True, False, Expr } kind = True;
    QString sql;

    static Cond t() { return {True, {}}; }
    static Cond f() { return {False, {}}; }
    static Cond e(QString s) { return {Expr, std::move(s)}; }
};

class CondBuilder
{
public:
    explicit CondBuilder(const QString &prefix = QStringLiteral("k")) : m_prefix(prefix) {}

    QString bind(const QVariant &v)
    {
        const QString name = QLatin1Char(':') + m_prefix + QString::number(m_binds.size());
        m_binds.append({name, bindable(v)});
        return name;
    }
    const QList<QPair<QString, QVariant>> &binds() const { return m_binds; }

    // One column against one value; NULL is larger than every value.
    Cond compare(const QString &col, bool notNull, const QString &op, const QVariant &value)
    {
        const bool null = isNullKey(value);
        if (op == QLatin1String("=")) {
            if (null)
                return notNull ? Cond::f() : Cond::e(col + QLatin1String(" is null"));
            return Cond::e(col + QLatin1String(" = ") + bind(value));
        }
        if (op == QLatin1String(">") || op == QLatin1String(">=")) {
            if (null) {
                if (op == QLatin1String(">") || notNull)
                    return Cond::f();
                return Cond::e(col + QLatin1String(" is null"));
            }
            const QString c = col + QLatin1Char(' ') + op + QLatin1Char(' ') + bind(value);
            return notNull ? Cond::e(c) : Cond::e(QLatin1Char('(') + c + QLatin1String(" or ") + col + QLatin1String(" is null)"));
        }
        // < and <=
        if (null) {
            if (op == QLatin1String("<="))
                return Cond::t();
            return notNull ? Cond::t() : Cond::e(col + QLatin1String(" is not null"));
        }
        return Cond::e(col + QLatin1Char(' ') + op + QLatin1Char(' ') + bind(value));
    }

    static Cond conj(const QList<Cond> &parts)
    {
        QStringList sql;
        for (const Cond &c : parts) {
            if (c.kind == Cond::False)
                return Cond::f();
            if (c.kind == Cond::Expr)
                sql << c.sql;
        }
        return sql.isEmpty() ? Cond::t() : Cond::e(sql.join(QLatin1String(" and ")));
    }

    static Cond disj(const QList<Cond> &parts)
    {
        QStringList sql;
        for (const Cond &c : parts) {
            if (c.kind == Cond::True)
                return Cond::t();
            if (c.kind == Cond::Expr)
                sql << QLatin1Char('(') + c.sql + QLatin1Char(')');
        }
        if (sql.isEmpty())
            return Cond::f();
        if (sql.size() == 1)
            return Cond::e(sql.first().mid(1, sql.first().size() - 2));
        return Cond::e(QLatin1Char('(') + sql.join(QLatin1String(" or ")) + QLatin1Char(')'));
    }

    struct Elem
    {
        QString col;
        bool notNull;
        QVariant value;
    };

    // The lexicographic comparison of (C1..Cn) with (V1..Vn), written as n
    // alternatives: alternative i compares the first n - i columns, all but
    // the last with "=", the last with the operator (strict from the second
    // alternative on). An empty list is true for >= and <=, false otherwise.
    Cond lexicographic(const std::vector<Elem> &elems, const QString &op)
    {
        if (elems.empty())
            return op.endsWith(QLatin1Char('=')) ? Cond::t() : Cond::f();
        QList<Cond> alternatives;
        const int n = int(elems.size());
        for (int i = 0; i < n; ++i) {
            const int len = n - i;
            QString last = op;
            if (i > 0)
                last = op.left(1);
            QList<Cond> parts;
            for (int j = 0; j < len - 1; ++j)
                parts << compare(elems[size_t(j)].col, elems[size_t(j)].notNull, QStringLiteral("="), elems[size_t(j)].value);
            const Elem &e = elems[size_t(len - 1)];
            parts << compare(e.col, e.notNull, last, e.value);
            alternatives << conj(parts);
        }
        return disj(alternatives);
    }

private:
    QString m_prefix;
    QList<QPair<QString, QVariant>> m_binds;
};

} // namespace

TOraTable::TOraTable(const QSqlDatabase &session, const QString &tableName)
    : m_session(session), m_tableName(tableName)
{
}

TOraTable::~TOraTable() = default;

bool TOraTable::LoadFields(QString *error)
{
    if (m_fieldsLoaded)
        return true;
    SqlQuery rel(m_session, QStringLiteral(
        "select n.nspname, c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
        "where c.oid = to_regclass(:t)"));
    rel.bind(QStringLiteral(":t"), m_tableName);
    if (!rel.exec()) {
        if (error)
            *error = rel.error().message;
        return false;
    }
    if (!rel.next()) {
        if (error)
            *error = QStringLiteral("table %1 does not exist").arg(m_tableName);
        return false;
    }
    const QString qualified = quoteIdent(rel.text(0)) + QLatin1Char('.') + quoteIdent(rel.text(1));

    SqlQuery cols(m_session, QStringLiteral(
        "select a.attname, t.typname, a.attnotnull from pg_attribute a join pg_type t on t.oid = a.atttypid "
        "where a.attrelid = to_regclass(:t) and a.attnum > 0 and not a.attisdropped order by a.attnum"));
    cols.bind(QStringLiteral(":t"), m_tableName);
    if (!cols.exec()) {
        if (error)
            *error = cols.error().message;
        return false;
    }
    m_fields.Clear();
    while (cols.next())
        m_fields.AddInfo(cols.text(0), typeFromCatalogue(cols.text(1)), cols.value(2).toBool());
    m_qualified = qualified;
    m_fieldsLoaded = true;
    return true;
}

void TOraTable::Close()
{
    m_active = false;
    m_current = -1;
    m_rows.clear();
}

const QVariant &TOraTable::Value(int column) const
{
    static const QVariant none;
    if (!HasCurrentRow() || column < 0 || column >= int(m_rows[size_t(m_current)].size()))
        return none;
    return m_rows[size_t(m_current)][size_t(column)];
}

void TOraTable::SetEditValue(int column, const QVariant &value)
{
    if (column < 0 || column >= m_fields.Count())
        return;
    if (int(m_edit.size()) != m_fields.Count()) {
        m_edit.assign(size_t(m_fields.Count()), QVariant());
        m_editSet.assign(size_t(m_fields.Count()), false);
    }
    m_edit[size_t(column)] = value;
    m_editSet[size_t(column)] = true;
}

bool TOraTable::HasEditValue(int column) const
{
    return column >= 0 && column < int(m_editSet.size()) && m_editSet[size_t(column)];
}

SqlQuery &TOraTable::Statement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.insert(sql, std::make_shared<SqlQuery>(m_session, sql));
    return *it.value();
}

// ------------------------------------------------------------- TOracleDAccess

TOracleDAccess::TOracleDAccess()
{
    TypeName = QStringLiteral("TOracleDAccess");
}

TOracleDAccess::~TOracleDAccess() = default;

bool TOracleDAccess::Init(TOraTable *table)
{
    TableName.clear();
    if (!table)
        return false;
    Table = table;
    TableName = table->TableName();
    if (!table->LoadFields())
        return false;
    m_idColumn = table->FieldsInfo().IndexOf(QStringLiteral("ID"));
    Status = 0;
    KeyNumber = -1;
    return true;
}

void TOracleDAccess::Done()
{
    if (Table && Table->Active())
        Table->Close();
    Table = nullptr;
    KeyFieldList.clear();
    TypeName.clear();
}

int TOracleDAccess::ColumnIndex(const QString &column) const
{
    const int i = Table->FieldsInfo().IndexOf(column);
    if (i < 0)
        throw AccessError(QStringLiteral("Field '%1' not found").arg(column));
    return i;
}

void TOracleDAccess::SetCurrentKey(int keyNumber)
{
    if (keyNumber == KeyNumber)
        return;
    const QString before = KeyFields;
    SetKey(keyNumber); // raises for a key the table does not define
    const QStringList list = KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<int> columns;
    for (const QString &c : list) {
        const int i = Table->FieldsInfo().IndexOf(c);
        if (i < 0) {
            KeyFields = before;
            throw AccessError(QStringLiteral("Field '%1' not found").arg(c.trimmed()));
        }
        columns.push_back(i);
    }
    if (columns.empty()) {
        KeyFields = before;
        throw AccessError(QStringLiteral("Key %1 has no columns").arg(keyNumber));
    }
    KeyFieldList = list;
    m_keyColumns = std::move(columns);
    KeyNumber = keyNumber;
}

QString TOracleDAccess::SelectList() const
{
    QStringList cols;
    const TFieldsInfo &info = Table->FieldsInfo();
    for (int i = 0; i < info.Count(); ++i)
        cols << quoteIdent(info.At(i).name);
    return cols.join(QLatin1String(", "));
}

bool TOracleDAccess::RowIdUsable() const
{
    if (m_idColumn < 0)
        return false;
    for (int c : m_keyColumns)
        if (c == m_idColumn)
            return false;
    return true;
}

QString TOracleDAccess::OrderBy(bool ascending) const
{
    const TFieldsInfo &info = Table->FieldsInfo();
    const QString dir = ascending ? QStringLiteral(" asc nulls last") : QStringLiteral(" desc nulls first");
    QStringList parts;
    for (int c : m_keyColumns)
        parts << quoteIdent(info.At(c).name) + dir;
    // Rows equal in every key column keep one fixed order, the same both ways.
    if (RowIdUsable())
        parts << quoteIdent(info.At(m_idColumn).name) + (ascending ? QStringLiteral(" asc") : QStringLiteral(" desc"));
    return parts.join(QLatin1String(", "));
}

QVariantList TOracleDAccess::KeyValuesFromRow() const
{
    QVariantList values;
    for (int c : m_keyColumns)
        values << Table->Value(c);
    if (RowIdUsable())
        values << Table->Value(m_idColumn);
    return values;
}

void TOracleDAccess::ReadCurrent(void *record)
{
    ReadRecord(record);
}

// One group fetch: every row matching 'where', in key order. The rows replace
// the table's group; answers whether there is at least one.
static bool fetchInto(TOraTable *table, const QString &select, const QString &where, const QString &order,
                      const CondBuilder &b, const TOraTable::Fetch &fetch)
{
    const QString sql = QStringLiteral("select ") + select + QStringLiteral(" from ") + table->QualifiedName()
        + QStringLiteral(" where ") + where + QStringLiteral(" order by ") + order;
    SqlQuery &q = table->Statement(sql);
    for (const auto &b2 : b.binds())
        q.bind(b2.first, b2.second);
    if (!q.exec())
        raise(q.error());
    auto &rows = table->Rows();
    rows.clear();
    const int n = table->FieldsInfo().Count();
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(q.value(i));
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        table->Close();
        return false;
    }
    table->SetActive(true);
    table->SetCurrent(0);
    table->LastFetch() = fetch;
    return true;
}

bool TOracleDAccess::FetchValueGroup(const QVariant &first, bool ascending)
{
    const TFieldsInfo &info = Table->FieldsInfo();
    const auto &c1 = info.At(m_keyColumns[0]);
    CondBuilder b;
    const Cond c = b.compare(quoteIdent(c1.name), c1.notNull, QStringLiteral("="), first);
    if (c.kind == Cond::False)
        return false;
    return fetchInto(Table, SelectList(), c.kind == Cond::True ? QStringLiteral("true") : c.sql,
                     OrderBy(ascending), b, {ascending, true, true});
}

bool TOracleDAccess::FetchNullGroup(bool ascending)
{
    const auto &c1 = Table->FieldsInfo().At(m_keyColumns[0]);
    if (c1.notNull)
        return false;
    return FetchValueGroup(QVariant(), ascending);
}

// The group of the first key value after (ascending) or before (descending)
// 'first'; an invalid 'first' asks for the first or last value of all.
bool TOracleDAccess::FetchAdjacentValue(const QVariant &first, bool ascending)
{
    const auto &c1 = Table->FieldsInfo().At(m_keyColumns[0]);
    const QString col = quoteIdent(c1.name);
    const bool start = !first.isValid();
    const bool null = !start && isNullKey(first);
    CondBuilder b;
    QString sub;
    if (ascending) {
        if (null)
            return false; // nothing follows NULL
        sub = QStringLiteral("select min(%1) from %2").arg(col, Table->QualifiedName());
        if (!start)
            sub += QStringLiteral(" where %1 > %2").arg(col, b.bind(first));
    } else {
        sub = QStringLiteral("select max(%1) from %2").arg(col, Table->QualifiedName());
        if (!start && !null)
            sub += QStringLiteral(" where %1 < %2").arg(col, b.bind(first));
    }
    if (fetchInto(Table, SelectList(), col + QStringLiteral(" = (") + sub + QLatin1Char(')'), OrderBy(ascending), b,
                  {ascending, true, true}))
        return true;
    // NULL sorts after every value: it is the last group ascending.
    if (ascending)
        return FetchNullGroup(true);
    return false;
}

// The rows that share the first key value of 'values' and lie beyond the
// rest of them in the direction of 'op' (> or >= ascending, < or <=
// descending); 'values' may carry the row's ID after the key values.
bool TOracleDAccess::FetchRemainder(const QVariantList &values, const QString &op, bool ascending, bool withRowId)
{
    const TFieldsInfo &info = Table->FieldsInfo();
    CondBuilder b;
    const auto &c1 = info.At(m_keyColumns[0]);
    const Cond first = b.compare(quoteIdent(c1.name), c1.notNull, QStringLiteral("="), values.value(0));
    std::vector<CondBuilder::Elem> rest;
    for (size_t i = 1; i < m_keyColumns.size(); ++i) {
        const auto &ci = info.At(m_keyColumns[i]);
        rest.push_back({quoteIdent(ci.name), ci.notNull, values.value(qsizetype(i))});
    }
    if (withRowId)
        rest.push_back({quoteIdent(info.At(m_idColumn).name), true, values.value(qsizetype(m_keyColumns.size()))});
    const Cond tail = b.lexicographic(rest, op);
    const Cond where = CondBuilder::conj({first, tail});
    if (where.kind == Cond::False)
        return false;
    TOraTable::Fetch fetch{ascending, false, false};
    if (ascending)
        fetch.wholeAfter = true;
    else
        fetch.wholeBefore = true;
    if (rest.empty() && op.endsWith(QLatin1Char('=')))
        fetch.wholeBefore = fetch.wholeAfter = true;
    return fetchInto(Table, SelectList(), where.kind == Cond::True ? QStringLiteral("true") : where.sql,
                     OrderBy(ascending), b, fetch);
}

bool TOracleDAccess::FetchBeyond(const QVariantList &values, bool forward, bool withRowId)
{
    const TOraTable::Fetch last = Table->LastFetch();
    const bool whole = forward ? last.wholeAfter : last.wholeBefore;
    if (!whole && FetchRemainder(values, forward ? QStringLiteral(">") : QStringLiteral("<"), forward, withRowId))
        return true;
    return FetchAdjacentValue(values.value(0), forward);
}

qint16 TOracleDAccess::Search(int code, void *record, int keyNumber)
{
    Status = 0;
    Table->Close();
    SetCurrentKey(keyNumber);
    if (code != DBOp::GetFirst && code != DBOp::GetLast)
        SetKeyValues(record, keyNumber);

    bool found = false;
    switch (code) {
    case DBOp::GetEqual: {
        const TFieldsInfo &info = Table->FieldsInfo();
        CondBuilder b;
        QList<Cond> parts;
        for (size_t i = 0; i < m_keyColumns.size(); ++i) {
            const auto &ci = info.At(m_keyColumns[i]);
            parts << b.compare(quoteIdent(ci.name), ci.notNull, QStringLiteral("="), KeyValues.value(qsizetype(i)));
        }
        const Cond where = CondBuilder::conj(parts);
        const bool single = m_keyColumns.size() == 1;
        if (where.kind != Cond::False)
            found = fetchInto(Table, SelectList(), where.kind == Cond::True ? QStringLiteral("true") : where.sql,
                              OrderBy(true), b, {true, single, single});
        Descending = false;
        break;
    }
    case DBOp::GetFirst:
        Descending = false;
        found = FetchAdjacentValue(QVariant(), true);
        break;
    case DBOp::GetLast:
        Descending = true;
        found = FetchNullGroup(false) || FetchAdjacentValue(QVariant(), false);
        break;
    case DBOp::GetGreater:
    case DBOp::GetGreaterOrEqual: {
        Descending = false;
        const QString op = code == DBOp::GetGreater ? QStringLiteral(">") : QStringLiteral(">=");
        found = FetchRemainder(KeyValues, op, true, false) || FetchAdjacentValue(KeyValues.value(0), true);
        break;
    }
    case DBOp::GetLess:
    case DBOp::GetLessOrEqual: {
        Descending = true;
        const QString op = code == DBOp::GetLess ? QStringLiteral("<") : QStringLiteral("<=");
        found = FetchRemainder(KeyValues, op, false, false) || FetchAdjacentValue(KeyValues.value(0), false);
        break;
    }
    default:
        break;
    }

    if (!found) {
        Table->Close();
        Status = code == DBOp::GetEqual ? DBStatus::KeyNotFound : DBStatus::EndOfData;
        return Status;
    }
    ReadCurrent(record);
    return Status;
}

qint16 TOracleDAccess::Move(bool forward, void *record, int keyNumber)
{
    Status = 0;
    if (keyNumber != KeyNumber)
        return Status = DBStatus::OtherKey;
    if (!Table->HasCurrentRow())
        return Status = DBStatus::NoCurrentRow;
    const bool ascending = Table->LastFetch().ascending;
    const int step = forward == ascending ? 1 : -1;
    const int next = Table->RecNo() + step;
    if (next >= 0 && next < Table->RecordCount()) {
        Table->SetCurrent(next);
        ReadCurrent(record);
        return Status;
    }
    const QVariantList values = KeyValuesFromRow();
    const bool withId = RowIdUsable();
    Table->Close();
    Descending = !forward;
    if (!FetchBeyond(values, forward, withId)) {
        Table->Close();
        return Status = DBStatus::EndOfData;
    }
    ReadCurrent(record);
    return Status;
}

qint16 TOracleDAccess::GetEqual(void *&record, int keyNumber)
{
    return Search(DBOp::GetEqual, record, keyNumber);
}

qint16 TOracleDAccess::GetFirst(void *&record, int keyNumber)
{
    return Search(DBOp::GetFirst, record, keyNumber);
}

qint16 TOracleDAccess::GetLast(void *&record, int keyNumber)
{
    return Search(DBOp::GetLast, record, keyNumber);
}

qint16 TOracleDAccess::GetNext(void *&record, int keyNumber)
{
    return Move(true, record, keyNumber);
}

qint16 TOracleDAccess::GetPrevious(void *&record, int keyNumber)
{
    return Move(false, record, keyNumber);
}

qint16 TOracleDAccess::FreeAccess(int operation, void *&record, int keyNumber)
{
    if (operation >= DBOp::GetGreater && operation <= DBOp::GetLessOrEqual)
        return Search(operation, record, keyNumber);
    if (operation == DBOp::GetIdentity) {
        if (record)
            *static_cast<qint32 *>(record) = 0;
        return Status = 0;
    }
    Status = DBStatus::NotPossible;
    throw AccessError(QStringLiteral("Nie zdefiniowana operacja %1 w OracleAccess.FreeAccess").arg(operation));
}

namespace {

// Runs a write so that a refusal leaves an enclosing transaction usable.
struct GuardedWrite
{
    explicit GuardedWrite(const QSqlDatabase &db)
    {
        if (inTransaction(db))
            sp.emplace(db);
    }
    void done()
    {
        if (sp)
            sp->release();
    }
    std::optional<Savepoint> sp;
};

} // namespace

qint16 TOracleDAccess::Insert(void *record)
{
    Status = 0;
    m_writeError = {};
    try {
        SetCurrentKey(0);
        Table->EditRow().assign(size_t(Table->FieldsInfo().Count()), QVariant());
        Table->EditSet().assign(size_t(Table->FieldsInfo().Count()), false);
        WriteRecord(record);
        const TFieldsInfo &info = Table->FieldsInfo();
        QStringList cols, params;
        CondBuilder b(QStringLiteral("v"));
        for (int i = 0; i < info.Count(); ++i) {
            if (!Table->HasEditValue(i))
                continue;
            cols << quoteIdent(info.At(i).name);
            params << b.bind(Table->EditRow()[size_t(i)]);
        }
        if (cols.isEmpty())
            throw AccessError(QStringLiteral("nothing to insert into %1").arg(TableName));
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                .arg(Table->QualifiedName(), cols.join(QLatin1String(", ")),
                                     params.join(QLatin1String(", ")), SelectList());
        GuardedWrite guard(Table->Session());
        Table->Close();
        SqlQuery &q = Table->Statement(sql);
        for (const auto &bv : b.binds())
            q.bind(bv.first, bv.second);
        if (!q.exec() || !q.next()) {
            m_writeError = q.error();
            Table->Close();
            return Status = DBStatus::WriteRefused;
        }
        std::vector<QVariant> row;
        for (int i = 0; i < info.Count(); ++i)
            row.push_back(q.value(i));
        while (q.next()) {
        }
        guard.done();
        Table->Rows().assign(1, std::move(row));
        Table->SetActive(true);
        Table->SetCurrent(0);
        Table->LastFetch() = {true, false, false};
        Descending = false;
        ReadCurrent(record);
    } catch (const AccessError &e) {
        m_writeError.message = e.message();
        Table->Close();
        return Status = DBStatus::WriteRefused;
    }
    return Status;
}

qint16 TOracleDAccess::Update(void *record)
{
    Status = 0;
    m_writeError = {};
    Table->Close();
    SetCurrentKey(0);
    SetKeyValues(record, 0);
    try {
        Table->EditRow().assign(size_t(Table->FieldsInfo().Count()), QVariant());
        Table->EditSet().assign(size_t(Table->FieldsInfo().Count()), false);
        WriteRecord(record);
        const TFieldsInfo &info = Table->FieldsInfo();
        CondBuilder b(QStringLiteral("v"));
        QStringList sets;
        for (int i = 0; i < info.Count(); ++i)
            if (Table->HasEditValue(i))
                sets << quoteIdent(info.At(i).name) + QStringLiteral(" = ") + b.bind(Table->EditRow()[size_t(i)]);
        QList<Cond> parts;
        for (size_t i = 0; i < m_keyColumns.size(); ++i) {
            const auto &ci = info.At(m_keyColumns[i]);
            parts << b.compare(quoteIdent(ci.name), ci.notNull, QStringLiteral("="), KeyValues.value(qsizetype(i)));
        }
        const Cond where = CondBuilder::conj(parts);
        if (sets.isEmpty() || where.kind == Cond::False)
            return Status = DBStatus::KeyNotFound;
        const QString sql = QStringLiteral("update %1 set %2 where %3 returning %4")
                                .arg(Table->QualifiedName(), sets.join(QLatin1String(", ")),
                                     where.kind == Cond::True ? QStringLiteral("true") : where.sql, SelectList());
        GuardedWrite guard(Table->Session());
        SqlQuery &q = Table->Statement(sql);
        for (const auto &bv : b.binds())
            q.bind(bv.first, bv.second);
        if (!q.exec()) {
            m_writeError = q.error();
            return Status = DBStatus::WriteRefused;
        }
        if (!q.next()) {
            guard.done();
            return Status = DBStatus::KeyNotFound;
        }
        std::vector<QVariant> row;
        for (int i = 0; i < info.Count(); ++i)
            row.push_back(q.value(i));
        while (q.next()) {
        }
        guard.done();
        Table->Rows().assign(1, std::move(row));
        Table->SetActive(true);
        Table->SetCurrent(0);
        ReadCurrent(record);
        Table->Close();
    } catch (const AccessError &e) {
        m_writeError.message = e.message();
        Table->Close();
        return Status = DBStatus::WriteRefused;
    }
    return Status;
}

qint16 TOracleDAccess::Delete(void *&record)
{
    const qint16 st = Search(DBOp::GetEqual, record, 0);
    if (st != DBStatus::Ok)
        return st;
    const TFieldsInfo &info = Table->FieldsInfo();
    CondBuilder b;
    QList<Cond> parts;
    for (size_t i = 0; i < m_keyColumns.size(); ++i) {
        const auto &ci = info.At(m_keyColumns[i]);
        parts << b.compare(quoteIdent(ci.name), ci.notNull, QStringLiteral("="), Table->Value(m_keyColumns[i]));
    }
    const Cond where = CondBuilder::conj(parts);
    const QString sql = QStringLiteral("delete from %1 where %2")
                            .arg(Table->QualifiedName(), where.kind == Cond::True ? QStringLiteral("true") : where.sql);
    GuardedWrite guard(Table->Session());
    SqlQuery &q = Table->Statement(sql);
    for (const auto &bv : b.binds())
        q.bind(bv.first, bv.second);
    if (!q.exec())
        raise(q.error()); // the table stays open on the row; the savepoint keeps the transaction usable
    guard.done();
    Table->Close();
    return Status = st;
}

qint16 TOracleDAccess::DeleteRecord(void *&record)
{
    return Delete(record);
}

qint16 TOracleDAccess::GetPos(void *&)
{
    throw AccessError(QStringLiteral("Funkcja GetPos niezdefiniowana"));
}

qint16 TOracleDAccess::GoToPos(void *&, void *, int)
{
    throw AccessError(QStringLiteral("Funkcja GoToPos niezdefiniowana"));
}

qint16 TOracleDAccess::Close(const QString &)
{
    return 0;
}

} // namespace vask::db
