/*
 * SaveWindowLayout and RestoreWindowLayout mirror each other: both take the settings key from
 * keyOf and number the grids through headersOf, so widths come back to the right grid only while
 * both walk the window the same way. RememberWindowLayout ties them to a window's life: it
 * restores at once, queues a second pass over the widths, and leaves a LayoutKeeper behind that
 * saves on the close event. Saving and restoring both end before touching the store when the frame
 * is null, holds no widget or gives an empty key.
 */
#include "core/ui/windowlayout.h"

#include "core/settings/regaccess.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

namespace vask {

namespace {

QString keyOf(const QWidget *window)
{
    QString name = QString::fromLatin1(window->metaObject()->className());
    // Cuts the namespaces off: "vask::TfSales" gives "TfSales". Without a colon lastIndexOf
    // answers -1 and the whole name stays.
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (name.startsWith(QLatin1Char('Q')))
        return {}; // a plain Qt widget: no window of its own to remember
    return QStringLiteral("Okna\\") + name;
}

// The column headers of the window's grids, in the order of their creation.
QList<QHeaderView *> headersOf(QWidget *window)
{
    QList<QHeaderView *> out;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        QHeaderView *h = nullptr;
        if (auto *table = qobject_cast<QTableView *>(view))
            h = table->horizontalHeader();
        else if (auto *tree = qobject_cast<QTreeView *>(view))
            h = tree->header();
        // titleOf reads through the header's model, so a header without one is left out, and the
        // grid numbers count only those that have one.
        if (h && h->model())
            out << h;
    }
    return out;
}

QString titleOf(const QHeaderView *h, int logical)
{
    return h->model()->headerData(logical, Qt::Horizontal).toString();
}

void restoreColumns(QWidget *window, TRegAccess &store, const QString &key)
{
    const QList<QHeaderView *> headers = headersOf(window);
    for (int n = 0; n < headers.size(); ++n) {
        const QString kept = store.ReadString(key, QStringLiteral("Kolumny%1").arg(n + 1), QString());
        if (kept.isEmpty())
            continue;
        QHash<QString, int> widths;
        for (const QString &line : kept.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Splitting at the last tab lets a title hold tabs itself: "Price\t80" gives the title
            // "Price" and the width 80. A line without a tab gives -1 and fails the test below.
            const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
            bool ok = false;
            const int w = line.mid(tab + 1).toInt(&ok);
            if (tab > 0 && ok && w > 0)
                widths.insert(line.left(tab), w);
        }
        QHeaderView *h = headers.at(n);
        // Widths are looked up by title, not by position. Sections in another resize mode keep the
        // size the header gives them, and a title with nothing kept is left alone.
        for (int c = 0; c < h->count(); ++c)
            if (const auto it = widths.constFind(titleOf(h, c));
                it != widths.constEnd() && h->sectionResizeMode(c) == QHeaderView::Interactive)
                h->resizeSection(c, *it);
    }
}

class LayoutKeeper : public QObject
{
public:
    // The frame is the parent, so the keeper is deleted along with it and needs no other owner.
    // The filter sits on the widget the frame holds at this moment.
    LayoutKeeper(QMdiSubWindow *frame, TRegAccess &store) : QObject(frame), m_frame(frame), m_store(store)
    {
        if (QWidget *w = frame->widget())
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Asked to close: kept now, while its grids are whole (a refusal changes nothing kept).
        if (event->type() == QEvent::Close)
            SaveWindowLayout(m_frame, m_store);
        // The event is passed on in every case, so the window itself still decides whether it
        // closes.
        return false;
    }

private:
    QMdiSubWindow *m_frame;
    TRegAccess &m_store;
};

} // namespace

void RestoreWindowLayout(QMdiSubWindow *frame, TRegAccess &store)
{
    QWidget *window = frame ? frame->widget() : nullptr;
    const QString key = window ? keyOf(window) : QString();
    if (key.isEmpty())
        return;
    const int w = store.ReadInteger(key, QStringLiteral("Szerokosc"), 0);
    const int h = store.ReadInteger(key, QStringLiteral("Wysokosc"), 0);
    // A zero from either read means no usable size. The minimum is applied to each side
    // separately: 300 x 200 kept against a minimum of 400 x 150 gives 400 x 200.
    if (w > 0 && h > 0 && !(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        frame->resize(QSize(w, h).expandedTo(frame->minimumSizeHint()));
    restoreColumns(window, store, key);
}

void SaveWindowLayout(const QMdiSubWindow *frame, TRegAccess &store)
{
    QWidget *window = frame ? frame->widget() : nullptr;
    const QString key = window ? keyOf(window) : QString();
    if (key.isEmpty())
        return;
    if (!frame->isMaximized() && !frame->isMinimized()) {
        store.WriteInteger(key, QStringLiteral("Szerokosc"), frame->width());
        store.WriteInteger(key, QStringLiteral("Wysokosc"), frame->height());
    }
    const QList<QHeaderView *> headers = headersOf(window);
    for (int n = 0; n < headers.size(); ++n) {
        const QHeaderView *h = headers.at(n);
        QStringList lines;
        // An untitled column could not be found again by title, and a hidden one reports a size of
        // 0. A grid left with no lines stores an empty text, which restoreColumns skips.
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && !titleOf(h, c).isEmpty())
                lines << titleOf(h, c) + QLatin1Char('\t') + QString::number(h->sectionSize(c));
        store.WriteString(key, QStringLiteral("Kolumny%1").arg(n + 1), lines.join(QLatin1Char('\n')));
    }
}

void RememberWindowLayout(QMdiSubWindow *frame, TRegAccess &store)
{
    RestoreWindowLayout(frame, store);
    // The widths once more after the window's first turn of the event loop,
    // in which its grids get their titles fitted and their rows.
    QTimer::singleShot(0, frame, [frame, &store] {
        // With the frame as the timer's context the call is dropped if the frame is destroyed
        // first; the widget is asked for again because it may have changed by then.
        if (QWidget *w = frame->widget(); w && !keyOf(w).isEmpty())
            restoreColumns(w, store, keyOf(w));
    });
    new LayoutKeeper(frame, store);
}

} // namespace vask
