#pragma once

// "Raport wpływu korekty PZ na koszt własny sprzedaży": the period of the PZ
// corrections.

#include "print/ui/fmain.h"
#include "reports/cash/kwskor.h"

namespace vask::reports {

class TFRapKWSKor : public TfMain
{
    Q_OBJECT

public:
    explicit TFRapKWSKor(QWidget *parent = nullptr);

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPSRapKWSKor m_p;
};

} // namespace vask::reports
