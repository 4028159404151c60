/*
 * Builds in-memory tables from a query or an open data set and copies single records between data
 * sets, matching fields by name and not by position. The static InitVT prepares a layout without
 * rows, which CopyRecord can then fill.
 */
#include "sales/dmquerytovt.h"

#include "core/util/currency.h"
#include "db/sql/dberror.h"

namespace vask::purchases {

TdmQueryToVT::TdmQueryToVT() : m_vt(QStringLiteral("vtQuery")) {}

void TdmQueryToVT::InitVT(db::SqlQuery &query)
{
    // Reset before the query runs, so an exception leaves no rows of an earlier query behind.
    m_vt = db::TMemDataSet(QStringLiteral("vtQuery"));
    query.run();
    m_vt = db::TMemDataSet::FromQuery(QStringLiteral("vtQuery"), query);
}

void TdmQueryToVT::InitVT(db::TMemDataSet &myVT, const db::TDumpDataSet *zrodlo)
{
    myVT.ClearRows();
    if (!zrodlo)
        return;
    for (int i = 0; i < zrodlo->FieldCount(); ++i)
        if (myVT.FieldIndex(zrodlo->FieldName(i)) < 0)
            myVT.AddField(zrodlo->FieldName(i), zrodlo->FieldIsDecimal(i));
}

void TdmQueryToVT::CopyRecord(const db::TDumpDataSet &Source, db::TMemDataSet &Destination)
{
    if (Source.RecNo() < 0)
        return;
    for (int i = 0; i < Source.FieldCount(); ++i) {
        // Source columns unknown to the destination are skipped, so the layouts may differ.
        const int cel = Destination.FieldIndex(Source.FieldName(i));
        if (cel < 0 || Destination.FieldIsReadOnly(cel))
            continue;
        const QVariant v = Source.FieldValue(i);
        if (!Destination.FieldIsDecimal(cel) || v.isNull() || v.metaType() == QMetaType::fromType<Currency>()) {
            Destination.SetFieldValue(cel, v);
            continue;
        }
        // A number from text or from a number of another kind, read exactly.
        QString t = v.toString().trimmed();
        // A decimal comma is accepted: "12,5" is read as 12.5.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<Currency> c = Currency::fromDecimalString(t);
        Destination.SetFieldValue(cel, c ? QVariant::fromValue(*c) : QVariant());
    }
}

QStringList TdmQueryToVT::FieldNames() const
{
    QStringList out;
    for (int i = 0; i < m_vt.FieldCount(); ++i)
        out << m_vt.FieldName(i);
    return out;
}

} // namespace vask::purchases
