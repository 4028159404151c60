#pragma once

// The fleet module's switches, as the contractor modules name them.

#include "devices/cards/veloxflota.h"

namespace vask::contractors {

using devices::CzyDoCentraliWZTylkoKontrahVeloxFlota;
using devices::CzyFakturowacNaStacji;
using devices::CzyVeloxFlotaWlaczona;
using devices::WyczyscPrzelacznikiVeloxFlota;

} // namespace vask::contractors
