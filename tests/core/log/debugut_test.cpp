/*
 * Checks that both log writers append to one file, each with a millisecond stamp and a CRLF
 * ending.
 */
#include "core/log/debugut.h"
#include "logtestsupport.h"

using namespace vask;
using vask::test::LogTest;

TEST_F(LogTest, UndatedLineFormats)
{
    WriteLogMode("a.log", " - x", 0, 0);
    WriteLogFile("a.log", "its text", 12, 0, 3, 0);
    EXPECT_EQ(read(folder() + "a.log"),
              "2024-03-05,14:07:09:042 - x\r\n2024-03-05,14:07:09:042,its text  |12,0,3,0\r\n");
}
