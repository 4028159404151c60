#pragma once

// The fuel company's stock file: the stock saved with one daily report.

#include "core/util/currency.h"
#include "exports/sap/sapplik.h"

namespace vask::exports::sap {

class TExSapMag
{
public:
    explicit TExSapMag(const TSAPSrodowisko &env) : m_env(env) {}
    // Writes the stock file of report 'aD5ID' (none: no stock lines, the
    // current time as the date); Error afterwards.
    void CreateSAPExportFile(qint32 aD5ID);

    int Error = sapOk;
    QString FileName;
    qint32 D5ID = 0;
    QDateTime Data;
    int NrExport = 0;
    Currency CRCIlosc, CRCBrutto, CRCNetto, CRCZakup;

private:
    const TSAPSrodowisko &m_env;
};

} // namespace vask::exports::sap
