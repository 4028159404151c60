/*
 * Searches a dataset as the user types. With the focus in the box each change restarts m_timer,
 * whose timeout runs the search; a change without the focus runs it at once. Both paths end in
 * DoSearch.
 */
#include "core/ui/searchedit.h"

#include <QKeyEvent>

namespace vask {

TSearchEdit::TSearchEdit(QWidget *parent) : QLineEdit(parent)
{
    m_timer.setInterval(700);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timer.stop();
        DoSearch();
    });
    m_settings.useFilter = SearchUseFilter;
    connect(this, &QLineEdit::textChanged, this, &TSearchEdit::Change);
}

TSearchEdit::~TSearchEdit() { m_timer.stop(); }

void TSearchEdit::Change()
{
    if (!m_changeOn)
        return;
    if (hasFocus()) {
        m_timer.stop();
        m_timer.start();
    } else {
        DoSearch();
    }
}

void TSearchEdit::ClearSearch()
{
    // The flag keeps Change from reacting to clear(); otherwise one call could search twice.
    m_changeOn = false;
    clear();
    m_timer.stop();
    DoSearch();
    m_changeOn = true;
}

bool TSearchEdit::DoSearch()
{
    try {
        return RunDataSetSearch(m_dataSource, text(), m_settings);
    } catch (...) {
        // An exception ends here and counts as no search, so it cannot escape into Qt's event
        // handling.
        return false;
    }
}

void TSearchEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_dataSource && !m_settings.fieldName.isEmpty() && event->text().size() == 1) {
        const QChar key = event->text()[0];
        // Character 8 is Backspace; other control characters skip the check.
        const bool typed = key.isPrint() || key == QChar(8);
        if (typed && !SearchKeyAccepted(m_dataSource->fieldKind(m_settings.fieldName), key)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vask
