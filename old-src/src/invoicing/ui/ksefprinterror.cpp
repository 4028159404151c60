/*
 * Reports a failed KSeF printout in a critical message box, with the place and description set
 * into a fixed text.
 */
#include "invoicing/ui/ksefprinterror.h"

#include "core/ui/prompt.h"

namespace vask::invoicing {

void ShowKsefPrintError(const QString &Where, const QString &ErrMsg)
{
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd wydruków"), KsefPrintErrorText(Where, ErrMsg),
                     Prompt::Ok);
}

// Joined by concatenation and not with arg(), so a "%1" inside an error description stays as it
// is.
QString KsefPrintErrorText(const QString &Where, const QString &ErrMsg)
{
    return QStringLiteral("Podczas generowania wydruku wystąpił niespodziewany błąd!\n\nMiejsce wystąpienia: ") + Where
           + QStringLiteral("\nOpis błędu:\n") + ErrMsg;
}

} // namespace vask::invoicing
