#pragma once

#include "print/report/vxlreport.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace vask {

class TVxlQuery;

// The link between a report and the query it walks (the report's data set
// "UserName" as layouts and callers name it).
struct TReportDataSet
{
    QString UserName;
    TVxlQuery *DataSet = nullptr;
};

// The data module of spreadsheet listings. One exists at a time; while it
// does it is the program-wide current report set (dmFastReportSet_Dokument),
// and text-template fills made while the report-collection flag is set copy
// their query into its qRaport (report::collectReportQuery).
class TdmFastReportSet_Dokument
{
public:
    // Raises std::logic_error when another one exists.
    explicit TdmFastReportSet_Dokument(const QSqlDatabase &session = {});
    ~TdmFastReportSet_Dokument();
    TdmFastReportSet_Dokument(const TdmFastReportSet_Dokument &) = delete;
    TdmFastReportSet_Dokument &operator=(const TdmFastReportSet_Dokument &) = delete;

    TVxlQuery *qRaport;
    TReportDataSet dbRaport;
    TVxlReport frRaport;

    // Asks for the XLSX file ("Zapisz do...", name "Zestawienie", folder from
    // Dokumenty\CSVSciezka); cancelled: nothing happens and the answer is
    // false. Otherwise stores the folder back, re-opens 'query', binds
    // 'dataSet' and 'report' to it, uses the report's own bands when its
    // master-data band holds cells (else one header and one data cell per
    // column), writes the sheet and shows "Gotowe". False with LastError()
    // when the query or the file fails.
    bool DrukujZestawienie(TVxlQuery *query, TReportDataSet *dataSet, TVxlReport *report);

    // The bank-transfer form "Przelew" of cash document 'cashDocId': payer,
    // amount and amount in words from the document, payee and account from
    // Dokumenty\KWKP (PrzelewOdbiorcaNazwa1-3, PrzelewOdbiorcaNrRachunku).
    // 'printDirectly': on the printer without the dialog, else the preview.
    // False with LastError() when the document or the layout fails, or
    // printing was not completed.
    bool DrukujPrzelew(int cashDocId, bool printDirectly);

    QString LastError() const { return m_lastError; }

private:
    QSqlDatabase m_session;
    std::unique_ptr<TVxlQuery> m_query;
    QString m_lastError;
};

// The current report set; null when none exists.
TdmFastReportSet_Dokument *dmFastReportSet_Dokument();

namespace report {

// The report-collection flag of the print engine. Set around a fill whose
// query a listing is to collect.
bool reportCollectionFlag();
void setReportCollectionFlag(bool on);

// Sets the flag for its lifetime and restores the earlier state.
class ReportCollectionScope
{
public:
    ReportCollectionScope() : m_old(reportCollectionFlag()) { setReportCollectionFlag(true); }
    ~ReportCollectionScope() { setReportCollectionFlag(m_old); }
    ReportCollectionScope(const ReportCollectionScope &) = delete;
    ReportCollectionScope &operator=(const ReportCollectionScope &) = delete;

private:
    bool m_old;
};

// For the data sources of text templates: while the flag is set and a report
// set is current, the statement, its bound values and its session become the
// set's qRaport (closed; the listing opens it). True when it was collected.
bool collectReportQuery(const QSqlDatabase &session, const QString &sql, const QVariantMap &binds = {});

// One header cell (the column's name) and one data cell per column of
// 'fields', 30 mm wide each, for a listing without a layout of its own.
ReportLayout columnListLayout(const QStringList &fields);

} // namespace report

} // namespace vask
