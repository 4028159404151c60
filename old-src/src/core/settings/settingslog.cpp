/*
 * Sends settings log texts to the program's log writers under fixed file names and stops what a
 * writer throws from reaching the settings code at that point. A failed write of a plain line
 * becomes an exception record that names the file as its place. When the record itself fails, the
 * error log takes a line with the caller and the place instead.
 */
#include "core/settings/settingslog.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"

#include <stdexcept>

namespace vask::settingslog {

void regLine(const QString &text)
{
    try {
        WriteLogMode(QStringLiteral("vaskReg.log"), text, 0, 0);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("settingslog"), QStringLiteral("vaskReg.log"), nullptr);
    }
}

void errLine(const QString &text)
{
    try {
        AppendLogLine(text, QStringLiteral("vask_err.log"));
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("settingslog"), QStringLiteral("vask_err.log"), nullptr);
    }
}

void exception(const QString &caller, const QString &info, const QString &message)
{
    try {
        if (message.isEmpty()) {
            TStackTrace::LogException(nullptr, caller, info, nullptr);
        } else {
            // The writer takes a pointer to an exception object, so the text is wrapped in one; an
            // empty message goes as null instead.
            const std::runtime_error e(message.toStdString());
            TStackTrace::LogException(nullptr, caller, info, &e);
        }
    } catch (...) {
        // The exception file failed; the error log is the one left.
        AppendLogLine(QStringLiteral("Zapis wyjątku nieudany: ") + caller + QStringLiteral(" ") + info, QStringLiteral("vask_err.log"));
    }
}

void timerLine(const QString &text)
{
    try {
        WriteLogMode(QStringLiteral("RegAccessTimers.log"), text, 0, 5);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("settingslog"), QStringLiteral("RegAccessTimers.log"), nullptr);
    }
}

} // namespace vask::settingslog
