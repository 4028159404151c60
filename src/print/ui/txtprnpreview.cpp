/*
 * Shows a print file in a window from which it can be printed or saved as text or PDF, and draws
 * such text on a system printer. The text goes through ReadTxtPrn and BuildTxtPrnDocument into a
 * QTextDocument, where page starts are kept as block formats, and renderTo draws that document on
 * a QPrinter or a PDF writer. Saving as text and printing from the window work on the file itself,
 * while the PDF is made from the document on show. InstallGraphicPrinting hands the printing
 * function to the print engine, and SetTxtPrnPreviewShower puts another viewer in the window's
 * place.
 */
#include "print/ui/txtprnpreview.h"

#include "core/ui/prompt.h"
#include "core/util/codepages.h"
#include "core/util/textfilelines.h"
#include "print/printfactory.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vask {

namespace {

// When set, ShowTxtPrnPreview calls this in place of opening its own window. There is no lock
// around it.
TTxtPrnPreviewShower g_shower;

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
    // The list is never empty, so back() below is valid from the first block on. That block's own
    // break is passed over: the page it would start is already there.
    QList<QStringList> pages{QStringList()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            pages.append(QStringList());
        pages.back() << block.text();
    }
    return pages;
}

// Line by line in the monospace font; a page of the printout that is longer
// than the device's page goes on on the next.
bool renderTo(const QTextDocument &document, QPagedPaintDevice &device)
{
    const QList<QStringList> pages = documentPages(document);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QFont font = printFont();
    painter.setFont(font);
    // Without the device the sizes would be the screen's, and on a printer of high resolution the
    // lines would fall on top of each other.
    const QFontMetricsF metrics(font, &device);
    const qreal height = device.pageLayout().paintRectPixels(device.logicalDpiY()).height();
    const qreal step = metrics.lineSpacing();
    bool ok = true;
    for (int p = 0; p < pages.size() && ok; ++p) {
        if (p > 0)
            ok = device.newPage();
        qreal y = metrics.ascent();
        for (const QString &line : pages[p]) {
            // Tests whether the line's lowest part would pass the page's bottom edge. A line still
            // at the top is drawn in any case; a new page would give it no more room.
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

} // namespace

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
    // Two pages each closed by a form feed split into three parts, the last of them empty and
    // dropped below. An empty text stays one page with one empty line.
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
            // The break sits on a page's first line only, and the first page has none.
            const QTextBlockFormat &format = (i == 0 && p > 0) ? pageStart : plain;
            if (first) {
                // Reuses the block a cleared document starts with; insertBlock here would put an
                // empty line on top.
                cursor.setBlockFormat(format);
                first = false;
            } else {
                cursor.insertBlock(format, chars);
            }
            cursor.insertText(lines[i], chars);
        }
    }
}

void LoadTxtPrnToRichEdit(const QString &fileName, QTextEdit *edit, int leftMargin, int rightMargin)
{
    BuildTxtPrnDocument(*edit->document(), ReadTxtPrn(fileName), leftMargin, rightMargin);
}

bool TxtPrnToPDF(QTextEdit *edit, const QString &pdfFile)
{
    QPdfWriter writer(pdfFile);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setCreator(QStringLiteral("Vask Office"));
    return renderTo(*edit->document(), writer) && QFile::exists(pdfFile);
}

bool PDFNoWindow(const QString &prtFile, const QString &pdfFile)
{
    // A QTextEdit is a widget, so this needs a QApplication and has to run in the GUI thread.
    QTextEdit edit;
    LoadTxtPrnToRichEdit(prtFile, &edit, 0, 0);
    return TxtPrnToPDF(&edit, pdfFile);
}

// Draws the text on the printer named in config. On failure it answers false and, when error is
// not null, puts a message for the user there; on success error is left as it was. A count of
// copies below 1 prints one.
bool PrintTxtPrnGraphic(const TPrinterConfig &config, const QString &text, int copies, const QString &title,
                        QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(config.Name);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("Nieznana drukarka");
        return false;
    }
    printer.setDocName(title);
    printer.setCopyCount(std::max(1, copies));
    QTextDocument document;
    BuildTxtPrnDocument(document, text);
    if (!renderTo(document, printer)) {
        if (error)
            *error = QStringLiteral("Brak strony drukarki");
        return false;
    }
    // Drawing can end well on the program's side while the printer reports trouble, so its state
    // is asked as well.
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("Błąd drukarki");
        return false;
    }
    return true;
}

void InstallGraphicPrinting()
{
    SetGraphicPrintFunc(PrintTxtPrnGraphic);
}

TfTxtPrnPreview::TfTxtPrnPreview(QWidget *parent, const QString &title, const QString &fileName,
                                 const QString &printerName)
    : TfVxlForm(parent), m_fileName(fileName), m_printerName(printerName)
{
    setObjectName(QStringLiteral("fTxtPrnPreview"));
    setWindowTitle(title.isEmpty() ? QString() : title);
    reWydruk = new QTextEdit(this);
    reWydruk->setObjectName(QStringLiteral("reWydruk"));
    reWydruk->setReadOnly(true);
    reWydruk->setLineWrapMode(QTextEdit::NoWrap);
    btnDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    btnZapiszTxt = new QPushButton(QStringLiteral("Zapisz jako tekst"), this);
    btnZapiszPDF = new QPushButton(QStringLiteral("Zapisz jako PDF"), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnDrukuj, btnZapiszTxt, btnZapiszPDF})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(reWydruk);
    resize(900, 700);

    connect(btnDrukuj, &QPushButton::clicked, this, [this] { DrukujPlik(); });
    connect(btnZapiszTxt, &QPushButton::clicked, this, [this] {
        const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz do..."), QString(),
                                                            QStringLiteral("Tekst (*.txt)"));
        if (!target.isEmpty())
            ZapiszJakoTekst(target);
    });
    connect(btnZapiszPDF, &QPushButton::clicked, this, [this] {
        const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz do..."), QString(),
                                                            QStringLiteral("PDF (*.pdf)"));
        if (!target.isEmpty())
            ZapiszJakoPDF(target);
    });
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::accept);

    // A file that can't be read is reported and the window still opens, empty: an exception from a
    // constructor would leave the caller with no window at all.
    try {
        LoadTxtPrnToRichEdit(fileName, reWydruk, 0, 0);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Wydruk"), QString::fromUtf8(e.what()),
                         Prompt::Ok);
    }
}

bool TfTxtPrnPreview::DrukujPlik()
{
    // The printer named by the caller comes first, then the one set up for reports. Without a name
    // or a factory nothing is copied and the answer is false.
    QString printer = m_printerName;
    if (printer.isEmpty())
        if (IPrinterSetup *setup = PrinterSetup())
            printer = setup->ReportPrinterName();
    IPrintFactory *factory = PrintFactory();
    if (printer.isEmpty() || !factory)
        return false;
    // The factory erases what it printed; the preview's file stays its caller's.
    const QString copy = UniqueFileName(QStringLiteral(".PRT"));
    if (!QFile::copy(m_fileName, copy))
        return false;
    if (!factory->Print(printer, copy, true, 1, windowTitle())) {
        QFile::remove(copy);
        return false;
    }
    return true;
}

bool TfTxtPrnPreview::ZapiszJakoTekst(const QString &target)
{
    // QFile::copy refuses a target that exists. The copy has the file's own bytes, code page and
    // form feeds included.
    QFile::remove(target);
    return QFile::copy(m_fileName, target);
}

bool TfTxtPrnPreview::ZapiszJakoPDF(const QString &target)
{
    return TxtPrnToPDF(reWydruk, target);
}

void ShowTxtPrnPreview(const QString &title, const QString &fileName, const TTxtPrnOptions &options,
                       const QString &printerName)
{
    if (g_shower) {
        g_shower(title, fileName, options, printerName);
        return;
    }
    TfTxtPrnPreview preview(nullptr, title, fileName, printerName);
    // Blocks until the window is closed; the file must stay in place until then, as printing and
    // saving as text read it again.
    preview.exec();
}

TTxtPrnPreviewShower SetTxtPrnPreviewShower(TTxtPrnPreviewShower shower)
{
    // The former shower goes back to the caller, who can set it again when done.
    TTxtPrnPreviewShower old = std::move(g_shower);
    g_shower = std::move(shower);
    return old;
}

} // namespace vask
