#pragma once

// The PDF window and the printers of the KSeF printouts
// (invoicing/ui/invoiceksefprintout.h): poppler renders the pages.

#include <QDialog>
#include <QString>

#include <functional>

class QVBoxLayout;

namespace vask::invoicing {

// Shows a PDF file modally.
class TfrmPdfPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPdfPreview(QWidget *owner = nullptr);
    bool ShowPDF(const QString &AFileName, QString &ErrorMessage);
    // Loads the pages without showing the window; the page count, or -1 with the error.
    int Load(const QString &AFileName, QString &ErrorMessage);

private:
    QVBoxLayout *m_pages;
};

// Tests answer the modal preview of a PDF themselves: the file, then the result.
void SetPdfPreviewHook(std::function<bool(const QString &file, QString &error)> hook);

// Prints every page of the PDF on the named printer (a QPrinter of that name).
bool DrukujPlikPDF(const QString &FileName, const QString &PrinterName, QString &ErrorText);
// No default printer is switched on this platform: the previous name is empty.
bool UstawDomyslnaDrukarke(const QString &PrinterName, QString &Previous);

// Makes these the printouts' printers and window (called at start).
void InstallKsefPrintoutScreen();

} // namespace vask::invoicing
