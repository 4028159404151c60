/*
 * Reports a failed KSeF printout in a critical box with only OK, its text built from place and
 * reason.
 */
#include "invoicing/dmksef.h"

#include "core/ui/prompt.h"

namespace vask::invoicing {

void TDataModuleKsef::ShowKsefPrintError(const QString &Where, const QString &ErrMsg)
{
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd wydruków"), KsefPrintErrorText(Where, ErrMsg),
                     Prompt::Ok);
}

} // namespace vask::invoicing
