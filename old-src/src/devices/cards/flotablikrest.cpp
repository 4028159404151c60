#include "devices/cards/flotablikrest.h"

#include "core/log/debugut.h"
#include "devices/cards/cardcode.h"
#include "net/httpclient.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace vask::devices {

const json::Description<TFlotaBlikItem> &jsonDescription(const TFlotaBlikItem *)
{
    static const json::Description<TFlotaBlikItem> d("TFlotaBlikItem",
                                                     {VASK_JSON_FIELD(TFlotaBlikItem, FName),
                                                      VASK_JSON_FIELD(TFlotaBlikItem, FAmount),
                                                      VASK_JSON_FIELD(TFlotaBlikItem, FPrice),
                                                      VASK_JSON_FIELD(TFlotaBlikItem, FUnit)});
    return d;
}

const json::Description<TFlotaBlikPairing> &jsonDescription(const TFlotaBlikPairing *)
{
    static const json::Description<TFlotaBlikPairing> d("TFlotaBlikPairing",
                                                        {VASK_JSON_FIELD(TFlotaBlikPairing, FToken).secret()});
    return d;
}

const json::Description<TFlotaBlikPairingResponse> &jsonDescription(const TFlotaBlikPairingResponse *)
{
    static const json::Description<TFlotaBlikPairingResponse> d(
        "TFlotaBlikPairingResponse", {VASK_JSON_FIELD(TFlotaBlikPairingResponse, FMobileFleetAccountId),
                                      VASK_JSON_FIELD(TFlotaBlikPairingResponse, FAssignedCard)});
    return d;
}

const json::Description<TFlotaBlikOrder> &jsonDescription(const TFlotaBlikOrder *)
{
    static const json::Description<TFlotaBlikOrder> d(
        "TFlotaBlikOrder",
        {VASK_JSON_FIELD(TFlotaBlikOrder, FMobileFleetAccountId), VASK_JSON_FIELD(TFlotaBlikOrder, FStationId),
         VASK_JSON_FIELD(TFlotaBlikOrder, FStationName), VASK_JSON_FIELD(TFlotaBlikOrder, FOrderPositions),
         VASK_JSON_FIELD(TFlotaBlikOrder, FOrderValue)});
    return d;
}

const json::Description<TFlotaBlikOrderResponse> &jsonDescription(const TFlotaBlikOrderResponse *)
{
    static const json::Description<TFlotaBlikOrderResponse> d(
        "TFlotaBlikOrderResponse",
        {VASK_JSON_FIELD(TFlotaBlikOrderResponse, FMobileFleetAccountId),
         VASK_JSON_FIELD(TFlotaBlikOrderResponse, FTransactionUuid),
         VASK_JSON_FIELD(TFlotaBlikOrderResponse, FAssignedCard),
         VASK_JSON_FIELD(TFlotaBlikOrderResponse, FCurrentContractorId)});
    return d;
}

const json::Description<TFlotaBlikTransactionStatus> &jsonDescription(const TFlotaBlikTransactionStatus *)
{
    static const json::Description<TFlotaBlikTransactionStatus> d(
        "TFlotaBlikTransactionStatus",
        {VASK_JSON_FIELD(TFlotaBlikTransactionStatus, FUuid), VASK_JSON_FIELD(TFlotaBlikTransactionStatus, FTypeResult),
         VASK_JSON_FIELD(TFlotaBlikTransactionStatus, FDocumentNumber),
         VASK_JSON_FIELD(TFlotaBlikTransactionStatus, FMobileFleetAccountId)});
    return d;
}

namespace {

struct StanTekst
{
    TFlotaBlikStat stan;
    const char *tekst;
    const char *opis;
};

const StanTekst kStany[] = {
    {TFlotaBlikStat::ACCEPTED_1, "ACCEPTED", "OK"},
    {TFlotaBlikStat::ACCEPTED_DONE_2, "ACCEPTED_DONE", "Zakończono poprawnie"},
    {TFlotaBlikStat::REJECTED_DONE_3, "REJECTED_DONE", "Odrzucono"},
    {TFlotaBlikStat::REJECTED_USER_CANCELED_10, "REJECTED_USER_CANCELED", "Klient nie zaakceptował transakcji"},
    {TFlotaBlikStat::REJECTED_BAD_TOKEN_11, "REJECTED_BAD_TOKEN", "Błedny kod mobilny"},
    {TFlotaBlikStat::BAD_AUTHORIZATION_CODE_12, "BAD_AUTHORIZATION_CODE", "Błedny kod autoryzacji"},
    {TFlotaBlikStat::ERROR_TRANSACTION_UUID_NOT_FOUND_13, "ERROR_TRANSACTION_UUID_NOT_FOUND",
     "Nie znaleziono transakcji dla kodu autoryzacji"},
    {TFlotaBlikStat::REJECTED_BAD_AUTHORIZATION_CODE_14, "REJECTED_BAD_AUTHORIZATION_CODE",
     "Odrzucono kod autoryzadcji"},
};

// The assigned card of an answer as the log shows it.
QString maskujKarty(const QString &tekst)
{
    static const QRegularExpression re(QStringLiteral("(\"assignedCard\"\\s*:\\s*\")([^\"]*)(\")"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype od = 0;
    for (auto it = re.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += tekst.mid(od, m.capturedStart(2) - od) + MaskedCode(m.captured(2));
        od = m.capturedEnd(2);
    }
    return out + tekst.mid(od);
}

bool adresDozwolony(const QString &url)
{
    const QUrl u(url);
    const QString schemat = u.scheme().toLower();
    return schemat == QLatin1String("https") || (schemat == QLatin1String("http") && net::isLoopbackHost(u.host()));
}

} // namespace

TFlotaBlikStat FlotaBlikStatZTekstu(const QString &tekst)
{
    const QString t = tekst.trimmed();
    for (const StanTekst &s : kStany)
        if (t == QLatin1String(s.tekst))
            return s.stan;
    return TFlotaBlikStat::NONE_0;
}

QString FlotaBlikStatOpis(TFlotaBlikStat s)
{
    for (const StanTekst &x : kStany)
        if (x.stan == s)
            return QString::fromUtf8(x.opis);
    return QString();
}

TFlotaBlikRest::TFlotaBlikRest(net::IHttpClient *http) : m_http(http) {}

TFlotaBlikRest::~TFlotaBlikRest() = default;

void TFlotaBlikRest::log(const QString &linia)
{
    WriteLogDays(QStringLiteral("mFlotaRest.log"), linia, 31);
}

bool TFlotaBlikRest::odmowa(const QByteArray &body)
{
    const QByteArray t = body.trimmed();
    return t == "BAD_TOKEN" || t == "BAD_AUTHORIZATION_CODE" || t == "BAD_TRANSACTION_UUID";
}

TFlotaBlikRest::Odpowiedz TFlotaBlikRest::wyslij(const QString &opis, const QByteArray &metoda,
                                                 const QString &sciezka, const QByteArray &cialo,
                                                 const QString &logCiala, qint64 czasMs, const QString &zapytanie)
{
    Odpowiedz o;
    log(QStringLiteral(">> ") + opis + QStringLiteral(" / endpoint: ") + sciezka);
    try {
        QString url = m_url + sciezka;
        if (!zapytanie.isEmpty()) {
            QUrl u(url);
            QUrlQuery q;
            q.addQueryItem(QStringLiteral("uuid"), zapytanie);
            u.setQuery(q);
            url = u.toString(QUrl::FullyEncoded);
        }
        if (!adresDozwolony(url))
            throw std::runtime_error(
                "Adres usługi floty mobilnej musi zaczynać się od https:// (http tylko do tego komputera)");
        net::HttpRequest r = net::jsonRequest(metoda, url, metoda == "GET" ? QByteArray() : cialo);
        r.connectTimeoutMs = czasMs;
        r.readTimeoutMs = czasMs;
        if (!logCiala.isEmpty())
            log(QStringLiteral("> Request ") + logCiala);
        const net::HttpResponse odp = net::httpClientOr(m_http).send(r);
        log(QStringLiteral("< Response status: ") + QString::number(odp.status) + QLatin1Char(' ') + odp.statusText);
        log(QStringLiteral("< Response content: ") + maskujKarty(QString::fromUtf8(odp.body)));
        o.body = odp.body;
        o.ok = odp.status >= 200 && odp.status < 400;
    } catch (const net::HttpError &e) {
        log(QStringLiteral("< Response status: ") + QString::number(e.status()) + QLatin1Char(' ') + e.text());
        log(QStringLiteral("! Exception  ") + e.text());
        o.ok = false;
    } catch (const std::exception &e) {
        log(QStringLiteral("! Exception  ") + QString::fromUtf8(e.what()));
        o.ok = false;
    }
    return o;
}

bool TFlotaBlikRest::Ping()
{
    return wyslij(QStringLiteral("Ping"), "GET", QString(), {}, {}, 8000).ok;
}

bool TFlotaBlikRest::ExecutePairing(qint64 aBlikToken)
{
    const QString opis = QStringLiteral("ExecutePairing token:");
    m_pair.reset();
    m_trans.reset();
    const TFlotaBlikPairing p{aBlikToken};
    // The code from the mobile application stays out of the log.
    const Odpowiedz o = wyslij(opis, "POST", QStringLiteral("authorization/pairing"), json::toJson(p), {}, 8000);
    if (!o.ok || odmowa(o.body)) {
        m_response = QString::fromUtf8(o.body).trimmed();
        return o.ok;
    }
    try {
        TFlotaBlikPairingResponse r;
        json::fromJson(o.body, r);
        m_pair = r;
        return true;
    } catch (const std::exception &e) {
        log(QStringLiteral("! Exception JsonToObject ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TFlotaBlikRest::ExecuteOrder(Currency aTotalValue)
{
    const QString opis = QStringLiteral("ExecuteOrder: TotalValue: ") + aTotalValue.toDecimalString(2);
    if (!m_pair || m_pair->FMobileFleetAccountId == 0) {
        log(opis);
        m_trans.reset();
        return false;
    }
    m_trans.reset();
    TFlotaBlikOrder z;
    z.FMobileFleetAccountId = m_pair->FMobileFleetAccountId;
    z.FStationId = stationId;
    z.FOrderPositions = orderItem;
    z.FOrderValue = aTotalValue;
    const QByteArray body = json::toJson(z);
    const Odpowiedz o = wyslij(opis, "POST", QStringLiteral("authorization/sendOrderDetails"), body,
                               QString::fromUtf8(body), 8000);
    if (!o.ok || odmowa(o.body)) {
        m_response = QString::fromUtf8(o.body).trimmed();
        return o.ok;
    }
    try {
        TFlotaBlikOrderResponse r;
        json::fromJson(o.body, r);
        m_trans = r;
        return true;
    } catch (const std::exception &e) {
        log(QStringLiteral("! Exception JsonToObject ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TFlotaBlikRest::ExecuteResult()
{
    if (!m_trans)
        return false;
    const Odpowiedz o = wyslij(QStringLiteral("ExecuteResult uuid: ") + m_trans->FTransactionUuid, "GET",
                               QStringLiteral("authorization/transactionStatusByUuid"), {}, {}, 8000,
                               m_trans->FTransactionUuid);
    m_response = QString::fromUtf8(o.body).trimmed();
    return o.ok;
}

bool TFlotaBlikRest::ExecutePairingStatus(const QString &StatusCode)
{
    const QString opis = QStringLiteral("ExecutePairingStatus StatusCode:") + StatusCode;
    if (!m_pair || m_pair->FMobileFleetAccountId == 0) {
        log(opis);
        log(QStringLiteral("Transakcja nie jest zainicjowana FDataPair==nil mobileFleetAccountId==0"));
        return false;
    }
    TFlotaBlikTransactionStatus s;
    s.FMobileFleetAccountId = m_pair->FMobileFleetAccountId;
    s.FTypeResult = StatusCode;
    const QByteArray body = json::toJson(s);
    m_trans.reset();
    return wyslij(opis, "POST", QStringLiteral("authorization/setTransactionStatus"), body, QString::fromUtf8(body),
                  5000)
        .ok;
}

bool TFlotaBlikRest::ExecuteTransStatus(bool InvoiceIsSaved, const QString &documentNumber)
{
    const QString opis = QStringLiteral("ExecuteTransStatus DocumentNumber:") + documentNumber
                         + QStringLiteral(" InvoiceIsSaved:") + (InvoiceIsSaved ? QStringLiteral("-1") : QStringLiteral("0"));
    if (!m_trans && !m_pair) {
        log(opis);
        log(QStringLiteral("Nie bylo wykonanych rozkazow Pairing i Order !!!"));
        return false;
    }
    if (InvoiceIsSaved && (Status() != TFlotaBlikStat::ACCEPTED_1 || !m_trans)) {
        log(opis);
        log(QStringLiteral("Nie można zaakceptować transakcji - Status<>ACCEPTED lub FDataTrans==nil. Status:")
            + StatusOpis() + QStringLiteral(" !!!"));
        return false;
    }
    TFlotaBlikTransactionStatus s;
    if (m_trans) {
        s.FMobileFleetAccountId = m_trans->FMobileFleetAccountId;
        s.FUuid = m_trans->FTransactionUuid;
    } else {
        s.FMobileFleetAccountId = m_pair->FMobileFleetAccountId;
    }
    s.FDocumentNumber = documentNumber;
    s.FTypeResult = InvoiceIsSaved ? QStringLiteral("2") : QStringLiteral("3");
    const QByteArray body = json::toJson(s);
    m_trans.reset();
    return wyslij(opis, "POST", QStringLiteral("authorization/setTransactionStatus"), body, QString::fromUtf8(body),
                  5000)
        .ok;
}

} // namespace vask::devices
