/*
 * Gives a report its column types and values from a list of rows or from a query; for a query,
 * first() and next() move its own cursor and value() reads the row it stands on.
 */
#include "print/report/reportdata.h"

#include "core/ui/vxlquery.h"
#include "core/util/currency.h"

#include <QSqlRecord>

namespace vask::report {

bool ListReportData::isNumeric(int column) const
{
    // The first non-null value in the column decides. A row too short for the column yields an
    // invalid value and is skipped like a null, and a column without values counts as not numeric.
    for (const QVariantList &row : m_rows) {
        const QVariant v = row.value(column);
        if (v.isNull())
            continue;
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double
               || v.metaType() == QMetaType::fromType<Currency>();
    }
    return false;
}

QStringList QueryReportData::fieldNames() const
{
    QStringList out;
    const QSqlRecord r = m_query->record();
    for (int i = 0; i < r.count(); ++i)
        out << r.fieldName(i);
    return out;
}

bool QueryReportData::isNumeric(int column) const
{
    const TVxlQuery::FieldKind k = m_query->fieldKind(m_query->record().fieldName(column));
    return k == TVxlQuery::fkInteger || k == TVxlQuery::fkFloat;
}

bool QueryReportData::first()
{
    if (!m_query->Active())
        return false;
    m_query->First();
    return m_query->currentRow() >= 0 && m_query->rowCount() > 0;
}

bool QueryReportData::next()
{
    return m_query->MoveBy(1);
}

QVariant QueryReportData::value(int column) const
{
    return m_query->data(m_query->index(m_query->currentRow(), column), Qt::EditRole);
}

} // namespace vask::report
