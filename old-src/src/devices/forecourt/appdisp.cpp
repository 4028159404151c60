/*
 * Keeps the station's dispensers in memory and passes commands for them to the server link. The
 * list is built from the dispdesc table, completed with the state the link reports, and kept
 * sorted by DispID, which the lookups and the first/next walk rely on. The free functions act on
 * one dispenser, and the list's methods call them for one, several or all. Commands go through the
 * dispenser's Link and work from its last copied state, so OdswiezStanDystrybutora has to run for
 * that copy to be current. The flag lists at the end hold timed entries per dispenser number.
 */
#include "devices/forecourt/appdisp.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "db/records/odadispdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/dmdispdevi.h"
#include "devices/forecourt/dservcom.h"
#include "devices/forecourt/dserver.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace vask::forecourt {

namespace {

constexpr qint32 kBezLimitu = 999900;
const QString kListErrLog = QStringLiteral("vask_err.log");

// Held by OdswiezStanDystrybutora while it fetches and copies a state, so two refreshes never
// interleave their fields.
std::recursive_mutex g_unitLock;
std::unique_ptr<TAppDispList> g_list;

// Without the main data module the session is invalid; callers test isValid before they query.
QSqlDatabase listSession()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// The price and product columns of hose 1..16: a fixed list, never a number
// pasted into the statement.
const std::array<QString, 16> &cenaColumns()
{
    static const std::array<QString, 16> cols = [] {
        std::array<QString, 16> c;
        for (int i = 0; i < 16; ++i)
            c[size_t(i)] = QStringLiteral("cena%1").arg(i + 1);
        return c;
    }();
    return cols;
}
const std::array<QString, 16> &paliwoColumns()
{
    static const std::array<QString, 16> cols = [] {
        std::array<QString, 16> c;
        for (int i = 0; i < 16; ++i)
            c[size_t(i)] = QStringLiteral("paliwo%1").arg(i + 1);
        return c;
    }();
    return cols;
}

// Paliwa and Ceny are indexed by hose and the column lists end at 16, so the configured count is
// clamped before any loop: 20 gives 16, -1 gives 0.
int hoses(const TAppDisp &d)
{
    return std::clamp(d.IloscWezy, 0, 16);
}

// The numbers of the parameter item "czyt" ("czyt=1,2"), at most 8.
std::array<qint32, 8> czytniki(const QString &parametry)
{
    std::array<qint32, 8> r{};
    const QString text = parametry.toUpper();
    const qsizetype at = text.indexOf(QLatin1String("CZYT"));
    if (at < 0)
        return r;
    qsizetype end = at;
    while (end < parametry.size() && parametry[end] != QLatin1Char(';') && parametry[end] != QLatin1Char('#'))
        ++end;
    QString part = parametry.mid(at, end - at).trimmed();
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    part = eq < 0 ? part : part.mid(eq + 1);
    size_t n = 0;
    for (const QString &p : part.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (n >= r.size())
            break;
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        if (ok)
            r[n++] = v;
    }
    return r;
}

// Reads the switch from the shared settings when they exist, otherwise through a temporary object;
// it counts as off when neither is available.
bool zmianaTrybuOnline()
{
    if (TRegAccess *g = GlobalRegAccess())
        return g->ReadBool(QStringLiteral("BO"), QStringLiteral("ZmianaTrybuPracyDystrybOnline"), false);
    auto own = CreateGlobalReg();
    return own ? own->ReadBool(QStringLiteral("BO"), QStringLiteral("ZmianaTrybuPracyDystrybOnline"), false) : false;
}

// Asks whether the dispenser may be released while unsettled fuellings exist. Without the
// dispenser data module there is nothing to ask, and the release is allowed.
bool mozeOdblokowac(const TAppDisp &d)
{
    TdmDispDevi *devi = GetDmDispDevi();
    return !devi || devi->CzyDystrMozeJesliIstniejeNieRozliczoneTank(d.DispID);
}

// UserDispID is not the key of the list and may repeat, so the walk does not stop at the first
// match; f runs for each one in DispID order.
template <typename F>
void kazdyONumerze(TAppDispList &l, qint32 Nr, F f)
{
    for (auto &d : l.Items)
        if (d->UserDispID == Nr)
            f(*d);
}

} // namespace

TAppDispList::TAppDispList(TDServer *link) : Link(link)
{
    Items.reserve(64);
}

TAppDispList::~TAppDispList()
{
    // The global forecourt pointer must not outlive the list it points to. A list that is not the
    // current one leaves the pointer alone.
    if (&Forecourt() == this)
        SetForecourt(nullptr);
}

// Keeps Items sorted by DispID without duplicates. A dispenser whose DispID is already present is
// refused, and it is destroyed with the argument.
bool TAppDispList::Insert(std::unique_ptr<TAppDisp> d)
{
    auto it = std::lower_bound(Items.begin(), Items.end(), d->DispID,
                               [](const std::unique_ptr<TAppDisp> &a, qint32 id) { return a->DispID < id; });
    if (it != Items.end() && (*it)->DispID == d->DispID)
        return false;
    Items.insert(it, std::move(d));
    return true;
}

// Joins two sources: the running figures come from the server's state when there is one, while
// identity, hoses, fuels and prices come from the database record in either case.
std::unique_ptr<TAppDisp> UtworzDystrybutor(const db::TRecDispDesc &desc, const QString &parametry, TDServer *Link)
{
    GetDmDispT();
    auto d = std::make_unique<TAppDisp>();
    d->Link = Link;
    d->ZmianaTrybuOnline = zmianaTrybuOnline();
    d->Parametry = parametry;
    d->Czytniki = czytniki(parametry);
    std::unique_ptr<TDispState> st = Link ? Link->GetState(desc.ID) : nullptr;
    if (st) {
        const TRecDispState &s = st->recState;
        d->Ilosc = s.Ilosc;
        d->Kwota = s.Kwota;
        d->PozTowID = s.PozTowID;
        d->WazID = s.WazID;
        d->DefTrybPracy = s.DefTrybPracy;
        d->SposobWyd = s.SposobWyd;
        d->State = s.State;
        d->SubState = s.SubState;
        d->Blokada = s.Blokada;
        d->Wylaczony = s.Wylaczony;
        d->Programowanie = s.Programowanie;
        d->KIdTankowanie = s.KIdTankowanie;
        d->KTankowanie = s.KTankowanie;
        d->KPozTowID = s.KPozTowID;
        d->KKwota = s.KKwota;
        d->KCenaJedn = s.KCenaJedn;
        d->KWazID = s.KWazID;
        d->KGestoscNalewu = s.KGestoscNalewu;
        d->KTempNalewu = s.KTempNalewu;
        d->KIdLastTankowanie = s.KIdLastTankowanie;
        d->OwnerID = s.OwnerID;
        d->OwnerData = s.OwnerData;
    } else {
        // With no state from the server, the dispenser starts in state 3 with the fuel of its
        // first hose.
        d->PozTowID = desc.Paliwa[0];
        d->SposobWyd = 1;
        d->State = 3;
        d->CID = desc.CID;
    }
    d->DispID = desc.ID;
    d->UserDispID = desc.UserDispID;
    d->Typ = desc.Typ;
    d->UseCaseType = desc.UseCaseType;
    d->IloscWezy = desc.IloscWezy;
    d->Paliwa = desc.Paliwa;
    d->Ceny = desc.Ceny;
    // With no hose known, the first hose carrying the current fuel is taken, or hose 1 when none
    // does. With fuels 5, 7, 7 and PozTowID 7 the result is hose 2.
    if (d->WazID == 0) {
        d->WazID = 1;
        for (int i = 1; i <= hoses(*d); ++i)
            if (d->Paliwa[size_t(i - 1)] == d->PozTowID) {
                d->WazID = i;
                break;
            }
    }
    return d;
}

// Returns null without a valid session, which differs from an empty list when the table has no
// rows.
std::unique_ptr<TAppDispList> UtworzListeDystrybutorow(TDServer *Link)
{
    const QSqlDatabase db = listSession();
    if (!db.isValid())
        return nullptr;
    auto list = std::make_unique<TAppDispList>(Link);
    const auto &desc = db::TDispDescDAccess::Desc();
    // The full parametry text is selected under its own alias and read by that name, apart from
    // the record's own columns.
    db::SqlQuery q(db, QStringLiteral("select ") + desc.selectList()
                           + QStringLiteral(", parametry as parametrycale from dispdesc order by id"));
    q.run();
    while (q.next()) {
        db::TRecDispDesc rec;
        desc.readRow(q, rec);
        list->Insert(UtworzDystrybutor(rec, q.text(QStringLiteral("parametrycale")), Link));
    }
    CreateDmDispDevi();
    return list;
}

// The link pointer is held by the list and again by each dispenser, so both are replaced together;
// otherwise commands would still go through the old one.
void UstawLaczeDServ(TAppDispList &List, TDServer *Link)
{
    List.Link = Link;
    for (auto &d : List.Items)
        d->Link = Link;
}

bool TAppDispList::PierwszyDystrybutor(TAppDisp *&d)
{
    d = Items.empty() ? nullptr : Items.front().get();
    return d != nullptr;
}

// Finds the first DispID above the current one, so the walk depends on the sort order. With 2, 5
// and 9, a call at 5 gives 9 and the next gives null and false. A null d does not restart the
// walk; PierwszyDystrybutor does that.
bool TAppDispList::NastepnyDystrybutor(TAppDisp *&d)
{
    if (!d) {
        return false;
    }
    const qint32 id = d->DispID;
    auto it = std::upper_bound(Items.begin(), Items.end(), id,
                               [](qint32 v, const std::unique_ptr<TAppDisp> &a) { return v < a->DispID; });
    d = it == Items.end() ? nullptr : it->get();
    return d != nullptr;
}

bool TAppDispList::DServPolacz()
{
    return forecourt::DServPolacz();
}

void TAppDispList::OdswiezWszystkieDystrybutory()
{
    for (auto &d : Items)
        forecourt::OdswiezStanDystrybutora(*d);
}

void TAppDispList::PobierzLicznikiWszystkichDystrybutorow()
{
    for (auto &d : Items)
        forecourt::PobierzLicznikiDystrybutora(*d);
}

void TAppDispList::UstawCeneWszystkimDystrybutorom(qint32 PozTowID, qint32 Cena)
{
    for (auto &d : Items)
        UstawCeneDystrybutora(*d, PozTowID, Cena);
}

// Sends once for each run of neighbours with the same Typ, in DispID order. Types 1, 1, 2, 1 lead
// to sends for the first, third and fourth dispenser. The first flag is needed because 0, the
// starting typ, may be a real type.
void TAppDispList::WyslijCenyDoKanalow()
{
    bool first = true;
    qint32 typ = 0;
    for (auto &d : Items) {
        if (first || d->Typ != typ)
            WyslijCenyDystrybutora(*d);
        first = false;
        typ = d->Typ;
    }
}

// Uses the first dispenser whose Typ is not -1 and stops there. False means that no such dispenser
// exists; WyslijKomende23 itself returns true even without a link.
bool TAppDispList::WyslijCenyPierwszymKanalem()
{
    for (auto &d : Items)
        if (d->Typ != -1)
            return WyslijKomende23(*d);
    return false;
}

bool TAppDispList::OdswiezStanDystrybutora(TAppDisp &d)
{
    return forecourt::OdswiezStanDystrybutora(d);
}

void TAppDispList::PobierzLicznikiDystrybutora(TAppDisp &d)
{
    forecourt::PobierzLicznikiDystrybutora(d);
}

void TAppDispList::WyslijRozkazyDoDS()
{
    forecourt::WyslijRozkazyDoDS();
}

// The first dispenser with the number decides, and only states 1 and 2 count as active, as of the
// last refresh.
bool TAppDispList::CzyDystrybutorAktywny(qint32 Nr)
{
    for (auto &d : Items)
        if (d->UserDispID == Nr)
            return d->State == 1 || d->State == 2;
    return false;
}

QString TAppDispList::ParametryWgNumeru(qint32 Nr)
{
    for (auto &d : Items)
        if (d->UserDispID == Nr)
            return d->Parametry;
    return {};
}

void TAppDispList::PrzelaczNocnyWgNumeru(qint32 Nr)
{
    kazdyONumerze(*this, Nr, [](TAppDisp &d) {
        PrzelaczTrybNocny(d);
        // Blocks whatever the state, whereas PrzelaczTrybNocny on its own blocks only a dispenser
        // in state 1.
        ZablokujDystrybutor(d);
    });
}

void TAppDispList::PrzelaczDziennyWgNumeru(qint32 Nr)
{
    kazdyONumerze(*this, Nr, [](TAppDisp &d) { PrzelaczTrybDzienny(d); });
}

// Gives -1 for an unknown number; where several dispensers share it, the last one's value is
// returned.
qint32 TAppDispList::DefTrybPracyWgNumeru(qint32 Nr)
{
    qint32 v = -1;
    kazdyONumerze(*this, Nr, [&](TAppDisp &d) { v = d.DefTrybPracy; });
    return v;
}

qint32 TAppDispList::UseCaseTypeWgNumeru(qint32 Nr)
{
    qint32 v = -1;
    kazdyONumerze(*this, Nr, [&](TAppDisp &d) { v = d.UseCaseType; });
    return v;
}

// Logs an exception instead of passing it on. Dispensers handled before the error keep the new
// value, and those after it are not reached.
void TAppDispList::UstawUseCaseWgNumeru(qint32 Nr, qint32 Value)
{
    try {
        kazdyONumerze(*this, Nr, [&](TAppDisp &d) { UstawUseCaseDystrybutora(d, Value); });
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TAppDispList"), QStringLiteral("UstawUseCaseWgNumeru"), &e);
        // An error stops the walk.
    }
}

// Returns false and leaves d untouched when there is no link or the server has no state for the
// dispenser. The order of the copies matters, since some depend on the state before the update and
// others on the state after it.
bool OdswiezStanDystrybutora(TAppDisp &d)
{
    std::lock_guard lock(g_unitLock);
    if (!d.Link)
        return false;
    std::unique_ptr<TDispState> st = d.Link->GetState(d.DispID);
    if (!st)
        return false;
    const TRecDispState &s = st->recState;
    d.Wylaczony = s.Wylaczony;
    d.ONLine = s.ONLine;
    // A difference in one of these six K fields replaces the displayed quantity and amount with
    // the K values. KGestoscNalewu and KTempNalewu are copied along but do not trigger the copy
    // themselves.
    if (s.KIdTankowanie != d.KIdTankowanie || s.KTankowanie != d.KTankowanie || s.KPozTowID != d.KPozTowID
        || s.KKwota != d.KKwota || s.KCenaJedn != d.KCenaJedn || s.KWazID != d.KWazID) {
        d.Ilosc = s.KTankowanie;
        d.Kwota = s.KKwota;
        d.WazID = s.WazID;
        d.PozTowID = s.PozTowID;
        d.KIdTankowanie = s.KIdTankowanie;
        d.KTankowanie = s.KTankowanie;
        d.KPozTowID = s.KPozTowID;
        d.KKwota = s.KKwota;
        d.KCenaJedn = s.KCenaJedn;
        d.KWazID = s.KWazID;
        d.KGestoscNalewu = s.KGestoscNalewu;
        d.KTempNalewu = s.KTempNalewu;
    }
    d.OwnerID = s.OwnerID;
    d.OwnerData = s.OwnerData;
    // d.State is still the previous state here. When a dispenser goes from 2 to 4 between two
    // refreshes, its last running figures are therefore still taken; assigning State first would
    // skip them.
    if (d.State == 1 || d.State == 2) {
        d.Ilosc = s.Ilosc;
        d.Kwota = s.Kwota;
        d.PozTowID = s.PozTowID;
        d.WazID = s.WazID;
    }
    d.State = s.State;
    d.SubState = s.SubState;
    d.Programowanie = s.Programowanie;
    d.Blokada = s.Blokada;
    d.SposobWyd = s.SposobWyd;
    d.DefTrybPracy = s.DefTrybPracy;
    d.KIdLastTankowanie = s.KIdLastTankowanie;
    d.Ceny = s.Ceny;
    d.Paliwa = s.Paliwa;
    // This test sees the new state, so density and temperature are copied only while the dispenser
    // is now in state 1 or 2.
    if (d.State == 1 || d.State == 2) {
        d.GestoscNalewu = s.GestoscNalewu;
        d.TempNalewu = s.TempNalewu;
    }
    if (d.ZmianaTrybuOnline)
        if (TdmDispT *t = GetDmDispT())
            d.UseCaseType = t->GetDystrUsecaseTyp(d.DispID);
    return true;
}

// With the owner mode off, this station counts as owner whatever OwnerID says. With it on and
// TerminalID 3, OwnerID 3 gives swJestem, 5 gives swPrzejety and 0 gives swNikt.
TStatusWlasciciela StatusWlascicielaDystr(const TAppDisp &d)
{
    if (!CzyTrybWlascicielDystrybutora())
        return swJestem;
    if (d.OwnerID == StationVars().TerminalID)
        return swJestem;
    return d.OwnerID != 0 ? swPrzejety : swNikt;
}

bool ZablokujDystrybutor(TAppDisp &d)
{
    return d.Link && d.Link->Zablokuj(d.DispID);
}

// Each release goes through mozeOdblokowac, even straight after a programming call that has
// already asked it.
bool OdblokujDystrybutor(TAppDisp &d)
{
    if (!d.Link || !mozeOdblokowac(d))
        return false;
    return d.Link->Odblokuj(d.DispID);
}

bool ProgramujDystrybutorBezLimitu(TAppDisp &d)
{
    // Preset is set before the checks, so it changes even when the call returns false.
    d.Preset = kBezLimitu;
    if (!d.Link || !mozeOdblokowac(d))
        return false;
    return d.Link->Programuj(d.DispID);
}

bool ProgramujDystrybutorLitry(TAppDisp &d, qint32 Product, qint32 Hose, Currency Quantity)
{
    // The link takes whole hundredths: 25.50 litres are sent as 2550, and the same number is kept
    // in Preset.
    const qint32 setne = qint32(Quantity.toHundredths());
    d.Preset = setne;
    if (!d.Link || !mozeOdblokowac(d))
        return false;
    return d.Link->ProgramujLitry(d.DispID, Product, setne, Hose);
}

// Works like the litre variant but with an amount of money, and leaves Preset as it was.
bool ProgramujDystrybutorKwota(TAppDisp &d, qint32 Product, qint32 Hose, Currency Amount)
{
    if (!d.Link || !mozeOdblokowac(d))
        return false;
    const qint32 setne = qint32(Amount.toHundredths());
    return d.Link->ProgramujKwota(d.DispID, Product, setne, Hose);
}

// Refuses a dispenser with a non-zero UseCaseType, one taken over by another owner, or one in
// state 2. The refresh comes first so that these tests see current values; if it fails, they use
// the last known ones.
bool ProgramujIOdblokuj(TAppDisp &d, qint32 Product, Currency Quantity, qint32 Hose)
{
    OdswiezStanDystrybutora(d);
    const TStatusWlasciciela sw = StatusWlascicielaDystr(d);
    if (d.UseCaseType != 0 || !(sw == swNikt || sw == swJestem) || d.State == 2)
        return false;
    // Both a product and a non-zero quantity are needed for a litre limit; if either is missing,
    // the dispenser is programmed without one. The release follows only when programming
    // succeeded.
    const bool ok = Product != 0 && Quantity != Currency() ? ProgramujDystrybutorLitry(d, Product, Hose, Quantity)
                                                       : ProgramujDystrybutorBezLimitu(d);
    return ok && OdblokujDystrybutor(d);
}

bool ZmienCeneDystrybutora(TAppDisp &d, qint32 Fuel)
{
    return d.Link && d.Link->ZmianaCeny(d.DispID, Fuel);
}

bool WyslijCenyDystrybutora(TAppDisp &d)
{
    return d.Link && d.Link->WyslijCeny(d.DispID);
}

bool WlaczDystrybutor(TAppDisp &d)
{
    if (d.Link)
        d.Link->Wlacz(d.DispID);
    return false;
}

bool WylaczDystrybutor(TAppDisp &d)
{
    if (d.Link)
        d.Link->Wylacz(d.DispID);
    return false;
}

bool PrzelaczTrybNocny(TAppDisp &d)
{
    if (!d.Link)
        return false;
    // The mode command is skipped when the dispenser is already in mode 0.
    if (d.DefTrybPracy != 0)
        d.Link->Nocny(d.DispID);
    // A released dispenser is blocked for the night even when it is in night
    // mode already.
    if (d.State == 1)
        ZablokujDystrybutor(d);
    return false;
}

bool PrzelaczTrybDzienny(TAppDisp &d)
{
    // A dispenser already in day mode is not released again.
    if (!d.Link || d.DefTrybPracy == 1)
        return false;
    d.Link->Dzienny(d.DispID);
    // In state 2 only the mode changes; programming and release are left out so that they do not
    // touch it in that state.
    if (d.State != 2) {
        ProgramujDystrybutorBezLimitu(d);
        OdblokujDystrybutor(d);
    }
    return false;
}

void PobierzLicznikiDystrybutora(TAppDisp &d)
{
    if (d.Link)
        d.Link->PobierzLiczniki(d.DispID);
}

void UstawUseCaseDystrybutora(TAppDisp &d, qint32 Value)
{
    if (d.Link)
        d.Link->UstawUseCase(d.DispID, Value);
    // The local copy changes even without a link. With ZmianaTrybuOnline set, a later refresh may
    // replace it with the value from GetDystrUsecaseTyp.
    d.UseCaseType = Value;
}

// Works in three steps: read the stored prices, write the new price to the database, then notify
// the server for each hose whose price differed. The stored prices have to be read before the
// update, or the old value would be lost to the comparison.
void UstawCeneDystrybutora(TAppDisp &d, qint32 Fuel, qint32 Price)
{
    OdswiezStanDystrybutora(d);
    const QSqlDatabase db = listSession();
    db::TRecDispDesc stored;
    stored.ID = d.DispID;
    bool readStored = false;
    if (db.isValid()) {
        TdmDispDevi devi(db);
        try {
            readStored = devi.GetDispDescCeny(stored);
        } catch (const std::exception &e) {
            AppendLogLine(QStringLiteral("UstawCeneDystrybutora - ") + QString::fromUtf8(e.what()), kListErrLog);
        }
    }
    const int n = hoses(d);
    if (db.isValid()) {
        for (int i = 1; i <= n; ++i) {
            if (d.Paliwa[size_t(i - 1)] != Fuel)
                continue;
            try {
                // Column names cannot be bound as parameters, so they come from the fixed lists.
                // The condition on the fuel column keeps the price off a hose whose stored fuel is
                // no longer this one.
                db::SqlQuery q(db, QStringLiteral("update dispdesc set ") + cenaColumns()[size_t(i - 1)]
                                       + QStringLiteral(" = :cena where ") + paliwoColumns()[size_t(i - 1)]
                                       + QStringLiteral(" = :paliwo and id = :id"));
                q.bind(QStringLiteral(":cena"), Price).bind(QStringLiteral(":paliwo"), Fuel);
                q.bind(QStringLiteral(":id"), d.DispID);
                q.run();
            } catch (const std::exception &e) {
                // A failed update is logged and the loop goes on, so the other hoses and the
                // notification below still get their turn.
                AppendLogLine(QStringLiteral("UstawCeneDystrybutora - ") + QString::fromUtf8(e.what()), kListErrLog);
            }
        }
    }
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i - 1);
        if (d.Paliwa[k] != Fuel)
            continue;
        // A hose is skipped only if both the copy in memory and the old stored price equal the new
        // one. With Price 650, memory at 650 and 630 stored before, the change is still sent. When
        // the stored prices could not be read, memory alone decides.
        const qint32 before = readStored ? stored.Ceny[k] : d.Ceny[k];
        if (d.Ceny[k] == Price && before == Price)
            continue;
        // The command carries the dispenser and the fuel but no price, and goes out after the
        // database update.
        ZmienCeneDystrybutora(d, Fuel);
        d.Ceny[k] = Price;
    }
}

bool WyslijKomende23(TAppDisp &d)
{
    if (d.Link)
        d.Link->WyslijKomende23(d.DispID);
    return true;
}

// With Ilosc 1250 and KTankowanie 2000, state 3 shows 0, state 4 shows 2000 and any other state
// shows 1250. KwotaDoWyswietlenia follows the same choice for the amount.
qint32 IloscDoWyswietlenia(const TAppDisp &d)
{
    return d.State == 3 ? 0 : d.State == 4 ? d.KTankowanie : d.Ilosc;
}

qint32 KwotaDoWyswietlenia(const TAppDisp &d)
{
    return d.State == 3 ? 0 : d.State == 4 ? d.KKwota : d.Kwota;
}

// The list stays owned here; the pointer is null until one is set and ends with the next
// SetProgramAppDispList.
TAppDispList *ProgramAppDispList()
{
    return g_list.get();
}

void SetProgramAppDispList(std::unique_ptr<TAppDispList> list)
{
    // The assignment destroys the old list, whose destructor may clear the global forecourt
    // pointer. The new list is therefore registered afterwards; in the reverse order, the pointer
    // could be left on a deleted list.
    g_list = std::move(list);
    SetForecourt(g_list.get());
}

// Starts a timer for the dispenser with this number and keeps the flag only if that dispenser is
// in the list. A delay of 0 or less becomes 2 seconds. App is a plain pointer into the list, so it
// holds only while the list keeps that dispenser.
void TankFlgListObjectList::AddAutoOdblokuj(qint32 DispNr)
{
    auto f = std::make_unique<TspTankEventFlag>();
    f->DispNr = DispNr;
    const int delay = OpoznienieOdblokowania();
    TickTimerStartSecs(f->Ev, delay <= 0 ? 2 : delay, m_clock);
    if (AppDispList)
        for (auto &d : AppDispList->Items)
            if (d->UserDispID == DispNr)
                f->App = d.get();
    if (f->App)
        Items.push_back(std::move(f));
}

// Earlier flags of the same number are removed first, so one fresh flag with a zero delay remains.
// Unlike AddAutoOdblokuj, it does not look the dispenser up.
void TankFlgListObjectList::AddWykonanKomendeZablokujDystr(qint32 DispNr)
{
    FindBlckedDisp(DispNr);
    auto f = std::make_unique<TspTankEventFlag>();
    f->DispNr = DispNr;
    TickTimerStart(f->Ev, 0, m_clock);
    Items.push_back(std::move(f));
}

// Removes every flag with this number and tells whether there was one. Going backwards means an
// erase does not shift the entries still to be checked.
bool TankFlgListObjectList::FindBlckedDisp(qint32 DispNr)
{
    bool removed = false;
    for (size_t i = Items.size(); i-- > 0;)
        if (Items[i]->DispNr == DispNr) {
            Items.erase(Items.begin() + qsizetype(i));
            removed = true;
        }
    return removed;
}

// Null for an index outside the list. The flag stays owned by the list, so the pointer ends when
// the flag is removed.
TspTankEventFlag *TankFlgListObjectList::GetspTankEventFlag(int Index)
{
    return Index >= 0 && Index < int(Items.size()) ? Items[size_t(Index)].get() : nullptr;
}

TankFlgListObjectList &AutoOdblokujFlags()
{
    static TankFlgListObjectList l;
    return l;
}

TankFlgListObjectList &ZablokujFlags()
{
    static TankFlgListObjectList l;
    return l;
}

// Returned by reference, so a caller can change the delay in seconds; AddAutoOdblokuj reads it
// anew for each flag.
int &OpoznienieOdblokowania()
{
    static int delay = 3;
    return delay;
}

} // namespace vask::forecourt
