/*
 * Answers the report module's requests with Qt dialogs placed over the active window. Printing
 * sets up a printer and hands it to printPages; the preview runs modally and sends its print and
 * save signals back to this object's print and saveFileName. installWidgetReportUi has to run
 * before these dialogs replace the cancelling fallback.
 */
#include "print/report/ui/widgetreportui.h"

#include "core/ui/prompt.h"
#include "print/report/ui/reportpreview.h"
#include "print/report/vxlreport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace vask::report {

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Takes the parts in pairs: "Excel|*.xls;*.xlsx|All|*.*" becomes "Excel (*.xls *.xlsx);;All
    // (*.*)". The bound i + 1 drops a last name that has no pattern, and an empty filter gives an
    // empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

QString WidgetReportUi::saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix,
                                     const QString &folder, const QString &proposedName)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, folder, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Drops one leading dot, so ".pdf" and "pdf" mean the same suffix.
    dialog.setDefaultSuffix(QString(defaultSuffix).remove(0, defaultSuffix.startsWith(QLatin1Char('.')) ? 1 : 0));
    dialog.selectFile(QDir(folder).filePath(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool printPages(const PreparedReport &report, QPagedPaintDevice &device, double dpi)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < report.pages.size(); ++i) {
        // The device already offers its first page once the painter has begun, so a new one is
        // asked for only from the second page on; asking each time would put a blank sheet first.
        if (i > 0 && !device.newPage())
            return false;
        drawPage(painter, report, i, dpi);
    }
    return painter.end();
}

bool WidgetReportUi::print(const PreparedReport &report, bool withDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.title);
    printer.setPageSize(QPageSize(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter));
    // Puts the origin at the paper's corner, from which the items' millimetres are measured;
    // otherwise the printer's margin would shift everything.
    printer.setFullPage(true);
    if (withDialog) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setMinMax(1, int(report.pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // The resolution is read after the dialog, because the user may have changed the printer or
    // its settings there.
    return printPages(report, printer, printer.resolution());
}

void WidgetReportUi::preview(const PreparedReport &report)
{
    TfVxlReportPreview window(report, QApplication::activeWindow());
    // Capturing the report by reference holds because exec() below blocks until the window closes,
    // while the caller's report still exists. The window is also the connection's context, so the
    // connection ends with it.
    QObject::connect(&window, &TfVxlReportPreview::printRequested, &window, [this, &report] { print(report, true); });
    QObject::connect(&window, &TfVxlReportPreview::savePdfRequested, &window, [this, &report, &window] {
        const QString file = saveFileName(QStringLiteral("Zapisz do PDF"), QStringLiteral("PDF|*.pdf"),
                                          QStringLiteral(".pdf"), QDir::homePath(), report.title);
        // A cancelled file dialog returns to the open preview without a message.
        if (file.isEmpty())
            return;
        QString error;
        if (!writePdf(report, file, &error))
            prompt().message(&window, Prompt::Warning, QStringLiteral("Błąd"), error, Prompt::Ok);
    });
    window.exec();
}

void WidgetReportUi::information(const QString &caption, const QString &text)
{
    prompt().message(QApplication::activeWindow(), Prompt::Information, caption, text, Prompt::Ok);
}

void installWidgetReportUi()
{
    // A static object, because setReportUi keeps only the pointer; repeated calls install the same
    // one.
    static WidgetReportUi ui;
    setReportUi(&ui);
}

} // namespace vask::report
