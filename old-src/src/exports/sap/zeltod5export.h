#pragma once

// The D5 file: a daily, summary or stocktaking report written once more as a
// text file for the fuel company, built whole in memory, sealed with the
// report's start date and saved into SAPDir. Its running number lives in
// section D5 (MaxD5, NrD5).

#include "core/util/currency.h"
#include "exports/sap/sapplik.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vask::dailyreport {
class TdmZELTOExD5;
}

namespace vask::exports::sap {

class TZELTOD5Export
{
public:
    explicit TZELTOD5Export(const TSAPSrodowisko &env) : m_env(env) {}

    // Writes the file of report 'aD5ID'. A failing query, a setting that is
    // no number, a station number of other than letters and digits or a
    // file that cannot be saved raise (no file, NrD5 unchanged); a counter
    // that cannot be stored after the save is logged and answered as Error 1.
    void Run(qint32 aD5ID);

    int Error = sapOk;
    int SubError = 0;
    int NrExport = 0;
    QString FileName; // the path the last Run saved

    // The VAT field: "ZW" for a negative rate, else the rate times 100 by "#".
    static QString GetVatMark(Currency stawka);

private:
    QString GetFileName() const;
    QString AddHeader(int maxD5, int nrD5);
    QString AddTrailer() const;
    int GetDayReportNo();
    int GetDayOfYear() const;

    void AddTankStocks();
    void AddMeters();
    void AddSales();
    void AddCash();
    void AddCounts();
    void AddNumbers();

    const TSAPSrodowisko &m_env;
    dailyreport::TdmZELTOExD5 *m_dm = nullptr;
    QStringList DataCont;
    qint32 D5ID = 0;
    QString m_stacja;
    QDateTime m_dataOd, m_dataDo;
    int m_typRap = 0;
    qint32 m_odczytyOd = 0, m_odczytyDo = 0;
    Currency m_gotowkaPoprz;
};

} // namespace vask::exports::sap
