#pragma once

// The stock movement report: every receipt, receipt correction, issue, till
// receipt, return, sales correction and purchase-price correction of fuel
// sold in a period, line by line at the purchase cost of the batch it moved
// (as valid on the day of the movement), with the batch's delivery document.
// To the preview (layout "RapRuchMag") or a CSV file ("RapRuchMagCSV"); the
// rows stream from the server, the period is never held whole.

#include "print/report/reportdata.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vask {
class TRegAccess;
class TVxlReport;
namespace db {
class RowStream;
}
} // namespace vask

namespace vask::reports {

// The rows of one statement read forward from the server in batches, every
// value from the server's text (db::RowStream); a second walk runs it again.
// A read failing half way raises DbException. The columns named in
// 'chwileTekstem' come as the server's text of a timestamp and are read as
// the driver reads a timestamp column.
class TStrumienRaportu : public report::ReportData
{
public:
    TStrumienRaportu(const QSqlDatabase &db, const QString &sql, QVariantMap binds, QStringList chwileTekstem = {});
    ~TStrumienRaportu() override;
    QStringList fieldNames() const override { return m_pola; }
    bool isNumeric(int column) const override;
    bool first() override;
    bool next() override;
    QVariant value(int column) const override;
    void readValue(int column, report::Value &out, bool numeric) const override;

private:
    enum class Rodzaj { Calkowita, Liczba, Chwila, ChwilaStrefy, ChwilaTekstem, Tekst, Inna };
    void uruchom();
    const QDateTime &chwila(int column, std::string_view tekst, bool strefa) const;

    QSqlDatabase m_db;
    QVariantList m_params; // before m_sql: the numbering fills it
    QString m_sql;
    std::unique_ptr<db::RowStream> m_s;
    bool m_swiezy = false; // started, no row read yet
    QStringList m_pola;
    QList<bool> m_liczby;
    QStringList m_chwileTekstem;
    std::vector<Rodzaj> m_rodzaje;
    mutable QString m_bufor;
    // The timestamps read lately by their text, a table a timestamp column
    // (a document's rows and a delivery's batches repeat theirs), in slots
    // by the text's hash: no allocation a value.
    struct ZnanaChwila
    {
        char tekst[32];
        int dlugosc = -1;
        QDateTime chwila;
    };
    static constexpr size_t kZnaneChwile = 1024;
    std::vector<int> m_tablicaChwil; // a column's table, -1 without one
    mutable std::vector<ZnanaChwila> m_znaneChwile;
};

// The kinds' short names of the report: 5 "PZ", 22 "PZK", ...; "**" for
// any other.
QString SkrotTypuDokRuchMag(int typ);

// What the stock movement and the stock levels reports share: one statement
// over :beginDate and :endDate, its preview layout and its CSV layout.
class TRaportMagazynuOkresu
{
public:
    virtual ~TRaportMagazynuOkresu() = default;

    // Prepares 'raport' for the period; false (nothing done) when it ends
    // before it starts. 'csv' takes the CSV layout, without variables.
    bool Przygotuj(TVxlReport &raport, const QDateTime &DataDo, const QDateTime &DataOd, bool csv,
                   TRegAccess *reg) const;
    // Shows the preview (by 'podglad' when set); errors raise.
    void PrintReport(const QDateTime &DataDo, const QDateTime &DataOd, TRegAccess *reg);
    // Writes the CSV file to the name 'plik' answers for the proposed name
    // (empty: cancelled, nothing written); errors raise.
    void ExportReportCSV(const QDateTime &DataDo, const QDateTime &DataOd,
                         const std::function<QString(const QString &)> &plik);

    std::function<bool(TVxlReport &)> podglad;

protected:
    TRaportMagazynuOkresu(const QSqlDatabase &session, QString sql, QString uklad, QString plikCSV,
                          QStringList chwileTekstem = {});

private:
    static void PrzygotujZmienne(TVxlReport &raport, const QDateTime &DataDo, const QDateTime &DataOd, TRegAccess *reg);

    QSqlDatabase m_db;
    QString m_sql, m_uklad, m_plikCSV;
    QStringList m_chwileTekstem;
};

// Layouts "RapRuchMag" and "RapRuchMagCSV", the file "RapRuchMag.csv".
class TRapRuchMag : public TRaportMagazynuOkresu
{
public:
    explicit TRapRuchMag(const QSqlDatabase &session);
    // The seven branches, ordered by date, id, kind and number; parameters
    // :beginDate and :endDate. The timestamps come as text: read them through
    // TStrumienRaportu with KolumnyChwil().
    static QString oqRuchMag();
    static QStringList KolumnyChwil();
};

// Per article the opening stock, the receipts, the issues and the closing
// stock of the period at purchase cost, from the latest stock snapshot not
// after each end (from 1995-01-01 without one). Layouts "RapStanyObrotyMag"
// and "RapStanyObrotyMagCSV", the file "RapStanyObrotyMag.csv".
class TRapStanyObrotyMag : public TRaportMagazynuOkresu
{
public:
    explicit TRapStanyObrotyMag(const QSqlDatabase &session);
    static QString oqStanyObrotyMag();
};

} // namespace vask::reports
