#pragma once

// "Stan magazynowy wg stawek VAT": the moment entered or that of a stock
// snapshot of the daily reports.

#include "print/ui/fmain.h"
#include "reports/stock/magvat.h"

class QLabel;
class QRadioButton;

namespace vask {
class TDBLookupComboVelox;
class TVxlQuery;
}

namespace vask::reports {

class TfMagVAT : public TfMain
{
    Q_OBJECT

public:
    explicit TfMagVAT(QWidget *parent = nullptr, QSqlDatabase db = {});

    QRadioButton *rbWprowadzona = nullptr;
    QRadioButton *rbWgRaportu = nullptr;
    QLabel *lblOd = nullptr; // the base's "Od" caption
    QLabel *lblRaport = nullptr;
    TDBLookupComboVelox *lcStan = nullptr;
    TVxlQuery *quStany = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    void PokazWybor();

    QSqlDatabase m_db;
    TPTSMagVAT m_p;
};

} // namespace vask::reports
