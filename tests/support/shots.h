#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace vask::test {

// The folder a test keeps its pictures and printouts in for a look by eye:
// $VASK_SCREENSHOTS/<name> when that is set, else <temporary folder>/vask-shots/<name>;
// made when missing. Never a fixed path of one machine: there a missing folder
// failed the test or left the pictures nowhere.
inline QString shotFolder(const QString &name)
{
    const QByteArray root = qgetenv("VASK_SCREENSHOTS");
    const QString base = root.isEmpty() ? QDir::tempPath() + QStringLiteral("/vask-shots") : QString::fromLocal8Bit(root);
    const QString dir = base + QLatin1Char('/') + name;
    QDir().mkpath(dir);
    return dir;
}

} // namespace vask::test
