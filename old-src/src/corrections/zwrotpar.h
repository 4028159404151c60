#pragma once

// The return of a till receipt: a return document (kind 17) copying the
// receipt's positions, the goods back on stock through a purchase document
// of kind 19, sold fuel back into the fuelling records, the receipt's
// payments paid back (optionally through the payment terminal), the sale
// lines marked as a cancelled receipt (31), the reason on the purchase
// document, loyalty points taken back and settled bar orders reopened.
//
// Calling order: construct, SetParagonID(transaction number), AnulujParagon,
// DokRozchID. The two dialogs and the terminal refund run before anything is
// written; the rest is one transaction on the engine's session, rolled back
// whole on any failure, which is raised again (db::DbException,
// EZwrotParagonu, ...). A refund made on the terminal is not undone: a
// failure after it is shown and logged with the refunded amount and the
// terminal's transaction number and authorisation code. Steps are logged to
// "KorDokRozch.log".

#include "core/util/currency.h"
#include "db/records/odadokrozch.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"
#include "seams/purchases/dmdokprzych.h"
#include "seams/warehouse/dmbarmagazyn.h"
#include "tills/dmwalutaobca.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QObject;

namespace vask {
class Clock;
class TRegAccess;
}

namespace vask::devices {
class TPaymentConfirmationPrintout;
}

namespace vask::corrections {

class EZwrotParagonu : public std::runtime_error
{
public:
    explicit EZwrotParagonu(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// What "Dane osoby zwracającej paragon, przyczyna" shows and gives back.
struct TDaneZwracajacego
{
    QString Nazwa, Kod, Miejscowosc, Ulica, Poczta, NIP;
    QString Przyczyna, Odbiorca;
    // The chosen correction category (used with KorektySlowniki).
    qint32 KorektaId = 0;
    QString KorektaNazwa, KorektaKod;
};

// The dialog of the person and the reason; the window gives the program's,
// tests script it.
class IDaneZwracajacego
{
public:
    virtual ~IDaneZwracajacego() = default;
    // Shows 'dane'; the customer fields read-only with 'kontrahentStaly'.
    // True on OK with the typed data in 'dane'.
    virtual bool Pokaz(TDaneZwracajacego &dane, bool kontrahentStaly, bool korektySlowniki) = 0;
};

// The settings the return reads (global scope), with their defaults.
struct TZwrotParUstawienia
{
    bool Bar = false;                          // Siec\StacjaKonf
    bool SterowanieDystrybutorow = true;       // Siec\StacjaKonf
    bool Surowce = false;                      // Siec\StacjaKonf
    bool ZdejmijZMagazynuTowarZlozony = false; // Sprzedaz
    bool KorektySlowniki = false;              // Dokumenty\KorektaSlownik
    bool ForComPlugged = false;                // FORCOM\Plugged
    qint32 TerminalID = 0;                     // Siec\TerminalID of the workstation
    QString NrDrukarkiFisk;                    // the fiscal printer's number
};
TZwrotParUstawienia UstawieniaZwrotuParagonu(TRegAccess *globalne, TRegAccess *lokalne);

struct TZwrotParSrodowisko
{
    const Clock *Zegar = nullptr;                 // the system's when null
    std::shared_ptr<IDaneZwracajacego> Dialog;    // none: AnulujParagon refuses
    QObject *Rodzic = nullptr;                    // of the payment-form dialog
    std::optional<TZwrotParUstawienia> Ustawienia; // the program's when not given
    std::optional<qint32> UzytkownikID;           // the logged-in user's when not given
    std::optional<qint32> KasaID;                 // the workstation's current till when not given
    cash::TWalutaObcaFactory Waluta;              // the database record when empty
    // The purchase-document writer on the engine's session (required for
    // goods back on stock).
    std::function<std::unique_ptr<purchases::TdmDokPrzych>()> DokPrzych;
    warehouse::TBarMagazynFactory BarMagazyn;     // the null module when empty
    devices::TPayTermRestManagerFactory PayTermRestManager; // the terminal's facade when empty
    std::function<bool(qint32 NrTrans)> KorygujPunkty;      // the points module's when empty
};

// One payment form of the return (vtFPl).
struct TFormaPlZwrotu
{
    qint32 FormaPlID = 0;
    QString Nazwa;
    qint32 TerminPl = 0;
    Currency Kwota;       // negative: paid back
    Currency KwotaVAT;
    qint32 TypFP = 0;
};

// One line of the receipt: its position, sale line and goods.
struct TLiniaParagonu
{
    db::TRecPozDokRozch Poz;       // quantities as stored: hundredths of a litre for fuel
    QString TypTransakcji;
    QDateTime Data;
    qint32 PTRID = 0;              // the sale line
    qint32 PTCenaSprz = 0;         // the goods' current price, hundredths
    qint32 TypPozTow = 0, VATID = 0;
};

// "K" -> "KK", "O" -> "OK", anything else "GK".
QString LiteryZwrotu(const QString &TypTransakcji);
// The VAT V of a return worth W over its forms: one form takes all of V;
// otherwise each its share rounded to hundredths and the rest on the first
// cash form (the first form without one). A return worth 0 has no shares:
// every form 0 and V on that form.
void RozdzielVATZwrotu(QList<TFormaPlZwrotu> &formy, Currency W, Currency V);

class TZwrotParagonu
{
public:
    TZwrotParagonu(const QSqlDatabase &session, TZwrotParSrodowisko env = {});
    ~TZwrotParagonu();
    TZwrotParagonu(const TZwrotParagonu &) = delete;
    TZwrotParagonu &operator=(const TZwrotParagonu &) = delete;

    // An invalid session is ignored.
    void SetSession(const QSqlDatabase &aOraSession);
    QSqlDatabase GetSession() const { return m_db; }

    // Loads the receipt with this transaction number.
    void SetParagonID(qint32 value);
    qint32 ParagonID() const { return FParagonID; }

    // The whole return; false when a dialog was left or the terminal failed
    // (nothing written), true when written.
    bool AnulujParagon();

    // The written return document's ID (0 before).
    qint32 DokRozchID() const { return m_dokRozchID; }
    qint32 DokPrzychID() const { return m_dokPrzychID; }
    qint32 Wlasciciel() const { return FWlasciciel; }
    void SetWlasciciel(qint32 v) { FWlasciciel = v; }
    qint32 KontrahentID() const { return m_kontrahentID; }
    bool JestZdjetyZMagazynu() const { return m_jestZdjety; }
    const QList<TLiniaParagonu> &Linie() const { return m_linie; }
    const TDaneZwracajacego &Dane() const { return m_dane; }
    const QList<TFormaPlZwrotu> &vtFPl() const { return m_fpl; }
    cash::TdmWalutaObca &WalutaRozch() { return *FWalutaRozch; }
    devices::TPaymentConfirmationPrintout &PayTermTrData() { return *m_payTerm; }

    static void Log(const QString &text);

private:
    bool PobierzDaneZwracajacego();
    bool EdytujFormyPlatnosciZwrotu();
    void ZapiszZwrot();
    void UtworzDokumentZwrotu();
    void ZapiszTransakcjeTerminala();
    void DodajPozycjeZwrotu(const TLiniaParagonu &l, qint16 lp);
    void PrzyjmijTowarNaMagazyn(const TLiniaParagonu &l);
    void PrzywrocTankowanie(const TLiniaParagonu &l);
    void PodliczIPrzyjmijDostawe();
    void WyrownajCenySprzedazy();
    void ZapiszFormyPlatnosciZwrotu();
    void ZwrocSurowceNaMagazyn();
    void PrzywrocZamowieniaBaru();
    qint32 NowyIDTankowania();
    QString OpisRefundacji() const;

    QSqlDatabase m_db;
    TZwrotParSrodowisko m_env;
    TZwrotParUstawienia m_ust;
    qint32 FParagonID = 0;
    qint32 FWlasciciel = 0;
    qint32 m_kontrahentID = 0;
    bool m_jestZdjety = true;
    TDaneZwracajacego m_dane;
    QList<TLiniaParagonu> m_linie;
    QList<TFormaPlZwrotu> m_fpl;
    std::unique_ptr<cash::TdmWalutaObca> FWalutaRozch;
    std::unique_ptr<devices::TPaymentConfirmationPrintout> m_payTerm;
    qint32 WorkerID = 0;
    std::unique_ptr<purchases::TdmDokPrzych> DokPrzych;
    std::unique_ptr<warehouse::TdmBarMagazyn> TowaryZlozone;
    // The return being written.
    qint32 m_dokRozchID = 0, m_dokPrzychID = 0, m_kasaID = 0, m_uzytkownikID = 0;
    QString m_litery;
    QDateTime m_dataSprzedazy;
};

} // namespace vask::corrections
