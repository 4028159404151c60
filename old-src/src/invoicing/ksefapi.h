#pragma once

// The maker's KSeF hub: its status check and the download of a document's
// PDF printout by the document's compressed key. Both requests go over the
// program's HTTP client with TLS verification on; the hub takes no
// credentials. Neither client raises to its caller.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vask {
class TRegAccess;
}
namespace vask::net {
class IHttpClient;
}

namespace vask::invoicing {

struct TKsefStatusResult
{
    bool Ok = false;        // HTTP 200
    int StatusCode = 0;     // 0 when no answer came
    QString StatusText;
    QString ErrorText;      // the body of a non-200 answer, or "<class>: <message>"
};

// Where the hub requests go on this machine: tests give their own
// certificate authority (empty: the system's store).
struct TKsefTransportOptions
{
    QString CaFile;
};
void SetKsefTransportOptions(const TKsefTransportOptions &options);
TKsefTransportOptions KsefTransportOptions();

// "<base>/document-printer-service/documents/print/<key>"; the link the sale
// confirmations print too.
QString KsefPrintoutUrl(const QString &baseUrl, const QString &key);

// Safe to use from a worker thread: it touches no settings and no database.
class TdmKsefApi
{
public:
    void SetBaseURL(const QString &url) { m_baseUrl = url; }
    QString BaseURL() const { return m_baseUrl; }
    // null: libcurl's client.
    void SetHttpClient(net::IHttpClient *http) { m_http = http; }
    // GET <base>/document-service/check-status; connect 5000 ms, read 8000 ms.
    TKsefStatusResult CheckHubStatus();

private:
    QString m_baseUrl;
    net::IHttpClient *m_http = nullptr;
};

class TRESTInvoiceKsefPrintout
{
public:
    QString URL;
    net::IHttpClient *Http = nullptr; // null: libcurl's client

    // KSEF\KSEFUrl of 'reg' (the program's global settings when none is
    // given) into URL; nothing without settings.
    void FetchVeloxKsefHubUrl(TRegAccess *reg = nullptr);
    // Downloads the printout of the document with that issuer UUID into a new
    // temporary ".pdf" file named in FileName; the error text, empty on success.
    // 'tempDir' empty: the program's temporary-files folder.
    QString DownloadInvoicePrintout(const QString &InvoiceUUID, QString &FileName, const QString &tempDir = {});

    static bool IsInvoicePrintout(int KSEFStatus) { return KSEFStatus == 5; }
    static bool IsSaleConfirmationPrintout(int KSEFStatus)
    {
        return KSEFStatus >= 1 && KSEFStatus <= 6 && KSEFStatus != 5;
    }
};

// The seller data of the configuration window, validated before saving.
struct TKsefSellerData
{
    QString Nazwa, Adres1, NIP, Regon, BDO, Konto;
    bool KsefAktywny = false, EksportAktywny = false, VeloxHub = false;
};

struct TKsefValidation
{
    bool Ok = true;
    QString Field;   // "Nazwa", "Adres1", "NIP", "Regon", "BDO", "Konto"
    QString Message;
};

// The first failure in the order of the rules; Ok when there is none.
TKsefValidation ValidateKsefSellerData(const TKsefSellerData &data);

// The warnings for the switches that are off, in their order; empty when all are on.
QStringList KsefSwitchWarnings(const TKsefSellerData &data);
// The question asked before saving with those warnings.
QString KsefSwitchQuestion(const QStringList &warnings);

// The values of the section KSEF as the configuration window edits them.
struct TKsefSettingsValues
{
    bool OnOff = true;
    bool KSEFExportOn = false;
    bool VeloxKSEFHubEnabled = true;
    int KSEFExportShiftMinutes = 60;
    QDateTime ExportStartDate;
    QString KSEFUrl, SellerName, SellerAddress1, SellerAddress2, SellerNIP, Regon, BDO, BankAccount;
};
// Each value, or the window's default when it is missing.
TKsefSettingsValues LoadKsefSettings(TRegAccess &reg);
// Writes every value in the window's order; the account without its blanks.
void SaveKsefSettings(TRegAccess &reg, const TKsefSettingsValues &values);

} // namespace vask::invoicing
