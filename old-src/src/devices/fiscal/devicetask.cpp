/*
 * Tells pollers when to stop: any code outside these ranges means ask again.
 */
#include "devices/fiscal/devicetask.h"

namespace vask::devices {

bool isFinalTaskStatus(TDeviceTaskStatus aStatus)
{
    const qint32 v = static_cast<qint32>(aStatus);
    return (v >= 0 && v <= 4) || v == 7 || (v >= 10 && v <= 12);
}

} // namespace vask::devices
