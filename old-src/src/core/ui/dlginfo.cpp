/*
 * Puts up one short message in a borderless window that the free functions make on first use,
 * reuse and delete. ShowInfoWindow returns straight after showing it, so the caller carries on
 * working while the text stays up until the window is hidden or freed.
 */
#include "core/ui/dlginfo.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace vask {

namespace {
// Becomes null by itself when the window is deleted elsewhere, so the next show builds a new one.
QPointer<TFInfo> g_info;
}

TFInfo::TFInfo(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Komunikat"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    outer->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(5, 5, 5, 5);
    lInfo = new QLabel(panel);
    lInfo->setAlignment(Qt::AlignCenter);
    QFont bold = lInfo->font();
    bold.setBold(true);
    lInfo->setFont(bold);
    inner->addWidget(lInfo);
}

void TFInfo::SetInfo(const QString &info) { lInfo->setText(info); }

TFInfo *InfoWindow() { return g_info; }

void ShowInfoWindow(const QString &info)
{
    if (!g_info)
        g_info = new TFInfo(nullptr);
    g_info->resize(400, 100);
    // On a 1920 x 1080 screen at 0,0 this is (959,539) - (199,49), so the window lands at
    // (760,490).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        g_info->move(screen->geometry().center() - g_info->rect().center());
    g_info->SetInfo(info);
    g_info->show();
    // Lets the window be painted before the caller goes on with work that blocks the event loop.
    QCoreApplication::processEvents();
}

void FreeInfoWindow()
{
    delete g_info.data();
    g_info = nullptr;
}

} // namespace vask
