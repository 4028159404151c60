#pragma once

#include "discounts/groups/grupypoztow.h"

#include <QSqlDatabase>
#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace vask::discounts {

// The customer groups as a tree: "Bez Grupy" (0), "Wszystkie" (-1), then
// the active groups by name (GK_ID). The node's value is kept in the item.
class TfrmGrupyKontrahTree : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGrupyKontrahTree(QWidget *parent = nullptr);

    void SetSession(QSqlDatabase session) { m_session = std::move(session); }
    // Fills the tree and selects "Wszystkie"; a failed query is shown under
    // "Błąd" and leaves the two fixed nodes.
    void Open();
    void Close();
    // The selected node's value, 0 when nothing is selected.
    qint32 GrupaID() const;
    // Selects the first node with the value; an unknown value changes nothing.
    void SetGrupaID(qint32 value);

    QTreeWidget *tvGrupy = nullptr;
    QPushButton *bOdswiez = nullptr;

signals:
    void GrupaChanged(qint32 grupaId);

private:
    QSqlDatabase m_session;
};

} // namespace vask::discounts
