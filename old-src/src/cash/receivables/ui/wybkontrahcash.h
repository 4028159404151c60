#pragma once

// The contractor picker of the receivables and payables windows, installed by
// the receivables module with the contractors' picker window.
// Without one the "..." buttons pick nothing.

#include <QSqlDatabase>

#include <functional>
#include <optional>

class QWidget;

namespace vask::cash {

// rodzKontr: 1 suppliers, 2 recipients, 0 any. The picked contractor's ID,
// nothing on Cancel.
using TWybierzKontrahentaCash =
    std::function<std::optional<qint32>(QWidget *parent, const QSqlDatabase &db, int rodzKontr)>;
void SetWybierzKontrahentaCash(TWybierzKontrahentaCash picker);
std::optional<qint32> WybierzKontrahentaCash(QWidget *parent, const QSqlDatabase &db, int rodzKontr);
// Whether a picker is installed (without one a contractor is typed in).
bool JestWybierzKontrahentaCash();

} // namespace vask::cash
