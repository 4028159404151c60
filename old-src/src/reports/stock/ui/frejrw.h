#pragma once

// "Rejestr RW": the RW register's dialog; "Rejestr dla" only where the
// station tells RW kinds apart.

#include "print/ui/fmain.h"
#include "reports/stock/rejrw.h"

#include <optional>

class QButtonGroup;
class QGroupBox;

namespace vask::reports {

class TFRejRW : public TfMain
{
    Q_OBJECT

public:
    // rozneTypyRW: none reads the setting Dokumenty\RozneTypyRW.
    explicit TFRejRW(QWidget *parent = nullptr, std::optional<bool> rozneTypyRW = std::nullopt);

    QGroupBox *gbTypRW = nullptr;
    QButtonGroup *rgTypRW = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSRejRW m_p;
};

} // namespace vask::reports
