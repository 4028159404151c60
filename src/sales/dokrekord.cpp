#include "sales/dokrekord.h"

#include "db/sql/sqlquery.h"

#include <stdexcept>

namespace vask::sales {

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
    for (const QString &k : q.columnNames())
        r.m_kolumny << k.toLower();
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
    return int(m_kolumny.indexOf(name.toLower()));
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
