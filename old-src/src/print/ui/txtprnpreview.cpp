/*
 * Shows a print file in a read-only window, from which it can be printed or saved as text or PDF,
 * and draws print text on graphic printers. The window loads the file into a text document,
 * remembers its longest line and fits the font to the width at each resize. Printing and saving as
 * text work from the file itself, while the PDF is made from the loaded document. Two install
 * functions connect this to the print layer: one supplies the drawing for graphic printers, the
 * other opens the preview for printouts that found no printer. ShowTxtPrnPreview is the common
 * entry, and a replaceable shower can take the place of its window.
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
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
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

#include <algorithm>
#include <cmath>

namespace vask {

namespace {

TTxtPrnPreviewShower g_shower;

} // namespace

// The file is read before the document is touched, so a failed read raises its error and leaves
// the edit's content as it was.
void LoadTxtPrnToRichEdit(const QString &fileName, QTextEdit *edit, int leftMargin, int rightMargin)
{
    BuildTxtPrnDocument(*edit->document(), ReadTxtPrn(fileName), leftMargin, rightMargin);
}

bool TxtPrnToPDF(QTextEdit *edit, const QString &pdfFile)
{
    return TxtPrnDocumentToPDF(*edit->document(), pdfFile);
}

// Returns false with a short reason in 'error', which may be null. The text is already decoded,
// and the printer is checked before any document is built.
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
    // A count of zero or less still prints one copy.
    printer.setCopyCount(std::max(1, copies));
    QTextDocument document;
    BuildTxtPrnDocument(document, text);
    if (!RenderTxtPrnDocument(document, printer)) {
        if (error)
            *error = QStringLiteral("Brak strony drukarki");
        return false;
    }
    // Checked after the drawing, since the printer can fail while it takes the pages although the
    // rendering itself succeeded.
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
    // Wrapping would break the printout's columns; lines that are too wide get a smaller font,
    // then a scroll bar.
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
    lKomunikat = new QLabel(this);
    lKomunikat->setObjectName(QStringLiteral("lKomunikat"));
    lKomunikat->setWordWrap(true);
    lKomunikat->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lKomunikat);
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

    // An unreadable file is reported here and the window still opens, without the text. Each block
    // is one line, so lines of 80, 132 and 96 characters give a longest of 132. The first font fit
    // comes later, with the resize event that Qt sends when the window is shown.
    try {
        LoadTxtPrnToRichEdit(fileName, reWydruk, 0, 0);
        for (QTextBlock b = reWydruk->document()->begin(); b.isValid(); b = b.next())
            m_najdluzsza = std::max(m_najdluzsza, int(b.text().size()));
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Wydruk"), QString::fromUtf8(e.what()),
                         Prompt::Ok);
    }
}

void TfTxtPrnPreview::resizeEvent(QResizeEvent *event)
{
    TfVxlForm::resizeEvent(event);
    dopasujCzcionke();
}

void TfTxtPrnPreview::dopasujCzcionke()
{
    // Nothing to fit in an empty printout, and the length is a divisor below.
    if (m_najdluzsza <= 0)
        return;
    const QFont f = TxtPrnFont();
    const qreal perPoint = QFontMetricsF(f, reWydruk->viewport()).horizontalAdvance(QLatin1Char('M')) / f.pointSizeF();
    const qreal width = reWydruk->viewport()->width() - 2 * reWydruk->document()->documentMargin() - 4;
    // Rounded down to a tenth of a point so that the longest line still fits, then held between 6
    // and 9. With 0.8 pixels per point and a width of 868, 132 characters give 8.21, so 8.2; 80
    // give 13.5, so 9; 200 give 5.4, so 6, and the view scrolls.
    const qreal punkty = std::clamp(std::floor(width / (m_najdluzsza * perPoint) * 10) / 10, 6.0, 9.0);
    // Most resizes do not change the size, and formatting the whole document again would be slow
    // for a long printout.
    if (qFuzzyCompare(punkty, m_punkty))
        return;
    m_punkty = punkty;
    QTextCursor all(reWydruk->document());
    all.select(QTextCursor::Document);
    QTextCharFormat size;
    size.setFontPointSize(punkty);
    // Merging changes the size alone and keeps the font's other properties.
    all.mergeCharFormat(size);
}

void TfTxtPrnPreview::PokazKomunikat(const QString &text)
{
    lKomunikat->setText(text);
    lKomunikat->setVisible(!text.isEmpty());
}

bool TfTxtPrnPreview::DrukujPlik()
{
    // The name given to the window wins; the report printer is used only when that is empty.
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
    // On failure the copy is still ours to remove; on success the factory disposes of it.
    if (!factory->Print(printer, copy, true, 1, windowTitle())) {
        QFile::remove(copy);
        return false;
    }
    return true;
}

bool TfTxtPrnPreview::ZapiszJakoTekst(const QString &target)
{
    // QFile::copy does not overwrite an existing file. The bytes are copied unchanged, so the
    // saved text keeps its code page 1250 and its form feeds.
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
    // Callers may delete the file as soon as this returns, as the screen action of TfMain does.
    // The window below blocks in exec until it is closed; a shower that returns earlier must have
    // read or copied the file by then.
    if (g_shower) {
        g_shower(title, fileName, options, printerName);
        return;
    }
    TfTxtPrnPreview preview(nullptr, title, fileName, printerName);
    preview.PokazKomunikat(options.Komunikat);
    preview.exec();
}

QString KomunikatBrakDrukarki(const QString &printerName)
{
    // A name of blanks counts as none; otherwise the trimmed name is quoted, so " LP1 " appears as
    // „LP1”.
    const QString which = printerName.trimmed().isEmpty()
                              ? QStringLiteral("Nie skonfigurowano drukarki wydruków.")
                              : QStringLiteral("Drukarka „%1” nie jest skonfigurowana.").arg(printerName.trimmed());
    return which + QStringLiteral(" Wydruku nie wysłano na drukarkę: pokazano go tutaj; przyciskiem „Zapisz jako PDF” "
                                  "można go zapisać. Drukarki ustawia się w oknie „Konfiguracja drukarek”.");
}

void InstallUnprintedPreview()
{
    SetUnprintedHandler([](const QString &fileName, const QString &title, const QString &printerName) {
        TTxtPrnOptions options;
        options.Komunikat = KomunikatBrakDrukarki(printerName);
        // The printer's name goes along, so the Drukuj button tries that same printer again, for
        // instance after it has been configured; an empty name leads to the report printer.
        ShowTxtPrnPreview(title, fileName, options, printerName);
    });
}

TTxtPrnPreviewShower SetTxtPrnPreviewShower(TTxtPrnPreviewShower shower)
{
    // The previous shower is returned so that the caller can put it back; setting an empty one
    // brings back the modal window.
    TTxtPrnPreviewShower old = std::move(g_shower);
    g_shower = std::move(shower);
    return old;
}

} // namespace vask
