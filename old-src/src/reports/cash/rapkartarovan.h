#pragma once

// Template 107 ("RKRovan"): the fuel sold on discount cards in a period, to
// one card or to all: block 1 a fuelling line, block 2 the litres per fuel,
// then the litres in total.

#include "reports/common/polawspolne.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

inline constexpr quint16 kRapKartaRovan = 107;

struct TPTSRapKartaRovan
{
    QDateTime DataOd;
    QDateTime DataDo;
    QString Karta; // empty: every card
};

// oqTrKartaSz (a line per fuelling) and oqTrKartaPal (per fuel), from fixed
// parts; the card filter only with a card. Bind :DataOd, :DataDo, :Karta.
QString SQLTrKartaSz(bool karta);
QString SQLTrKartaPal(bool karta);

// The common fields of the discount-card reports: operator 10, place and
// date 13, the period's dates and times 20 to 50, the user 99.
UkladPolWspolnych UkladPolKartRabatowych();

struct TRapKartaRovanEnv
{
    QSqlDatabase db;
    ZrodlaPolWspolnych pola;
};
TRapKartaRovanEnv &RapKartaRovanEnv();

void RegisterRapKartaRovan();

} // namespace vask::reports
