#pragma once

// The fleet's mobile payment service: the driver's one-time code is paired
// with the service, the order is sent, its state asked for and the sale's
// outcome reported. Bodies and answers are JSON; the service refuses with
// bare texts ("BAD_TOKEN", "BAD_AUTHORIZATION_CODE", "BAD_TRANSACTION_UUID").
// Only https goes out (http to this machine for tests); another address fails
// before anything is sent. Log: "mFlotaRest.log"; the pairing code is never
// written and the assigned card shows its last 4 characters only.

#include "core/util/currency.h"
#include "devices/fiscal/devicejson.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vask::net {
class IHttpClient;
struct HttpRequest;
} // namespace vask::net

namespace vask::devices {

struct TFlotaBlikItem
{
    QString FName;
    Currency FAmount;
    Currency FPrice;
    QString FUnit;
    static TFlotaBlikItem Create(const QString &name, Currency amount, Currency price, const QString &unit)
    {
        return {name, amount, price, unit};
    }
};

struct TFlotaBlikPairing
{
    qint64 FToken = 0;
};

struct TFlotaBlikPairingResponse
{
    qint32 FMobileFleetAccountId = 0;
    QString FAssignedCard;
};

struct TFlotaBlikOrder
{
    qint32 FMobileFleetAccountId = 0;
    qint32 FStationId = 0;
    QString FStationName;
    QList<TFlotaBlikItem> FOrderPositions;
    Currency FOrderValue;
};

struct TFlotaBlikOrderResponse
{
    qint32 FMobileFleetAccountId = 0;
    QString FTransactionUuid;
    QString FAssignedCard;
    qint32 FCurrentContractorId = 0;
};

struct TFlotaBlikTransactionStatus
{
    QString FUuid;
    QString FTypeResult;
    QString FDocumentNumber;
    qint32 FMobileFleetAccountId = 0;
};

const json::Description<TFlotaBlikItem> &jsonDescription(const TFlotaBlikItem *);
const json::Description<TFlotaBlikPairing> &jsonDescription(const TFlotaBlikPairing *);
const json::Description<TFlotaBlikPairingResponse> &jsonDescription(const TFlotaBlikPairingResponse *);
const json::Description<TFlotaBlikOrder> &jsonDescription(const TFlotaBlikOrder *);
const json::Description<TFlotaBlikOrderResponse> &jsonDescription(const TFlotaBlikOrderResponse *);
const json::Description<TFlotaBlikTransactionStatus> &jsonDescription(const TFlotaBlikTransactionStatus *);

// The transaction's states; the number is the service's own code.
enum class TFlotaBlikStat {
    NONE_0 = 0,
    ACCEPTED_1 = 1,
    ACCEPTED_DONE_2 = 2,
    REJECTED_DONE_3 = 3,
    REJECTED_USER_CANCELED_10 = 10,
    REJECTED_BAD_TOKEN_11 = 11,
    BAD_AUTHORIZATION_CODE_12 = 12,
    ERROR_TRANSACTION_UUID_NOT_FOUND_13 = 13,
    REJECTED_BAD_AUTHORIZATION_CODE_14 = 14,
};
TFlotaBlikStat FlotaBlikStatZTekstu(const QString &tekst);
QString FlotaBlikStatOpis(TFlotaBlikStat s);

class TFlotaBlikRest
{
public:
    explicit TFlotaBlikRest(net::IHttpClient *http = nullptr);
    ~TFlotaBlikRest();

    QString URL() const { return m_url; }
    void SetURL(const QString &url) { m_url = url; }
    qint32 stationId = 0;
    QList<TFlotaBlikItem> orderItem;

    bool Ping();
    bool ExecutePairing(qint64 aBlikToken);
    bool ExecuteOrder(Currency aTotalValue);
    bool ExecuteResult();
    bool ExecutePairingStatus(const QString &StatusCode);
    bool ExecuteTransStatus(bool InvoiceIsSaved, const QString &documentNumber);

    TFlotaBlikStat Status() const { return FlotaBlikStatZTekstu(m_response); }
    QString StatusOpis() const { return FlotaBlikStatOpis(Status()); }
    QString ResponseContent() const { return m_response; }
    const std::optional<TFlotaBlikPairingResponse> &DataPair() const { return m_pair; }
    const std::optional<TFlotaBlikOrderResponse> &DataTrans() const { return m_trans; }
    void SetDataPair(std::optional<TFlotaBlikPairingResponse> p) { m_pair = std::move(p); }
    void SetDataTrans(std::optional<TFlotaBlikOrderResponse> t) { m_trans = std::move(t); }

private:
    struct Odpowiedz
    {
        bool ok = false; // no HTTP error
        QByteArray body;
    };
    // Runs one request: false on an HTTP error (logged) or an exception.
    Odpowiedz wyslij(const QString &opis, const QByteArray &metoda, const QString &sciezka, const QByteArray &cialo,
                     const QString &logCiala, qint64 czasMs, const QString &zapytanie = QString());
    static bool odmowa(const QByteArray &body);
    void log(const QString &linia);

    net::IHttpClient *m_http;
    QString m_url;
    QString m_response;
    std::optional<TFlotaBlikPairingResponse> m_pair;
    std::optional<TFlotaBlikOrderResponse> m_trans;
};

} // namespace vask::devices
