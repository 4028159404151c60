#pragma once

#include "admin/uprawnienia.h"

class QWidget;

namespace vask {

// The refusing check of the menu actions: a refusal shows "Nie masz uprawnień
// do wykonania tej operacji" (caption "Błąd", error icon) through the prompt.
bool SprawdzUprawnienia(QWidget *parent, const Right &right);

// The check of the administration windows that only group 1 opens (as the
// users editor): a logged-in member of group 1, else the refusal as above.
bool SprawdzAdministratora(QWidget *parent);

// The error box of the administration forms: caption "Błąd", error icon,
// through the prompt.
void showAdminError(QWidget *parent, const QString &text);

} // namespace vask
