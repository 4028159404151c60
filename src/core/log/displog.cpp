#include "core/log/displog.h"

#include "core/log/debugut.h"
#include "core/log/logstate.h"
#include "core/util/wintimers.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vask {

using namespace logdetail;

namespace {

// The flush timer counts on the log clock, so tests step it with the wall time.
class LogTimerClock final : public Clock
{
public:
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

QString stamp(const QTime &t)
{
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':')
           + twoDigits(t.second()) + QLatin1Char(':') + threeDigits(t.msec());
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

TDDPumplog::TDDPumplog() : TDDPumplog(QStringLiteral("Pumplog.log")) {}

TDDPumplog::TDDPumplog(const QString &defaultFileName)
{
    m_dataCzas = now().date().addDays(-1);
    m_fileDir = GetLogFolder();
    m_fileName = fileNamePart(defaultFileName);
    m_fileExt = extensionOf(m_fileName);
    startFlushTimer(9);
}

TDDPumplog::~TDDPumplog()
{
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

void TDDPumplog::Put(const QString &LogSting, bool SaveNow)
{
    try {
        if (!IsLoggingOn())
            return;
        QMutexLocker lock(&m_sc);
        const QDateTime t = now();
        const QString target = DayFileName(t.date());
        const QLatin1String nl(kLineEnd);

        if (m_headerFooterOn && m_dataCzas != t.date()) {
            DeleteOldFiles(t.date());
            m_dataCzas = t.date();
            AppendToFile(target, m_logBuff + nl + QStringLiteral("----- DATA: ") + isoDate(t.date())
                                     + QLatin1Char(' ') + stamp(t.time())
                                     + QStringLiteral(" -----") + nl + nl);
            m_logBuff.clear();
        }

        if (!LogSting.isEmpty()) {
            if (!m_logBuff.isEmpty())
                m_logBuff += nl;
            m_logBuff += stamp(t.time()) + QLatin1Char(' ') + LogSting;
        }

        if ((SaveNow || flushTimerExpired()) && !m_logBuff.isEmpty()) {
            AppendToFile(target, m_logBuff);
            m_logBuff.clear();
            startFlushTimer(GetSaveGapEv());
        }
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
        deleteDayFilesUpTo(m_fileDir, base + QLatin1Char('_'), m_fileExt, today.addDays(-keepDays));
    } catch (...) {
    }
}

void TDDPumplog::SetLogFileName(const QString &value)
{
    const QString name = fileNamePart(value);
    if (name != m_fileName && !m_logBuff.isEmpty())
        Put(QString(), true);
    m_fileName = name;
    m_fileExt = extensionOf(name);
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
    m_fileDir = dir;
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
    log->SetLogFileName(aLogFileName);
    return log;
}

} // namespace vask
