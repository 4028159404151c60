/*
 * Plugs the accounting exports into hooks that the daily report and the automatic emission call:
 * install fills the hooks, done empties them. The session is used only while install runs, so each
 * hook carries its own copy of the environment or database handle.
 */
#include "exports/accounting/ui/cdnmodule.h"

#include "dailyreport/krokipod5.h"
#include "exports/accounting/autoemisje.h"
#include "exports/accounting/eksportcdn.h"
#include "exports/accounting/przesylftp.h"
#include "exports/accounting/ui/fformexp.h"
#include "seams/reports/autoemisja.h"

namespace vask::exports::accounting {

ModuleRegistration CdnModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        TCDNSrodowisko env;
        env.db = s.db;
        dailyreport::EksportyPoD5().EksportCDN = [env](const QString &numer, const QDateTime &od, const QDateTime &do_) {
            QString log;
            EksportCDN(env, numer, log, od, do_);
        };
        dailyreport::EksportyPoD5().FormExp = [db = s.db](const QDateTime &od, const QDateTime &do_) {
            TPirSrodowisko e;
            e.db = db;
            e.ftp = [] { return PrzesylFTPCentrali(); };
            // After a daily report: its period, locked, and the export insisted on.
            TFormExp okno(e);
            okno.SprawdzajCzyExpWykonany();
            // Comes after the constructor, which sets the period from its own stored state and
            // would otherwise win.
            okno.SetDateCzas(od, do_);
            okno.BlokujEdycje();
            okno.raise();
            okno.exec();
        };
        TAutoEmisjaSrodowisko emisja;
        emisja.db = s.db;
        reports::AutoEmisjaKon1() = [emisja] { return AutoEmisjaKon1(emisja); };
    };
    // Emptying the hooks also destroys their captures, and with them the database handles they
    // hold.
    m.done = [] {
        dailyreport::EksportyPoD5().EksportCDN = {};
        dailyreport::EksportyPoD5().FormExp = {};
        reports::AutoEmisjaKon1() = {};
    };
    return m;
}

} // namespace vask::exports::accounting
