#pragma once

// The automatic emission of the dBase export, run by the statement of card
// issues after it was shown or printed; filled by the accounting exports.
// Empty: nothing happens. Its answer (an emission opened) is not needed.

#include <functional>

namespace vask::reports {

std::function<bool()> &AutoEmisjaKon1();

} // namespace vask::reports
