/*
 * Finds the installation root from the environment and places paths from Windows settings under
 * it; the root is worked out anew on each call.
 */
#include "platform/installpaths.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vask::platform {

QString installRoot()
{
    QString root = qEnvironmentVariable("VASK_ROOT");
    if (root.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + QStringLiteral("/.local/share");
        root = data + QStringLiteral("/vask");
    }
    // Callers append "/...", so trailing slashes go; a bare "/" stays.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString defaultLogDir()
{
    return installRoot() + QStringLiteral("/log/");
}

QString mapWindowsPath(const QString &windowsPath)
{
    QString p = windowsPath.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The (/|$) keeps "c:/vask2" from matching.
    static const QRegularExpression vaskRoot(QStringLiteral("^[A-Za-z]:/vask(/|$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = vaskRoot.match(p);
    // "C:\Vask\Log\" matches 8 characters, which leaves "Log/" to follow the root.
    if (m.hasMatch())
        return installRoot() + QLatin1Char('/') + p.mid(m.capturedLength());
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
    // Only the drive is dropped: "d:\mail\x" becomes <root>/mail/x.
    if (drive.match(p).hasMatch())
        // Another drive has no meaning here: keep it under the root.
        return installRoot() + QLatin1Char('/') + p.mid(3);
    return p;
}

bool isSafeRelativeName(const QString &name)
{
    if (name.isEmpty())
        return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes were turned first, so "\x" counts as absolute too.
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return false;
    const auto parts = n.split(QLatin1Char('/'));
    // Only a whole ".." part is refused; "a..b" and "sub/x" pass.
    for (const QString &part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

} // namespace vask::platform
