#pragma once

#include "core/ui/vxlform.h"
#include "core/util/currency.h"

#include <QDateTime>

class QDateEdit;
class QLabel;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

// "Wybierz datę": the day of a balance or payment demand and, for the
// demand, the interest rate in percent (four decimals).
class TfData : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfData(QWidget *parent = nullptr);

    void PokazStope(bool on);
    QDate Data() const;
    void SetData(const QDate &data);
    Currency Stopa() const;
    void SetStopa(Currency stopa);

    QDateEdit *edData = nullptr;
    QLabel *lbStopa = nullptr;
    QLabel *lbOdsetek = nullptr;
    TNumericEdit *edStopa = nullptr;
    QPushButton *btnDalej = nullptr;
    QPushButton *btnAnuluj = nullptr;
};

} // namespace vask::cash
