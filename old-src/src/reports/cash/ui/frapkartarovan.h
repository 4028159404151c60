#pragma once

// "Raport wydań paliwa na karty rabatowe" (template 107): the fuel sold on
// one discount card or on all of them in a period.

#include "print/ui/fmain.h"
#include "reports/cash/rapkartarovan.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace vask {
class ActionOpeners;
}

namespace vask::reports {

class TfRapKartaRovan : public TfMain
{
    Q_OBJECT

public:
    explicit TfRapKartaRovan(QWidget *parent = nullptr);

    QGroupBox *gbKarta = nullptr;
    QRadioButton *rbWszystkieKarty = nullptr;
    QRadioButton *rbJednaKarta = nullptr;
    QLineEdit *eKarta = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    void ukladKarty();

    TPTSRapKartaRovan m_p;
};

// acRapKarta: the dialog as an MDI child.
void RegisterRapKartaRovanOpeners(ActionOpeners &openers);

} // namespace vask::reports
