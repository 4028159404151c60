/*
 * Builds the grid, without rows at first, and the cell items that callers put into it.
 */
#include "core/ui/tablegrid.h"

#include <QHeaderView>
#include <QStandardItem>
#include <QTableWidget>

namespace vask {

QTableWidget *SiatkaWierszy(QWidget *parent, const QStringList &kolumny)
{
    auto *t = new QTableWidget(0, int(kolumny.size()), parent);
    t->setHorizontalHeaderLabels(kolumny);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

QTableWidgetItem *KomorkaSiatki(const QString &text, bool doPrawej)
{
    // The item has no owner until the caller puts it into a table, which then deletes it.
    auto *i = new QTableWidgetItem(text);
    if (doPrawej)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QStandardItem *KomorkaModelu(const QString &text, bool doPrawej)
{
    auto *i = new QStandardItem(text);
    // The call replaces the whole alignment, so vertical centring has to be named along with the
    // right edge.
    if (doPrawej)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace vask
