/*
 * Offers the RW register for a period and, where RW kinds are in use, for one kind; the choice
 * reaches the report through m_p as a button ID.
 */
#include "reports/stock/ui/frejrw.h"

#include "core/settings/regaccess.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

TFRejRW::TFRejRW(QWidget *parent, std::optional<bool> rozneTypyRW) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRejRW"));
    setWindowTitle(QStringLiteral("Rejestr RW"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRejRW();
    gbTypRW = new QGroupBox(QStringLiteral("Rejestr dla"), this);
    rgTypRW = new QButtonGroup(gbTypRW);
    auto *grid = new QGridLayout(gbTypRW);
    const QString items[] = {QStringLiteral("wszystkich RW"), QStringLiteral("RW - nagroda"), QStringLiteral("RW - zużycie"),
                             QStringLiteral("RW - zniszczenie"), QStringLiteral("BP - bon podarunkowy")};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QRadioButton(items[i], gbTypRW);
        rgTypRW->addButton(b, i);
        // Fills columns of three from top to bottom: item 4 lands in row 1, column 1.
        grid->addWidget(b, i % 3, i / 3);
    }
    rgTypRW->button(0)->setChecked(true);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(1, gbTypRW);
    // A value given by the caller wins. Otherwise the global setting decides, and missing settings
    // count as false.
    if (!rozneTypyRW) {
        TRegAccess *g = GlobalRegAccess();
        rozneTypyRW = g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("RozneTypyRW"), false);
    }
    // Without RW kinds the register always covers all RW.
    gbTypRW->setVisible(*rozneTypyRW);
    // Sizing comes after the visibility is set, so a hidden group takes up no room in the fixed
    // size.
    adjustSize();
    setFixedSize(sizeHint());
}

bool TFRejRW::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    // With the group hidden, button 0 stays checked, so TypRW is 0.
    m_p.TypRW = rgTypRW->checkedId();
    aPrnSource = &m_p;
    aPrnTemplateID = kRejRW;
    return true;
}

} // namespace vask::reports
