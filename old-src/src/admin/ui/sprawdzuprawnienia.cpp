/*
 * Puts a message box on top of the silent rights checks. Both checks return true without showing
 * anything and report a refusal through showAdminError().
 */
#include "admin/ui/sprawdzuprawnienia.h"

#include "core/ui/prompt.h"

namespace vask {

bool SprawdzUprawnienia(QWidget *parent, const Right &right)
{
    if (SprawdzUprawnienia(right))
        return true;
    showAdminError(parent, RightsRefusalText());
    return false;
}

bool SprawdzAdministratora(QWidget *parent)
{
    const TRecUzytkownikDesc user = UzytkownikDesc();
    // ID 0 means that nobody is logged in, so the group alone is not enough.
    if (user.ID != 0 && user.ActorID == 1)
        return true;
    showAdminError(parent, RightsRefusalText());
    return false;
}

void showAdminError(QWidget *parent, const QString &text)
{
    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

} // namespace vask
