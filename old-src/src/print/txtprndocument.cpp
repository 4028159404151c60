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

#include <algorithm>
#include <cmath>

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
    QList<QStringList> pages{QStringList()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            pages.append(QStringList());
        pages.back() << block.text();
    }
    return pages;
}

// The font a printout is drawn in on 'device' and, when the widest line
// does not fit the page's width at the usual size, the orientation: the font
// shrinks as a text printer's condensed mode does, and the page turns to
// landscape where that keeps the font larger without splitting a page of
// the printout that fitted upright.
QFont fittedFont(const QList<QStringList> &pages, QPagedPaintDevice &device)
{
    qsizetype widest = 1, longest = 1;
    for (const QStringList &page : pages) {
        longest = std::max(longest, page.size());
        for (const QString &line : page)
            widest = std::max(widest, line.size());
    }
    const QFont base = printFont();
    const QFontMetricsF metrics(base, &device);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('M')) / base.pointSizeF();
    const qreal spacing = metrics.lineSpacing() / base.pointSizeF();
    struct Fit
    {
        qreal byWidth, byHeight;
    };
    auto fit = [&](QPageLayout::Orientation o) {
        QPageLayout layout = device.pageLayout();
        layout.setOrientation(o);
        const QRectF r = layout.paintRectPixels(device.logicalDpiX());
        return Fit{std::min(base.pointSizeF(), r.width() / (qreal(widest) * advance)),
                   r.height() / (qreal(longest) * spacing)};
    };
    const Fit portrait = fit(QPageLayout::Portrait);
    const Fit landscape = fit(QPageLayout::Landscape);
    const bool pageFitsUpright = portrait.byHeight >= portrait.byWidth;
    const qreal across = pageFitsUpright ? std::min(landscape.byWidth, landscape.byHeight) : landscape.byWidth;
    const bool turn = across > portrait.byWidth * 1.05;
    QPageLayout layout = device.pageLayout();
    layout.setOrientation(turn ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageLayout(layout);
    QFont font = base;
    // A hair under the measure, so that rounding of the glyphs' advance
    // never pushes the last column off the page.
    const qreal size = turn ? across : portrait.byWidth;
    if (size < base.pointSizeF())
        font.setPointSizeF(std::floor(size * 0.98 * 10) / 10);
    return font;
}

} // namespace

QFont TxtPrnFont()
{
    return printFont();
}

bool RenderTxtPrnDocument(const QTextDocument &document, QPagedPaintDevice &device)
{
    const QList<QStringList> pages = documentPages(document);
    const QFont font = fittedFont(pages, device);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qreal height = device.pageLayout().paintRectPixels(device.logicalDpiY()).height();
    const qreal step = metrics.lineSpacing();
    bool ok = true;
    for (int p = 0; p < pages.size() && ok; ++p) {
        if (p > 0)
            ok = device.newPage();
        qreal y = metrics.ascent();
        for (const QString &line : pages[p]) {
            if (y + metrics.descent() > height && y > metrics.ascent()) {
                ok = ok && device.newPage();
                y = metrics.ascent();
            }
            painter.drawText(QPointF(0, y), line);
            y += step;
        }
    }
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
        if (page.endsWith(QLatin1Char('\n')))
            page.chop(1);
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QTextBlockFormat &format = (i == 0 && p > 0) ? pageStart : plain;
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

bool PDFNoWindow(const QString &prtFile, const QString &pdfFile)
{
    QTextDocument document;
    BuildTxtPrnDocument(document, ReadTxtPrn(prtFile), 0, 0);
    return TxtPrnDocumentToPDF(document, pdfFile);
}

} // namespace vask
