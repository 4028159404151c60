#include "db/upgrade/datasteps.h"

#include "core/util/rounding.h"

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
    const auto c = Currency::fromDecimalString(v.toString());
    if (!c)
        throw std::invalid_argument(("niepoprawna liczba: " + v.toString()).toStdString());
    return *c;
}

Currency money(const SqlQuery &q, const QString &column)
{
    return q.currency(column);
}

namespace {
qint64 roundedDiv(__int128 num, __int128 den)
{
    if (den == 0)
        throw std::domain_error("dzielenie przez zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 q = num / den;
    const __int128 r = num % den;
    __int128 res = q;
    if (2 * (r < 0 ? -r : r) >= den)
        res += num < 0 ? -1 : 1;
    if (res > std::numeric_limits<qint64>::max() || res < std::numeric_limits<qint64>::min())
        throw std::overflow_error("przekroczenie zakresu");
    return static_cast<qint64>(res);
}
} // namespace

Currency mul(Currency a, Currency b, int decimals)
{
    const Currency exact = Currency::fromRaw(roundedDiv(static_cast<__int128>(a.raw()) * b.raw(), Currency::kScale));
    return decimals >= 4 ? exact : RoundCurrDec(static_cast<qint8>(decimals), exact);
}

Currency div(Currency a, Currency b)
{
    return Currency::fromRaw(roundedDiv(static_cast<__int128>(a.raw()) * Currency::kScale, b.raw()));
}

} // namespace vask::db::datastep
