#pragma once

// The head office's fleet-limit raise from a cash receipt: one JSON POST to
// "inbound/fleet" under DoCentrali\CentralaURL, with the "Authorization"
// header holding the whole of DoCentrali\CentralaAPIKey ("ApiKey " and the
// key). The key is kept enciphered in the settings and sent as a secret
// header, so the HTTP client sends it only over https or to this machine and
// never puts it into an error text. Time-outs are the client's.
//
// The cash desk takes its maker from StacjaRestFabryka.

#include "devices/cards/vxlflotaklient.h"

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::net {
class IHttpClient;
}

namespace vask::devices {

// The request body, members in this order.
struct TReqIncLimitFromKP
{
    qint32 ContractorId = 0;
    Currency Amount;
    QString Description;
    qint32 StationId = 0;
    QString PaymentCode;
};

QByteArray IncLimitJson(const TReqIncLimitFromKP &body);

// The API key in the settings: deciphered; a value still stored plain is
// enciphered in place the first time it is read.
QString CentralaAPIKey(TRegAccess &reg);
bool ZapiszCentralaAPIKey(TRegAccess &reg, const QString &apiKey);

class TKPStacjaRestHttp : public TKPStacjaRest
{
public:
    // 'global' null: the program's settings (none: the defaults); 'http'
    // null: the program's client.
    explicit TKPStacjaRestHttp(TRegAccess *global = nullptr, net::IHttpClient *http = nullptr);

    QString URL() const { return m_url; }
    void SetURL(const QString &url) { m_url = url; }
    QString ApiKey() const { return m_apiKey; }
    void SetApiKey(const QString &apiKey) { m_apiKey = apiKey; }
    // Certificate authorities of an https service; empty: the system's.
    void SetCaFile(const QString &caFile) { m_caFile = caFile; }

    // The service's answer as text; transport failures and refusals raise
    // net::HttpError.
    QString SendRequestInreaseLimitFromKPStation(qint32 aCustomerId, Currency anAmount, const QString &aDescription,
                                                 qint32 aStationId, const QString &aPaymentCode);
    QString PowiekszLimit(qint32 KontrahIDC, const QString &Opis, const QString &KodPlatnosci, qint32 StacjaID,
                          Currency Kwota) override;

private:
    net::IHttpClient *m_http;
    QString m_url;
    QString m_apiKey;
    QString m_caFile;
};

using TStacjaRestFabryka = std::function<std::unique_ptr<TKPStacjaRest>()>;
// Installs the program-wide maker (an empty one restores the program's own);
// the previous one comes back.
TStacjaRestFabryka SetStacjaRestFabryka(TStacjaRestFabryka fabryka);
// The installed maker, else one of TKPStacjaRestHttp on the program's settings.
TStacjaRestFabryka StacjaRestFabryka();

} // namespace vask::devices
