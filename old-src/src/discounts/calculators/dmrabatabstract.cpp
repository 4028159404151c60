/*
 * Runs the shared part of a discount calculation: it brackets the walk over the sale positions in
 * a transaction, puts prices back to their catalogue values and hands each position that may be
 * discounted to a callback. ObliczFrame drives this in a fixed order: transaction, saved cursor,
 * restored prices, reopened dataset, read-ahead, walk, commit, cursor. The top-up test can answer
 * from a map that the read-ahead fills, but only while OdczytyRazNaObliczenie is on. Errors inside
 * the frame go to the discount log and not to the caller, so a calculation may end with only some
 * positions changed.
 */
#include "discounts/calculators/dmrabatabstract.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "db/records/odakontrahbits.h"
#include "db/session/mainodac.h"
#include "db/sql/transaction.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/discountlog.h"
#include "discounts/discountparameters.h"
#include "discounts/discountround.h"

#include <exception>

namespace vask::discounts {

namespace {

// The kinds of contractor that stand for the UTA and DKV fleet-card companies.
constexpr qint64 kTypKontrahUTA = db::TypKontrah::UTA;
constexpr qint64 kTypKontrahDKV = db::TypKontrah::DKV;

} // namespace

TdmRabatAbstract::TdmRabatAbstract() : TdmRabatAbstract(std::nullopt) {}

TdmRabatAbstract::TdmRabatAbstract(const QSqlDatabase &aOraSession)
    : TdmRabatAbstract(std::optional<QSqlDatabase>(aOraSession))
{
}

TdmRabatAbstract::TdmRabatAbstract(const std::optional<QSqlDatabase> &session)
    : oqCzyDoladowanie(QStringLiteral("SELECT ID FROM PozTow WHERE ID = :ID and mod(Opcje,128) >= 64")),
      oqKontrahent(QStringLiteral("select TypKontrah from Kontrahent where id = :ID"))
{
    init(session ? &*session : nullptr);
    // Named with its class because a virtual call made during construction does not reach an
    // override in a derived class; a derived calculator passes the session to its own helpers
    // itself.
    if (session)
        TdmRabatAbstract::SetSession(*session);
}

TdmRabatAbstract::~TdmRabatAbstract() = default;

void TdmRabatAbstract::init(const QSqlDatabase *session)
{
    // Read at start-up as a rule; a calculator made earlier reads them on its own session.
    TDiscountParameters::ReadVariables(session);
    FWorkstationId = WorkstationNumber();
    ShowErrorMessage = false;
    BarCodes.clear();
    RabatyKontrahenciTylkoWybraniZKarty = TDiscountParameters::RabatyKontrahenciTylkoWybraniZKarty();
}

void TdmRabatAbstract::SetSession(const QSqlDatabase &Value)
{
    FSession = Value;
    // The accessor is tied to the session it was built on, so it is dropped here and GlobReg makes
    // a new one at its next call.
    m_globReg.reset();
}

QSqlDatabase TdmRabatAbstract::GetSession() const
{
    if (FSession)
        return *FSession;
    if (db::dmMainODAC)
        return db::dmMainODAC->GetSession();
    return {};
}

TRegAccess &TdmRabatAbstract::GlobReg()
{
    if (!m_globReg) {
        if (FSession)
            m_globReg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(*FSession));
        else
            m_globReg = std::make_unique<TRegAccess>();
        m_globReg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    return *m_globReg;
}

void TdmRabatAbstract::logOverall(const QString &text)
{
    if (LogRabatyOverall())
        ZapiszLog(Name() + text);
}

void TdmRabatAbstract::logDetailed(const QString &text)
{
    if (LogRabatyDetailed())
        ZapiszLog(Name() + text);
}

void TdmRabatAbstract::ZapiszLog(const QString &aStr)
{
    WriteDiscountLog(aStr);
}

void TdmRabatAbstract::SetKontrahID(qint32 Value)
{
    FKontrahID = Value;
    logOverall(QStringLiteral(".SetKontrahID -> %1").arg(Value));
    // Cleared before the query, so a contractor that is not found, or is of another kind, does not
    // keep the flags of the previous one.
    KontrahentUTA = false;
    KontrahentDKV = false;
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = oqKontrahent.on(db);
    q.bind(QStringLiteral(":ID"), Value);
    openQuery(db, q);
    if (q.next()) {
        const qint64 typ = q.integer(0);
        KontrahentUTA = typ == kTypKontrahUTA;
        KontrahentDKV = typ == kTypKontrahDKV;
    }
}

void TdmRabatAbstract::AddBarCodes(const QStringList &aBarCodes)
{
    BarCodes.clear();
    for (const QString &s : aBarCodes)
        BarCodes << s;
}

// The query returns a row only when the flag is set, so finding a row is the whole answer and an
// unknown item counts as no top-up. The flag is the bit worth 64: Opcje 200 gives 200 mod 128 = 72
// and passes, 130 gives 2 and does not.
bool TdmRabatAbstract::CzyDoladowanie(qint32 aPozTowID)
{
    logOverall(QStringLiteral(".CzyDoladowanie"));
    if (m_odczytyRaz) {
        const auto it = m_doladowania.find(aPozTowID);
        if (it != m_doladowania.end())
            return it->second;
    }
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = oqCzyDoladowanie.on(db);
    q.bind(QStringLiteral(":ID"), aPozTowID);
    openQuery(db, q);
    const bool doladowanie = q.next();
    if (m_odczytyRaz)
        m_doladowania[aPozTowID] = doladowanie;
    return doladowanie;
}

void TdmRabatAbstract::OdczytyRazNaObliczenie(bool on)
{
    m_odczytyRaz = on;
    m_doladowania.clear();
}

void TdmRabatAbstract::dodajOdczytyDoladowan(TOdczytZbiorczy &krok, const QList<qint32> &towary)
{
    // Shared by both callbacks because they may run after this method has returned, when a plain
    // local list would be gone.
    auto znalezione = std::make_shared<QList<qint32>>();
    krok.add(QStringLiteral("select ID from PozTow where ID = any($1::integer[]) and mod(Opcje,128) >= 64"),
             {QStringLiteral("id")}, {db::arrayValue(towary)},
             [znalezione](const TWierszZbiorczy &w) { *znalezione << qint32(w.integer(QStringLiteral("id"))); },
             [this, towary, znalezione] {
                 // An item that is not there is no top-up item either.
                 for (qint32 t : towary)
                     m_doladowania[t] = znalezione->contains(t);
             });
}

// Needs FPozycje to be set. Positions with items 5, 7, 5 give towary 5, 7 but three entries in
// towaryIIlosci, since each position's own quantity matters there. A TankID of 0 means no
// fuelling.
TdmRabatAbstract::TPozycjeRunu TdmRabatAbstract::pozycjeRunu()
{
    TPozycjeRunu r;
    TPozycje &p = *FPozycje;
    // A dataset without some of these fields gets only what it has.
    const bool tank = p.FindField(QStringLiteral("TankID")) >= 0 && p.FindField(QStringLiteral("TypPozTow")) >= 0;
    const bool ilosc = p.FindField(QStringLiteral("Ilosc")) >= 0;
    if (p.FindField(QStringLiteral("PozTowID")) < 0)
        return r;
    for (p.First(); !p.Eof(); p.Next()) {
        const qint32 towar = qint32(p.AsInteger(QStringLiteral("PozTowID")));
        if (!r.towary.contains(towar))
            r.towary << towar;
        if (tank) {
            const qint64 t = p.AsInteger(QStringLiteral("TankID"));
            if (p.AsInteger(QStringLiteral("TypPozTow")) == 1 && t != 0 && !r.tankowania.contains(qint32(t)))
                r.tankowania << qint32(t);
        }
        if (ilosc)
            r.towaryIIlosci.push_back({towar, p.AsCurrency(QStringLiteral("Ilosc"))});
    }
    p.First();
    return r;
}

// BylaTransakcja becomes true when the session already had a transaction and this one merely
// joined it. The dataset is opened even when it has no session.
void TdmRabatAbstract::RozpocznijTransakcje()
{
    m_transakcja.reset();
    BylaTransakcja = false;
    if (FPozycje) {
        if (const auto db = FPozycje->Session()) {
            m_transakcja.emplace(db::JoinedTransaction::begin(*db));
            BylaTransakcja = !m_transakcja->owned();
        }
        if (!FPozycje->Active())
            FPozycje->Open();
    }
}

void TdmRabatAbstract::ZatwierdzTransakcje()
{
    if (!m_transakcja)
        return;
    // Taken out of the member before the commit, so a commit that throws leaves no half-settled
    // transaction behind for the next run.
    db::JoinedTransaction tx = std::move(*m_transakcja);
    m_transakcja.reset();
    tx.commitOrThrow();
}

// A kept manual discount is applied to the catalogue price again: 10.00 with RABATWARTOSC 10 and
// RABATTYP 1 gives 9.00, while RABATWARTOSC 1.50 with RABATTYP 0 gives 8.50. Without
// KeepManualDiscount the flag is zeroed first, which sends the position to the branch that clears
// its discount.
void TdmRabatAbstract::RestorePrices(bool KeepManualDiscount)
{
    logOverall(QStringLiteral(".RestorePrices.Start"));
    TPozycje &p = *FPozycje;
    p.First();
    while (!p.Eof()) {
        try {
            p.Edit();
            if (!KeepManualDiscount)
                p.SetInteger(QStringLiteral("RABATRECZNY"), 0);
            p.SetCurrency(QStringLiteral("CENABEZRABATU"), p.AsCurrency(QStringLiteral("CENAKARTOTEKA")));
            if (p.AsInteger(QStringLiteral("RABATRECZNY")) == 1) {
                const Currency base = p.AsCurrency(QStringLiteral("CENABEZRABATU"));
                const Currency value = p.AsCurrency(QStringLiteral("RABATWARTOSC"));
                if (p.AsInteger(QStringLiteral("RABATTYP")) == 1)
                    p.SetCurrency(QStringLiteral("CENA"), base - PercentOf2(base, value));
                else
                    p.SetCurrency(QStringLiteral("CENA"), base - value);
            } else {
                p.SetCurrency(QStringLiteral("CENA"), p.AsCurrency(QStringLiteral("CENAKARTOTEKA")));
                p.SetCurrency(QStringLiteral("CENABAZOWA"), Currency());
                p.SetCurrency(QStringLiteral("RABATWARTOSC"), Currency());
                p.SetInteger(QStringLiteral("RABATTYP"), 0);
            }
            p.Post();
        } catch (const std::exception &e) {
            // A position that cannot be saved keeps what it had; the others are still restored.
            p.Cancel();
            ZapiszLog(Name() + QStringLiteral(".RestorePrices: ") + QString::fromUtf8(e.what()));
        }
        // Stands outside the try, so the walk moves on after a failed position too.
        p.Next();
    }
    logOverall(QStringLiteral(".RestorePrices.End"));
}

// Stops the views, so each call must be followed by RestorePositionSaleList or EnableControls.
void TdmRabatAbstract::SavePositionSaleList(int &ItemPosition, int &ItemsCount)
{
    ItemPosition = FPozycje->RecNo();
    ItemsCount = FPozycje->RecordCount();
    FPozycje->DisableControls();
}

void TdmRabatAbstract::RestorePositionSaleList(int ItemPosition, int ItemsCount)
{
    FPozycje->Refresh();
    // Record numbers start at 0: position 4 saved out of 5 records becomes 2 when only 3 are left.
    if (FPozycje->RecordCount() < ItemsCount)
        FPozycje->SetRecNo(FPozycje->RecordCount() - 1);
    else
        FPozycje->SetRecNo(ItemPosition);
    FPozycje->EnableControls();
}

// An exception from the callback ends the whole walk, so a calculator that wants the remaining
// positions computed has to catch its errors inside the callback.
void TdmRabatAbstract::ObliczFrame(const std::function<void()> &position)
{
    logOverall(QStringLiteral(".ObliczRabat"));
    if (!FPozycje)
        return;
    int itemPosition = 0;
    int itemsCount = 0;
    bool saved = false;
    try {
        RozpocznijTransakcje();
        SavePositionSaleList(itemPosition, itemsCount);
        saved = true;
        RestorePrices(true);
        FPozycje->Close();
        FPozycje->Open();
        przedPozycjami();
        TPozycje &p = *FPozycje;
        p.First();
        while (!p.Eof()) {
            // The top-up test comes last because it may query the database; sets and manual
            // discounts are ruled out without it. A null RabatReczny counts as no manual discount.
            const bool skip = p.AsInteger(QStringLiteral("TypPozTow")) == 16
                || (!p.IsNull(QStringLiteral("RabatReczny")) && p.AsInteger(QStringLiteral("RabatReczny")) != 0)
                || CzyDoladowanie(qint32(p.AsInteger(QStringLiteral("PozTowID"))));
            if (!skip)
                position();
            p.Next();
        }
    } catch (const std::exception &e) {
        if (FPozycje->DataState() != db::TDumpDataSet::dsBrowse)
            FPozycje->Cancel();
        ZapiszLog(QString::fromUtf8(e.what()));
    }
    // Reached after a failed walk as well, so positions posted before the error are kept.
    try {
        ZatwierdzTransakcje();
    } catch (const std::exception &e) {
        ZapiszLog(QString::fromUtf8(e.what()));
    }
    // Without a saved position there is no valid record number to return to.
    if (saved) {
        try {
            RestorePositionSaleList(itemPosition, itemsCount);
        } catch (const std::exception &e) {
            // The refresh may have thrown before the views were switched on again, and they would
            // stay frozen.
            FPozycje->EnableControls();
            ZapiszLog(QString::fromUtf8(e.what()));
        }
    }
}

} // namespace vask::discounts
