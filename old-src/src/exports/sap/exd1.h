#pragma once

// The D1 file: the month's fuel and goods-group balance for the fuel
// company, from the D1 report's own queries (reports/d1), written whole into
// SAPDir as "MMDDHHSS.D1" of the span's end: "#D1;<station>", "<month>;<year>",
// "#Paliwa" with the deliveries and the balance of each fuel, "#Grupy" with
// each group and the goods without a group, "#KONIEC D1". Numbers always
// with ".", whatever the locale.

#include "exports/sap/sapplik.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace vask::reports {
class TdmD1;
}

namespace vask::exports::sap {

class TExD1
{
public:
    explicit TExD1(const TSAPSrodowisko &env);
    ~TExD1();

    void SetData(quint16 aMonth, quint16 aYear);
    // The span of two daily reports; the month and year from the second's end.
    void SetDataD5(qint32 aOdD5ID, qint32 aDoD5ID);
    // Writes the file of Month and Year. A failing query, a station number of
    // other than letters and digits, a blank SAPDir or a failed save raise
    // (std::exception): no file is left then.
    void RunExport();

    quint16 Month = 0;
    quint16 Year = 0;
    qint32 OdD5ID = 0;
    qint32 DoD5ID = 0;
    QDateTime DataOd;
    QDateTime DataDo;
    QStringList Data;
    QString FileName;

private:
    void FindD5Range();
    void MakeFileName();
    void AddHeader();
    void AddFuels();
    void AddGroups();
    void AddEnd();

    const TSAPSrodowisko &m_env;
    std::unique_ptr<reports::TdmD1> dmD1;
};

} // namespace vask::exports::sap
