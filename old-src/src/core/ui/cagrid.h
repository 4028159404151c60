#pragma once

#include "core/ui/cagridmodel.h"

#include <QTableView>

#include <functional>

namespace vask {

// The grid over a record collection: one row per item in the order of the
// chosen key; each cell's text comes from OnCellGetData, and a leading marker
// character sets its alignment (see ParseCellText). Call Refresh after the
// collection changed.
class TCAGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TCAGrid(QWidget *parent = nullptr);

    // (sender, item, out text, column)
    std::function<void(TCAGrid *, void *, QString &, int)> OnCellGetData;

    void SetCollAccess(const TCACollAccess *collAccess);
    void SetColumns(const QStringList &captions) { m_model.SetColumns(captions); }
    int KeyNo() const { return m_model.KeyNo(); }
    void SetKeyNo(int keyNo);
    // Re-reads the collection and keeps the selected row where it still exists.
    void Refresh();
    // The item under the selected row; null when the grid is empty.
    void *GetCurrentItem() const;
    int GetRecordCount() const { return m_model.rowCount(); }

private:
    void selectRow(int row);

    TCAGridModel m_model;
};

} // namespace vask
