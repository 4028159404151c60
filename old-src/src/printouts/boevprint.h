#pragma once

// The record that the printout of fleet events (template 69, "BOEvV.IMA"
// and "BOEvV.TOK") is handed: the period and the event kind, the customer,
// department, driver and vehicle (0 for none).

#include <QDateTime>

namespace vask::printouts {

struct TBOEvPrintParams
{
    QDateTime DataOd, DataDo;
    qint32 EventType = 0;      // 0 all kinds
    qint32 KontrahentID = 0;
    qint32 DzialID = 0;
    qint32 KierowcaID = 0;
    qint32 PojazdID = 0;
};

inline constexpr quint16 kWzorzecZdarzenBO = 69;

} // namespace vask::printouts
