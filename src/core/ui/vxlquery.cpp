/*
 * A query model with one current row and an optional text filter on one column. Opening,
 * filtering, clearing the filter and changing the session of an active query all go through run(),
 * which loads the rows, remembers the filter and selects the first row. When execution fails,
 * run() stores the error and leaves the former rows, filter and current row in place.
 */
#include "core/ui/vxlquery.h"

#include "db/sql/sqlquery.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

namespace vask {

TVxlQuery::TVxlQuery(QObject *parent) : QSqlQueryModel(parent) {}

void TVxlQuery::setSession(const QSqlDatabase &session)
{
    // An active query is run again on the new session with its filter kept.
    m_session = session;
    if (m_active)
        run(m_filterField, m_filterText);
}

bool TVxlQuery::Open()
{
    m_filterField.clear();
    m_filterText.clear();
    return run({}, {});
}

void TVxlQuery::Close()
{
    clear();
    m_active = false;
    m_filterField.clear();
    m_filterText.clear();
    setCurrentRow(-1);
}

bool TVxlQuery::run(const QString &filterField, const QString &filterText)
{
    QString sql = m_sql;
    if (!filterField.isEmpty()) {
        // A column name cannot be bound as a value, so the driver quotes it; the filter text is
        // bound.
        const QString column = m_session.driver()->escapeIdentifier(filterField, QSqlDriver::FieldName);
        sql = QStringLiteral("select * from (%1) vx_rows where upper(cast(%2 as text)) like "
                             "'%' || upper(:vx_filter) || '%'")
                  .arg(m_sql, column);
    }
    db::SqlQuery q(m_session);
    // The model reads rows in any order, so the result must be scrollable; this has to be set
    // before the query runs.
    q.raw().setForwardOnly(false);
    q.prepare(sql);
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!filterField.isEmpty())
        q.bind(QStringLiteral(":vx_filter"), QVariant(filterText));
    if (!q.exec()) {
        m_error = q.error();
        return false;
    }
    m_error = {};
    setQuery(std::move(q.raw()));
    m_active = true;
    m_filterField = filterField;
    m_filterText = filterText;
    // Emits nothing when the row number is unchanged; listeners then rely on the model's reset.
    setCurrentRow(rowCount() > 0 ? 0 : -1);
    return true;
}

int TVxlQuery::fieldIndex(const QString &fieldName) const
{
    const QSqlRecord rec = record();
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TVxlQuery::FieldKind TVxlQuery::fieldKind(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    if (i < 0)
        return fkUnknown;
    switch (record().field(i).metaType().id()) {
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
    // Passes the name as the result spells it, because a quoted identifier may be case-sensitive.
    return run(record().fieldName(i), text);
}

// Without a filter it succeeds at once and spares a new run.
bool TVxlQuery::clearFilter()
{
    if (!m_active || m_filterField.isEmpty())
        return true;
    return run({}, {});
}

void TVxlQuery::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

// Searches from the first row, not the current one, and leaves the current row alone when nothing
// matches.
bool TVxlQuery::Locate(const QString &fieldName, const QString &value, LocateOptions options)
{
    const int column = fieldIndex(fieldName);
    if (!m_active || column < 0)
        return false;
    const Qt::CaseSensitivity cs = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0;; ++row) {
        // Rows load in portions, so more are fetched when the loaded ones run out; the second test
        // ends the search if a fetch brings none.
        if (row >= rowCount()) {
            if (!canFetchMore())
                return false;
            fetchMore();
            if (row >= rowCount())
                return false;
        }
        const QString cell = data(index(row, column)).toString();
        const bool match = options.testFlag(loPartialKey) ? cell.startsWith(value, cs)
                                                          : cell.compare(value, cs) == 0;
        if (match) {
            setCurrentRow(row);
            return true;
        }
    }
}

bool TVxlQuery::MoveBy(int rows)
{
    if (!m_active || rowCount() == 0)
        return false;
    // From row 3, a move by -10 stops at row 0.
    int target = std::max(0, m_currentRow + rows);
    // Loads just enough rows to reach the target before it is cut to the last row: with 100 in
    // all, row 95 plus 10 ends at 99.
    while (target >= rowCount() && canFetchMore())
        fetchMore();
    target = std::min(target, rowCount() - 1);
    if (target == m_currentRow)
        return false;
    setCurrentRow(target);
    return true;
}

} // namespace vask
