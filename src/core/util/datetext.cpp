#include "core/util/datetext.h"

namespace vask {

namespace {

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
    QString out;
    DateTimeMask(mask).appendTo(out, value);
    return out;
}

DateTimeMask::DateTimeMask(const QString &mask)
{
    QString m = mask;
    if (m.isEmpty() || m.compare(QLatin1String("ddddd"), Qt::CaseInsensitive) == 0)
        m = QStringLiteral("yyyy-mm-dd");
    else if (m.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        m = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    const QString lower = m.toLower();
    bool poGodzinie = false; // an "mm" now means the minutes
    for (qsizetype i = 0; i < lower.size();) {
        const QChar c = lower[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = lower.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? lower.size() : end;
            m_parts.append({Literal, false, m.mid(i + 1, stop - i - 1)});
            i = stop + 1;
            continue;
        }
        const int n = run(lower, i, c);
        switch (c.unicode()) {
        case 'y':
            m_parts.append({Year, n >= 3, {}});
            poGodzinie = false;
            break;
        case 'm':
            m_parts.append({poGodzinie ? Minute : Month, n >= 2, {}});
            poGodzinie = false;
            break;
        case 'd':
            m_parts.append({Day, n >= 2, {}});
            poGodzinie = false;
            break;
        case 'h':
            m_parts.append({Hour, n >= 2, {}});
            poGodzinie = true;
            break;
        case 'n':
            m_parts.append({Minute, n >= 2, {}});
            poGodzinie = false;
            break;
        case 's': m_parts.append({Second, n >= 2, {}}); break;
        case 'z': m_parts.append({Msec, true, {}}); break;
        default: m_parts.append({Literal, false, m.mid(i, n)}); break;
        }
        i += n;
    }
}

void AppendZeroPadded(QString &out, int v, int width)
{
    char16_t buf[16];
    int len = 0;
    const bool negative = v < 0;
    unsigned u = negative ? 0u - unsigned(v) : unsigned(v);
    do {
        buf[len++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        buf[len++] = u'-';
    // Written in place with one resize: a QChar at a time was most of the
    // cost of a date in a long report.
    const int pad = width > len ? width - len : 0;
    const qsizetype at = out.size();
    out.resize(at + pad + len);
    QChar *p = out.data() + at;
    for (int k = 0; k < pad; ++k)
        *p++ = QLatin1Char('0');
    while (len)
        *p++ = QChar(buf[--len]);
}

void DateTimeMask::appendTo(QString &out, const QDateTime &value) const
{
    const QDate d = value.date();
    const QTime t = value.time();
    for (const Part &p : m_parts) {
        switch (p.kind) {
        case Literal: out += p.text; break;
        case Year:
            if (p.wide)
                AppendZeroPadded(out, d.year(), 0);
            else
                AppendZeroPadded(out, d.year() % 100, 2);
            break;
        case Month: AppendZeroPadded(out, d.month(), p.wide ? 2 : 0); break;
        case Minute: AppendZeroPadded(out, t.minute(), p.wide ? 2 : 0); break;
        case Day: AppendZeroPadded(out, d.day(), p.wide ? 2 : 0); break;
        case Hour: AppendZeroPadded(out, t.hour(), p.wide ? 2 : 0); break;
        case Second: AppendZeroPadded(out, t.second(), p.wide ? 2 : 0); break;
        case Msec: AppendZeroPadded(out, t.msec(), 3); break;
        }
    }
}

} // namespace vask
