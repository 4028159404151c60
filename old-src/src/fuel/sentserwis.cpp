/*
 * Talks to the web service in JSON and keeps the last login, driver list and SENT list in public
 * members. The constructor loads the settings; DoLogin then has to succeed before the two list
 * calls, because they send the token held in Login. All three calls go through wyslij, which
 * checks the address, sends the request and turns a raised failure into ErrorMessage. Each call
 * first clears its own result, so a failed one leaves no old data behind.
 */
#include "fuel/sentserwis.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "fuel/sentlog.h"
#include "net/httpclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <stdexcept>

namespace vask::fuel {

namespace {

constexpr qint64 kCzasMs = 8000;

// The reply as an object for the log; nothing when it is none.
std::optional<QJsonObject> obiektDoLogu(const QByteArray &body)
{
    // An empty body and a bare null both count as no reply, and an array or broken JSON gives
    // nothing too, so the caller logs just what it can first strip of the token.
    const QByteArray t = body.trimmed();
    if (t.isEmpty() || t == "null")
        return std::nullopt;
    QJsonParseError err{};
    const QJsonDocument d = QJsonDocument::fromJson(t, &err);
    if (err.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    return d.object();
}

} // namespace

TSENTSerwis::TSENTSerwis(TRegAccess *globalne, net::IHttpClient *http, const QString &domyslnyLogin,
                         std::function<void(const QString &)> log)
    : m_globalne(globalne), m_http(http), m_domyslnyLogin(domyslnyLogin), m_log(std::move(log))
{
    ReadKonfig();
}

void TSENTSerwis::log(const QString &text)
{
    if (m_log)
        m_log(text);
    else
        LogSENT(text);
}

void TSENTSerwis::ReadKonfig()
{
    // Without global settings the members keep their defaults; an empty BaseURL has no host, so
    // wyslij refuses it.
    if (!m_globalne)
        return;
    // The defaults are written just when the whole section is absent, and then only for values not
    // there yet. During the constructor's call KodTechniczny still holds its built-in default,
    // which is stored here and read back below.
    if (!m_globalne->KeyExists(kSENTSekcja)) {
        // No built-in account: the name stays empty until an installation gives one.
        for (const char *n : {"Login", "Haslo", "URL"})
            if (!m_globalne->ValueExists(kSENTSekcja, QLatin1String(n)))
                m_globalne->WriteString(kSENTSekcja, QLatin1String(n), QString());
        if (!m_globalne->ValueExists(kSENTSekcja, QStringLiteral("Techniczny")))
            m_globalne->WriteString(kSENTSekcja, QStringLiteral("Techniczny"), KodTechniczny);
    }
    BaseURL = m_globalne->ReadString(kSENTSekcja, QStringLiteral("URL"), QString()).trimmed();
    StationID = m_globalne->ReadString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("STACJA"));
    KodTechniczny = m_globalne->ReadString(kSENTSekcja, QStringLiteral("Techniczny"), kSENTTechnicznyDomyslny);
}

bool TSENTSerwis::ZapiszHaslo(TRegAccess &globalne, const QString &haslo)
{
    // The cipher status is tested before the write: if enciphering fails, nothing is stored and
    // the earlier password stays.
    CipherStatus st = CipherStatus::Ok;
    const QString szyfr = Szyfr(haslo, &st);
    return st == CipherStatus::Ok && globalne.WriteString(kSENTSekcja, QStringLiteral("Haslo"), szyfr);
}

bool TSENTSerwis::wyslij(const QByteArray &metoda, const QString &zasob, const QByteArray &cialo, bool zTokenem,
                         const QString &nazwa, int &status, QByteArray &odpowiedz)
{
    // The resource is appended as plain text, so the root needs its closing slash: a root ending
    // in /api with Login gives /api/Login, not /apiLogin.
    QString baza = BaseURL;
    if (!baza.endsWith(QLatin1Char('/')))
        baza += QLatin1Char('/');
    const QUrl url(baza + zasob);
    const QString schemat = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || !(schemat == QLatin1String("https") || (schemat == QLatin1String("http") && net::isLoopbackHost(url.host())))) {
        ErrorMessage = nazwa + QStringLiteral(" Niedozwolony adres usługi SENT (wymagany https)");
        log(ErrorMessage);
        return false;
    }
    net::HttpRequest req = net::jsonRequest(metoda, url.toString(QUrl::FullyEncoded), cialo);
    req.connectTimeoutMs = kCzasMs;
    req.readTimeoutMs = kCzasMs;
    // The total limit spans the whole exchange: if connecting takes 5 s, 3 s are left for the
    // reply.
    req.totalTimeoutMs = kCzasMs;
    if (zTokenem)
        req.addHeader("Authorization", "Bearer " + (Login ? Login->Token.toUtf8() : QByteArray()), true);
    try {
        const net::HttpResponse r = net::httpClientOr(m_http).send(req);
        // Any HTTP status counts as a completed exchange here, so a 500 returns true and the
        // caller must compare the status with 200.
        status = r.status;
        odpowiedz = r.body;
        return true;
    } catch (const std::exception &e) {
        ErrorMessage = nazwa + QLatin1Char(' ') + QString::fromUtf8(e.what());
        log(ErrorMessage);
        return false;
    }
}

bool TSENTSerwis::DoLogin()
{
    Login.reset();
    ErrorMessage.clear();
    log(QStringLiteral("Login"));
    TSENTLogin dane;
    dane.Login = m_globalne ? m_globalne->ReadString(kSENTSekcja, QStringLiteral("Login"), m_domyslnyLogin) : m_domyslnyLogin;
    // ReadKonfig seeds an empty Login, and a stored empty value may come back in place of the
    // default, hence this second fallback.
    if (dane.Login.isEmpty())
        dane.Login = m_domyslnyLogin;
    const QString zapisane = m_globalne ? m_globalne->ReadString(kSENTSekcja, QStringLiteral("Haslo"), QString()) : QString();
    // An empty stored password is sent as empty without deciphering; one that cannot be deciphered
    // ends the login before a request is made.
    if (!zapisane.isEmpty()) {
        CipherStatus st = CipherStatus::Ok;
        dane.Password = DeSzyfr(zapisane, &st);
        if (st != CipherStatus::Ok) {
            ErrorMessage = QStringLiteral("Login Nie można odczytać hasła usługi SENT");
            log(ErrorMessage);
            return false;
        }
    }
    int status = 0;
    QByteArray body;
    if (!wyslij("POST", QStringLiteral("Login"), dane.toJson(), false, QStringLiteral("Login"), status, body))
        return false;
    if (status != 200) {
        ErrorMessage = QStringLiteral("Status = %1").arg(status);
        log(ErrorMessage);
        return false;
    }
    try {
        std::optional<QJsonObject> o = obiektDoLogu(body);
        if (o) {
            o->remove(QStringLiteral("Token"));
            log(QString::fromUtf8(QJsonDocument(*o).toJson(QJsonDocument::Compact)));
        }
        Login = ParseSENTLogin(body);
        if (!Login) {
            ErrorMessage = QStringLiteral("Login Pusta odpowiedź");
            log(ErrorMessage);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        // Not logged as it came: it might carry the token.
        ErrorMessage = QStringLiteral("Login ") + QString::fromUtf8(e.what());
        log(ErrorMessage);
        return false;
    }
}

bool TSENTSerwis::PobierzKierowcow()
{
    log(QStringLiteral("PobierzKierowcow"));
    Kierowcy.reset();
    ErrorMessage.clear();
    int status = 0;
    QByteArray body;
    if (!wyslij("GET", QStringLiteral("ListaKierowcow"), {}, true, QStringLiteral("PobierzKierowcow"), status, body))
        return false;
    if (status != 200) {
        ErrorMessage = QStringLiteral("Status = %1").arg(status);
        log(ErrorMessage);
        return false;
    }
    log(QString::fromUtf8(body));
    try {
        Kierowcy = ParseSENTKierowcy(body);
        // An empty or null reply means no drivers, not a failure: after true, Kierowcy holds a
        // list, though it may have no entries. DoLogin treats the same reply as an error.
        if (!Kierowcy)
            Kierowcy = TSENTKierowcy{};
        return true;
    } catch (const std::exception &e) {
        ErrorMessage = QStringLiteral("PobierzKierowcow ") + QString::fromUtf8(e.what());
        log(ErrorMessage);
        return false;
    }
}

bool TSENTSerwis::PobierzListeSENT(const QString &idKierowcy)
{
    log(QStringLiteral("PobierzListeSENT ID_KIEROWCY=") + idKierowcy);
    // The list is dropped before the request, so that the numbers of a driver asked about earlier
    // cannot be taken for this one's when the call fails.
    SENT.reset();
    ErrorMessage.clear();
    // Both IDs are path segments: a "/" inside one is encoded.
    const QString zasob = QStringLiteral("ListaNumerowSENT/") + QString::fromLatin1(QUrl::toPercentEncoding(idKierowcy))
                          + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(StationID));
    int status = 0;
    QByteArray body;
    if (!wyslij("GET", zasob, {}, true, QStringLiteral("PobierzListeSENT"), status, body))
        return false;
    if (status != 200) {
        ErrorMessage = QStringLiteral("Status = %1").arg(status);
        log(ErrorMessage);
        return false;
    }
    log(QString::fromUtf8(body));
    try {
        SENT = ParseSENTLista(body);
        if (!SENT)
            SENT = TSENTLista{};
        return true;
    } catch (const std::exception &e) {
        ErrorMessage = QStringLiteral("PobierzListeSENT ") + QString::fromUtf8(e.what());
        log(ErrorMessage);
        return false;
    }
}

} // namespace vask::fuel
