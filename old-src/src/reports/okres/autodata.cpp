/*
 * Works out a report period, a start and an end, from a suggestion number 0-4, and loads and
 * stores the user's last choice. The naglrapd5 lookups return a report id, with 0 for none, and
 * D5ReportDate turns an id into a date. OkresBezOkna combines the two when going by reports and
 * does calendar arithmetic when going by dates; OkresDatWOknie does similar arithmetic for the
 * dialog's pickers. The current time comes in as a parameter, so no function here reads a clock.
 */
#include "reports/okres/autodata.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"

namespace vask::reports {

namespace {

const QString kSekcja = QString::fromLatin1(kSekcjaAutodata);

// No row, an invalid value and SQL NULL all become 0, so callers can use the id directly as a
// condition.
qint32 idZapytania(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    const std::optional<QVariant> v = db::SqlQuery::scalar(db, sql, binds);
    return v && v->isValid() && !v->isNull() ? qint32(db::integerValue(*v)) : 0;
}

QDateTime poczatekMiesiaca(int month, int year) { return QDateTime(QDate(year, month, 1), QTime(0, 0)); }

} // namespace

AutodataSettings LoadAutodataSettings(TRegAccess *user, const QDateTime &now)
{
    AutodataSettings s;
    // Set before the null check, because the early return must already carry both dates.
    s.OkresPocz = now;
    s.OkresKoniec = now;
    if (!user)
        return s;
    s.WgRaportow = user->ReadBool(kSekcja, QStringLiteral("WgRaportow"), true);
    s.SugOkres = user->ReadInteger(kSekcja, QStringLiteral("SugOkres"), 0);
    s.OdRaportu = user->ReadInteger(kSekcja, QStringLiteral("OdRaportu"), 0);
    s.DoRaportu = user->ReadInteger(kSekcja, QStringLiteral("DoRaportu"), 0);
    s.OkresPocz = user->ReadDateTime(kSekcja, QStringLiteral("OkresPocz"), now);
    s.OkresKoniec = user->ReadDateTime(kSekcja, QStringLiteral("OkresKoniec"), now);
    return s;
}

bool SaveAutodataSettings(TRegAccess *user, const AutodataSettings &s)
{
    if (!user)
        return true;
    bool ok = user->WriteBool(kSekcja, QStringLiteral("WgRaportow"), s.WgRaportow);
    // The write stands left of &&, so it still runs after an earlier one failed, while the result
    // stays false.
    ok = user->WriteInteger(kSekcja, QStringLiteral("SugOkres"), s.SugOkres) && ok;
    if (s.OdRaportu != 0)
        ok = user->WriteInteger(kSekcja, QStringLiteral("OdRaportu"), s.OdRaportu) && ok;
    if (s.DoRaportu != 0)
        ok = user->WriteInteger(kSekcja, QStringLiteral("DoRaportu"), s.DoRaportu) && ok;
    ok = user->WriteDateTime(kSekcja, QStringLiteral("OkresPocz"), s.OkresPocz) && ok;
    ok = user->WriteDateTime(kSekcja, QStringLiteral("OkresKoniec"), s.OkresKoniec) && ok;
    return ok;
}

qint32 LastD5ReportID(const QSqlDatabase &db)
{
    // Reports sharing the latest datado are settled by the lowest id. On an empty table max() is
    // NULL, the comparison matches no row and the result is 0.
    return idZapytania(db,
                       QStringLiteral("select id from naglrapd5"
                                      " where datado = (select max(datado) from naglrapd5) order by id limit 1"),
                       {});
}

qint32 FirstD5ReportFrom(const QSqlDatabase &db, int month, int year)
{
    // A report counts by its end: one running from 30 April to 1 May belongs to May. There is no
    // upper bound, so a month without reports yields the first one of a later month.
    return idZapytania(db,
                       QStringLiteral("select id from naglrapd5 where datado ="
                                      " (select min(datado) from naglrapd5 where datado >= :od) order by id limit 1"),
                       {{QStringLiteral(":od"), poczatekMiesiaca(month, year)}});
}

qint32 LastD5ReportBefore(const QSqlDatabase &db, int month, int year)
{
    // The bound is excluded: for month 12 of 2024 it is 2025-01-01 00:00. If the month has no
    // report, an earlier one is returned.
    return idZapytania(db,
                       QStringLiteral("select id from naglrapd5 where datado ="
                                      " (select max(datado) from naglrapd5 where datado < :do) order by id limit 1"),
                       {{QStringLiteral(":do"), poczatekMiesiaca(month, year).addMonths(1)}});
}

bool D5ReportDate(const QSqlDatabase &db, qint32 id, bool useEnd, QDateTime &target)
{
    db::SqlQuery q(db, QStringLiteral("select dataod, datado from naglrapd5 where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    // Leaving before the assignment matters to OkresBezOkna, which ignores the result and relies
    // on the preset value staying in place.
    if (!q.exec() || !q.next())
        return false;
    target = q.dateTime(useEnd ? QStringLiteral("datado") : QStringLiteral("dataod"));
    return true;
}

OkresRaportu OkresBezOkna(const QSqlDatabase &db, const AutodataSettings &s, const QDateTime &now)
{
    OkresRaportu o{now, now};
    const QDate today = now.date();
    if (s.WgRaportow) {
        switch (s.SugOkres) {
        case 0:
        case 1:
            if (const qint32 id = LastD5ReportID(db)) {
                // With a last report of 06:00-14:00 and now at 16:30, suggestion 0 gives
                // 06:00-14:00 and suggestion 1 gives 14:00-16:30, the end keeping its preset now.
                if (s.SugOkres == 0) {
                    D5ReportDate(db, id, false, o.start);
                    D5ReportDate(db, id, true, o.end);
                } else {
                    D5ReportDate(db, id, true, o.start);
                }
            }
            break;
        case 2:
            if (const qint32 id = LastD5ReportID(db))
                D5ReportDate(db, id, true, o.end);
            if (const qint32 id = FirstD5ReportFrom(db, today.month(), today.year()))
                D5ReportDate(db, id, false, o.start);
            break;
        case 3: {
            // addMonths() clamps the day, so 31 March lands on the last day of February rather
            // than skipping it, and January goes to December of the year before.
            const QDate prev = today.addMonths(-1);
            if (const qint32 id = FirstD5ReportFrom(db, prev.month(), prev.year()))
                D5ReportDate(db, id, false, o.start);
            if (const qint32 id = LastD5ReportBefore(db, prev.month(), prev.year()))
                D5ReportDate(db, id, true, o.end);
            break;
        }
        case 4:
            if (s.OdRaportu != 0)
                D5ReportDate(db, s.OdRaportu, false, o.start);
            if (s.DoRaportu != 0)
                D5ReportDate(db, s.DoRaportu, true, o.end);
            break;
        default:
            break;
        }
        return o;
    }
    // For 15 March 2024, suggestion 0 gives 14 March, 2 gives 1-31 March and 3 gives 1-29
    // February. Stepping back a day from a first of the month takes care of month lengths and leap
    // years.
    const QTime polnoc(0, 0);
    const QTime koniecDnia(23, 59, 59, 999);
    const QDate pierwszy(today.year(), today.month(), 1);
    switch (s.SugOkres) {
    case 0:
        o = {QDateTime(today.addDays(-1), polnoc), QDateTime(today.addDays(-1), QTime(23, 59, 59))};
        break;
    case 1:
        o = {QDateTime(today, polnoc), QDateTime(today, QTime(23, 59, 59))};
        break;
    case 2:
        o = {QDateTime(pierwszy, polnoc), QDateTime(pierwszy.addMonths(1).addDays(-1), koniecDnia)};
        break;
    case 3:
        o = {QDateTime(pierwszy.addMonths(-1), polnoc), QDateTime(pierwszy.addDays(-1), koniecDnia)};
        break;
    case 4:
        o = {s.OkresPocz, s.OkresKoniec};
        break;
    default:
        break;
    }
    return o;
}

bool OkresDatWOknie(int kind, const QDate &today, OkresRaportu &out)
{
    const QTime polnoc(0, 0);
    const QTime koniecDnia(23, 59, 59, 999);
    const QDate pierwszy(today.year(), today.month(), 1);
    switch (kind) {
    case 4:
        return false;
    case 1:
        out = {QDateTime(today, polnoc), QDateTime(today, koniecDnia)};
        return true;
    case 2:
        out = {QDateTime(pierwszy, polnoc), QDateTime(pierwszy.addMonths(1).addDays(-1), koniecDnia)};
        return true;
    case 3:
        out = {QDateTime(pierwszy.addMonths(-1), polnoc), QDateTime(pierwszy.addDays(-1), koniecDnia)};
        return true;
    default:
        // The end is today's midnight here, whereas OkresBezOkna ends the same suggestion at
        // 23:59:59 of yesterday.
        out = {QDateTime(today.addDays(-1), polnoc), QDateTime(today, polnoc)};
        return true;
    }
}

} // namespace vask::reports
