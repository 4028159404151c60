#pragma once

// Two text reports about the goods in stock, without a period: template 121
// ("RapExpDate"), the batches whose best-before date falls within a number
// of days from today or has passed; template 122 ("RapNotSaled"), the
// active goods with their stock, its value, the last sale and receipt and
// the rotation over a number of past days, filtered by that rotation.
// Block 1 is a row of either; with no rows it prints once, blank.

#include "core/util/currency.h"
#include "reports/common/polawspolne.h"

#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

inline constexpr quint16 kRapExpDate = 121;
inline constexpr quint16 kRapNotSaled = 122;

struct TPTSRapNotSaled
{
    qint32 IloscDni = 366;
    bool Niezerowe = false;
    qint32 Sortowanie = 0; // 0 name, 1 stock value, 2 stock, 3 last sale
    qint32 Kryterium = 0;  // 0 all, 1 all by groups, 2 one group, 3 one department
    qint32 WybranyID = 0;
    QString WybranyNazwa;
    Currency WspRotacji = Currency::fromInt(1);
    bool Wiekszy = false;
    bool StanPoczNiezerowy = false;
};

// The statements, from fixed fragments; "today" is the bound :dzis.
QString SQLRapExpDate();
QString SQLRapNotSaled(const TPTSRapNotSaled &p);
// Field 20 of template 122.
QString OpisRapNotSaled(const TPTSRapNotSaled &p);

// The session and the common fields' sources (their clock is "today"); the
// program's own when unset.
struct TRapExpDateEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TRapExpDateEnv &RapExpDateEnv();

void RegisterRapExpDate();

} // namespace vask::reports
