#pragma once

#include "core/ui/moduleregistration.h"
#include "exports/sap/sapplik.h"

class QWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::exports::sap {

// "Wymuszenie transmisji do SAP": asked, then ready.eve; nothing when
// SAPEventDir cannot be read.
void WymusTransmisjeSAP(TConfigFile *config, QWidget *parent);

void ZarejestrujSAP(ActionOpeners &openers, const TSAPSrodowisko &env);

ModuleRegistration SapModule();

} // namespace vask::exports::sap
