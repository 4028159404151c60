/*
 * Turns log calls into time-stamped lines, gathers them in a buffer per log and appends them to
 * one file per day. A Put is first offered to the calling thread's open deferral; without one it
 * takes the log's mutex and runs beginPut, addEntry and endPut in that order. Entries kept by a
 * deferral later go through the same three steps in PutEntries. Where both locks are held, the
 * deferral lock is taken before the log's own m_sc.
 */
#include "core/log/displog.h"

#include "core/log/debugut.h"
#include "core/log/logstate.h"
#include "core/util/wintimers.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace vask {

using namespace logdetail;

namespace {

// The flush timer counts on the log clock, so tests step it with the wall time.
class LogTimerClock final : public Clock
{
public:
    // state() is looked up on each call, so a clock swapped in by ScopedLogState takes effect at
    // once.
    QDateTime now() const override { return state().clock->now(); }
    qint64 monotonicNs() const override { return state().clock->monotonicNs(); }
    void sleepMs(quint32 ms) const override { state().clock->sleepMs(ms); }
    void waitMs(quint32 ms) const override { state().clock->waitMs(ms); }
};

const Clock &logTimerClock()
{
    static const LogTimerClock *clock = new LogTimerClock;
    return *clock;
}

// "hh:mm:ss:zzz", written in place: a log line's stamp is its most frequent text.
QString stamp(const QTime &t)
{
    // Filled with colons first, so only the digits are written and positions 2, 5 and 8 keep
    // theirs: 9:05:07 and 42 ms gives "09:05:07:042".
    QString out(12, QLatin1Char(':'));
    QChar *c = out.data();
    const auto two = [](QChar *at, int v) {
        at[0] = QLatin1Char(char('0' + v / 10 % 10));
        at[1] = QLatin1Char(char('0' + v % 10));
    };
    two(c, t.hour());
    two(c + 3, t.minute());
    two(c + 6, t.second());
    c[9] = QLatin1Char(char('0' + t.msec() / 100 % 10));
    two(c + 10, t.msec() % 100);
    return out;
}

QString fileNamePart(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return v.mid(v.lastIndexOf(QLatin1Char('/')) + 1);
}

QString extensionOf(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

// --- Deferred entries ---------------------------------------------------------

namespace {

struct Deferred
{
    // Not owned; the log's destructor calls flush, which removes this record before the pointer
    // dangles.
    TDDPumplog *log;
    QList<TDDPumplog::Entry> entries;
    bool saveNow;
};

// A thread's open deferral: its entries stamped from one reading of the
// wall clock and the monotonic time since (no time-zone lookup per entry).
struct ThreadDeferral
{
    int depth = 0;
    int ms0 = 0;
    qint64 mono0 = 0;
    std::vector<Deferred> logs;
};

ThreadDeferral &threadDeferral()
{
    thread_local ThreadDeferral d;
    return d;
}

// Guards every open deferral's entries: a log may be destroyed on another
// thread while a deferral holds its entries.
QMutex &deferralLock()
{
    static QMutex m;
    return m;
}

std::vector<ThreadDeferral *> &openDeferrals()
{
    static std::vector<ThreadDeferral *> v;
    return v;
}

} // namespace

TLogDeferral::TLogDeferral()
{
    ThreadDeferral &d = threadDeferral();
    // Only the outermost deferral reads the clocks and registers; nested ones just raise the
    // depth.
    if (d.depth++ > 0)
        return;
    QMutexLocker lock(&deferralLock());
    d.ms0 = now().time().msecsSinceStartOfDay();
    d.mono0 = state().clock->monotonicNs();
    openDeferrals().push_back(&d);
}

TLogDeferral::~TLogDeferral()
{
    ThreadDeferral &d = threadDeferral();
    if (--d.depth > 0)
        return;
    // Held while the entries are written, so a log being destroyed on another thread waits in
    // flush until they are out.
    QMutexLocker lock(&deferralLock());
    auto &open = openDeferrals();
    open.erase(std::remove(open.begin(), open.end(), &d), open.end());
    for (const Deferred &e : d.logs)
        e.log->PutEntries(e.entries, e.saveNow);
    d.logs.clear();
}

bool TLogDeferral::defer(TDDPumplog *log, const QString &text, bool saveNow)
{
    ThreadDeferral &d = threadDeferral();
    if (d.depth == 0)
        return false;
    // Wall time at the opening plus the elapsed nanoseconds as milliseconds. The remainder taken
    // below wraps past midnight: 86399900 + 250 = 86400150 becomes 150, stamped 00:00:00:150.
    const qint64 ms = d.ms0 + (state().clock->monotonicNs() - d.mono0) / 1000000;
    QMutexLocker lock(&deferralLock());
    for (Deferred &e : d.logs) {
        if (e.log == log) {
            e.entries.append({int(ms % 86400000), text});
            // One entry with saveNow forces the whole batch out; with none, PutEntries may leave
            // it in the log's buffer.
            e.saveNow = e.saveNow || saveNow;
            return true;
        }
    }
    d.logs.push_back({log, {{int(ms % 86400000), text}}, saveNow});
    return true;
}

void TLogDeferral::flush(TDDPumplog *log)
{
    QMutexLocker lock(&deferralLock());
    for (ThreadDeferral *d : openDeferrals()) {
        for (auto it = d->logs.begin(); it != d->logs.end(); ++it) {
            if (it->log == log) {
                // Copied before erase, which invalidates the iterator. The break is needed for the
                // same reason and skips nothing, as defer keeps one record per log.
                const Deferred e = *it;
                d->logs.erase(it);
                log->PutEntries(e.entries, e.saveNow);
                break;
            }
        }
    }
}

TDDPumplog::TDDPumplog() : TDDPumplog(QStringLiteral("Pumplog.log")) {}

TDDPumplog::TDDPumplog(const QString &defaultFileName)
{
    // Yesterday, so the first entry counts as a change of day and gets a header.
    m_dataCzas = now().date().addDays(-1);
    m_fileDir = GetLogFolder();
    m_fileName = fileNamePart(defaultFileName);
    m_fileExt = extensionOf(m_fileName);
    startFlushTimer(9);
}

TDDPumplog::~TDDPumplog()
{
    // Must come first: the deferred entries may get no further than m_logBuff, which the Put below
    // then writes.
    TLogDeferral::flush(this);
    // Entries put without SaveNow would otherwise be lost with the object.
    if (!m_logBuff.isEmpty())
        Put(QString(), true);
}

void TDDPumplog::startFlushTimer(qint32 ticks)
{
    TickTimerStart(m_ev, ticks, logTimerClock());
}

bool TDDPumplog::flushTimerExpired() const
{
    return TickTimerExpired(m_ev, logTimerClock());
}

qint32 TDDPumplog::GetSaveGapEv()
{
    if (m_saveGapEv <= 0)
        m_saveGapEv = 1;
    return m_saveGapEv;
}

QString TDDPumplog::DayFileName(const QDate &date)
{
    if (!m_fileDir.isEmpty() && !m_fileDir.endsWith(QLatin1Char('/')))
        m_fileDir += QLatin1Char('/');
    const QString base = m_fileName.left(m_fileName.size() - m_fileExt.size());
    return m_fileDir + base + QLatin1Char('_') + isoDate(date) + m_fileExt;
}

QString TDDPumplog::beginPut(const QDateTime &t)
{
    // The path is rebuilt on a new date or after SetLogFileName or SetLogDir has cleared it.
    if (m_target.isEmpty() || m_targetDate != t.date()) {
        m_target = DayFileName(t.date());
        m_targetDate = t.date();
    }
    const QString target = m_target;
    if (m_headerFooterOn && m_dataCzas != t.date()) {
        const QLatin1String nl(kLineEnd);
        DeleteOldFiles(t.date());
        m_dataCzas = t.date();
        // With an empty buffer the first line end makes a blank line; otherwise it closes the last
        // buffered entry. AppendToFile adds one more line end, which gives the second blank line
        // after the header.
        AppendToFile(target, m_logBuff + nl + QStringLiteral("----- DATA: ") + isoDate(t.date()) + QLatin1Char(' ')
                                 + stamp(t.time()) + QStringLiteral(" -----") + nl + nl);
        m_logBuff.clear();
    }
    return target;
}

void TDDPumplog::addEntry(const QTime &t, const QString &text)
{
    if (text.isEmpty())
        return;
    // The separator goes before an entry, so the buffer never ends in a line end; AppendToFile
    // supplies the last one.
    if (!m_logBuff.isEmpty())
        m_logBuff += QLatin1String(kLineEnd);
    m_logBuff += stamp(t);
    m_logBuff += QLatin1Char(' ');
    m_logBuff += text;
}

void TDDPumplog::endPut(const QString &target, bool SaveNow)
{
    if ((SaveNow || flushTimerExpired()) && !m_logBuff.isEmpty()) {
        AppendToFile(target, m_logBuff);
        // Cleared even when the append failed, so the buffer does not pile up while the file
        // cannot be written.
        m_logBuff.clear();
        startFlushTimer(GetSaveGapEv());
    }
}

void TDDPumplog::Put(const QString &LogSting, bool SaveNow)
{
    try {
        if (!IsLoggingOn())
            return;
        // Runs before m_sc is locked, because flush holds the deferral lock while it takes m_sc;
        // the reverse order here could deadlock. An empty text only asks for the buffer to be
        // written and is not deferred.
        if (!LogSting.isEmpty() && TLogDeferral::defer(this, LogSting, SaveNow))
            return;
        QMutexLocker lock(&m_sc);
        const QDateTime t = now();
        const QString target = beginPut(t);
        addEntry(t.time(), LogSting);
        endPut(target, SaveNow);
    } catch (...) {
    }
}

void TDDPumplog::PutDebug(const QString &LogSting, bool SaveNow)
{
    if (IsLogDebugOn())
        Put(LogSting, SaveNow);
}

// Works on the buffer directly instead of calling Put: its callers hold the deferral lock, which
// defer would try to take again.
void TDDPumplog::PutEntries(const QList<Entry> &entries, bool SaveNow)
{
    try {
        if (!IsLoggingOn() || entries.isEmpty())
            return;
        QMutexLocker lock(&m_sc);
        // The day's header carries the first entry's time, as a Put at that
        // time would have written it (the moment of writing when midnight
        // came in between).
        const QDateTime t = now();
        const QTime first = QTime::fromMSecsSinceStartOfDay(entries.first().msOfDay);
        const QString target = beginPut(first <= t.time() ? QDateTime(t.date(), first) : t);
        // Entries keep their own times: one put at 23:59:59 and written at 00:00:01 has the stamp
        // 23:59:59 in the new day's file.
        for (const Entry &e : entries)
            addEntry(QTime::fromMSecsSinceStartOfDay(e.msOfDay), e.text);
        endPut(target, SaveNow);
    } catch (...) {
    }
}

void TDDPumplog::AppendToFile(const QString &path, const QString &text)
{
    if (text.isEmpty())
        return;
    try {
        appendToFile(path, (text + QLatin1String(kLineEnd)).toUtf8());
    } catch (...) {
    }
}

void TDDPumplog::DeleteOldFiles(const QDate &today)
{
    try {
        // The last MaxFileCount - 2 days stay, and never less than today: every
        // older file goes, also those of days the program did not run.
        const qint64 keepDays = std::max<qint64>(1, qint64(m_maxFileCount) - 2);
        const QString base = m_fileName.left(m_fileName.size() - m_fileExt.size());
        // With MaxFileCount 40 keepDays is 38: on 2024-03-05 the cutoff is 2024-01-27, and files
        // of that day and older go.
        deleteDayFilesUpTo(m_fileDir, base + QLatin1Char('_'), m_fileExt, today.addDays(-keepDays));
    } catch (...) {
    }
}

void TDDPumplog::SetLogFileName(const QString &value)
{
    const QString name = fileNamePart(value);
    // Put builds its path from the current name, so this must precede the assignment below.
    if (name != m_fileName && !m_logBuff.isEmpty())
        Put(QString(), true);
    m_fileName = name;
    m_fileExt = extensionOf(name);
    m_target.clear();
}

void TDDPumplog::SetLogDir(const QString &value)
{
    const QString dir = platform::mapWindowsPath(value);
    if (dir != m_fileDir && !dir.isEmpty()) {
        try {
            if (!QFileInfo::exists(dir))
                QDir().mkpath(dir);
        } catch (...) {
        }
    }
    // Set even when the folder could not be created. The buffer is not written first, so entries
    // waiting in it go to the new folder.
    m_fileDir = dir;
    m_target.clear();
}

QString TDDPumplog::GetHEX(const void *P, int Len, bool WritHEX)
{
    if (Len <= 0 || !P)
        return {};
    if (Len > 16384)
        return QStringLiteral(" ...... ");
    const QByteArray bytes(static_cast<const char *>(P), Len);
    if (WritHEX)
        return QString::fromLatin1(bytes.toHex().toUpper());
    return QString::fromUtf8(bytes);
}

TVASKlog::TVASKlog() : TDDPumplog(QStringLiteral("vask.log")) {}

std::unique_ptr<TVASKlog> TVASKlog::New(const QString &aLogFileName)
{
    auto log = std::make_unique<TVASKlog>();
    // The buffer is still empty here, so the change of name writes nothing to vask.log.
    log->SetLogFileName(aLogFileName);
    return log;
}

} // namespace vask
