#pragma once

// The CDN export of one daily-report period: the registers, the cash file
// and the KASADOK cash book, one after another. Nothing raises to the
// caller: the run's log comes back in 'log' and goes to the log folder
// (EksportCDN.log), and a step or file that failed is shown as a warning.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::exports::accounting {

struct TCDNSrodowisko
{
    QSqlDatabase db;
    TRegAccess *reg = nullptr; // GlobalRegAccess() when null
};

void EksportCDN(const TCDNSrodowisko &env, const QString &numer, QString &log, const QDateTime &od, const QDateTime &do_);

} // namespace vask::exports::accounting
