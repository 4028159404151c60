#include "db/records/oracledaccess.h"

#include "db/sql/sqlquery.h"
#include "db/sql/pipeline.h"
#include "db/sql/transaction.h"

#include <algorithm>
#include <functional>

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

} // namespace

// A condition with its bound values, built from three-valued pieces so that
// comparisons that are always true or false never reach the statement.
struct Cond
{
    enum Kind { True, False, Expr } kind = True;
    QString sql;

    static Cond t() { return {True, {}}; }
    static Cond f() { return {False, {}}; }
    static Cond e(QString s) { return {Expr, std::move(s)}; }
    QString where() const { return kind == True ? QStringLiteral("true") : sql; }
};

// Bound values of one statement, named :<prefix>N, or $N for a pipeline.
class CondBuilder
{
public:
    explicit CondBuilder(const QString &prefix = QStringLiteral("k")) : m_prefix(prefix) {}

    QString bind(const QVariant &v)
    {
        m_binds.append(bindable(v));
        if (m_prefix == QLatin1String("$"))
            return QLatin1Char('$') + QString::number(m_binds.size());
        return QLatin1Char(':') + m_prefix + QString::number(m_binds.size() - 1);
    }
    QString name(int i) const { return QLatin1Char(':') + m_prefix + QString::number(i); }
    const QVariantList &binds() const { return m_binds; }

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

private:
    QString m_prefix;
    QVariantList m_binds;
};

namespace {

// How a key column takes part in one range of rows: fixed to a value or to
// NULL, ranged over its values or its NULLs, or free.
enum Mode { FixedMode, FixedNullMode, RangedMode, RangedNullMode, FreeMode };

// NULL, and for a text column also '': one value.
template <class C>
Cond nullPart(const C &c)
{
    if (c.text)
        return Cond::e(c.notNull ? c.sql + QLatin1String(" = ''")
                                 : QLatin1Char('(') + c.sql + QLatin1String(" is null or ") + c.sql + QLatin1String(" = '')"));
    return c.notNull ? Cond::f() : Cond::e(c.sql + QLatin1String(" is null"));
}

// Every value but NULL (and ''); '' is the least text in every collation.
template <class C>
Cond valuePart(const C &c)
{
    if (c.text)
        return Cond::e(c.sql + QLatin1String(" > ''"));
    return c.notNull ? Cond::t() : Cond::e(c.sql + QLatin1String(" is not null"));
}

template <class C>
Cond equal(CondBuilder &b, const C &c, const QVariant &v)
{
    if (isNullKey(v))
        return nullPart(c);
    return Cond::e(c.sql + QLatin1String(" = ") + b.bind(v));
}

} // namespace

// One index range of a key order: the first 'fixed' elements equal to their
// values, the next one beyond its value ('ranged', given as a condition), the
// rest free. Ranges are run in order, each fetching what the page still lacks.
struct TOracleDAccess::Range
{
    int fixed = 0;
    std::function<Cond(CondBuilder &)> ranged; // empty: nothing ranged
    Mode rangedMode = RangedMode;
    std::function<Cond(CondBuilder &)> first;  // replaces the first element's equality
    Mode firstMode = FixedMode;                // how 'first' fixes it
};


TOraTable::TOraTable(const QSqlDatabase &session, const QString &tableName)
    : m_session(session), m_tableName(tableName)
{
}

TOraTable::~TOraTable() = default;

bool TOraTable::LoadFields(QString *error)
{
    if (m_fieldsLoaded)
        return true;
    // The table's name and its columns in one reading: a table without
    // columns still answers its one row, with a null column name.
    SqlQuery cols(m_session, QStringLiteral(
        "select n.nspname, c.relname, a.attname, t.typname, a.attnotnull "
        "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
        "left join (pg_attribute a join pg_type t on t.oid = a.atttypid) "
        "on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
        "where c.oid = to_regclass(:t) order by a.attnum"));
    cols.bind(QStringLiteral(":t"), m_tableName);
    if (!cols.exec()) {
        if (error)
            *error = cols.error().message;
        return false;
    }
    if (!cols.next()) {
        if (error)
            *error = QStringLiteral("table %1 does not exist").arg(m_tableName);
        return false;
    }
    const QString qualified =
        quoteIdent(cols.text(QStringLiteral("nspname"))) + QLatin1Char('.') + quoteIdent(cols.text(QStringLiteral("relname")));
    const QString attname = QStringLiteral("attname");
    m_fields.Clear();
    do {
        if (!cols.isNull(attname))
            m_fields.AddInfo(cols.text(attname), typeFromCatalogue(cols.text(QStringLiteral("typname"))),
                             cols.value(QStringLiteral("attnotnull")).toBool());
    } while (cols.next());
    m_qualified = qualified;
    m_fieldsLoaded = true;
    return true;
}

bool TOraTable::Active() const
{
    for (const TOraPosition *p : m_positions)
        if (p->active)
            return true;
    return false;
}

void TOraTable::Close()
{
    for (TOraPosition *p : m_positions)
        p->Close();
}

void TOraTable::Attach(TOraPosition *position)
{
    if (std::find(m_positions.begin(), m_positions.end(), position) == m_positions.end())
        m_positions.push_back(position);
}

void TOraTable::Detach(TOraPosition *position)
{
    m_positions.erase(std::remove(m_positions.begin(), m_positions.end(), position), m_positions.end());
}

const QVariant &TOraTable::Value(int column) const
{
    static const QVariant none;
    if (!m_read || column < 0 || column >= int(m_read->size()))
        return none;
    return (*m_read)[size_t(column)];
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

TOracleDAccess::~TOracleDAccess()
{
    if (Table)
        Table->Detach(&m_position);
}

bool TOracleDAccess::Init(TOraTable *table)
{
    TableName.clear();
    if (!table)
        return false;
    Table = table;
    TableName = table->TableName();
    table->Attach(&m_position);
    if (!table->LoadFields())
        return false;
    m_idColumn = table->FieldsInfo().IndexOf(QStringLiteral("ID"));
    Status = 0;
    KeyNumber = -1;
    return true;
}

void TOracleDAccess::Done()
{
    m_position.Close();
    if (Table)
        Table->Detach(&m_position);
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
    std::vector<KeyCol> cols;
    const TFieldsInfo &info = Table->FieldsInfo();
    for (const QString &c : list) {
        const int i = info.IndexOf(c);
        if (i < 0) {
            KeyFields = before;
            throw AccessError(QStringLiteral("Field '%1' not found").arg(c.trimmed()));
        }
        columns.push_back(i);
        cols.push_back({quoteIdent(info.At(i).name), info.At(i).type == FieldType::String, info.At(i).notNull});
    }
    if (columns.empty()) {
        KeyFields = before;
        throw AccessError(QStringLiteral("Key %1 has no columns").arg(keyNumber));
    }
    KeyFieldList = list;
    m_keyColumns = std::move(columns);
    m_keyCols = std::move(cols);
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

std::vector<TOracleDAccess::KeyCol> TOracleDAccess::Elements(bool withRowId) const
{
    std::vector<KeyCol> e = m_keyCols;
    if (withRowId)
        e.push_back({quoteIdent(Table->FieldsInfo().At(m_idColumn).name), false, true});
    return e;
}

// Key order, with the row's ID last where the key lacks it, so that rows equal
// in every key column keep one fixed order, the same both ways. A text column
// fixed to NULL or ranged over its NULLs is left out ('' and NULL are one
// value there); a free text column orders by its value with '' as NULL.
QString TOracleDAccess::OrderBy(const std::vector<int> &modes, bool ascending) const
{
    const QString dir = ascending ? QStringLiteral(" asc nulls last") : QStringLiteral(" desc nulls first");
    QStringList parts;
    for (size_t i = 0; i < m_keyCols.size(); ++i) {
        const KeyCol &c = m_keyCols[i];
        const int mode = i < modes.size() ? modes[i] : FreeMode;
        if (c.text && (mode == FixedNullMode || mode == RangedNullMode))
            continue;
        if (c.text && mode == FreeMode)
            parts << QStringLiteral("nullif(%1, '')").arg(c.sql) + dir;
        else
            parts << c.sql + dir;
    }
    if (RowIdUsable())
        parts << quoteIdent(Table->FieldsInfo().At(m_idColumn).name) + (ascending ? QStringLiteral(" asc") : QStringLiteral(" desc"));
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QLatin1String(", "));
}

QVariantList TOracleDAccess::KeyValuesFromRow() const
{
    QVariantList values;
    if (!m_position.HasCurrentRow())
        return values;
    const auto &row = m_position.rows[size_t(m_position.current)];
    for (int c : m_keyColumns)
        values << row[size_t(c)];
    if (RowIdUsable())
        values << row[size_t(m_idColumn)];
    return values;
}

// Reads the current row through the table-record type's ReadRecord.
void TOracleDAccess::ReadCurrent(void *record)
{
    struct Reading
    {
        TOraTable *t;
        ~Reading() { t->SetReadRow(nullptr); }
    } reading{Table};
    Table->SetReadRow(&m_position.rows[size_t(m_position.current)]);
    ReadRecord(record);
}

void TOracleDAccess::Hold(std::vector<QVariant> row)
{
    m_position.rows.assign(1, std::move(row));
    m_position.current = 0;
    m_position.active = true;
    m_position.ascending = true;
    m_position.wholeBefore = m_position.wholeAfter = false;
    m_peakRows = qMax(m_peakRows, 1);
}

// Runs one range, appending at most 'limit' rows to the page; answers how many.
int TOracleDAccess::RunRange(const Range &range, bool ascending, int limit)
{
    const std::vector<KeyCol> elems = Elements(RowIdUsable());
    const QVariantList &values = KeyValues; // set by the caller for this fetch
    CondBuilder b;
    QList<Cond> parts;
    std::vector<int> modes(elems.size(), FreeMode);
    for (int i = 0; i < range.fixed && i < int(elems.size()); ++i) {
        const QVariant v = values.value(i);
        if (i == 0 && range.first)
            parts << range.first(b);
        else
            parts << equal(b, elems[size_t(i)], v);
        modes[size_t(i)] = i == 0 && range.first ? range.firstMode : (!isNullKey(v) ? FixedMode : FixedNullMode);
    }
    if (range.ranged && range.fixed < int(elems.size())) {
        parts << range.ranged(b);
        modes[size_t(range.fixed)] = range.rangedMode;
    }
    const Cond where = CondBuilder::conj(parts);
    if (where.kind == Cond::False)
        return 0;
    const QString sql = QStringLiteral("select ") + SelectList() + QStringLiteral(" from ") + Table->QualifiedName()
        + QStringLiteral(" where ") + where.where() + QStringLiteral(" order by ") + OrderBy(modes, ascending)
        + QStringLiteral(" limit ") + b.bind(limit);
    SqlQuery &q = Table->Statement(sql);
    for (int i = 0; i < int(b.binds().size()); ++i)
        q.bind(b.name(i), b.binds()[i]);
    if (!q.exec())
        raise(q.error());
    const int n = Table->FieldsInfo().Count();
    int got = 0;
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(q.value(i));
        m_position.rows.push_back(std::move(row));
        ++got;
    }
    return got;
}

// One page: the ranges in order until PageRows rows are held. 'nearWhole':
// no row of the group lies before the page in fetch order; the far end is
// whole when every range ran out before the page was full.
bool TOracleDAccess::FetchPage(const std::vector<Range> &ranges, bool ascending, bool nearWhole, bool farWholeAllowed)
{
    m_position.Close();
    bool exhausted = true;
    for (const Range &r : ranges) {
        const int want = PageRows - int(m_position.rows.size());
        if (RunRange(r, ascending, want) == want) {
            exhausted = false;
            break;
        }
    }
    m_peakRows = qMax(m_peakRows, RowsHeld());
    if (m_position.rows.empty()) {
        m_position.Close();
        return false;
    }
    m_position.active = true;
    m_position.current = 0;
    m_position.ascending = ascending;
    const bool far = exhausted && farWholeAllowed;
    m_position.wholeBefore = ascending ? nearWhole : far;
    m_position.wholeAfter = ascending ? far : nearWhole;
    return true;
}

bool TOracleDAccess::FetchNullGroup(bool ascending)
{
    const KeyCol &c1 = m_keyCols[0];
    if (!c1.text && c1.notNull)
        return false;
    KeyValues = QVariantList{QVariant()};
    return FetchPage({Range{1, {}, RangedMode, {}}}, ascending, true);
}

// The rows of the first key value after (ascending) or before (descending)
// 'first'; an invalid 'first' asks for the first or last value of all.
bool TOracleDAccess::FetchAdjacentValue(const QVariant &first, bool ascending)
{
    const KeyCol c1 = m_keyCols[0];
    const bool start = !first.isValid();
    const bool null = !start && isNullKey(first);
    if (ascending && null)
        return false; // nothing follows NULL
    const QString table = Table->QualifiedName();
    Range r{1, {}, RangedMode, [=](CondBuilder &b) {
        QStringList where;
        if (c1.text)
            where << c1.sql + QLatin1String(" > ''");
        if (!start && !null)
            where << c1.sql + (ascending ? QLatin1String(" > ") : QLatin1String(" < ")) + b.bind(first);
        QString sub = QStringLiteral("select %1(%2) from %3").arg(ascending ? QStringLiteral("min") : QStringLiteral("max"), c1.sql, table);
        if (!where.isEmpty())
            sub += QStringLiteral(" where ") + where.join(QLatin1String(" and "));
        return Cond::e(c1.sql + QStringLiteral(" = (") + sub + QLatin1Char(')'));
    }};
    KeyValues = QVariantList{first};
    if (m_groupMoves > 1 && !start && !null) {
        // A walk that goes on past whole values fetches pages that run on
        // over the following values (the values beyond, then ascending the
        // NULLs), so small values cost no statement each.
        std::vector<Range> ranges{Range{0, [=](CondBuilder &b) {
            QString s = c1.sql + (ascending ? QLatin1String(" > ") : QLatin1String(" < ")) + b.bind(first);
            if (c1.text && !ascending)
                s += QLatin1String(" and ") + c1.sql + QLatin1String(" > ''");
            return Cond::e(s);
        }, RangedMode, {}, FixedMode}};
        if (ascending && (c1.text || !c1.notNull))
            ranges.push_back(Range{1, {}, RangedMode, [=](CondBuilder &) { return nullPart(c1); }, FixedNullMode});
        return FetchPage(ranges, ascending, true);
    }
    if (FetchPage({r}, ascending, true))
        return true;
    // NULL sorts after every value: it is the last group ascending.
    if (ascending)
        return FetchNullGroup(true);
    return false;
}

// The rows that share the first key value of 'values' and lie beyond the
// rest of them in the direction of 'op' (> or >= ascending, < or <=
// descending); 'values' may carry the row's ID after the key values. The
// lexicographic "beyond" is split into index ranges, deepest first: for each
// element from the last to the second, the earlier ones equal and that one
// beyond its value (its values, then its NULLs ascending; its values only
// descending, as NULL comes first there).
bool TOracleDAccess::FetchRemainder(const QVariantList &values, const QString &op, bool ascending, bool withRowId)
{
    const std::vector<KeyCol> elems = Elements(withRowId);
    const int n = int(elems.size());
    std::vector<Range> ranges;
    const bool inclusive = op.endsWith(QLatin1Char('='));
    if (inclusive)
        ranges.push_back(Range{n, {}, RangedMode, {}});
    for (int k = n - 1; k >= 1; --k) {
        const KeyCol c = elems[size_t(k)];
        const QVariant v = values.value(k);
        const bool null = isNullKey(v);
        if (ascending) {
            if (null)
                continue;
            ranges.push_back(Range{k, [c, v](CondBuilder &b) { return Cond::e(c.sql + QLatin1String(" > ") + b.bind(v)); }, RangedMode, {}});
            if (c.text || !c.notNull)
                ranges.push_back(Range{k, [c](CondBuilder &) { return nullPart(c); }, RangedNullMode, {}});
        } else if (null) {
            ranges.push_back(Range{k, [c](CondBuilder &) { return valuePart(c); }, RangedMode, {}});
        } else {
            ranges.push_back(Range{k, [c, v](CondBuilder &b) {
                QString s = c.sql + QLatin1String(" < ") + b.bind(v);
                if (c.text)
                    s += QLatin1String(" and ") + c.sql + QLatin1String(" > ''");
                return Cond::e(s);
            }, RangedMode, {}});
        }
    }
    if (ranges.empty())
        return false;
    // The group's own first element stays fixed; RunRange reads the values
    // of the fixed elements from KeyValues.
    KeyValues = values;
    const bool ok = FetchPage(ranges, ascending, inclusive && n == 1);
    return ok;
}

bool TOracleDAccess::FetchEqual(const QVariantList &values)
{
    KeyValues = values;
    const bool single = m_keyCols.size() == 1;
    return FetchPage({Range{int(m_keyCols.size()), {}, RangedMode, {}}}, true, single, single);
}

bool TOracleDAccess::FetchBeyond(const QVariantList &values, bool forward, bool withRowId)
{
    const bool whole = forward ? m_position.wholeAfter : m_position.wholeBefore;
    if (!whole && FetchRemainder(values, forward ? QStringLiteral(">") : QStringLiteral("<"), forward, withRowId))
        return true;
    ++m_groupMoves;
    return FetchAdjacentValue(values.value(0), forward);
}

qint16 TOracleDAccess::Search(int code, void *record, int keyNumber)
{
    Status = 0;
    m_position.Close();
    m_groupMoves = 0;
    SetCurrentKey(keyNumber);
    if (code != DBOp::GetFirst && code != DBOp::GetLast)
        SetKeyValues(record, keyNumber);
    const QVariantList given = KeyValues;

    bool found = false;
    switch (code) {
    case DBOp::GetEqual:
        Descending = false;
        found = FetchEqual(given);
        break;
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
        found = FetchRemainder(given, op, true, false) || FetchAdjacentValue(given.value(0), true);
        break;
    }
    case DBOp::GetLess:
    case DBOp::GetLessOrEqual: {
        Descending = true;
        const QString op = code == DBOp::GetLess ? QStringLiteral("<") : QStringLiteral("<=");
        found = FetchRemainder(given, op, false, false) || FetchAdjacentValue(given.value(0), false);
        break;
    }
    default:
        break;
    }
    KeyValues = given;

    if (!found) {
        m_position.Close();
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
    if (!m_position.HasCurrentRow())
        return Status = DBStatus::NoCurrentRow;
    const int step = forward == m_position.ascending ? 1 : -1;
    const int next = m_position.current + step;
    if (next >= 0 && next < int(m_position.rows.size())) {
        m_position.current = next;
        ReadCurrent(record);
        return Status;
    }
    const QVariantList values = KeyValuesFromRow();
    const QVariantList kept = KeyValues;
    const bool withId = RowIdUsable();
    Descending = !forward;
    const bool found = FetchBeyond(values, forward, withId);
    KeyValues = kept;
    if (!found) {
        m_position.Close();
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
    GuardedWrite(const QSqlDatabase &db, bool guarded)
    {
        if (guarded && inTransaction(db))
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

// The columns the table-record type's WriteRecord sets, quoted, with their values.
std::vector<std::pair<QString, QVariant>> TOracleDAccess::Edited(const void *record)
{
    SetCurrentKey(0);
    Table->EditRow().assign(size_t(Table->FieldsInfo().Count()), QVariant());
    Table->EditSet().assign(size_t(Table->FieldsInfo().Count()), false);
    WriteRecord(record);
    const TFieldsInfo &info = Table->FieldsInfo();
    std::vector<std::pair<QString, QVariant>> out;
    for (int i = 0; i < info.Count(); ++i)
        if (Table->HasEditValue(i))
            out.emplace_back(quoteIdent(info.At(i).name), Table->EditRow()[size_t(i)]);
    return out;
}

TOracleDAccess::PreparedWrite TOracleDAccess::PrepareInsert(const void *record)
{
    QStringList cols, params;
    CondBuilder b(QStringLiteral("$"));
    for (const auto &[col, value] : Edited(record)) {
        cols << col;
        params << b.bind(value);
    }
    if (cols.isEmpty())
        throw AccessError(QStringLiteral("nothing to insert into %1").arg(TableName));
    return {QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                .arg(Table->QualifiedName(), cols.join(QLatin1String(", ")), params.join(QLatin1String(", ")), SelectList()),
            b.binds()};
}

// A statement on the row with the record's key 0: 'head' before the
// condition, 'tail' after it.
TOracleDAccess::PreparedWrite TOracleDAccess::PrepareKey0Write(const void *record, const QString &head, const QString &tail,
                                                              CondBuilder &b)
{
    SetKeyValues(record, 0);
    QList<Cond> parts;
    for (size_t i = 0; i < m_keyCols.size(); ++i)
        parts << equal(b, m_keyCols[i], KeyValues.value(qsizetype(i)));
    const Cond where = CondBuilder::conj(parts);
    // A key that can match no row still makes a statement, answering no row.
    return {head + QStringLiteral(" where ") + (where.kind == Cond::False ? QStringLiteral("false") : where.where()) + tail,
            b.binds()};
}

TOracleDAccess::PreparedWrite TOracleDAccess::PrepareUpdate(const void *record)
{
    CondBuilder b(QStringLiteral("$"));
    QStringList sets;
    for (const auto &[col, value] : Edited(record))
        sets << col + QStringLiteral(" = ") + b.bind(value);
    if (sets.isEmpty()) // nothing the type writes: no row to update, as for an unknown key
        return {QStringLiteral("select %1 from %2 where false").arg(SelectList(), Table->QualifiedName()), {}};
    return PrepareKey0Write(record, QStringLiteral("update %1 set %2").arg(Table->QualifiedName(), sets.join(QLatin1String(", "))),
                            QStringLiteral(" returning ") + SelectList(), b);
}

TOracleDAccess::PreparedWrite TOracleDAccess::PrepareDelete(const void *record)
{
    SetCurrentKey(0);
    CondBuilder b(QStringLiteral("$"));
    return PrepareKey0Write(record, QStringLiteral("delete from %1").arg(Table->QualifiedName()), QString(), b);
}

qint16 TOracleDAccess::TakeWritten(void *record, const WriteAnswer &answer, bool update)
{
    m_position.Close();
    if (!answer.ok) {
        m_writeError = answer.error;
        return Status = DBStatus::WriteRefused;
    }
    if (!answer.row)
        return Status = update ? DBStatus::KeyNotFound : DBStatus::WriteRefused;
    Hold(*answer.row);
    Descending = false;
    ReadCurrent(record);
    // An update leaves no current row.
    if (update)
        m_position.Close();
    return Status = DBStatus::Ok;
}

qint16 TOracleDAccess::Insert(void *record)
{
    return Write(record, false);
}

qint16 TOracleDAccess::Update(void *record)
{
    return Write(record, true);
}

qint16 TOracleDAccess::Write(void *record, bool update)
{
    Status = 0;
    m_writeError = {};
    m_position.Close();
    try {
        const PreparedWrite w = update ? PrepareUpdate(record) : PrepareInsert(record);
        // A result the driver still streams would hide an open transaction.
        settleConnection(Table->Session());
        GuardedWrite guard(Table->Session(), m_guardedWrites);
        Pipeline p(Table->Session());
        p.add(w.sql, w.params);
        if (!p.run())
            raise(p.error());
        const Pipeline::Result &r = p.results().front();
        const qint16 st = TakeWritten(record, {r.ok, r.error, r.rows.empty() ? nullptr : &r.rows.front()}, update);
        if (st != DBStatus::WriteRefused)
            guard.done();
        return st;
    } catch (const AccessError &e) {
        m_writeError.message = e.message();
        m_position.Close();
        return Status = DBStatus::WriteRefused;
    }
}

qint16 TOracleDAccess::Delete(void *&record)
{
    const qint16 st = Search(DBOp::GetEqual, record, 0);
    if (st != DBStatus::Ok)
        return st;
    CondBuilder b;
    QList<Cond> parts;
    const auto &row = m_position.rows[size_t(m_position.current)];
    for (size_t i = 0; i < m_keyCols.size(); ++i)
        parts << equal(b, m_keyCols[i], row[size_t(m_keyColumns[i])]);
    const Cond where = CondBuilder::conj(parts);
    const QString sql = QStringLiteral("delete from %1 where %2").arg(Table->QualifiedName(), where.where());
    GuardedWrite guard(Table->Session(), m_guardedWrites);
    SqlQuery &q = Table->Statement(sql);
    for (int i = 0; i < int(b.binds().size()); ++i)
        q.bind(b.name(i), b.binds()[i]);
    if (!q.exec())
        raise(q.error()); // the position stays on the row; the savepoint keeps the transaction usable
    guard.done();
    m_position.Close();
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
