/*
 * Works out a contractor's discount on an item from the first matching rule in Rabaty: a fixed
 * part, and a variable part that grows with the turnover since the last numbered invoice.
 * GetRabat4KontrahPozTow drives it: it loads the contractor, the item and the rule into m_k, m_pt
 * and m_rabat, and the later methods read these members instead of taking arguments, so they are
 * valid only after that loading. Either part can be stopped when the contractor's overdue debt
 * passes a limit. Answers are reused from maps while OdczytyRazNaObliczenie is on; dodajOdczyty
 * and then dodajOdczytyZRegul fill those maps for a whole list of items.
 */
#include "discounts/calculators/dmrabatstzm.h"

#include "core/util/clock.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/discountround.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vask::discounts {

namespace {

// A stop limit with a fractional part counts by its whole part.
qint64 calaCzesc(Currency c) { return c.raw() / Currency::kScale; }

} // namespace

TdmRabatStZm::TdmRabatStZm() : TdmRabatStZm(std::nullopt) {}

TdmRabatStZm::TdmRabatStZm(const QSqlDatabase &aOraSession) : TdmRabatStZm(std::optional<QSqlDatabase>(aOraSession)) {}

// Debt counts as overdue from the day after the term ends: an invoice of the 10th with 14 days is
// due on the 24th and enters the sum on the 25th. The cast to numeric before dividing by 100 keeps
// the fraction, so 12345 becomes 123.45. dodajOdczyty and dodajOdczytyZRegul repeat these
// conditions in their own SQL, and the two forms must change together.
TdmRabatStZm::TdmRabatStZm(const std::optional<QSqlDatabase> &session)
    : TdmRabatAbstract(session),
      quK(QStringLiteral("select ID, GK_ID, MaxLimit4RabatStalyOn, MaxLimit4RabatStaly, "
                         "MaxLimit4RabatZmiennyOn, MaxLimit4RabatZmienny from Kontrahent where ID = :ID")),
      quPT(QStringLiteral("SELECT ID, GrupaID, TypPozTow FROM PozTow WHERE ID = :ID")),
      quRabat(QStringLiteral("select * from Rabaty where KontrahID = :KontrahID and KontrahTyp = :KontrahTyp "
                             "and PozTowID = :PozTowID and Typ = :Typ order by StacjaTyp, ID limit 1")),
      quZalegle(QStringLiteral(
        "select coalesce(sum(n.ResztaDoZaplaty), 0)::numeric / 100 as DoZaplaty from NaglDokRozch n "
        "where n.KontrahID = :KontrahID and n.TypDok = 1 and n.ResztaDoZaplaty > 0 "
        "and (coalesce(n.StanDokumentu, 0) & 1) = 0 "
        "and exists (select 1 from FPlDok f join FormPlat fp on fp.ID = f.FormaPlID "
        "            where f.DokID = n.ID and f.TableDok = 18 and fp.Typ = 2 "
        "              and n.Data::date + coalesce(f.TerminPl, 0) < :Dzis)")),
      quDataFakt(QStringLiteral(
        "select max(n.Data) as DataFakt from NaglDokRozch n where n.KontrahID = :KontrahID and n.TypDok = 1 "
        "and n.DotyczyTypDok = 3 and coalesce(n.NrDok, '') <> '' and (coalesce(n.StanDokumentu, 0) & 5) = 0 "
        "and exists (select 1 from PozDokRozch p where p.NaglDokRozchID = n.ID and p.PozTowID = :PozTowID)"))
{
}

// A template, so that a row of a single query and a row of a batched read are mapped by the same
// code. Both must supply these lower-case column names.
template <class Row> TdmRabatStZm::Kontrahent TdmRabatStZm::kontrahentZ(const Row &q)
{
    Kontrahent k;
    k.ID = qint32(q.integer(QStringLiteral("id")));
    k.GK_ID = qint32(q.integer(QStringLiteral("gk_id")));
    k.MaxLimit4RabatStalyOn = q.integer(QStringLiteral("maxlimit4rabatstalyon"));
    // A limit of 1000.50 is held as 1000, so a debt of 1000.20 is already above it.
    k.MaxLimit4RabatStaly = calaCzesc(q.currency(QStringLiteral("maxlimit4rabatstaly")));
    k.MaxLimit4RabatZmiennyOn = q.integer(QStringLiteral("maxlimit4rabatzmiennyon"));
    k.MaxLimit4RabatZmienny = calaCzesc(q.currency(QStringLiteral("maxlimit4rabatzmienny")));
    return k;
}

template <class Row> TdmRabatStZm::PozTow TdmRabatStZm::pozTowZ(const Row &q)
{
    PozTow t;
    t.ID = qint32(q.integer(QStringLiteral("id")));
    t.GrupaID = qint32(q.integer(QStringLiteral("grupaid")));
    t.TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    return t;
}

// Typ and PozTowID are taken from the rule itself, since they later decide which sales
// GetObroty4Kontrah adds up.
template <class Row> TdmRabatStZm::Rabat TdmRabatStZm::rabatZ(const Row &q)
{
    Rabat r;
    r.Typ = qint32(q.integer(QStringLiteral("typ")));
    r.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    r.SumowacRabaty = q.integer(QStringLiteral("sumowacrabaty"));
    r.RabatStalyOn = q.integer(QStringLiteral("rabatstalyon"));
    r.RabatProcentowy = q.integer(QStringLiteral("rabatprocentowy"));
    r.RabatWartosc = q.currency(QStringLiteral("rabatwartosc"));
    r.RabatZmiennyOn = q.integer(QStringLiteral("rabatzmiennyon"));
    r.RabatZmiennyProcentowy = q.integer(QStringLiteral("rabatzmiennyprocentowy"));
    // Read as a plain integer, not as an amount: GetRabatZmiennyWartosc takes it as hundredths per
    // step, so 150 means 1.50.
    r.RabatZmiennyWartosc = q.integer(QStringLiteral("rabatzmiennywartosc"));
    r.RabatWartoscMax = q.currency(QStringLiteral("rabatwartoscmax"));
    r.ObrotyIloscOn = q.integer(QStringLiteral("obrotyiloscon"));
    r.ObrotyStart = q.currency(QStringLiteral("obrotystart"));
    r.ObrotyDelta = q.currency(QStringLiteral("obrotydelta"));
    return r;
}

// Sets m_k, which the limit tests, the debt and the turnover use afterwards. A contractor that is
// not found leaves a default record there, not the previous contractor's data.
void TdmRabatStZm::UstawKontrahenta(qint32 aKontrahID)
{
    logDetailed(QStringLiteral(".UstawKontrahenta -> %1").arg(aKontrahID));
    if (odczytyRaz()) {
        const auto it = m_kontrahenci.find(aKontrahID);
        if (it != m_kontrahenci.end()) {
            m_k = it->second;
            return;
        }
    }
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = quK.on(db);
    q.bind(QStringLiteral(":ID"), aKontrahID);
    openQuery(db, q);
    m_k = q.next() ? kontrahentZ(q) : Kontrahent();
    // The default record of a missing contractor is kept too, which spares a repeated query.
    if (odczytyRaz())
        m_kontrahenci[aKontrahID] = m_k;
}

// Has to run before the rules are searched, because the group and kind in m_pt are the keys of
// four of the six look-ups.
void TdmRabatStZm::UstawPozTow(qint32 aPozTowID)
{
    logDetailed(QStringLiteral(".UstawPozTow -> %1").arg(aPozTowID));
    if (odczytyRaz()) {
        const auto it = m_towary.find(aPozTowID);
        if (it != m_towary.end()) {
            m_pt = it->second;
            return;
        }
    }
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = quPT.on(db);
    q.bind(QStringLiteral(":ID"), aPozTowID);
    openQuery(db, q);
    m_pt = q.next() ? pozTowZ(q) : PozTow();
    if (odczytyRaz())
        m_towary[aPozTowID] = m_pt;
}

// Looks for one rule under one key. m_rabat changes only on success; after false it still holds
// the rule of an earlier call, so the caller must test the result before using it.
bool TdmRabatStZm::UstawRabat(qint32 aKontrahID, qint32 aKontrahTyp, qint32 aTyp, qint32 aPozTowID)
{
    logDetailed(QStringLiteral(".UstawRabat.quRabat: KontrahID -> %1, KontrahTyp -> %2, PozTowID -> %3, Typ -> %4")
                    .arg(aKontrahID)
                    .arg(aKontrahTyp)
                    .arg(aPozTowID)
                    .arg(aTyp));
    const KluczRabatu klucz{aKontrahID, aKontrahTyp, aTyp, aPozTowID};
    // Empty means that there is no such rule, and this answer is stored in the map as well.
    std::optional<Rabat> r;
    const auto it = odczytyRaz() ? m_rabaty.find(klucz) : m_rabaty.end();
    if (it != m_rabaty.end()) {
        r = it->second;
    } else {
        const QSqlDatabase db = GetSession();
        db::SqlQuery &q = quRabat.on(db);
        q.bind(QStringLiteral(":KontrahID"), aKontrahID)
            .bind(QStringLiteral(":KontrahTyp"), aKontrahTyp)
            .bind(QStringLiteral(":PozTowID"), aPozTowID)
            .bind(QStringLiteral(":Typ"), aTyp);
        openQuery(db, q);
        if (q.next())
            r = rabatZ(q);
        if (odczytyRaz())
            m_rabaty[klucz] = r;
    }
    if (!r)
        return false;
    m_rabat = *r;
    return true;
}

// The clock can be replaced through m_clock; without one the system clock is used.
QDate TdmRabatStZm::dzis() const
{
    return (m_clock ? m_clock : &systemClock())->now().date();
}

Currency TdmRabatStZm::GetZaleglosciKontrahenta(qint32 aKontrahID)
{
    logOverall(QStringLiteral(".GetZaleglosciKontrahenta"));
    // The day is taken once, so the key and the query agree even if midnight passes between them.
    // As the day is part of the key, a sum kept from yesterday is not used today.
    const QDate today = dzis();
    Currency sum;
    const auto it = odczytyRaz() ? m_zaleglosci.find({aKontrahID, today}) : m_zaleglosci.end();
    if (it != m_zaleglosci.end()) {
        sum = it->second;
    } else {
        const QSqlDatabase db = GetSession();
        // Each invoice once, however many of its payment rows are overdue.
        db::SqlQuery &q = quZalegle.on(db);
        q.bind(QStringLiteral(":KontrahID"), aKontrahID).bind(QStringLiteral(":Dzis"), today);
        openQuery(db, q);
        sum = q.next() ? q.currency(QStringLiteral("dozaplaty")) : Currency();
        if (odczytyRaz())
            m_zaleglosci[{aKontrahID, today}] = sum;
    }
    logDetailed(QStringLiteral(".GetZaleglosciKontrahenta -> %1").arg(sum.toDecimalString(2)));
    return sum;
}

// Reads the debt on first need and keeps it, so the tests of the fixed and the variable part share
// one sum. The stored ID guards against giving one contractor the debt of another.
Currency TdmRabatStZm::zalegle()
{
    if (!m_zalegle || m_zalegleKontrahID != m_k.ID) {
        m_zalegle = GetZaleglosciKontrahenta(m_k.ID);
        m_zalegleKontrahID = m_k.ID;
    }
    return *m_zalegle;
}

// While on, GetRabat4KontrahPozTow keeps the debt from one call to the next; otherwise it drops it
// at the start of each call. Switching either way discards the sum held so far.
void TdmRabatStZm::ZaleglosciRazNaObliczenie(bool on)
{
    m_zalegleRazNaObliczenie = on;
    m_zalegle.reset();
}

// Clears the maps in both directions, so a new calculation starts from fresh answers. The sum in
// m_zalegle is not touched here; ZaleglosciRazNaObliczenie governs it.
void TdmRabatStZm::OdczytyRazNaObliczenie(bool on)
{
    TdmRabatAbstract::OdczytyRazNaObliczenie(on);
    m_kontrahenci.clear();
    m_towary.clear();
    m_rabaty.clear();
    m_zaleglosci.clear();
    m_datyFaktur.clear();
    m_obroty.clear();
}

namespace {

// The same list builds the select and names the result columns, which keeps both in one order. A
// field added to rabatZ needs its column here, or batched rows would lack it.
const QStringList kStZmKolumnyRabatu = {
    QStringLiteral("typ"), QStringLiteral("poztowid"), QStringLiteral("sumowacrabaty"), QStringLiteral("rabatstalyon"),
    QStringLiteral("rabatprocentowy"), QStringLiteral("rabatwartosc"), QStringLiteral("rabatzmiennyon"),
    QStringLiteral("rabatzmiennyprocentowy"), QStringLiteral("rabatzmiennywartosc"), QStringLiteral("rabatwartoscmax"),
    QStringLiteral("obrotyiloscon"), QStringLiteral("obrotystart"), QStringLiteral("obrotydelta")};

// The six rules GetRabat4KontrahPozTow asks for each item, in its order,
// each the first by StacjaTyp and ID as its look-up takes it.
QString stZmRegulySql()
{
    // For contractor 7 with GK_ID 3 and item 10 of group 5 and kind 1, the keys are (7, 1, 2, 10),
    // (7, 1, 3, 5), (7, 1, 102, 1), (3, 101, 2, 10), (3, 101, 3, 5) and (3, 101, 102, 1). The
    // lateral join picks one rule per key, and "on true" keeps a key without a rule as a row with
    // a null r_id. The first column gets its "r." from the text, the others from the join.
    return QStringLiteral(
               "select c.kid, c.kt, c.typ as k_typ, c.poz, r.id as r_id, r.%1 "
               "from (select distinct v.kid, v.kt, v.typ, v.poz from unnest($2::integer[]) i(id) "
               "      left join PozTow pt on pt.ID = i.id left join Kontrahent k on k.ID = $1::integer "
               "      cross join lateral (values ($1::integer, 1, 2, i.id), ($1::integer, 1, 3, coalesce(pt.GrupaID, 0)), "
               "          ($1::integer, 1, 102, coalesce(pt.TypPozTow, 0)), (coalesce(k.GK_ID, 0), 101, 2, i.id), "
               "          (coalesce(k.GK_ID, 0), 101, 3, coalesce(pt.GrupaID, 0)), "
               "          (coalesce(k.GK_ID, 0), 101, 102, coalesce(pt.TypPozTow, 0))) v(kid, kt, typ, poz)) c "
               "left join lateral (select * from Rabaty x where x.KontrahID = c.kid and x.KontrahTyp = c.kt "
               "    and x.PozTowID = c.poz and x.Typ = c.typ order by x.StacjaTyp, x.ID limit 1) r on true")
        .arg(kStZmKolumnyRabatu.join(QStringLiteral(", r.")));
}

} // namespace

// Queues the first step: the contractor, the items, the rules and the last invoice dates. The
// single look-ups find these answers only while OdczytyRazNaObliczenie is on.
void TdmRabatStZm::dodajOdczyty(TOdczytZbiorczy &krok, qint32 aKontrahID, const QList<qint32> &towary)
{
    const QString k = QString::number(aKontrahID);
    const QString lista = db::arrayValue(towary);
    krok.add(QStringLiteral("select ID, GK_ID, MaxLimit4RabatStalyOn, MaxLimit4RabatStaly, MaxLimit4RabatZmiennyOn, "
                            "MaxLimit4RabatZmienny from Kontrahent where ID = $1::integer"),
             {QStringLiteral("id"), QStringLiteral("gk_id"), QStringLiteral("maxlimit4rabatstalyon"),
              QStringLiteral("maxlimit4rabatstaly"), QStringLiteral("maxlimit4rabatzmiennyon"),
              QStringLiteral("maxlimit4rabatzmienny")},
             {k}, [this, aKontrahID](const TWierszZbiorczy &w) { m_kontrahenci[aKontrahID] = kontrahentZ(w); },
             [this, aKontrahID] { m_kontrahenci.try_emplace(aKontrahID); });
    krok.add(QStringLiteral("select ID, GrupaID, TypPozTow from PozTow where ID = any($1::integer[])"),
             {QStringLiteral("id"), QStringLiteral("grupaid"), QStringLiteral("typpoztow")}, {lista},
             [this](const TWierszZbiorczy &w) { m_towary[qint32(w.integer(QStringLiteral("id")))] = pozTowZ(w); },
             [this, towary] {
                 // An item that gave no row gets a default record, the same as UstawPozTow would
                 // leave.
                 for (qint32 t : towary)
                     m_towary.try_emplace(t);
             });
    // The order follows the select of stZmRegulySql: five key columns, then those of the rule.
    QStringList kolumny = {QStringLiteral("kid"), QStringLiteral("kt"), QStringLiteral("k_typ"), QStringLiteral("poz"),
                           QStringLiteral("r_id")};
    kolumny << kStZmKolumnyRabatu;
    krok.add(stZmRegulySql(), kolumny, {k, lista}, [this](const TWierszZbiorczy &w) {
        // The key comes from the candidate's columns, as the rule's own typ is null when nothing
        // was found.
        const KluczRabatu klucz{qint32(w.integer(QStringLiteral("kid"))), qint32(w.integer(QStringLiteral("kt"))),
                                qint32(w.integer(QStringLiteral("k_typ"))), qint32(w.integer(QStringLiteral("poz")))};
        // A null r_id is stored as "no rule", so UstawRabat answers false without a query.
        m_rabaty[klucz] = w.isNull(QStringLiteral("r_id")) ? std::nullopt : std::optional<Rabat>(rabatZ(w));
    });
    // The date of the last numbered invoice with each item: what quDataFakt reads, for all at once.
    krok.add(QStringLiteral(
                 "select p.PozTowID, max(n.Data) as DataFakt from NaglDokRozch n "
                 "join PozDokRozch p on p.NaglDokRozchID = n.ID where n.KontrahID = $1::integer and n.TypDok = 1 "
                 "and n.DotyczyTypDok = 3 and coalesce(n.NrDok, '') <> '' and (coalesce(n.StanDokumentu, 0) & 5) = 0 "
                 "and p.PozTowID = any($2::integer[]) group by p.PozTowID"),
             {QStringLiteral("poztowid"), QStringLiteral("datafakt")}, {k, lista},
             [this, aKontrahID](const TWierszZbiorczy &w) {
                 m_datyFaktur[{aKontrahID, qint32(w.integer(QStringLiteral("poztowid")))}] =
                     w.isNull(QStringLiteral("datafakt")) ? QDateTime() : w.dateTime(QStringLiteral("datafakt"));
             },
             [this, aKontrahID, towary] {
                 // Items without such an invoice get an invalid date, from which GetObroty4Kontrah
                 // concludes a turnover of 0.
                 for (qint32 t : towary)
                     m_datyFaktur.try_emplace({aKontrahID, t});
             });
}

// Repeats the rule search on the maps alone, without a query. The outer optional is empty when the
// answers are not all known; the inner one is empty when it is known that no rule applies.
std::optional<std::optional<TdmRabatStZm::Rabat>> TdmRabatStZm::regulaZOdczytow(qint32 aKontrahID, qint32 aPozTowID) const
{
    const auto k = m_kontrahenci.find(aKontrahID);
    const auto t = m_towary.find(aPozTowID);
    if (k == m_kontrahenci.end() || t == m_towary.end())
        return std::nullopt;
    const PozTow &pt = t->second;
    const qint32 gk = k->second.GK_ID;
    // The keys must stay in the order used by GetRabat4KontrahPozTow, or the read-ahead would
    // prepare the turnover of a rule that is not the one applied.
    for (const KluczRabatu &klucz : {KluczRabatu{aKontrahID, 1, 2, aPozTowID}, KluczRabatu{aKontrahID, 1, 3, pt.GrupaID},
                                     KluczRabatu{aKontrahID, 1, 102, pt.TypPozTow}, KluczRabatu{gk, 101, 2, aPozTowID},
                                     KluczRabatu{gk, 101, 3, pt.GrupaID}, KluczRabatu{gk, 101, 102, pt.TypPozTow}}) {
        const auto r = m_rabaty.find(klucz);
        // A gap ends the search, since an unread rule of higher priority might be the one that
        // applies.
        if (r == m_rabaty.end())
            return std::nullopt;
        if (r->second)
            return r->second;
    }
    // Returns a filled outer optional around an empty one; a plain std::nullopt here would mean
    // "not known".
    return std::optional<Rabat>();
}

// Queues the second step. It works from the answers of dodajOdczyty, so that step must have been
// carried out first; without the contractor in the map nothing is queued.
void TdmRabatStZm::dodajOdczytyZRegul(TOdczytZbiorczy &krok, qint32 aKontrahID, const QList<qint32> &towary)
{
    const auto k = m_kontrahenci.find(aKontrahID);
    if (k == m_kontrahenci.end())
        return;
    const Kontrahent &kk = k->second;
    // The ID of the record is used, not the argument, because the single look-ups form their keys
    // from m_k.ID.
    const qint32 kontrah = kk.ID;
    // The turnover each item's variable rule will ask for, each once, and
    // whether a stop limit will weigh the overdue debt.
    std::vector<KluczObrotow> klucze;
    bool zaleglosci = false;
    for (qint32 towar : towary) {
        const auto regula = regulaZOdczytow(aKontrahID, towar);
        if (!regula) {
            zaleglosci = true; // not known: read it anyway
            continue;
        }
        if (!*regula)
            continue;
        const Rabat &r = **regula;
        // The same flags as in IsRabatStalyAktywny and IsRabatZmiennyAktywny: debt matters only if
        // an enabled part has its limit switched on.
        if ((r.RabatStalyOn != 0 && kk.MaxLimit4RabatStalyOn == 1) || (r.RabatZmiennyOn != 0 && kk.MaxLimit4RabatZmiennyOn == 1))
            zaleglosci = true;
        if (r.RabatZmiennyOn == 0)
            continue;
        // The batched SQL joins sales for these three kinds only; a rule of another kind is left
        // to GetObroty4Kontrah.
        if (r.Typ != 2 && r.Typ != 3 && r.Typ != 102)
            continue;
        // Without a valid invoice date the turnover is 0 and needs no read.
        const auto d = m_datyFaktur.find({kontrah, m_towary.at(towar).ID});
        if (d == m_datyFaktur.end() || !d->second.isValid())
            continue;
        // Must equal the key built in GetObroty4Kontrah, including the date as text, or the answer
        // would be stored but never found.
        const KluczObrotow klucz{r.ObrotyIloscOn != 0, r.Typ, r.PozTowID, kontrah, db::bindableValue(d->second).toString()};
        // Items under one group rule with the same invoice date share a key, and the sum is then
        // read once.
        if (std::find(klucze.begin(), klucze.end(), klucz) == klucze.end())
            klucze.push_back(klucz);
    }
    if (zaleglosci && kontrah != 0) {
        // What GetZaleglosciKontrahenta reads for today.
        const QDate today = dzis();
        krok.add(QStringLiteral(
                     "select coalesce(sum(n.ResztaDoZaplaty), 0)::numeric / 100 as DoZaplaty from NaglDokRozch n "
                     "where n.KontrahID = $1::integer and n.TypDok = 1 and n.ResztaDoZaplaty > 0 "
                     "and (coalesce(n.StanDokumentu, 0) & 1) = 0 "
                     "and exists (select 1 from FPlDok f join FormPlat fp on fp.ID = f.FormaPlID "
                     "            where f.DokID = n.ID and f.TableDok = 18 and fp.Typ = 2 "
                     "              and n.Data::date + coalesce(f.TerminPl, 0) < $2::date)"),
                 {QStringLiteral("dozaplaty")}, {QString::number(kontrah), today.toString(QStringLiteral("yyyy-MM-dd"))},
                 [this, kontrah, today](const TWierszZbiorczy &w) {
                     m_zaleglosci[{kontrah, today}] = w.currency(QStringLiteral("dozaplaty"));
                 });
    }
    if (klucze.empty())
        return;
    QList<qint32> nr, ilosc, typ, poz;
    QStringList daty;
    // The index i goes out with each key and returns with its sum, which is how a result row finds
    // its key again.
    for (size_t i = 0; i < klucze.size(); ++i) {
        nr << qint32(i);
        ilosc << (std::get<0>(klucze[i]) ? 1 : 0);
        typ << std::get<1>(klucze[i]);
        poz << std::get<2>(klucze[i]);
        daty << std::get<4>(klucze[i]);
    }
    // GetObroty4Kontrah's sum for every key at once: the contractor's sales
    // after the earliest date read once, each key's rows joined on the
    // item, goods group or goods kind of its rule.
    const QString sql = QStringLiteral(
        "with k(i, il, typ, poz, d) as materialized (select * from unnest($2::integer[], $3::integer[], $4::integer[], "
        "     $5::integer[], $6::timestamp[])), "
        "s as materialized (select n.Data, PT.ID as tid, PT.GrupaID, PT.TypPozTow, "
        "     case when right(n.TypTransakcji, 1) = 'K' then -1 else 1 end * p.Kwota::numeric / 100 as wk, "
        "     case when right(n.TypTransakcji, 1) = 'K' then -1 else 1 end "
        "         * case when PT.TypPozTow = 1 then p.Ilosc / 100 else p.Ilosc end as wi "
        "     from NaglDokRozch n cross join lateral (select p.Kwota, p.Ilosc, p.PozTowID from PozDokRozch p "
        "         where p.NaglDokRozchID = n.ID offset 0) p join PozTow PT on PT.ID = p.PozTowID "
        "     where n.KontrahID = $1::integer and n.Data > (select min(d) from k) "
        "     and n.TypTransakcji in ('G', 'GK', 'K', 'KK', 'Y', 'YK', 'T', 'TK', 'W', 'WK', 'O', 'OK')), "
        "x as (select k.i, case when k.il = 0 then s.wk else s.wi end as w from k join s "
        "         on k.typ = 2 and s.tid = k.poz and s.Data > k.d "
        "     union all select k.i, case when k.il = 0 then s.wk else s.wi end from k join s "
        "         on k.typ = 3 and s.GrupaID = k.poz and s.Data > k.d "
        "     union all select k.i, case when k.il = 0 then s.wk else s.wi end from k join s "
        "         on k.typ = 102 and s.TypPozTow = k.poz and s.Data > k.d) "
        "select k.i, sum(x.w) as Obroty from k left join x on x.i = k.i group by k.i");
    krok.add(sql, {QStringLiteral("i"), QStringLiteral("obroty")},
             {QString::number(kontrah), db::arrayValue(nr), db::arrayValue(ilosc), db::arrayValue(typ),
              db::arrayValue(poz), db::arrayValue(daty)},
             [this, klucze](const TWierszZbiorczy &w) {
                 // The index comes back from the database, so it is checked before it is used on
                 // the vector.
                 const qint64 i = w.integer(QStringLiteral("i"));
                 if (i >= 0 && size_t(i) < klucze.size())
                     m_obroty[klucze[size_t(i)]] = w.currency(QStringLiteral("obroty"));
             });
}

// Uses m_rabat and m_k as loaded. The debt is asked for last, so a rule without this part or a
// contractor without the limit costs no debt query.
bool TdmRabatStZm::IsRabatStalyAktywny()
{
    logOverall(QStringLiteral(".IsRabatStalyAktywny"));
    if (m_rabat.RabatStalyOn == 0)
        return false;
    if (m_k.MaxLimit4RabatStalyOn != 1)
        return true;
    // The limit itself still passes: with a limit of 500, a debt of 500.00 keeps the discount and
    // 500.01 stops it.
    return zalegle() <= Currency::fromInt(m_k.MaxLimit4RabatStaly);
}

// Has its own switch and limit, so one part can fall while the other stays. With a debt of 500, a
// fixed limit of 1000 and a variable one of 200, only the fixed part is given.
bool TdmRabatStZm::IsRabatZmiennyAktywny()
{
    logOverall(QStringLiteral(".IsRabatZmiennyAktywny"));
    if (m_rabat.RabatZmiennyOn == 0)
        return false;
    if (m_k.MaxLimit4RabatZmiennyOn != 1)
        return true;
    return zalegle() <= Currency::fromInt(m_k.MaxLimit4RabatZmienny);
}

// Adds up the contractor's sales strictly later than aData, within the scope of the rule in
// m_rabat.
Currency TdmRabatStZm::GetObroty4Kontrah(const QDateTime &aData)
{
    logOverall(QStringLiteral(".GetObroty4Kontrah"));
    if (!aData.isValid())
        return {};
    QString sql = QStringLiteral(
        "select sum(case when right(n.TypTransakcji, 1) = 'K' then -1 else 1 end * %1) as Obroty "
        "from NaglDokRozch n join PozDokRozch p on p.NaglDokRozchID = n.ID join PozTow PT on PT.ID = p.PozTowID "
        "where n.KontrahID = :KontrahID and n.Data > :Data "
        "and n.TypTransakcji in ('G', 'GK', 'K', 'KK', 'Y', 'YK', 'T', 'TK', 'W', 'WK', 'O', 'OK')");
    // The rule measures turnover either in money or in quantity; the expression goes into the SQL
    // text, as it can't be a bound parameter.
    sql = sql.arg(m_rabat.ObrotyIloscOn == 0
                      ? QStringLiteral("p.Kwota::numeric / 100")
                      : QStringLiteral("case when PT.TypPozTow = 1 then p.Ilosc / 100 else p.Ilosc end"));
    QString param;
    // PozTowID of the rule holds an item, a goods kind or a goods group, depending on Typ, and is
    // compared with the matching column. Any other Typ adds no condition, so all items count.
    switch (m_rabat.Typ) {
    case 2:
        sql += QStringLiteral(" AND PT.ID = :pPozTowID");
        param = QStringLiteral(":pPozTowID");
        break;
    case 102:
        sql += QStringLiteral(" AND PT.TypPozTow = :pTypPozTow");
        param = QStringLiteral(":pTypPozTow");
        break;
    case 3:
        sql += QStringLiteral(" AND PT.GrupaID = :pGrupaID");
        param = QStringLiteral(":pGrupaID");
        break;
    default:
        break;
    }
    // Without a condition the ID has no influence on the sum, so the key carries 0 in its place.
    const KluczObrotow klucz{m_rabat.ObrotyIloscOn != 0, m_rabat.Typ, param.isEmpty() ? 0 : m_rabat.PozTowID, m_k.ID,
                             db::bindableValue(aData).toString()};
    Currency obroty;
    const auto memo = odczytyRaz() ? m_obroty.find(klucz) : m_obroty.end();
    if (memo != m_obroty.end()) {
        obroty = memo->second;
    } else {
        const QSqlDatabase db = GetSession();
        // The SQL text itself is the key of the stored query. Two measures and four endings allow
        // at most eight texts, so the map stays small.
        auto it = quObroty4Kontrah.find(sql);
        if (it == quObroty4Kontrah.end())
            it = quObroty4Kontrah.emplace(sql, TModuleQuery(sql)).first;
        db::SqlQuery &q = it->second.on(db);
        q.bind(QStringLiteral(":KontrahID"), m_k.ID).bind(QStringLiteral(":Data"), aData);
        if (!param.isEmpty())
            q.bind(param, m_rabat.PozTowID);
        openQuery(db, q);
        obroty = q.next() ? q.currency(QStringLiteral("obroty")) : Currency();
        if (odczytyRaz())
            m_obroty[klucz] = obroty;
    }
    logDetailed(QStringLiteral(".GetObroty4Kontrah -> %1").arg(obroty.toDecimalString(4)));
    return obroty;
}

// Turns the turnover since the last numbered invoice with this item into whole steps, multiplies
// them by the value per step and caps the result.
Currency TdmRabatStZm::GetRabatZmiennyWartosc()
{
    logOverall(QStringLiteral(".GetRabatZmiennyWartosc"));
    QDateTime d;
    const auto it = odczytyRaz() ? m_datyFaktur.find({m_k.ID, m_pt.ID}) : m_datyFaktur.end();
    if (it != m_datyFaktur.end()) {
        d = it->second;
    } else {
        const QSqlDatabase db = GetSession();
        db::SqlQuery &q = quDataFakt.on(db);
        q.bind(QStringLiteral(":KontrahID"), m_k.ID).bind(QStringLiteral(":PozTowID"), m_pt.ID);
        openQuery(db, q);
        if (q.next() && !q.isNull(QStringLiteral("datafakt")))
            d = q.dateTime(QStringLiteral("datafakt"));
        // An invalid date is kept too, so an item never invoiced is not looked up again.
        if (odczytyRaz())
            m_datyFaktur[{m_k.ID, m_pt.ID}] = d;
    }
    const Currency t = GetObroty4Kontrah(d);
    Currency v;
    // A turnover exactly equal to the start gives nothing yet.
    if (t > m_rabat.ObrotyStart) {
        // Tested before the division below. The exception is caught in GetRabat4KontrahPozTow,
        // where the whole discount becomes 0, the fixed part included.
        if (m_rabat.ObrotyDelta == Currency())
            throw std::domain_error("GetRabatZmiennyWartosc: ObrotyDelta = 0 (dzielenie przez zero)");
        // The started steps of ObrotyDelta above the start: the whole part of
        // (T - start - 0.01) / delta + 1.
        const __int128 diff = __int128(t.raw()) - m_rabat.ObrotyStart.raw() - 100;
        // With start 1000 and delta 500, a turnover of 1000.01 gives (0 + 500) / 500 = 1 step,
        // 1500.00 gives 999.99 / 500 = 1, and 1500.01 gives 1000 / 500 = 2. The subtracted 0.01 is
        // what keeps 1500.00 in the first step.
        const __int128 steps = (diff + m_rabat.ObrotyDelta.raw()) / m_rabat.ObrotyDelta.raw();
        // The product is formed in 128 bits so that the range test sees its true value; in 64 bits
        // it could overflow before being tested. Two steps of 150 give 300 hundredths, which is
        // 3.00.
        const __int128 setne = __int128(m_rabat.RabatZmiennyWartosc) * steps;
        if (setne > std::numeric_limits<qint64>::max() || setne < std::numeric_limits<qint64>::min())
            throw std::overflow_error("GetRabatZmiennyWartosc: rabat poza zakresem");
        v = Currency::fromHundredths(qint64(setne));
    }
    // The cap has no "unlimited" value: when it comes out as 0, a positive variable part is cut to
    // 0.
    const Currency max = WartoscRabatu(m_rabat.RabatWartoscMax);
    if (v > max)
        v = max;
    logDetailed(QStringLiteral(".GetRabatZmiennyWartosc -> %1").arg(v.toDecimalString(4)));
    return v;
}

void TdmRabatStZm::GetRabat4KontrahPozTow(qint32 aKontrahID, qint32 PozTowID, Currency &RabatWartosc, int &RabatProc)
{
    logOverall(QStringLiteral(".GetRabat4KontrahPozTow"));
    Currency f;
    Currency v;
    // Outside a calculation that shares the debt, each call weighs a freshly obtained sum.
    if (!m_zalegleRazNaObliczenie)
        m_zalegle.reset();
    try {
        UstawKontrahenta(aKontrahID);
        UstawPozTow(PozTowID);
        // The || chain stops at the first rule found, so m_rabat holds that one. The contractor's
        // own rules come before those under GK_ID, and within each the item comes before its group
        // and the group before the kind.
        const bool found = UstawRabat(aKontrahID, 1, 2, PozTowID) || UstawRabat(aKontrahID, 1, 3, m_pt.GrupaID)
            || UstawRabat(aKontrahID, 1, 102, m_pt.TypPozTow) || UstawRabat(m_k.GK_ID, 101, 2, PozTowID)
            || UstawRabat(m_k.GK_ID, 101, 3, m_pt.GrupaID) || UstawRabat(m_k.GK_ID, 101, 102, m_pt.TypPozTow);
        // Returns before the tests below, as m_rabat may still hold the rule of another item.
        if (!found) {
            RabatWartosc = Currency();
            RabatProc = 1;
            return;
        }
        if (IsRabatStalyAktywny()) {
            f = WartoscRabatu(m_rabat.RabatWartosc);
            RabatProc = int(m_rabat.RabatProcentowy);
        }
        if (IsRabatZmiennyAktywny()) {
            v = GetRabatZmiennyWartosc();
            RabatProc = int(m_rabat.RabatZmiennyProcentowy);
        }
        // With a fixed value of 2.00 and a variable one of 3.00, summing gives 5.00; without
        // summing the variable 3.00 replaces the fixed one, which is used only when the variable
        // value is not above 0.
        if (m_rabat.SumowacRabaty == 1)
            RabatWartosc = f + v;
        else
            RabatWartosc = v > Currency() ? v : f;
        logDetailed(QStringLiteral(".GetRabat4KontrahPozTow -> %1, RabatProc -> %2")
                        .arg(RabatWartosc.toDecimalString(4))
                        .arg(RabatProc));
    } catch (const std::exception &e) {
        // A failure at any step gives the same result as no rule, so a partly computed discount
        // does not reach the caller.
        RabatWartosc = Currency();
        RabatProc = 1;
        ZapiszLog(Name() + QStringLiteral(".GetRabat4KontrahPozTow: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace vask::discounts
