#pragma once

// The printed confirmation of the terminal server's card payment: on a named
// printer through template 106, or on the fiscal printer through the
// fiscal-printer server, with the question whether to print again after an
// error.

#include "print/fiskserver.h"

#include <QString>

#include <functional>
#include <memory>

namespace vask {
class Clock;
class TTemplatePrinter;
} // namespace vask

namespace vask::devices {
class TFCAServTerm;
}

namespace vask::printouts {

struct TAServPrintHost
{
    // None: CreateFiskServer(0).
    std::function<std::unique_ptr<IFiskServer>()> MakeFiskServer;
    // None: the program's template printer.
    std::function<TTemplatePrinter *()> Printer;
    const Clock *clock = nullptr;   // none: the system's
    // The longest poll of a fiscal job.
    int MaxJobWaitSecs = 600;
};

class TAServConfirmationPrinting
{
public:
    explicit TAServConfirmationPrinting(TAServPrintHost host = {});

    // True when printed.
    bool Drukuj(devices::TFCAServTerm &term, bool storno);

private:
    bool fiscal(devices::TFCAServTerm &term, bool storno);
    bool byTemplate(devices::TFCAServTerm &term);
    bool askAgain(devices::TFCAServTerm &term, bool storno, const QString &text);

    TAServPrintHost m_host;
    std::unique_ptr<IFiskServer> m_fiskSrv;
};

// Puts the program's printing into the card-payment client's seam.
void InstallAServConfirmationPrinting();

} // namespace vask::printouts
