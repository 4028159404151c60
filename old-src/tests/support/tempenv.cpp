/*
 * Points the two environment variables of an installation at temporary folders, once for the whole
 * process and again for the life of a ScopedInstallation object. Nested objects must end in the
 * reverse order of their making, since each puts back the values it found.
 */
#include "support/tempenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace vask::test {

namespace {
QTemporaryDir *g_root = nullptr;
}

void setUpTemporaryInstallation()
{
    if (g_root)
        return;
    g_root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vask-test-XXXXXX"));
    qputenv("VASK_ROOT", g_root->path().toUtf8());
    qputenv("VASK_MACHINE_SETTINGS", (g_root->path() + QStringLiteral("/machine.ini")).toUtf8());
    // QTemporaryDir removes its folder when deleted, so this exit handler clears the disk;
    // temporaryRoot() answers an empty string from then on.
    std::atexit([] { delete g_root; g_root = nullptr; });
}

QString temporaryRoot()
{
    return g_root ? g_root->path() : QString();
}

ScopedInstallation::ScopedInstallation()
    : m_dir(QDir::tempPath() + QStringLiteral("/vask-inst-XXXXXX")), m_oldRoot(qgetenv("VASK_ROOT")),
      m_oldSettings(qgetenv("VASK_MACHINE_SETTINGS"))
{
    qputenv("VASK_ROOT", m_dir.path().toUtf8());
    qputenv("VASK_MACHINE_SETTINGS", (m_dir.path() + QStringLiteral("/machine.ini")).toUtf8());
}

ScopedInstallation::~ScopedInstallation()
{
    qputenv("VASK_ROOT", m_oldRoot);
    qputenv("VASK_MACHINE_SETTINGS", m_oldSettings);
}

QMap<QString, QByteArray> ScopedInstallation::files() const
{
    QMap<QString, QByteArray> out;
    const QDir root(m_dir.path());
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        const QString name = root.relativeFilePath(f.fileName());
        if (name.startsWith(QLatin1String("log/")))
            continue; // the log writers' business
        // A file that cannot be opened still gets its entry, with "?" as content.
        out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return out;
}

} // namespace vask::test
