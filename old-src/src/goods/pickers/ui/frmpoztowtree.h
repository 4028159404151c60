#pragma once

#include "goods/pickers/wybpoztow.h"

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vask::goods {

// The department and goods-group tree that filters item lists: the root
// "Wszystkie" (0, 0), departments (d, 0) and groups (d, g); a group of
// department 0 hangs under the root.
class TfrmPozTowTree : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPozTowTree(QWidget *parent = nullptr);
    ~TfrmPozTowTree() override;

    void SetSession(QSqlDatabase session) { m_session = std::move(session); }
    // Fills the tree, expands it and selects the root; a failed query is
    // shown under "Błąd".
    void Open();
    void Close();
    qint32 GetDzialID() const;
    qint32 GetGrupaID() const;
    // Moves the selection to the item's department and group (the last node
    // with that pair, or the root), unless the root is selected.
    void SetOnPozTow(qint32 pozTowId);
    // Selects the last node with the pair, or the root.
    void Wybierz(qint32 dzialId, qint32 grupaId);

    QTreeWidget *tvPozTow = nullptr;
    QPushButton *bOdswiez = nullptr;
    QPushButton *bZwin = nullptr;

signals:
    void SelectionChanged();

private:
    QSqlDatabase m_session;
    QList<QTreeWidgetItem *> m_items;
};

} // namespace vask::goods
