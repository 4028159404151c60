/*
 * Runs a small HTTP server on the local machine that answers tax number queries with prepared
 * replies: JSON for GET under /api/search/nip/ and SOAP for POST to /vies. Server and sockets live
 * on a thread of their own, so replies go out even while the test's thread is blocked. Tests enter
 * replies and read the recorded requests back through Stan, which both threads share under its
 * mutex. The static functions build reply bodies to put into an Odpowiedz.
 */
#include "nipsimulator.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

namespace vask::test {

// Used by the test's thread and the server thread, so every access takes the mutex. Each
// connection handler holds a shared_ptr to it.
struct NipSimulator::Stan
{
    mutable std::mutex mutex;
    QMap<QString, Odpowiedz> wykaz;
    QMap<QString, Odpowiedz> vies; // "country|number"
    QList<Zapytanie> zapytania;
};

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Compares local names, so any namespace prefix will do. Malformed XML also makes atEnd() true,
// which ends the loop with whatever was read by then.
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

// One connection: reads one request, answers it, closes.
void serve(QTcpSocket *socket, std::shared_ptr<NipSimulator::Stan> stan)
{
    // A request may arrive in several pieces. The buffer outlives the single readyRead call, and
    // the handler returns until the header and then the body are complete.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, stan, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        // Without a Content-Length header the body counts as empty, so a GET is complete at the
        // blank line.
        qsizetype length = 0;
        for (const QByteArray &line : lines)
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer->size() < end + 4 + length)
            return;
        // More data may arrive while a delayed answer is pending; without this mark the same
        // request would be recorded and answered twice.
        if (socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);

        NipSimulator::Zapytanie z;
        // value() gives an empty string for a missing part, so a broken request line ends up in
        // the 404 branch.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        z.method = QString::fromLatin1(first.value(0));
        const QString target = QString::fromLatin1(first.value(1));
        const qsizetype q = target.indexOf(QLatin1Char('?'));
        z.path = q < 0 ? target : target.left(q);
        z.query = q < 0 ? QString() : target.mid(q + 1);
        z.body = buffer->mid(end + 4, length);

        NipSimulator::Odpowiedz o;
        {
            std::lock_guard lock(stan->mutex);
            const QString prefix = QStringLiteral("/api/search/nip/");
            if (z.method == QLatin1String("GET") && z.path.startsWith(prefix)) {
                // A number nobody has set gets status 400 with code WL-113.
                o = stan->wykaz.value(z.path.mid(prefix.size()),
                                      {400, NipSimulator::bladWykazu(QStringLiteral("WL-113"),
                                                                     QStringLiteral("Nieprawidłowy NIP.")),
                                       0});
            } else if (z.method == QLatin1String("POST") && z.path == QLatin1String("/vies")) {
                // Must come before the lookup, whose key is made of the two fields it fills, and
                // before z is recorded below.
                readSoap(z);
                o = stan->vies.value(z.countryCode + QLatin1Char('|') + z.vatNumber,
                                     {500, NipSimulator::viesFault(QStringLiteral("INVALID_INPUT")), 0});
            } else {
                o = {404, QByteArrayLiteral("{}"), 0};
            }
            stan->zapytania << z;
        }
        // Copies the reply, because the lambda may run from a timer after this handler has
        // returned. The lock is released by then, so a delay does not hold up the test's thread.
        auto answer = [socket, o] {
            QByteArray r = "HTTP/1.1 " + QByteArray::number(o.status) + ' ' + reasonOf(o.status) + "\r\n";
            r += "Content-Type: " + QByteArray(o.body.startsWith('<') ? "text/xml" : "application/json")
                 + "; charset=utf-8\r\n";
            r += "Content-Length: " + QByteArray::number(o.body.size()) + "\r\nConnection: close\r\n\r\n";
            r += o.body;
            socket->write(r);
            // Closes only after the buffered reply has been written.
            socket->disconnectFromHost();
        };
        // The timer leaves the server thread free for other connections meanwhile. With the socket
        // as context, the answer is dropped if the socket is destroyed first.
        if (o.delayMs > 0)
            QTimer::singleShot(o.delayMs, socket, answer);
        else
            answer();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

NipSimulator::NipSimulator() : m_stan(std::make_shared<Stan>())
{
    m_thread = new QThread;
    m_server = new QTcpServer;
    // Possible only because the server has no parent; an object with a parent cannot change
    // threads.
    m_server->moveToThread(m_thread);
    m_thread->start();
    auto stan = m_stan;
    QTcpServer *server = m_server;
    // The server has to be set up on its own thread. The blocking call waits until listen() has
    // returned, so the port can be read right after it.
    QMetaObject::invokeMethod(
        m_server,
        [server, stan] {
            QObject::connect(server, &QTcpServer::newConnection, server, [server, stan] {
                while (QTcpSocket *s = server->nextPendingConnection()) {
                    s->setParent(server);
                    serve(s, stan);
                }
            });
            // Port 0 lets the system choose a free port, so simulators running side by side do not
            // collide.
            server->listen(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    m_port = m_server->serverPort();
}

NipSimulator::~NipSimulator()
{
    QTcpServer *server = m_server;
    // The server and its child sockets must be deleted on the thread they live on, and while its
    // event loop still runs, hence before quit(). Called from the server thread itself, the
    // blocking call would deadlock.
    QMetaObject::invokeMethod(
        m_server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString NipSimulator::adresWykazu() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString NipSimulator::adresVIES() const
{
    return adresWykazu() + QStringLiteral("/vies");
}

// Replaces an earlier reply for the same number and applies to requests read from then on.
void NipSimulator::ustawWykaz(const QString &nip, Odpowiedz o)
{
    std::lock_guard lock(m_stan->mutex);
    m_stan->wykaz.insert(nip, o);
}

// Country and number must match the countryCode and vatNumber texts of the request exactly, since
// they are joined into one key.
void NipSimulator::ustawVIES(const QString &kraj, const QString &numer, Odpowiedz o)
{
    std::lock_guard lock(m_stan->mutex);
    m_stan->vies.insert(kraj + QLatin1Char('|') + numer, o);
}

// Returns a copy made under the lock, so later requests do not change the list a test is looking
// at.
QList<NipSimulator::Zapytanie> NipSimulator::zapytania() const
{
    std::lock_guard lock(m_stan->mutex);
    return m_stan->zapytania;
}

int NipSimulator::liczbaZapytan() const
{
    std::lock_guard lock(m_stan->mutex);
    return int(m_stan->zapytania.size());
}

// A null address becomes JSON null, while an empty but non-null string stays an empty string.
QByteArray NipSimulator::podmiot(const QString &nazwa, const QString &nip, const QString &statusVat,
                                 const QString &workingAddress, const QString &residenceAddress)
{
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

// The reply for a number without an entry: a result object whose subject is null, unlike
// bladWykazu(), which has no result at all.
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

// Country and number in the body are fixed at DE and 1 whatever was asked; only the valid flag
// varies.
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

// The text is escaped, so a '<' or '&' in it cannot break the XML.
QByteArray NipSimulator::viesFault(const QString &faultstring)
{
    return QByteArrayLiteral("<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body>"
                             "<env:Fault><faultcode>env:Server</faultcode><faultstring>")
           + faultstring.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</faultstring></env:Fault></env:Body></env:Envelope>");
}

} // namespace vask::test
