/*
 * Plays the ERP service by answering SOAP calls from scripts and by reading the recorded requests
 * back into names, values and types. For a request the server's handler parses the envelope, takes
 * the operation's next script entry and turns it into an HTTP reply. Tests set scripts beforehand
 * and ask for the calls afterwards, which are parsed again from the raw requests the HTTP server
 * kept. Scripts and their counters live in a shared Stan, locked because the handler and the test
 * both use it.
 */
#include "veritumsimulator.h"

#include <QXmlStreamReader>

#include <mutex>

namespace vask::test {

struct VeritumSimulator::Stan
{
    // Guards both maps below.
    std::mutex mutex;
    QMap<QString, QList<Wynik>> skrypty;
    // How many answers an operation has given since its script was set; the index of the next one.
    QMap<QString, int> uzyte;
};

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The text is escaped so that a result with markup characters cannot break the envelope. Passing
// all arguments in one arg() call also keeps a percent sequence inside the result from being
// replaced.
QByteArray odpowiedzSoap(const QString &operacja, const QString &wynik)
{
    return QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"%2\"><SOAP-ENV:Body>"
                          "<NS1:%3Response xmlns:NS1=\"urn:VeLoxVeritumIntf-IVeLoxVeritum\"><return "
                          "xsi:type=\"xsd:string\">%4</return></NS1:%3Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(kEnv, kXsi, operacja, wynik.toHtmlEscaped())
        .toUtf8();
}

QByteArray faultSoap(const QString &tekst)
{
    return QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\"><SOAP-ENV:Body>"
                          "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>%2</faultstring>"
                          "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(kEnv, tekst.toHtmlEscaped())
        .toUtf8();
}

HttpTestServer::Reply odpowiedz(const QString &operacja, const VeritumSimulator::Wynik &w)
{
    using R = VeritumSimulator::Wynik::Rodzaj;
    HttpTestServer::Reply r;
    switch (w.rodzaj) {
    case R::Wynik:
        r = HttpTestServer::Reply::text(200, odpowiedzSoap(operacja, w.tekst));
        r.contentType = "text/xml; charset=utf-8";
        break;
    case R::Fault:
        r = HttpTestServer::Reply::text(500, faultSoap(w.tekst));
        r.contentType = "text/xml; charset=utf-8";
        break;
    case R::Blad500:
        r = HttpTestServer::Reply::text(500, "Internal Server Error");
        break;
    case R::Zamkniecie:
        r = HttpTestServer::Reply::closeConnection();
        break;
    case R::Cisza:
        r = HttpTestServer::Reply::silence();
        break;
    case R::Surowy:
        r = HttpTestServer::Reply::text(200, w.tekst.toUtf8());
        r.contentType = "text/xml; charset=utf-8";
        break;
    }
    // Set after the switch, since the cases assign the whole reply and would overwrite it.
    r.delayMs = w.delayMs;
    return r;
}

} // namespace

// Malformed XML ends the loop early and gives what was read up to there. A field Miasto in the
// record Kontrahent gets the name "Kontrahent.Miasto"; the operation itself is not part of it.
VeritumSimulator::Wywolanie VeritumSimulator::odczytaj(const HttpTestServer::Request &r)
{
    Wywolanie w;
    w.path = r.path;
    w.soapAction = r.header("SOAPAction");
    w.body = r.body;
    QXmlStreamReader x(r.body);
    // Needed because the prefix in an xsi:type sits inside an attribute's value, which the reader
    // does not resolve.
    QMap<QString, QString> ns; // prefix -> uri, all declarations of the message
    QStringList sciezka;       // element names below the operation
    int poziom = -1;           // 0 Envelope, 1 Body, 2 the operation
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            for (const QXmlStreamNamespaceDeclaration &d : x.namespaceDeclarations())
                ns.insert(d.prefix().toString(), d.namespaceUri().toString());
            ++poziom;
            if (poziom == 2) {
                w.operacja = x.name().toString();
                w.operacjaNs = x.namespaceUri().toString();
                continue;
            }
            if (poziom < 2)
                continue;
            sciezka << x.name().toString();
            const QString nazwa = sciezka.join(QLatin1Char('.'));
            w.kolejnosc << nazwa;
            const QString typ = x.attributes().value(kXsi, QStringLiteral("type")).toString();
            const qsizetype dwukropek = typ.indexOf(QLatin1Char(':'));
            // "NS2:TKontrahent" has its colon at 3, so NS2 is looked up and ":TKontrahent" is put
            // behind the URI.
            w.typy.insert(nazwa, dwukropek < 0 ? typ : ns.value(typ.left(dwukropek)) + typ.mid(dwukropek));
            // Entered before any text is seen, so an empty element still counts as received.
            w.pola.insert(nazwa, QString());
        } else if (x.isCharacters() && poziom > 2) {
            // Appends, because the reader may deliver one text in several pieces.
            w.pola[sciezka.join(QLatin1Char('.'))] += x.text().toString();
        } else if (x.isEndElement()) {
            // The operation's own end comes at level 2 and was not put on the path, so nothing may
            // be taken off for it.
            if (poziom > 2)
                sciezka.removeLast();
            --poziom;
        }
    }
    return w;
}

VeritumSimulator::VeritumSimulator() : m_stan(std::make_shared<Stan>())
{
    // The handler holds its own share of the state and does not touch the simulator object.
    auto stan = m_stan;
    m_server = std::make_unique<HttpTestServer>([stan](const HttpTestServer::Request &r) {
        const Wywolanie w = odczytaj(r);
        std::lock_guard lock(stan->mutex);
        const QList<Wynik> skrypt = stan->skrypty.value(w.operacja, {Wynik::wynik(QStringLiteral("0"))});
        const int n = stan->uzyte[w.operacja]++;
        // With two entries, calls 0, 1, 2 get entries 0, 1, 1. An empty script gives index -1 and
        // so a default Wynik, a result with empty text.
        return odpowiedz(w.operacja, skrypt.value(qMin(n, int(skrypt.size()) - 1)));
    });
}

VeritumSimulator::~VeritumSimulator() = default;

QString VeritumSimulator::webServIP() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_server->port());
}

void VeritumSimulator::skrypt(const QString &operacja, const QList<Wynik> &wyniki)
{
    std::lock_guard lock(m_stan->mutex);
    m_stan->skrypty.insert(operacja, wyniki);
    // A new script starts from its first entry, however many calls came before.
    m_stan->uzyte.remove(operacja);
}

QList<VeritumSimulator::Wywolanie> VeritumSimulator::wywolania() const
{
    QList<Wywolanie> out;
    for (const HttpTestServer::Request &r : m_server->requests())
        out << odczytaj(r);
    return out;
}

QList<VeritumSimulator::Wywolanie> VeritumSimulator::wywolania(const QString &operacja) const
{
    QList<Wywolanie> out;
    for (const Wywolanie &w : wywolania())
        if (w.operacja == operacja)
            out << w;
    return out;
}

void VeritumSimulator::wyczysc()
{
    // Scripts and their counters stay as they are.
    m_server->clearRequests();
}

} // namespace vask::test
