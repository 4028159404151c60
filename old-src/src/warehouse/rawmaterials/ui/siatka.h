#pragma once

// The read-only grids of the raw-material windows: whole rows selected one
// at a time, figures right-aligned.

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace vask::warehouse {

inline QTableWidget *SiatkaSurowcow(QWidget *parent, const QStringList &naglowki)
{
    auto *g = new QTableWidget(0, int(naglowki.size()), parent);
    g->setHorizontalHeaderLabels(naglowki);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

inline void KomorkaSurowcow(QTableWidget *g, int w, int k, const QString &t, bool liczba = false)
{
    auto *i = new QTableWidgetItem(t);
    if (liczba)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(w, k, i);
}

} // namespace vask::warehouse
