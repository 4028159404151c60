#pragma once

// The goods, vehicle, driver and department fields that the stock positions
// and the own fuellings share, read from a row by column name with the
// record's cuts, and their part of a log line.

#include "db/sql/sqlquery.h"
#include "headoffice/erp/erplogtexts.h"

namespace vask::headoffice::erp::stockrow {

// Indeks, NrGrupy, JMNazwa, Ilosc, CZJSNetto and the vehicle columns;
// 'minus' negates the quantity (a correction's).
template <typename Record>
void wczytaj(Record &r, const db::SqlQuery &q, bool minus)
{
    r.IndeksTowaru = q.text(QStringLiteral("indeks")).left(30);
    r.Asortyment = q.text(QStringLiteral("nrgrupy")).left(5);
    r.JednostkaMiary = q.text(QStringLiteral("jmnazwa")).left(5);
    r.Ilosc = q.currency(QStringLiteral("ilosc"));
    if (minus)
        r.Ilosc = Currency() - r.Ilosc;
    r.CenaZakupuNetto = q.currency(QStringLiteral("czjsnetto"));
    r.NumerInwentarzowyPojazdu = q.text(QStringLiteral("autonrinw")).left(10);
    r.NumerRejestracyjnyPojazdu = q.text(QStringLiteral("autonrrej")).left(20);
    r.StanLicznikaPojazdu = qint32(q.integer(QStringLiteral("licznikkm")));
    r.NumerKartyPojazdu = q.text(QStringLiteral("autonrkarty")).left(20);
    r.NumerKierowcy = q.text(QStringLiteral("kiernr")).left(10);
    r.NumerKartyKierowcy = q.text(QStringLiteral("kiernrkarty")).left(20);
    r.NumerKartyDrogowej = q.text(QStringLiteral("kartadrogowa")).left(20);
    r.NumerDzialu = q.text(QStringLiteral("nrdzialu")).left(5);
}

// ";NrInw:...NrRej:...;Licznik:...;...;Dzial:..."
template <typename Record>
QString pojazdLogu(const Record &r)
{
    return QStringLiteral(";NrInw:%1NrRej:%2;Licznik:%3;KartaPojazdu:%4;NrKierowcy:%5;KartaKierowcy%6;KartaDrogowa:%7;"
                          "Dzial:%8")
        .arg(r.NumerInwentarzowyPojazdu, r.NumerRejestracyjnyPojazdu, logtext::calkowita(r.StanLicznikaPojazdu),
             r.NumerKartyPojazdu, r.NumerKierowcy, r.NumerKartyKierowcy, r.NumerKartyDrogowej, r.NumerDzialu);
}

} // namespace vask::headoffice::erp::stockrow
