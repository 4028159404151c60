#include "core/ui/vxlquery.h"

#include "db/sql/sqlquery.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlField>

#include <algorithm>

namespace vask {

namespace {

// A window of this many pages at most; beyond it rows are dropped at the far end.
constexpr int kWindowPages = 8;
// The hidden columns of a keyed page: the sort and the key value as text, so a
// continuation binds them back without losing precision (timestamps carry
// microseconds, numerics more digits than a double).
constexpr int kHiddenColumns = 2;

} // namespace

// Where a keyed page continues: the sort and key text of a row.
struct TVxlQuery::Position
{
    QVariant sortText;
    QVariant keyText;
};

TVxlQuery::TVxlQuery(QObject *parent) : QAbstractTableModel(parent) {}

TVxlQuery::~TVxlQuery() = default;

void TVxlQuery::setSession(const QSqlDatabase &session)
{
    m_session = session;
    m_statements.clear();
    if (m_active)
        run(m_filterField, m_filterText);
}

void TVxlQuery::setSQL(const QString &sql)
{
    m_sql = sql;
    m_columnsKnown = false;
    m_statements.clear();
}

void TVxlQuery::setOrderBy(const QString &sortField, const QString &keyField, Qt::SortOrder order)
{
    m_sortField = keyField.isEmpty() ? QString() : sortField;
    m_keyField = keyField;
    m_descending = order == Qt::DescendingOrder;
    m_statements.clear();
}

bool TVxlQuery::Open()
{
    m_rowsFetched = 0;
    return run({}, {});
}

void TVxlQuery::Close()
{
    beginResetModel();
    m_rows.clear();
    m_record = QSqlRecord();
    m_columnsKnown = false;
    m_active = false;
    m_filterField.clear();
    m_filterText.clear();
    m_atStart = m_atEnd = true;
    m_firstPos = 0;
    m_currentRow = -1;
    endResetModel();
    m_statements.clear();
    emit currentRowChanged(-1);
}

void TVxlQuery::fail(const db::DbError &error)
{
    m_error = error;
    if (!m_error.isError())
        m_error.message = QStringLiteral("the browse query failed");
}

QString TVxlQuery::column(const QString &name) const
{
    return m_session.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

QString TVxlQuery::baseSql() const
{
    if (m_filterField.isEmpty())
        return m_sql;
    return QStringLiteral("select * from (%1) vx_base where upper(cast(%2 as text)) like "
                          "'%' || upper(:vx_filter) || '%'")
        .arg(m_sql, column(m_filterField));
}

db::SqlQuery &TVxlQuery::statement(const QString &sql)
{
    auto &q = m_statements[sql];
    if (!q) {
        q = std::make_shared<db::SqlQuery>(m_session);
        q->prepare(sql);
    }
    return *q;
}

// Runs one statement built on the base statement and appends its rows. An
// uncached statement is planned for its values each time (a typed prefix's
// index range needs the value; a kept generic plan would not have it).
bool TVxlQuery::select(const QString &sql, const QVariantMap &binds, int limit, QList<Row> *rows, bool cached)
{
    std::shared_ptr<db::SqlQuery> once;
    if (!cached) {
        once = std::make_shared<db::SqlQuery>(m_session);
        once->prepare(sql);
    }
    db::SqlQuery &q = cached ? statement(sql) : *once;
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!m_filterField.isEmpty())
        q.bind(QStringLiteral(":vx_filter"), QVariant(m_filterText));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (limit >= 0)
        q.bind(QStringLiteral(":vx_limit"), limit);
    if (!q.exec()) {
        fail(q.error());
        return false;
    }
    if (!keyed() && !m_columnsKnown) {
        m_record = q.record();
        m_columnsKnown = true;
    }
    const int columns = q.record().count();
    while (q.next()) {
        Row row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows->append(std::move(row));
        ++m_rowsFetched;
    }
    q.raw().finish();
    return true;
}

bool TVxlQuery::loadColumns()
{
    if (m_columnsKnown)
        return true;
    db::SqlQuery q(m_session, QStringLiteral("select * from (%1) vx_rows limit 0").arg(m_sql));
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        fail(q.error());
        return false;
    }
    const QSqlRecord rec = q.record();
    const auto has = [&rec](QString *name) {
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(*name, Qt::CaseInsensitive) == 0) {
                *name = rec.fieldName(i);
                return true;
            }
        return name->isEmpty();
    };
    if (!has(&m_keyField) || !has(&m_sortField)) {
        fail({QString(), QStringLiteral("the sort or key field is not a column of the query")});
        return false;
    }
    m_record = rec;
    m_columnsKnown = true;
    return true;
}

// Up to 'limit' rows from a position (from the start of the result when none)
// along the order ('forward') or against it, in the order of the scan. NULL
// sort values form a segment of their own (after the others ascending, before
// them descending), fetched by a query of its own so that both segments walk
// an index.
bool TVxlQuery::fetchFrom(const Position *from, bool inclusive, bool forward, int limit, QList<Row> *rows)
{
    const bool ascending = forward != m_descending;
    const QString dir = ascending ? QStringLiteral("asc") : QStringLiteral("desc");
    const QString key = QStringLiteral("vx_rows.") + column(m_keyField);
    const QString sort = m_sortField.isEmpty() ? QString() : QStringLiteral("vx_rows.") + column(m_sortField);
    const QString op = QString(ascending ? QLatin1Char('>') : QLatin1Char('<'))
        + (inclusive ? QStringLiteral("=") : QString());
    const QString order = sort.isEmpty() ? QStringLiteral("%1 %2").arg(key, dir)
                                         : QStringLiteral("%1 %3, %2 %3").arg(sort, key, dir);
    // One pass of arg(), so that nothing in the caller's statement is taken for a marker.
    const QString sortText = sort.isEmpty() ? QStringLiteral("null") : sort;
    const QString base = baseSql();
    const auto segment = [&](const QString &condition, const QVariantMap &binds) {
        const int wanted = limit - int(rows->size());
        if (wanted <= 0)
            return true;
        const QString sql = QStringLiteral("select vx_rows.*, cast(%1 as text) as vx_sortkey, "
                                           "cast(%2 as text) as vx_rowkey from (%3) vx_rows where %4 "
                                           "order by %5 limit :vx_limit")
                                .arg(sortText, key, base, condition, order);
        return select(sql, binds, wanted, rows);
    };
    const QVariantMap keyBind{{QStringLiteral(":vx_k"), from ? from->keyText : QVariant()}};
    if (!from)
        return segment(QStringLiteral("true"), {});
    if (sort.isEmpty())
        return segment(QStringLiteral("%1 %2 :vx_k").arg(key, op), keyBind);
    const QString nullSegment = QStringLiteral("%1 is null and %2 %3 :vx_k").arg(sort, key, op);
    // An empty text would be bound as NULL: a text sort value travels behind
    // one extra character, which the statement takes off again.
    const bool textSort = m_record.field(m_sortField).metaType().id() == QMetaType::QString;
    const QString afterPosition = QStringLiteral("(%1, %2) %3 (%4, :vx_k)")
                                      .arg(sort, key, op,
                                           textSort ? QStringLiteral("substr(cast(:vx_s as text), 2)")
                                                    : QStringLiteral(":vx_s"));
    const QVariant sortBind = textSort ? QVariant(QLatin1Char('x') + from->sortText.toString()) : from->sortText;
    const QVariantMap bothBinds{{QStringLiteral(":vx_s"), sortBind}, {QStringLiteral(":vx_k"), from->keyText}};
    if (ascending) {
        if (from->sortText.isNull())
            return segment(nullSegment, keyBind);
        return segment(afterPosition, bothBinds) && segment(sort + QStringLiteral(" is null"), {});
    }
    if (from->sortText.isNull())
        return segment(nullSegment, keyBind) && segment(sort + QStringLiteral(" is not null"), {});
    return segment(afterPosition, bothBinds);
}

bool TVxlQuery::fetchOffset(qint64 offset, int limit, QList<Row> *rows)
{
    return select(QStringLiteral("select * from (%1) vx_rows limit :vx_limit offset :vx_offset").arg(baseSql()),
                  {{QStringLiteral(":vx_offset"), offset}}, limit, rows);
}

TVxlQuery::Position TVxlQuery::positionOf(const Row &row) const
{
    const int n = int(row.size());
    return {row.value(n - kHiddenColumns), row.value(n - kHiddenColumns + 1)};
}

void TVxlQuery::resetRows(QList<Row> rows, int current, bool atStart, bool atEnd, qint64 firstPos)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_atStart = atStart;
    m_atEnd = atEnd;
    m_firstPos = firstPos;
    m_currentRow = m_rows.isEmpty() ? -1 : current;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

bool TVxlQuery::run(const QString &filterField, const QString &filterText)
{
    if (!m_session.isOpen()) {
        fail({QString(), QStringLiteral("the query has no open session")});
        return false;
    }
    const QString oldField = m_filterField;
    const QString oldText = m_filterText;
    m_filterField = filterField;
    m_filterText = filterText;
    if (!keyed())
        m_columnsKnown = false;  // the first page tells the columns
    QList<Row> rows;
    const bool ok = keyed() ? loadColumns() && fetchFrom(nullptr, false, true, m_fetchRows, &rows)
                            : fetchOffset(0, m_fetchRows, &rows);
    if (!ok) {
        m_filterField = oldField;
        m_filterText = oldText;
        m_columnsKnown = m_record.count() > 0;
        return false;
    }
    m_error = {};
    m_active = true;
    const bool atEnd = rows.size() < m_fetchRows;
    resetRows(std::move(rows), 0, true, atEnd, 0);
    return true;
}

int TVxlQuery::fieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TVxlQuery::FieldKind TVxlQuery::fieldKind(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    if (i < 0)
        return fkUnknown;
    switch (m_record.field(i).metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return fkInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return fkFloat;
    default:
        return fkOther;
    }
}

bool TVxlQuery::setFilterLike(const QString &fieldName, const QString &text)
{
    if (!m_active)
        return false;
    const int i = fieldIndex(fieldName);
    if (i < 0)
        return false;
    return run(m_record.fieldName(i), text);
}

bool TVxlQuery::clearFilter()
{
    if (!m_active || m_filterField.isEmpty())
        return true;
    return run({}, {});
}

qint64 TVxlQuery::RecordCount()
{
    if (!m_active)
        return -1;
    QList<Row> rows;
    if (!select(QStringLiteral("select count(*) from (%1) vx_rows").arg(baseSql()), {}, -1, &rows)
        || rows.isEmpty())
        return -1;
    m_rowsFetched -= rows.size();
    return rows.first().value(0).toLongLong();
}

void TVxlQuery::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

// The condition that a row's column matches 'value'; false when no row can
// match (a value the column's type cannot hold). Exact matches on integer,
// number and text columns compare the column itself, so an index serves them.
bool TVxlQuery::matchCondition(int columnIndex, const QVariant &value, LocateOptions options,
                               QString *condition, QVariant *bound, QString *prefixOf) const
{
    const QString name = column(m_record.fieldName(columnIndex));
    const QString text = value.toString();
    const bool partial = options.testFlag(loPartialKey);
    const bool anyCase = options.testFlag(loCaseInsensitive);
    const FieldKind kind = fieldKind(m_record.fieldName(columnIndex));
    if (text.isEmpty()) {
        // Empty texts are stored as NULL.
        *condition = partial ? QStringLiteral("true")
                             : QStringLiteral("coalesce(cast(%1 as text), '') = ''").arg(name);
        return true;
    }
    if (!partial && kind == fkInteger) {
        bool ok = false;
        const qlonglong number = text.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        *condition = QStringLiteral("%1 = :vx_match").arg(name);
        *bound = number;
        return true;
    }
    if (!partial && kind == fkFloat) {
        bool ok = false;
        QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok)
            return false;
        *condition = QStringLiteral("%1 = cast(:vx_match as numeric)").arg(name);
        *bound = text.trimmed();
        return true;
    }
    const bool isText = m_record.field(columnIndex).metaType().id() == QMetaType::QString;
    *bound = text;
    if (!partial && !anyCase && isText) {
        *condition = QStringLiteral("%1 = cast(:vx_match as text)").arg(name);
        return true;
    }
    QString left = QStringLiteral("cast(%1 as text)").arg(name);
    QString right = QStringLiteral("cast(:vx_match as text)");
    if (anyCase) {
        left = QStringLiteral("upper(%1)").arg(left);
        right = QStringLiteral("upper(%1)").arg(right);
    }
    *condition = partial ? QStringLiteral("starts_with(%1, %2)").arg(left, right)
                         : QStringLiteral("%1 = %2").arg(left, right);
    if (partial)
        *prefixOf = left;
    return true;
}

int TVxlQuery::rowOfKey(const QVariant &key) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (positionOf(m_rows[r]).keyText == key)
            return r;
    return -1;
}

// The sort and key text of the first row in the browse order that meets
// 'condition'; none when no row does. A typed prefix is looked up through the
// matched text's order first: the planner would otherwise walk the browse
// order's index and, for a short prefix that only old rows carry, read most of
// the table. The match at the far end of that order (numbers grow with time,
// so it is usually the newest) is a candidate; the matches before it in the
// browse order are then read apart from the order (the fence), so the number's
// index with the sort column bounds them, and the first of them wins.
bool TVxlQuery::firstMatch(const QString &condition, const QString &prefixOf, const QVariantMap &binds,
                           QList<Row> *found)
{
    const QString dir = m_descending ? QStringLiteral("desc") : QStringLiteral("asc");
    // Qualified, so that the order is not taken from the text casts.
    const QString key = QStringLiteral("vx_rows.") + column(m_keyField);
    const QString sort = m_sortField.isEmpty() ? QString() : QStringLiteral("vx_rows.") + column(m_sortField);
    const QString order = sort.isEmpty() ? QStringLiteral("%1 %2").arg(key, dir)
                                         : QStringLiteral("%1 %3, %2 %3").arg(sort, key, dir);
    const QString columns = QStringLiteral("cast(%1 as text) as vx_sortkey, cast(%2 as text) as vx_rowkey")
                                .arg(sort.isEmpty() ? QStringLiteral("null") : sort, key);
    if (prefixOf.isEmpty()) {
        const QString sql = QStringLiteral("select %1 from (%2) vx_rows where %3 order by %4 limit 1")
                                .arg(columns, baseSql(), condition, order);
        return select(sql, binds, -1, found);
    }
    // Byte order, as a pattern index keeps the text.
    const QString byText = m_descending ? QStringLiteral("~>~") : QStringLiteral("~<~");
    const QString sql = QStringLiteral("select %1 from (%2) vx_rows where %3 order by %4 using %5 limit 1")
                            .arg(columns, baseSql(), condition, prefixOf, byText);
    QList<Row> candidate;
    if (!select(sql, binds, -1, &candidate, false))
        return false;
    if (candidate.isEmpty())
        return true;
    const Position at{candidate.first().value(0), candidate.first().value(1)};
    const QString op = m_descending ? QStringLiteral(">") : QStringLiteral("<");
    QVariantMap beforeBinds = binds;
    beforeBinds.insert(QStringLiteral(":vx_k"), at.keyText);
    QString before;
    if (sort.isEmpty()) {
        before = QStringLiteral("%1 %2 :vx_k").arg(key, op);
    } else if (at.sortText.isNull()) {
        // NULL sort values come last ascending and first descending.
        before = m_descending ? QStringLiteral("%1 is null and %2 > :vx_k").arg(sort, key)
                              : QStringLiteral("(%1 is not null or %2 < :vx_k)").arg(sort, key);
    } else {
        if (m_descending) {
            // Matches without a sort value come first; apart, so that the
            // condition below stays a range of the index.
            const QString nulls = QStringLiteral("select %1 from (%2) vx_rows where %3 and %4 is null "
                                                 "order by %5 desc limit 1")
                                      .arg(columns, baseSql(), condition, sort, key);
            if (!select(nulls, binds, -1, found, false))
                return false;
            if (!found->isEmpty())
                return true;
        }
        // An empty text would be bound as NULL: a text sort value travels behind
        // one extra character, which the statement takes off again.
        const bool textSort = m_record.field(m_sortField).metaType().id() == QMetaType::QString;
        const QString value = textSort ? QStringLiteral("substr(cast(:vx_s as text), 2)") : QStringLiteral(":vx_s");
        beforeBinds.insert(QStringLiteral(":vx_s"),
                           textSort ? QVariant(QLatin1Char('x') + at.sortText.toString()) : at.sortText);
        before = QStringLiteral("%1 %2= %3 and (%1, %4) %2 (%3, :vx_k)").arg(sort, op, value, key);
    }
    // The earlier matches along the text's order, a bounded number of them:
    // the bound makes the walk of the index the plan (the planner cannot know
    // that few rows pass), and all of them came when fewer than the bound did.
    constexpr int bound = 1000;
    const QString earlier = QStringLiteral("select %1, count(*) over () as vx_count from (select * from (%2) vx_rows "
                                           "where %3 and %4 order by %5 using %6 limit %7) vx_rows order by %8 limit 1")
                                .arg(columns, baseSql(), condition, before, prefixOf, byText,
                                     QString::number(bound), order);
    if (!select(earlier, beforeBinds, -1, found, false))
        return false;
    if (found->isEmpty()) {
        *found = candidate;
        return true;
    }
    if (found->first().value(2).toInt() < bound)
        return true;
    // Many matches before the candidate (numbers that do not follow the
    // order): all of them, apart from the order (the fence).
    found->clear();
    const QString all = QStringLiteral("select %1 from (select * from (%2) vx_rows where %3 and %4 offset 0) "
                                       "vx_rows order by %5 limit 1")
                            .arg(columns, baseSql(), condition, before, order);
    return select(all, beforeBinds, -1, found, false);
}

bool TVxlQuery::Locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    const int columnIndex = fieldIndex(fieldName);
    if (!m_active || columnIndex < 0)
        return false;
    QString condition;
    QVariant bound;
    QString prefixOf;
    if (!matchCondition(columnIndex, value, options, &condition, &bound, &prefixOf))
        return false;
    QVariantMap binds;
    if (bound.isValid())
        binds.insert(QStringLiteral(":vx_match"), bound);
    QList<Row> found;
    if (keyed()) {
        const qint64 fetched = m_rowsFetched;
        const bool ok = firstMatch(condition, prefixOf, binds, &found);
        m_rowsFetched = fetched;
        if (!ok || found.isEmpty())
            return false;
        const Position at{found.first().value(0), found.first().value(1)};
        const int row = rowOfKey(at.keyText);
        if (row >= 0) {
            setCurrentRow(row);
            return true;
        }
        QList<Row> rows;
        if (!fetchFrom(&at, true, true, m_fetchRows, &rows) || rows.isEmpty())
            return false;
        const bool atEnd = rows.size() < m_fetchRows;
        // A match near the end is shown with the rows before it, not alone.
        QList<Row> before;
        if (atEnd && !fetchFrom(&at, false, false, m_fetchRows - int(rows.size()), &before))
            return false;
        const bool atStart = atEnd && before.size() < m_fetchRows - rows.size();
        std::reverse(before.begin(), before.end());
        const int current = int(before.size());
        resetRows(before + rows, current, atStart, atEnd, 0);
        return true;
    }
    const QString sql = QStringLiteral("select vx_pos from (select row_number() over () as vx_pos, vx_rows.* "
                                       "from (%1) vx_rows) vx_num where %2 order by vx_pos limit 1")
                            .arg(baseSql(), condition);
    const qint64 fetched = m_rowsFetched;
    const bool ok = select(sql, binds, -1, &found);
    m_rowsFetched = fetched;
    if (!ok || found.isEmpty())
        return false;
    const qint64 position = found.first().value(0).toLongLong() - 1;
    if (position >= m_firstPos && position < m_firstPos + m_rows.size()) {
        setCurrentRow(int(position - m_firstPos));
        return true;
    }
    QList<Row> rows;
    if (!fetchOffset(position, m_fetchRows, &rows) || rows.isEmpty())
        return false;
    const bool atEnd = rows.size() < m_fetchRows;
    const qint64 start = atEnd ? std::max<qint64>(0, position - (m_fetchRows - rows.size())) : position;
    QList<Row> before;
    if (start < position && !fetchOffset(start, int(position - start), &before))
        return false;
    resetRows(before + rows, int(position - start), start == 0, atEnd, start);
    return true;
}

bool TVxlQuery::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_active && !m_atEnd;
}

void TVxlQuery::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<Row> rows;
    bool ok;
    if (keyed() && !m_rows.isEmpty()) {
        const Position last = positionOf(m_rows.last());
        ok = fetchFrom(&last, false, true, m_fetchRows, &rows);
    } else if (keyed()) {
        ok = fetchFrom(nullptr, false, true, m_fetchRows, &rows);
    } else {
        ok = fetchOffset(m_firstPos + m_rows.size(), m_fetchRows, &rows);
    }
    // A failed page ends the fetching, so a view does not ask again and again.
    m_atEnd = !ok || rows.size() < m_fetchRows;
    if (!rows.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.append(std::move(rows));
        endInsertRows();
        trim(true);
    }
}

int TVxlQuery::fetchBefore()
{
    if (!canFetchBefore())
        return 0;
    QList<Row> rows;
    bool ok;
    qint64 start = 0;
    if (keyed()) {
        const Position first = positionOf(m_rows.first());
        ok = fetchFrom(&first, false, false, m_fetchRows, &rows);
        std::reverse(rows.begin(), rows.end());
        m_atStart = !ok || rows.size() < m_fetchRows;
    } else {
        start = std::max<qint64>(0, m_firstPos - m_fetchRows);
        ok = fetchOffset(start, int(m_firstPos - start), &rows);
        m_atStart = !ok || start == 0;
    }
    if (!ok || rows.isEmpty())
        return 0;
    const int added = int(rows.size());
    beginInsertRows({}, 0, added - 1);
    rows.append(std::move(m_rows));
    m_rows = std::move(rows);
    m_firstPos -= added;
    if (m_currentRow >= 0)
        m_currentRow += added;
    endInsertRows();
    trim(false);
    return added;
}

// Keeps the window within kWindowPages pages by dropping rows at one end,
// never the current row.
void TVxlQuery::trim(bool front)
{
    const int excess = int(m_rows.size()) - kWindowPages * m_fetchRows;
    if (excess <= 0)
        return;
    if (front) {
        const int drop = m_currentRow < 0 ? excess : std::min(excess, m_currentRow);
        if (drop <= 0)
            return;
        beginRemoveRows({}, 0, drop - 1);
        m_rows.remove(0, drop);
        m_firstPos += drop;
        m_atStart = false;
        if (m_currentRow >= 0)
            m_currentRow -= drop;
        endRemoveRows();
    } else {
        const int last = int(m_rows.size()) - 1;
        const int drop = std::min(excess, last - std::max(m_currentRow, 0));
        if (drop <= 0)
            return;
        beginRemoveRows({}, last - drop + 1, last);
        m_rows.remove(last - drop + 1, drop);
        m_atEnd = false;
        endRemoveRows();
    }
}

bool TVxlQuery::MoveBy(int rows)
{
    if (!m_active || m_rows.isEmpty())
        return false;
    qint64 target = qint64(std::max(m_currentRow, 0)) + rows;
    while (target >= m_rows.size() && canFetchMore()) {
        const int before = m_currentRow;
        fetchMore();
        target -= before - m_currentRow;
    }
    while (target < 0 && canFetchBefore()) {
        const int added = fetchBefore();
        if (added == 0)
            break;
        target += added;
    }
    target = std::clamp<qint64>(target, 0, m_rows.size() - 1);
    if (target == m_currentRow)
        return false;
    setCurrentRow(int(target));
    return true;
}

bool TVxlQuery::First()
{
    if (!m_active)
        return false;
    if (m_atStart) {
        if (m_rows.isEmpty())
            return false;
        setCurrentRow(0);
        return true;
    }
    return run(m_filterField, m_filterText);
}

int TVxlQuery::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TVxlQuery::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_record.count();
}

QVariant TVxlQuery::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= m_rows.size()
        || index.column() >= m_record.count())
        return {};
    return m_rows[index.row()].value(index.column());
}

QVariant TVxlQuery::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_record.count())
        return m_record.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vask
