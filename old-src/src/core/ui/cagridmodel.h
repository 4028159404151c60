#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {

class TPtrCollection;

// The record collection a TCAGrid shows: its items in the order of one of its
// keys. Item pointers belong to the collection.
class TCACollAccess
{
public:
    virtual ~TCACollAccess() = default;
    virtual int GetCount() const = 0;
    virtual int GetKeyCount() const { return 1; }
    // Item 'index' (0-based) in the order of key 'keyNo'; null outside the range.
    virtual void *GetItem(int keyNo, int index) const = 0;
};

// A TPtrCollection in its own order (key 0 only).
class TPtrCollAccess : public TCACollAccess
{
public:
    explicit TPtrCollAccess(const TPtrCollection *collection) : m_collection(collection) {}
    int GetCount() const override;
    void *GetItem(int keyNo, int index) const override;

private:
    const TPtrCollection *m_collection;
};

// The alignment markers a cell text may start with; the marker is not shown.
inline constexpr QChar kCellCentre = QChar(3);
inline constexpr QChar kCellRight = QChar(18);
inline constexpr QChar kCellLeft = QChar(12);

struct TCACellText
{
    QString Text;              // without its marker
    Qt::Alignment Alignment;   // horizontal part; always vertically centred
};

// Character 3 centres, 18 aligns right, 12 or no marker aligns left.
TCACellText ParseCellText(const QString &text);

// The rows of a TCAGrid: one per item of the collection in the order of the
// chosen key, cells asked for when shown through OnCellGetData.
class TCAGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using CellGetData = std::function<void(void *item, QString &text, int column)>;

    explicit TCAGridModel(QObject *parent = nullptr);

    void SetCollAccess(const TCACollAccess *collAccess);
    const TCACollAccess *CollAccess() const { return m_collAccess; }
    void SetKeyNo(int keyNo);
    int KeyNo() const { return m_keyNo; }
    void SetColumns(const QStringList &captions);
    void SetCellGetData(CellGetData handler) { m_cellGetData = std::move(handler); }
    // Reads the collection's size again and redraws every row.
    void Refresh();
    void *ItemAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TCACollAccess *m_collAccess = nullptr;
    CellGetData m_cellGetData;
    QStringList m_captions;
    int m_keyNo = 0;
    int m_rows = 0;
};

} // namespace vask
