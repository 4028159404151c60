#pragma once

#include "core/ui/moduleregistration.h"

namespace vask::purchases {

// The suppliers' goods lists join the program through their menu action.
ModuleRegistration OrdersModule();

} // namespace vask::purchases
