#pragma once

#include "core/ui/moduleregistration.h"

namespace vask::devices {

// The smart-card binding for the run and the fleet-card reading of the cash
// desk.
ModuleRegistration FleetReadersModule();

} // namespace vask::devices
