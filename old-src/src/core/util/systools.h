#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace vask {

// The operating system refused what was asked (a file that cannot be read,
// a process list that cannot be walked).
class EOSError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The version record of a file. Only the program's own executables carry one
// (the version compiled in from the build); for any other file the numbers are
// left unchanged and 'text' becomes empty. 'text' is "2.128" when 'shortForm',
// else "2.128.0 (Build: 17)".
void GetFileVersionText(const QString &fileName, int &major, int &minor, int &release,
                        int &build, bool shortForm, QString &text);

// "2.128.0 (Build: 17. 2026-12-16, 19:45)": the version and the link time in
// local time. Raises EOSError as GetExeLinkTime does.
void GetExeVersionAndDate(const QString &fileName, QString &text);

// When our own executable was linked (the time its file was written), in local
// time. Raises EOSError for a file that is not one of our executables.
QDateTime GetExeLinkTime(const QString &fileName);

// The number of running processes whose program file name or full path equals
// 'name', compared in upper case. 'procRoot' is the process file system.
int CountProcessesByName(const QString &name, const QString &procRoot = QStringLiteral("/proc"));

// Starts 'fileName' with 'params' without waiting for it: an executable file is
// run as it is, any other file is opened with the desktop's program for it.
// 0 when the file does not exist or could not be started, else the process id.
// 'showCmd' is kept for callers; a new process here has no show state.
quint32 ShellExecuteGetPID(const QString &fileName, const QStringList &params, int showCmd);

// Waits 'ms' milliseconds. With 'processMessages' the events of this thread
// (input, timers, process notifications) are served meanwhile; 0 waits about 2 ms.
void DelayMs(quint32 ms, bool processMessages);

// Creates an empty file with a unique name "tmp....tmp" in 'folder' and hands
// back its full path; empty when 'folder' is empty or the file cannot be made.
void GetTempFileNameIn(const QString &folder, QString &fileName);

// Deletes the files of 'folder' matching 'mask' ("*.log"; with all sub-folders
// when 'recursive') that were last written more than 'hours' whole hours ago,
// then the matching sub-folders that are empty and as old. False when any single
// file or folder could not be deleted; the rest are still tried. Symbolic links
// to folders are not followed. 'now' is for tests; invalid means the clock.
bool DeleteOldFiles(const QString &folder, quint32 hours, const QString &mask, bool recursive,
                    const QDateTime &now = {});

} // namespace vask
