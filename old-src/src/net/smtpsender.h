#pragma once

// The program's one mail sender: SMTP over libcurl. The session always
// verifies the server's certificate and host name and speaks TLS 1.2 or
// newer; on a TLS session port 465 is implicit TLS, any other port STARTTLS,
// which the server must offer. Credentials go only over TLS unless the caller allows them on
// a plain session. The password never appears in an error text.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vask::net {

// The server could not be reached or the session set up (connect, TLS,
// login), or a message could not be built.
class ESmtpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the mail goes on this machine. The TLS mode follows the configured
// port; tests point a configured port at their own server and give their own
// certificate authority.
struct TSmtpTransportOptions
{
    QMap<int, int> PortMap;   // configured port -> port actually dialled
    QString CaFile;           // empty: the system's certificate store
    int ConnectTimeoutMs = 30000;
};
void SetSmtpTransportOptions(const TSmtpTransportOptions &options);
TSmtpTransportOptions SmtpTransportOptions();

struct TSmtpWysylka
{
    QString Host;
    int Port = 587;
    bool Tls = true;             // false: a plain session
    bool PlainAuth = false;      // credentials also on a plain session
    QString Uzytkownik;          // empty: no login
    QString Haslo;
    QString Nadawca;             // the envelope's sender address
    QStringList Odbiorcy;
    QByteArray Wiadomosc;        // the whole message, headers and parts
};

// Sends the message. ESmtpError when the session cannot be set up; the
// server's or the transport's words when the message was refused, empty when
// it was sent.
QString WyslijSmtp(const TSmtpWysylka &w);

// The header encoding and character set of the station's messages: "B"
// (Base64) and "Windows-1250".
void MessagesendInitializeISO(QChar &VHeaderEncoding, QString &VCharSet);

} // namespace vask::net
