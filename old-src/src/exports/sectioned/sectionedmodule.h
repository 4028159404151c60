#pragma once

// The sectioned accounting file joins the program: the daily report's step
// "Redu3" runs the driver for the period since the last export.

#include "core/ui/moduleregistration.h"
#include "exports/sectioned/sagesection.h"

namespace vask::exports::sectioned {

// Fills the daily report's seam with the driver on 'env'; the answer is the
// export's end, from which the next one starts.
void ZainstalujEksportSage(const TSageSrodowisko &env);
void OdinstalujEksportSage();

ModuleRegistration SectionedModule();

} // namespace vask::exports::sectioned
