#pragma once

namespace vask {
struct ModuleRegistration;
}

namespace vask::purchases {

// The openers of "Dostawa niezamówiona", "Dostawa SAP" and "Przesuniecie z
// hurtu" (kinds 0, 1 and 2) and the program's receipt environment.
ModuleRegistration ReceiptsModule();

} // namespace vask::purchases
