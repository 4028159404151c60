/*
 * Renders PDF pages through poppler, either as pixmaps stacked in a scrollable modal dialog or as
 * images painted on a named printer. Prepared reports do not pass through poppler: the report
 * engine paints them on the printer directly. InstallKsefPrintoutScreen hands these routes to the
 * KSeF printouts as callbacks. The print helpers report failure by exception; DrukujPlikPDF turns
 * that into an error text, while the report route lets it reach the caller.
 */
#include "invoicing/ui/pdfpreview.h"

#include "invoicing/ui/invoiceksefprintout.h"
#include "print/report/vxlreport.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <poppler-qt6.h>

#include <stdexcept>

namespace vask::invoicing {

namespace {

// Empty by default, which means the real dialog is shown.
std::function<bool(const QString &, QString &)> g_previewHook;

void drawPdfPages(Poppler::Document &doc, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Nie można rozpocząć wydruku na drukarce " + printer.printerName().toStdString());
    // The cap limits memory: an A4 page at 300 dpi is about 2480 x 3508 pixels, at 1200 dpi
    // sixteen times as many. The printed size does not depend on it, since the image is scaled to
    // the viewport below.
    const double dpi = std::min(300, printer.resolution());
    for (int i = 0; i < doc.numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(doc.page(i));
        if (!page)
            continue;
        // The painter already stands on the first sheet, so a break is needed only before later
        // pages.
        if (i > 0)
            printer.newPage();
        const QImage image = page->renderToImage(dpi, dpi);
        const QRect target = painter.viewport();
        const QSize size = image.size().scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(target.topLeft(), size), image);
    }
    painter.end();
}

// The confirmation's pages on the named printer.
void drukujRaport(const report::PreparedReport &prepared, const QString &docName, const QString &Printer)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(Printer);
    // The name is compared as well, because a valid QPrinter may still stand for a different
    // printer than the one asked for.
    if (!printer.isValid() || printer.printerName() != Printer)
        throw std::runtime_error(QStringLiteral("Nie znaleziono drukarki: %1").arg(Printer).toStdString());
    printer.setDocName(docName);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(QStringLiteral("Nie można drukować na drukarce: %1").arg(Printer).toStdString());
    for (int i = 0; i < prepared.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        report::drawPage(painter, prepared, i, printer.resolution());
    }
    painter.end();
}

} // namespace

void SetPdfPreviewHook(std::function<bool(const QString &, QString &)> hook)
{
    g_previewHook = std::move(hook);
}

TfrmPdfPreview::TfrmPdfPreview(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Podgląd PDF"));
    resize(1000, 800);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background-color: #808080;"));
    auto *inner = new QWidget(scroll);
    m_pages = new QVBoxLayout(inner);
    scroll->setWidget(inner);
    layout->addWidget(scroll);
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setFixedHeight(36);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
}

int TfrmPdfPreview::Load(const QString &AFileName, QString &ErrorMessage)
{
    if (AFileName.isEmpty() || !QFileInfo::exists(AFileName)) {
        ErrorMessage = QStringLiteral("Nie znaleziono pliku PDF: ") + AFileName;
        return -1;
    }
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(AFileName);
    if (!doc || doc->isLocked()) {
        ErrorMessage = QStringLiteral("Błąd podglądu PDF (PDFium): nie można otworzyć pliku ") + AFileName;
        return -1;
    }
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    const int width = 960;
    for (int i = 0; i < doc->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(doc->page(i));
        if (!page)
            continue;
        // PDF sizes are in points, 72 to the inch. An A4 page 595 points wide gets 72 * 960 / 595,
        // about 116 dpi, and so comes out 960 pixels wide. The lower bound of 1.0 avoids a
        // division by zero.
        const double dpi = 72.0 * width / std::max(1.0, page->pageSizeF().width());
        auto *label = new QLabel;
        label->setPixmap(QPixmap::fromImage(page->renderToImage(dpi, dpi)));
        label->setAlignment(Qt::AlignHCenter);
        // Pages are appended below those already in the layout, so a second Load on the same
        // dialog would show both files.
        m_pages->addWidget(label);
    }
    return doc->numPages();
}

bool TfrmPdfPreview::ShowPDF(const QString &AFileName, QString &ErrorMessage)
{
    if (g_previewHook) {
        // The file is checked before the hook is asked, with the same message as in Load, so a
        // missing file fails the same way with or without a window.
        if (AFileName.isEmpty() || !QFileInfo::exists(AFileName)) {
            ErrorMessage = QStringLiteral("Nie znaleziono pliku PDF: ") + AFileName;
            return false;
        }
        return g_previewHook(AFileName, ErrorMessage);
    }
    if (Load(AFileName, ErrorMessage) < 0)
        return false;
    exec();
    return true;
}

bool DrukujPlikPDF(const QString &FileName, const QString &PrinterName, QString &ErrorText)
{
    if (!QFileInfo::exists(FileName)) {
        ErrorText = QStringLiteral("Nie znaleziono pliku PDF: ") + FileName;
        return false;
    }
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(FileName);
    if (!doc || doc->isLocked()) {
        ErrorText = QStringLiteral("Nie można otworzyć pliku PDF: ") + FileName;
        return false;
    }
    QString previous;
    UstawDomyslnaDrukarke(PrinterName, previous);
    // drawPdfPages throws when the painter cannot start; callers of this function expect false and
    // a text instead.
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(PrinterName);
        if (!printer.isValid() || printer.printerName() != PrinterName) {
            ErrorText = QStringLiteral("Nie znaleziono drukarki: ") + PrinterName;
            return false;
        }
        printer.setDocName(FileName);
        drawPdfPages(*doc, printer);
    } catch (const std::exception &e) {
        ErrorText = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool UstawDomyslnaDrukarke(const QString &PrinterName, QString &Previous)
{
    // The printer is named on each job here; nothing system-wide changes.
    (void)PrinterName;
    Previous.clear();
    return true;
}

void InstallKsefPrintoutScreen()
{
    TKsefPrintoutScreen screen;
    screen.DrukujRaport = drukujRaport;
    screen.DrukujPlikPDF = DrukujPlikPDF;
    screen.PokazPDF = [](const QString &file, QString &error) {
        // A new dialog for each file, so its layout starts empty.
        TfrmPdfPreview preview;
        return preview.ShowPDF(file, error);
    };
    SetKsefPrintoutScreen(std::move(screen));
}

} // namespace vask::invoicing
