#pragma once

// The printouts of KSeF invoices and invoice corrections: while a document is
// on its way (KSeF states 1 to 4) or sent by an outside system (6) a sale or
// correction confirmation with the link and QR code of its hub printout; once
// accepted (5) the PDF rendered by the hub. State 0 is the caller's ordinary
// printout. The confirmations are banded-report layouts
// (PotwierdzenieTransakcji.vrl, KorektaPotwierdzenieTransakcji.vrl); a file of
// that name in the template folder replaces the built-in one.

#include <QDateTime>
#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vask {
class TVxlReport;
class TRegAccess;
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

// Only http and https addresses are opened in the browser.
bool OpenPdfLink(const QString &url);

// Tests answer the modal preview of a PDF themselves: the file, then the result.
void SetPdfPreviewHook(std::function<bool(const QString &file, QString &error)> hook);

// Prints every page of the PDF on the named printer (a QPrinter of that name).
bool DrukujPlikPDF(const QString &FileName, const QString &PrinterName, QString &ErrorText);
// No default printer is switched on this platform: the previous name is empty.
bool UstawDomyslnaDrukarke(const QString &PrinterName, QString &Previous);

// Installs the KSeF printouts as the sales-document engine's (its WydrukKSEF).
void InstallWydrukKsef();

} // namespace vask::invoicing
