#pragma once

// Booking fuellings: a row of Tankowania moves into the tank archive, the
// nozzle's totalizer moves on, the tank's stock goes down, and most often a
// sales document is written for it (a delivery note, an internal issue, a
// receipt or the terminal's invoice).
//
// Units: an argument named Ilosc is hundredths of a litre held as a currency
// value (3000.00 is 30 litres), an integer CenaJedn hundredths of the currency
// unit per litre; ZapiszTank alone takes litres and a currency price. The
// archive holds litres and currency units; tank stock, totalizers and the
// fuellings' ILOSC hold hundredths of a litre.
//
// The single booking statements run on the module's session: outside a
// transaction each commits at once, inside the caller's open transaction they
// become part of it. The document operations own their transaction, and the
// totalizer moves inside it, so a document that is not saved leaves the
// totalizer where it was. Every step is logged to the daily files of
// "BOZapDok.log" (21 days kept).

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "sales/dmdokrozch.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask {
class TRegAccess;
namespace discounts {
class TdmRabatAbstract;
}
namespace devices {
class TdmCardTrans;
}
namespace headoffice {
class TdmSKID;
}
} // namespace vask

namespace vask::sales {

// A failure of a booking step or of a fuelling's document: the message only.
class EBODokRozch : public std::runtime_error
{
public:
    explicit EBODokRozch(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// One fuelling of the in-memory list that becomes one document.
struct TTankowanieVT
{
    qint32 TankowanieId = 0;
    qint32 DystrybutorId = 0;
    qint32 DystrybotorNr = 0;
    qint32 WazId = 0;
    qint32 PozTowId = 0;
    Currency Ilosc;     // hundredths of a litre
    Currency Cena;      // hundredths per litre
    Currency Kwota;
    qint32 PozID = 0;   // the document position, filled while saving
};

// The list of fuellings handed to ZapiszDokRozchTankowania; closed it counts
// as empty.
struct TvtTankowania
{
    bool Active = true;
    QList<TTankowanieVT> Wiersze;
    bool IsEmpty() const { return !Active || Wiersze.isEmpty(); }
};

// What the module takes from outside. Empty members give the program's own.
struct TZapTrBOSrodowisko
{
    // Stamps and the waits between attempts (null: the system's clock).
    const Clock *Zegar = nullptr;
    // Given to every engine the module makes (its clock is Zegar when unset).
    TDokRozchSrodowisko Silnik;
    // Makes an engine (empty: the plain sales-document engine).
    std::function<std::unique_ptr<TdmDokRozch>(const QSqlDatabase &, TDokRozchSrodowisko)> UtworzSilnik;
    // Opens a session that is not connected; false with the error's text.
    std::function<bool(QSqlDatabase &, QString &blad)> Polacz;
    // The discount calculator (empty: the one the setting Rabaty\RabatyTyp picks).
    std::function<std::unique_ptr<discounts::TdmRabatAbstract>(const QSqlDatabase &)> Kalkulator;
    // Card transactions (empty: CreateCardTrans) and the head-office queue
    // (empty: TdmSKID's).
    std::function<std::unique_ptr<devices::TdmCardTrans>(const QSqlDatabase &)> CardTrans;
    std::function<std::unique_ptr<headoffice::TdmSKID>(const QSqlDatabase &)> SKID;
    // The logged-in user (empty: UzytkownikDesc), the workstation number
    // (0: the program's) and the till the cash-desk module holds (empty: its).
    std::function<qint32()> Uzytkownik;
    qint32 TerminalID = 0;
    std::function<qint32()> KasaModulu;
};

class TdmZapTrBO
{
public:
    // On the main session (Create), or on 'session' when it is valid
    // (CreateSession).
    explicit TdmZapTrBO(const QSqlDatabase &session = QSqlDatabase(), TZapTrBOSrodowisko srodowisko = {});
    ~TdmZapTrBO();
    TdmZapTrBO(const TdmZapTrBO &) = delete;
    TdmZapTrBO &operator=(const TdmZapTrBO &) = delete;

    // Binds the module to the session; one that is not connected gets up to
    // four connection attempts 5000 ms apart. An invalid session changes
    // nothing.
    void SetOraSession(const QSqlDatabase &session);
    QSqlDatabase GetOraSession() const { return LocalSession; }
    void CloseAllQuery() {}

    // --- Booking steps ---------------------------------------------------
    // One archive row; TankowaniaID 0 takes a number of numbering kind 28.
    void ZapiszDoTankArch(qint32 PozTowID, qint32 DystrID, qint32 WazID, qint32 PozTrSprzID, qint32 CenaJedn,
                          Currency Ilosc, qint32 TankowaniaID, const QString &Zlecenie);
    // Moves the nozzle's totalizer on, wrapping it past its wrap value.
    void UstawLicznik(qint32 PozTowID, qint32 DystrID, qint32 WazID, Currency Ilosc);
    void ZapiszPrzekrecenieLicznika(qint32 DystrID, qint32 PozTowID, qint32 WazID, Currency Ilosc);
    // Lowers the stock of the tank behind the nozzle, unless it is 0 or less.
    void ZdejmijZeZbiornika(qint32 IDDisp, qint32 IDWaz, Currency Ilosc);
    // A fuelling row of 'Ilosc' litres at the currency price 'CenaJedn'; a
    // row the database refuses raises with its message and leaves the
    // totalizer.
    void ZapiszTank(qint32 NrDisp, qint32 IDDisp, qint32 IdTankowanie, Currency Ilosc, qint32 PozTowID,
                    Currency CenaJedn, qint32 IDWaz);
    void DeleteTankowanie(qint32 TankID);

    // --- Readers ---------------------------------------------------------
    bool GetStanZbiornika(qint32 aDispID, qint32 aWazID, Currency &StanZb, Currency &StanMin, qint32 &ZbiornikID);
    // The odometer of the vehicle's latest document with positions; -1 none.
    qint32 GetLicznikKM(qint32 aAutoID);
    // Hundredths of a litre per 100 km between the vehicle's last two
    // fuellings of the same fuel; 0 when it cannot be told.
    qint32 GetZuzycie(qint32 aAutoID);
    qint32 GetTankowanieIDByDystrIDWazID(qint32 DystrID, qint32 WazID) const;
    void ClearZmienneDlaTanka();

    // --- Documents -------------------------------------------------------
    // One fuelling to a delivery note or an internal issue; two attempts.
    // Raises EBODokRozch when both fail, a plain std::runtime_error
    // ("TdmZapTrBO.ZapiszDokRozch BO " + message) on any other failure.
    bool ZapiszDokRozch(bool DokumentFlotowy, qint32 IDDisp, qint32 TankowanieID, Currency Ilosc, qint32 PozTowID,
                        qint32 CenaJedn, qint32 IDWaz, qint32 KontrahentID, qint32 KierowcaID, qint32 AutoID,
                        const QString &NrKartaAuto, const QString &NrKartaKierowca, qint32 DzialID, qint32 LicznikKM,
                        qint32 &DokID, Currency &Kwota, const QString &aZlecenie = {},
                        const QString &aKartaDrogowa = {}, const QString &aMPK = {}, const QString &aKodKoszt = {},
                        const QString &aRodzKoszt = {}, Currency aGestosc = {}, Currency aTemperatura = {},
                        qint32 aWystawDokumentTyp = 0);
    // The fuellings of vtTankowania to one document; false (logged) when the
    // list is empty or the save fails.
    bool ZapiszDokRozchTankowania(qint32 KontrahentID, qint32 KierowcaID, qint32 AutoID, const QString &NrKartaAuto,
                                  const QString &NrKartaKierowca, qint32 DzialID, qint32 &DokID, Currency &Kwota);
    // The terminal's fleet-card fuelling; CenaJedn a currency price here.
    // False (logged) on failure.
    bool RozoReraroru_ZapiszDokRozch(qint32 TypDokWyjsciowy, qint32 IDDisp, qint32 TankowanieID, Currency Ilosc,
                                     qint32 PozTowID, Currency CenaJedn, qint32 IDWaz, qint32 KontrahentIDOdbiorcaDok,
                                     qint32 KierowcaID, qint32 PlatnikID, qint32 AutoID, const QString &NrKartaAuto,
                                     const QString &NrKartaKierowca, qint32 DzialID, qint32 LicznikKM, qint32 &DokID,
                                     Currency &Kwota, const QString &Zlecenie, const QString &KartaDrogowa,
                                     const QString &MPK, const QString &KodKoszt, const QString &RodzKoszt,
                                     bool NaFlote, Currency Gestosc, Currency Temperatura, const QString &NrKarty,
                                     const QDateTime &TerminWaznosciKarty, const QString &NrTransakcjiTerminla);
    // One fuelling to a receipt; its transaction number. Raises EBODokRozch.
    qint32 ZapiszParagonNaTank(qint32 TankowanieID, qint32 FormaPlID, qint32 UzytkownikID, qint32 KasaID);
    qint32 RozoReraroru_ZapiszParagonZTankowania(qint32 NrTransakcji, qint32 NrParagonu, qint32 UserID,
                                                 qint32 WalutaID, Currency WalutaIlosc, Currency WalutaKurs,
                                                 qint32 TankowanieID, qint32 FormaPlID, const QString &NrKarty,
                                                 const QDateTime &TerminWaznosci, const QString &NrTransTerminla,
                                                 const QString &NrKartyDlaVxlpkt2, const QString &OpisKarty,
                                                 qint32 KasaID, qint32 KontrahentID);
    qint32 RozoReraroru_ZapiszZakture(qint32 WystawTypDok, qint32 NrTransakcji, qint32 UserID, qint32 WalutaID,
                                      Currency WalutaIlosc, Currency WalutaKurs, qint32 TankowanieID,
                                      qint32 FormaPlID, const QString &NrKarty, const QDateTime &TerminWaznosciKarty,
                                      const QString &NrTransTerminla, const QString &NrKartyDlaVxlpkt2,
                                      const QString &OpisKarty, qint32 KasaID, qint32 PlatnikID,
                                      qint32 KontrahentID, qint32 AutoID);

    // --- State -----------------------------------------------------------
    TdmDokRozch *pDokRozch() const { return dmDokRozch.get(); }
    void SetpDokRozch(std::unique_ptr<TdmDokRozch> v) { dmDokRozch = std::move(v); }
    bool psupportForComON() const { return supportForComON; }
    void SetpsupportForComON(bool v) { supportForComON = v; }
    bool KartaKontrahentaJakoRabatowa() const { return FKartaKontrahentaJakoRabatowa; }
    std::function<void(TdmDokRozch &)> onBeforeCommit;
    TvtTankowania vtTankowania;

    qint32 DokID = 0;
    QString NrDok;
    qint32 TypDok = 0;
    qint32 NrTrans = 0;
    qint32 NaglTrID = 0;
    Currency Tank_KwotaDokumentu;
    Currency Tank_CenaJedn;

private:
    struct TZrodlo
    {
        qint32 MagazynID = 0;
        QString KodKresk;
    };
    struct TRabatWiersz
    {
        Currency CenaBezRabatu;
        Currency CenaBazowa;
        Currency CenaDystr;
        Currency Odchylenie;
        qint32 OdchylenieProc = 0;
        Currency RabatWartosc;
        qint32 RabatTyp = 0;
    };
    struct TWierszKalkulatora
    {
        qint32 ID = 0;
        qint32 PozTowID = 0;
        Currency Cena;      // the currency price
        Currency Ilosc;
        qint32 MagazynID = 0;
    };

    const Clock &zegar() const;
    void log(const QString &text) const;
    void czekaj(quint32 ms) const;
    qint32 uzytkownik() const;
    qint32 terminal() const;
    TZrodlo zrodlo(qint32 IDDisp, qint32 IDWaz);
    std::unique_ptr<TdmDokRozch> nowySilnik();
    QList<TRabatWiersz> obliczRabaty(qint32 KontrahentID, const QString &NrKartaAuto, const QString &NrKartaKierowca,
                                     const QList<TWierszKalkulatora> &wiersze);
    void ustawLicznikZPonowieniem(qint32 PozTowID, qint32 DystrID, qint32 WazID, Currency Ilosc, quint32 czekajMs,
                                  const QString &etykieta);
    void dopiszSuffix(qint32 aDokID);
    // Builds the fuelling document on a new engine and saves it in a
    // transaction of its own, a second time two seconds after a failure; the
    // second failure raises EBODokRozch. Inside the transaction: the
    // totalizers before the save, the tanks and the archive after it.
    struct TKrokiZapisu
    {
        std::function<void(TdmDokRozch &)> Buduj;
        std::function<void()> Liczniki;
        std::function<void()> Zbiorniki;
        std::function<void(TdmDokRozch &)> Archiwum;
    };
    void zapiszWDwochProbach(const TKrokiZapisu &kroki, qint32 &aDokID);
    void kolejkaSKID(qint32 PozTowID, Currency Ilosc, qint32 CenaJedn, qint32 AutoID, qint32 LicznikKM);
    void wynikiDokumentu(TdmDokRozch &d);
    QString typTransakcjiFormy(qint32 FormaPlID);
    void zapiszKarte(TdmDokRozch &d, qint32 NrTransakcji, const QString &NrKarty, const QDateTime &dataWaz,
                     qint32 FormaPlID, const QString &NrTransTerminala, const QString &opis);
    void archiwizujTankowanie(qint32 TankowanieID, qint32 PozTrSprzID);
    qint32 zapiszTerminal(bool faktura, qint32 WystawTypDok, qint32 NrTransakcji, qint32 NrParagonu, qint32 UserID,
                          qint32 WalutaID, Currency WalutaIlosc, Currency WalutaKurs, qint32 TankowanieID,
                          qint32 FormaPlID, const QString &NrKarty, const QDateTime &TerminWaznosci,
                          const QString &NrTransTerminla, const QString &OpisKarty, qint32 KasaID, qint32 PlatnikID,
                          qint32 KontrahentID, qint32 AutoID);
    void naglowekDokumentu(TdmDokRozch &d, qint32 KontrahentID, qint32 AutoID, const QString &NrKartaAuto,
                           qint32 KierowcaID, const QString &OdbiorcaDok, const QString &NrKartaKierowca,
                           qint32 DzialID, qint32 LicznikKM, const QString &MPK, const QString &RodzKoszt,
                           const QString &KodKoszt, const QString &KartaDrogowa, Currency Gestosc,
                           Currency Temperatura);

    QSqlDatabase LocalSession;
    TZapTrBOSrodowisko m_srodowisko;
    std::unique_ptr<TRegAccess> gReg;
    std::unique_ptr<TdmDokRozch> dmDokRozch;
    bool supportForComON = false;
    bool FKartaKontrahentaJakoRabatowa = false;
};

// The class name of an error as the log lines give it.
QString KlasaBledu(const std::exception &e);

} // namespace vask::sales
