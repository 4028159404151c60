#pragma once

// The shortage list of the bulk bar issue: the user ignores the shortages
// (the run is kept), writes them to a text file, or closes (the run is undone).

#include "core/ui/vxlform.h"
#include "warehouse/bar/dmbarmagazyn.h"

#include <functional>

class QPushButton;
class QTableWidget;

namespace vask::warehouse {

class TfPozTowMagBrak : public TfVxlForm
{
    Q_OBJECT

public:
    TfPozTowMagBrak(QWidget *parent, QList<TBrakPozTow> braki);

    // The file "&Do pliku" writes; empty when the user gave none. The save
    // dialog by default; tests put their own.
    std::function<QString(QWidget *parent)> WybierzPlik;

    QTableWidget *Siatka = nullptr;
    QPushButton *btnIgnoruj = nullptr;
    QPushButton *btnDoPliku = nullptr;
    QPushButton *btnZamknij = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void DoPliku();
    void UstawSzerokosci();

    QList<TBrakPozTow> m_braki;
};

} // namespace vask::warehouse
