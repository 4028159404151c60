/*
 * Writes the run's cash transfers day by day: the morning float, the second till's evening return
 * and, with a third till, its takings. One standing clock is shared by them all and moved before
 * each insert.
 */
#include "demo/demotilltransfers.h"

#include "demo/standingclock.h"

#include "tills/eprzesmk.h"

namespace vask::demo {

namespace {

void przesun(const QSqlDatabase &db, StandingClock &clock, const QDateTime &at, qint32 user, qint32 od,
             qint32 doo, Currency kwota)
{
    // The clock is set to the transfer's own time, so a stamp taken from it agrees with Data.
    clock.set(at);
    cash::TePrzesMK p(db, {}, &clock);
    p.Data = at;
    p.UzytkownikID = user;
    p.KasaIDOd = od;
    p.KasaIDDo = doo;
    p.Kwota = kwota;
    p.Insert();
}

} // namespace

int TillTransfers(const QSqlDatabase &db, const Clock &clock, const QDate &from, const QDate &to,
                  const std::vector<qint32> &tills, qint32 user)
{
    if (tills.size() < 2 || !from.isValid() || !to.isValid())
        return 0;
    StandingClock at(clock, QDateTime(from, QTime(6, 0)));
    const Currency float_ = Currency::fromInt(300);
    int n = 0;
    // The day number varies the amounts: day 0 returns 300 + 850 = 1150, day 4 returns 1670, and
    // day 5 is back at 1150.
    int day = 0;
    for (QDate d = from; d <= to; d = d.addDays(1), ++day) {
        przesun(db, at, QDateTime(d, QTime(6, 5)), user, tills[0], tills[1], float_);
        ++n;
        // The evening's cash of the second till: the float and what the day
        // brought, in whole tens of złoty.
        przesun(db, at, QDateTime(d, QTime(21, 50)), user, tills[1], tills[0],
                float_ + Currency::fromInt(850 + 130 * (day % 5)));
        ++n;
        if (tills.size() > 2) {
            // No float is added, as this till was given none; the amount runs from 420 to 600.
            przesun(db, at, QDateTime(d, QTime(22, 5)), user, tills[2], tills[0],
                    Currency::fromInt(420 + 60 * (day % 4)));
            ++n;
        }
    }
    return n;
}

} // namespace vask::demo
