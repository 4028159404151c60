#pragma once

// The text printout preview "Wydruk" and the rendering of print files
// (.PRT, code page 1250, a form feed between pages) as monospace documents:
// in the preview, into PDF and on graphic printers.

#include "core/ui/vxlform.h"
#include "print/printers.h"
#include "print/txtprndocument.h"

#include <QString>

#include <functional>

class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTextDocument;
class QTextEdit;

namespace vask {

// The four option numbers of the callers (none of them changes the preview
// yet) and a notice shown above the printout (why it is shown, not printed).
struct TTxtPrnOptions
{
    int Opcja1 = 0;
    int Opcja2 = 0;
    int Opcja3 = 0;
    int Opcja4 = 0;
    QString Komunikat;
};

// The notice of a printout shown because printer 'printerName' (empty: the
// report printer) is not configured.
QString KomunikatBrakDrukarki(const QString &printerName);
// The print engine's unprinted printouts into the preview with that notice.
void InstallUnprintedPreview();

void LoadTxtPrnToRichEdit(const QString &fileName, QTextEdit *edit, int leftMargin, int rightMargin);
// The edit's document rendered into a PDF, a page per form feed.
bool TxtPrnToPDF(QTextEdit *edit, const QString &pdfFile);

// The graphic printers' drawing (QPrinter on the CUPS destination);
// InstallGraphicPrinting makes it the print factory's.
bool PrintTxtPrnGraphic(const TPrinterConfig &printer, const QString &text, int copies, const QString &title,
                        QString *error);
void InstallGraphicPrinting();

class TfTxtPrnPreview : public TfVxlForm
{
    Q_OBJECT

public:
    TfTxtPrnPreview(QWidget *parent, const QString &title, const QString &fileName, const QString &printerName);

    QTextEdit *reWydruk = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnZapiszTxt = nullptr;
    QPushButton *btnZapiszPDF = nullptr;
    QPushButton *btnZamknij = nullptr;
    QLabel *lKomunikat = nullptr; // hidden without a notice

    void PokazKomunikat(const QString &text);

    // On the printer passed, else the report printer, through the print
    // factory (a copy of the file, erased after printing). False when there
    // is nothing to print on.
    bool DrukujPlik();
    // The print file as it is, or the shown printout as PDF.
    bool ZapiszJakoTekst(const QString &target);
    bool ZapiszJakoPDF(const QString &target);

    // The font size the printout is shown in: its widest line fits the
    // view as on the page, down to 6 pt (below it the view scrolls).
    qreal PodgladPunkty() const { return m_punkty; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void dopasujCzcionke();

    QString m_fileName;
    QString m_printerName;
    int m_najdluzsza = 0;   // the widest line's characters
    qreal m_punkty = 9;
};

// The modal preview. The call goes through a replaceable shower, so that
// windows that show previews can be tested; SetTxtPrnPreviewShower gives the
// previous one back (null: the real window).
void ShowTxtPrnPreview(const QString &title, const QString &fileName, const TTxtPrnOptions &options = {},
                       const QString &printerName = QString());
using TTxtPrnPreviewShower = std::function<void(const QString &title, const QString &fileName,
                                                const TTxtPrnOptions &options, const QString &printerName)>;
TTxtPrnPreviewShower SetTxtPrnPreviewShower(TTxtPrnPreviewShower shower);

} // namespace vask
