#pragma once

// A module's own daily rolling log: one file per day in the log folder, a time
// stamp with milliseconds on every entry, a header at each change of day,
// deletion of old day files and a short buffering of entries.
//
//   auto log = TVASKlog::New("SprzTransaction.log");
//   log->SetMaxFileCount(14);
//   log->Put("Started @ ...", true);
//
// Any thread may Put into a shared instance; set the properties right after
// creating it. Nothing is written while logging is switched off (IsLoggingOn).
// File errors lose the entry silently.

#include "core/util/wintimers.h"

#include <QDate>
#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace vask {

class TDDPumplog;

// While one is open on a thread, whatever that thread puts into any log is
// kept, each entry with the time it was put, and written when the outermost
// one closes (also when an exception leaves its scope): each log's entries in
// one write, as if put one by one at their times. A piece of work that logs
// a line per step (a document's save) writes each of its files once.
//
//   TLogDeferral deferral;   // at the start of the work
class TLogDeferral
{
public:
    TLogDeferral();
    ~TLogDeferral();
    TLogDeferral(const TLogDeferral &) = delete;
    TLogDeferral &operator=(const TLogDeferral &) = delete;

private:
    friend class TDDPumplog;
    // True when the entry was kept for the calling thread's open deferral.
    static bool defer(TDDPumplog *log, const QString &text, bool saveNow);
    // A log that goes first writes what open deferrals hold for it.
    static void flush(TDDPumplog *log);
};

class TDDPumplog
{
public:
    // Writes "Pumplog.log" in the log folder, keeps 40 (see MaxFileCount), day
    // header on, flush gap 9 ticks of 55 ms.
    TDDPumplog();
    // Writes what is still buffered.
    virtual ~TDDPumplog();
    TDDPumplog(const TDDPumplog &) = delete;
    TDDPumplog &operator=(const TDDPumplog &) = delete;

    // Adds "hh:mm:ss:zzz " + LogSting to the buffer (an empty text adds nothing)
    // and writes the buffer when SaveNow is set or the flush gap has passed since
    // the last write. The first entry of an instance and of each day is preceded
    // in the file by an empty line, "----- DATA: yyyy-MM-dd hh:mm:ss:zzz -----"
    // and two empty lines (unless HeaderFooterON is off); entries still buffered
    // at that moment come before the header, in the new day's file.
    void Put(const QString &LogSting, bool SaveNow = false);
    // Put at the debug level: nothing unless IsLogDebugOn. A caller whose
    // text costs to build asks IsLogDebugOn first.
    void PutDebug(const QString &LogSting, bool SaveNow = false);
    // An entry kept by a deferral: its time of day (milliseconds) and text.
    struct Entry
    {
        int msOfDay;
        QString text;
    };

    // The Len bytes at P as hex pairs ("001FA0") with WritHEX, else as text.
    // Empty for no memory or Len <= 0; " ...... " when Len is above 16384.
    static QString GetHEX(const void *P, int Len, bool WritHEX);

    // The day file: LogDir + the name without extension + "_yyyy-MM-dd" + the
    // extension ("SprzTransaction.log" -> SprzTransaction_2024-03-05.log).
    QString DayFileName(const QDate &date);

    QString LogFileName() const { return m_fileName; }
    // Only the file name part counts; the files always go to LogDir. A change of
    // name first writes the buffer to the old file.
    void SetLogFileName(const QString &value);

    QString LogDir() const { return m_fileDir; }
    // Creates the folder (with its parents) when it does not exist.
    void SetLogDir(const QString &value);

    // On a change of day the files dated MaxFileCount - 2 days back and older
    // are deleted, so the last MaxFileCount - 2 days remain (today at least).
    qint32 MaxFileCount() const { return m_maxFileCount; }
    void SetMaxFileCount(qint32 value) { m_maxFileCount = value; }

    // Ticks of 55 ms between automatic writes of the buffer; 0 or less is 1.
    qint32 GetSaveGapEv();
    void SetSaveGapEv(qint32 value) { m_saveGapEv = value; }

    // Day header and deletion of old files; off: neither.
    bool HeaderFooterON() const { return m_headerFooterOn; }
    void SetHeaderFooterON(bool value) { m_headerFooterOn = value; }

protected:
    explicit TDDPumplog(const QString &defaultFileName);

private:
    friend class TLogDeferral;
    // As a Put of each entry in turn at its time: the day header first when
    // the day has changed, then the entries, with SaveNow in one write.
    void PutEntries(const QList<Entry> &entries, bool SaveNow);
    // Under the lock: the day header when the day has changed; today's file.
    QString beginPut(const QDateTime &t);
    void addEntry(const QTime &t, const QString &text);
    void endPut(const QString &target, bool SaveNow);
    void AppendToFile(const QString &path, const QString &text);
    void DeleteOldFiles(const QDate &today);
    void startFlushTimer(qint32 ticks);
    bool flushTimerExpired() const;

    QString m_fileDir;
    QString m_fileName;
    QString m_fileExt;
    QMutex m_sc;
    QDate m_dataCzas;
    EventTimer m_ev;
    QString m_logBuff;
    QString m_target; // today's file, for m_targetDate
    QDate m_targetDate;
    qint32 m_maxFileCount = 40;
    qint32 m_saveGapEv = 9;
    bool m_headerFooterOn = true;
};

class TVASKlog : public TDDPumplog
{
public:
    // As TDDPumplog, writing "vask.log".
    TVASKlog();
    static std::unique_ptr<TVASKlog> New(const QString &aLogFileName);
};

} // namespace vask
