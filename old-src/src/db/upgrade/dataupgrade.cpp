/*
 * Serves the SQL statements of one version's file by index. The count and the single statements
 * both come through commands(), which keeps the split file of the minor number last asked for, so
 * asking for another version replaces the list.
 */
#include "db/upgrade/dataupgrade.h"

#include "db/upgrade/upgradestep.h"

#include <QFile>

#include <stdexcept>

#include <sys/stat.h>

namespace vask::db {

namespace {

// Owned by 'owner' and writable by nobody else.
bool ownedSafely(const QString &path, uid_t owner)
{
    // stat follows symbolic links, so the owner and mode of the target count. A path that cannot
    // be examined counts as not owned.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return st.st_uid == owner && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString SqlFolderDataUpgrade::defaultFolder()
{
    return QStringLiteral("/etc/vask/dataupgrade");
}

SqlFolderDataUpgrade::SqlFolderDataUpgrade(QString folder, uid_t owner)
    : m_folder(std::move(folder)), m_owner(owner)
{
}

void SqlFolderDataUpgrade::GetVersion(int &major, int &minor)
{
    major = 2;
    minor = 0;
}

QString SqlFolderDataUpgrade::fileName(int minor) const
{
    return m_folder + QStringLiteral("/2_%1.sql").arg(minor);
}

const QStringList &SqlFolderDataUpgrade::commands(int minor)
{
    if (m_loadedMinor == minor)
        return m_commands;
    m_loadedMinor = minor;
    m_commands.clear();
    const QString path = fileName(minor);
    if (!QFile::exists(path))
        return m_commands;
    // The folder is checked too, because whoever can write to a folder can replace a file in it,
    // whatever the file's own mode.
    if (!m_folder.startsWith(QLatin1Char('/')) || !ownedSafely(m_folder, m_owner) || !ownedSafely(path, m_owner))
        throw std::runtime_error(("Plik poleceń aktualizacji nie należy do administratora: " + path).toStdString());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Nie można odczytać pliku: " + path).toStdString());
    m_commands = SplitSqlScript(QString::fromUtf8(f.readAll()));
    return m_commands;
}

int SqlFolderDataUpgrade::GetAmountOfCommands(int, int minor)
{
    return static_cast<int>(commands(minor).size());
}

QString SqlFolderDataUpgrade::GetCommandNumber(int, int minor, int index)
{
    const QStringList &c = commands(minor);
    // With 3 statements, index 3 and index -1 both give an empty string.
    return index >= 0 && index < c.size() ? c.at(index) : QString();
}

} // namespace vask::db
