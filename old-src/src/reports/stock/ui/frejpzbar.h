#pragma once

// "Rejestr PZ BAR": the bar receipts register's dialog, the date mode and
// the document kinds.

#include "print/ui/fmain.h"
#include "reports/stock/rejpzbar.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

namespace vask::reports {

class TFRejPZBar : public TfMain
{
    Q_OBJECT

public:
    explicit TFRejPZBar(QWidget *parent = nullptr);

    QGroupBox *rgDataDotyczy = nullptr;
    QButtonGroup *bgDataDotyczy = nullptr;
    QGroupBox *gbDokumenty = nullptr;
    QCheckBox *cbPZ = nullptr;
    QCheckBox *cbPZS = nullptr;
    QCheckBox *cbKSPlus = nullptr;
    QCheckBox *cbKRS = nullptr;
    QCheckBox *cbMMSPlus = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSRejPZBar m_p;
};

} // namespace vask::reports
