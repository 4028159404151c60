/*
 * Checks the packed date and time types and the routines that validate, print, shift, compare and
 * convert them. Many tests loop over a table of cases and name the current row with SCOPED_TRACE,
 * so a failure tells which input broke. D and T build the values and show prints a date for those
 * traces. Invalid input is tested beside valid input, because the routines answer it with agreed
 * results such as false, 0, -1 or an unchanged date.
 */
#include "db/records/dataczas.h"

#include <gtest/gtest.h>

using namespace vask::db;

namespace {

// The casts cut silently, so day and month must fit in 8 bits and the year in 16.
constexpr TData D(int day, int month, int year)
{
    return TData{quint8(day), quint8(month), quint16(year)};
}

// Arguments run from the hour down, while the structure stores the hundredths first; the braces
// below turn the order round.
constexpr TCzas T(int hour, int minute, int second, int hundredths = 0)
{
    return TCzas{quint8(hundredths), quint8(second), quint8(minute), quint8(hour)};
}

std::string show(TData d)
{
    return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day);
}

} // namespace

TEST(PackedDate, PacksWithTheDayInTheLowestByte)
{
    // 2024 * 65536 + 3 * 256 + 5 = 132645637. With the year on top, a later date always has the
    // larger packed number.
    EXPECT_EQ(D(5, 3, 2024).packed(), 132645637u);
    EXPECT_EQ(TData::fromPacked(132645637u), D(5, 3, 2024));
    EXPECT_TRUE(TData::fromPacked(0).isEmpty());
    // The same four bytes the record layouts hold.
    const TData d = D(5, 3, 2024);
    const auto *bytes = reinterpret_cast<const unsigned char *>(&d);
    EXPECT_EQ(bytes[0], 5);
    EXPECT_EQ(bytes[1], 3);
    // The year takes two bytes, low byte first: 2024 is 0xE8 then 0x07.
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 2024);

    const TCzas t = T(14, 7, 33, 50);
    // The hour is in the top byte and the hundredths in the lowest, so packed times also sort in
    // time order.
    EXPECT_EQ(t.packed(), 14u * 16777216 + 7 * 65536 + 33 * 256 + 50);
    EXPECT_EQ(TCzas::fromPacked(t.packed()), t);
}

TEST(PackedDate, ValidatesDatesAndTimes)
{
    // The all-zero date counts as empty and is still not a valid date, so callers that accept a
    // blank date must test for it separately.
    const struct { TData d; bool valid; } dates[] = {
        {D(5, 3, 2024), true}, {D(29, 2, 2024), true}, {D(29, 2, 2023), false},
        {D(31, 4, 2024), false}, {D(30, 4, 2024), true}, {D(0, 1, 2024), false},
        {D(1, 0, 2024), false}, {D(1, 13, 2024), false}, {D(31, 12, 2024), true},
        {D(0, 0, 0), false}, {D(29, 2, 2000), true},
    };
    for (const auto &r : dates) {
        SCOPED_TRACE(show(r.d));
        EXPECT_EQ(PoprawnaData(r.d), r.valid);
    }
    EXPECT_TRUE(PoprawnyCzas(T(0, 0, 0, 0)));
    EXPECT_TRUE(PoprawnyCzas(T(23, 59, 59, 99)));
    EXPECT_FALSE(PoprawnyCzas(T(24, 0, 0)));
    EXPECT_FALSE(PoprawnyCzas(T(0, 60, 0)));
    EXPECT_FALSE(PoprawnyCzas(T(0, 0, 60)));
    EXPECT_FALSE(PoprawnyCzas(T(0, 0, 0, 100)));
}

TEST(PackedDate, MonthLengths)
{
    // Months outside 1 to 12 give 0 days instead of failing, which makes any day number in them
    // invalid.
    const struct { int month, year, days; } rows[] = {
        {1, 2023, 31}, {3, 2023, 31}, {5, 2023, 31}, {7, 2023, 31}, {8, 2023, 31},
        {10, 2023, 31}, {12, 2023, 31}, {4, 2023, 30}, {6, 2023, 30}, {9, 2023, 30},
        {11, 2023, 30}, {2, 2023, 28}, {2, 2024, 29}, {0, 2024, 0}, {13, 2024, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.month) + "/" + std::to_string(r.year));
        EXPECT_EQ(DniWMiesiacu(r.month, r.year), r.days);
    }
}

TEST(PackedDate, CenturyNotDivisibleBy400IsNotALeapYear)
{
    EXPECT_EQ(DniWMiesiacu(2, 2100), 28);
    EXPECT_EQ(DniWMiesiacu(2, 1900), 28);
    EXPECT_EQ(DniWMiesiacu(2, 2000), 29);
    EXPECT_FALSE(PoprawnaData(D(29, 2, 2100)));
    TData d = D(28, 2, 2100);
    // The day arithmetic must follow the same century rule as the month lengths: with a 29
    // February in 2100 this step would stop one day short of 1 March.
    DodajDni(d, 1);
    EXPECT_EQ(d, D(1, 3, 2100));
    d = D(1, 3, 2100);
    OdejmijDni(d, 1);
    EXPECT_EQ(d, D(28, 2, 2100));
    EXPECT_EQ(RoznicaDni(D(1, 1, 2100), D(1, 1, 2101)), 365);
    EXPECT_EQ(RoznicaDni(D(1, 1, 2000), D(1, 1, 2001)), 366);
}

TEST(PackedDate, DateToText)
{
    // Each recognised group prints its part of the date, and a dot goes between groups. A year
    // below 100 is padded to two digits only, so year 7 prints as "07" even for YYYY. In
    // "DD.MM.YYYY" the pattern's dots are added to the routine's own, giving "05..03..2024", which
    // is then cut at ten characters to "05..03..20".
    const struct { const char *pattern; TData d; const char *text; } rows[] = {
        {"DDMMYYYY", D(5, 3, 2024), "05.03.2024"},
        {"YYMMDD", D(5, 3, 2024), "24.03.05"},
        {"YYMMDD", D(5, 3, 1999), "99.03.05"},
        {"YYYYMMDD", D(5, 3, 2024), "2024.03.05"},
        {"DDMMYY", D(31, 12, 2000), "31.12.00"},
        {"MMYYYY", D(1, 7, 2024), "07.2024"},
        {"DD", D(9, 1, 2024), "09"},
        {"YYYYMMDD", D(5, 3, 7), "07.03.05"},
        {"YYYYMMDD", D(5, 3, 123), "123.03.05"},
        // Lower case is not a placeholder and is copied unchanged.
        {"ddMMYYYY", D(5, 3, 2024), "dd.03.2024"},
        // Separators come from the routine; the working text is limited to ten characters.
        {"DD.MM.YYYY", D(5, 3, 2024), "05..03..20"},
        {"DDMMYYYYXYZ", D(5, 3, 2024), "05.03.2024"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.pattern) + " " + show(r.d));
        // The old content shows whether the routine really replaces the text, and below, that it
        // clears it on an invalid date.
        QString text = QStringLiteral("old");
        EXPECT_TRUE(DataNaTekst(QString::fromLatin1(r.pattern), r.d, text));
        EXPECT_EQ(text.toStdString(), r.text);
    }
    QString text = QStringLiteral("old");
    EXPECT_FALSE(DataNaTekst(QStringLiteral("DDMMYYYY"), D(31, 2, 2024), text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(PackedDate, TimeToText)
{
    // The hour has no leading zero but minutes and seconds do. Hours and minutes are printed
    // whatever the pattern says, even an empty one; seconds need the upper-case letters, so
    // "hhmmss" gives just "9:05".
    const struct { const char *pattern; TCzas t; const char *text; } rows[] = {
        {"HHMM", T(14, 7, 33, 50), "14:07"},
        {"HHMMSS", T(14, 7, 33, 50), "14:07:33"},
        {"HHMMSS", T(9, 5, 7), "9:05:07"},
        {"HHMM", T(9, 5, 7), "9:05"},
        {"hhmmss", T(9, 5, 7), "9:05"},
        {"", T(0, 0, 0), "0:00"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.pattern);
        QString text;
        EXPECT_TRUE(CzasNaTekst(QString::fromLatin1(r.pattern), r.t, text));
        EXPECT_EQ(text.toStdString(), r.text);
    }
    QString text = QStringLiteral("old");
    EXPECT_FALSE(CzasNaTekst(QStringLiteral("HHMM"), T(24, 0, 0), text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(PackedDate, AddsAndSubtractsDays)
{
    // The last row crosses a leap day: 366 days lead from 15 January 2024 to 15 January 2025, and
    // the remaining 34 to 18 February.
    const struct { TData from; int n; TData to; } rows[] = {
        {D(28, 2, 2024), 1, D(29, 2, 2024)},
        {D(28, 2, 2023), 1, D(1, 3, 2023)},
        {D(31, 12, 2023), 1, D(1, 1, 2024)},
        {D(5, 3, 2024), 0, D(5, 3, 2024)},
        {D(1, 1, 2024), 366, D(1, 1, 2025)},
        {D(15, 1, 2024), 400, D(18, 2, 2025)},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(show(r.from) + " +" + std::to_string(r.n));
        TData d = r.from;
        DodajDni(d, quint16(r.n));
        EXPECT_EQ(show(d), show(r.to));
        // Going back the same number of days returns to the start.
        EXPECT_EQ(OdejmijDni(d, quint16(r.n)), r.from.Day);
        EXPECT_EQ(show(d), show(r.from));
    }
    TData d = D(1, 3, 2024);
    // The return value is the day of the month arrived at, here 29, not the number of days taken
    // off.
    EXPECT_EQ(OdejmijDni(d, 1), 29);
    EXPECT_EQ(d, D(29, 2, 2024));
    d = D(1, 1, 2024);
    EXPECT_EQ(OdejmijDni(d, 1), 31);
    EXPECT_EQ(d, D(31, 12, 2023));

    TData bad = D(31, 2, 2024);
    // An invalid date is left as it was, and subtracting returns 0, which is no valid day of a
    // month.
    DodajDni(bad, 1);
    EXPECT_EQ(bad, D(31, 2, 2024));
    EXPECT_EQ(OdejmijDni(bad, 1), 0);
    EXPECT_EQ(bad, D(31, 2, 2024));
}

TEST(PackedDate, AddingTheLargestCountDoesNotWrapTheDayCounter)
{
    TData d = D(31, 12, 2023);
    // 65535 is the largest count a quint16 holds, about 179 years; a day counter of the same width
    // would overflow once the starting day is added.
    DodajDni(d, 65535);
    EXPECT_EQ(RoznicaDni(D(31, 12, 2023), d), 65535);
    EXPECT_TRUE(PoprawnaData(d));
}

TEST(PackedDate, Compares)
{
    EXPECT_EQ(PorownajDaty(D(5, 3, 2024), D(5, 3, 2024)), 0);
    EXPECT_EQ(PorownajDaty(D(31, 12, 2023), D(1, 1, 2024)), -1);
    EXPECT_EQ(PorownajDaty(D(1, 4, 2024), D(30, 3, 2024)), 1);
    EXPECT_EQ(PorownajDaty(D(2, 3, 2024), D(1, 3, 2024)), 1);

    // The time decides only when the dates are equal: 23:00 on 4 March comes before 1:00 on 5
    // March.
    const struct { TData da; TCzas ta; TData db; TCzas tb; int result; } rows[] = {
        {D(5, 3, 2024), T(14, 7, 9, 4), D(5, 3, 2024), T(14, 7, 9, 4), 0},
        {D(5, 3, 2024), T(14, 7, 9, 4), D(5, 3, 2024), T(14, 7, 9, 5), -1},
        {D(5, 3, 2024), T(15, 0, 0), D(5, 3, 2024), T(14, 59, 59, 99), 1},
        {D(4, 3, 2024), T(23, 0, 0), D(5, 3, 2024), T(1, 0, 0), -1},
        {D(6, 3, 2024), T(0, 0, 0), D(5, 3, 2024), T(23, 0, 0), 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(show(r.da) + " vs " + show(r.db));
        EXPECT_EQ(PorownajDataCzas(r.da, r.ta, r.db, r.tb), r.result);
    }
}

TEST(PackedDate, RoznicaDniGivesTheTrueSignedDifferenceOrMinusOneForAnInvalidDate)
{
    // The result is the second date minus the first. -1 has two meanings, an invalid date or a
    // second date one day earlier, so a caller who must tell them apart has to validate the dates
    // first.
    const struct { TData a; TData b; int days; } rows[] = {
        {D(31, 12, 2023), D(1, 1, 2024), 1},
        {D(1, 1, 2024), D(1, 1, 2025), 366},
        {D(5, 3, 2024), D(5, 3, 2024), 0},
        {D(10, 3, 2024), D(5, 3, 2024), -5},
        {D(1, 3, 2024), D(28, 2, 2024), -2},
        {D(15, 6, 2024), D(15, 3, 2023), -458},
        {D(1, 1, 2024), D(31, 12, 2023), -1},
        {D(1, 2, 2023), D(1, 3, 2023), 28},
        {D(1, 1, 1999), D(1, 1, 2024), 9131},
        {D(31, 2, 2024), D(1, 3, 2024), -1},
        {D(1, 3, 2024), D(0, 0, 0), -1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(show(r.a) + " -> " + show(r.b));
        EXPECT_EQ(RoznicaDni(r.a, r.b), r.days);
    }
}

TEST(PackedDate, HoursBetween)
{
    // Only the hour numbers and the days count, not the minutes: 22:00 to 2:30 gives 24 + 2 - 22 =
    // 4, and 8:59 to 9:00 gives 1 although one minute has passed.
    EXPECT_EQ(RoznicaGodzin(D(5, 3, 2024), T(22, 0, 0), D(6, 3, 2024), T(2, 30, 0)), 4);
    EXPECT_EQ(RoznicaGodzin(D(5, 3, 2024), T(8, 59, 0), D(5, 3, 2024), T(9, 0, 0)), 1);
    EXPECT_EQ(RoznicaGodzin(D(6, 3, 2024), T(2, 0, 0), D(5, 3, 2024), T(22, 0, 0)), -4);
}

TEST(PackedDate, ConvertsToAndFromDateTime)
{
    EXPECT_TRUE(DataToDateTime(TData{}).isNull());
    // An empty date becomes a null value, but a wrong one becomes midnight on 31 December 1899, so
    // the two stay distinguishable.
    EXPECT_EQ(DataToDateTime(D(31, 2, 2024)), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_EQ(DataToDateTime(D(5, 3, 2024)), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // The time of day is dropped, never rounded up into the next day.
    EXPECT_EQ(DateTimeToData(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999))), D(5, 3, 2024));
    EXPECT_TRUE(DateTimeToData(QDateTime()).isEmpty());
    EXPECT_EQ(DateTimeToData(DataToDateTime(D(29, 2, 2024))), D(29, 2, 2024));

    EXPECT_EQ(CzasToDateTime(T(14, 7, 33, 50)), QTime(14, 7, 33, 500));
    EXPECT_EQ(CzasToDateTime(T(25, 0, 0)), QTime(0, 0));
    // Milliseconds are cut to hundredths: 509 becomes 50, not 51.
    EXPECT_EQ(DateTimeToCzas(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33, 509))), T(14, 7, 33, 50));
    EXPECT_EQ(DateTimeToCzas(QDateTime()), T(0, 0, 0));
}

TEST(PackedDate, CurrentDateAndTime)
{
    // Taken between two readings of the clock, retried if midnight passes.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDateTime before = QDateTime::currentDateTime();
        TData d;
        TCzas t;
        DataBiezaca(d);
        CzasBiezacy(t);
        const QDateTime after = QDateTime::currentDateTime();
        if (before.date() != after.date())
            continue;
        EXPECT_EQ(d, DateTimeToData(before));
        EXPECT_TRUE(PoprawnyCzas(t));
        // The lower bound is cut to hundredths as well; a clock at .509 is read as .50, which
        // would otherwise seem earlier than the first reading.
        EXPECT_GE(CzasToDateTime(t), QTime(before.time().hour(), before.time().minute(),
                                           before.time().second(), before.time().msec() / 10 * 10));
        EXPECT_LE(CzasToDateTime(t), after.time());
        return;
    }
}
