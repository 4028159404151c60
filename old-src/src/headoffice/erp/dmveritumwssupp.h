#pragma once

// The exchange with the outside ERP "Veritum" through its bridge web service:
// the module's settings (section Kontur1), the map of the station's records
// to the ERP's in IMPORT (source 3), the conversions into the ERP's codes, the
// customer symbol sent with a document, the busy guards, the text logs and
// the periodic export cycle. The program holds at most one, made at the start
// while Kontur1\WebServOn is on.
//
// Everything runs on the caller's thread; a web-service call blocks it (ten
// seconds to connect, a minute in all at most). IMPORT rows are written
// outside any transaction of the module's, so each one stays at once.

#include "core/util/clock.h"
#include "headoffice/erp/iveloxveritum.h"
#include "seams/headoffice/veritumwssupport.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

namespace vask::headoffice::erp {

// A failure of the exchange as the module reports it to its callers.
class EVeritumWebServiceException : public EVeritumWS
{
public:
    using EVeritumWS::EVeritumWS;
};

// A start refused because an export of the same kind is running.
class EVeritumWebServiceBusy : public EVeritumWebServiceException
{
public:
    using EVeritumWebServiceException::EVeritumWebServiceException;
};

// One document of the sales register still to send (its list query's row).
struct TNaglSprz
{
    qint32 IDObcy = 0;       // the ERP's id when its header is there already
    qint32 ID = 0;           // NaglDokRozch, or the NaglTr of a receipt
    qint32 DotyczyDokID = 0; // a return: the returned receipt's NaglTr
    qint32 PrevID = 0;
    QString NrDok;
    qint32 TypDok = 0;
    qint32 DotyczyTypDok = 0;
    QString Logo;
    QString PlatnikLogo;
    QDateTime DataSprzedazy;
    QDateTime DataWyst;
    QString NrDokKor;
    QDateTime DataKor;
    qint32 IlePar = 0;
    qint32 Powiazana = 0;
    qint32 SplitPayment = 0;
};

// What the module works with; whatever is left empty is the program's.
struct TVeritumWSSrodowisko
{
    QSqlDatabase db;               // the main session when invalid
    TRegAccess *reg = nullptr;     // GlobalRegAccess() when null
    const Clock *clock = nullptr;  // the system clock when null
    net::IHttpClient *http = nullptr;
    TVeLoxVeritumLimity limity;
};

// The log files of the exports.
inline constexpr char kLogRejSprz[] = "WSRejSprz.log";
inline constexpr char kLogTankowania[] = "WSTankowania.log";
inline constexpr char kLogRejKontrah[] = "WSRejKontrah.log";
inline constexpr char kLogMag[] = "WSMag.log";

class TdmVeritumWSSupp : public QObject, public TVeritumWSSupport
{
    Q_OBJECT
public:
    // Reads DataOd, StacjaNr, LogoBezNIP and ParagonyDoFakturFiskalnych once;
    // the export timer is made stopped.
    explicit TdmVeritumWSSupp(const TVeritumWSSrodowisko &env = {}, QObject *parent = nullptr);
    ~TdmVeritumWSSupp() override;

    // --- state read at creation ---
    QDateTime DataOd() const { return m_dataOd; }
    qint32 StacjaNr() const { return m_stacjaNr; }
    QString LogoBezNIP() const { return m_logoBezNIP; }
    bool ParagonyDoFakturFiskalnych() const { return m_paragonyDoFakturFiskalnych; }
    bool BusyDok() const { return m_busyDok; }
    bool BusyKontrah() const { return m_busyKontrah; }
    QString ExpMagErrorMessage;

    // --- conversions into the ERP's codes ---
    // "DD.MM.YYYY"; empty for an invalid date.
    static QString Kon1Data(const QDateTime &aData);
    // "DD.MM.YYYY HH:NN"; empty for an invalid date.
    static QString Kon1DataCzas(const QDateTime &aData);
    // The integer before the first "/" (the whole text without one); 0 when
    // that is no integer: "125/2024/K" 125, "A125/2024" 0.
    static qint32 Kon1NrDok(const QString &aNrDok);
    static qint32 Kon1KontrahID(const QString &aKontrahID);
    // The ERP's document symbol of a document kind ("FV", "KV", "PA" ...),
    // empty for a kind it has none for.
    static QString Kon1TypDok(qint32 aTyp);
    // The ERP's letter of a payment-form type: 1 "G", 2 "P", 4 "K", else empty.
    static QString Kon1TypPl(qint32 aTyp);
    // The own kind (table code) IMPORT keeps a document under: for the sales
    // export 18 or 104, for the stock export 18, 15 or 104; 0 for a kind
    // neither maps.
    static qint32 WlasnyTypSprz(qint32 typDok);
    static qint32 WlasnyTypMag(qint32 typDok);

    // --- the customer symbol of a document ---
    // The NIP stored for a Logo, empty when none (or the lookup failed).
    QString GetNIPFromLogo(const QString &Logo);
    // True when the text holds exactly 10 or 11 digits, whatever else it holds.
    bool SimpleNIPPESELVer(const QString &Text);
    // The customer's Logo when its NIP is usable, else LogoBezNIP; the payer's
    // the same with an empty fallback.
    QString SymbolKontrahenta(const QString &Logo);
    QString SymbolPlatnika(const QString &Logo);

    // --- IMPORT ---
    void ZapiszNrObcySprz(qint32 idObcy, qint32 idWlasny, qint32 typDok, qint32 dotyczyTypDok, qint32 status,
                          qint32 ilePar);
    void ZapiszNrObcyMag(qint32 idObcy, qint32 idWlasny, qint32 typDok, qint32 status);
    qint32 ZnajdzIDObcyMag(qint32 idWlasny, qint32 typDok);
    void ZapiszNrObcyTank(qint32 idObcy, qint32 idWlasny, qint32 status);
    void UstawStatusObcy(qint32 idObcy, qint32 typObcy, qint32 status);

    // --- the exports ---
    // Every customer marked for sending (bit 4 of StanWprowadzenia); a
    // failure ends the run and goes to WSRejKontrah.log. Raises only
    // EVeritumWebServiceBusy, while a customer export runs.
    void ExpRejKontrah() override;
    // The customer aID when it is marked; 0 every marked one.
    void ExpKontrah(qint32 aID) override;
    // The new payment forms of a document the ERP holds, in two calls;
    // raises EVeritumWebServiceException on any failure.
    void ZmianaFormyPl(qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) override;

    // --- sales documents and receipts ---
    // The whole register still to send (the fiscal-printer variant sends
    // fiscalised invoices as receipts first). Raise only
    // EVeritumWebServiceBusy, while a sales export runs; a transport failure
    // ends the run, logged.
    void ExpRejSprz() override;
    void ExpRejSprzFiskPrinter() override;
    // One document by its id (a receipt: its NaglTr) and kind, when the
    // register lists it; aBlokuj takes the busy flag for the call.
    void ExpDokSprz(qint32 aID, qint32 aTypDok, bool aBlokuj) override;
    void ExpDokSprzFiskPrinter(qint32 aID, qint32 aTypDok, bool aBlokuj) override;
    // The register's rows dated after DataOd, one document's when given.
    QList<TNaglSprz> squNaglSprz(qint32 id = 0, qint32 typDok = 0);
    // The letters and GTU code numbers after a document's symbol.
    QString ZnacznikiDokSprz(const TNaglSprz &d);

    // --- own fuellings ---
    // Every fuel position of the issue documents with a vehicle and a driver
    // not yet reported, lot by lot; a document counts as reported from its
    // first position that went through. Raises nothing: a failure that ends
    // the run is logged.
    void ExpTankowania() override;

    // --- stock documents ---
    // Every document that moved stock between DataOd and DataDo (both
    // included), after the marked customers. A period may not start before
    // Kontur1\WebServMagData (the user is warned); a document sent before is
    // sent again only when the user says so. A fault or another failure of
    // a document is logged and the next follows (ExpMagErrorMessage keeps
    // the last other failure's text); a transport failure is logged and
    // raised. WebServMagData then stands one second after the last document
    // that went before the first failure, else after the period.
    void ExpMag(const QDateTime &DataOd, const QDateTime &DataDo) override;

    // --- the export cycle ---
    // The steps after the customers (the module's own exports when made); an
    // empty one is skipped.
    std::function<void()> KrokSprzedazy;          // ExpRejSprz
    std::function<void()> KrokSprzedazyFiskalnej; // ExpRejSprzFiskPrinter
    std::function<void()> KrokTankowan;           // ExpTankowania
    // One cycle (none while the session is inside a transaction, which
    // would take the map's rows with it): the timer stopped, the customers,
    // the sales (the fiscal
    // variant when ParagonyDoFakturFiskalnych), the fuellings; a failing
    // step ends the cycle unlogged; the timer then runs again with the
    // Interval of Kontur1 read now (70000 ms when missing).
    void tRejSprzTimer();
    // Starts the timer with its period (20000 ms when made).
    void StartTimer();
    void StopTimer();
    bool TimerActive() const { return m_timerOn; }
    qint32 TimerInterval() const { return m_intervalMs; }
    // What ended the last cycle early; empty when it ran through.
    QString OstatniBladCyklu() const { return m_ostatniBladCyklu; }
    // Runs the cycle once the period has passed on the clock since the
    // timer started; the program's poll calls it, a test after moving the
    // clock on.
    void Poll();

    // A fresh client for the endpoint of the settings now.
    std::unique_ptr<IVeLoxVeritum> Klient() const;

private:
    void EksportKontrah(qint32 id);
    void rejSprz(bool fisk);
    void dokSprz(qint32 aID, qint32 aTypDok, bool aBlokuj, bool fisk);
    void wyslijDokSprz(const TNaglSprz &d, bool fisk);
    void ExpPozDokSprz(qint32 idObcy, qint32 idWlasny, qint32 prevId, qint32 typDok);
    int ExpFVZPar(qint32 idObcy, const TNaglSprz &d, const QString &data, const QString &platnik,
                  const QString &kontrahent);
    bool ExpAnulPar(const TNaglSprz &d);
    void ExpPozMag(qint32 idObcy, qint32 idWlasny, qint32 typDok);
    // The VAT buckets of a document already in the ERP (outside kind 6).
    qint32 wyslaneStawki(qint32 typWlasny, qint32 idWlasny);
    void zapiszWyslaneStawki(qint32 idObcy, qint32 typWlasny, qint32 idWlasny, qint32 maska);
    void log(const char *plik, const QString &text, qint32 n1 = 0, qint32 n2 = 0, qint32 n3 = 0, qint32 n4 = 0) const;
    void wstawImport(qint32 typObcy, qint32 idRecObcy, qint32 typWlasny, qint32 idRecWlasny, qint32 status);
    std::optional<qint32> idObcy(qint32 typObcy, qint32 typWlasny, qint32 idWlasny);

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    const Clock *m_clock;
    net::IHttpClient *m_http;
    TVeLoxVeritumLimity m_limity;

    QDateTime m_dataOd;
    qint32 m_stacjaNr = 0;
    QString m_logoBezNIP;
    bool m_paragonyDoFakturFiskalnych = false;
    bool m_busyDok = false;
    bool m_busyKontrah = false;

    bool m_timerOn = false;
    qint32 m_intervalMs = 20000;
    qint64 m_startMs = 0;
    QString m_ostatniBladCyklu;
    QTimer *m_poll = nullptr;
};

// The program's module while one exists (made at the start with
// Kontur1\WebServOn on), null otherwise.
TdmVeritumWSSupp *VeritumWSSupp();
// Makes the program's module, owned by the application (a second call keeps
// the first); DoneVeritumWSSupp lets it go and removes the seam's maker.
TdmVeritumWSSupp *InitVeritumWSSupp(const TVeritumWSSrodowisko &env = {});
void DoneVeritumWSSupp();
// Points CreateVeritumWSSupport at the program's module while one exists;
// without one the seam keeps refusing.
void InstallVeritumWSFabryka();

} // namespace vask::headoffice::erp
