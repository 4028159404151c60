#pragma once

#include "core/ui/vxlform.h"
#include "db/records/odavat.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {

// The dialog of one VAT rate: active flag, rate in per cent (two decimals,
// 0 to 100) and code (at most 3 characters). The rate of NP (symbol 128)
// cannot be changed.
class TFEdycjaStawki : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFEdycjaStawki(QWidget *parent = nullptr);

    void SetStawka(const db::TRecVAT &rate);
    // Writes the dialog into 'rate'; false (and 'rate' unchanged) when the
    // percentage is outside 0 to 100.
    bool GetStawka(db::TRecVAT &rate) const;

    QCheckBox *cbAktywna = nullptr;
    TNumericEdit *neStawka = nullptr;
    QLineEdit *edKod = nullptr;
    QLabel *lblStawka = nullptr;
    QLabel *lblKod = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

public slots:
    // "Zatwierdź": a percentage outside the range is shown with the range
    // message and the dialog stays open.
    void acZatwierdzExecute();
};

} // namespace vask::goods
