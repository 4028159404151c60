#include "core/util/strconv.h"

#include <limits>

namespace vask {

namespace {

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// The integer reading of the runtime's value routine: blanks, a sign, an
// optional hex prefix and digits. 'complete' tells whether the whole text was
// a number; 'value' holds what was read up to the first bad character.
struct Parsed
{
    qint32 value = 0;
    bool complete = false;
};

Parsed parseInteger(const QString &s)
{
    Parsed out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (s[i] == QLatin1Char('$') || s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0')
               && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Hex digits may fill all 32 bits; decimals stay within the signed range.
    const qint64 limit = hex ? qint64(std::numeric_limits<quint32>::max())
                             : qint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    qint64 magnitude = 0;
    int digits = 0;
    for (; i < n; ++i, ++digits) {
        const int d = hex ? hexValue(s[i]) : (s[i].unicode() >= '0' && s[i].unicode() <= '9'
                                                  ? s[i].unicode() - '0' : -1);
        if (d < 0)
            break;
        const qint64 next = magnitude * (hex ? 16 : 10) + d;
        if (next > limit)
            break;
        magnitude = next;
    }
    const quint32 bits = quint32(negative ? -magnitude : magnitude);
    out.value = qint32(bits);
    out.complete = digits > 0 && i == n;
    return out;
}

QString rightAligned(const QString &digits, quint8 width)
{
    return digits.rightJustified(width, QLatin1Char(' '));
}

} // namespace

qint32 StrToLong(const QString &s)
{
    const Parsed p = parseInteger(s);
    return p.complete ? p.value : 0;
}

qint32 StrToInteger(const QString &s)
{
    return StrToLong(s);
}

quint16 StrToWord(const QString &s)
{
    return quint16(parseInteger(s).value);
}

QString LongToStrW(qint32 value, quint8 width)
{
    return rightAligned(QString::number(value), width);
}

QString IntToStrW(int value, quint8 width)
{
    return rightAligned(QString::number(value), width);
}

QString WordToStrW(quint16 value, quint8 width)
{
    return rightAligned(QString::number(value), width);
}

QString ByteToStrW(quint8 value, quint8 width)
{
    return rightAligned(QString::number(value), width);
}

QString WordToHex(quint16 value)
{
    QString out(4, QLatin1Char('0'));
    for (int k = 3; k >= 0; --k, value >>= 4)
        out[k] = HexDigit(value);
    return out;
}

QChar HexDigit(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    return QLatin1Char(digits[value & 0xF]);
}

qint32 HexToInt(const QString &s)
{
    quint32 value = 0;
    for (const QChar c : s) {
        const int d = hexValue(c);
        if (d < 0)
            return 0;
        value = value * 16 + quint32(d);
    }
    return qint32(value);
}

QString TrimLeftChar(const QString &s, QChar ch)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == ch)
        ++i;
    return s.mid(i);
}

QString TrimRightChar(const QString &s, QChar ch)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ch)
        --n;
    return s.left(n);
}

QString TrimLeftSpaces(const QString &s)
{
    return TrimLeftChar(s, QLatin1Char(' '));
}

QString TrimRightSpaces(const QString &s)
{
    return TrimRightChar(s, QLatin1Char(' '));
}

QString PadRightChar(const QString &s, quint8 len, QChar ch)
{
    if (s.size() < len)
        return s + QString(len - s.size(), ch);
    return s.left(len);
}

QString PadLeftChar(const QString &s, quint8 len, QChar ch)
{
    if (s.size() < len)
        return QString(len - s.size(), ch) + s;
    return s.right(len);
}

} // namespace vask
