#pragma once

// "Ranking sprzedaży": the sales ranking's dialog, by quantity or by mark-up.

#include "print/ui/fmain.h"
#include "reports/ranking/rankingmat.h"

class QButtonGroup;

namespace vask {
class ActionOpeners;
}

namespace vask::reports {

class TfRankingSprzMat : public TfMain
{
    Q_OBJECT

public:
    explicit TfRankingSprzMat(QWidget *parent = nullptr);

    QButtonGroup *rgSort = nullptr;
    const TPTSRankingSprzMat &PrnSource() const { return m_p; }
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSRankingSprzMat m_p;
};

// acRankingSprzMat: the dialog as an MDI child.
void RegisterRankingOpeners(ActionOpeners &openers);

} // namespace vask::reports
