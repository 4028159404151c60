#pragma once

#include "core/ui/vxlquery.h"

#include <QComboBox>

namespace vask {

// A lookup combo over a list query: it shows the list's display field and
// holds the key field's value of the chosen row. A click on the closed combo
// always opens its list; while the list is open, Enter takes the choice and
// Escape drops it, and either key then still reaches the form, so its default
// or cancel button acts as well.
class TDBLookupComboVelox : public QComboBox
{
    Q_OBJECT

public:
    explicit TDBLookupComboVelox(QWidget *parent = nullptr);

    void setLookup(TVxlQuery *list, const QString &keyField, const QString &displayField);
    QVariant KeyValue() const;
    // Chooses the row holding 'key'; false (and no choice) when none does.
    bool setKeyValue(const QVariant &key);

    // Tab in the open list acts as Enter.
    bool TabSelects = false;

    bool ListVisible() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void passToForm(int key);

    TVxlQuery *m_list = nullptr;
    int m_keyColumn = -1;
};

} // namespace vask
