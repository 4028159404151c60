/*
 * Formats one fixed moment with a table of masks and compares the texts.
 */
#include "core/util/datetext.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

TEST(DateTimeMask, TheReportsForms)
{
    // Each part has its own value, so a swapped field shows: the month is 3 and the minute 9,
    // which tells that mm after hh gives minutes. The single digits show whether a mask pads them.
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
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTimeMask(v, QString::fromLatin1(c.mask)).toStdString(), c.text) << c.mask;
}

} // namespace
