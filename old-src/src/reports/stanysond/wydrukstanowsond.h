#pragma once

// Template 92, the probe-state printout, with its built-in image and tokens
// (a file in the template folder replaces them), and its dialog
// "Stany zbiorników".

#include "core/util/clock.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::reports {

// Where the printout finds the station; tests put their own in place.
struct TStanySondEnv
{
    QSqlDatabase db;                         // the main session when invalid
    const Clock *clock = nullptr;            // the system's when null
    std::function<TRegAccess *()> global;    // GlobalRegAccess by default
    // The agent's data, lines joined by "@"; empty without it.
    std::function<QString()> daneAjenta;
};
TStanySondEnv &StanySondEnv();

// Registers template 92 once.
void RegisterWydrukStanowSond();

} // namespace vask::reports
