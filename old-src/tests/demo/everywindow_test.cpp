// Every window once, as a person meets them: the program started on the demo
// station, the first administrator logged in, every action the main window
// offers run in turn. Each opens a window (or a dialog) without an error
// message, a window that lists what the demo has shows rows, and closing it
// as a person would (Esc, else its own "Zamknij") leaves no frame behind.

#include "demoprogram.h"

#include "app/actions.h"
#include "core/ui/prompt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

using namespace vask;
using namespace vask::app;

namespace {

// Every message a window shows, answered with Cancel where it asks.
class NotingPrompt : public Prompt
{
public:
    NotingPrompt() { m_old = setPrompt(this); }
    ~NotingPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons buttons) override
    {
        shown << QStringLiteral("%1 [%2] %3").arg(int(icon)).arg(caption, text.simplified());
        if (icon == Prompt::Critical)
            errors << caption + QStringLiteral(": ") + text.simplified();
        for (Prompt::StandardButton b : {Prompt::Cancel, Prompt::No, Prompt::Ok})
            if (buttons & b)
                return b;
        return Prompt::Ok;
    }
    QStringList shown, errors;

private:
    Prompt *m_old = nullptr;
};

// Lets the queued work of a click or a close run, deletions included.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The rows a window's lists and grids show.
int rowsShown(QWidget *w)
{
    int rows = 0;
    for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>())
        if (v->model() && v->isVisibleTo(w))
            rows += v->model()->rowCount();
    return rows;
}

// The fiscal menu's sending of goods, fuels and payment forms to the printer
// is an entry without an action of its own.
const QSet<QString> kOpensNothing = {
    QStringLiteral("acFiskPrzeslBazyTow"), QStringLiteral("acFiskSetFuels"), QStringLiteral("acFiskSetCredits")};

// Windows that list what the demo station has: goods, contractors, VAT
// rates, documents, receipts, users, the fleet customers' vehicles, the tanks,
// the bar stock snapshot. (The collective invoices from WZ list
// invoices drafted from them, which the demo leaves to the user.)
const QSet<QString> kShowsDemoData = {
    QStringLiteral("acPozTow"),           QStringLiteral("acKontrah"),           QStringLiteral("acVAT"),
    QStringLiteral("acPrzegladDokRozch"), QStringLiteral("acFakturaZParagonow"), QStringLiteral("acUzytkownicy"),
    QStringLiteral("acGrupy"),            QStringLiteral("acCenyPaliw"),         QStringLiteral("acCenyArt"),
    QStringLiteral("acListaRejSamoch"),
    QStringLiteral("acStanyZbiornikow"),
    QStringLiteral("acBarStany"),
    QStringLiteral("acWiadomosciZCentrali"),
};


class EveryWindowTest : public test::DemoProgramTest
{
};

struct Outcome
{
    QString action;
    QString opened;      // what came up: the window's class and title
    QStringList messages;
    int rows = -1;
    bool frameLeft = false;
    QString closedBy; // Esc, its "Zamknij", or the frame's close when it has neither
    bool refused = false;
};

} // namespace

// The program's end closes the main session with nothing still holding it
// (Qt says "connection ... is still in use" of one that is).
TEST_F(EveryWindowTest, TheProgramEndsWithNoConnectionStillInUse)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        warnings << m;
    });
    const int code = runProgram([](app::TfVask &) {});
    qInstallMessageHandler(before);
    EXPECT_EQ(code, 0);
    for (const QString &w : std::as_const(warnings))
        EXPECT_FALSE(w.contains(QStringLiteral("is still in use"))) << w.toStdString();
}

TEST_F(EveryWindowTest, EveryActionOpensItsWindowWithoutAnErrorAndClosesLeavingNoFrame)
{
    NotingPrompt prompt;
    std::vector<Outcome> outcomes;
    const int code = runProgram([&](TfVask &window) {
        // A dialog that holds the action (a modal one) is noted and cancelled.
        QString modal;
        QTimer closer;
        closer.setInterval(30);
        QObject::connect(&closer, &QTimer::timeout, [&modal] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            // A dialog whose work is under way (the backup) is closed when it is done.
            auto *stop = w->findChild<QPushButton *>(QStringLiteral("bPrzerwij"));
            if (stop && stop->text() == QLatin1String("&Przerwij"))
                return;
            modal = QStringLiteral("%1 \"%2\" (modalne)").arg(QString::fromLatin1(w->metaObject()->className()),
                                                             w->windowTitle());
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        });
        closer.start();

        const QStringList actions = window.MenuActionNames();
        EXPECT_GT(actions.size(), 25);
        for (const QString &name : actions) {
            const TActionRow *row = FindAction(name);
            // Login, logout and exit end the session rather than open a window.
            if (!row || row->beforeLogin || name == QLatin1String("acWylogowanie"))
                continue;
            Outcome o;
            o.action = name;
            prompt.shown.clear();
            prompt.errors.clear();
            modal.clear();
            const QWidgetList before = QApplication::topLevelWidgets();
            std::printf("  %s...\n", qPrintable(name));
            std::fflush(stdout);
            o.refused = !window.Execute(name);
            for (int i = 0; i < 10; ++i)
                QApplication::processEvents();
            const QList<QMdiSubWindow *> subs = window.MdiArea->subWindowList();
            for (QMdiSubWindow *sub : subs) {
                QWidget *w = sub->widget();
                o.opened += QStringLiteral("%1 \"%2\" ").arg(QString::fromLatin1(w ? w->metaObject()->className() : "?"),
                                                           sub->windowTitle());
                o.rows = std::max(o.rows, w ? rowsShown(w) : 0);
                // Closed as a person closes it: Esc in the window, else its own "Zamknij".
                QPointer<QWidget> kept(w);
                QPointer<QMdiSubWindow> frame(sub);
                window.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << qPrintable(name);
                window.MdiArea->setActiveSubWindow(sub);
                QApplication::processEvents();
                QWidget *focus = QApplication::focusWidget();
                if (!w || !focus || !w->isAncestorOf(focus))
                    focus = w;
                if (focus)
                    QTest::keyClick(focus, Qt::Key_Escape);
                settle();
                o.closedBy = QStringLiteral("Esc");
                if (kept && kept->isVisible()) {
                    o.closedBy = QStringLiteral("ramka");
                    for (QAbstractButton *b : kept->findChildren<QAbstractButton *>())
                        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("Zamknij")) {
                            o.closedBy = QStringLiteral("Zamknij");
                            b->click();
                            break;
                        }
                    settle();
                }
                if (kept && kept->isVisible())
                    o.closedBy = QStringLiteral("ramka"); // it has no close of its own: the frame's
                else
                    o.frameLeft = !QTest::qWaitFor(
                        [&frame] {
                            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                            return !frame || !frame->isVisible();
                        },
                        500);
            }
            // What stays (a window without a close of its own, or the frame left
            // behind) is closed by its frame, which must take the window with it.
            for (QMdiSubWindow *sub : window.MdiArea->subWindowList())
                sub->close();
            settle();
            EXPECT_TRUE(window.MdiArea->subWindowList().isEmpty()) << qPrintable(name);
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (before.contains(w) || !w->isVisible() || w == &window)
                    continue;
                o.opened += QStringLiteral("%1 \"%2\" (osobne) ").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                     w->windowTitle());
                o.rows = std::max(o.rows, rowsShown(w));
                w->close();
            }
            if (!modal.isEmpty())
                o.opened += modal;
            o.messages = prompt.errors;
            if (o.opened.isEmpty() && !prompt.shown.isEmpty())
                o.opened = QStringLiteral("komunikat: ") + prompt.shown.join(QStringLiteral(" / "));
            outcomes.push_back(o);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        closer.stop();
    });
    EXPECT_EQ(code, 0) << startPrompt.errors.join(QLatin1Char('|')).toStdString();

    QStringList nothing, errors, empty, frames;
    for (const Outcome &o : outcomes) {
        std::printf("%-28s %s%s\n", qPrintable(o.action), qPrintable(o.opened.trimmed()),
                    o.rows >= 0 ? qPrintable(QStringLiteral(" wiersze: %1, zamknięte: %2").arg(o.rows).arg(o.closedBy)) : "");
        if ((o.opened.isEmpty() && !kOpensNothing.contains(o.action)) || o.refused)
            nothing << o.action;
        if (!o.messages.isEmpty())
            errors << o.action + QStringLiteral(": ") + o.messages.join(QStringLiteral(" / "));
        if (kShowsDemoData.contains(o.action) && o.rows <= 0)
            empty << o.action;
        if (o.frameLeft)
            frames << o.action;
    }
    EXPECT_TRUE(nothing.isEmpty()) << "nothing opened: " << nothing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(empty.isEmpty()) << "no rows of the demo: " << empty.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(frames.isEmpty()) << "frame left after its close: " << frames.join(QLatin1Char(' ')).toStdString();
}
