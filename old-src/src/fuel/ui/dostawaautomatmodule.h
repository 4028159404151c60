#pragma once

// The openers of the automatic delivery's assistant and its archive.

#include <functional>

namespace vask {
class ActionOpeners;
struct ModuleRegistration;
} // namespace vask

namespace vask::fuel {

class TdmDostPalAutomat;

// The program's engine module on the main session, made on first use; it
// stays until the program ends (a PZ started from the assistant uses it).
TdmDostPalAutomat *ModulDostawyAutomat();

ModuleRegistration DostawaAutomatModule();

} // namespace vask::fuel
