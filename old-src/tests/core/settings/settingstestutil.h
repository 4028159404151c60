#pragma once

#include "core/log/debugut.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace vask::test {

// The lines of a file in the log folder (none when it does not exist).
inline QStringList logLines(const QString &fileName)
{
    QFile f(GetLogFolder() + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

inline void removeLog(const QString &fileName)
{
    QFile::remove(GetLogFolder() + fileName);
}

} // namespace vask::test
