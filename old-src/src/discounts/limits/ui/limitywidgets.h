#pragma once

#include "core/util/currency.h"

#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QTableView;
class QToolButton;

namespace vask::discounts::limits {

// A limit's amount as the grids show it; none is empty.
QString KwotaLimitu(const std::optional<Currency> &c);

// Every modal window of the limits editors is run through this, so tests can
// drive the real dialog's widgets instead of its event loop. The default is
// QDialog::exec; the result is the dialog's modal result.
int UruchomModalnie(QDialog &dialog);
// Replaces the runner; an empty function restores QDialog::exec. Returns the old one.
std::function<int(QDialog &)> SetUruchomModalnie(std::function<int(QDialog &)> runner);

// Runs a user's action of a window: an error it raises is shown in the error
// box instead of leaving through the event loop.
void BezpiecznieWykonaj(QWidget *parent, const std::function<void()> &action);

// The navigator under a grid: first, previous, next, last and refresh. The
// moves change the grid's current row; refresh only signals, so the owner
// can ask before it throws edits away.
class TNawigatorLimitow : public QWidget
{
    Q_OBJECT

public:
    TNawigatorLimitow(QTableView *grid, QWidget *parent = nullptr);

    QToolButton *bFirst = nullptr;
    QToolButton *bPrior = nullptr;
    QToolButton *bNext = nullptr;
    QToolButton *bLast = nullptr;
    QToolButton *bRefresh = nullptr;

signals:
    void odswiez();

private:
    void przejdz(int row);
    QTableView *m_grid;
};

} // namespace vask::discounts::limits
