#pragma once

// The report period chosen by daily (D5) reports or by dates, and the
// user's last choice kept in the section "Autodata" of the user scope.

#include <QDateTime>
#include <QSqlDatabase>

namespace vask {
class TRegAccess;
}

namespace vask::reports {

inline constexpr char kSekcjaAutodata[] = "Autodata";

// The six remembered values; the defaults when the user scope is missing
// or cannot be read: by reports, suggestion 0, no report ids.
struct AutodataSettings
{
    bool WgRaportow = true;
    int SugOkres = 0;
    qint32 OdRaportu = 0;
    qint32 DoRaportu = 0;
    QDateTime OkresPocz;
    QDateTime OkresKoniec;
};

// 'user' null: the defaults, with both ends 'now'.
AutodataSettings LoadAutodataSettings(TRegAccess *user, const QDateTime &now);
// Writes nothing without a user scope; a report id of 0 (no key) is not
// written. False when a write failed.
bool SaveAutodataSettings(TRegAccess *user, const AutodataSettings &s);

// The daily report ending last; 0 when there is none.
qint32 LastD5ReportID(const QSqlDatabase &db);
// The report ending first at or after the first day of the month; 0 when none.
qint32 FirstD5ReportFrom(const QSqlDatabase &db, int month, int year);
// The report ending last before the first day of the following month; 0 when none.
qint32 LastD5ReportBefore(const QSqlDatabase &db, int month, int year);
// The report's end (useEnd) or start into 'target'; false and 'target'
// untouched when there is no such report.
bool D5ReportDate(const QSqlDatabase &db, qint32 id, bool useEnd, QDateTime &target);

struct OkresRaportu
{
    QDateTime start;
    QDateTime end;
};

// The period without the dialog, from the stored suggestion. A suggestion
// outside 0-4 gives now for both ends in either mode.
OkresRaportu OkresBezOkna(const QSqlDatabase &db, const AutodataSettings &s, const QDateTime &now);

// What the dialog's date suggestion puts into its pickers; false for kind 4
// (the pickers stay as they are). Any other kind acts as kind 0.
bool OkresDatWOknie(int kind, const QDate &today, OkresRaportu &out);

} // namespace vask::reports
