#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace vask::db {

// Where the SQL commands of each schema version come from, apart from the
// program's own step modules. Major is always 2.
class DataUpgradeSource
{
public:
    virtual ~DataUpgradeSource() = default;
    virtual void GetVersion(int &major, int &minor) = 0;
    virtual int GetAmountOfCommands(int major, int minor) = 0;
    // One statement, index from 0.
    virtual QString GetCommandNumber(int major, int minor, int index) = 0;
};

// The commands of version 2.N are the statements of the file "2_<N>.sql" in one
// folder (split like a step's script). A version without a file has none. The
// folder and its files must be owned by the administrator (root, or the owner
// given for tests) and writable by nobody else, since what they say runs with
// the program's rights; a file that is not is refused, which fails its version.
class SqlFolderDataUpgrade : public DataUpgradeSource
{
public:
    // The folder of the installation: /etc/vask/dataupgrade (none there by default).
    static QString defaultFolder();

    explicit SqlFolderDataUpgrade(QString folder = defaultFolder(), uid_t owner = 0);

    void GetVersion(int &major, int &minor) override;
    int GetAmountOfCommands(int major, int minor) override;
    QString GetCommandNumber(int major, int minor, int index) override;

    // The path of the file of version 2.<minor>.
    QString fileName(int minor) const;

private:
    const QStringList &commands(int minor);

    QString m_folder;
    uid_t m_owner;
    int m_loadedMinor = -1;
    QStringList m_commands;
};

} // namespace vask::db
