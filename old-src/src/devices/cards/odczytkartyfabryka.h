#pragma once

// The program's fleet-card reading, filled at the start by the readers'
// module (the reader kind of the workstation's settings); empty until then,
// and the cash desk then offers no card reading.

#include "devices/cards/vxlflotaklient.h"

namespace vask::devices {

void SetOdczytajKarteFlotyFabryka(TOdczytajKarteFloty odczyt);
TOdczytajKarteFloty OdczytajKarteFlotyProgramu();

} // namespace vask::devices
