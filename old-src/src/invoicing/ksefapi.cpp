#include "invoicing/ksefapi.h"

#include "core/settings/regaccess.h"
#include "db/upgrade/dm_000_altertable.h"
#include "net/httpclient.h"
#include "platform/installpaths.h"
#include "core/util/documentkey.h"
#include "sales/ksefswitches.h"

#include <QDir>
#include <QMutex>
#include <QStringList>
#include <QTemporaryFile>
#include <QUuid>

namespace vask::invoicing {

namespace {

QMutex g_lock;
TKsefTransportOptions g_options;

struct HttpAnswer
{
    int status = 0;
    QString statusText;
    QByteArray body;
    QString error; // set when the request itself failed
};

// connectMs/readMs 0: no limit of ours. The hub's 5xx answers are statuses
// the callers report, not failures.
HttpAnswer httpGet(net::IHttpClient &http, const QString &url, const QByteArray &accept, long connectMs, long readMs)
{
    net::HttpRequest r;
    r.url = url;
    if (!accept.isEmpty())
        r.addHeader("Accept", accept);
    r.connectTimeoutMs = connectMs;
    r.readTimeoutMs = readMs;
    r.raiseOnServerError = false;
    r.caFile = KsefTransportOptions().CaFile;
    HttpAnswer answer;
    try {
        const net::HttpResponse response = http.send(r);
        answer.status = response.status;
        answer.statusText = response.statusText;
        answer.body = response.body;
    } catch (const net::HttpError &e) {
        answer.error = e.text();
    }
    return answer;
}

QString joinUrl(QString base, const QString &resource)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString r = resource;
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    return base + QLatin1Char('/') + r;
}

bool digitsOnly(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

void SetKsefTransportOptions(const TKsefTransportOptions &options)
{
    QMutexLocker lock(&g_lock);
    g_options = options;
}

TKsefTransportOptions KsefTransportOptions()
{
    QMutexLocker lock(&g_lock);
    return g_options;
}

QString KsefPrintoutUrl(const QString &baseUrl, const QString &key)
{
    return baseUrl + QStringLiteral("/document-printer-service/documents/print/") + key;
}

TKsefStatusResult TdmKsefApi::CheckHubStatus()
{
    TKsefStatusResult result;
    const HttpAnswer answer =
        httpGet(net::httpClientOr(m_http), joinUrl(m_baseUrl, QStringLiteral("document-service/check-status")), {}, 5000,
                8000);
    if (!answer.error.isEmpty()) {
        result.ErrorText = QStringLiteral("ECurlError: ") + answer.error;
        return result;
    }
    result.StatusCode = answer.status;
    result.StatusText = answer.statusText;
    result.Ok = answer.status == 200;
    if (!result.Ok)
        result.ErrorText = QString::fromUtf8(answer.body);
    return result;
}

void TRESTInvoiceKsefPrintout::FetchVeloxKsefHubUrl(TRegAccess *reg)
{
    if (!reg)
        reg = GlobalRegAccess();
    if (!reg)
        return;
    URL = reg->ReadString(QStringLiteral("KSEF"), QStringLiteral("KSEFUrl"), db::DefaultKsefHubUrl());
}

QString TRESTInvoiceKsefPrintout::DownloadInvoicePrintout(const QString &InvoiceUUID, QString &FileName,
                                                          const QString &tempDir)
{
    const QString prefix = QStringLiteral("Błąd pobrania wydruku. ");
    const QUuid uuid(QLatin1Char('{') + InvoiceUUID.trimmed() + QLatin1Char('}'));
    if (uuid.isNull() && InvoiceUUID.trimmed() != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return prefix + QStringLiteral("Komunikat błędu: '%1' is not a valid GUID value").arg(InvoiceUUID);
    const QString key = TDocumentKeyDecoder::Compress(uuid);
    const HttpAnswer answer = httpGet(net::httpClientOr(Http), KsefPrintoutUrl(URL, key), "application/pdf", 0, 0);
    if (!answer.error.isEmpty())
        return prefix + QStringLiteral("Komunikat błędu: ") + answer.error;
    if (answer.status != 200)
        return prefix + QStringLiteral("HTTP Status Code %1").arg(answer.status);
    QString dir = tempDir;
    if (dir.isEmpty())
        dir = platform::mapWindowsPath(sales::ProgramValues().TmpPath);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    QTemporaryFile file(QDir(dir).filePath(QStringLiteral("tmpXXXXXX.pdf")));
    file.setAutoRemove(false);
    if (!file.open() || file.write(answer.body) != answer.body.size() || !file.flush()) {
        const QString error = file.errorString();
        file.remove();
        return prefix + QStringLiteral("Komunikat błędu: ") + error;
    }
    FileName = file.fileName();
    return QString();
}

TKsefValidation ValidateKsefSellerData(const TKsefSellerData &data)
{
    auto fail = [](const char *field, const char *message) {
        return TKsefValidation{false, QString::fromLatin1(field), QString::fromUtf8(message)};
    };
    const QString nazwa = data.Nazwa.trimmed(), adres = data.Adres1.trimmed(), nip = data.NIP.trimmed();
    const QString regon = data.Regon.trimmed(), bdo = data.BDO.trimmed(), konto = data.Konto.trimmed();
    if (nazwa.isEmpty())
        return fail("Nazwa", "Nazwa jest wymagana.");
    if (adres.isEmpty())
        return fail("Adres1", "Adres 1 jest wymagany.");
    if (nip.isEmpty())
        return fail("NIP", "NIP jest wymagany.");
    if (!digitsOnly(nip))
        return fail("NIP", "NIP musi zawierać tylko cyfry.");
    if (nip.size() != 10)
        return fail("NIP", "NIP musi mieć dokładnie 10 cyfr.");
    if (!regon.isEmpty()) {
        if (!digitsOnly(regon))
            return fail("Regon", "REGON musi zawierać tylko cyfry.");
        if (regon.size() != 9 && regon.size() != 14)
            return fail("Regon", "REGON musi mieć 9 albo 14 cyfr.");
    }
    if (!bdo.isEmpty()) {
        if (!digitsOnly(bdo))
            return fail("BDO", "BDO musi zawierać tylko cyfry.");
        if (bdo.size() != 9)
            return fail("BDO", "BDO musi mieć dokładnie 9 cyfr.");
    }
    QString digits;
    for (QChar c : konto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return fail("Konto", "Numer konta jest wymagany.");
    if (digits.size() < 10 || digits.size() > 34)
        return fail("Konto", "Numer konta musi mieć od 10 do 34 cyfr.");
    return {};
}

QStringList KsefSwitchWarnings(const TKsefSellerData &data)
{
    QStringList out;
    if (!data.KsefAktywny)
        out << QStringLiteral("KSeF Aktywny jest WYŁĄCZONY: dokumenty nigdy nie będą wysyłane do KSeF.");
    if (!data.EksportAktywny)
        out << QStringLiteral("Eksport aktywny jest WYŁĄCZONY: eksport/automatyczna wysyłka dokumentów nie bedzie działać.");
    if (!data.VeloxHub)
        out << QStringLiteral("Velox Hub jest WYŁĄCZONY: dokumenty nie będą wysyłane poprzez Velox HUB.");
    return out;
}

QString KsefSwitchQuestion(const QStringList &warnings)
{
    QString text = QStringLiteral("Uwaga — poniższe opcje są wyłączone i spowoduje to skutki:\n\n");
    for (const QString &w : warnings)
        text += QStringLiteral("• ") + w + QLatin1Char('\n');
    text += QStringLiteral("\nCzy mimo to chcesz zapisać ustawienia?");
    return text;
}

TKsefSettingsValues LoadKsefSettings(TRegAccess &reg)
{
    const QString k = QStringLiteral("KSEF");
    TKsefSettingsValues v;
    v.OnOff = reg.ReadBool(k, QStringLiteral("OnOff"), true);
    v.KSEFExportOn = reg.ReadBool(k, QStringLiteral("KSEFExportOn"), false);
    v.VeloxKSEFHubEnabled = reg.ReadBool(k, QStringLiteral("VeloxKSEFHubEnabled"), true);
    v.KSEFExportShiftMinutes = reg.ReadInteger(k, QStringLiteral("KSEFExportShiftMinutes"), 60);
    v.ExportStartDate = reg.ReadDateTime(k, QStringLiteral("ExportStartDate"), sales::DomyslnaDataStartuKSEF());
    v.KSEFUrl = reg.ReadString(k, QStringLiteral("KSEFUrl"), db::DefaultKsefHubUrl());
    v.SellerName = reg.ReadString(k, QStringLiteral("SellerName"), QString());
    v.SellerAddress1 = reg.ReadString(k, QStringLiteral("SellerAddress1"), QString());
    v.SellerAddress2 = reg.ReadString(k, QStringLiteral("SellerAddress2"), QString());
    v.SellerNIP = reg.ReadString(k, QStringLiteral("SellerNIP"), QString());
    v.Regon = reg.ReadString(k, QStringLiteral("Regon"), QString());
    v.BDO = reg.ReadString(k, QStringLiteral("BDO"), QString());
    v.BankAccount = reg.ReadString(k, QStringLiteral("BankAccount"), QString());
    return v;
}

void SaveKsefSettings(TRegAccess &reg, const TKsefSettingsValues &v)
{
    const QString k = QStringLiteral("KSEF");
    reg.WriteBool(k, QStringLiteral("OnOff"), v.OnOff);
    reg.WriteBool(k, QStringLiteral("KSEFExportOn"), v.KSEFExportOn);
    reg.WriteBool(k, QStringLiteral("VeloxKSEFHubEnabled"), v.VeloxKSEFHubEnabled);
    reg.WriteInteger(k, QStringLiteral("KSEFExportShiftMinutes"), v.KSEFExportShiftMinutes);
    reg.WriteDateTime(k, QStringLiteral("ExportStartDate"), v.ExportStartDate);
    reg.WriteString(k, QStringLiteral("SellerName"), v.SellerName);
    reg.WriteString(k, QStringLiteral("KSEFUrl"), v.KSEFUrl);
    reg.WriteString(k, QStringLiteral("SellerAddress1"), v.SellerAddress1);
    reg.WriteString(k, QStringLiteral("SellerAddress2"), v.SellerAddress2);
    reg.WriteString(k, QStringLiteral("SellerNIP"), v.SellerNIP);
    reg.WriteString(k, QStringLiteral("Regon"), v.Regon);
    reg.WriteString(k, QStringLiteral("BDO"), v.BDO);
    QString account = v.BankAccount;
    account.remove(QLatin1Char(' '));
    reg.WriteString(k, QStringLiteral("BankAccount"), account);
}

} // namespace vask::invoicing
