#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace vask {

// A text written in this source (UTF-8, Polish letters and all) as a QString,
// where the text is a plain character pointer.
inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Number and text conversions of the fixed-width record fields. Widths and
// lengths are 8-bit, as the fields they serve.

// The whole text as a 32-bit integer (leading blanks, a sign and the hex
// prefixes "$", "x" and "0x" allowed); anything else, or a number outside
// the 32-bit range, gives 0.
qint32 StrToLong(const QString &s);
qint32 StrToInteger(const QString &s);
// The number at the start of the text, read as StrToLong reads it but
// stopping at the first character that does not belong (its value so far is
// kept), cut to 16 bits.
quint16 StrToWord(const QString &s);

// The decimal text right-aligned with spaces to width; a longer number is
// not cut.
QString LongToStrW(qint32 value, quint8 width);
QString IntToStrW(int value, quint8 width);
QString WordToStrW(quint16 value, quint8 width);
QString ByteToStrW(quint8 value, quint8 width);

// Exactly four upper-case hex digits.
QString WordToHex(quint16 value);
// The digit of the low four bits.
QChar HexDigit(int value);
// Hex digits without a prefix, either case; 0 for an empty text or one with
// any other character. More than eight digits wrap in 32 bits.
qint32 HexToInt(const QString &s);

QString TrimLeftChar(const QString &s, QChar ch);
QString TrimRightChar(const QString &s, QChar ch);
QString TrimLeftSpaces(const QString &s);
QString TrimRightSpaces(const QString &s);
// Exactly len characters: padded with ch, or cut keeping the beginning
// (PadRightChar) or the end (PadLeftChar).
QString PadRightChar(const QString &s, quint8 len, QChar ch);
QString PadLeftChar(const QString &s, quint8 len, QChar ch);

} // namespace vask
