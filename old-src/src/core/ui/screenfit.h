#pragma once

#include <QScrollArea>

namespace vask {

// A page that scrolls only when its window cannot be as tall (or wide) as the
// page's content: unlike a plain QScrollArea, whose size hint stops at about
// 24 lines, it asks for the whole content, so that a dialog on a large screen
// shows everything and one on a small screen scrolls. It takes 'content'.
class ScrollPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollPage(QWidget *content, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// The largest size a window may have on its screen: the screen's free area
// less the window manager's title bar and borders (as measured once the window
// has been shown, estimated before).
QSize usableScreenSize(const QWidget *window);

// Keeps a top-level window, frame included, on its screen's free area: a
// larger one is made smaller and moved in; one that nobody sized gets its
// whole size hint where the screen has room for it. When its layout cannot become that small, its content
// moves into a ScrollPage first, so that every part of it can still be
// reached. Called before the window is first shown.
void fitOnScreen(QWidget *window);

} // namespace vask
