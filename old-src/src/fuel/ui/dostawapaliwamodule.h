#pragma once

#include "fuel/dostawapaliwa.h"

class QWidget;

namespace vask {
class ActionOpeners;
struct ModuleRegistration;
} // namespace vask

namespace vask::fuel {

// The environment of the program: the main session, its manager and
// numbering, the forecourt's readings, the template printer.
TDostawaPaliwaSrodowisko ProgramoweSrodowiskoDostawy();

// UtworzModulDostawyPaliwa with the plain view: delivery kind 0, 1 or 2.
TModDostawaPaliwa *UtworzModulDostawyPaliwa(QWidget *mainWindow, quint8 rodzaj, bool zSond = false);

void RegisterDostawaPaliwaOpeners(ActionOpeners &openers);
ModuleRegistration DostawaPaliwaModule();

} // namespace vask::fuel
