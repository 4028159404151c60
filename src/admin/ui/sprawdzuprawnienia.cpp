#include "admin/ui/sprawdzuprawnienia.h"

#include "core/ui/prompt.h"

namespace vask {

bool SprawdzUprawnienia(QWidget *parent, const Right &right)
{
    if (SprawdzUprawnienia(right))
        return true;
    prompt().message(parent, QMessageBox::Critical, QStringLiteral("Błąd"), RightsRefusalText(), QMessageBox::Ok);
    return false;
}

} // namespace vask
