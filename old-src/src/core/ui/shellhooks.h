#pragma once

// The main window's entries into subsystems built elsewhere. Each is filled by
// the subsystem that owns it before the main window is made; an empty one does
// nothing.

#include <QString>

#include <functional>
#include <vector>

namespace vask {

struct ShellHooks
{
    // Fuel deliveries: whether an automatic delivery is running, asked every
    // 4 s by the MDI-list timer ("Dostawa w toku ..." blinks in the first
    // status panel while it is).
    std::function<bool()> DeliveryRunning;
    // Readers: the barcode emulator for a reader (Shift+F1 opens it for 0).
    std::function<void(int reader)> OpenBarcodeEmulator;
    // Asked in order before the program ends; one answering false keeps it
    // running (the SAP export's guard among them).
    std::vector<std::function<bool()>> ExitGuards;
};

ShellHooks &MainShellHooks();

// The exit guards all allow the end.
bool ExitAllowed(const ShellHooks &hooks);

} // namespace vask
