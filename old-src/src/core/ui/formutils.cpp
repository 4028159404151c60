/*
 * Window and form helpers built on Qt's list of top-level widgets: finding the main window,
 * bringing a window to the front, showing a form over a dark layer, giving form labels their
 * buddies and loading PNG resources into labels. They keep no state between calls. The lookups
 * answer null or false when nothing fits, while a resource that cannot be loaded raises an
 * exception.
 */
#include "core/ui/formutils.h"

#include "core/ui/guiutils.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>

#include <memory>
#include <stdexcept>

namespace vask {

namespace {

// Searches depth first in layout order, so a nested layout is finished before the next item is
// tried. Spacers have neither widget nor layout and are passed over.
QWidget *firstFocusable(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget(); w && w->focusPolicy() != Qt::NoFocus)
            return w;
        if (QLayout *inner = item->layout())
            if (QWidget *w = firstFocusable(inner))
                return w;
    }
    return nullptr;
}

} // namespace

void buddyLayoutRows(QFormLayout *form)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        auto *l = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
        // A buddy set by hand stays. A row without a label, or whose field is a plain widget, is
        // left to QFormLayout.
        if (l && !l->buddy() && field && field->layout())
            if (QWidget *w = firstFocusable(field->layout()))
                l->setBuddy(w);
    }
}

QWidget *MainForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

int ShowFormDimmed(QWidget *form, bool dim, bool center, bool modal)
{
    if (!form)
        return 0;
    // The unique_ptr removes the layer on each way out, also when exec() throws.
    std::unique_ptr<QWidget> layer(new QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool));
    if (dim) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        layer->setAttribute(Qt::WA_StyledBackground);
        layer->setStyleSheet(QStringLiteral("background-color: black;"));
        layer->setWindowOpacity(200.0 / 255.0);
        layer->setGeometry(area);
        layer->show();
        if (center) {
            // The frame's size counts, not just the client area: a 784 x 145 form on a 1920 x 1080
            // screen goes to (568,467).
            const QSize size = form->frameGeometry().size();
            form->move(area.x() + (layer->width() - size.width()) / 2,
                       area.y() + (layer->height() - size.height()) / 2);
        }
    }
    if (modal) {
        // A form that is no QDialog falls through to the plain show and gives 0, even with
        // 'modal'.
        if (auto *dialog = qobject_cast<QDialog *>(form))
            return dialog->exec();
    }
    form->show();
    return 0;
}

void LoadPngResource(const QString &resName, bool resize, QLabel *image)
{
    QImage png;
    if (!png.load(QStringLiteral(":/") + resName, "PNG"))
        throw EResNotFound("Nie znaleziono zasobu " + resName.toStdString());
    // Uses the label's size at the moment of the call, so the label should be laid out already;
    // with a side below 1 the picture keeps its own size.
    if (resize && image)
        ResizePng(png, image->width(), image->height());
    if (image)
        image->setPixmap(QPixmap::fromImage(png));
}

bool ForceForegroundWindow(QWidget *window)
{
    if (!window)
        return false;
    QWidget *top = window->window();
    if (top->isMinimized())
        top->showNormal();
    if (top->isActiveWindow())
        return true;
    top->raise();
    top->activateWindow();
    // Activation is only a request to the window system; its answer arrives as an event, so events
    // must run before the state is read.
    QApplication::processEvents();
    return top->isActiveWindow();
}

bool ActivateWindowByCaption(const QString &caption)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, so a visible one with the same caption further on can
        // still match.
        if (!w->isVisible() && !w->isMinimized())
            continue;
        if (w->windowTitle() != caption)
            continue;
        if (w->isMinimized()) {
            w->showNormal();
            return !w->isMinimized();
        }
        return ForceForegroundWindow(w);
    }
    return false;
}

} // namespace vask
