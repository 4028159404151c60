#include "sales/dokrekord.h"

#include "db/sql/sqlquery.h"

#include <algorithm>
#include <stdexcept>

namespace vask::sales {

namespace {

// Below this a whole number read back as an amount (four decimals) is itself.
constexpr qint64 kCalkowitaWprost = 100000000000000;

} // namespace

TDokRekord TDokRekord::kolumny(const QSqlRecord &record)
{
    TDokRekord r;
    for (int i = 0; i < record.count(); ++i)
        r.m_kolumny << record.fieldName(i).toLower();
    return r;
}

TDokRekord TDokRekord::wiersz(const db::SqlQuery &q)
{
    TDokRekord r;
    const QStringList &nazwy = q.columnNames();
    // The server's names are lower-case already: every row of the query then
    // shares the query's list.
    const bool male = std::all_of(nazwy.begin(), nazwy.end(), [](const QString &k) {
        return std::none_of(k.begin(), k.end(), [](QChar c) { return c.isUpper(); });
    });
    if (male)
        r.m_kolumny = nazwy;
    else
        for (const QString &k : nazwy)
            r.m_kolumny << k.toLower();
    r.m_wartosci.reserve(r.m_kolumny.size());
    for (int i = 0; i < r.m_kolumny.size(); ++i)
        r.m_wartosci << (q.isNull(i) ? QVariant() : q.value(i));
    r.m_jest = true;
    return r;
}

TDokRekord TDokRekord::wiersz(const QStringList &kolumny, const std::vector<QVariant> &wartosci)
{
    TDokRekord r;
    for (const QString &k : kolumny)
        r.m_kolumny << k.toLower();
    for (int i = 0; i < r.m_kolumny.size(); ++i)
        r.m_wartosci << (size_t(i) < wartosci.size() && !wartosci[size_t(i)].isNull() ? wartosci[size_t(i)] : QVariant());
    r.m_jest = true;
    return r;
}

void TDokRekord::append()
{
    m_wartosci = QVariantList(m_kolumny.size());
    m_jest = true;
    m_nowy = true;
}

void TDokRekord::clear()
{
    m_wartosci.clear();
    m_jest = false;
    m_nowy = false;
}

int TDokRekord::indexOf(const QString &name) const
{
    // The columns are lower-case; most callers name them so.
    const qsizetype i = m_kolumny.indexOf(name);
    return int(i >= 0 ? i : m_kolumny.indexOf(name.toLower()));
}

bool TDokRekord::hasColumn(const QString &name) const
{
    return indexOf(name) >= 0;
}

QVariant TDokRekord::value(const QString &name) const
{
    const int i = indexOf(name);
    if (!m_jest || i < 0)
        return QVariant();
    return m_wartosci.at(i);
}

void TDokRekord::setValue(const QString &name, const QVariant &value)
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::out_of_range("no column " + name.toStdString());
    if (m_jest)
        m_wartosci[i] = value;
}

qint64 TDokRekord::integer(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    // A whole number the driver gave as one is taken as it is: written out
    // and read back as an amount it came to the same, at many times the cost.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::LongLong:
        if (const qint64 i = v.toLongLong(); i > -kCalkowitaWprost && i < kCalkowitaWprost)
            return i;
        break;
    default: break;
    }
    const auto c = Currency::fromDecimalString(v.toString());
    return c ? c->raw() / Currency::kScale : v.toLongLong();
}

Currency TDokRekord::currency(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return Currency();
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDecimalString(v.toString()).value_or(Currency());
}

} // namespace vask::sales
