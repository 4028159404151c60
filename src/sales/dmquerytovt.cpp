/*
 * Runs a query and holds its result as an in-memory data set, which is emptied before the run so
 * that earlier rows are gone even if running throws.
 */
#include "sales/dmquerytovt.h"

#include "db/sql/dberror.h"

namespace vask::purchases {

TdmQueryToVT::TdmQueryToVT() : m_vt(QStringLiteral("vtQuery")) {}

void TdmQueryToVT::InitVT(db::SqlQuery &query)
{
    m_vt = db::TMemDataSet(QStringLiteral("vtQuery"));
    query.run();
    m_vt = db::TMemDataSet::FromQuery(QStringLiteral("vtQuery"), query);
}

QStringList TdmQueryToVT::FieldNames() const
{
    QStringList out;
    for (int i = 0; i < m_vt.FieldCount(); ++i)
        out << m_vt.FieldName(i);
    return out;
}

} // namespace vask::purchases
