/*
 * Defines the program's kind and two texts, each text built on the first call and then returned by
 * reference to the same static.
 */
#include "core/util/appglobals.h"

#include "core/util/systools.h"

#include <QFile>

namespace vask {

quint8 RodzajAplikacji = 0;

const QString &UIFontName()
{
    static const QString name = QStringLiteral("Segoe UI");
    return name;
}

const QString &ExeVersionText()
{
    static const QString text = [] {
        int major = 0, minor = 0, release = 0, build = 0;
        QString version;
        // On Linux this link leads to the running executable.
        GetFileVersionText(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), major, minor,
                           release, build, false, version);
        return version;
    }();
    return text;
}

} // namespace vask
