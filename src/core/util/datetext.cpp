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

namespace {

// 'v' zero-padded to 'width' digits at 'p' (as AppendZeroPadded writes it),
// which has room for 11 + width characters; the end of what it wrote.
char16_t *writeZeroPadded(char16_t *p, int v, int width)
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
    for (int k = len; k < width; ++k)
        *p++ = u'0';
    while (len)
        *p++ = buf[--len];
    return p;
}

} // namespace

void AppendZeroPadded(QString &out, int v, int width)
{
    // Written in place with one resize: a QChar at a time was most of the
    // cost of a date in a long report.
    const qsizetype at = out.size();
    out.resize(at + 11 + (width > 0 ? width : 0));
    char16_t *begin = reinterpret_cast<char16_t *>(out.data()) + at;
    out.resize(at + (writeZeroPadded(begin, v, width) - begin));
}

void DateTimeMask::appendTo(QString &out, const QDateTime &value) const
{
    int year = 0, month = 0, day = 0;
    value.date().getDate(&year, &month, &day);
    const QTime t = value.time();
    // The whole text gathered here and appended once; a long literal goes
    // straight to 'out' after what is gathered so far.
    char16_t buf[128];
    char16_t *p = buf;
    const auto flush = [&] {
        out.append(reinterpret_cast<const QChar *>(buf), p - buf);
        p = buf;
    };
    for (const Part &part : m_parts) {
        if (p - buf > 96)
            flush();
        switch (part.kind) {
        case Literal:
            if (part.text.size() > 32) {
                flush();
                out += part.text;
            } else {
                for (const QChar c : part.text)
                    *p++ = c.unicode();
            }
            break;
        case Year: p = part.wide ? writeZeroPadded(p, year, 0) : writeZeroPadded(p, year % 100, 2); break;
        case Month: p = writeZeroPadded(p, month, part.wide ? 2 : 0); break;
        case Minute: p = writeZeroPadded(p, t.minute(), part.wide ? 2 : 0); break;
        case Day: p = writeZeroPadded(p, day, part.wide ? 2 : 0); break;
        case Hour: p = writeZeroPadded(p, t.hour(), part.wide ? 2 : 0); break;
        case Second: p = writeZeroPadded(p, t.second(), part.wide ? 2 : 0); break;
        case Msec: p = writeZeroPadded(p, t.msec(), 3); break;
        }
    }
    flush();
}

} // namespace vask
