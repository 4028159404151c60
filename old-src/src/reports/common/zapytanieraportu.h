#pragma once

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace vask::reports {

// A query of a report's data module: fixed text, parameters by name, a cursor
// that can be moved and a search by key. Past the last row every column
// reads empty or 0.
class TZapytanieRaportu
{
public:
    TZapytanieRaportu(QSqlDatabase db, QString nazwa, QString sql);

    const QString &Nazwa() const { return m_nazwa; }
    const QString &SQL() const { return m_sql; }

    // Closes the query first: a value never changes under an open result.
    void SetParam(const QString &nazwa, const QVariant &wartosc);
    // Runs the statement and stands on its first row; raises DbException.
    void Open();
    void Close();
    bool Active() const { return m_q != nullptr; }
    // Past the last row (or no row at all, or closed).
    bool Eof() const { return !m_q || m_eof; }
    void First();
    void Next();
    // Stands on the first row whose column equals 'wartosc'; when there is
    // none the cursor stays where it was and the answer is false.
    bool Locate(const QString &kolumna, qint64 wartosc);

    // Past the last row a column is null.
    bool IsNull(const QString &kolumna) const;
    qint64 Integer(const QString &kolumna) const;
    Currency Kwota(const QString &kolumna) const;
    QString Tekst(const QString &kolumna) const;
    QDateTime DataCzas(const QString &kolumna) const;

private:
    QSqlDatabase m_db;
    QString m_nazwa;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_eof = true;
};

} // namespace vask::reports
