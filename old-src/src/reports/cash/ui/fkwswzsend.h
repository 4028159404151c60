#pragma once

// "Raport koszt własny wysłanych WZ": the period of the sent WZ own cost.

#include "print/ui/fmain.h"
#include "reports/cash/kwswzsend.h"

namespace vask::reports {

class TFKWSWZSend : public TfMain
{
    Q_OBJECT

public:
    explicit TFKWSWZSend(QWidget *parent = nullptr);

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSKWSWZSend m_p;
};

} // namespace vask::reports
