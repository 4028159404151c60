/*
 * Shows the customer groups in a one-column tree and reports the value of the selected one. Open
 * empties the tree, reads the nodes through TGrupyPozTow, stores each node's value under
 * Qt::UserRole and selects the -1 node; GrupaID and SetGrupaID work on that stored value. The
 * refresh button runs Open too, so a refresh does not keep the earlier selection. Open queries
 * through m_session, so SetSession has to come first.
 */
#include "discounts/groups/ui/frmgrupykontrahtree.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vask::discounts {

TfrmGrupyKontrahTree::TfrmGrupyKontrahTree(QWidget *parent) : QWidget(parent)
{
    tvGrupy = new QTreeWidget(this);
    tvGrupy->setHeaderHidden(true);
    tvGrupy->setColumnCount(1);
    bOdswiez = new QPushButton(MainTexts().sOdswiez, this);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(tvGrupy);
    main->addWidget(bOdswiez);
    connect(bOdswiez, &QPushButton::clicked, this, &TfrmGrupyKontrahTree::Open);
    // Fires for setCurrentItem as well as for clicks, so Open and SetGrupaID also reach the
    // listeners of GrupaChanged.
    connect(tvGrupy, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *, QTreeWidgetItem *) { emit GrupaChanged(GrupaID()); });
}

void TfrmGrupyKontrahTree::Open()
{
    Close();
    TGrupyPozTow dane(m_session);
    QList<TWezelGrupyKontrah> nodes;
    const bool ok = dane.WezlyGrupKontrah(&nodes);
    QTreeWidgetItem *wszystkie = nullptr;
    for (const auto &n : nodes) {
        auto *item = new QTreeWidgetItem(tvGrupy, {n.Nazwa});
        item->setData(0, Qt::UserRole, n.Wartosc);
        if (n.Wartosc == -1)
            wszystkie = item;
    }
    tvGrupy->expandAll();
    if (wszystkie)
        tvGrupy->setCurrentItem(wszystkie);
    if (!ok)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), dane.Blad(), Prompt::Ok);
}

void TfrmGrupyKontrahTree::Close()
{
    tvGrupy->clear();
}

qint32 TfrmGrupyKontrahTree::GrupaID() const
{
    const QTreeWidgetItem *item = tvGrupy->currentItem();
    // 0 is also the value of the "Bez Grupy" node, so a caller cannot tell that node from an empty
    // selection.
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void TfrmGrupyKontrahTree::SetGrupaID(qint32 value)
{
    for (int i = 0; i < tvGrupy->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tvGrupy->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == value) {
            tvGrupy->setCurrentItem(item);
            return;
        }
    }
}

} // namespace vask::discounts
