#pragma once

// The printouts of KSeF invoices and invoice corrections: while a document is
// on its way (KSeF states 1 to 4) or sent by an outside system (6) a sale or
// correction confirmation with the link and QR code of its hub printout; once
// accepted (5) the PDF rendered by the hub. State 0 is the caller's ordinary
// printout. The confirmations are banded-report layouts
// (PotwierdzenieTransakcji.vrl, KorektaPotwierdzenieTransakcji.vrl); a file of
// that name in the template folder replaces the built-in one. The printers
// and the PDF window are the widgets' (TKsefPrintoutScreen).

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TVxlReport;
class TRegAccess;
}

namespace vask::report {
struct PreparedReport;
}

namespace vask::invoicing {

// The two confirmations. They raise on database errors and on an issuer UUID
// that is no UUID.
class TKsefConfirmation
{
public:
    TKsefConfirmation(bool correction, const QSqlDatabase &session = QSqlDatabase());
    virtual ~TKsefConfirmation();

    // On the named printer, without a dialog.
    void Print(int NaglDokRozchId, const QString &Printer);
    void Show(int NaglDokRozchId);
    // The PDF's path.
    QString ExportToPDF(int NaglDokRozchId, const QString &DestDir);

    // The report filled for the document (for tests and the outputs).
    void Prepare(int NaglDokRozchId);
    TVxlReport &Report() { return *m_report; }

private:
    QSqlDatabase session() const;
    bool m_correction;
    QSqlDatabase m_db;
    std::unique_ptr<TVxlReport> m_report;
    QString m_nrDok;
    QDateTime m_dataWyst;
};

class TPotwierdzenieTransakcji : public TKsefConfirmation
{
public:
    explicit TPotwierdzenieTransakcji(const QSqlDatabase &session = QSqlDatabase()) : TKsefConfirmation(false, session) {}
};

class TKorektaPotwierdzenieTransakcji : public TKsefConfirmation
{
public:
    explicit TKorektaPotwierdzenieTransakcji(const QSqlDatabase &session = QSqlDatabase())
        : TKsefConfirmation(true, session)
    {
    }
};

// "payment name[ Termin płatności: dd.mm.yyyy]" rows joined by ", ".
QString FormatKsefPaymentMethods(const QList<std::pair<QString, int>> &forms, const QDate &docDate);

class TInvoiceKsefPrintout
{
public:
    explicit TInvoiceKsefPrintout(const QSqlDatabase &session = QSqlDatabase());

    bool PrintInvoice(int NDRID, const QString &Printer, QString &ErrorMessage);
    bool ShowInvoice(int NDRID, QString &ErrorMessage);
    bool PDFInvoice(int NDRID, const QString &DestDir, QString &ErrorMessage);
    bool PrintCorrectInvoice(int NDRID, const QString &Printer, QString &ErrorMessage);
    bool ShowCorrectInvoice(int NDRID, QString &ErrorMessage);
    bool PDFCorrectInvoice(int NDRID, const QString &DestDir, QString &ErrorMessage);

    QSqlDatabase Session() const;
    // An invalid session is ignored.
    void SetSession(const QSqlDatabase &session);

    // Where downloads go (the program's temporary-files folder when empty).
    QString DownloadDir;

private:
    enum class Form { Print, Show, Pdf };
    bool run(int id, bool correction, Form form, const QString &target, QString &error);
    QSqlDatabase m_db;
};

// Only http and https addresses are opened in the browser.
bool OpenPdfLink(const QString &url);

// What the printouts need of the printers and the screen. The program
// installs the widgets' at start (InstallKsefPrintoutScreen in
// invoicing/ui/pdfpreview.h); a part left empty prints or shows nothing: the
// confirmation's printing raises, and the hub's PDF gives way to the
// confirmation.
struct TKsefPrintoutScreen
{
    // The report's pages on the named printer; raises std::runtime_error
    // naming an unknown or refusing printer.
    std::function<void(const report::PreparedReport &report, const QString &docName, const QString &printer)>
        DrukujRaport;
    // Every page of the PDF on the named printer; false with the error.
    std::function<bool(const QString &file, const QString &printer, QString &error)> DrukujPlikPDF;
    // The modal preview of the PDF; false with the error.
    std::function<bool(const QString &file, QString &error)> PokazPDF;
};
// Installs 'screen' and gives the previous one back.
TKsefPrintoutScreen SetKsefPrintoutScreen(TKsefPrintoutScreen screen);

// Installs the KSeF printouts as the sales-document engine's (its WydrukKSEF).
void InstallWydrukKsef();

} // namespace vask::invoicing
