#pragma once

// The program-wide maker of the fleet client that the cash desk is given. The
// fleet client's module sets it at the start; without it the cash desk has no
// fleet client.

#include "devices/cards/vxlflotaklient.h"

#include <functional>
#include <memory>

namespace vask::devices {

using TFlotaKlientFabryka = std::function<std::unique_ptr<TdmVxlFlotaKlient>()>;

void SetFlotaKlientFabryka(TFlotaKlientFabryka fabryka);
TFlotaKlientFabryka FlotaKlientFabryka();

} // namespace vask::devices
