#pragma once

#include "core/ui/vxlform.h"
#include "core/util/currency.h"

class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

// "Kwota zapłaty": one amount. Enter and Esc both press "&Anuluj", so a
// payment is confirmed only by "&Zatwierdź" itself.
class TfKwotaZaplaty : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfKwotaZaplaty(QWidget *parent = nullptr);

    Currency Kwota() const;
    void SetKwota(Currency kwota);

    TNumericEdit *edKwota = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;
};

} // namespace vask::cash
