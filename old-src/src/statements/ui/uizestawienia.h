#pragma once

// The UI object of a statement with a dialog window: the program's preview
// window titled by the module, its please-wait window, and the dialog taken
// as the module's window.

#include "statements/modzestawienia.h"

class QWidget;

namespace vask::statements {

class TUIZestawienOkna : public TUIZestawienia
{
public:
    using TUIZestawienia::TUIZestawienia;

    void Podglad(const QString &plik) override;
    void PokazCzekaj() override;
    void UkryjCzekaj() override;

protected:
    // The boxes stand over the dialog, and the launcher puts it into the
    // main window's MDI area.
    void PrzyjmijDialog(QWidget *dialog);
};

} // namespace vask::statements
