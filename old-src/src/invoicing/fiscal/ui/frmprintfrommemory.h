#pragma once

// The reprint of documents from the fiscal printer's memory: the printer's
// make chooses what may be asked, and the range goes to the facade's
// PrintOutFromMemory. A window of its own, kept on top.

#include "core/util/clock.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vask::devices {
class TFiskRestManager;
}

namespace vask::invoicing {

// "Wydruki dokumentów z pamięci fiskalnej".
class TfrmPrintFromMemory : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPrintFromMemory(QWidget *parent = nullptr, devices::TFiskRestManager *fisk = nullptr,
                                 const Clock *clock = nullptr);
    ~TfrmPrintFromMemory() override;

    // The make's choice: 0 "-", 1 Posnet, 2 Elzab, 3 Novitus.
    void UstawTypDrukarki(int index);
    void DrukujExecute();

    QComboBox *cbTypDrukarki = nullptr;
    QRadioButton *rbTypy[4] = {};
    QDateEdit *dtpOd = nullptr;
    QDateEdit *dtpDo = nullptr;
    QTimeEdit *tpOd = nullptr;
    QTimeEdit *tpDo = nullptr;
    QLabel *lInfo = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnZamknij = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    devices::TFiskRestManager *m_fisk;
    const Clock *m_clock;
};

} // namespace vask::invoicing
