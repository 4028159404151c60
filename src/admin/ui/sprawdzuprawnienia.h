#pragma once

#include "admin/uprawnienia.h"

class QWidget;

namespace vask {

// The refusing check of the menu actions: a refusal shows "Nie masz uprawnień
// do wykonania tej operacji" (caption "Błąd", error icon) through the prompt.
bool SprawdzUprawnienia(QWidget *parent, const Right &right);

// The error box of the administration forms: caption "Błąd", error icon,
// through the prompt.
void showAdminError(QWidget *parent, const QString &text);

} // namespace vask
