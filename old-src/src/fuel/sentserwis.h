#pragma once

// The SENT transport-monitoring service's client: a login that gives a
// token, the drivers, and a driver's SENT numbers for this station. Every
// request and reply goes to SENT_.log without the password or the token.
//
// Settings (global, section "Dokumenty/KontrolaWebSent"): Login, Haslo (kept
// enciphered by Szyfr), URL (the service root), Techniczny; the station is
// DoCentrali\StacjaID. The service is reached only over https (certificates
// checked) or plain http to this machine; any other address is refused
// before anything is sent. Each call is bounded by 8 000 ms.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vask {
class TRegAccess;
}
namespace vask::net {
class IHttpClient;
}

namespace vask::fuel {

struct TSENTLogin
{
    QString Login;
    QString Password;
    QByteArray toJson() const;
};

struct TSENTLoginResponse
{
    bool Authenticated = false;
    QString Timestamp;
    QString Token;
    QString Username;
};

struct TSENTKierowcyItem
{
    QString ID;
    QString Nazwisko;
    QString NrDowodu;
};

struct TSENTKierowcy
{
    std::vector<TSENTKierowcyItem> lista;
};

struct TSENTItem
{
    QString SENT;
    QString Data;
    QString Towary;
};

struct TSENTLista
{
    std::vector<TSENTItem> lista;
};

// The reply parsers. A body that is no JSON object (after the list replies'
// wrap into {"lista": ...}) raises std::runtime_error; an empty or null
// body gives nothing; members of a wrong type read as empty.
std::optional<TSENTLoginResponse> ParseSENTLogin(const QByteArray &body);
std::optional<TSENTKierowcy> ParseSENTKierowcy(const QByteArray &body);
std::optional<TSENTLista> ParseSENTLista(const QByteArray &body);

inline const QString kSENTSekcja = QStringLiteral("Dokumenty/KontrolaWebSent");
inline const QString kSENTTechnicznyDomyslny = QStringLiteral("VKSM32820078206730");

class TSENTSerwis
{
public:
    // 'domyslnyLogin': the account name when the setting has none (an
    // installation value; empty when there is none).
    explicit TSENTSerwis(TRegAccess *globalne, net::IHttpClient *http = nullptr, const QString &domyslnyLogin = {},
                         std::function<void(const QString &)> log = {});

    void ReadKonfig();
    bool DoLogin();
    bool PobierzKierowcow();
    bool PobierzListeSENT(const QString &idKierowcy);

    std::optional<TSENTLoginResponse> Login;
    std::optional<TSENTLista> SENT;
    std::optional<TSENTKierowcy> Kierowcy;
    QString StationID;
    QString ErrorMessage;
    QString BaseURL;
    QString KodTechniczny = kSENTTechnicznyDomyslny;

    // Where the password is written: enciphered.
    static bool ZapiszHaslo(TRegAccess &globalne, const QString &haslo);

private:
    struct Odpowiedz;
    // The reply's status and body; false with ErrorMessage set when no
    // request could be made or sent.
    bool wyslij(const QByteArray &metoda, const QString &zasob, const QByteArray &cialo, bool zTokenem,
                const QString &nazwa, int &status, QByteArray &odpowiedz);
    void log(const QString &text);

    TRegAccess *m_globalne;
    net::IHttpClient *m_http;
    QString m_domyslnyLogin;
    std::function<void(const QString &)> m_log;
};

} // namespace vask::fuel
