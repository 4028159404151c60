/*
 * Runs the single please-wait window of the process, with its text, optional progress bar and
 * Cancel button. ShowWaitingWin makes or refreshes it, and ShowWaitingProgress builds on that by
 * adding the bar that StepWaitingProgress then moves. The caller works on the GUI thread, so these
 * functions repaint and run pending events themselves; that is also how a Cancel click gets
 * through to WaitingCanceled. Hiding keeps the window for the next job, and FreeWaitingWin deletes
 * it.
 */
#include "core/ui/fwaitingwindow.h"

#include "core/settings/multilangman.h"
#include "core/ui/formutils.h"
#include "core/ui/guiutils.h"
#include "core/util/appglobals.h"
#include "core/log/stacktrace.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask {

namespace {

// Turns null if the window is destroyed in some other way, so the functions below test it before
// use.
QPointer<TFWaitingWin> g_window;

// Blanks and control characters go from both ends.
QString trimmedText(const QString &text)
{
    // Drops characters with codes up to 32 at the ends and keeps those inside; a text of blanks
    // alone comes back empty.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from].unicode() <= 32)
        ++from;
    while (to > from && text[to - 1].unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

QFrame *blackRule(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFixedHeight(3);
    // Without this the black set in the palette would not be painted.
    rule->setAutoFillBackground(true);
    QPalette p = rule->palette();
    p.setColor(QPalette::Window, Qt::black);
    rule->setPalette(p);
    return rule;
}

} // namespace

TFWaitingWin::TFWaitingWin(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("VASK"));
    // CustomizeWindowHint switches off the default title-bar buttons, leaving a caption with no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(784, 145);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(blackRule(this));
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(Panel1, 1);
    outer->addWidget(blackRule(this));

    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 12);
    panel->setSpacing(0);
    ActivityIndicator = new QProgressBar(Panel1);
    ActivityIndicator->setRange(0, 0);  // runs as a busy indicator
    ActivityIndicator->setTextVisible(false);
    ActivityIndicator->hide();
    Info = new QLabel(Panel1);
    Info->setAlignment(Qt::AlignCenter);
    Info->setWordWrap(true);
    Info->setContentsMargins(6, 6, 6, 6);
    LabelTimer = new QLabel(Panel1);
    LabelTimer->setFixedHeight(10);
    LabelTimer->setAlignment(Qt::AlignCenter);
    pa1 = new QWidget(Panel1);
    pa1->setFixedHeight(36);
    panel->addWidget(Info, 1);
    panel->addWidget(ActivityIndicator);
    panel->addWidget(LabelTimer);
    panel->addWidget(pa1);

    auto *bar = new QHBoxLayout(pa1);
    bar->setContentsMargins(12, 0, 12, 0);
    pbProgress = new QProgressBar(pa1);
    pbProgress->hide();
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), pa1);
    btnCancel->setFixedSize(108, 27);
    bar->addWidget(pbProgress, 1);
    // While the bar is shown, its stretch of 1 takes the free width; with the bar hidden, this
    // spacer keeps Cancel at the right edge.
    bar->addStretch(0);
    bar->addWidget(btnCancel);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    // The window's own look; the common base's creation is not used here.
    ModernStyle = true;
    setWindowTitle(MainTexts().sInformacja);
    // These colours are shared by the whole process, so building this window also changes what
    // other code reads from them.
    CurrentFormColors.background = HtmlColorToColor(QStringLiteral("#B4B4B4"));
    CurrentFormColors.text = HtmlColorToColor(QStringLiteral("#000000"));
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(CurrentFormColors.background));
    p.setColor(QPalette::WindowText, toQColor(CurrentFormColors.text));
    setPalette(p);
    setAutoFillBackground(true);
    // Kept apart from the widget's current font so that ShowWaitingWin can return to it after a
    // call with parentFont.
    m_designFont = QFont(QStringLiteral("Segoe UI"));
    m_designFont.setPixelSize(19);
    m_designFont.setStyleStrategy(QFont::PreferAntialias);
    setFont(m_designFont);
    btnCancel->setText(MainTexts().sAnuluj);
}

// Starts a fresh run on becoming visible: a Cancel from an earlier job is forgotten and BeginT is
// set to now. The label's font follows the main window's width, 17 pixels at 1599 and 24 at 1600;
// without a main window it stays as it was.
void TFWaitingWin::showEvent(QShowEvent *event)
{
    FCanceled = false;
    BeginT = QDateTime::currentDateTime();
    if (QWidget *main = MainForm()) {
        QFont f = Info->font();
        f.setPixelSize(main->width() < 1600 ? 17 : 24);
        Info->setFont(f);
    }
    QDialog::showEvent(event);
}

TFWaitingWin *WaitingWin() { return g_window; }

bool ShowWaitingWin(const QString &text, bool parentFont, bool dimmed, TFormStyle formStyle)
{
    try {
        if (!g_window)
            g_window = new TFWaitingWin(nullptr);
        TFWaitingWin *w = g_window;
        // Both are hidden on each call, so a plain message never shows the remains of an earlier
        // progress run; ShowWaitingProgress brings them back afterwards.
        w->pbProgress->hide();
        w->btnCancel->hide();
        const QString shown = text.isEmpty() ? MainTexts().sProszeCzekac : text;
        w->Info->setText(trimmedText(shown));
        w->setFont(parentFont ? QApplication::font() : w->designFont());

        const quint8 kind = RodzajAplikacji;
        auto *panel = qobject_cast<QVBoxLayout *>(w->Panel1->layout());
        // Kind 0 always gets the busy indicator, kind 1 only with a short text: 32 characters show
        // it, 33 do not. The length is taken before trimming. In the other cases the text has the
        // panel to itself.
        if (kind == 0 || (kind == 1 && shown.size() <= 32)) {
            w->Info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            w->Info->setFixedHeight(50);
            panel->setStretchFactor(w->Info, 0);
            w->ActivityIndicator->show();
        } else {
            w->Info->setAlignment(Qt::AlignCenter);
            // setFixedHeight in the other branch sets both limits to 50, so both have to be
            // released here for the label to grow again.
            w->Info->setMinimumHeight(0);
            w->Info->setMaximumHeight(QWIDGETSIZE_MAX);
            panel->setStretchFactor(w->Info, 1);
            w->ActivityIndicator->hide();
        }

        // Shown, the window is top-most whatever the style asked; the flag is
        // set only while hidden, as changing it re-creates the window.
        Q_UNUSED(formStyle);
        if (!w->isVisible())
            w->setWindowFlag(Qt::WindowStaysOnTopHint, true);

        // Being visible already means some earlier call opened it; false tells this caller so.
        // repaint() draws the new text at once, without waiting for the event loop.
        if (w->isVisible()) {
            w->repaint();
            w->raise();
            return false;
        }
        if (dimmed) {
            ShowFormDimmed(w, true, true, false);
        } else {
            w->show();
            w->raise();
        }
        w->repaint();
        return true;
    } catch (...) {
        // A failure looks the same to the caller as a window that was already up, and no exception
        // leaves this function.
        return false;
    }
}

void ShowWaitingProgress(const QString &text, bool showCancel, int max)
{
    ShowWaitingWin(text, false, false, fsNormal);
    TFWaitingWin *w = g_window;
    // The result of ShowWaitingWin cannot decide this, being false both for a failure and for a
    // window already visible, so the window itself is asked.
    if (!w || !w->isVisible())
        return;
    // With 'max' 0 the range is 0 to 0, which QProgressBar draws as a busy indicator.
    w->pbProgress->setRange(0, max);
    w->btnCancel->setVisible(showCancel);
    w->pbProgress->setValue(0);
    w->pbProgress->show();
    QCoreApplication::processEvents();
    w->raise();
}

void StepWaitingProgress(const QString &text, int step)
{
    TFWaitingWin *w = g_window;
    // isHidden() tells whether the bar itself was hidden, as ShowWaitingWin does, so steps do
    // nothing on a plain message window.
    if (!w || !w->isVisible() || w->pbProgress->isHidden())
        return;
    const QString trimmed = trimmedText(text);
    // Trimmed before the test, so blanks alone also give the default text.
    w->Info->setText(trimmed.isEmpty() ? MainTexts().sProszeCzekac : trimmed);
    // QProgressBar ignores values outside its range: at 9 of 10, a step of 2 leaves it at 9.
    w->pbProgress->setValue(w->pbProgress->value() + step);
    w->repaint();
    // A waiting click on Cancel is delivered here and sets the flag, so a loop must keep stepping
    // for WaitingCanceled to notice it.
    QCoreApplication::processEvents();
    w->raise();
}

bool WaitingCanceled()
{
    TFWaitingWin *w = g_window;
    return w && w->isVisible() && !w->btnCancel->isHidden() && w->Canceled();
}

void HideWaitingWin()
{
    try {
        TFWaitingWin *w = g_window;
        if (!w || !w->isVisible())
            return;
        w->pbProgress->hide();
        w->btnCancel->hide();
        w->hide();
        // Done after hide(), since changing window flags re-creates the window; ShowWaitingWin
        // sets the flag again before the next show.
        w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        QCoreApplication::processEvents();
    } catch (...) {
        // Errors are logged and go no further, so hiding the window cannot break off the caller's
        // own clean-up.
        TStackTrace::LogException(nullptr, QStringLiteral("HideWaitingWin"), QStringLiteral("HideWaitingWin"), nullptr);
    }
}

void FreeWaitingWin()
{
    // Deleting null does nothing, so this may be called before any show or twice; the next show
    // builds a new window.
    delete g_window.data();
    g_window = nullptr;
}

} // namespace vask
