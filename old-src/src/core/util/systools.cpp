#include "core/util/systools.h"

#include "platform/installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <algorithm>

#ifndef VASK_VERSION_MAJOR
#error "the build passes the program's version to this file"
#endif

namespace vask {

namespace {

// Every executable of the program carries the version it was built as; there is
// no version resource in an ELF file to read it from.
bool isOwnExecutable(const QString &fileName)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString asked = QFileInfo(fileName).canonicalFilePath();
    return !asked.isEmpty() && asked == self;
}

QString versionText(int major, int minor, int release, int build, bool shortForm)
{
    QString text = QStringLiteral("%1.%2").arg(major).arg(minor);
    if (!shortForm)
        text += QStringLiteral(".%1 (Build: %2)").arg(release).arg(build);
    return text;
}

} // namespace

void GetFileVersionText(const QString &fileName, int &major, int &minor, int &release,
                        int &build, bool shortForm, QString &text)
{
    text.clear();
    if (!isOwnExecutable(fileName))
        return;
    major = VASK_VERSION_MAJOR;
    minor = VASK_VERSION_MINOR;
    release = VASK_VERSION_PATCH;
    build = VASK_VERSION_BUILD;
    text = versionText(major, minor, release, build, shortForm);
}

QDateTime GetExeLinkTime(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        throw EOSError("Nie można odczytać pliku: " + fileName.toStdString());
    if (!isOwnExecutable(fileName))
        throw EOSError("Plik nie zawiera czasu konsolidacji: " + fileName.toStdString());
    // An ELF file records no link time; the linker wrote the file, so its
    // modification time is that moment (package installs keep it).
    return QFileInfo(fileName).lastModified().toLocalTime();
}

void GetExeVersionAndDate(const QString &fileName, QString &text)
{
    int major = 0, minor = 0, release = 0, build = 0;
    QString ignored;
    GetFileVersionText(fileName, major, minor, release, build, false, ignored);
    const QDateTime linked = GetExeLinkTime(fileName);
    text = QStringLiteral("%1.%2.%3 (Build: %4. %5)")
               .arg(major).arg(minor).arg(release).arg(build)
               .arg(linked.toString(QStringLiteral("yyyy-MM-dd, HH:mm")));
}

int CountProcessesByName(const QString &name, const QString &procRoot)
{
    const QString wanted = name.toUpper();
    if (wanted.isEmpty())
        return 0;
    int count = 0;
    const QDir proc(procRoot);
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // The program file: the exe link where we may read it, else the first
        // word of the command line (processes of other users hide their link).
        QString path = QFile::symLinkTarget(proc.filePath(entry + QStringLiteral("/exe")));
        if (path.isEmpty()) {
            QFile cmdline(proc.filePath(entry + QStringLiteral("/cmdline")));
            if (cmdline.open(QIODevice::ReadOnly))
                path = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        }
        if (path.isEmpty())
            continue;
        const QString fileName = QFileInfo(path).fileName();
        if (fileName.toUpper() == wanted || path.toUpper() == wanted)
            ++count;
    }
    return count;
}

quint32 ShellExecuteGetPID(const QString &fileName, const QStringList &params, int /*showCmd*/)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return 0;
    qint64 pid = 0;
    bool started = false;
    if (info.isFile() && info.isExecutable()) {
        started = QProcess::startDetached(info.absoluteFilePath(), params, QString(), &pid);
    } else {
        // Documents and folders open with the desktop's program for them.
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!opener.isEmpty())
            started = QProcess::startDetached(opener, {info.absoluteFilePath()}, QString(), &pid);
    }
    return started ? quint32(pid) : 0;
}

void DelayMs(quint32 ms, bool processMessages)
{
    if (ms == 0) {
        QThread::msleep(2);
        if (processMessages && QCoreApplication::instance())
            QCoreApplication::processEvents();
        return;
    }
    if (!processMessages || !QCoreApplication::instance()) {
        QThread::msleep(ms);
        return;
    }
    // A nested event loop serves input, timers and process notifications until
    // the time is up, which is what keeps the window alive during the wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(std::min<quint32>(ms, quint32(INT_MAX))));
    loop.exec();
}

void GetTempFileNameIn(const QString &folder, QString &fileName)
{
    fileName.clear();
    if (folder.isEmpty())
        return;
    const QString dir = platform::mapWindowsPath(folder);
    QTemporaryFile file(QDir(dir).filePath(QStringLiteral("tmpXXXXXX.tmp")));
    file.setAutoRemove(false);
    if (!file.open())
        return;
    fileName = QFileInfo(file.fileName()).absoluteFilePath();
}

bool DeleteOldFiles(const QString &folder, quint32 hours, const QString &mask, bool recursive,
                    const QDateTime &now)
{
    const QDateTime at = now.isValid() ? now : QDateTime::currentDateTime();
    const QString root = platform::mapWindowsPath(folder);
    const QStringList filters{mask.isEmpty() ? QStringLiteral("*") : mask};
    const auto flags = recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags;
    auto isOld = [&](const QFileInfo &info) {
        const qint64 secs = info.lastModified().secsTo(at);
        return secs >= 0 && quint64(secs / 3600) > hours;
    };

    bool allDone = true;
    QDirIterator files(root, filters, QDir::Files | QDir::Hidden | QDir::System, flags);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        if (isOld(info) && !QFile::remove(info.filePath()))
            allDone = false;
    }

    // Deepest folders first, so a parent emptied by its children can follow.
    QStringList folders;
    QDirIterator dirs(root, filters, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, flags);
    while (dirs.hasNext())
        folders << dirs.next();
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString &path : folders) {
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;
        const QDir dir(path);
        if (!dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            continue;
        if (isOld(info) && !QDir().rmdir(path))
            allDone = false;
    }
    return allDone;
}

} // namespace vask
