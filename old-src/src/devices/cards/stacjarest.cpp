/*
 * Sends a cash receipt's limit raise to the head office as one JSON POST and hands the reply back
 * as text. The constructor copies the address and the deciphered key from the settings, so a later
 * change there reaches only objects made afterwards or changed through their setters.
 * PowiekszLimit, the virtual entry, passes its arguments on to the sending method. Callers get
 * their objects through a maker kept in one process-wide slot.
 */
#include "devices/cards/stacjarest.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "devices/fiscal/devicejson.h"
#include "net/httpclient.h"

namespace vask::devices {

namespace {

const QString kDoCentrali = QStringLiteral("DoCentrali");
const QString kApiKey = QStringLiteral("CentralaAPIKey");

TStacjaRestFabryka &fabrykaSlot()
{
    static TStacjaRestFabryka f;
    return f;
}

} // namespace

const json::Description<TReqIncLimitFromKP> &jsonDescription(const TReqIncLimitFromKP *)
{
    static const json::Description<TReqIncLimitFromKP> d("TReqIncLimitFromKP", {
        VASK_JSON_FIELD(TReqIncLimitFromKP, ContractorId),
        VASK_JSON_FIELD(TReqIncLimitFromKP, Amount),
        VASK_JSON_FIELD(TReqIncLimitFromKP, Description),
        VASK_JSON_FIELD(TReqIncLimitFromKP, StationId),
        VASK_JSON_FIELD(TReqIncLimitFromKP, PaymentCode),
    });
    return d;
}

QByteArray IncLimitJson(const TReqIncLimitFromKP &body)
{
    return json::toJson(body);
}

QString CentralaAPIKey(TRegAccess &reg)
{
    const QString zapisany = reg.ReadString(kDoCentrali, kApiKey, QString());
    if (zapisany.isEmpty())
        return {};
    // A plain value is usable as it stands, so it is returned even when writing the enciphered
    // form fails; the next read then tries again.
    if (!looksEnciphered(zapisany)) {
        ZapiszCentralaAPIKey(reg, zapisany);
        return zapisany;
    }
    return DeSzyfr(zapisany);
}

bool ZapiszCentralaAPIKey(TRegAccess &reg, const QString &apiKey)
{
    // Clearing the key stores an empty text without enciphering it, because CentralaAPIKey takes
    // an empty entry as no key.
    if (apiKey.isEmpty())
        return reg.WriteString(kDoCentrali, kApiKey, QString());
    const QString szyfr = Szyfr(apiKey);
    // An empty cipher text counts as a failure and is not written, so the stored key stays as it
    // was.
    return !szyfr.isEmpty() && reg.WriteString(kDoCentrali, kApiKey, szyfr);
}

TKPStacjaRestHttp::TKPStacjaRestHttp(TRegAccess *global, net::IHttpClient *http)
    : m_http(&net::httpClientOr(http)), m_url(QStringLiteral("http://localhost:8070/centrala"))
{
    TRegAccess *reg = global ? global : GlobalRegAccess();
    if (reg) {
        m_url = reg->ReadString(kDoCentrali, QStringLiteral("CentralaURL"), m_url);
        m_apiKey = CentralaAPIKey(*reg);
    }
}

QString TKPStacjaRestHttp::SendRequestInreaseLimitFromKPStation(qint32 aCustomerId, Currency anAmount,
                                                                const QString &aDescription, qint32 aStationId,
                                                                const QString &aPaymentCode)
{
    // Filled by position, so this order must follow the members of the struct.
    const TReqIncLimitFromKP body{aCustomerId, anAmount, aDescription, aStationId, aPaymentCode};
    QString url = m_url;
    // Addresses ending in "centrala" and "centrala/" both give "centrala/inbound/fleet".
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    net::HttpRequest r;
    r.method = "POST";
    r.url = url + QStringLiteral("inbound/fleet");
    r.body = IncLimitJson(body);
    r.caFile = m_caFile;
    r.addHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    r.addHeader("Accept-Charset", "UTF-8, *;q=0.8");
    r.addHeader("Content-Type", "application/json");
    r.addHeader("Authorization", m_apiKey.toUtf8(), true);
    return QString::fromUtf8(m_http->send(r).body);
}

QString TKPStacjaRestHttp::PowiekszLimit(qint32 KontrahIDC, const QString &Opis, const QString &KodPlatnosci,
                                         qint32 StacjaID, Currency Kwota)
{
    // The order differs between the two methods, and both ids are qint32, so swapping them would
    // compile unnoticed.
    return SendRequestInreaseLimitFromKPStation(KontrahIDC, Kwota, Opis, StacjaID, KodPlatnosci);
}

TStacjaRestFabryka SetStacjaRestFabryka(TStacjaRestFabryka fabryka)
{
    TStacjaRestFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

TStacjaRestFabryka StacjaRestFabryka()
{
    if (fabrykaSlot())
        return fabrykaSlot();
    // The default is not put into the slot, so SetStacjaRestFabryka returns an empty maker when
    // none was installed, and handing that back restores the default.
    return [] { return std::make_unique<TKPStacjaRestHttp>(); };
}

} // namespace vask::devices
