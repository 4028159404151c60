#pragma once

// The code pages of printers, templates and exported files: Windows-1250,
// 852 and ISO 8859-2 (tables taken from the C library's iconv once), and
// Mazovia (our own table of the Polish letters over code page 437), with the
// Polish-letter conversions of the print engine.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vask {

enum class CodePage { Windows1250, Latin852, Iso8859_2, Mazovia };

// Every byte decoded; a byte the page leaves undefined becomes U+FFFD.
QString decodeCodePage(const QByteArray &bytes, CodePage page);
// Every character encoded; one the page lacks becomes '?'.
QByteArray encodeCodePage(const QString &text, CodePage page);
// The same bytes written to 'out', which holds text.size() of them; false
// when some character was past ASCII (only those give bytes above 127).
bool encodeCodePageInto(const QString &text, CodePage page, char *out);
// The byte of 'c' in 'page', or 0 when the page lacks it.
char encodeChar(QChar c, CodePage page);

// Printer code-page numbers of the family's programs.
inline constexpr quint8 KodMazovia = 1;
inline constexpr quint8 KodLatin = 2;     // 852
inline constexpr quint8 KodWindows = 3;   // 1250
inline constexpr quint8 KodEmulacja = 4;  // the letters without diacritics; a target only
inline constexpr quint8 KodIso = 5;       // ISO 8859-2

// The 18 Polish letters of 'text' (in page 'from') changed to those of page
// 'to'; every other byte passes unchanged. A source page 4 or a number
// outside 1..5 on either side leaves the text as it is. Any length.
QByteArray KonwertujStrPL(const QByteArray &text, quint8 from, quint8 to);

// Upper case of one byte of 'page': a Polish letter by the page's table,
// a-z to A-Z; anything else unchanged. Pages outside 1..5 change only a-z.
char UpCasePL(char c, quint8 page);

// -1, 0 or 1: a before, equal to or after b in Polish alphabetical order
// (a ą b c ć ... z ź ż), both texts in 'page'. Letters sort after every
// other byte; with ignoreCase the case of letters does not count, without
// it a letter's upper case comes just before its lower case.
int PorownajStrPL(const QByteArray &a, const QByteArray &b, quint8 page, bool ignoreCase);

} // namespace vask
