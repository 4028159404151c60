#pragma once

namespace vask::app {

// The row of the forecourt window "Stan dystrybutorów" in the menu "Stacja",
// with its opener; no right guards it.
void RegisterForecourtViewAction();

} // namespace vask::app
