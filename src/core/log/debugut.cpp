#include "core/log/debugut.h"

#include "core/log/loglines.h"
#include "core/log/logstate.h"
#include "platform/installpaths.h"
#include "platform/machinesettings.h"

#include <QDir>
#include <QFileInfo>

namespace vask {

using namespace logdetail;

namespace {

// Plain literals, not QString objects: logging may still happen while static
// objects are destroyed at exit.
constexpr char kLogKey[] = "\\Software\\Velox\\Log";
constexpr char kLogValue[] = "Log";
constexpr char kSwitchValue[] = "ZapisLogow";
constexpr char kDebugValue[] = "Debug";
constexpr char kDefaultFolderText[] = "c:\\vask\\log\\";

QString withTrailingSlash(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// The registry kept the switch as 1 or 0; a text the program cannot read
// leaves logging on.
bool switchValue(const QString &text, bool current)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n != 0;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return current;
}

QString hexByte(uint code)
{
    return QStringLiteral("%1").arg(code & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
}

QString convertByMode(const QString &text, quint8 mode)
{
    if (mode == 1) {
        QString out;
        out.reserve(text.size());
        for (const QChar c : text) {
            const uint u = c.unicode();
            if (u >= 32 && u <= 127)
                out += c;
            else
                out += QLatin1Char('<') + hexByte(u) + QLatin1Char('>');
        }
        return out;
    }
    if (mode == 2) {
        QString out;
        out.reserve(text.size() * 2);
        for (const QChar c : text)
            out += hexByte(c.unicode());
        return out;
    }
    return text;
}

QString blankPadded(int v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char(' '));
}

// Splits "dir/name.ext" into the name without extension and ".ext" (empty when
// the name has no dot).
void splitExtension(const QString &name, QString &base, QString &ext)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        base = name;
        ext.clear();
    } else {
        base = name.left(dot);
        ext = name.mid(dot);
    }
}

QString programFilePath()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return exe.isEmpty() ? QStringLiteral("vask-office") : exe;
}

} // namespace

// --- The log folder -------------------------------------------------------

QString GetLogFolder()
{
    LogState &s = state();
    QMutexLocker lock(&s.folderLock);
    if (!s.logFolderRead) {
        try {
            s.loggingOn = true;
            s.debugOn = false;
            const QString defaultFolder = withTrailingSlash(platform::defaultLogDir());
            platform::MachineSettings reg;
            if (reg.keyExists(kLogKey)) {
                if (reg.valueExists(kLogKey, kLogValue))
                    s.logFolder = withTrailingSlash(
                        platform::mapWindowsPath(reg.readString(kLogKey, kLogValue)));
                else
                    s.logFolder = defaultFolder;
                if (reg.valueExists(kLogKey, kSwitchValue))
                    s.loggingOn = switchValue(reg.readString(kLogKey, kSwitchValue), true);
                if (reg.valueExists(kLogKey, kDebugValue))
                    s.debugOn = switchValue(reg.readString(kLogKey, kDebugValue), false);
            } else {
                reg.writeString(kLogKey, kLogValue, QString::fromLatin1(kDefaultFolderText));
                reg.writeInteger(kLogKey, kSwitchValue, 1);
                s.logFolder = defaultFolder;
                s.loggingOn = true;
            }
        } catch (...) {
        }
        try {
            if (!s.logFolder.isEmpty() && !QFileInfo::exists(s.logFolder))
                QDir().mkpath(s.logFolder);
        } catch (...) {
        }
        s.logFolderRead = true;
    }
    return s.logFolder;
}

bool IsLoggingOn()
{
    return state().loggingOn;
}

bool IsLogDebugOn()
{
    GetLogFolder();
    const LogState &s = state();
    return s.loggingOn && s.debugOn;
}

void MakeLogFilePath(QString &fileName)
{
    QString name = fileName;
    while (!name.isEmpty() && name.back().unicode() <= ' ')
        name.chop(1);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool hasDrive = name.size() >= 2 && name.at(1) == QLatin1Char(':');
    // Only names that stay below the log folder keep their folder part.
    if (hasDrive || !platform::isSafeRelativeName(name))
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (hasDrive && name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        name = name.mid(2); // "c:a.log"
    if (name == QLatin1String(".."))
        name.clear();
    fileName = GetLogFolder() + name;
}

// --- Writers --------------------------------------------------------------

namespace {

// Runs 'write' with the shared state and the file's path in the log folder,
// under the writers' lock, unless logging is off; nothing escapes it.
template <class F>
void underWriteLock(const QString &FileName, F write)
{
    try {
        LogState &s = state();
        QMutexLocker lock(&s.writeLogLock);
        if (!s.loggingOn)
            return;
        QString path = FileName;
        MakeLogFilePath(path);
        write(s, path);
    } catch (...) {
    }
}

// The time stamp an undated file's line begins with.
QString undatedLineStart(const QDate &d, const QTime &t)
{
    return isoDate(d) + QLatin1Char(',') + twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute())
           + QLatin1Char(':') + twoDigits(t.second()) + QLatin1Char(':') + threeDigits(t.msec());
}

// The lines into the shared day writer; under the writers' lock.
void writeDayLines(LogState &s, QString path, const QStringList &Lines, qint32 DaysToKeep)
{
    if (!s.sharedDayLog)
        s.sharedDayLog = std::make_unique<TDebugUtLog>();
    if (!(path.size() >= 4 && path.at(path.size() - 4) == QLatin1Char('.')))
        path += QStringLiteral(".log");
    s.sharedDayLog->SetLogFileName(path);
    s.sharedDayLog->SetMaxFileCount(DaysToKeep);
    s.sharedDayLog->SaveDataLog(Lines);
}

} // namespace

void WriteLogFile(const QString &FileName, const QString &Text, qint32 N1, qint32 N2, qint32 N3,
                  qint32 N4, quint8 Mode, qint32 DaysToKeep, bool WithNumbers)
{
    if (DaysToKeep > 0) {
        // The line is built inside the guarded block, so a failure to build it
        // escapes no more than a failure to write it.
        underWriteLock(FileName, [&](LogState &s, const QString &path) {
            QString line = convertByMode(Text, Mode);
            if (WithNumbers)
                line += QStringLiteral("  |  %1 %2 %3 %4").arg(N1).arg(N2).arg(N3).arg(N4);
            writeDayLines(s, path, QStringList{line}, DaysToKeep);
        });
        return;
    }
    underWriteLock(FileName, [&](LogState &, const QString &path) {
        const QString text = convertByMode(Text, Mode);
        const QDateTime t = now();
        QString line = undatedLineStart(t.date(), t.time());
        if (WithNumbers)
            line += QLatin1Char(',') + text
                    + QStringLiteral("  |%1,%2,%3,%4").arg(N1).arg(N2).arg(N3).arg(N4);
        else
            line += text;
        appendToFile(path, (line + QLatin1String(kLineEnd)).toUtf8());
    });
}

TLogLines::TLogLines(QString FileName) : m_fileName(std::move(FileName)) {}

TLogLines::~TLogLines()
{
    Write();
}

void TLogLines::Add(const QString &Text)
{
    const Clock &clock = *state().clock;
    if (!m_start.isValid()) {
        m_start = clock.now();
        m_startNs = clock.monotonicNs();
    }
    m_lines << qMakePair((clock.monotonicNs() - m_startNs) / 1000000, Text);
}

void TLogLines::Write()
{
    if (m_lines.isEmpty())
        return;
    underWriteLock(m_fileName, [&](LogState &, const QString &path) {
        // Wall time from the first line's without a time zone look-up a line.
        const qint64 start = m_start.time().msecsSinceStartOfDay();
        constexpr qint64 day = 86400000;
        QString all, stamp;
        // Room for every line at once: thousands of lines appended one by
        // one would grow the text again and again.
        qsizetype size = 0;
        for (const auto &line : std::as_const(m_lines))
            size += line.second.size() + 32;
        all.reserve(size);
        qint64 stamped = -1;
        for (const auto &[ms, text] : std::as_const(m_lines)) {
            // Lines of the same millisecond share their stamp.
            if (ms != stamped) {
                const qint64 t = start + ms;
                stamp = undatedLineStart(m_start.date().addDays(t / day), QTime::fromMSecsSinceStartOfDay(int(t % day)));
                stamped = ms;
            }
            all += stamp;
            all += convertByMode(text, 0);
            all += QLatin1String(kLineEnd);
        }
        appendToFile(path, all.toUtf8());
    });
    m_lines.clear();
}

void WriteLogMode(const QString &FileName, const QString &Text, quint8 Mode, qint32 DaysToKeep)
{
    WriteLogFile(FileName, Text, 0, 0, 0, 0, Mode, DaysToKeep, false);
}

void WriteLogDays(const QString &FileName, const QString &Text, qint32 DaysToKeep)
{
    WriteLogFile(FileName, Text, 0, 0, 0, 0, 0, DaysToKeep, false);
}

void WriteLogDays(const QString &FileName, const QStringList &Lines, qint32 DaysToKeep)
{
    if (DaysToKeep <= 0 || Lines.isEmpty())
        return;
    underWriteLock(FileName,
                   [&](LogState &s, const QString &path) { writeDayLines(s, path, Lines, DaysToKeep); });
}

void AppendLogLine(const QString &Text, const QString &FileName)
{
    try {
        LogState &s = state();
        QMutexLocker lock(&s.appendLogLock);
        QString path = FileName;
        MakeLogFilePath(path);
        const QDateTime t = now();
        const QString line = isoDate(t.date()) + QStringLiteral("  ") + twoDigits(t.time().hour())
                             + QLatin1Char(':') + twoDigits(t.time().minute())
                             + QStringLiteral(" - ") + Text + QLatin1String(kLineEnd);
        appendToFile(path, line.toUtf8());
    } catch (...) {
    }
}

// --- The per-day writer ----------------------------------------------------

TDebugUtLog::TDebugUtLog()
{
    m_defPath = GetLogFolder();
    const QFileInfo program(programFilePath());
    m_fileDir = withTrailingSlash(program.absolutePath());
    m_fileName = program.fileName();
}

void TDebugUtLog::SetLogFileName(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = v.lastIndexOf(QLatin1Char('/'));
    m_fileDir = slash >= 0 ? v.left(slash + 1) : QString();
    m_fileName = v.mid(slash + 1);
}

QString TDebugUtLog::DayFileName(const QDate &date) const
{
    if (m_fileName.isEmpty())
        return m_fileDir + QStringLiteral("_Log") + isoDate(date) + QStringLiteral(".log");
    QString base, ext;
    splitExtension(m_fileName, base, ext);
    return m_fileDir + base + isoDate(date) + ext;
}

void TDebugUtLog::SaveDataLog(const QString &LogSting)
{
    SaveDataLog(QStringList{LogSting});
}

void TDebugUtLog::SaveDataLog(const QStringList &Lines)
{
    try {
        const QDateTime t = now();
        const QString path = DayFileName(t.date());
        QString text;
        if (!QFileInfo::exists(path)) {
            DeleteFile();
            const QDate d = t.date();
            text = twoDigits(d.day()) + QLatin1Char('-') + twoDigits(d.month()) + QLatin1Char('-')
                   + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                   + QLatin1String(kLineEnd) + QString(50, QLatin1Char('-'))
                   + QLatin1String(kLineEnd);
        }
        const QTime tm = t.time();
        const QString stamp = blankPadded(tm.hour(), 2) + QLatin1Char(':') + blankPadded(tm.minute(), 2)
                             + QLatin1Char(':') + blankPadded(tm.second(), 2) + QLatin1Char('.')
                             + blankPadded(tm.msec(), 3) + QLatin1Char(' ');
        for (const QString &line : Lines)
            text += stamp + line + QLatin1String(kLineEnd);
        appendToFile(path, text.toUtf8());
    } catch (...) {
    }
}

void TDebugUtLog::DeleteFile()
{
    try {
        if (m_maxFileCount <= 20)
            m_maxFileCount = 21;
        QString base, ext;
        if (m_fileName.isEmpty()) {
            base = QStringLiteral("_Log");
            ext = QStringLiteral(".log");
        } else {
            splitExtension(m_fileName, base, ext);
        }
        // All of them, not only the latest few dates: a file left behind while
        // the program did not run would otherwise stay for good.
        const QDate today = now().date();
        deleteDayFilesUpTo(m_fileDir, base, ext, today.addDays(-m_maxFileCount));
    } catch (...) {
    }
}

} // namespace vask
