/*
 * Asks two public registers about tax numbers: the Polish list of VAT payers by a GET with a JSON
 * answer, and VIES by a SOAP POST. Settings are read into a plain struct, a factory builds a
 * client from them, the client sends through one shared request helper, and a separate parser
 * turns status and body into a small result code. The reason for a failure goes to the log
 * function, not to the caller. The process-wide environment supplies settings, clock, log and
 * factories, and its gaps are filled with defaults on a copy for each check. The default settings
 * and the state number are kept in globals.
 */
#include "contractors/gusklient.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "net/httpclient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <atomic>
#include <mutex>

namespace vask::contractors {

namespace {

const QString kWebService = QStringLiteral("VeloxWebService");
const char kViesNs[] = "urn:ec.europa.eu:taxud:vies:services:checkVat:types";

// Holds 0, 1 or 3, as set by ZaladujBibliotekeGus and ZwolnijBibliotekeGus.
std::atomic<quint8> g_stan{0};
std::atomic<bool> g_domyslneZapisane{false};
// Guards the whole check-and-write in ZapiszDomyslneUstawieniaGus; the atomic flag alone would let
// two threads both find it false and both write.
std::mutex g_domyslneMutex;

// --- transport --------------------------------------------------------------

struct HttpAnswer
{
    bool ok = false;  // a response arrived (any HTTP status)
    long status = 0;
    QByteArray body;
    QString error;    // why no response arrived
};

// One request; 'cancel' stops the transfer within a few milliseconds. Any
// status comes back, VIES's faults travel as 500.
HttpAnswer httpRequest(net::IHttpClient &http, const QString &url, const QByteArray *postBody,
                       const QList<QByteArray> &headers, qint64 limitMs, const std::atomic<bool> *cancel)
{
    // A null postBody makes this a GET, while a pointer to an empty array would still be a POST.
    // The 'cancel' flag is passed on as a pointer, so it must live until this call returns.
    net::HttpRequest r;
    r.url = url;
    r.method = postBody ? QByteArray("POST") : QByteArray("GET");
    if (postBody)
        r.body = *postBody;
    for (const QByteArray &header : headers) {
        // Splits at the first colon only, so a value may hold colons itself: "SOAPAction: \"\""
        // becomes the name SOAPAction and a value of two quotes.
        const qsizetype colon = header.indexOf(':');
        r.addHeader(header.left(colon).trimmed(), header.mid(colon + 1).trimmed());
    }
    r.connectTimeoutMs = limitMs;
    r.readTimeoutMs = 0;
    r.totalTimeoutMs = limitMs;
    // Must stay false: VIES sends its faults with status 500, and CzytajOdpowiedzVIES needs their
    // body to tell a wrong number from a service failure.
    r.raiseOnServerError = false;
    r.cancel = cancel;
    HttpAnswer a;
    // Only HttpError becomes an answer with ok false; other exceptions pass through to the caller,
    // and TVIESLib::CheckVATID catches them for VIES.
    try {
        const net::HttpResponse response = http.send(r);
        a.ok = true;
        a.status = response.status;
        a.body = response.body;
    } catch (const net::HttpError &e) {
        a.error = e.kind() == net::HttpError::Kind::Cancelled
                      ? QStringLiteral("przerwano po przekroczeniu czasu oczekiwania")
                      : QStringLiteral("libcurl: %1").arg(e.text());
    }
    return a;
}

QString hostOf(const QString &url)
{
    // Gives log lines the host without the path or query. The port is added only when the URL
    // names one, since QUrl::port() gives -1 otherwise.
    const QUrl u(url);
    const QString host = u.host();
    return u.port() > 0 ? QStringLiteral("%1:%2").arg(host).arg(u.port()) : host;
}

// --- clients ----------------------------------------------------------------

class HttpWykazVAT : public IWykazVAT
{
public:
    HttpWykazVAT(QString adres, qint64 limitMs, TGusLog log, net::IHttpClient &http)
        : m_adres(std::move(adres)), m_limitMs(limitMs), m_log(std::move(log)), m_http(http)
    {
    }

    TOdpowiedzWykazu SzukajNIP(const QString &nip, const QDate &dzien, const std::atomic<bool> *przerwij) override
    {
        // Starts with Blad 0, so each early return must set its own code first.
        TOdpowiedzWykazu w;
        // Keeps anything but ten digits out of the URL path built below; a number with dashes or a
        // country prefix is turned down without a request.
        static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
        if (!tenDigits.match(nip).hasMatch()) {
            w.Blad = 1;
            m_log(QStringLiteral("Wykaz VAT %1: NIP musi mieć 10 cyfr, nie pytano").arg(hostOf(m_adres)));
            return w;
        }
        QString base = m_adres;
        // The path added below begins with a slash, so a configured address works with or without
        // slashes at its end.
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        const QString url = QStringLiteral("%1/api/search/nip/%2?date=%3")
                                .arg(base, nip, dzien.toString(QStringLiteral("yyyy-MM-dd")));
        const HttpAnswer a = httpRequest(m_http, url, nullptr, {QByteArrayLiteral("Accept: application/json")}, m_limitMs,
                                         przerwij);
        if (!a.ok) {
            w.Blad = 2;
            m_log(QStringLiteral("Wykaz VAT %1: %2").arg(hostOf(m_adres), a.error));
            return w;
        }
        QString blad;
        // Replaces the whole result, so Blad, Lista and StatusVAT all come from the parser from
        // here on.
        w = CzytajOdpowiedzWykazu(a.status, a.body, &blad);
        if (w.Blad != 0)
            m_log(QStringLiteral("Wykaz VAT %1: %2").arg(hostOf(m_adres), blad));
        return w;
    }

private:
    QString m_adres;
    qint64 m_limitMs;
    TGusLog m_log;
    // Held by reference, so the HTTP client must outlive this object.
    net::IHttpClient &m_http;
};

// Answers follow the codes of IVIES: 0 and 1 are verdicts on the number, negative values mean that
// no verdict was reached and are logged.
class HttpVIES : public IVIES
{
public:
    HttpVIES(QString adres, qint64 limitMs, TGusLog log, net::IHttpClient &http)
        : m_adres(std::move(adres)), m_limitMs(limitMs), m_log(std::move(log)), m_http(http)
    {
    }

    int CheckVATID(const QString &aCountryCode, const QString &aVatNumber, const std::atomic<bool> *przerwij) override
    {
        // An empty address is told apart from an unusable one: -3 means nothing is configured, -2
        // that the check failed.
        if (m_adres.trimmed().isEmpty()) {
            m_log(QStringLiteral("VIES: adres usługi nie jest ustawiony"));
            return -3;
        }
        if (!CzyUzywalnyAdres(m_adres)) {
            m_log(QStringLiteral("VIES: nieprawidłowy adres usługi"));
            return -2;
        }
        const QByteArray body = ZapytanieVIES(aCountryCode, aVatNumber);
        const HttpAnswer a = httpRequest(m_http, m_adres, &body,
                                         {QByteArrayLiteral("Content-Type: text/xml; charset=utf-8"),
                                          QByteArrayLiteral("SOAPAction: \"\"")},
                                         m_limitMs, przerwij);
        if (!a.ok) {
            m_log(QStringLiteral("VIES %1: %2").arg(hostOf(m_adres), a.error));
            return -2;
        }
        QString blad;
        // The status is passed along with the body and not tested here, because a 500 may still
        // carry a verdict on the number.
        const int w = CzytajOdpowiedzVIES(a.status, a.body, &blad);
        if (w < 0)
            m_log(QStringLiteral("VIES %1: %2").arg(hostOf(m_adres), blad));
        return w;
    }

private:
    QString m_adres;
    qint64 m_limitMs;
    TGusLog m_log;
    net::IHttpClient &m_http;
};

} // namespace

// --- settings ---------------------------------------------------------------

QString DomyslnyAdresWykazuVAT()
{
    return QStringLiteral("https://wl-api.mf.gov.pl");
}

QString DomyslnyAdresVIES()
{
    return QStringLiteral("https://ec.europa.eu/taxation_customs/vies/services/checkVatService");
}

TGusUstawienia TGusUstawienia::Wczytaj(TRegAccess &global)
{
    TGusUstawienia u;
    u.Aktywny = global.ReadBool(kGusKonfig, QStringLiteral("Aktywny"), false);
    u.Login = global.ReadString(kWebService, QStringLiteral("Login"), QString());
    u.AdresWykazuVAT = global.ReadString(kGusKonfig, QStringLiteral("AdresWykazuVAT"), DomyslnyAdresWykazuVAT()).trimmed();
    u.AdresVIES = global.ReadString(kGusKonfig, QStringLiteral("AdresVIES"), DomyslnyAdresVIES()).trimmed();
    // A stored 0 or negative value becomes 1 second; without a stored value it is 15, which
    // limitMs() turns into 15000.
    u.CzasOczekiwania = qMax(1, global.ReadInteger(kGusKonfig, QStringLiteral("CzasOczekiwania"), 15));
    return u;
}

void ZapiszDomyslneUstawieniaGus(TRegAccess &global)
{
    // Taken before the flag is read, so a second thread waits until the defaults are written and
    // then leaves at once.
    std::lock_guard lock(g_domyslneMutex);
    if (g_domyslneZapisane.load())
        return;
    // Values that already exist are never overwritten, even when they are empty strings.
    auto missing = [&](const QString &path, const QString &ident) { return !global.ValueExists(path, ident); };
    if (missing(kWebService, QStringLiteral("Login")))
        global.WriteString(kWebService, QStringLiteral("Login"), QString());
    // Shared with the tills, which keep it as it is.
    if (missing(kWebService, QStringLiteral("Haslo")))
        global.WriteString(kWebService, QStringLiteral("Haslo"), QString());
    if (missing(kGusKonfig, QStringLiteral("Aktywny")))
        global.WriteBool(kGusKonfig, QStringLiteral("Aktywny"), false);
    if (missing(kGusKonfig, QStringLiteral("PrzywracanieNieaktywnych")))
        global.WriteBool(kGusKonfig, QStringLiteral("PrzywracanieNieaktywnych"), false);
    if (missing(kGusKonfig, QStringLiteral("AdresWykazuVAT")))
        global.WriteString(kGusKonfig, QStringLiteral("AdresWykazuVAT"), DomyslnyAdresWykazuVAT());
    if (missing(kGusKonfig, QStringLiteral("AdresVIES")))
        global.WriteString(kGusKonfig, QStringLiteral("AdresVIES"), DomyslnyAdresVIES());
    if (missing(kGusKonfig, QStringLiteral("CzasOczekiwania")))
        global.WriteInteger(kGusKonfig, QStringLiteral("CzasOczekiwania"), 15);
    // Set last: if a write throws, the flag stays false and the next call fills in what is still
    // missing.
    g_domyslneZapisane = true;
}

void ZapomnijDomyslneUstawieniaGus()
{
    g_domyslneZapisane = false;
}

bool CzyUzywalnyAdres(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    // Text without a host, such as a bare word or a path, is turned down here; other schemes, such
    // as ftp, fail the test below.
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

quint8 ZaladujBibliotekeGus(const QString &adresWykazuVAT)
{
    // Drops the old state first, so the result depends only on the address given now. Nothing is
    // contacted: 3 says the address has a usable form, not that the register answers.
    ZwolnijBibliotekeGus();
    g_stan = CzyUzywalnyAdres(adresWykazuVAT) ? 3 : 1;
    return g_stan.load();
}

void ZwolnijBibliotekeGus()
{
    g_stan = 0;
}

quint8 StanBibliotekiGus()
{
    return g_stan.load();
}

TGusLog DomyslnyGusLog()
{
    return [](const QString &line) { WriteLogMode(QStringLiteral("NipWeryfikacja.log"), QStringLiteral(" - ") + line, 0, 0); };
}

// --- answers ----------------------------------------------------------------

void PodzielAdres(const QString &adres, QString &ulica, QString &kodPocztowy, QString &miejscowosc)
{
    // The code must stand at the start or after a blank or comma, and be followed by a blank or
    // the end, so digits inside a longer run don't match. Only the code itself is captured, which
    // keeps the separator out of the positions used below.
    static const QRegularExpression code(QStringLiteral("(?:^|[\\s,])([0-9]{2}-[0-9]{3})(?=\\s|$)"));
    // A copy, so the outputs can be written even if one of them is the string passed as 'adres'.
    const QString a = adres.trimmed();
    const QRegularExpressionMatch m = code.match(a);
    if (!m.hasMatch()) {
        ulica = a;
        kodPocztowy.clear();
        miejscowosc.clear();
        return;
    }
    kodPocztowy = m.captured(1);
    // "Prosta 5, 00-950 Warszawa" gives "Prosta 5," here, the loop below removes the comma, and
    // the town is what follows the code: "Warszawa". An address that starts with the code gets an
    // empty street.
    ulica = a.left(m.capturedStart(1)).trimmed();
    while (ulica.endsWith(QLatin1Char(',')))
        ulica = ulica.chopped(1).trimmed();
    miejscowosc = a.mid(m.capturedEnd(1)).trimmed();
}

TOdpowiedzWykazu CzytajOdpowiedzWykazu(long httpStatus, const QByteArray &body, QString *blad)
{
    TOdpowiedzWykazu w;
    // Each failure leaves by this path, so Blad 3 always comes with an empty list, and 'blad' may
    // be null.
    auto fail = [&](const QString &why) {
        w.Blad = 3;
        w.Lista.clear();
        if (blad)
            *blad = why;
        return w;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &pe);
    const QJsonObject root = doc.object();
    // Tested before the HTTP status so that the log gets the register's own code and message, not
    // just a number. For a body that isn't a JSON object root is empty, and the checks below
    // handle it.
    if (root.contains(QLatin1String("code")) || root.contains(QLatin1String("message")))
        return fail(QStringLiteral("HTTP %1, błąd rejestru %2: %3")
                        .arg(httpStatus)
                        .arg(root.value(QLatin1String("code")).toVariant().toString(),
                             root.value(QLatin1String("message")).toString()));
    if (httpStatus != 200)
        return fail(QStringLiteral("HTTP %1").arg(httpStatus));
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("nieprawidłowa odpowiedź JSON: %1").arg(pe.errorString()));
    const QJsonValue result = root.value(QLatin1String("result"));
    if (!result.isObject())
        return fail(QStringLiteral("odpowiedź bez pola result"));
    const QJsonValue subject = result.toObject().value(QLatin1String("subject"));
    // A success with no firm: Blad stays 0, Lista is empty and StatusVAT is 0. Callers must look
    // at Lista to tell this from a firm that is found but not registered.
    if (subject.isNull() || subject.isUndefined())
        return w; // no such subject
    if (!subject.isObject())
        return fail(QStringLiteral("nieprawidłowe pole subject"));
    const QJsonObject s = subject.toObject();
    RGusClientData d;
    d.Nazwa = s.value(QLatin1String("name")).toString();
    d.Nip = s.value(QLatin1String("nip")).toString();
    d.Regon = s.value(QLatin1String("regon")).toString();
    QString adres = s.value(QLatin1String("workingAddress")).toString();
    // The residence address stands in when the working address is missing, null or blank, as
    // toString() gives an empty string for the first two.
    if (adres.trimmed().isEmpty())
        adres = s.value(QLatin1String("residenceAddress")).toString();
    PodzielAdres(adres, d.Ulica, d.KodPocztowy, d.Miejscowosc);
    w.Lista << d;
    const QString status = s.value(QLatin1String("statusVat")).toString();
    // Only the exact words count; a missing or different status gives 0, the same as not
    // registered.
    w.StatusVAT = status == QLatin1String("Czynny") ? 1 : status == QLatin1String("Zwolniony") ? 2 : 0;
    return w;
}

QByteArray ZapytanieVIES(const QString &aCountryCode, const QString &aVatNumber)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QString ns = QString::fromLatin1(kViesNs);
    x.writeStartDocument();
    // Declared before the first element, so both prefixes are written on Envelope and the elements
    // inside reuse them.
    x.writeNamespace(soap, QStringLiteral("soapenv"));
    x.writeNamespace(ns, QStringLiteral("urn"));
    x.writeStartElement(soap, QStringLiteral("Envelope"));
    x.writeEmptyElement(soap, QStringLiteral("Header"));
    x.writeStartElement(soap, QStringLiteral("Body"));
    x.writeStartElement(ns, QStringLiteral("checkVat"));
    // The writer escapes the text, so characters such as & or < in the number can't break the XML.
    x.writeTextElement(ns, QStringLiteral("countryCode"), aCountryCode);
    x.writeTextElement(ns, QStringLiteral("vatNumber"), aVatNumber);
    // Three ends close checkVat, Body and Envelope; Header was written as an empty element and
    // needs none.
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

int CzytajOdpowiedzVIES(long httpStatus, const QByteArray &body, QString *blad)
{
    // Elements are compared by local name, so the prefix the service picks for its envelope
    // doesn't matter.
    QXmlStreamReader x(body);
    QString valid;
    QString fault;
    bool inFault = false;
    bool sawResponse = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) {
            if (x.isEndElement() && x.name() == QLatin1String("Fault"))
                inFault = false;
            continue;
        }
        const auto name = x.name();
        if (name == QLatin1String("Fault")) {
            inFault = true;
        } else if (inFault && name == QLatin1String("faultstring")) {
            // readElementText() moves on to the closing tag of faultstring, so the loop continues
            // behind it.
            fault = x.readElementText().trimmed();
        } else if (name == QLatin1String("checkVatResponse") && x.namespaceUri() == QLatin1String(kViesNs)) {
            sawResponse = true;
        } else if (sawResponse && name == QLatin1String("valid")) {
            // Taken only after checkVatResponse was seen, so an element called "valid" elsewhere
            // in front of it is ignored.
            valid = x.readElementText().trimmed();
        }
    }
    // Comes before the status check, because a fault arrives with status 500. INVALID_INPUT then
    // gives 1, a verdict on the number, and leaves 'blad' untouched; another fault text gives -2
    // with that text as the reason.
    if (!fault.isEmpty()) {
        if (fault == QLatin1String("INVALID_INPUT"))
            return 1;
        if (blad)
            *blad = QStringLiteral("HTTP %1, błąd usługi: %2").arg(httpStatus).arg(fault);
        return -2;
    }
    // Even a "true" that was read is dropped if the XML broke off afterwards or the status isn't
    // 200.
    if (x.hasError() || !sawResponse || httpStatus != 200) {
        if (blad)
            *blad = x.hasError() ? QStringLiteral("HTTP %1, nieprawidłowa odpowiedź XML: %2").arg(httpStatus).arg(x.errorString())
                                 : QStringLiteral("HTTP %1, brak odpowiedzi checkVat").arg(httpStatus);
        return -2;
    }
    // Compared exactly; other text, or no "valid" element at all, ends in -2 rather than in a
    // verdict.
    if (valid == QLatin1String("true"))
        return 0;
    if (valid == QLatin1String("false"))
        return 1;
    if (blad)
        *blad = QStringLiteral("nieprawidłowa wartość valid: %1").arg(valid);
    return -2;
}

std::unique_ptr<IWykazVAT> UtworzKlientaWykazuVAT(const QString &adres, qint64 limitMs, TGusLog log,
                                                  net::IHttpClient *http)
{
    // An empty log function is replaced here, because the clients call m_log without testing it.
    return std::make_unique<HttpWykazVAT>(adres, limitMs, log ? std::move(log) : DomyslnyGusLog(),
                                          net::httpClientOr(http));
}

std::unique_ptr<IVIES> UtworzKlientaVIES(const QString &adres, qint64 limitMs, TGusLog log, net::IHttpClient *http)
{
    return std::make_unique<HttpVIES>(adres, limitMs, log ? std::move(log) : DomyslnyGusLog(), net::httpClientOr(http));
}

// --- environment ------------------------------------------------------------

TGusSrodowisko TGusSrodowisko::uzupelnione() const
{
    // Works on a copy, so the process's environment keeps its gaps. Only log, wykaz and vies are
    // filled: null global and clock are resolved by reg() and zegar(), and the please-wait
    // functions may stay empty.
    TGusSrodowisko e = *this;
    if (!e.log)
        e.log = DomyslnyGusLog();
    if (!e.wykaz)
        e.wykaz = [](const TGusUstawienia &u, TGusLog log) {
            return UtworzKlientaWykazuVAT(u.AdresWykazuVAT, u.limitMs(), std::move(log));
        };
    if (!e.vies)
        e.vies = [](const TGusUstawienia &u, TGusLog log) {
            return UtworzKlientaVIES(u.AdresVIES, u.limitMs(), std::move(log));
        };
    return e;
}

TRegAccess &TGusSrodowisko::reg() const
{
    TRegAccess *r = global ? global : GlobalRegAccess();
    // Thrown instead of returning null, as the result is a reference; TVIESLib::CheckVATID turns
    // it into -2.
    if (!r)
        throw std::runtime_error("global settings are not open");
    return *r;
}

const Clock &TGusSrodowisko::zegar() const
{
    return clock ? *clock : systemClock();
}

TGusSrodowisko &GusSrodowisko()
{
    // One object for the whole process, created on first use and handed out by reference, so a
    // change made through it applies to later checks.
    static TGusSrodowisko e;
    return e;
}

int TVIESLib::CheckVATID(const QString &aCountryCode, const QString &aVatNumber, const std::atomic<bool> *przerwij)
{
    try {
        // Settings are read again and a new client is built for each check, so a changed address
        // or time limit takes effect without a restart.
        const TGusSrodowisko e = GusSrodowisko().uzupelnione();
        const TGusUstawienia u = TGusUstawienia::Wczytaj(e.reg());
        return e.vies(u, e.log)->CheckVATID(aCountryCode, aVatNumber, przerwij);
    } catch (const std::exception &e) {
        // -2 is the check's own error answer: the caller shows the number as not checked.
        GusSrodowisko().uzupelnione().log(QStringLiteral("VIES: %1").arg(QString::fromUtf8(e.what())));
        return -2;
    } catch (...) {
        // The environment is completed again because the copy made inside the try block is gone by
        // now.
        GusSrodowisko().uzupelnione().log(QStringLiteral("VIES: nieznany błąd"));
        return -2;
    }
}

} // namespace vask::contractors
