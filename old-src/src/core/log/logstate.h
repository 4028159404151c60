#pragma once

// Shared by the log writers only; not for other modules.

#include "core/util/clock.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

namespace vask {

class TDebugUtLog;

namespace logdetail {

inline constexpr char kLineEnd[] = "\r\n";

// The process-wide state behind the writers: one per process, or one per
// ScopedLogState while a test holds it.
struct LogState
{
    explicit LogState(const Clock *clock);
    ~LogState();

    const Clock *clock;

    QMutex folderLock;          // guards the four fields below
    QString logFolder;          // always ends with '/' when not empty
    bool logFolderRead = false; // the machine settings are read once
    std::atomic<bool> loggingOn{true};
    std::atomic<bool> debugOn{false};

    QMutex writeLogLock;  // every WriteLogFile call, with the shared day writer
    QMutex appendLogLock; // AppendLogLine and the exception and warning records
    std::unique_ptr<TDebugUtLog> sharedDayLog;
    QString exceptionFilePattern;
};

LogState &state();
inline QDateTime now() { return state().clock->now(); }

// Opens the file for appending (creating it when missing), writes, closes.
// False when the file could not be opened or written.
bool appendToFile(const QString &path, const QByteArray &bytes);

// Deletes every day file "<dir><prefix><yyyy-MM-dd><suffix>" dated 'cutoff' or
// earlier; a file that cannot be deleted does not stop the others.
void deleteDayFilesUpTo(const QString &dir, const QString &prefix, const QString &suffix,
                        const QDate &cutoff);

QString twoDigits(int v);
QString threeDigits(int v);
QString isoDate(const QDate &d); // yyyy-MM-dd

} // namespace logdetail
} // namespace vask
