#pragma once

// "Obrót magazynowy w cenach zakupu" and "... sprzedaży", the stock turnover
// dialogs, and "Zestawienie przepalow": only the period of the report base.

#include "print/ui/fmain.h"
#include "reports/stock/bilmagdok.h"
#include "reports/stock/bilmagdoksprz.h"
#include "reports/stock/przepal.h"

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

class TFBilMagDokSprz : public TfMain
{
    Q_OBJECT

public:
    explicit TFBilMagDokSprz(QWidget *parent = nullptr);

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSBilMagDokSprz m_p;
};

// "Zestawienie przepalow": the over-consumption statement's dialog.
class TFrmZestPrzepal : public TfMain
{
    Q_OBJECT

public:
    explicit TFrmZestPrzepal(QWidget *parent = nullptr);

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSPrzepaly m_p;
};

// The stock reports' dialogs as MDI children: acBilMagDok, acBilMagDokSprz,
// acMagVAT, acRejRW, acMatRozchSur, acMatPrzychSur, acPrzepaly.
void RegisterStockReportOpeners(ActionOpeners &openers);

} // namespace vask::reports
