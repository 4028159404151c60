/*
 * Must run before other threads start, because setenv races with their getenv.
 */
#include "platform/localzone.h"

#include <cstdlib>
#include <ctime>

namespace vask::platform {

void keepLocalTimeZoneLoaded()
{
    if (std::getenv("TZ") != nullptr)
        return;
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

} // namespace vask::platform
