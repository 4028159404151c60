/*
 * Fetches the device service's workers and keeps them as a list that can be searched by type. Get
 * empties the list, takes the service's address from a short-lived facade, sends one request with
 * the key read at construction and hands the body of a 200 answer to ParseArray, which refills the
 * list. Get turns exceptions into a log line and false; ParseArray called directly lets them
 * through.
 */
#include "devices/fiscal/fiskreggetconfig.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "devices/fiscal/deviceapisettings.h"
#include "devices/fiscal/devicejson.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "net/httpclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vask::devices {

const json::Description<TFiskRestWorker> &jsonDescription(const TFiskRestWorker *)
{
    using R = TFiskRestWorker;
    static const json::Description<R> d(QStringLiteral("TFiskRestWorker"), {
        VASK_JSON_FIELD(R, serviceType),
        VASK_JSON_FIELD(R, tid),
        VASK_JSON_FIELD(R, addressIP),
        VASK_JSON_FIELD(R, comName),
        VASK_JSON_FIELD(R, url),
        VASK_JSON_FIELD(R, id),
        VASK_JSON_FIELD(R, Name, "name"),
        VASK_JSON_FIELD(R, typeOf, "type"),
    });
    return d;
}

QString TFiskRestWorker::GetServiceInfo() const
{
    // Indexed by serviceType, so the order matters; entries 0 and 4 have no maker's name. Type 11
    // is past the last index, 10, and gives "KVD Typ: 11 (name)".
    static const char *const families[] = {"KVD",       "KVD Novitus", "KVD Posnet",           "KVD Elzab",
                                           "KVD",       "KVD EService", "KVD Pep",             "KVD FirstDataPolCard",
                                           "KVD Elavon", "KVD PayTel", "KVD ItCard"};
    const QString family = serviceType >= 0 && serviceType < qint32(std::size(families))
                               ? QString::fromLatin1(families[serviceType])
                               : QStringLiteral("KVD Typ: ") + QString::number(serviceType);
    return family.trimmed() + QStringLiteral(" (") + Name.trimmed() + QLatin1Char(')');
}

QString TFiskRestWorker::GetPort() const
{
    return (addressIP + comName).trimmed();
}

TFiskRegGetConfig::TFiskRegGetConfig(TRegAccess *local, net::IHttpClient *http)
    : m_local(local ? local : LocalRegAccess()), m_http(http)
{
    // Read once: a key changed in the settings later is not seen by this object.
    if (m_local)
        m_apiKey = ReadDeviceApiKey(*m_local);
}

TFiskRegGetConfig::~TFiskRegGetConfig() = default;

bool TFiskRegGetConfig::Get()
{
    Workers.clear();
    try {
        QString base;
        {
            // Built just to learn the URL by the facade's own rules, so an empty database handle
            // is enough.
            TFiskRestManager facade(QSqlDatabase(), FiskRestManagerHost{.local = m_local, .http = m_http});
            base = facade.URL;
        }
        // A base ending in "/" would otherwise give "//configs".
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        net::HttpRequest request = net::jsonRequest("GET", base + QStringLiteral("/configs"));
        request.connectTimeoutMs = kTimeoutMs;
        request.readTimeoutMs = kTimeoutMs;
        request.addHeader("x-api-key", m_apiKey.toUtf8(), true);
        const net::HttpResponse answer = net::httpClientOr(m_http).send(request);
        if (answer.status != 200)
            return false;
        ParseArray(QString::fromUtf8(answer.body));
        return true;
    } catch (const std::exception &e) {
        // ParseArray may have stored some workers before it met a bad element; a failed Get must
        // not leave a partial list.
        Workers.clear();
        AppendLogLine(QStringLiteral("Pobieranie Konfiguracji KVD ") + QString::fromUtf8(e.what()),
                      QStringLiteral("vask_err.log"));
        return false;
    }
}

// The pointer is valid until the next Get or ParseArray, both of which clear the list; null when
// no worker has the type.
TFiskRestWorker *TFiskRegGetConfig::GetBy(qint32 aTypeOf) const
{
    for (const auto &w : Workers) {
        if (w->typeOf == aTypeOf)
            return w.get();
    }
    return nullptr;
}

void TFiskRegGetConfig::ParseArray(const QString &jsonString)
{
    Workers.clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(jsonString.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw json::Error(QStringLiteral("Odpowiedź serwera nie jest tablicą JSON"));
    for (const QJsonValue &item : doc.array()) {
        if (!item.isObject())
            throw json::Error(QStringLiteral("Element tablicy nie jest obiektem JSON"));
        auto worker = std::make_unique<TFiskRestWorker>();
        // The element goes back to text because the described reader takes JSON bytes. The worker
        // joins the list after it has been read, so a half-filled one is not kept.
        json::fromJson(QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact), *worker);
        Workers.push_back(std::move(worker));
    }
}

} // namespace vask::devices
