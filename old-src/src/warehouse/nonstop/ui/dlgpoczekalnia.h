#pragma once

// The waiting room of reader files over the sheet's open stocktaking.

#include "core/ui/vxlform.h"
#include "warehouse/nonstop/poczekalnia.h"

#include <functional>

class QPushButton;
class QTableView;

namespace vask::warehouse {

class TKolumnyZTytulami;
class TRem;
class TRemanentProc;

class TfrmPoczekalnia : public TfVxlForm
{
    Q_OBJECT
public:
    TfrmPoczekalnia(TRem &rem, TRemanentProc &proc, TPoczekalniaSrodowisko env, QWidget *parent = nullptr);

    // The open-file dialog; a test puts its file here.
    std::function<QString()> WybierzPlik;

    void ImportZPliku();
    void EksportDoArkusza();

    QTableView *dbgPliki = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnEksport = nullptr;
    QPushButton *btnZamknij = nullptr;

private:
    void odswiez();

    TRem &m_rem;
    TRemanentProc &m_proc;
    TPoczekalnia m_poczekalnia;
    TKolumnyZTytulami *m_kolumny = nullptr;
};

} // namespace vask::warehouse
