/*
 * Joins a table view to its own model and keeps a row current. A model reset clears the view's
 * current index, so a row is chosen again after the collection, the key or the contents change.
 */
#include "core/ui/cagrid.h"

#include <QHeaderView>

namespace vask {

TCAGrid::TCAGrid(QWidget *parent) : QTableView(parent)
{
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // The handler is looked up at each call, so it may be assigned after construction.
    m_model.SetCellGetData([this](void *item, QString &text, int column) {
        if (OnCellGetData)
            OnCellGetData(this, item, text, column);
    });
}

void TCAGrid::SetCollAccess(const TCACollAccess *collAccess)
{
    m_model.SetCollAccess(collAccess);
    selectRow(0);
}

void TCAGrid::SetKeyNo(int keyNo)
{
    m_model.SetKeyNo(keyNo);
    selectRow(0);
}

void TCAGrid::Refresh()
{
    // Taken before the reset loses it. With row 4 current and three rows left, row 2 is chosen; an
    // empty grid gives -1, which selectRow ignores.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    m_model.Refresh();
    selectRow(qMin(row, m_model.rowCount() - 1));
}

void TCAGrid::selectRow(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    setCurrentIndex(m_model.index(row, 0));
}

void *TCAGrid::GetCurrentItem() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model.ItemAt(current.row()) : nullptr;
}

} // namespace vask
