#pragma once

// Exception and warning records in daily files of the log folder, and the
// program's base exception class, which carries the stack trace of the place
// where it was thrown.
//
//   try { ... }
//   catch (const std::exception &e) {
//       TStackTrace::LogException(this, "TRegAccess", "ReadData", &e);
//   }

#include <QString>

#include <array>
#include <exception>
#include <stdexcept>

namespace vask {

// Base of the program's own exceptions. It records the call stack when it is
// made (glibc's backtrace(); function names need the executable's symbols
// exported, which linking the log library arranges). Other exceptions have no
// stack trace.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message);
    explicit Exception(const char *message);

    // One frame a line (CR LF between them), innermost first, starting at the
    // code that made the exception.
    QString stackTrace() const;

private:
    void capture();
    std::array<void *, 48> m_frames{};
    int m_depth = 0;
};

class TStackTrace
{
public:
    // Appends a record to today's exception file: after two empty lines, 24
    // dashes and two empty lines,
    //   HH:MM:SS | <ACaller>
    //   <aInfo>
    //   Gdzie: <class of E> <message of E>
    //   Skąd: <class> <message> of the innermost nested exception (E itself
    //         without one; see std::throw_with_nested)
    //   Stack Trace: <vask::Exception::stackTrace(), else empty>
    // or " - " in place of the last three lines when E is null. Written whether
    // logging is switched on or not. Sender is not used.
    static void LogException(const void *Sender, const QString &ACaller, const QString &aInfo,
                             const std::exception *E);

    // Appends to today's warning file "OSTRZEZENIA_yyyy_mm_dd.LOG" two empty
    // lines, "HH:MM:SS - " + ACaller and "HH:MM:SS - " + aInfo.
    static void LogWarrning(const QString &ACaller, const QString &aInfo);

    // The name pattern of the exception files, "AWARIE[DATA].LOG" at start;
    // every "[DATA]" (any case) stands for "_yyyy_mm_dd" of the day written.
    static QString exceptionFilePattern();
    static void setExceptionFilePattern(const QString &pattern);
};

} // namespace vask
