/*
 * Shows its own copy of a prepared report, one page at a time. The buttons go through SetPage and
 * SetZoom, which limit the value, store it and call redraw; redraw builds the label and the image
 * from that stored state. Printing and saving are only signalled, so whoever opens the dialog must
 * connect to both signals.
 */
#include "print/report/ui/reportpreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vask {

TfVxlReportPreview::TfVxlReportPreview(const report::PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Podgląd wydruku") : report.title);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    // Buttons join the bar in the order of these calls; the page label is added between them to
    // sit in the middle.
    auto button = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("<<"), [this] { SetPage(0); });
    button(QStringLiteral("<"), [this] { SetPage(m_page - 1); });
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    button(QStringLiteral(">"), [this] { SetPage(m_page + 1); });
    button(QStringLiteral(">>"), [this] { SetPage(int(m_report.pages.size()) - 1); });
    button(QStringLiteral("Powiększ"), [this] { SetZoom(m_zoom * 1.25); });
    button(QStringLiteral("Pomniejsz"), [this] { SetZoom(m_zoom / 1.25); });
    button(QStringLiteral("Drukuj"), [this] { emit printRequested(); });
    button(QStringLiteral("Zapisz do PDF"), [this] { emit savePdfRequested(); });
    button(QStringLiteral("Zamknij"), [this] { accept(); });
    bar->addStretch();
    layout->addLayout(bar);
    m_scroll = new QScrollArea(this);
    m_canvas = new QLabel;
    m_canvas->setAlignment(Qt::AlignCenter);
    // The label is made without a parent because the scroll area takes ownership here.
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(m_scroll);
    resize(900, 1000);
    // Must come after the label and the canvas exist, since redraw writes to both.
    redraw();
}

void TfVxlReportPreview::SetPage(int index)
{
    const int last = int(m_report.pages.size()) - 1;
    // The handlers pass neighbours unchecked: with 3 pages, index 3 becomes 2 and -1 becomes 0.
    // Without pages 'last' is -1, and std::max keeps the upper bound from falling below the lower
    // one, which std::clamp requires.
    m_page = std::clamp(index, 0, std::max(0, last));
    redraw();
}

void TfVxlReportPreview::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 8.0);
    redraw();
}

void TfVxlReportPreview::redraw()
{
    m_pageLabel->setText(QStringLiteral("Strona %1 z %2").arg(m_page + 1).arg(m_report.pages.size()));
    // Zoom raises the drawing resolution instead of stretching a finished image: 1.25 draws at 120
    // dpi.
    m_image = report::pageImage(m_report, m_page, 96.0 * m_zoom);
    m_canvas->setPixmap(QPixmap::fromImage(m_image));
}

} // namespace vask
