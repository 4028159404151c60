/*
 * Lists the unsold goods lines of the sale screens and deletes one of them on request. The list
 * query feeds records to the caller, who passes one back for deletion; its id selects the row and
 * its other values fill the log entry.
 */
#include "reports/cash/pozycjesprzedazy.h"

#include "core/settings/logoper.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "reports/operkontroldm.h"

namespace vask::reports {

// The left join keeps a line whose terminal id matches no workstation, with an empty name. The sum
// is rounded in the database: 1.255 x 3.99 is 5.00745 and gives 5.01.
QString PozycjeSprzedazySQL()
{
    // Two workstations of one terminal id give one name, so no line is listed twice.
    return QStringLiteral("select p.id, coalesce(p.stationid, 0) as stationid, coalesce(ws.nazwa, '') as stanowisko,"
                          " coalesce(p.nazwa, '') as nazwa, coalesce(p.ilosc, 0) as ilosc, coalesce(p.cena, 0) as cena,"
                          " round(coalesce(p.ilosc, 0) * coalesce(p.cena, 0), 2) as suma"
                          " from sprz_pozycje p"
                          " left join (select id, min(nazwa) as nazwa from (%1) w group by id) ws on ws.id = p.stationid"
                          " order by p.stationid, p.id desc")
        .arg(TOperKontrolDM::WorkstationsSQL());
}

QList<TPozycjaSprzedazy> CzytajPozycjeSprzedazy(const QSqlDatabase &db)
{
    db::SqlQuery q(db, PozycjeSprzedazySQL());
    q.run();
    QList<TPozycjaSprzedazy> out;
    while (q.next()) {
        TPozycjaSprzedazy p;
        p.ID = qint32(q.integer(QStringLiteral("id")));
        p.StationID = qint32(q.integer(QStringLiteral("stationid")));
        p.Stanowisko = q.text(QStringLiteral("stanowisko"));
        p.Nazwa = q.text(QStringLiteral("nazwa"));
        p.Ilosc = q.currency(QStringLiteral("ilosc"));
        p.Cena = q.currency(QStringLiteral("cena"));
        p.Suma = q.currency(QStringLiteral("suma"));
        out << p;
    }
    return out;
}

bool UsunPozycjeSprzedazy(const QSqlDatabase &db, const TPozycjaSprzedazy &p, TdmOperLog *log, QString *error)
{
    auto blad = [error](const QString &e) {
        if (error)
            *error = e;
        return false;
    };
    try {
        db::Transaction tx = db::Transaction::begin(db);
        db::SqlQuery q(db, QStringLiteral("delete from sprz_pozycje where id = :id"));
        q.bind(QStringLiteral(":id"), p.ID);
        if (!q.exec())
            return blad(q.error().message);
        // Zero rows means someone else removed the line after the list was read. The function
        // leaves before the commit and writes no log entry.
        if (q.numRowsAffected() != 1)
            return blad(QStringLiteral("Pozycja sprzedaży została już usunięta"));
        if (!tx.commit())
            return blad(tx.error().message);
    } catch (const db::DbException &e) {
        return blad(QString::fromUtf8(e.what()));
    }
    // The log is written after the commit, so it tells of real deletions alone; a null log skips
    // it. The last arg call fills %3 and %4 in one pass, so a goods name containing "%4" is not
    // expanded.
    if (log)
        log->Write(QStringLiteral("Pozycje sprzedaży"), QStringLiteral("Zarządzanie pozycjami sprzedaży"),
                   p.Nazwa + QStringLiteral(", ilość: ") + numtext::formatQuantity(p.Ilosc), QString(),
                   QStringLiteral("Usunięcie pozycji sprzedaży: stanowisko %1 (%2), towar %3, ilość %4")
                       .arg(p.Stanowisko)
                       .arg(p.StationID)
                       .arg(p.Nazwa, numtext::formatQuantity(p.Ilosc)));
    return true;
}

} // namespace vask::reports
