#pragma once

// The device service's workers: GET "<FiskUrl>/configs" with the access key,
// 2,000 ms to connect and to read. The start records the fiscal printer's
// worker (type 1) in the station's settings.
//
// Get never raises: an answer other than 200 gives false with an empty list;
// no answer, a time-out, an answer of 500 or more or a body that is no JSON
// array also writes "Pobieranie Konfiguracji KVD " + the error's text to
// vask_err.log.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace vask {
class TRegAccess;
} // namespace vask
namespace vask::net {
class IHttpClient;
}

namespace vask::devices {

// One worker as the service describes it.
struct TFiskRestWorker
{
    qint32 serviceType = 0; // the device family
    QString tid;
    QString addressIP;
    QString comName;
    QString url;
    qint32 id = 0;
    QString Name;
    qint32 typeOf = 0;      // "type"; 1 the fiscal printer

    // "KVD Novitus (name)"; an unknown family "KVD Typ: <n>".
    QString GetServiceInfo() const;
    // addressIP and comName joined, trimmed.
    QString GetPort() const;
};

class TFiskRegGetConfig
{
public:
    // Null: the program's workstation accessor and HTTP client.
    explicit TFiskRegGetConfig(TRegAccess *local = nullptr, net::IHttpClient *http = nullptr);
    ~TFiskRegGetConfig();

    static constexpr int kTimeoutMs = 2000;

    std::vector<std::unique_ptr<TFiskRestWorker>> Workers;

    bool Get();
    // The first worker of that type; the list keeps it.
    TFiskRestWorker *GetBy(qint32 aTypeOf) const;
    // Replaces the list; raises json::Error for a text that is no JSON array
    // of objects.
    void ParseArray(const QString &jsonString);

private:
    TRegAccess *m_local;
    net::IHttpClient *m_http;
    QString m_apiKey;
};

} // namespace vask::devices
