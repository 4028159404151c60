#pragma once

// The read-only row grid of the program's windows: whole rows selected one
// at a time, no editing, no row numbers.

#include <QStringList>

class QStandardItem;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace vask {

QTableWidget *SiatkaWierszy(QWidget *parent, const QStringList &kolumny);
// A cell's item; amounts are set right-aligned.
QTableWidgetItem *KomorkaSiatki(const QString &text, bool doPrawej = false);
// The same for a grid over a model.
QStandardItem *KomorkaModelu(const QString &text, bool doPrawej = false);

} // namespace vask
