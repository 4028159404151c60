#include "core/ui/screenfit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vask {

namespace {

// Title bar and borders of a window that is not mapped yet, whose frame is unknown.
constexpr int kFrameTop = 32;
constexpr int kFrameSide = 8;

} // namespace

ScrollPage::ScrollPage(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setWidget(content);
}

QSize ScrollPage::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // Room for a scroll bar, so that a page cut in one direction does not also need the other.
    const int bar = verticalScrollBar()->sizeHint().width();
    return content->sizeHint() + QSize(bar, 0);
}

QSize ScrollPage::minimumSizeHint() const
{
    const QWidget *content = widget();
    const int bar = verticalScrollBar()->sizeHint().width();
    // As wide as the content needs (its fields stay readable), as short as a few lines.
    const int width = content ? content->minimumSizeHint().width() + bar : 0;
    return {width, 6 * fontMetrics().height()};
}

namespace {

QRect freeArea(const QWidget *window)
{
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Left, top, right and bottom of the frame the window manager adds.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    return {kFrameSide, kFrameTop, kFrameSide, kFrameSide};
}

} // namespace

QSize usableScreenSize(const QWidget *window)
{
    const QRect free = freeArea(window);
    const QMargins m = window ? frameOf(window) : QMargins(kFrameSide, kFrameTop, kFrameSide, kFrameSide);
    return {free.width() - m.left() - m.right(), free.height() - m.top() - m.bottom()};
}

void fitOnScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QSize room = usableScreenSize(window);
    QLayout *layout = window->layout();
    if (layout
        && (layout->totalMinimumSize().height() > room.height() || layout->totalMinimumSize().width() > room.width())) {
        // The layout moves to a page inside a scroll area that takes the window's place.
        auto *content = new QWidget;
        content->setLayout(layout);
        auto *outer = new QVBoxLayout(window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(new ScrollPage(content, window));
        // Sets the window's least size anew, which the old layout had made the whole content's.
        outer->activate();
    }
    // A window nobody sized takes its whole size hint where there is room (Qt
    // stops a new window at two thirds of the screen).
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size()
                                                                : window->sizeHint().expandedTo(window->size());
    const QSize size = wanted.boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room));
    const QMargins m = frameOf(window);
    QPoint at = window->frameGeometry().topLeft();
    if (size != window->size()) {
        // Resized about its centre, so that a centred dialog stays centred.
        at += QPoint(window->width() - size.width(), window->height() - size.height()) / 2;
        window->resize(size);
    }
    // The frame kept on the free area.
    const QRect free = freeArea(window);
    const QSize outerSize = size.grownBy(m);
    at.setX(qBound(free.left(), at.x(), qMax(free.left(), free.right() + 1 - outerSize.width())));
    at.setY(qBound(free.top(), at.y(), qMax(free.top(), free.bottom() + 1 - outerSize.height())));
    if (at != window->frameGeometry().topLeft())
        window->move(at);
}

} // namespace vask
