#pragma once

// What the cash reports' statement modules show alike: the preview under
// the module's title for the report printer, and the please-wait window.

#include "statements/modzestawienia.h"

namespace vask::reports {

class TUIZestawieniaRaportu : public statements::TUIZestawienia
{
public:
    using TUIZestawienia::TUIZestawienia;
    void Podglad(const QString &plik) override;
    void PokazCzekaj() override;
    void UkryjCzekaj() override;
};

} // namespace vask::reports
