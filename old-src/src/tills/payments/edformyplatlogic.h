#pragma once

// What the payment-form dialog decides, without its widgets: the forms it
// offers a document, the checks of "Zapisz", the summary lines of a cash
// payment with foreign currency, the terminal step and the save with its
// history and operations-log entry. The window (ui/fedformyplat.h) only
// shows these and passes the user's choice in.
//
// Modes: a stored document (PutData, the current forms read from FPl),
// the caller's rows (PutDataRecznie with the current forms given, or the
// property form with FPlDataSet), "Do przyjęcia" and "Do zwrotu" of the
// corrections. Amounts are złoty; Minus is the document's sign.

#include "tills/dmwalutaobca.h"
#include "tills/payments/dmpaymentchange.h"
#include "tills/payments/edformyplat.h"
#include "core/util/currency.h"
#include "db/session/apptools.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask::devices {
class TFiskRestManager;
}

namespace vask::cash {

enum class TTrybPracy { Edycja = 0, Przyjecie = 1, Zwrot = 2 };

struct TFormaPlatnosci
{
    qint32 ID = 0;
    QString Nazwa;
    qint32 Typ = 0;
    qint32 TypPar = 0;
};

// What the terminal did for one amount.
struct TTerminalWynik
{
    devices::TPaymentConfirmationPrintout Dane;
    bool MaDane = false;
    qint32 WorkerID = 0;
};

// The choice the user made.
struct TWyborFormy
{
    qint32 FormaPlID = 0;
    qint32 TerminPl = 0;     // days; 0 none chosen
    bool TerminWybrany = false;
    qint32 NaKarteID = 0;
    Currency NaKarte;        // the edit's value
};

// What the dialog uses of the program; empty members mean the program's
// own: the settings KartaPrzezTerminal and BlokujKredytZReki of Sprzedaz,
// the logged-in user's right to send to the terminal (word 27, bit 8192),
// a fiscal facade and the change engine on the session, the history's
// look-ups and the operations log. 'terminal' pays (positive) or refunds
// (negative) an amount for a card form on the terminal chosen for it; false
// when no terminal is configured or the terminal failed. Without it the
// terminal step fails.
struct TEdFormyPlatHost
{
    std::optional<bool> KartaPrzezTerminal;
    std::optional<bool> BlokujKredytZReki;
    std::function<bool()> PrawoTerminala;
    std::function<std::unique_ptr<devices::TFiskRestManager>()> fisk;
    std::function<std::unique_ptr<TdmPaymentChange>()> zmiana;
    std::function<bool(qint32 DokID, qint32 TypDok, qint32 FormaPlID, Currency Kwota, TTerminalWynik &wynik)> terminal;
    std::function<QString(quint16 kind, const QDateTime &date)> TytulDokumentu;
    db::FplHistoryLookups historia;
    std::function<void(const QString &Kategoria, const QString &Gdzie, const QString &StaraWartosc,
                       const QString &NowaWartosc, const QString &Opis)>
        logOperacji;
    // Shows an error box ("Błąd") or a warning ("Ostrzeżenie"); none: the prompt.
    std::function<void(bool blad, const QString &text)> komunikat;
};

class TEdFormyPlatLogika
{
public:
    static constexpr qint32 kPrawoSekcja = 27;
    static constexpr quint32 kPrawoTerminal = 8192;

    explicit TEdFormyPlatLogika(QSqlDatabase session = {}, TEdFormyPlatHost host = {});
    ~TEdFormyPlatLogika();

    // ---- Filling
    void PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aKontrahID,
                 qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus, TTrybPracy aTrybPracy);
    void PutData(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint32 aSplitPayment);
    // The current forms come from the caller: the grid shows 'biezace'.
    void PutDataRecznie(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aKontrahID,
                        qint32 aSplitPayment, Currency aKwota, Currency aKwotaVAT, int aMinus, TTrybPracy aTrybPracy,
                        qint32 aFormaPlIDOld, qint32 aTerminPlOld, Currency aKwotaFormaPlOld, qint32 aNaKarteIDOld,
                        Currency aNaKarteOld, const QList<TBiezacaFormaPl> &biezace);
    void SetKwota(Currency aKwota);
    void SetKwotaVAT(Currency aKwotaVAT) { KwotaVAT = aKwotaVAT; }
    void SetTrybPracy(TTrybPracy aTryb);
    void SetMinus(int aMinus) { Minus = aMinus < 0 ? -1 : 1; }
    void SetKontrahentID(qint32 aKontrahID);
    // The caller's rows (kept by the caller, rewritten by Zatwierdz).
    void SetFPlDataSet(QList<TFPlWiersz> *rows);
    // The caller's currency positions instead of the dialog's own.
    void SetWalutaObca(std::shared_ptr<TdmWalutaObca> waluta);

    // ---- What the window shows
    QString Caption() const { return m_caption; }
    bool PokazBiezace() const { return TrybPracy == TTrybPracy::Edycja; }
    const QList<TBiezacaFormaPl> &Biezace() const { return m_biezace; }
    // The offered forms, by name.
    const QList<TFormaPlatnosci> &Oferowane() const { return m_oferowane; }
    // Active card forms, by name.
    const QList<TFormaPlatnosci> &FormyKartowe() const { return m_karty; }
    std::optional<TFormaPlatnosci> Forma(qint32 id) const;
    // The presets of the choice.
    TWyborFormy Poczatkowy() const;
    bool PrawoTerminala() const;
    // The three summary lines for the choice, empty when the panel is hidden
    // (a form other than cash).
    QStringList Podsumowanie(const TWyborFormy &w) const;
    // The currency positions (their values recomputed).
    QList<TPozWaluty> &Waluty() { return m_waluty; }
    // After the currency window: the positions go back into the record the
    // dialog was given (or made), their values recomputed.
    void WalutyZmienione();
    // The amount handed to the currency window for a card edit value.
    Currency KwotaDoWalut(const TWyborFormy &w) const;

    // ---- OK and save
    // The checks of "Zapisz" in their order: the error text that keeps the
    // dialog open, or nothing. A warning is shown and the dialog closes. In
    // the in-memory mode the caller's rows are rewritten.
    std::optional<QString> Zatwierdz(const TWyborFormy &w);
    // The choice as the engine takes it.
    void GetData(qint32 &FormPlatID, qint32 &TerminPlat, qint32 &NaKarteID, Currency &NaKarte) const;
    void UstawWybor(const TWyborFormy &w) { m_wybor = w; }
    // "Wyślij na terminal" as ticked by the user.
    void UstawWyslijNaTerminal(bool on) { m_wyslij = on; }
    bool WyslijNaTerminal() const { return m_wyslij; }
    void ZapiszZmianeFormyPlatnosci(bool FvZPar);
    bool NaTerminal();
    bool NaTerminal(Currency aKwota, devices::TPaymentConfirmationPrintout &PayTermTrData, qint32 &WorkerID,
                    qint32 ShowOnlyPaymentMethods);
    Currency ObliczNewKwotaNaKarte() const;
    Currency ObliczOldKwotaNaKarte() const;

    // ---- State
    qint32 DokID = 0, TypDok = 0, DotyczyTypDok = 0, SplitPayment = 0, KontrahentID = 0, TypOdbiorcy = 0;
    qint64 StanDok = 0;
    Currency Kwota, KwotaVAT;
    int Minus = 1;
    TTrybPracy TrybPracy = TTrybPracy::Edycja;
    qint32 FormaPlIDOld = 0, TerminPlOld = 0, NaKarteIDOld = 0;
    Currency KwotaFormaPlOld, NaKarteOld;
    QString NrParagonuFiskalnego;
    bool BlokujKredytZReki = false;
    bool TerminalInCorrect = false;
    bool IsKsef = false;
    qint32 KsefFormaPlID = 0, KsefTerminPl = 0, KsefNaKarteID = 0;
    Currency KsefNaKarte;
    qint32 WybranaFormaPlIDNew = 0;
    // Why the last save did not go through (shown already), empty otherwise.
    QString BladZapisu;

private:
    void ustawCaption(bool zKwota, bool znak);
    void ustawDokument(qint32 aDokID, qint32 aTypDok, qint32 aDotyczyTypDok, qint64 aStanDok, qint32 aSplitPayment,
                       Currency aKwota, Currency aKwotaVAT, int aMinus, TTrybPracy aTrybPracy);
    void dokonczPutData(qint32 aKontrahID);
    void wczytajBiezace();
    void wczytajFormy();
    void nowaWaluta(qint32 typDokID);
    bool oferowana(const TFormaPlatnosci &f) const;
    bool terminal(Currency kwota, qint32 formaPlID, TTerminalWynik &wynik);
    void pokaz(bool blad, const QString &text);
    bool kartaPrzezTerminal() const;
    devices::TFiskRestManager &fisk() const;
    void zapiszLog(qint32 formaPlID, Currency naKarte);
    // A failed change after the terminal paid or refunded: shown, logged, a
    // payment refunded.
    void niezapisanaPoTerminalu(const QString &przyczyna);

    struct TRuchTerminala
    {
        Currency Kwota;
        qint32 FormaPlID = 0;
        TTerminalWynik Wynik;
    };

    QSqlDatabase m_db;
    TEdFormyPlatHost m_host;
    mutable std::unique_ptr<devices::TFiskRestManager> m_fisk; // made on first use
    QString m_caption;
    QList<TBiezacaFormaPl> m_biezace;
    QList<TFormaPlatnosci> m_wszystkie;
    QList<TFormaPlatnosci> m_oferowane;
    QList<TFormaPlatnosci> m_karty;
    QList<TFPlWiersz> *m_fpl = nullptr;
    std::shared_ptr<TdmWalutaObca> m_walutaObca;
    QList<TPozWaluty> m_waluty;
    TWyborFormy m_wybor;
    bool m_wyslij = true;
    std::optional<TRuchTerminala> m_ruchTerminala;
};

} // namespace vask::cash
