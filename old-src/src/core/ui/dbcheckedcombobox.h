#pragma once

// A multi-select combo box over a data set: the drop-down lists the display
// texts of the data set's rows, sorted, each with a check box; the program
// reads back the ids of the checked rows as a list or as a text ready for an
// SQL IN list. With nothing checked the box shows its empty text, which
// stands for all rows. A click on an item of the open list toggles it and
// leaves the list open; the context menu checks all, none or the others.
//
// The data set is read in RefreshData (never on its own) and closed after
// it; a duplicate text or id or a missing field raises EDBCheckedComboError.

#include "core/ui/dbcheckedcombologic.h"

#include <QComboBox>
#include <QPointer>

class QStandardItemModel;

namespace vask {

class TDBCheckedComboBox : public QComboBox
{
    Q_OBJECT

public:
    // The parent's font; no data until RefreshData; the empty text shown.
    explicit TDBCheckedComboBox(QWidget *parent);
    ~TDBCheckedComboBox() override;

    QString EmptyText() const { return m_emptyText; }
    // Only stores the text; the shown text follows at the next change.
    void setEmptyText(const QString &text) { m_emptyText = text; }
    TVxlQuery *DataSource() const { return m_dataSource; }
    // Not owned; forgotten when it is destroyed.
    void setDataSource(TVxlQuery *source) { m_dataSource = source; }
    QString DataFieldName() const { return m_dataFieldName; }
    void setDataFieldName(const QString &name) { m_dataFieldName = name; }
    QString DisplayFieldName() const { return m_displayFieldName; }
    void setDisplayFieldName(const QString &name) { m_displayFieldName = name; }
    QChar Delimiter() const { return m_delimiter; }
    void setDelimiter(QChar d) { m_delimiter = d; }

    // Loads the data set, rebuilds the items (none checked) and shows the
    // text for them.
    void RefreshData();
    // The ids of the checked items in item order, and as text joined by the
    // delimiter (empty when none is checked).
    QList<qint32> GetCheckedDataItems() const;
    QString GetCheckedDataItemsStr() const;

    bool Checked(int item) const;
    void setChecked(int item, bool checked);
    int CheckedCount() const;
    void CheckAll();
    void UncheckAll();
    void InvertAll();
    // The text the box shows now.
    QString Text() const { return m_text; }

    const DBCheckedComboLogic &Logic() const { return m_logic; }

signals:
    // A check changed; the shown text is already the new one.
    void Changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList checkedTexts() const;
    void change();
    void setAll(int how);

    DBCheckedComboLogic m_logic;
    QStandardItemModel *m_model = nullptr;
    QPointer<TVxlQuery> m_dataSource;
    QString m_dataFieldName;
    QString m_displayFieldName;
    QString m_emptyText;
    QChar m_delimiter = QLatin1Char(',');
    QString m_text;
    bool m_rebuilding = false;
};

} // namespace vask
