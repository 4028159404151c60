#pragma once

// The client side of the ERP bridge service WSVeloxVeritum.exe: its one SOAP
// interface IVeLoxVeritum (SOAP 1.1, RPC style, SOAP encoding, plain HTTP),
// the six records that travel with it, and the three kinds of failure the
// exports tell apart.
//
// Every field of a record is always sent, an empty text or a zero like any
// other value. Amounts and quantities are Currency: they go on the wire as
// xsd:double written from their exact decimal value, never through a binary
// floating value.

#include "core/util/currency.h"

#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vask {
class TRegAccess;
namespace net { class IHttpClient; }
} // namespace vask

namespace vask::headoffice::erp {

struct TKontrahent
{
    qint32 IdKontrahenta = 0;
    QString NazwaSkrocona;
    QString NazwaPelna;
    QString NIP;
    QString KodPocztowy;
    QString Miasto;
    QString Ulica;
};

// The issue-date field is spelled DataWystwienia on the wire.
struct TNaglowekDokumentuSprzedazy
{
    QString SymbolDokumentuSprzedazy;
    qint32 NumerDokumentu = 0;
    QString SymbolKontrahenta;
    QString SymbolPlatnika;
    QString DataSprzedazy;
    QString DataWystwienia;
    QString SposobPlatnosci;
    QString SposobPlatnosci2;
    qint32 TerminPlatnosci = 0;
    qint32 RokVat = 0;
    qint32 MiesiacVat = 0;
    qint32 RokFakturyKorekty = 0;
    qint32 MiesiacFakturyKorekty = 0;
    qint32 NumerFakturyKorekty = 0;
    QString RejestrFakturyKorekty;
    QString OpisFaktury;
};

// One VAT-rate line of a sales document.
struct TPozycjaDokumentuSprzedazy
{
    qint32 IdDokumentu = 0;
    qint32 ProcentVat = 0;
    bool CzyVatZwolniony = false;
    bool CzyDotyczyVat = false;
    Currency WartoscNetto;
    Currency WartoscVat;
    Currency WartoscBrutto;
    Currency WartoscNiepodlegajacaVat;
};

struct TNaglowekDokumentuMagazynowego
{
    QString TypDokumentuMagazynowego;
    qint32 NumerDokumentu = 0;
    QString SymbolKontrahenta;
    QString SymbolPlatnika;
    QString NumerFakturyDostawcy;
    QString OperacjaMagazynowa;
    QString DataWystwienia;
    QString DataObrotuMagazynowego;
};

struct TPozycjaDokumentuMagazynowego
{
    qint32 IdDokumentu = 0;
    qint32 PozycjaDokumentu = 0;
    QString IndeksTowaru;
    QString Asortyment;
    QString JednostkaMiary;
    Currency Ilosc;
    qint32 ProcentVat = 0;
    bool CzyVatZwolniony = false;
    bool CzyDotyczyVat = false;
    Currency CenaSprzedazyBrutto;
    Currency CenaZakupuNetto;
    QString NumerInwentarzowyPojazdu;
    QString NumerRejestracyjnyPojazdu;
    qint32 StanLicznikaPojazdu = 0;
    QString NumerKartyPojazdu;
    QString NumerKierowcy;
    QString NumerKartyKierowcy;
    QString NumerKartyDrogowej;
    QString NumerDzialu;
};

// One fuel position of an own-fuelling document.
struct TTankowanieWlasne
{
    QString TypDokumentuMagazynowego;
    qint32 NumerDokumentu = 0;
    QString DataGodzinaTankowania;
    qint32 PozycjaDokumentu = 0;
    QString IndeksTowaru;
    QString Asortyment;
    QString JednostkaMiary;
    Currency Ilosc;
    Currency CenaZakupuNetto;
    QString NumerInwentarzowyPojazdu;
    QString NumerRejestracyjnyPojazdu;
    qint32 StanLicznikaPojazdu = 0;
    QString NumerKartyPojazdu;
    QString NumerKierowcy;
    QString NumerKartyKierowcy;
    QString NumerKartyDrogowej;
    QString NumerDzialu;
};

// Whatever the client raises derives from this.
class EVeLoxVeritumError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The service answered with a SOAP fault; what() is its faultstring.
class EVeLoxVeritumFault : public EVeLoxVeritumError
{
public:
    using EVeLoxVeritumError::EVeLoxVeritumError;
};

// No answer came: the connection failed or broke, a time-out ran out, or
// the answer was an HTTP error status without a fault.
class EVeLoxVeritumTransport : public EVeLoxVeritumError
{
public:
    using EVeLoxVeritumError::EVeLoxVeritumError;
};

// Anything else: a refused address, an answer that is no SOAP or holds a
// value that cannot be converted.
class EVeLoxVeritumOther : public EVeLoxVeritumError
{
public:
    using EVeLoxVeritumError::EVeLoxVeritumError;
};

// Every call is synchronous: it returns when the answer has arrived or
// raises one of the three exceptions above.
class IVeLoxVeritum
{
public:
    virtual ~IVeLoxVeritum() = default;
    virtual QString Test(const QString &Parametr) = 0;
    // The customer's symbol in the ERP.
    virtual QString DodajKontrahenta(const TKontrahent &Kontrahent) = 0;
    // The ERP's id of the new sales document.
    virtual qint32 UtworzDokumentSprzedazy(qint32 NumerInstalacji, qint32 IdDokumentu,
                                           const TNaglowekDokumentuSprzedazy &NaglowekDokumentu) = 0;
    virtual qint32 DodajPozycjeDokumentuSprzedazy(qint32 NumerInstalacji,
                                                  const TPozycjaDokumentuSprzedazy &PozycjaDokumentu) = 0;
    // The ERP's id of the stock document.
    virtual qint32 UtworzDokumentMagazynowy(qint32 NumerInstalacji, qint32 IdDokumentu,
                                            const TNaglowekDokumentuMagazynowego &NaglowekDokumentu) = 0;
    virtual qint32 DodajPozycjeDokumentuMagazynowego(const TPozycjaDokumentuMagazynowego &PozycjaDokumentu) = 0;
    virtual QString UtworzFaktureZParagonu(bool CzyDoWieluParagonow, qint32 NumerInstalacji, qint32 NumerFaktury,
                                           qint32 IdParagonu, const QString &LogoKontrahent,
                                           const QString &LogoPlatnik, const QString &DataWystawienia) = 0;
    virtual QString AnulujParagon(qint32 IdParagonu) = 0;
    virtual QString AktualizujFormePlatnosci(qint32 IdSprzedaz, qint32 NumerSposobuPlatnosci,
                                             const QString &SposobPlatnosciStary, const QString &SposobPlatnosciNowy,
                                             qint32 IloscDni) = 0;
    virtual qint32 ZapiszTankowanieWlasne(qint32 NumerInstalacji, qint32 IdDokumentu,
                                          const TTankowanieWlasne &TankowanieWlasne) = 0;
};

// How long a call may take. The bridge blocks the caller's thread, so a
// peer that never answers must not hold it for ever.
struct TVeLoxVeritumLimity
{
    qint64 connectMs = 10000;
    qint64 totalMs = 60000;
};

// The endpoint for a WebServIP value: "http://" + host[:port] +
// "/WSVeloxVeritum.exe/soap/IVeLoxVeritum" (".../wsdl/..." for the service
// description). The value must be a host of letters, digits, "." and "-",
// optionally with ":" and a port 1..65535; anything else raises
// EVeLoxVeritumOther naming the value.
QString AdresVeLoxVeritum(const QString &webServIP, bool wsdl = false);

// A client for the endpoint read from Kontur1\WebServIP (default
// "127.0.0.1") of 'reg' now; 'adres' given instead overrides it. The
// address is checked at each call, so a bad value fails the call, not this.
std::unique_ptr<IVeLoxVeritum> GetIVeLoxVeritum(TRegAccess &reg, const QString &adres = QString(),
                                                net::IHttpClient *http = nullptr,
                                                const TVeLoxVeritumLimity &limity = {});

} // namespace vask::headoffice::erp
