#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vask::platform {

// The machine-wide registry values of the family's Windows programs, kept in an
// INI-style file with the same key and value names. A key is a backslash path
// such as "\Software\Velox\Log" (leading backslash optional); names compare as
// written. The file is $VASK_MACHINE_SETTINGS, or <install root>/machine.ini.
// Every call reads or writes the file at once, so two processes see each other's
// writes; a file that cannot be written makes the write answer false.
class MachineSettings
{
public:
    MachineSettings();                              // the machine's own file
    explicit MachineSettings(const QString &filePath);

    static QString defaultFilePath();
    QString filePath() const { return m_path; }

    bool keyExists(const QString &key) const;
    bool valueExists(const QString &key, const QString &name) const;
    QStringList subKeys(const QString &key) const;
    QStringList valueNames(const QString &key) const;

    QString readString(const QString &key, const QString &name, const QString &def = {}) const;
    qint64 readInteger(const QString &key, const QString &name, qint64 def = 0) const;
    QByteArray readBinary(const QString &key, const QString &name) const;

    bool writeString(const QString &key, const QString &name, const QString &value);
    bool writeInteger(const QString &key, const QString &name, qint64 value);
    bool writeBinary(const QString &key, const QString &name, const QByteArray &value);

    bool deleteValue(const QString &key, const QString &name);
    bool deleteKey(const QString &key);

private:
    bool write(const QString &key, const QString &name, const QVariant &value);
    QString m_path;
};

} // namespace vask::platform
