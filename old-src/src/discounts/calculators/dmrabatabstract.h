#pragma once

// The base of every discount calculator. A calculator is handed the sale
// positions (Pozycje) with the sale's context (contractor, discount card, how
// the contractor was identified) and rewrites the price fields of each
// position. The base holds that context, the transaction bracket of a run, the
// reset of positions to their catalogue prices, the top-up test and the log.

#include "core/util/currency.h"
#include "db/sql/transaction.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/pozycje.h"

#include <QSqlDatabase>
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::discounts {

class TdmRabatAbstract
{
public:
    // The calculator on the main session.
    TdmRabatAbstract();
    // The calculator on 'aOraSession' (Create, then SetSession).
    explicit TdmRabatAbstract(const QSqlDatabase &aOraSession);
    virtual ~TdmRabatAbstract();
    TdmRabatAbstract(const TdmRabatAbstract &) = delete;
    TdmRabatAbstract &operator=(const TdmRabatAbstract &) = delete;

    // The component name that begins every log line ("dmRabatKartaKontrah").
    virtual QString Name() const { return QStringLiteral("dmRabatAbstract"); }

    virtual void SetSession(const QSqlDatabase &Value);
    // The session given, else the main session.
    QSqlDatabase GetSession() const;
    QSqlDatabase Session() const { return GetSession(); }

    virtual void ObliczRabat() = 0;
    // The discount of a contractor for an item: RabatProc 1 percent, 0 an
    // amount per unit.
    virtual void GetRabat4KontrahPozTow(qint32 aKontrahID, qint32 PozTowId, Currency &RabatWartosc, int &RabatProc) = 0;
    virtual void GetRabat4PozTow(qint32 PozTowId, Currency &RabatWartosc, int &RabatProc) = 0;

    qint32 KontrahID() const { return FKontrahID; }
    // Also reads the contractor's kind: UTA (8) and DKV (16) contractors.
    void SetKontrahID(qint32 Value);
    QString KartaID() const { return FKartaID; }
    void SetKartaID(const QString &Value) { FKartaID = Value; }
    TPozycje *Pozycje() const { return FPozycje; }
    void SetPozycje(TPozycje *Value) { FPozycje = Value; }
    qint32 RabatId() const { return FRabatId; }
    void SetRabatId(qint32 Value) { FRabatId = Value; }
    bool CzyKontrahentaWybranoZKarty() const { return FCzyKontrahentaWybranoZKarty; }
    void SetCzyKontrahentaWybranoZKarty(bool Value) { FCzyKontrahentaWybranoZKarty = Value; }
    qint32 WorkstationId() const { return FWorkstationId; }
    void SetWorkstationId(qint32 Value) { FWorkstationId = Value; }

    // Resets every position to its catalogue price; a manual discount
    // (RabatReczny 1) is kept when asked, recomputed on the catalogue price.
    // A position that cannot be saved keeps its stored values.
    void RestorePrices(bool KeepManualDiscount);
    // The cursor's record number (0-based) and the record count; views stop.
    void SavePositionSaleList(int &ItemPosition, int &ItemsCount);
    // Reads the positions again, puts the cursor back (on the last record when
    // the positions shrank) and lets the views follow again.
    void RestorePositionSaleList(int ItemPosition, int ItemsCount);
    // True for a top-up item: PozTow.Opcje mod 128 at least 64.
    bool CzyDoladowanie(qint32 aPozTowID);
    void AddBarCodes(const QStringList &aBarCodes);
    // One line to the sale-transaction log, whatever the switches say.
    void ZapiszLog(const QString &aStr);

    // While on, the answers of the look-ups are kept and asked again only
    // for what was not read yet, as within one calculation over a receipt,
    // whose positions' data do not change under it; switching either way
    // forgets them.
    virtual void OdczytyRazNaObliczenie(bool on);

    // Starts a transaction on the positions' session unless one runs.
    void RozpocznijTransakcje();
    // Commits the transaction RozpocznijTransakcje started, if any.
    void ZatwierdzTransakcje();

    bool KontrahentUTA = false;
    bool KontrahentDKV = false;
    bool BylaTransakcja = false;
    QStringList BarCodes;
    bool ShowErrorMessage = false;
    bool RabatyKontrahenciTylkoWybraniZKarty = false;

protected:
    // The main session when 'session' is none.
    explicit TdmRabatAbstract(const std::optional<QSqlDatabase> &session);

    TRegAccess &GlobReg();
    // A line with the module's name in front, when general logging is on.
    void logOverall(const QString &text);
    void logDetailed(const QString &text);

    bool odczytyRaz() const { return m_odczytyRaz; }
    // The items of the positions (each once, in order), the fuellings of the
    // fuel positions and, for each position, its item and quantity: what a
    // run reads ahead. The cursor is put back on the first position.
    struct TPozycjeRunu
    {
        QList<qint32> towary;
        QList<qint32> tankowania;
        QList<std::pair<qint32, Currency>> towaryIIlosci;
    };
    TPozycjeRunu pozycjeRunu();
    // Reads ahead, in a few set-based statements, what the run's positions
    // will ask; the frame calls it after the prices are restored, before the
    // walk. Nothing by default.
    virtual void przedPozycjami() {}
    // The top-up flags of the items, into the answers kept for the run.
    void dodajOdczytyDoladowan(TOdczytZbiorczy &krok, const QList<qint32> &towary);

    // The frame of a run: the bracket, the restore of the prices, the walk.
    // 'position' computes the current position; the walk skips sets, manual
    // discounts and top-up items. An error ends the walk and its message goes
    // to the log; the bracket and the cursor are restored in every case.
    void ObliczFrame(const std::function<void()> &position);

private:
    void init(const QSqlDatabase *session);

    qint32 FKontrahID = 0;
    QString FKartaID;
    TPozycje *FPozycje = nullptr;
    qint32 FRabatId = 0;
    bool FCzyKontrahentaWybranoZKarty = false;
    std::optional<QSqlDatabase> FSession;
    qint32 FWorkstationId = 0;
    std::unique_ptr<TRegAccess> m_globReg;
    TModuleQuery oqCzyDoladowanie;
    TModuleQuery oqKontrahent;
    bool m_odczytyRaz = false;
    std::map<qint32, bool> m_doladowania; // kept while m_odczytyRaz
    // The transaction RozpocznijTransakcje started, until it is committed.
    std::optional<db::JoinedTransaction> m_transakcja; // joined: the caller's to settle

};

// Keeps the answers of a calculator's look-ups for as long as it lives: one
// calculation over a receipt.
class TOdczytyObliczenia
{
public:
    explicit TOdczytyObliczenia(TdmRabatAbstract &calc) : m_calc(calc) { m_calc.OdczytyRazNaObliczenie(true); }
    ~TOdczytyObliczenia() { m_calc.OdczytyRazNaObliczenie(false); }
    TOdczytyObliczenia(const TOdczytyObliczenia &) = delete;
    TOdczytyObliczenia &operator=(const TOdczytyObliczenia &) = delete;

private:
    TdmRabatAbstract &m_calc;
};

} // namespace vask::discounts
