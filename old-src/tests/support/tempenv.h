#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace vask::test {

// Points the installation root ($VASK_ROOT) and the machine settings file
// ($VASK_MACHINE_SETTINGS) of this test process at a temporary folder, so no
// test touches the user's own folders. Done once by the test main.
void setUpTemporaryInstallation();

// The temporary installation root of this process.
QString temporaryRoot();

// A fresh, empty installation (root and machine settings file) for the life of
// the object, for tests of what a first or a later start finds there; the
// process's own comes back afterwards. Nothing of the program caches the root,
// except the log folder, which stays the process's.
class ScopedInstallation
{
public:
    ScopedInstallation();
    ~ScopedInstallation();
    ScopedInstallation(const ScopedInstallation &) = delete;
    ScopedInstallation &operator=(const ScopedInstallation &) = delete;

    QString root() const { return m_dir.path(); }
    // Every file below the root by its relative path, with its content; the
    // log folder left out.
    QMap<QString, QByteArray> files() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldRoot;
    QByteArray m_oldSettings;
};

} // namespace vask::test
