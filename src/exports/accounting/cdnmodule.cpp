/*
 * Lends the daily report its CDN export while the module is installed: install fills the shared
 * slot with a lambda that keeps its own copy of the environment, and done empties the slot.
 */
#include "exports/accounting/cdnmodule.h"

#include "dailyreport/krokipod5.h"
#include "exports/accounting/eksportcdn.h"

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
    };
    m.done = [] { dailyreport::EksportyPoD5().EksportCDN = {}; };
    return m;
}

} // namespace vask::exports::accounting
