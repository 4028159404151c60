#include "reports/cash/ui/fkwskor.h"

namespace vask::reports {

TFRapKWSKor::TFRapKWSKor(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRapKWSKor"));
    setWindowTitle(QStringLiteral("Raport wpływu korekty PZ na koszt własny sprzedaży"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterKWSKor();
    adjustSize();
}

bool TFRapKWSKor::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {DataOd(), DataDo()};
    aPrnSource = &m_p;
    aPrnTemplateID = kKWSKor;
    return true;
}

} // namespace vask::reports
