// The sales ranking: template 162 at the start and the opener of
// acRankingSprzMat.
#include "core/ui/moduleregistration.h"
#include "reports/ranking/rankingmat.h"
#include "reports/ranking/ui/frankingsprzmat.h"

namespace vask::reports {

ModuleRegistration RankingModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRankingMat(); };
    m.install = [](ModuleSession &s) { RegisterRankingOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
