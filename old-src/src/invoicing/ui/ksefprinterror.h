#pragma once

// The error box of the KSeF printouts, through the prompt interface.

#include <QString>

namespace vask::invoicing {

void ShowKsefPrintError(const QString &Where, const QString &ErrMsg);
// The box's text.
QString KsefPrintErrorText(const QString &Where, const QString &ErrMsg);

} // namespace vask::invoicing
