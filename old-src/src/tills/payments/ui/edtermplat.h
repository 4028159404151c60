#pragma once

#include "core/ui/vxlform.h"

class QLabel;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

// The term dialog: a whole number of days. The new-entry switch sets the
// caption ("Nowy termin płatności" or "Edycja terminu płatności").
class TedTermPlat : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TedTermPlat(QWidget *parent = nullptr);

    void SetNowy(bool nowy);
    void SetData(int termin);
    // The whole number typed; 0 for an empty field.
    int GetData() const;

    QLabel *lbTermin = nullptr;
    TNumericEdit *neTermin = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;
};

} // namespace vask::cash
