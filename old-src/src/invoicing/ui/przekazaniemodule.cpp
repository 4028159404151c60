// The hand-over of invoices.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/fprzekazaniefv.h"

namespace vask::invoicing {

ModuleRegistration PrzekazanieModule()
{
    ModuleRegistration m;
    // The lambda captures nothing and takes the openers from the session passed in, so it can
    // outlive this call.
    m.install = [](ModuleSession &s) {
        RegisterPrzekazanieFVOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
