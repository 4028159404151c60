#pragma once

// "Obrót magazynowy w cenach zakupu": the stock turnover's dialog, only the
// period of the report base.

#include "print/ui/fmain.h"
#include "reports/stock/bilmagdok.h"

namespace vask {
class ActionOpeners;
}

namespace vask::reports {

class TfBilMagDok : public TfMain
{
    Q_OBJECT

public:
    explicit TfBilMagDok(QWidget *parent = nullptr);

    const TPTSBilMagDok &PrnSource() const { return m_p; }
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSBilMagDok m_p;
};

// The stock reports' dialogs as MDI children: acBilMagDok.
void RegisterStockReportOpeners(ActionOpeners &openers);

} // namespace vask::reports
