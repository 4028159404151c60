/*
 * Answers HTTP requests on loopback from two tables that a test fills in beforehand, one for the
 * register and one for VIES. A request goes from the server's handler through zapytanieZ, which
 * also pulls the country and number out of a VIES body, to a table lookup, and odpowiedz turns the
 * entry found into a reply. The tables and their mutex sit in a shared state object, so setters
 * and handler may run on different threads. The static functions build the JSON and XML bodies
 * that go into the tables.
 */
#include "nipsimulator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

namespace vask::test {

struct NipSimulator::Stan
{
    // Guards both maps: the handler reads them on the server's thread while a test may be filling
    // them.
    mutable std::mutex mutex;
    QMap<QString, Odpowiedz> wykaz;
    QMap<QString, Odpowiedz> vies; // "country|number"
};

namespace {

// Elements are matched by local name, so the namespace prefix of the request does not matter.
// Malformed XML ends the loop, because atEnd() is then true, and values read up to that point stay
// in z.
void readSoap(NipSimulator::Zapytanie &z)
{
    QXmlStreamReader x(z.body);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("countryCode"))
            z.countryCode = x.readElementText();
        else if (x.name() == QLatin1String("vatNumber"))
            z.vatNumber = x.readElementText();
    }
}

NipSimulator::Zapytanie zapytanieZ(const HttpTestServer::Request &r)
{
    NipSimulator::Zapytanie z{r.method, r.path, r.query, r.body, {}, {}};
    if (z.method == QLatin1String("POST") && z.path == QLatin1String("/vies"))
        readSoap(z);
    return z;
}

HttpTestServer::Reply odpowiedz(const NipSimulator::Odpowiedz &o)
{
    HttpTestServer::Reply r = HttpTestServer::Reply::json(o.status, o.body);
    // The first byte picks the content type: "<env:Envelope" goes out as XML, while "{}" and an
    // empty body keep the type set by Reply::json.
    if (o.body.startsWith('<'))
        r.contentType = "text/xml; charset=utf-8";
    r.delayMs = o.delayMs;
    return r;
}

} // namespace

NipSimulator::NipSimulator() : m_stan(std::make_shared<Stan>())
{
    // The handler holds its own share of the state instead of capturing this, so the tables live
    // as long as the handler does.
    auto stan = m_stan;
    m_server = std::make_unique<HttpTestServer>([stan](const HttpTestServer::Request &r) {
        const Zapytanie z = zapytanieZ(r);
        std::lock_guard lock(stan->mutex);
        const QString prefix = QStringLiteral("/api/search/nip/");
        // What follows the 16 characters of the prefix is the key: "/api/search/nip/1234563218"
        // looks up "1234563218". The query is not part of the path, so the date plays no role in
        // the choice.
        if (z.method == QLatin1String("GET") && z.path.startsWith(prefix))
            return odpowiedz(stan->wykaz.value(
                z.path.mid(prefix.size()),
                {400, NipSimulator::bladWykazu(QStringLiteral("WL-113"), QStringLiteral("Nieprawidłowy NIP.")), 0}));
        // The key has the form "DE|811569869", the same as ustawVIES builds; both places must
        // change together.
        if (z.method == QLatin1String("POST") && z.path == QLatin1String("/vies"))
            return odpowiedz(stan->vies.value(z.countryCode + QLatin1Char('|') + z.vatNumber,
                                              {500, NipSimulator::viesFault(QStringLiteral("INVALID_INPUT")), 0}));
        return HttpTestServer::Reply::json(404, "{}");
    });
}

NipSimulator::~NipSimulator() = default;

quint16 NipSimulator::port() const
{
    return m_server->port();
}

QString NipSimulator::adresWykazu() const
{
    return m_server->base();
}

QString NipSimulator::adresVIES() const
{
    return adresWykazu() + QStringLiteral("/vies");
}

// A second call for the same number replaces its answer, which lets a test run several cases
// through one simulator.
void NipSimulator::ustawWykaz(const QString &nip, Odpowiedz o)
{
    std::lock_guard lock(m_stan->mutex);
    m_stan->wykaz.insert(nip, o);
}

void NipSimulator::ustawVIES(const QString &kraj, const QString &numer, Odpowiedz o)
{
    std::lock_guard lock(m_stan->mutex);
    m_stan->vies.insert(kraj + QLatin1Char('|') + numer, o);
}

QList<NipSimulator::Zapytanie> NipSimulator::zapytania() const
{
    QList<Zapytanie> out;
    // Built afresh from the server's own record on each call, so requests that ended in 404 are
    // listed too.
    for (const HttpTestServer::Request &r : m_server->requests())
        out << zapytanieZ(r);
    return out;
}

int NipSimulator::liczbaZapytan() const
{
    return m_server->requestCount();
}

QByteArray NipSimulator::podmiot(const QString &nazwa, const QString &nip, const QString &statusVat,
                                 const QString &workingAddress, const QString &residenceAddress)
{
    // A null QString becomes JSON null, while an empty but non-null one becomes "". Callers pass
    // QString() to get an address that is absent.
    QJsonObject s{{QStringLiteral("name"), nazwa},
                  {QStringLiteral("nip"), nip},
                  {QStringLiteral("statusVat"), statusVat},
                  {QStringLiteral("regon"), QStringLiteral("012345678")},
                  {QStringLiteral("workingAddress"),
                   workingAddress.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(workingAddress)},
                  {QStringLiteral("residenceAddress"),
                   residenceAddress.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(residenceAddress)}};
    QJsonObject result{{QStringLiteral("subject"), s},
                       {QStringLiteral("requestId"), QStringLiteral("sim-1")},
                       {QStringLiteral("requestDateTime"), QStringLiteral("05-03-2024 14:07:09")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), result}}).toJson(QJsonDocument::Compact);
}

QByteArray NipSimulator::brakPodmiotu()
{
    QJsonObject result{{QStringLiteral("subject"), QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("requestId"), QStringLiteral("sim-2")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), result}}).toJson(QJsonDocument::Compact);
}

QByteArray NipSimulator::bladWykazu(const QString &code, const QString &message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}})
        .toJson(QJsonDocument::Compact);
}

// Country and number in the answer are fixed at DE and 1 whatever was asked; only the valid
// element varies.
QByteArray NipSimulator::viesWazny(bool valid)
{
    return QByteArrayLiteral(
               "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Header/><env:Body>"
               "<ns2:checkVatResponse xmlns:ns2=\"urn:ec.europa.eu:taxud:vies:services:checkVat:types\">"
               "<ns2:countryCode>DE</ns2:countryCode><ns2:vatNumber>1</ns2:vatNumber>"
               "<ns2:requestDate>2024-03-05+01:00</ns2:requestDate><ns2:valid>")
           + (valid ? "true" : "false")
           + QByteArrayLiteral("</ns2:valid><ns2:name>---</ns2:name><ns2:address>---</ns2:address>"
                               "</ns2:checkVatResponse></env:Body></env:Envelope>");
}

// The text is escaped so that a "<" or "&" in it cannot break the envelope.
QByteArray NipSimulator::viesFault(const QString &faultstring)
{
    return QByteArrayLiteral("<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body>"
                             "<env:Fault><faultcode>env:Server</faultcode><faultstring>")
           + faultstring.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</faultstring></env:Fault></env:Body></env:Envelope>");
}

} // namespace vask::test
