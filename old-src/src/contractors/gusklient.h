#pragma once

// The two public registers a tax identifier is checked against: the Ministry
// of Finance's register of VAT payers (Polish NIPs, JSON over HTTPS) and the
// EU's VIES service (other EU numbers, SOAP). Both are reached through the
// program's HTTP client with TLS verification on and a time limit; each sits behind an
// interface so that the verification and the buyer's VAT status can be
// tested against a simulator or a double.

#include "core/util/clock.h"

#include <QDate>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}
namespace vask::net {
class IHttpClient;
}

namespace vask::contractors {

// The result of a query.
enum TGusWynik : quint8
{
    gwOFF = 0,     // not asked: switched off, not configured, or nothing to ask
    gwWAIT = 1,    // query running
    gwOK = 2,
    gwEMPTY = 3,   // the register returned no record
    gwERROR = 4,   // service unusable, call failed, time limit passed, any error
    gwINVALID = 5, // the number is not valid
    gwNONET = 6,   // declared, never set
};

// The VAT status of a firm.
enum TGusStatusVAT : quint8
{
    wvERROR = 0,
    wvNone = 1,
    wvACTIVE = 2,    // active VAT payer
    wvINVALID = 3,   // not registered as a VAT payer
    wvEXAMPTION = 4, // exempt from VAT
};

// Which register answered.
enum TWynikSprawdzania : quint8
{
    wswNone = 0,
    wswGUS = 1,
    wswVIES = 2,
};

// One firm found in the register.
struct RGusClientData
{
    QString Nip;
    QString Regon;
    QString Nazwa;
    QString KodPocztowy;
    QString Miejscowosc;
    QString Ulica;
    QString Wojewodztwo;
    QString Powiat;
    QString Gmina;
};
using ArrayGusClientData = QList<RGusClientData>;

// The service's settings (VeloxWebService and VeloxWebService\GusKonfig of
// the global settings). The password is not held: the public registers need
// no credentials.
struct TGusUstawienia
{
    bool Aktywny = false;
    QString Login;
    QString AdresWykazuVAT;
    QString AdresVIES;
    qint32 CzasOczekiwania = 15; // seconds, at least 1

    static TGusUstawienia Wczytaj(TRegAccess &global);
    qint64 limitMs() const { return qint64(qMax(1, CzasOczekiwania)) * 1000; }
};

// The settings section of the register service, under GLOBAL.
inline const QString kGusKonfig = QStringLiteral("VeloxWebService\\GusKonfig");

QString DomyslnyAdresWykazuVAT();
QString DomyslnyAdresVIES();

// Writes, once per process, every setting of the service that is missing
// (Login, Haslo, Aktywny, PrzywracanieNieaktywnych, AdresWykazuVAT,
// AdresVIES, CzasOczekiwania) with its default. Ajent\NIP and the tills'
// AdresIPWebService are left alone.
void ZapiszDomyslneUstawieniaGus(TRegAccess &global);
// Lets the next call write again (tests).
void ZapomnijDomyslneUstawieniaGus();

// The state of the register client: 0 not loaded, 1 the register address is
// no usable http(s) URL, 3 ready. Nothing is loaded from disk; the states
// keep the meaning callers test for.
quint8 ZaladujBibliotekeGus(const QString &adresWykazuVAT);
void ZwolnijBibliotekeGus();
quint8 StanBibliotekiGus();
bool CzyUzywalnyAdres(const QString &url);

// Where the clients write why a query failed (host, libcurl's or the
// register's words). The default appends to "NipWeryfikacja.log" in the log
// folder.
using TGusLog = std::function<void(const QString &line)>;
TGusLog DomyslnyGusLog();

// The answer of the register of VAT payers for one NIP.
struct TOdpowiedzWykazu
{
    int Blad = 0;              // 0 success; non-zero: the reason is logged
    ArrayGusClientData Lista;  // empty: no such subject
    int StatusVAT = 0;         // -1 error, 0 not registered, 1 active, 2 exempt
};

class IWykazVAT
{
public:
    virtual ~IWykazVAT() = default;
    // Asks for the 10-digit 'nip' on 'dzien'. 'przerwij' (may be null)
    // stops the transfer when it turns true.
    virtual TOdpowiedzWykazu SzukajNIP(const QString &nip, const QDate &dzien,
                                       const std::atomic<bool> *przerwij) = 0;
};

class IVIES
{
public:
    virtual ~IVIES() = default;
    // 0 valid, 1 not valid (or INVALID_INPUT), -2 any other fault or a
    // transport error, -3 no address set.
    virtual int CheckVATID(const QString &aCountryCode, const QString &aVatNumber,
                           const std::atomic<bool> *przerwij) = 0;
};

// The clients over the program's HTTP client ('http' null: libcurl's).
// 'limitMs' bounds the whole transfer.
std::unique_ptr<IWykazVAT> UtworzKlientaWykazuVAT(const QString &adres, qint64 limitMs, TGusLog log,
                                                  net::IHttpClient *http = nullptr);
std::unique_ptr<IVIES> UtworzKlientaVIES(const QString &adres, qint64 limitMs, TGusLog log,
                                         net::IHttpClient *http = nullptr);

// Reads the register's JSON answer (HTTP status and body).
TOdpowiedzWykazu CzytajOdpowiedzWykazu(long httpStatus, const QByteArray &body, QString *blad);
// Splits "street, 99-999 town" into its parts; without a postal code the
// whole text is the street.
void PodzielAdres(const QString &adres, QString &ulica, QString &kodPocztowy, QString &miejscowosc);
// Reads VIES's SOAP answer: 0, 1, or -2 with the reason in 'blad'.
int CzytajOdpowiedzVIES(long httpStatus, const QByteArray &body, QString *blad);
QByteArray ZapytanieVIES(const QString &aCountryCode, const QString &aVatNumber);

// What the verification and the buyer's VAT status are made of; every part
// may be replaced by a test.
struct TGusSrodowisko
{
    TRegAccess *global = nullptr; // null: GlobalRegAccess()
    const Clock *clock = nullptr; // null: the system's
    TGusLog log;                  // empty: DomyslnyGusLog()
    std::function<std::unique_ptr<IWykazVAT>(const TGusUstawienia &, TGusLog)> wykaz; // empty: libcurl
    std::function<std::unique_ptr<IVIES>(const TGusUstawienia &, TGusLog)> vies;      // empty: libcurl
    // The please-wait window; empty: none.
    std::function<void(const QString &)> pokazCzekanie;
    std::function<void()> ukryjCzekanie;

    // The same with every empty part filled with its default.
    TGusSrodowisko uzupelnione() const;
    TRegAccess &reg() const;
    const Clock &zegar() const;
};

// The process's parts (the program sets the please-wait window here).
TGusSrodowisko &GusSrodowisko();

// The EU number check: a fresh client of the process's environment.
class TVIESLib
{
public:
    TVIESLib() = delete;
    static int CheckVATID(const QString &aCountryCode, const QString &aVatNumber,
                          const std::atomic<bool> *przerwij = nullptr);
};

} // namespace vask::contractors
