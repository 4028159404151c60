#pragma once

// Read-only grid cells of the stock movement windows.

#include <QTableWidgetItem>

namespace vask::warehouse {

inline QTableWidgetItem *komorkaTylkoDoOdczytu(const QString &t, bool liczbowa = false)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (liczbowa)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace vask::warehouse
