#pragma once

#include "admin/rightscatalogue.h"

#include <QTreeWidget>

namespace vask {

// The rights catalogue as a tree: one node per section, one box per right
// that can be granted. Bits that no shown box covers keep the value they had.
class RightsTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit RightsTree(QWidget *parent = nullptr);

    // Rebuilds the tree for these switches and words.
    void setRights(const TTabelaUprawnien &words, const RightsSwitches &switches);
    // The words with the boxes applied.
    TTabelaUprawnien rights() const;
    void setReadOnly(bool readOnly);

    // The box of the right with this name; null when it is not shown.
    QTreeWidgetItem *itemFor(const QString &name) const;

private:
    TTabelaUprawnien m_words{};
    bool m_readOnly = false;
};

} // namespace vask
