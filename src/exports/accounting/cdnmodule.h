#pragma once

#include "core/ui/moduleregistration.h"

namespace vask::exports::accounting {

// The accounting exports join the program: the daily report's CDN step.
ModuleRegistration CdnModule();

} // namespace vask::exports::accounting
