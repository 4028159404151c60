/*
 * Keeps registry-like keys and values in an INI file. Each call opens its own QSettings on m_path,
 * so the object holds nothing but the path, and group() turns the key into a group name. The typed
 * writers all go through write(), which syncs at once so that its result tells whether the file
 * took the value.
 */
#include "platform/machinesettings.h"

#include "platform/installpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vask::platform {

namespace {

// Registry paths use backslashes; QSettings groups use slashes.

QString group(const QString &key)
{
    // "\A\B\" becomes "A/B"; a key of slashes alone becomes empty, which stands for the root.
    QString g = key;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

} // namespace

MachineSettings::MachineSettings() : m_path(defaultFilePath()) {}

MachineSettings::MachineSettings(const QString &filePath) : m_path(filePath) {}

QString MachineSettings::defaultFilePath()
{
    const QString env = qEnvironmentVariable("VASK_MACHINE_SETTINGS");
    return env.isEmpty() ? installRoot() + QStringLiteral("/machine.ini") : env;
}

bool MachineSettings::keyExists(const QString &key) const
{
    QSettings s(m_path, QSettings::IniFormat);
    const QString g = group(key);
    // The root exists even when the file does not.
    if (g.isEmpty())
        return true;
    s.beginGroup(g);
    // allKeys() looks into sub-groups too, so a key with only sub-keys exists, while one with no
    // value anywhere below does not.
    return !s.allKeys().isEmpty();
}

bool MachineSettings::valueExists(const QString &key, const QString &name) const
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    return s.childKeys().contains(name);
}

QStringList MachineSettings::subKeys(const QString &key) const
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    return s.childGroups();
}

QStringList MachineSettings::valueNames(const QString &key) const
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    return s.childKeys();
}

QString MachineSettings::readString(const QString &key, const QString &name, const QString &def) const
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    // The default stands in only for a missing value; a stored empty string comes back empty.
    const QVariant v = s.value(name);
    return v.isValid() ? v.toString() : def;
}

qint64 MachineSettings::readInteger(const QString &key, const QString &name, qint64 def) const
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    bool ok = false;
    // Missing values and text that is no number both clear ok and give the default; a stored 0 is
    // returned.
    const qint64 v = s.value(name).toLongLong(&ok);
    return ok ? v : def;
}

QByteArray MachineSettings::readBinary(const QString &key, const QString &name) const
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    // A missing value gives an empty array, the same as a stored empty one.
    return QByteArray::fromHex(s.value(name).toString().toLatin1());
}

bool MachineSettings::write(const QString &key, const QString &name, const QVariant &value)
{
    // The first write may come before the folder exists.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    s.setValue(name, value);
    s.endGroup();
    // Without the sync the status would not yet reflect the writing of the file.
    s.sync();
    return s.status() == QSettings::NoError && QFileInfo(m_path).isWritable();
}

bool MachineSettings::writeString(const QString &key, const QString &name, const QString &value)
{
    return write(key, name, value);
}

bool MachineSettings::writeInteger(const QString &key, const QString &name, qint64 value)
{
    return write(key, name, value);
}

bool MachineSettings::writeBinary(const QString &key, const QString &name, const QByteArray &value)
{
    // Hex keeps arbitrary bytes readable in the INI text: bytes 1 and 255 become "01ff", which
    // readBinary() turns back.
    return write(key, name, QString::fromLatin1(value.toHex()));
}

bool MachineSettings::deleteValue(const QString &key, const QString &name)
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(group(key));
    // Removing a missing name still counts as success. With an empty name QSettings removes
    // everything in the group.
    s.remove(name);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

bool MachineSettings::deleteKey(const QString &key)
{
    QSettings s(m_path, QSettings::IniFormat);
    // Takes the sub-keys along; a key that group() reduces to nothing clears the whole file.
    s.remove(group(key));
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace vask::platform
