/*
 * Holds the print engine's template folder, temporary folder and clock, and builds file paths from
 * them. These three settings are shared by the whole program, so their getters and setters take
 * g_mutex. The setters store folders through withSlash, which lets the lookups join folder and
 * name by plain concatenation. UniqueFileName holds a second lock while it chooses a name.
 */
#include "print/printpaths.h"

#include "core/util/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace vask {

namespace {

QMutex g_mutex;
QString g_ptPath;
QString g_tempDir;
const Clock *g_clock = nullptr;

// Turns backslashes into slashes and leaves one at the end: "C:\pt\\" gives "C:/pt/". The root "/"
// stays as it is, and an empty folder stays empty instead of becoming the root.
QString withSlash(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString PTPath()
{
    QMutexLocker lock(&g_mutex);
    return g_ptPath;
}

void SetPTPath(const QString &folder)
{
    QMutexLocker lock(&g_mutex);
    g_ptPath = withSlash(folder);
}

QString FolderWzorcowZUstawienia(const QString &setting)
{
    QString p = setting.trimmed();
    // Mixed delimiters count as the Windows form: "C:/a\b" gets a backslash at its end, while
    // "/srv/pt//" becomes "/srv/pt/".
    const bool posix = p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char('\\'));
    while (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p + (posix ? QLatin1Char('/') : QLatin1Char('\\'));
}

QString PrintTempDir()
{
    QMutexLocker lock(&g_mutex);
    return g_tempDir;
}

void SetPrintTempDir(const QString &folder)
{
    QMutexLocker lock(&g_mutex);
    g_tempDir = withSlash(folder);
}

void SetPrintClock(const Clock *clock)
{
    QMutexLocker lock(&g_mutex);
    g_clock = clock;
}

QString PTFile(const QString &name)
{
    QString plain = name;
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    plain = plain.mid(plain.lastIndexOf(QLatin1Char('/')) + 1);
    // A drive can remain when there was no delimiter: "C:RW.IMA" becomes "RW.IMA".
    if (plain.size() >= 2 && plain[1] == QLatin1Char(':'))
        plain = plain.mid(2);
    if (plain == QLatin1String("..") || plain == QLatin1String("."))
        plain.clear();
    const QString folder = PTPath();
    const QString exact = folder + plain;
    if (plain.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(plain, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return exact;
}

QString UniqueFileName(const QString &folder, const QString &extension)
{
    static QMutex unique;
    QMutexLocker lock(&unique);
    const QString dir = withSlash(folder);
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    const Clock *clock;
    {
        QMutexLocker l(&g_mutex);
        clock = g_clock;
    }
    const QString stem = (clock ? *clock : systemClock()).now().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"));
    // Two calls within one millisecond must differ before either file exists.
    static QString lastStem;
    static int lastCount = 0;
    // Within one stem the counter goes on, giving stem, stem_1, stem_2, even when no file was
    // created yet; the loop below then passes names already on disk.
    int n = stem == lastStem ? lastCount + 1 : 0;
    auto nameOf = [&](int k) {
        return k == 0 ? dir + stem + extension : dir + stem + QLatin1Char('_') + QString::number(k) + extension;
    };
    while (QFileInfo::exists(nameOf(n)))
        ++n;
    lastStem = stem;
    lastCount = n;
    return nameOf(n);
}

QString UniqueFileName(const QString &extension)
{
    return UniqueFileName(PrintTempDir(), extension);
}

QString PTFileOrBuiltIn(const QString &name, const QString &builtInPrefix)
{
    // With no template folder set, PTFile would look in the current directory, so the built-in
    // template is taken at once.
    if (!PTPath().isEmpty()) {
        const QString inFolder = PTFile(name);
        if (QFileInfo::exists(inFolder))
            return inFolder;
    }
    return builtInPrefix + name;
}

} // namespace vask
