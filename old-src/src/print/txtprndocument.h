#pragma once

// Print files (.PRT, code page 1250, a form feed between pages) as monospace
// documents, and their PDF, without a window. Fonts and the PDF need the
// application's GUI object (a QGuiApplication at least).

#include <QString>

class QFont;
class QPagedPaintDevice;
class QTextDocument;

namespace vask {

// The printouts' monospace font at its usual 9 pt.
QFont TxtPrnFont();
// A print file's text as a document: monospace, every form feed a new page,
// 'left' and 'right' margins in points. The text is the decoded file.
void BuildTxtPrnDocument(QTextDocument &document, const QString &text, int leftMargin = 0, int rightMargin = 0);
// The print file decoded from code page 1250 (CR LF made LF). File errors
// raise EInOutError naming the file.
QString ReadTxtPrn(const QString &fileName);

// Draws a document built by BuildTxtPrnDocument line by line on 'device'; a
// page of the printout longer than the device's page goes on on the next.
// Its widest line fits the page: the font is made smaller, as a text
// printer's condensed mode, or the page turned to landscape where that
// keeps the font larger (the device's orientation is set here).
bool RenderTxtPrnDocument(const QTextDocument &document, QPagedPaintDevice &device);
// The document into an A4 PDF, a page per form feed.
bool TxtPrnDocumentToPDF(const QTextDocument &document, const QString &pdfFile);
// The print file into a PDF.
bool PDFNoWindow(const QString &prtFile, const QString &pdfFile);

} // namespace vask
