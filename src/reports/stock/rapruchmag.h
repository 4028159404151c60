#pragma once

// The stock movement report: every receipt, receipt correction, issue, till
// receipt, return, sales correction and purchase-price correction of fuel
// sold in a period, line by line at the purchase cost of the batch it moved
// (as valid on the day of the movement), with the batch's delivery document.
// To the preview (layout "RapRuchMag") or a CSV file ("RapRuchMagCSV"); the
// rows stream from the server, the period is never held whole.

#include "print/report/reportdata.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
class TVxlReport;
namespace db {
class SqlQuery;
}
} // namespace vask

namespace vask::reports {

// The rows of one statement read forward from the server; a second walk
// runs it again.
class TStrumienRaportu : public report::ReportData
{
public:
    TStrumienRaportu(const QSqlDatabase &db, const QString &sql, QVariantMap binds);
    ~TStrumienRaportu() override;
    QStringList fieldNames() const override { return m_pola; }
    bool isNumeric(int column) const override;
    bool first() override;
    bool next() override;
    QVariant value(int column) const override;

private:
    void uruchom();

    QSqlDatabase m_db;
    QString m_sql;
    QVariantMap m_binds;
    std::unique_ptr<db::SqlQuery> m_q;
    QStringList m_pola;
    QList<bool> m_liczby;
};

// The kinds' short names of the report: 5 "PZ", 22 "PZK", ...; "**" for
// any other.
QString SkrotTypuDokRuchMag(int typ);

class TRapRuchMag
{
public:
    explicit TRapRuchMag(const QSqlDatabase &session);

    // The seven branches, ordered by date, id, kind and number; parameters
    // :beginDate and :endDate.
    static QString oqRuchMag();

    // Prepares 'raport' for the period; false (nothing done) when it ends
    // before it starts. 'csv' takes the CSV layout.
    bool Przygotuj(TVxlReport &raport, const QDateTime &DataDo, const QDateTime &DataOd, bool csv,
                   TRegAccess *reg) const;
    // Shows the preview (by 'podglad' when set); errors raise.
    void PrintReport(const QDateTime &DataDo, const QDateTime &DataOd, TRegAccess *reg);
    // Writes the CSV file to the name 'plik' answers for the proposed name
    // "RapRuchMag.csv" (empty: cancelled, nothing written); errors raise.
    void ExportReportCSV(const QDateTime &DataDo, const QDateTime &DataOd,
                         const std::function<QString(const QString &)> &plik);

    std::function<bool(TVxlReport &)> podglad;

private:
    QSqlDatabase m_db;
};

} // namespace vask::reports
