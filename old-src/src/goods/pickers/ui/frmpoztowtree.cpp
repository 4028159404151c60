/*
 * Shows goods groups as a tree and reports the chosen node as a department and group ID pair. Open
 * reads the nodes through TWybPozTowDane and rebuilds the tree together with m_items, a flat list
 * in load order that the selection methods search. Selection changes, by user or by code, leave
 * through SelectionChanged.
 */
#include "goods/pickers/ui/frmpoztowtree.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

QString pozTowTreeTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("framePozTowTree"), QString::fromLatin1(key), def);
    return def;
}

constexpr int kDzial = Qt::UserRole;
constexpr int kGrupa = Qt::UserRole + 1;

} // namespace

TfrmPozTowTree::TfrmPozTowTree(QWidget *parent) : QWidget(parent)
{
    tvPozTow = new QTreeWidget(this);
    tvPozTow->setHeaderHidden(true);
    bOdswiez = new QPushButton(pozTowTreeTxt("sPozTowTreebtnOdswiez", QStringLiteral("Odśwież")), this);
    bZwin = new QPushButton(pozTowTreeTxt("sPozTowTreebtnZwin", QStringLiteral("Zwiń")), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bOdswiez);
    buttons->addWidget(bZwin);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(tvPozTow);
    main->addLayout(buttons);
    connect(bOdswiez, &QPushButton::clicked, this, &TfrmPozTowTree::Open);
    connect(bZwin, &QPushButton::clicked, tvPozTow, &QTreeWidget::collapseAll);
    connect(tvPozTow, &QTreeWidget::currentItemChanged, this, [this] { emit SelectionChanged(); });
}

TfrmPozTowTree::~TfrmPozTowTree()
{
    // Clearing the tree can change the current item, which would emit SelectionChanged from an
    // object being destroyed.
    const QSignalBlocker quiet(tvPozTow);
    Close();
}

void TfrmPozTowTree::Open()
{
    TWybPozTowDane dane(m_session);
    QList<TWezelPozTow> nodes;
    const bool ok = dane.Drzewo(&nodes);
    {
        const QSignalBlocker quiet(tvPozTow);
        Close();
        for (const auto &n : nodes) {
            // Parent is an index into m_items, so a parent must come before its children: Parent 2
            // hangs the node under the third one loaded. A negative Parent makes a top-level node.
            QTreeWidgetItem *item = n.Parent < 0 ? new QTreeWidgetItem(tvPozTow, {n.Nazwa})
                                                 : new QTreeWidgetItem(m_items.at(n.Parent), {n.Nazwa});
            item->setData(0, kDzial, n.DzialID);
            item->setData(0, kGrupa, n.GrupaID);
            m_items.append(item);
        }
        tvPozTow->expandAll();
    }
    if (!m_items.isEmpty())
        tvPozTow->setCurrentItem(m_items.first());
    // Covers an empty tree too, where no current item changes; listeners may hear twice after a
    // filled load.
    emit SelectionChanged();
    if (!ok)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), dane.Blad(), Prompt::Ok);
}

void TfrmPozTowTree::Close()
{
    // The tree owns the items, so the raw pointers go before it deletes them.
    m_items.clear();
    tvPozTow->clear();
}

qint32 TfrmPozTowTree::GetDzialID() const
{
    const QTreeWidgetItem *item = tvPozTow->currentItem();
    return item ? item->data(0, kDzial).toInt() : 0;
}

qint32 TfrmPozTowTree::GetGrupaID() const
{
    const QTreeWidgetItem *item = tvPozTow->currentItem();
    return item ? item->data(0, kGrupa).toInt() : 0;
}

void TfrmPozTowTree::Wybierz(qint32 dzialId, qint32 grupaId)
{
    // Without a match the first node is chosen; among duplicates the last one wins.
    QTreeWidgetItem *found = m_items.isEmpty() ? nullptr : m_items.first();
    for (QTreeWidgetItem *item : m_items)
        if (item->data(0, kDzial).toInt() == dzialId && item->data(0, kGrupa).toInt() == grupaId)
            found = item;
    if (found && found != tvPozTow->currentItem())
        tvPozTow->setCurrentItem(found);
}

void TfrmPozTowTree::SetOnPozTow(qint32 pozTowId)
{
    // While the first node is current the selection stays there and no query runs. A failed lookup
    // also leaves it unchanged, without a message.
    if (m_items.isEmpty() || tvPozTow->currentItem() == m_items.first())
        return;
    TWybPozTowDane dane(m_session);
    qint32 dzial = 0, grupa = 0;
    if (!dane.DzialGrupaPozTow(pozTowId, &dzial, &grupa))
        return;
    Wybierz(dzial, grupa);
}

} // namespace vask::goods
