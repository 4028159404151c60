/*
 * Builds the progress window and offers static calls to create, advance and free it. The calls
 * keep no record of the boxes, so the caller holds the pointer from creation until it is freed.
 */
#include "core/ui/progbox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vask {

TProgressBox *ProgressBoxInstance = nullptr;

TfProgress::TfProgress(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    resize(441, 101);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    outer->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(8, 8, 8, 8);
    Opis = new QLabel(QStringLiteral("Postęp wykonywanej operacji"), panel);
    Opis->setAlignment(Qt::AlignCenter);
    Opis->setWordWrap(true);
    Progress = new QProgressBar(panel);
    Progress->setRange(0, 100);
    inner->addWidget(Opis, 1);
    inner->addWidget(Progress);
    // Centring uses the size set by resize() above; without a screen the box is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfProgress *TProgressBox::CreateProgressBox(const QString &text)
{
    auto *box = new TfProgress(nullptr);
    box->Opis->setText(text);
    QCoreApplication::processEvents();
    return box;
}

// A null box is ignored, and QProgressBar ignores a position outside its range.
void TProgressBox::SetProgressBoxPos(TfProgress *box, int position)
{
    if (box)
        box->Progress->setValue(position);
}

void TProgressBox::FreeProgressBox(TfProgress *box) { delete box; }

} // namespace vask
