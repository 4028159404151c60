#pragma once

#include "core/ui/datasetsearch.h"

#include <QLineEdit>
#include <QTimer>

namespace vask {

// A search box bound to a dataset: 700 ms after the last keystroke (while it
// has the focus) it restricts the dataset to the rows whose field contains the
// text, or, without filter mode, moves to the first matching row. A text set
// by code while it has no focus searches at once. The typed text is always
// bound as a value, never written into the statement.
class TSearchEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TSearchEdit(QWidget *parent = nullptr);
    ~TSearchEdit() override;

    TVxlQuery *DataSource() const { return m_dataSource; }
    void setDataSource(TVxlQuery *dataSet) { m_dataSource = dataSet; }
    QString SearchFieldName() const { return m_settings.fieldName; }
    void setSearchFieldName(const QString &name) { m_settings.fieldName = name; }
    TVxlQuery::LocateOptions LocateOptions() const { return m_settings.locateOptions; }
    void setLocateOptions(TVxlQuery::LocateOptions options) { m_settings.locateOptions = options; }
    bool Filter() const { return m_settings.filter; }
    void setFilter(bool on) { m_settings.filter = on; }
    bool SzukajTylkoCyfry() const { return m_settings.digitsOnly; }
    void setSzukajTylkoCyfry(bool on) { m_settings.digitsOnly = on; }
    int MinSearchString() const { return m_settings.minSearchString; }
    void setMinSearchString(int length) { m_settings.minSearchString = length; }
    // Copied from SearchUseFilter when the edit is made.
    bool UseFilter() const { return m_settings.useFilter; }
    void setUseFilter(bool on) { m_settings.useFilter = on; }

    // Empties the text and searches once (which removes a filter).
    void ClearSearch();
    // Runs the search now; true when one ran.
    bool DoSearch();

    // The delay after the last keystroke (700 ms); tests shorten it.
    QTimer *SzukajTO() { return &m_timer; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Change();

    TVxlQuery *m_dataSource = nullptr;
    TSearchSettings m_settings;
    QTimer m_timer;
    bool m_changeOn = true;
};

} // namespace vask
