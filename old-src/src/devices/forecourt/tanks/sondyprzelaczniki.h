#pragma once

// The two probe switches every fuel module asks, read from the global
// settings (section DServ) or from the accessor given.

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

// SondyPodlaczone; false without settings.
bool CzySondyPodlaczone(TRegAccess *global);
bool CzySondyPodlaczone();
// Quantities by height (the probe's volume) unless PrzeliczIlosciPalWzg is
// "TEMP" (the volume at 15 degrees); true without settings.
bool CzyIlosciPalWgWysokosci(TRegAccess *global);
bool CzyIlosciPalWgWysokosci();

} // namespace vask::forecourt
