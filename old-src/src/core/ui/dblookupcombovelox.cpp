/*
 * Ties a combo box to a list query so that the chosen row and the query's current row move
 * together. setLookup connects the two and must come before the key methods can give a result.
 * Keys pressed in the open list are caught in eventFilter, which closes the list and sends the key
 * on to the window.
 */
#include "core/ui/dblookupcombovelox.h"

#include "core/ui/searchdbgrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace vask {

TDBLookupComboVelox::TDBLookupComboVelox(QWidget *parent) : QComboBox(parent)
{
    view()->installEventFilter(this);
    // The chosen row is the list's current row, which the list never drops.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Clearing the choice gives -1 and leaves the query on its row.
        if (m_list && row >= 0)
            m_list->setCurrentRow(row);
    });
}

void TDBLookupComboVelox::setLookup(TVxlQuery *list, const QString &keyField, const QString &displayField)
{
    m_list = list;
    setModel(list);
    followBrowseWindow(view(), list);
    m_keyColumn = list ? list->fieldIndex(keyField) : -1;
    if (list) {
        const int display = list->fieldIndex(displayField);
        // An unknown display field falls back to the first column.
        setModelColumn(display >= 0 ? display : 0);
    }
    setCurrentIndex(-1);
}

QVariant TDBLookupComboVelox::KeyValue() const
{
    if (!m_list || m_keyColumn < 0 || currentIndex() < 0)
        return {};
    return m_list->data(m_list->index(currentIndex(), m_keyColumn));
}

bool TDBLookupComboVelox::setKeyValue(const QVariant &key)
{
    // The list finds the key itself: it may lie beyond the rows it holds.
    if (m_list && m_keyColumn >= 0 && !key.isNull()
        && m_list->Locate(m_list->record().fieldName(m_keyColumn), key, {})) {
        // Locate has already moved the query, so its current row is the index to choose.
        setCurrentIndex(m_list->currentRow());
        return true;
    }
    setCurrentIndex(-1);
    return false;
}

bool TDBLookupComboVelox::ListVisible() const { return view()->isVisible(); }

void TDBLookupComboVelox::mousePressEvent(QMouseEvent *event)
{
    const bool wasOpen = ListVisible();
    QComboBox::mousePressEvent(event);
    // Opens the list only if the base class has not done so; a press that found it open does not
    // open it again.
    if (hasFocus() && !wasOpen && !ListVisible())
        showPopup();
}

void TDBLookupComboVelox::passToForm(int key)
{
    QWidget *form = window();
    // A combo box that is its own window has no form to tell.
    if (!form || form == this)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form, &press);
}

bool TDBLookupComboVelox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        int k = key->key();
        // From here on Tab counts as Return, and the form receives Return as well.
        if (k == Qt::Key_Tab && TabSelects)
            k = Qt::Key_Return;
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            const QModelIndex chosen = view()->currentIndex();
            if (chosen.isValid())
                setCurrentIndex(chosen.row());
            hidePopup();
            passToForm(k);
            return true;
        }
        if (k == Qt::Key_Escape) {
            hidePopup();
            // The index is not touched, so the earlier choice stays.
            passToForm(k);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace vask
