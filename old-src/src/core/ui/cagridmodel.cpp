/*
 * Feeds a table view from a collection reached through an access object, which must stay valid
 * while it is set here. Refresh takes the row count, and the view works with that count until the
 * next Refresh. For a cell, data finds the item, lets the callback fill in the text and splits off
 * the alignment marker.
 */
#include "core/ui/cagridmodel.h"

#include "core/util/ptrcollection.h"

namespace vask {

int TPtrCollAccess::GetCount() const
{
    return m_collection ? m_collection->Count() : 0;
}

void *TPtrCollAccess::GetItem(int keyNo, int index) const
{
    // Key 0, the collection's own order, is the only key served. The index is checked against the
    // live count, so a row left over after the collection shrank gives null.
    if (!m_collection || keyNo != 0 || index < 0 || index >= m_collection->Count())
        return nullptr;
    return m_collection->ItemAt(index);
}

TCACellText ParseCellText(const QString &text)
{
    // Only one leading character is taken as a marker: kCellRight followed by "12" gives "12"
    // aligned right, and text without a marker stays whole and goes left.
    const QChar first = text.isEmpty() ? QChar() : text.front();
    if (first == kCellCentre)
        return {text.mid(1), Qt::AlignHCenter};
    if (first == kCellRight)
        return {text.mid(1), Qt::AlignRight};
    if (first == kCellLeft)
        return {text.mid(1), Qt::AlignLeft};
    return {text, Qt::AlignLeft};
}

TCAGridModel::TCAGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TCAGridModel::SetCollAccess(const TCACollAccess *collAccess)
{
    m_collAccess = collAccess;
    Refresh();
}

void TCAGridModel::SetKeyNo(int keyNo)
{
    // An unchanged key causes no reset, so the view keeps its current row.
    if (keyNo == m_keyNo)
        return;
    m_keyNo = keyNo;
    Refresh();
}

void TCAGridModel::SetColumns(const QStringList &captions)
{
    beginResetModel();
    m_captions = captions;
    endResetModel();
}

void TCAGridModel::Refresh()
{
    beginResetModel();
    // The count must change between the begin and end calls, or views would hold indexes for rows
    // that are gone.
    m_rows = m_collAccess ? m_collAccess->GetCount() : 0;
    endResetModel();
}

void *TCAGridModel::ItemAt(int row) const
{
    if (!m_collAccess || row < 0 || row >= m_rows)
        return nullptr;
    return m_collAccess->GetItem(m_keyNo, row);
}

int TCAGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent, being a cell, has no rows.
    return parent.isValid() ? 0 : m_rows;
}

int TCAGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TCAGridModel::data(const QModelIndex &index, int role) const
{
    // Other roles leave before the callback runs. It still runs separately for the text and for
    // the alignment of the same cell, so it should be cheap and give the same answer each time.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    void *item = ItemAt(index.row());
    if (!item)
        return {};
    QString text;
    if (m_cellGetData)
        m_cellGetData(item, text, index.column());
    const TCACellText cell = ParseCellText(text);
    if (role == Qt::DisplayRole)
        return cell.Text;
    return QVariant::fromValue(cell.Alignment | Qt::AlignVCenter);
}

QVariant TCAGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    // Row headers, other roles and columns without a caption get the base class's answer.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vask
