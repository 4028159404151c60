/*
 * Keeps a single process-wide callback slot, created empty on first use.
 */
#include "seams/reports/autoemisja.h"

namespace vask::reports {

std::function<bool()> &AutoEmisjaKon1()
{
    static std::function<bool()> f;
    return f;
}

} // namespace vask::reports
