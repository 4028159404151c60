/*
 * Turns the text of a print file into a QTextDocument and draws that document on a paged device,
 * such as a PDF. BuildTxtPrnDocument makes one block of each text line and marks page starts in
 * the block format; RenderTxtPrnDocument gets the pages back from those marks and draws the lines
 * itself, without the document's own layout. Both use the same font.
 */
#include "print/txtprndocument.h"

#include "core/util/codepages.h"
#include "core/util/textfilelines.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vask {

namespace {

QFont printFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(9);
    return font;
}

// The pages of a document built by BuildTxtPrnDocument: a new page at every
// block that starts one.
QList<QStringList> documentPages(const QTextDocument &document)
{
    // Starts with one page in hand, so there is a last page to add lines to from the first block
    // on. A break on that first block is ignored; it would leave an empty page in front.
    QList<QStringList> pages{QStringList()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            pages.append(QStringList());
        pages.back() << block.text();
    }
    return pages;
}

} // namespace

bool RenderTxtPrnDocument(const QTextDocument &document, QPagedPaintDevice &device)
{
    const QList<QStringList> pages = documentPages(document);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QFont font = printFont();
    painter.setFont(font);
    // Measured for the device, so ascent and line spacing are in its own dots, like the height
    // below.
    const QFontMetricsF metrics(font, &device);
    const qreal height = device.pageLayout().paintRectPixels(device.logicalDpiY()).height();
    const qreal step = metrics.lineSpacing();
    bool ok = true;
    for (int p = 0; p < pages.size() && ok; ++p) {
        if (p > 0)
            ok = device.newPage();
        qreal y = metrics.ascent();
        for (const QString &line : pages[p]) {
            // y is the baseline. With height 100, ascent 10, descent 3 and spacing 13, the seventh
            // line sits at 88 and fits; the eighth would need 101 + 3 and opens a page. The second
            // test keeps a page's first line where it is, even on a device too low for it.
            if (y + metrics.descent() > height && y > metrics.ascent()) {
                ok = ok && device.newPage();
                y = metrics.ascent();
            }
            painter.drawText(QPointF(0, y), line);
            y += step;
        }
    }
    // end() comes first so that it runs after a failed page too.
    return painter.end() && ok;
}

QString ReadTxtPrn(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + fileName).toStdString());
    QString text = decodeCodePage(file.readAll(), CodePage::Windows1250);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void BuildTxtPrnDocument(QTextDocument &document, const QString &text, int leftMargin, int rightMargin)
{
    document.clear();
    document.setDefaultFont(printFont());
    QTextCursor cursor(&document);
    QTextBlockFormat plain;
    plain.setLeftMargin(leftMargin);
    plain.setRightMargin(rightMargin);
    QTextBlockFormat pageStart = plain;
    pageStart.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCharFormat chars;
    chars.setFont(printFont());
    // A carriage return would split a block and carry its page break along.
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList pages = normal.split(QLatin1Char('\f'));
    // A form feed at the very end starts no empty page.
    if (pages.size() > 1 && pages.back().isEmpty())
        pages.removeLast();
    bool first = true;
    for (int p = 0; p < pages.size(); ++p) {
        QString page = pages[p];
        // This line end closes the last line; kept, it would add an empty one. Only one goes, so
        // blank lines before it stay.
        if (page.endsWith(QLatin1Char('\n')))
            page.chop(1);
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QTextBlockFormat &format = (i == 0 && p > 0) ? pageStart : plain;
            // A cleared document already holds one empty block; the first line takes it over, or
            // the text would begin with a blank line.
            if (first) {
                cursor.setBlockFormat(format);
                first = false;
            } else {
                cursor.insertBlock(format, chars);
            }
            cursor.insertText(lines[i], chars);
        }
    }
}

bool TxtPrnDocumentToPDF(const QTextDocument &document, const QString &pdfFile)
{
    QPdfWriter writer(pdfFile);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setCreator(QStringLiteral("Vask Office"));
    return RenderTxtPrnDocument(document, writer) && QFile::exists(pdfFile);
}

// The text is read before the PDF is opened, so an unreadable source raises and leaves an earlier
// PDF as it was.
bool PDFNoWindow(const QString &prtFile, const QString &pdfFile)
{
    QTextDocument document;
    BuildTxtPrnDocument(document, ReadTxtPrn(prtFile), 0, 0);
    return TxtPrnDocumentToPDF(document, pdfFile);
}

} // namespace vask
