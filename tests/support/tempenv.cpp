/*
 * Points the test process at one temporary folder: the first call makes it and exports both paths,
 * later calls change nothing, and the exit handler removes the folder.
 */
#include "support/tempenv.h"

#include <QDir>
#include <QTemporaryDir>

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
    std::atexit([] { delete g_root; g_root = nullptr; });
}

QString temporaryRoot()
{
    return g_root ? g_root->path() : QString();
}

} // namespace vask::test
