#pragma once

#include "core/ui/datasetsearch.h"

#include <QTableView>

namespace vask {

class TSearchEdit;

// Lets 'view' scroll up past the first row its browse query holds: reaching
// the top fetches the rows before it, and rows fetched or dropped above the
// view keep the rows it shows in place. A later call replaces the earlier one.
void followBrowseWindow(QAbstractItemView *view, TVxlQuery *query);

// A data grid over a query in which typing builds a search text that
// restricts or locates the rows like TSearchEdit does, optionally mirrored
// into a linked search edit. Navigation keys, clicks and entering the grid
// start the text again, except in filter mode, where the typed filter stays
// until Backspace removes it. Tab and Enter are left to the form.
class TSearchDBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TSearchDBGrid(QWidget *parent = nullptr);

    TVxlQuery *DataSource() const { return m_dataSource; }
    void setDataSource(TVxlQuery *dataSet);
    TSearchEdit *SearchEdit() const { return m_searchEdit; }
    void setSearchEdit(TSearchEdit *edit) { m_searchEdit = edit; }
    bool SpeedSearch() const { return m_speedSearch; }
    void setSpeedSearch(bool on) { m_speedSearch = on; }
    QString SearchFieldName() const { return m_settings.fieldName; }
    void setSearchFieldName(const QString &name) { m_settings.fieldName = name; }
    TVxlQuery::LocateOptions LocateOptions() const { return m_settings.locateOptions; }
    void setLocateOptions(TVxlQuery::LocateOptions options) { m_settings.locateOptions = options; }
    bool Filter() const { return m_settings.filter; }
    void setFilter(bool on);
    bool SzukajTylkoCyfry() const { return m_settings.digitsOnly; }
    void setSzukajTylkoCyfry(bool on) { m_settings.digitsOnly = on; }
    int MinSearchString() const { return m_settings.minSearchString; }
    void setMinSearchString(int length) { m_settings.minSearchString = length; }
    bool UseFilter() const { return m_settings.useFilter; }
    void setUseFilter(bool on) { m_settings.useFilter = on; }

    QString SearchString() const { return m_searchString; }
    // Removes the dataset's filter and empties the search text.
    void ResetSearchString();
    bool DoSearch();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // Up and Page Up at the top of the rows held fetch the rows before them;
    // Ctrl+Home goes to the first row of the result.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void setSearchString(const QString &text);
    void followDataSet(int row);
    int visibleRowCount() const;

    TVxlQuery *m_dataSource = nullptr;
    TSearchEdit *m_searchEdit = nullptr;
    bool m_speedSearch = false;
    TSearchSettings m_settings;
    QString m_searchString;
    bool m_following = false;
};

} // namespace vask
