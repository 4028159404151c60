#pragma once

namespace vask::platform {

// With TZ unset, glibc looks at /etc/localtime again on every local-time
// conversion (a file check each time, several microseconds); with TZ naming
// that file it is read once. Called first in main(): sets TZ to
// ":/etc/localtime" when it is not set at all, so the zone stays the
// machine's; a TZ of any value, empty included, is left as it is.
// A change of the machine's zone is then seen at the next start.
void keepLocalTimeZoneLoaded();

} // namespace vask::platform
