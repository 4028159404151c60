/*
 * Builds the card-issue query from the printouts' statement, reads its rows in a fixed column
 * order and exports them through a report layout. The filters, the order and the bound values all
 * come from one parameter record, and the binding step looks at the finished text to see which
 * optional placeholders it has to fill. Failures come back as false, with a text when the caller
 * passed a place for one.
 */
#include "reports/cash/borozchzest.h"

#include "db/sql/sqlquery.h"
#include "print/report/reportlayout.h"
#include "print/report/vxlreport.h"

#include <QVariant>

#include <exception>

namespace vask::reports {

QString UstawZapytanieBORozch(const printouts::TPSBORozch &p)
{
    QString sql = printouts::ZapytanieBORozch(p.AllDoc);
    // Criteria 5 to 8 narrow the list to one object, whose ID is bound later from KrytData; the
    // others add no filter.
    switch (p.Kryt) {
    case 5: sql += QStringLiteral(" and ndr.kontrahid = :kryt"); break;
    case 6: sql += QStringLiteral(" and ndr.kontoid = :kryt"); break;
    case 7: sql += QStringLiteral(" and ndr.idauto = :kryt"); break;
    case 8: sql += QStringLiteral(" and ndr.idkierowca = :kryt"); break;
    default: break;
    }
    if (p.PaliwoID > 0)
        sql += QStringLiteral(" and pdr.poztowid = :tow");
    return sql + UstawSortowanieBORozch(p);
}

QString UstawSortowanieBORozch(const printouts::TPSBORozch &p)
{
    static const char *const kolumny[] = {"kontrahnazwa", "nip, regon", "dzialnazwa", "dzialnr",
                                          "nrrej", "nrinw", "nrewid", "nazwiskoimie"};
    QString s = QStringLiteral(" order by ");
    // SortOut counts from 1, so 4 puts "dzialnr" ahead of the time. The range test guards the
    // array; without a valid outer order the rows run by time and IDs alone.
    if (p.Kryt >= 1 && p.Kryt <= 4 && p.SortOut >= 1 && p.SortOut <= 8)
        s += QString::fromLatin1(kolumny[p.SortOut - 1]) + QStringLiteral(", ");
    return s + QStringLiteral("data, ndr.id, pdr.id");
}

bool ZapiszZestawienieBORozch(const QSqlDatabase &db, const printouts::TPSBORozch &p, const QString &plik,
                              QString *blad)
{
    // This one list gives both the column names and the cells of a row, which keeps the two in
    // step.
    static const char *const pola[] = {"nrrej", "nrinw",      "nrewid", "licznikkm",  "nazwiskoimie", "data",
                                       "poztownazwa", "ilosc", "wartbrutto", "nrdok",  "nip", "kontrahnazwa"};
    QStringList nazwy;
    for (const char *n : pola)
        nazwy << QString::fromLatin1(n).toUpper();
    QList<QVariantList> wiersze;
    TVxlReport raport;
    try {
        const QString sql = UstawZapytanieBORozch(p);
        db::SqlQuery q(db, sql);
        q.bind(QStringLiteral(":skrot"), false).bind(QStringLiteral(":od"), p.OdData).bind(QStringLiteral(":do"), p.DoData);
        if (sql.contains(QLatin1String(":kryt")))
            q.bind(QStringLiteral(":kryt"), p.KrytData);
        if (sql.contains(QLatin1String(":tow")))
            q.bind(QStringLiteral(":tow"), p.PaliwoID);
        q.run();
        while (q.next()) {
            QVariantList w;
            for (const char *n : pola) {
                const QString pole = QString::fromLatin1(n);
                if (pole == QLatin1String("ilosc") || pole == QLatin1String("wartbrutto"))
                    w << QVariant::fromValue(q.currency(pole));
                else if (pole == QLatin1String("licznikkm"))
                    w << QVariant(q.integer(pole));
                else if (pole == QLatin1String("data"))
                    w << QVariant(q.dateTime(pole));
                else
                    w << QVariant(q.text(pole));
            }
            wiersze << w;
        }
        // Loading stays inside the try, so an exception from it ends like a failed query, before
        // the export begins.
        raport.SetLayout(report::loadLayout(QStringLiteral("ZestawienieBORozch")));
    } catch (const std::exception &e) {
        if (blad)
            *blad = QString::fromUtf8(e.what());
        return false;
    }
    raport.SetRows(nazwy, wiersze);
    if (raport.ExportToXLSX(plik))
        return true;
    if (blad)
        *blad = raport.LastError();
    return false;
}

} // namespace vask::reports
