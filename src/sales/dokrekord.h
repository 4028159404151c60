#pragma once

// One row of a sales-document table held in memory as its columns read it
// (names lower-case): the header or a position of an opened document, or the
// new header row of a document being built. A record without a row answers
// nulls and takes no values.

#include "core/util/currency.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace vask::db {
class SqlQuery;
}

namespace vask::sales {

class TDokRekord
{
public:
    TDokRekord() = default;
    // The columns of the query's result, without a row.
    static TDokRekord kolumny(const QSqlRecord &record);
    // The current row of the query.
    static TDokRekord wiersz(const db::SqlQuery &q);
    // A row read otherwise (a pipeline's), its values in the columns' order.
    static TDokRekord wiersz(const QStringList &kolumny, const std::vector<QVariant> &wartosci);

    bool isEmpty() const { return !m_jest; }
    bool isNew() const { return m_nowy; }
    // Makes a new row with every column null.
    void append();
    void clear();
    const QStringList &columns() const { return m_kolumny; }
    bool hasColumn(const QString &name) const;

    QVariant value(const QString &name) const;
    // The value of column 'i' of columns(); null without a row.
    QVariant valueAt(int i) const { return m_jest && i >= 0 && i < m_wartosci.size() ? m_wartosci.at(i) : QVariant(); }
    // Ignored without a row; a column the table lacks is refused with
    // std::out_of_range.
    void setValue(const QString &name, const QVariant &value);
    qint64 integer(const QString &name) const;
    Currency currency(const QString &name) const;
    QString text(const QString &name) const { return value(name).toString(); }

private:
    int indexOf(const QString &name) const;

    QStringList m_kolumny;
    QVariantList m_wartosci;
    bool m_jest = false;
    bool m_nowy = false;
};

} // namespace vask::sales
