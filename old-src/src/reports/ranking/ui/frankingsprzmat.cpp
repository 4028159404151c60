/*
 * Sets up the ranking's dialog, turns its period and chosen order into the template's parameter
 * record, and registers the action that opens it. A window already open for the action is brought
 * forward instead of a second one being made.
 */
#include "reports/ranking/ui/frankingsprzmat.h"

#include "core/ui/actionopeners.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::reports {

TfRankingSprzMat::TfRankingSprzMat(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRankingSprzMat"));
    setWindowTitle(QStringLiteral("Ranking sprzedaży"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRankingMat();
    btnXLSX->show();
    auto *box = new QGroupBox(QStringLiteral("&Uporządkuj wg"), this);
    rgSort = new QButtonGroup(box);
    auto *grid = new QGridLayout(box);
    const QString items[] = {QStringLiteral("Ilości"), QStringLiteral("narzutu %")};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(items[i], box);
        // The button ids are used directly as Sort values, 0 for quantity and 1 for mark-up, so
        // the order of items must stay as it is.
        rgSort->addButton(b, i);
        grid->addWidget(b, 0, i);
    }
    rgSort->button(0)->setChecked(true);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(1, box);
}

bool TfRankingSprzMat::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.Sort = rgSort->checkedId();
    // The pointer leads to a member, so it is valid only while the dialog lives.
    aPrnSource = &m_p;
    aPrnTemplateID = kRankingMat;
    return true;
}

void RegisterRankingOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRankingSprzMat"), [](ActionCall &call) {
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TfRankingSprzMat(call.host.mainWindow()), call.action, true);
    });
}

} // namespace vask::reports
