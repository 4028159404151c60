#pragma once

// Deleting the newest report, only within an hour of its end: its number
// given back (when it used one), the report with all its rows and its stock
// snapshot and, when cash reports are made, the cash report of its period,
// in one transaction or not at all. Run by the controller under the report
// lock.

#include <QSqlDatabase>

namespace vask {
class Clock;
}

namespace vask::dailyreport {

class TOknaRapD5;

class TdmDelRapd5
{
public:
    TdmDelRapd5(QSqlDatabase db, TOknaRapD5 &okna, const Clock *clock = nullptr, bool usunRK = false);

    // True when a report was deleted.
    bool Run();

private:
    QSqlDatabase m_db;
    TOknaRapD5 &m_okna;
    const Clock *m_clock;
    bool m_usunRK;
};

} // namespace vask::dailyreport
