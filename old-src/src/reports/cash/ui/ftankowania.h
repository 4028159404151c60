#pragma once

// "Raport tankowań": the period and the dispenser, hose and fuel filters of
// the fuellings report.

#include "print/ui/fmain.h"
#include "reports/cash/raptankowania.h"

class QComboBox;

namespace vask::reports {

class TfTankowania : public TfMain
{
    Q_OBJECT

public:
    // db: none is the main session.
    explicit TfTankowania(QWidget *parent = nullptr, QSqlDatabase db = {});

    QComboBox *lcDystrybutor = nullptr;
    QComboBox *lcWaz = nullptr;
    QComboBox *lcPaliwo = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    // The hoses of the dispenser chosen, the first ("wszystkie") chosen.
    void ladujWeze();

    QSqlDatabase m_db;
    TPSRapTankowania m_p;
};

} // namespace vask::reports
