#include "core/log/stacktrace.h"
#include "logtestsupport.h"

#include <QFileInfo>

#include <stdexcept>

using namespace vask;
using vask::test::LogTest;

namespace {

const QByteArray kSeparator = "\r\n\r\n" + QByteArray(24, '-') + "\r\n\r\n\r\n";

} // namespace

// Named, so the stack trace can show them.
namespace logtest {

class EDokRozch : public Exception
{
public:
    using Exception::Exception;
};

[[noreturn]] __attribute__((noinline)) void failDeepInside()
{
    throw EDokRozch(QString::fromUtf8("Brak formy płatności"));
}

} // namespace logtest

TEST_F(LogTest, ExceptionRecordWithoutException)
{
    TStackTrace::LogException(this, "TSchedulerThread", "Execute", nullptr);
    EXPECT_EQ(read(folder() + "AWARIE_2024_03_05.LOG"),
              kSeparator + "14:07:09 | TSchedulerThread\r\nExecute\r\n - \r\n");
}

TEST_F(LogTest, ExceptionRecordNamesClassMessageCauseAndStack)
{
    try {
        logtest::failDeepInside();
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, "TRegAccess", "ReadData", &e);
    }
    const QString text = QString::fromUtf8(read(folder() + "AWARIE_2024_03_05.LOG"));
    const QString start = QString::fromUtf8(kSeparator)
                          + QString::fromUtf8("14:07:09 | TRegAccess\r\nReadData\r\n"
                                              "Gdzie: logtest::EDokRozch Brak formy płatności\r\n"
                                              "Skąd: logtest::EDokRozch Brak formy płatności\r\n"
                                              "Stack Trace: ");
    ASSERT_TRUE(text.startsWith(start)) << text.toStdString();
    const QString trace = text.mid(start.size());
    // The trace starts where the exception was made, one frame a line.
    EXPECT_TRUE(trace.contains("failDeepInside")) << trace.toStdString();
    EXPECT_LT(trace.indexOf("failDeepInside"), trace.indexOf("TestBody")) << trace.toStdString();
    EXPECT_TRUE(trace.endsWith("\r\n"));
    EXPECT_FALSE(trace.contains("Exception::capture"));
}

TEST_F(LogTest, ExceptionRecordOfNestedAndForeignExceptions)
{
    const auto recordOf = [this](const std::exception &e) {
        QFile::remove(folder() + "AWARIE_2024_03_05.LOG");
        TStackTrace::LogException(nullptr, "Rejestr", "info", &e);
        const QList<QByteArray> lines = read(folder() + "AWARIE_2024_03_05.LOG").split('\n');
        return lines.mid(7, 3);
    };

    {
        SCOPED_TRACE("standard exception: no stack trace");
        const std::runtime_error e("zła wartość");
        EXPECT_EQ(recordOf(e), QList<QByteArray>({"Gdzie: std::runtime_error zła wartość\r",
                                                  "Skąd: std::runtime_error zła wartość\r",
                                                  "Stack Trace: \r"}));
    }
    {
        SCOPED_TRACE("three levels: the innermost is the cause");
        try {
            try {
                try {
                    throw std::out_of_range("index 7");
                } catch (...) {
                    std::throw_with_nested(std::logic_error("middle"));
                }
            } catch (...) {
                std::throw_with_nested(std::runtime_error("ReadData failed"));
            }
        } catch (const std::exception &e) {
            const QList<QByteArray> lines = recordOf(e);
            ASSERT_EQ(lines.size(), 3);
            EXPECT_EQ(lines[0], "Gdzie: std::runtime_error ReadData failed\r");
            EXPECT_EQ(lines[1], "Skąd: std::out_of_range index 7\r");
        }
    }
    {
        SCOPED_TRACE("a nested non-standard exception ends the walk");
        try {
            try {
                throw 42;
            } catch (...) {
                std::throw_with_nested(std::runtime_error("outer"));
            }
        } catch (const std::exception &e) {
            const QList<QByteArray> lines = recordOf(e);
            ASSERT_EQ(lines.size(), 3);
            EXPECT_EQ(lines[1], "Skąd: std::runtime_error outer\r");
        }
    }
}

TEST_F(LogTest, ExceptionAndWarningFileNames)
{
    const struct { QString pattern; const char *file; } rows[] = {
        {"AWARIE[DATA].LOG", "AWARIE_2024_03_05.LOG"},
        {"SprzTransactionTrace[DATA].log", "SprzTransactionTrace_2024_03_05.log"},
        {"x[data]y[Data].txt", "x_2024_03_05y_2024_03_05.txt"},
        {"../../Trace[DATA].log", "Trace_2024_03_05.log"},
    };
    EXPECT_EQ(TStackTrace::exceptionFilePattern(), "AWARIE[DATA].LOG");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.file);
        TStackTrace::setExceptionFilePattern(r.pattern);
        TStackTrace::LogException(nullptr, "a", "b", nullptr);
        EXPECT_TRUE(QFileInfo::exists(folder() + r.file)) << files().join(' ').toStdString();
    }
    TStackTrace::LogWarrning("a", "b");
    EXPECT_TRUE(QFileInfo::exists(folder() + "OSTRZEZENIA_2024_03_05.LOG"));
}

TEST_F(LogTest, RecordsAroundMidnightGoToTheirOwnDays)
{
    clock.setNow(QDate(2024, 12, 31), QTime(23, 59, 59, 999));
    TStackTrace::LogException(nullptr, "late", "", nullptr);
    TStackTrace::LogWarrning("late", "");
    clock.advanceMs(1);
    TStackTrace::LogException(nullptr, "early", "", nullptr);
    TStackTrace::LogWarrning("early", "");
    EXPECT_EQ(read(folder() + "AWARIE_2024_12_31.LOG"), kSeparator + "23:59:59 | late\r\n\r\n - \r\n");
    EXPECT_EQ(read(folder() + "AWARIE_2025_01_01.LOG"), kSeparator + "00:00:00 | early\r\n\r\n - \r\n");
    EXPECT_EQ(read(folder() + "OSTRZEZENIA_2024_12_31.LOG"), "\r\n\r\n23:59:59 - late\r\n23:59:59 - \r\n");
    EXPECT_EQ(read(folder() + "OSTRZEZENIA_2025_01_01.LOG"), "\r\n\r\n00:00:00 - early\r\n00:00:00 - \r\n");
}

TEST_F(LogTest, WarningsAppendToTheDayFile)
{
    clock.setNow(QDate(2024, 3, 5), QTime(8, 1, 2));
    TStackTrace::LogWarrning("TPayTerminal", "Brak odpowiedzi terminala");
    TStackTrace::LogWarrning("TFiskPrinter", QString::fromUtf8("Błąd drukarki"));
    EXPECT_EQ(read(folder() + "OSTRZEZENIA_2024_03_05.LOG"),
              QString::fromUtf8("\r\n\r\n08:01:02 - TPayTerminal\r\n08:01:02 - Brak odpowiedzi terminala\r\n"
                                "\r\n\r\n08:01:02 - TFiskPrinter\r\n08:01:02 - Błąd drukarki\r\n")
                  .toUtf8());
}
