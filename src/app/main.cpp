#include "app/commandline.h"
#include "core/profiles/profilsupport.h"
#include "db/session/dmtestbazy.h"
#include "db/session/localdatabase.h"
#include "db/schema/stationschema.h"
#include "db/session/mainodac.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace vask;

namespace {

// Reads the chosen profile into the main session's connection values.
bool ReadProfile(QTextStream &err)
{
    const TProfileValues p = ReadDefaultProfile();
    auto &v = db::MainODACVars();
    v.MainProfileName = p.ProfileName;
    v.MainStationName = p.StationName;
    v.MainDBName = p.DBname;
    v.MainDBUserName = p.User;
    v.MainDBPassword = p.Pass;
    v.MainDBSerwer = p.Serwer;
    v.MainDBPort = p.port;
    v.MainDBNetON = p.NetON;
    if (!p.ok)
        err << "Profil " << p.ProfileName << ": " << ProfileListGlobal()->ErrorMsg().trimmed() << Qt::endl;
    return p.ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (const int code = answerCommandLine(app.arguments()); code >= 0)
        return code;
    QCoreApplication::setApplicationName(QStringLiteral("Vask Office"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VASK_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    out << "Vask Office " << VASK_VERSION << Qt::endl;

    if (!ReadProfile(err))
        return 2;
    auto &vars = db::MainODACVars();
    vars.UpgradeAllowed = true;

    if (!vars.MainDBNetON) {
        // The profile names the local station database: start it before the first
        // attempt, so that a first start does not sit through the connect loop.
        db::LocalDatabase local;
        QString error;
        out << "Lokalna baza danych: " << local.layout().dataDir << Qt::endl;
        if (!local.start(&error)
            || !local.ensureStationDatabase(vars.MainDBName, vars.MainDBUserName, vars.MainDBPassword, &error)) {
            err << "Nie można uruchomić lokalnej bazy danych: " << error << Qt::endl;
            return 3;
        }
    }

    auto session = std::make_unique<db::TdmMainODAC>(vars);
    db::dmMainODAC = session.get();
    if (!db::TTestBazy(session->GetSession()).TestBazy()) {
        err << "Blad krytyczny! Nastapila proba uruchomienia stacji z baza danych przeznaczona dla centrali"
            << Qt::endl;
        return 4;
    }
    if (!session->Connected()) {
        err << "Brak połączenia z bazą danych " << vars.MainDBName << Qt::endl;
        return 5;
    }
    if (!session->CheckVersion() || !session->CheckStructures())
        return 6;
    out << "Połączono: profil " << vars.MainProfileName << ", stanowisko " << vars.MainStationName << ", baza "
        << vars.MainDBName << ", użytkownik " << vars.MainDBUserName << ", wersja " << db::kSchemaMajor << '.'
        << db::kSchemaMinor << Qt::endl;
    return 0;
}
