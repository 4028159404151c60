/*
 * Connects the sectioned export to the daily report by filling its Tessel callback on install and
 * emptying it on done.
 */
#include "exports/sectioned/sectionedmodule.h"

#include "core/settings/regaccess.h"
#include "dailyreport/krokipod5.h"
#include "exports/sectioned/tessel3export.h"

namespace vask::exports::sectioned {

void ZainstalujEksportSage(const TSageSrodowisko &env)
{
    // The environment is captured by copy because the callback outlives this call. Each call
    // builds a fresh driver, so no folder, name or link carries over; an error of the run passes
    // on to the caller.
    dailyreport::EksportyPoD5().Tessel = [env](const QDateTime &od, const QDateTime &do_, const QString &dir,
                                               const QString &plik) {
        TeTessel3Export e(env);
        e.DataOd = od;
        e.DataDo = do_;
        e.SetDir(dir);
        e.FileName = plik;
        e.RunDokEksport();
        return e.DataDo;
    };
}

void OdinstalujEksportSage()
{
    dailyreport::EksportyPoD5().Tessel = {};
}

ModuleRegistration SectionedModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZainstalujEksportSage({s.db, s.global ? s.global : GlobalRegAccess()}); };
    // The seam holds the main session: let go of it.
    m.done = [] { OdinstalujEksportSage(); };
    return m;
}

} // namespace vask::exports::sectioned
