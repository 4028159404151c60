/*
 * Works out the path of a marker file from the settings and writes its fixed content there.
 */
#include "dailyreport/readyeve.h"

#include "core/settings/configfile.h"
#include "platform/installpaths.h"

#include <QSaveFile>

#include <stdexcept>

namespace vask::dailyreport {

QString SciezkaReadyEve(TConfigFile *config)
{
    QString dir;
    if (config)
        config->ReadStr(QStringLiteral("SAP"), QStringLiteral("SAPEventDir"), false, dir); // a path keeps its case
    // The shared settings may hold the Windows programs' folder name.
    dir = platform::mapWindowsPath(dir);
    // An empty folder stays empty, since a lone slash would turn the current folder into the root.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("ready.eve");
}

void ZapiszReadyEve(TConfigFile *config)
{
    static const QByteArray tresc = QByteArrayLiteral("Transmisja\r\n");
    QSaveFile f(SciezkaReadyEve(config));
    // QSaveFile replaces the target at commit, so a failed write leaves an earlier file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(tresc) != tresc.size() || !f.commit())
        throw std::runtime_error("Nie zapisano pliku ready.eve: " + f.errorString().toStdString());
}

} // namespace vask::dailyreport
