#include "invoicing/ksefapi.h"

#include "core/settings/regaccess.h"
#include "db/upgrade/dm_000_altertable.h"
#include "platform/installpaths.h"
#include "sales/documentkey.h"
#include "sales/ksefswitches.h"

#include <QDir>
#include <QMutex>
#include <QStringList>
#include <QTemporaryFile>
#include <QUuid>

#include <curl/curl.h>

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

size_t collectBody(char *data, size_t size, size_t count, void *user)
{
    static_cast<QByteArray *>(user)->append(data, qsizetype(size * count));
    return size * count;
}

size_t collectHeader(char *data, size_t size, size_t count, void *user)
{
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        *static_cast<QString *>(user) = parts.size() > 2 ? QString::fromLatin1(line.mid(line.indexOf(' ', line.indexOf(' ') + 1) + 1)) : QString();
    }
    return size * count;
}

// connectMs/readMs 0: libcurl's defaults.
HttpAnswer httpGet(const QString &url, const QList<QByteArray> &headers, long connectMs, long readMs)
{
    HttpAnswer answer;
    const TKsefTransportOptions options = KsefTransportOptions();
    CURL *curl = curl_easy_init();
    if (!curl) {
        answer.error = QStringLiteral("ECurlError: curl_easy_init");
        return answer;
    }
    const QByteArray u = url.toUtf8();
    const QByteArray ca = options.CaFile.toLocal8Bit();
    curl_slist *list = nullptr;
    for (const QByteArray &h : headers)
        list = curl_slist_append(list, h.constData());
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (list)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (connectMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    if (readMs > 0) {
        // No byte for that long ends the request.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, readMs / 1000));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.statusText);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        answer.status = int(status);
    } else {
        answer.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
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
        httpGet(joinUrl(m_baseUrl, QStringLiteral("document-service/check-status")), {}, 5000, 8000);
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
    const QString key = sales::TDocumentKeyDecoder::Compress(uuid);
    const HttpAnswer answer = httpGet(KsefPrintoutUrl(URL, key), {"Accept: application/pdf"}, 0, 0);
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
