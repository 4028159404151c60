/*
 * Runs bound SQL for the data steps and turns values into Currency. A database error leaves as
 * EUpgradeDbError, a number that cannot be read as std::invalid_argument.
 */
#include "db/upgrade/datasteps.h"

#include <stdexcept>

namespace vask::db::datastep {

SqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    SqlQuery q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        throw EUpgradeDbError(q.error());
    return q;
}

QList<QVariantMap> fetchAll(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    SqlQuery q = run(db, sql, binds);
    QList<QVariantMap> out;
    // The column names come from one record taken before the loop. Names that differ only in case
    // share a key, so the later column's value stays.
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
        out << row;
    }
    return out;
}

Currency money(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Floating values convert from the double itself; the rest are parsed from their text.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Currency::fromExtended(v.toDouble());
    const auto c = Currency::fromDecimalString(v.toString());
    if (!c)
        throw std::invalid_argument(("niepoprawna liczba: " + v.toString()).toStdString());
    return *c;
}

Currency money(const SqlQuery &q, const QString &column)
{
    return q.currency(column);
}

} // namespace vask::db::datastep
