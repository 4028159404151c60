#pragma once

#include "core/ui/moduleregistration.h"

namespace vask {
struct TBarCodeReaderConfig;
}

namespace vask::devices {

// The readers at the start: the barcode reader with its bridge for the older
// modules, the contactless reader, and the emulator behind Shift+F1.
ModuleRegistration CardsModule();

// The start's steps, as the module fills them.
bool InitBarCodeReader(const TBarCodeReaderConfig &config, QString *error);
bool InitUniqueReader(int nrRS, bool konwertujKod);
void DoneUniqueReader();

} // namespace vask::devices
