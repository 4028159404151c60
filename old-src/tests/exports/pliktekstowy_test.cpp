/*
 * Pins the exact text and bytes that the exports' common helpers produce: numbers and dates
 * written by a pattern, cleaned fields, whole files and joined paths. The two formatting functions
 * accept a closed set of patterns and throw std::invalid_argument for others, while the file
 * writer reports failure by returning false and filling a message. The cases share no state, and
 * the one that writes files has a temporary folder of its own.
 */
#include "exports/common/pliktekstowy.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

using namespace vask::exports;

// The parse result is dereferenced unchecked, so pass only text that is a valid decimal.
Currency c(const char *tekst)
{
    return *Currency::fromDecimalString(QString::fromLatin1(tekst));
}

struct WzorCase
{
    const char *wartosc;
    const char *wzor;
    const char *wynik;
};

TEST(FormatujWzoremTest, PatternsRoundHalvesAwayAndWriteAPoint)
{
    // "#" writes nothing for a value that rounds to zero, so 0.4 is empty and 0.5 is 1, while "0"
    // keeps the zero. Zeros set a least width for the digits, without the sign: -7 by "000" is
    // -007, and 12345 by "0000" is not cut. A value rounded to zero loses its minus, as -0.001 by
    // "0.00" shows.
    const WzorCase cases[] = {
        {"0", "#", ""},          {"0.4", "#", ""},           {"-0.4", "#", ""},         {"0.5", "#", "1"},
        {"-0.5", "#", "-1"},     {"10500", "#", "10500"},    {"0", "0", "0"},           {"-2.5", "0", "-3"},
        {"7", "0000", "0007"},   {"12345", "0000", "12345"}, {"-7", "000", "-007"},     {"75", "000", "075"},
        {"3", "00", "03"},       {"1.005", "0.00", "1.01"},  {"-0.001", "0.00", "0.00"}, {"2.5", "0.000000", "2.500000"},
        {"1234.56785", "0.0000", "1234.5679"},               {"0.1234", "0.000", "0.123"},
    };
    for (const WzorCase &w : cases)
        EXPECT_EQ(FormatujWzorem(c(w.wartosc), QString::fromLatin1(w.wzor)).toStdString(), w.wynik)
            << w.wartosc << " " << w.wzor;
    // Near misses of accepted patterns are refused as well: "0000" and "0.00" work, "00000" and
    // "0.0" throw.
    for (const char *zly : {"", "##", "00000", "0.0", "0.0000000", "00.00", "x"})
        EXPECT_THROW(FormatujWzorem(c("1"), QString::fromLatin1(zly)), std::invalid_argument) << zly;
}

TEST(FormatujDateTest, PatternsAndTheZeroDate)
{
    // Month, day, hour, minute and second are all different single digits, so a swapped part or a
    // lost leading zero shows. In the patterns nn is minutes, as mm is the month.
    const QDateTime d(QDate(2024, 3, 5), QTime(6, 7, 8));
    EXPECT_EQ(FormatujDate(d, QStringLiteral("yyyymmdd")), QStringLiteral("20240305"));
    EXPECT_EQ(FormatujDate(d, QStringLiteral("yyyymmdd hhnnss")), QStringLiteral("20240305 060708"));
    EXPECT_EQ(FormatujDate(QDateTime(QDate(2024, 3, 5), QTime(23, 1, 2)), QStringLiteral("yyyymmdd hhnnss")),
              QStringLiteral("20240305 230102"));
    // A null date is written as 30 December 1899, day zero of Delphi's TDateTime, and not as empty
    // text.
    EXPECT_EQ(FormatujDate(QDateTime(), QStringLiteral("yyyymmdd hhnnss")), QStringLiteral("18991230 000000"));
    EXPECT_THROW(FormatujDate(d, QStringLiteral("dd.mm.yyyy")), std::invalid_argument);
}

TEST(OczyscTekstTest, NoFieldShiftNoForgedLine)
{
    // The semicolon separates fields, so it turns into a space. Control characters are dropped
    // with nothing in their place, among them 0x1D, which opens the seal line of the SAP files.
    // Outer spaces stay.
    EXPECT_EQ(OczyscTekst(QStringLiteral("a;b")), QStringLiteral("a b"));
    EXPECT_EQ(OczyscTekst(QStringLiteral("x\r\ny\tz") + QChar(0x1D) + QChar(0x7F) + QChar(0) + QStringLiteral("ł")),
              QStringLiteral("xyzł"));
    EXPECT_EQ(OczyscTekst(QStringLiteral(" zwykły ")), QStringLiteral(" zwykły "));
}

TEST(ZapiszLinieTest, WholeFileInWindows1250WithCrLfAndNoBom)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(ZapiszLinie(p, {QStringLiteral("Zażółć"), QString()}));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each accented letter is one byte. The last line gets its CR LF too, so the empty second line
    // shows as a second pair.
    EXPECT_EQ(f.readAll(), QByteArray("Za\xbf\xf3\xb3\xe6\r\n\r\n"));
    f.close();
    // Over an existing file; a folder that is not there leaves nothing.
    ASSERT_TRUE(ZapiszLinie(p, {QStringLiteral("b")}));
    // The new content is shorter than the old, so a file that was not truncated would show a
    // leftover tail.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("b\r\n"));
    QString blad;
    EXPECT_FALSE(ZapiszLinie(dir.filePath(QStringLiteral("brak/a.txt")), {QStringLiteral("b")}, &blad));
    EXPECT_FALSE(blad.isEmpty());
}

TEST(SciezkaWFolderzeTest, FolderJoinedOnce)
{
    EXPECT_EQ(SciezkaWFolderze(QString(), QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    EXPECT_EQ(SciezkaWFolderze(QStringLiteral("/tmp/sap"), QStringLiteral("a.txt")), QStringLiteral("/tmp/sap/a.txt"));
    EXPECT_EQ(SciezkaWFolderze(QStringLiteral("/tmp/sap/"), QStringLiteral("a.txt")), QStringLiteral("/tmp/sap/a.txt"));
}

} // namespace

} // namespace vask::test
