/*
 * A table view that keeps its selected row and the query's current row equal in both directions,
 * and searches the query as the user types. Accepted keys extend the search string, which is
 * copied to the linked edit and passed to the data set search. Outside filter mode, navigation
 * keys, clicks and entering the grid end the search. A flag separates moves made by the query from
 * moves made by the user. Helpers keep the visible rows in place when rows come or go at the top,
 * and share measured row header sizes between grids.
 */
#include "core/ui/searchdbgrid.h"

#include "core/ui/searchedit.h"
#include "core/log/stacktrace.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace vask {

namespace {

// The keys that move about the grid (and the other control keys): typing
// starts again after them.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Pause:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

// One row of the view in scroll-bar units.
int scrollStep(QAbstractItemView *view)
{
    // Scrolling per item counts rows, scrolling per pixel counts their height; the height is
    // raised to 1 because the size hint can be negative when there is nothing to measure.
    return view->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1
                                                                          : std::max(1, view->sizeHintForRow(0));
}

// Moves the scroll bar by 'rows' once the view knows its new row count.
void shiftView(QAbstractItemView *view, int rows)
{
    // updateGeometries is a protected slot, hence the call by name. It must run first and at once:
    // the scroll bar cuts values to its range, and the old range does not yet include the new
    // rows.
    QMetaObject::invokeMethod(view, "updateGeometries", Qt::DirectConnection);
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->value() + rows * scrollStep(view));
}

// The row numbers beside the grid. The view sizes them from their text
// over and over (every reset of the rows, every new grid), and each text's
// layout is costly, so the sizes are kept for all grids, by the style, font,
// screen resolution and sort indicator they were measured with. Sections whose
// size, font or icon come from the model, and style sheets (whose rules may
// look at a section's place), are measured afresh each time.
class RowNumberHeader : public QHeaderView
{
public:
    // Copies the behaviour of the header it replaces, as a plain QHeaderView starts with other
    // defaults.
    explicit RowNumberHeader(const QHeaderView *like, QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        setSectionsClickable(like->sectionsClickable());
        setHighlightSections(like->highlightSections());
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QAbstractItemModel *m = model();
        if (!m || style()->inherits("QStyleSheetStyle")
            || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
            || m->headerData(logicalIndex, orientation(), Qt::FontRole).isValid()
            || m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        // The shared part of the key is rebuilt only when something it was made from has changed,
        // so the usual call just appends the section's text. An empty prefix means it was never
        // built or was forgotten.
        if (m_measuredWith.isEmpty() || m_sortShown != isSortIndicatorShown() || m_style != style()
            || m_font != font() || m_dpi != QPoint(logicalDpiX(), logicalDpiY())) {
            m_sortShown = isSortIndicatorShown();
            m_style = style();
            m_font = font();
            m_dpi = QPoint(logicalDpiX(), logicalDpiY());
            // Made of values and not of the header itself, so grids with the same style, font and
            // resolution find each other's sizes.
            m_measuredWith = QStringLiteral("%1|%2|%3|%4|%5|")
                                 .arg(quintptr(m_style))
                                 .arg(m_font.key())
                                 .arg(m_dpi.x())
                                 .arg(m_dpi.y())
                                 .arg(m_sortShown ? 1 : 0);
        }
        const QString key = m_measuredWith + m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        QHash<QString, QSize> &sizes = measured();
        const auto known = sizes.constFind(key);
        if (known != sizes.constEnd())
            return *known;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Row texts can go on growing, so the store is emptied as a whole at the limit; sizes
        // still needed are simply measured again.
        if (sizes.size() >= kMeasuredLimit)
            sizes.clear();
        sizes.insert(key, size);
        return size;
    }

    // A style or font let go may be followed by another at its address. The
    // viewport hears of a change first, and the header measures again there.
    bool viewportEvent(QEvent *event) override
    {
        // Forgets before the base class handles the event, since that handling may already ask for
        // sizes.
        forgetOn(event->type());
        return QHeaderView::viewportEvent(event);
    }
    bool event(QEvent *event) override
    {
        forgetOn(event->type());
        return QHeaderView::event(event);
    }

private:
    static constexpr int kMeasuredLimit = 20000;
    static QHash<QString, QSize> &measured()
    {
        static QHash<QString, QSize> sizes;
        return sizes;
    }

    void forgetOn(QEvent::Type type)
    {
        if (type == QEvent::StyleChange || type == QEvent::ApplicationFontChange) {
            // The sizes are shared, so this empties them for all grids. Other headers keep their
            // prefix and measure again at their next miss.
            measured().clear();
            m_measuredWith.clear();
        }
    }

    // The part of a size's key this header shares, and what it was made of.
    mutable QString m_measuredWith;
    mutable bool m_sortShown = false;
    // Only compared and printed as an address, never followed, so a style that is already gone
    // does no harm here.
    mutable const QStyle *m_style = nullptr;
    mutable QFont m_font;
    mutable QPoint m_dpi;
};

} // namespace

// Keeps the view steady while the query adds or drops rows at its front, and asks for earlier rows
// when the user scrolls to the top. A null query just ends the former following.
void followBrowseWindow(QAbstractItemView *view, TVxlQuery *query)
{
    const QString name = QStringLiteral("vx_browseWindow");
    // The former follower is found by its name; deleting null is fine when there was none.
    delete view->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!query)
        return;
    // The connections live with this object, so replacing it ends them.
    auto *follower = new QObject(view);
    follower->setObjectName(name);
    // The scroll bar can outlive the query, so the lambdas check a guarded pointer.
    QPointer<TVxlQuery> model(query);
    QScrollBar *bar = view->verticalScrollBar();
    QObject::connect(bar, &QAbstractSlider::actionTriggered, follower, [bar, model](int action) {
        // At this signal the slider position has already moved but the bar's value has not, so
        // value() would still give the old place.
        if (action != QAbstractSlider::SliderNoAction && model && bar->sliderPosition() <= bar->minimum()
            && model->canFetchBefore())
            model->fetchBefore();
    });
    QObject::connect(query, &QAbstractItemModel::rowsInserted, follower,
                     [view, model](const QModelIndex &, int first, int last) {
                         // Only rows put before existing ones need a shift. A first fill of 50
                         // rows has last + 1 = 50 = rowCount and is left alone; 50 rows ahead of
                         // 200 give 50 < 250 and move the bar by 50 rows.
                         if (first == 0 && model && last + 1 < model->rowCount())
                             shiftView(view, last - first + 1);
                     });
    QObject::connect(query, &QAbstractItemModel::rowsRemoved, follower,
                     [view](const QModelIndex &, int first, int last) {
                         // Losing 50 rows at the front moves the bar back by 50, so the same rows
                         // stay in sight.
                         if (first == 0)
                             shiftView(view, -(last - first + 1));
                     });
}

TSearchDBGrid::TSearchDBGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With editing off, typed characters are free for the search.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // The argument is made first, while verticalHeader() still returns the stock header to copy
    // from.
    setVerticalHeader(new RowNumberHeader(verticalHeader(), this));
    m_settings.useFilter = SearchUseFilter;
}

void TSearchDBGrid::setDataSource(TVxlQuery *dataSet)
{
    // Without this the former query would go on moving this grid's selection.
    if (m_dataSource)
        disconnect(m_dataSource, nullptr, this, nullptr);
    m_dataSource = dataSet;
    setModel(dataSet);
    // Comes after setModel because slots run in the order they were connected: the view takes in
    // new rows before the follower scrolls.
    followBrowseWindow(this, dataSet);
    if (!dataSet)
        return;
    connect(dataSet, &TVxlQuery::currentRowChanged, this, &TSearchDBGrid::followDataSet);
    // A reset clears the view's current index, yet the query sends no row change when its row
    // number stays the same, so the row is selected again here.
    connect(dataSet, &QAbstractItemModel::modelReset, this,
            [this] { followDataSet(m_dataSource->currentRow()); });
    followDataSet(dataSet->currentRow());
}

void TSearchDBGrid::followDataSet(int row)
{
    if (!m_dataSource)
        return;
    // Makes currentChanged ignore the move, which would otherwise be written back to the query.
    m_following = true;
    // Keeps the user's column, or takes the first when there is no current cell. Row -1 gives an
    // invalid index and leaves the selection as it is.
    const QModelIndex index = m_dataSource->index(row, std::max(0, currentIndex().column()));
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
    m_following = false;
}

void TSearchDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Only moves that did not come from the query are passed on to it.
    if (!m_following && m_dataSource && current.isValid())
        m_dataSource->setCurrentRow(current.row());
}

// Loads earlier rows before the base class works out the target, since that would stop at the
// first loaded row.
QModelIndex TSearchDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (m_dataSource && m_dataSource->canFetchBefore()) {
        if (action == MoveHome && (modifiers & Qt::ControlModifier)) {
            m_dataSource->First();
            return m_dataSource->index(0, std::max(0, currentIndex().column()));
        }
        const int step = action == MoveUp ? 1 : action == MovePageUp ? visibleRowCount() : 0;
        // With 20 visible rows, Page Up from row 5 reaches -15, so earlier rows are fetched first;
        // from row 30 nothing is needed.
        if (step > 0 && currentIndex().row() - step < 0)
            m_dataSource->fetchBefore();
    }
    return QTableView::moveCursor(action, modifiers);
}

// A text typed in one mode has no meaning in the other, so switching drops it together with the
// filter.
void TSearchDBGrid::setFilter(bool on)
{
    m_settings.filter = on;
    ResetSearchString();
}

// Keeps the grid's text and the linked edit alike; it starts no search by itself.
void TSearchDBGrid::setSearchString(const QString &text)
{
    m_searchString = text;
    if (m_searchEdit)
        m_searchEdit->setText(text);
}

void TSearchDBGrid::ResetSearchString()
{
    try {
        if (m_dataSource)
            m_dataSource->clearFilter();
    } catch (...) {
        // A failure is logged and goes no further, so the text below is emptied in any case.
        TStackTrace::LogException(nullptr, QStringLiteral("TSearchDBGrid"), QStringLiteral("ResetSearchString"), nullptr);
    }
    setSearchString(QString());
}

bool TSearchDBGrid::DoSearch()
{
    try {
        return RunDataSetSearch(m_dataSource, m_searchString, m_settings);
    } catch (...) {
        // An exception counts as nothing found, so it does not leave the key handler.
        return false;
    }
}

void TSearchDBGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QString text = event->text();
    // Keys that give no text or several characters leave ch null and so never count as typing.
    const QChar ch = text.size() == 1 ? text[0] : QChar();
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool printable = !ch.isNull() && ch.unicode() >= 32 && ch.isPrint()
        && !(mods & (Qt::ControlModifier | Qt::AltModifier));
    // These keys are consumed even when no search field is set, so the view's own keyboard search
    // does not start.
    if (m_speedSearch && (backspace || printable)) {
        if (!m_settings.fieldName.isEmpty()) {
            if (backspace) {
                QString shorter = m_searchString;
                shorter.chop(1);
                setSearchString(shorter);
            } else if (SearchKeyAccepted(m_dataSource ? m_dataSource->fieldKind(m_settings.fieldName)
                                                      : TVxlQuery::fkUnknown, ch)) {
                // The character stays in the text whether or not the search finds a row.
                setSearchString(m_searchString + ch);
                DoSearch();
            }
        }
        event->accept();
        return;
    }
    // Control characters such as Enter, Escape and Tab end the search before the base class acts
    // on them; in filter mode a reset would take the filter away.
    if (m_speedSearch && !ch.isNull() && ch.unicode() < 32 && !m_settings.filterMode())
        ResetSearchString();
    QTableView::keyPressEvent(event);
    // Arrows, Home and the like carry no character, so they are caught here, after the base class
    // has moved.
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        && isNavigationKey(event->key()) && !m_settings.filterMode())
        ResetSearchString();
}

void TSearchDBGrid::mousePressEvent(QMouseEvent *event)
{
    if (!m_settings.filterMode())
        ResetSearchString();
    QTableView::mousePressEvent(event);
}

void TSearchDBGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Coming back from another window or a popup is no entering of the grid.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!m_settings.filterMode())
        ResetSearchString();
    else if (m_searchEdit)
        m_searchString = m_searchEdit->text();
}

// Whole rows at the default height, at least 1: 205 pixels at 20 each give 10.
int TSearchDBGrid::visibleRowCount() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight);
}

// Moves the current row instead of scrolling. Only the direction of the turn counts, not its size.
void TSearchDBGrid::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (!m_dataSource || delta == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    int rows = 1;
    if (delta < 0) {
        // Turning towards the user goes down. Ctrl moves a page less one row, so 10 visible rows
        // give 9.
        rows = ctrl ? visibleRowCount() - 1 : shift ? 2 : 1;
    } else {
        rows = (ctrl && !shift && !alt) ? visibleRowCount() - 1 : shift ? 2 : 1;
        rows = -rows;
    }
    // False means the row did not change, as at either end; the view may then scroll.
    if (m_dataSource->MoveBy(rows))
        event->accept();
    else
        QTableView::wheelEvent(event);
}

} // namespace vask
