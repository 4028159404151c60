#pragma once

// The fleet client joins the program: one client per run, made the first
// time the fleet system is found on; the cash desk gets handles to it.

#include "core/ui/moduleregistration.h"
#include "devices/cards/flotaklient.h"

namespace vask::devices {

// The program's client; null while the fleet system is off.
TdmVxlFlotaKlientDM *ProgramowyFlotaKlient();
// A handle on the program's client for one user (the cash desk); null while
// the fleet system is off.
std::unique_ptr<TdmVxlFlotaKlient> UchwytFlotaKlienta();
// Frees the program's client (the end of the run; tests).
void ZwolnijProgramowyFlotaKlient();

ModuleRegistration FlotaKlientModule();

} // namespace vask::devices
