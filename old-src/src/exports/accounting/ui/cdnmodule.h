#pragma once

#include "core/ui/moduleregistration.h"

namespace vask::exports::accounting {

// The accounting exports join the program: the daily report's CDN and
// wholesale steps, and the automatic dBase emission.
ModuleRegistration CdnModule();

} // namespace vask::exports::accounting
