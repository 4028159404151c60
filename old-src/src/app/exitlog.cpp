/*
 * Turns an exception that escapes the main loop into a line of the exit log and a fixed exit code,
 * so the caller gets a return value in place of the exception.
 */
#include "app/exitlog.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"

#include <QFile>

#include <exception>

namespace vask::app {

void WriteExitLog(const QString &text, const QDateTime &at)
{
    // RunMainLoop calls this after its own try block, where a new exception would escape to its
    // caller; hence the catch-all.
    try {
        QString path = QStringLiteral("vaskEXITER2.Log");
        MakeLogFilePath(path);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write((at.toString(QStringLiteral("yyyy-MM-dd  HH:mm  ")) + text + QStringLiteral("\r\n")).toUtf8());
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("WriteExitLog"), QStringLiteral("Zapis vaskEXITER2.Log"), nullptr);
    }
}

int RunMainLoop(const std::function<int()> &loop, const Clock *clock)
{
    QString text;
    try {
        return loop();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("RunMainLoop"), QStringLiteral("Wyjątek pętli głównej"), nullptr);
        text = QStringLiteral("Nieznany wyjątek");
    }
    // The clock is read after the loop has failed, so the stamp is the time of the end, not of the
    // start.
    WriteExitLog(text, (clock ? *clock : systemClock()).now());
    return kExitLoopException;
}

} // namespace vask::app
