#pragma once

// The text log files of the program: the log folder, the logging switch and
// the writers every module uses for its diagnostic logs.
//
// Files are UTF-8 with CR LF line ends. Every write opens the file, appends and
// closes it again. No writer ever raises or reports a failure: a line that
// cannot be written is lost. Any thread may log.
//
//   WriteLogMode("vaskReg.log", text, 0, 0);            // one undated file
//   WriteLogMode("vaskProfil_.log", text, 0, 3);        // a file per day
//   WriteLogFile("WSMag.log", text, docId, docType, 0, 0);
//   AppendLogLine("Zapis OperLog: " + message, "vask_err.log");

#include "core/util/clock.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace vask {

namespace logdetail { struct LogState; }

// --- The log folder -------------------------------------------------------

// The folder of all log files, ending with '/' (or empty: the current
// directory). On the first call of the process it reads the machine settings
// key "\Software\Velox\Log": the value "Log" (default "c:\vask\log\", mapped
// onto this machine, i.e. <install root>/log/), "ZapisLogow" (1 or 0,
// default 1) and "Debug" (1 or 0, default 0, not created). A missing key is
// created with those defaults. The folder is
// created when it does not exist. Later changes of the settings take effect at
// the next start. Errors are swallowed; the defaults stay.
QString GetLogFolder();

// The "ZapisLogow" switch. Does not read the settings itself: true until the
// first GetLogFolder has read them.
bool IsLoggingOn();

// The debug level: lines of a work's every step (TDDPumplog::PutDebug), off
// unless the "Debug" setting is 1 and logging is on. Reads the settings when
// they have not been read yet, so a first caller gets the setting's answer.
bool IsLogDebugOn();

// Turns a caller's file name into a path inside the log folder. Trailing blanks
// go; a relative sub-folder stays ("sub\a.log" -> <log folder>sub/a.log, not
// created); backslashes become slashes. A name that would leave the folder (a
// drive letter, an absolute path, a ".." part) keeps only its file name:
// "D:\temp\a.log" and "/etc/a.log" both become <log folder>a.log.
void MakeLogFilePath(QString &fileName);

// --- Writers --------------------------------------------------------------

// Writes one entry unless logging is switched off (the switch is tested before
// the settings are read, so a call that comes first in the process writes).
//
// Mode 0 keeps the text; mode 1 keeps characters 32..127 and writes every other
// one as "<XX>" (the low eight bits of its code in hex, a tab is "<09>");
// mode 2 writes the whole text as hex pairs ("AB" -> "4142").
//
// DaysToKeep 0 or less: one undated file; the line is the date "yyyy-MM-dd", a
// comma and the time "hh:mm:ss:zzz", then the text directly (a caller wanting a
// separator starts the text with " - "), or with WithNumbers a comma, the text,
// "  |" and the four numbers separated by commas:
//   2024-03-05,14:07:09:042 - text
//   2024-03-05,14:07:09:042,text  |12,0,3,0
//
// DaysToKeep above 0: a file per day, <name><yyyy-MM-dd>.<ext> (".log" is added
// to a name without a three-letter extension), written as TDebugUtLog does;
// WithNumbers adds "  |  " and the four numbers separated by blanks. Day files
// older than DaysToKeep days (at least 21) are deleted on a day's first line.
//
// The two-argument form writes the numbers form with four zeros.
void WriteLogFile(const QString &FileName, const QString &Text, qint32 N1 = 0, qint32 N2 = 0,
                  qint32 N3 = 0, qint32 N4 = 0, quint8 Mode = 0, qint32 DaysToKeep = 0,
                  bool WithNumbers = true);

// WriteLogFile without numbers.
void WriteLogMode(const QString &FileName, const QString &Text, quint8 Mode, qint32 DaysToKeep);

// WriteLogFile in mode 0 without numbers.
void WriteLogDays(const QString &FileName, const QString &Text, qint32 DaysToKeep);
// The same for several lines, each as its own line of the day file, written
// at once: thousands of them cost one opening of the file, not one each.
// DaysToKeep must be above 0; nothing is written otherwise.
void WriteLogDays(const QString &FileName, const QStringList &Lines, qint32 DaysToKeep);

// Appends "yyyy-mm-dd  HH:MM - " + Text (24-hour time) to the file in the log
// folder, creating it when missing, also while logging is switched off. Used for
// the error logs ("vask_err.log", "Scheduler_EX.log"). Note the argument order.
//   2024-03-05  14:07 - text
void AppendLogLine(const QString &Text, const QString &FileName);

// --- The per-day writer ----------------------------------------------------

// Writes lines into one file per day and deletes old day files. WriteLogFile
// keeps one shared instance; a module may own its own. Not thread-safe by
// itself (WriteLogFile serialises the shared one).
class TDebugUtLog
{
public:
    // Writes to the program file's own name in its folder until SetLogFileName;
    // keeps 21 days. DefPath is the log folder at this moment.
    TDebugUtLog();

    // The folder part (ends with '/', or empty for the current directory) and
    // the file name part of 'value' become the day files' folder and name.
    void SetLogFileName(const QString &value);
    QString fileDir() const { return m_fileDir; }
    QString fileName() const { return m_fileName; }

    // Days of day files kept, today included; 20 or less counts as 21.
    qint32 MaxFileCount() const { return m_maxFileCount; }
    void SetMaxFileCount(qint32 value) { m_maxFileCount = value; }

    QString DefPath() const { return m_defPath; }
    void SetDefPath(const QString &value) { m_defPath = value; }

    // FileDir + name without extension + "yyyy-MM-dd" + extension, no separator:
    // "BOZapDok.log" on 5 March 2024 -> BOZapDok2024-03-05.log, "vaskProfil_.log"
    // -> vaskProfil_2024-03-05.log. Without a file name: "_Log<date>.log".
    QString DayFileName(const QDate &date) const;

    // Appends "hh:mm:ss.zzz " + LogSting to today's file, each part padded with
    // blanks (" 9: 5: 7. 42 text"). The day's first line creates the file with
    // the header "dd-MM-yyyy" and 50 dashes, after DeleteFile.
    void SaveDataLog(const QString &LogSting);
    // The same for several lines at once, all with the same time.
    void SaveDataLog(const QStringList &Lines);

    // Deletes every day file of this name older than MaxFileCount days (raising
    // MaxFileCount to 21 first when it is 20 or less).
    void DeleteFile();

private:
    QString m_fileDir;
    QString m_fileName;
    qint32 m_maxFileCount = 21;
    QString m_defPath;
};

// --- Tests -----------------------------------------------------------------

// While it lives, the writers work on a fresh process state, as at program start
// (settings not read yet, logging on, no shared day writer, the default
// exception file pattern), and take the time from 'clock' (the system clock when
// null). The previous state comes back at its end. Not while other threads log.
class ScopedLogState
{
public:
    explicit ScopedLogState(const Clock *clock = nullptr);
    ~ScopedLogState();
    ScopedLogState(const ScopedLogState &) = delete;
    ScopedLogState &operator=(const ScopedLogState &) = delete;

private:
    std::unique_ptr<logdetail::LogState> m_own;
    logdetail::LogState *m_previous;
};

} // namespace vask
