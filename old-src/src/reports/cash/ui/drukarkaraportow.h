#pragma once

#include "print/printers.h"

#include <QString>

namespace vask::reports {

// The report printer of the printer settings; empty without them.
inline QString DrukarkaRaportow()
{
    return PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
}

} // namespace vask::reports
