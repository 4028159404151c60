/*
 * Runs FormatDateTimeMask over a table of masks for one fixed moment, and AppendZeroPadded over a
 * grid of numbers, widths and prefixes whose expected text Qt computes. Results are compared as
 * std::string, so a failure prints readable text.
 */
#include "core/util/datetext.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

TEST(DateTimeMask, TheReportsForms)
{
    // Month, day, hour, minute and second are all single digits, so padded and plain fields
    // differ: dd gives 05, d gives 5. Month 3 and minute 9 differ too, which shows that mm after
    // hh is read as minutes.
    const QDateTime v(QDate(2024, 3, 5), QTime(7, 9, 4, 120));
    const struct
    {
        const char *mask, *text;
    } cases[] = {
        {"YYYY.MM.DD HH:NN", "2024.03.05 07:09"},
        {"yyyy.mm.dd hh:mm", "2024.03.05 07:09"},
        {"dd.mm.yyyy hh:nn", "05.03.2024 07:09"},
        {"DD.MM.YYYY HH:NN", "05.03.2024 07:09"},
        {"YYYY.MM.DD HH:MM:SS", "2024.03.05 07:09:04"},
        {"YY.MM.DD HH:NN", "24.03.05 07:09"},
        {"hh:nn dd.mm", "07:09 05.03"},
        {"d.m.yy h:n:s.zzz", "5.3.24 7:9:4.120"},
        {"ddddd", "2024-03-05"},
        {"c", "2024-03-05 07:09:04"},
        {"", "2024-03-05"},
        {"\"dnia\" dd.mm", "dnia 05.03"},
        {"dd.mm.yyyy \"r., wydruk z systemu magazynowego stacji, godz.\" hh:nn",
         "05.03.2024 r., wydruk z systemu magazynowego stacji, godz. 07:09"},
        {"yyyy-mm-dd hh:nn:ss|yyyy-mm-dd hh:nn:ss|yyyy-mm-dd hh:nn:ss|yyyy-mm-dd hh:nn:ss|yyyy-mm-dd hh:nn:ss.zzz",
         "2024-03-05 07:09:04|2024-03-05 07:09:04|2024-03-05 07:09:04|2024-03-05 07:09:04|2024-03-05 07:09:04.120"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTimeMask(v, QString::fromLatin1(c.mask)).toStdString(), c.text) << c.mask;
}

// Written after what the text holds already, as the number's own text
// right-justified with zeros would be: widths below, at and above the digits,
// zero, negatives, the extremes of an int.
TEST(DateTimeMask, ZeroPaddedNumbersAppendAsRightJustifiedText)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int.
    const int values[] = {0, 7, 42, 2024, -5, -123, 99999, 2147483647, -2147483647 - 1};
    const int widths[] = {0, 1, 2, 4, 12};
    for (const int v : values)
        for (const int w : widths) {
            SCOPED_TRACE(testing::Message() << v << " width " << w);
            for (const char *before : {"", "x;"}) {
                QString out = QString::fromLatin1(before);
                AppendZeroPadded(out, v, w);
                // The sign is padded like a digit: -5 in width 4 gives 00-5. Text longer than the
                // width stays whole.
                const QString want = QString::fromLatin1(before) + QString::number(v).rightJustified(w, QLatin1Char('0'));
                EXPECT_EQ(out.toStdString(), want.toStdString());
            }
        }
}

} // namespace
