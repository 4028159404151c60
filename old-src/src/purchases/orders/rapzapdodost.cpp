/*
 * Converts the remembered choice between text and numbers, gives the one-day period and reads the
 * choice lists for the report's parameters. The department and group lists share slownik, which
 * needs its query to name the columns id and nazwa.
 */
#include "purchases/orders/rapzapdodost.h"

#include "db/sql/sqlquery.h"

#include <QStringList>

namespace vask::purchases {

namespace {

int cyfra(QChar c)
{
    return c.isDigit() ? c.digitValue() : 0;
}

std::vector<std::pair<qint32, QString>> slownik(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    std::vector<std::pair<qint32, QString>> lista;
    while (q.next())
        lista.emplace_back(qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa")));
    return lista;
}

} // namespace

std::pair<int, int> CzytajRg(const QString &rg)
{
    // Padding guarantees the two characters that at() needs: an empty text reads 0 and 0, and "2"
    // becomes "200", so 2 and 0. Whatever follows the second character is ignored.
    const QString t = rg.size() < 2 ? rg + QStringLiteral("00") : rg;
    return {cyfra(t.at(0)), cyfra(t.at(1))};
}

QString TekstRg(int grupowanie, int stan)
{
    // CzytajRg reads this back only while both values are single digits.
    return QString::number(grupowanie) + QString::number(stan);
}

std::pair<QDateTime, QDateTime> OkresDnia(const QDate &dzis)
{
    // The end is the old day fraction 0.99999583333: 23:59:59.64.
    return {QDateTime(dzis, QTime(0, 0)), QDateTime(dzis, QTime(23, 59, 59, 640))};
}

std::vector<std::pair<qint32, QString>> DzialyTowarow(const QSqlDatabase &db)
{
    return slownik(db, QStringLiteral("select id, nazwa from dzialypoztow order by nazwa, id"));
}

std::vector<std::pair<qint32, QString>> GrupyTowarow(const QSqlDatabase &db)
{
    return slownik(db, QStringLiteral("select id, nazwa from grupypoztow order by nazwa, id"));
}

QStringList PrefiksyIndeksow(const QSqlDatabase &db)
{
    // Sorted by the prefix itself; an index shorter than four characters comes whole, and null or
    // empty ones are left out.
    db::SqlQuery q(db, QStringLiteral("select distinct substr(indtow, 1, 4) as prefiks from poztow "
                                      "where coalesce(indtow, '') <> '' order by 1"));
    q.run();
    QStringList lista;
    while (q.next())
        lista << q.text(QStringLiteral("prefiks"));
    return lista;
}

} // namespace vask::purchases
