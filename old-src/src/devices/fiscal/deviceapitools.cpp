#include "devices/fiscal/deviceapitools.h"

#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "core/util/systools.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/fisklogger.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace vask::devices {

namespace {

struct DeviceApiKept
{
    QString path = QStringLiteral(".\\DeviceApi\\");
    bool uruchom = false;
    bool absenceLogged = false;
    DeviceApiHost host;
};

DeviceApiKept &kept()
{
    static DeviceApiKept k;
    return k;
}

const Clock &hostClock()
{
    return kept().host.clock ? *kept().host.clock : systemClock();
}

qint64 startDetachedWithoutArguments(const QString &program, const QString &folder)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments({});
    p.setWorkingDirectory(folder);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    return p.startDetached(&pid) ? pid : 0;
}

bool ownedByUsOrRoot(const struct stat &st)
{
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

bool writableByOthers(const struct stat &st)
{
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

void SetDeviceApiHost(DeviceApiHost host)
{
    kept().host = std::move(host);
}

void ResetDeviceApiTools()
{
    kept() = DeviceApiKept();
}

QString GetDeviceApiPath(TRegAccess *local)
{
    if (!local)
        local = LocalRegAccess();
    if (local) {
        QString path = ReadDeviceApiPath(*local);
        if (!path.endsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('\\');
        kept().path = path;
    }
    return kept().path;
}

bool GetDeviceApiUruchom(TRegAccess *local)
{
    if (!local)
        local = LocalRegAccess();
    if (local)
        kept().uruchom = ReadDeviceApiUruchom(*local);
    return kept().uruchom;
}

QString DeviceApiProgramPath()
{
    QString folder = platform::mapWindowsPath(kept().path);
    if (QDir::isRelativePath(folder))
        folder = platform::installRoot() + QLatin1Char('/') + folder;
    return QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(kDeviceApiExe));
}

QString DeviceApiStartRefusal(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("brak pliku %1").arg(path);
    const QString root = QFileInfo(platform::installRoot()).canonicalFilePath();
    const QString canonical = file.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return QStringLiteral("plik %1 leży poza folderem instalacji %2").arg(path, platform::installRoot());
    struct stat st {};
    if (::stat(QFile::encodeName(canonical).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || !QFileInfo(canonical).isExecutable())
        return QStringLiteral("%1 nie jest plikiem wykonywalnym").arg(canonical);
    if (!ownedByUsOrRoot(st))
        return QStringLiteral("właścicielem pliku %1 nie jest użytkownik programu ani root").arg(canonical);
    if (writableByOthers(st))
        return QStringLiteral("plik %1 mogą zmieniać inni użytkownicy").arg(canonical);
    // Whoever may write the folder may put another program in the file's place.
    const QString folder = QFileInfo(canonical).absolutePath();
    struct stat dir {};
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0 || !ownedByUsOrRoot(dir) || writableByOthers(dir))
        return QStringLiteral("folder %1 mogą zmieniać inni użytkownicy").arg(folder);
    return {};
}

bool IsDeviceApiRunning()
{
    const QString name = QLatin1String(kDeviceApiExe);
    const auto &count = kept().host.countProcesses;
    return (count ? count(name) : CountProcessesByName(name)) > 0;
}

bool StartDeviceApi()
{
    const QString path = DeviceApiProgramPath();
    const QString refusal = DeviceApiStartRefusal(path);
    if (!refusal.isEmpty()) {
        FiskRestLog(QStringLiteral("RUN DEVICEAPI nie uruchomiono: ") + refusal);
        return false;
    }
    // Started by the resolved name, so a link changed after the checks is not followed.
    const QString program = QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(program).absolutePath();
    const auto &start = kept().host.startProgram;
    const qint64 pid = start ? start(program, folder) : startDetachedWithoutArguments(program, folder);
    if (pid == 0)
        FiskRestLog(QStringLiteral("RUN DEVICEAPI nie uruchomiono: ") + program);
    return pid != 0;
}

QString DeviceApiUnavailable()
{
    if (!kept().uruchom || IsDeviceApiRunning())
        return {};
    const QString path = DeviceApiProgramPath();
    if (QFileInfo::exists(path))
        return {};
    return QStringLiteral("brak usługi urządzeń (brak pliku %1)").arg(path);
}

bool RunDeviceApi()
{
    if (!kept().uruchom || IsDeviceApiRunning())
        return true;
    const QString path = DeviceApiProgramPath();
    if (!QFileInfo::exists(path)) {
        // Nothing to start: a wait would only hold up every caller, each time.
        if (!kept().absenceLogged)
            FiskRestLog(QStringLiteral("RUN DEVICEAPI nie uruchomiono: brak pliku ") + path);
        kept().absenceLogged = true;
        return false;
    }
    FiskRestLog(QStringLiteral("RUN DEVICEAPI"));
    StartDeviceApi();
    hostClock().waitMs(5000);
    return IsDeviceApiRunning();
}

} // namespace vask::devices
