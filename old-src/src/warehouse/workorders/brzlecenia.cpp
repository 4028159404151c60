/*
 * Reads the work orders and the mechanics for the browser and turns the two status columns into
 * display text. The order statement is put together from fixed fragments chosen by the filter's
 * boxes, while the dates travel as bound parameters. The functions share no state, and each query
 * runs on the connection passed in.
 */
#include "warehouse/workorders/brzlecenia.h"

#include "db/sql/sqlquery.h"

namespace vask::warehouse {

namespace {

// One pair of boxes over a 0/1 column: fixed fragments only.
QString warunekPary(bool jeden, bool zero, const QString &kolumna1, const QString &kolumna0,
                    const QString &zadna)
{
    // No condition at all, so rows holding null or a value other than 0 and 1 are listed too.
    if (jeden && zero)
        return {};
    if (jeden)
        return kolumna1;
    if (zero)
        return kolumna0;
    return zadna;
}

} // namespace

QList<TWierszZlecenia> ListaZlecen(const QSqlDatabase &db, const TFiltrZlecen &filtr)
{
    QString sql = QStringLiteral("select nagldokzlecid, nrzlec, data, aktywny, zrealizowany from nagldokzlec where 1 = 1");
    sql += warunekPary(filtr.Aktywne, filtr.Nieaktywne, QStringLiteral(" and aktywny = 1"),
                       QStringLiteral(" and aktywny = 0"), QStringLiteral(" and aktywny <> 0 and aktywny <> 1"));
    sql += warunekPary(filtr.Zrealizowane, filtr.DoRealizacji, QStringLiteral(" and zrealizowany = 1"),
                       QStringLiteral(" and zrealizowany = 0"),
                       QStringLiteral(" and zrealizowany <> 0 and zrealizowany <> 1"));
    // Half-open range: Od = Do = 5 March covers 5 March 00:00 up to, but not including, 6 March
    // 00:00. Orders without a date drop out.
    if (filtr.PoDacie)
        sql += QStringLiteral(" and data >= :od and data < :do");
    sql += QStringLiteral(" order by data, nagldokzlecid");
    db::SqlQuery q(db, sql);
    // The placeholders exist only under this same condition, so both tests must stay in step.
    if (filtr.PoDacie)
        q.bind(QStringLiteral(":od"), QDateTime(filtr.Od, QTime(0, 0)))
            .bind(QStringLiteral(":do"), QDateTime(filtr.Do.addDays(1), QTime(0, 0)));
    q.run();
    QList<TWierszZlecenia> l;
    while (q.next())
        l << TWierszZlecenia{qint32(q.integer(QStringLiteral("nagldokzlecid"))), q.integer(QStringLiteral("nrzlec")),
                             q.value(QStringLiteral("data")).toDateTime(),
                             qint32(q.integer(QStringLiteral("aktywny"))),
                             qint32(q.integer(QStringLiteral("zrealizowany")))};
    return l;
}

QList<TMechanik> Mechanicy(const QSqlDatabase &db)
{
    // A null name part would make the whole concatenation null, hence coalesce; trim removes the
    // blank left by a missing part.
    db::SqlQuery q(db, QStringLiteral(
        "select id, nrewid, trim(coalesce(nazwisko, '') || ' ' || coalesce(imie, '')) nazwiskoimie "
        "from bokierowca where aktywny <> 0 order by nazwisko, imie, id"));
    q.run();
    QList<TMechanik> l;
    while (q.next())
        l << TMechanik{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nrewid")),
                       q.text(QStringLiteral("nazwiskoimie"))};
    return l;
}

QString TekstAktywne(qint32 aktywny)
{
    return aktywny == 1 ? QStringLiteral("*") : QString();
}

QString TekstZrealizowany(qint32 zrealizowany)
{
    // Any value other than 1 reads as still to be done.
    return zrealizowany == 1 ? QStringLiteral("ZREALIZOWANO") : QStringLiteral("DO REALIZACJI");
}

} // namespace vask::warehouse
