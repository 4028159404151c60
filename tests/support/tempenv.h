#pragma once

#include <QString>

namespace vask::test {

// Points the installation root ($VASK_ROOT) and the machine settings file
// ($VASK_MACHINE_SETTINGS) of this test process at a temporary folder, so no
// test touches the user's own folders. Done once by the test main.
void setUpTemporaryInstallation();

// The temporary installation root of this process.
QString temporaryRoot();

} // namespace vask::test
