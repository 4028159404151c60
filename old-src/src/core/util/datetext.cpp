/*
 * Reads the mask from left to right in runs of one repeated letter, where the letter picks the
 * date or time part and the run's length its padded or plain form. A lower-cased copy is used for
 * recognising letters, while literal text is taken from the mask as written.
 */
#include "core/util/datetext.h"

namespace vask {

namespace {

QString dwie(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// The run of 'c' at 'i' in the lower-case mask.
int run(const QString &lower, qsizetype i, QChar c)
{
    int n = 0;
    while (i + n < lower.size() && lower[i + n] == c)
        ++n;
    return n;
}

} // namespace

QString FormatDateTimeMask(const QDateTime &value, const QString &mask)
{
    QString m = mask;
    if (m.isEmpty() || m.compare(QLatin1String("ddddd"), Qt::CaseInsensitive) == 0)
        m = QStringLiteral("yyyy-mm-dd");
    else if (m.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        m = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    const QString lower = m.toLower();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Only date letters, "n" and a used "m" clear this; separators, quoted text and seconds leave
    // it. So in "hh:mm dd.mm" the first "mm" gives the minutes and the second the month.
    bool poGodzinie = false; // an "mm" now means the minutes
    for (qsizetype i = 0; i < lower.size();) {
        const QChar c = lower[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = lower.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the mask as text.
            const qsizetype stop = end < 0 ? lower.size() : end;
            out += m.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = run(lower, i, c);
        switch (c.unicode()) {
        case 'y':
            // Three or more letters give the full year, fewer the last two digits: 2007 becomes
            // "07".
            out += n >= 3 ? QString::number(d.year()) : dwie(d.year() % 100);
            poGodzinie = false;
            break;
        case 'm':
            if (poGodzinie)
                out += n >= 2 ? dwie(t.minute()) : QString::number(t.minute());
            else
                out += n >= 2 ? dwie(d.month()) : QString::number(d.month());
            poGodzinie = false;
            break;
        case 'd':
            out += n >= 2 ? dwie(d.day()) : QString::number(d.day());
            poGodzinie = false;
            break;
        case 'h':
            out += n >= 2 ? dwie(t.hour()) : QString::number(t.hour());
            poGodzinie = true;
            break;
        case 'n':
            out += n >= 2 ? dwie(t.minute()) : QString::number(t.minute());
            poGodzinie = false;
            break;
        case 's': out += n >= 2 ? dwie(t.second()) : QString::number(t.second()); break;
        // Padded to three digits whatever the run's length: 7 ms gives "007".
        case 'z': out += QString::number(t.msec()).rightJustified(3, QLatin1Char('0')); break;
        default: out += m.mid(i, n); break;
        }
        i += n;
    }
    return out;
}

} // namespace vask
