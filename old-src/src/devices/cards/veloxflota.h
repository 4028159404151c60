#pragma once

namespace vask::devices {

// The three global switches of the fleet-card system (section VeloxFlota),
// read together on first use and kept for the rest of the run. Without open
// global settings each answers false and nothing is kept.
// VeloxFlotaON: the fleet-card system is on.
bool CzyVeloxFlotaWlaczona();
// FakturujNaStacji: the station invoices fleet deliveries itself.
bool CzyFakturowacNaStacji();
// DoCentraliWZTylkoKontrahVeloxFlota: only fleet customers' delivery notes go
// to the head office.
bool CzyDoCentraliWZTylkoKontrahVeloxFlota();
// Forgets the kept values (a new run; tests).
void WyczyscPrzelacznikiVeloxFlota();

} // namespace vask::devices
