#include "invoicing/dmksef.h"

#include "core/ui/prompt.h"

namespace vask::invoicing {

void TDataModuleKsef::ShowKsefPrintError(const QString &Where, const QString &ErrMsg)
{
    prompt().message(nullptr, QMessageBox::Critical, QStringLiteral("Błąd wydruków"), KsefPrintErrorText(Where, ErrMsg),
                     QMessageBox::Ok);
}

} // namespace vask::invoicing
