/*
 * Looks up the Rabaty rules of a contractor or customer group for an item and turns them into a
 * fixed price, a price lowered by a deviation, or a bare discount. The two price look-ups go
 * through regula(), which answers from maps while keeping is on; dodajOdczyty() fills those maps
 * for many items ahead, so OdczytyRazNaObliczenie(true) has to come before it, as it empties them.
 * The two discount look-ups query the database on each call. Prices are carried as whole-number
 * ratios and rounded to two decimals at the end, or at net and tax when the contractor's option
 * asks for it.
 */
#include "discounts/calculators/rabatykontrah.h"

#include "core/util/rounding.h"
#include "db/records/odakontrahbits.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/transaction.h"
#include "discounts/discountround.h"

namespace vask::discounts {

namespace {

// Contractor option: the base price is rounded twice (the net price, then the VAT).
constexpr qint64 kOpcjaCenaBazowaZaokraglanaDwukrotnie = db::OpcjeKontrah::CenaBazowaZaokraglana;

// RoundDec(2, num / den) of currency units.
Currency dwaMiejsca(__int128 num, __int128 den) { return RoundDecRatio(2, num, den); }

// Currency's raw() counts ten-thousandths, so kE4 is one currency unit; it is also 100% for a rate
// in hundredths of a percent. A rule's value is itself stored in hundredths, so its raw() reaches
// kE6 for one currency unit and kE8 for 100%.
constexpr __int128 kE4 = 10000;
constexpr __int128 kE6 = 1000000;
constexpr __int128 kE8 = 100000000;

// The rules of one contractor and his customer group for an item, his own first.
const char *kRulesOfContractor =
    "select k.Opcje, r.RabatWartosc, r.Typ, r.RabatProcentowy, v.Wartosc as VatWartosc, pt.Obrot "
    "from Kontrahent k join Rabaty r on (r.KontrahTyp = 1 and r.KontrahID = k.ID) "
    "                                or (r.KontrahTyp = 101 and r.KontrahID = k.GK_ID) "
    "join PozTow pt on pt.ID = r.PozTowID left join VAT v on v.ID = pt.VatID "
    "where k.ID = :KontrahID and r.PozTowID = :PozTowID and r.Typ in (%1) "
    "order by r.KontrahTyp, r.Typ, r.ID limit 1";

// One rule's columns by the rule's kind; null when the rule is missing.
const char *kItemRules =
    "select pt.TypPozTow, r2.RabatProcentowy as Proc2, r2.RabatWartosc as Wartosc2, "
    "r3.RabatProcentowy as Proc3, r3.RabatWartosc as Wartosc3%1 "
    "from PozTow pt "
    "left join lateral (select RabatProcentowy, RabatWartosc from Rabaty where Typ = 2 and PozTowID = pt.ID "
    "                   and KontrahID = :KontrahID%2 order by KontrahTyp, ID limit 1) r2 on true "
    "left join lateral (select RabatProcentowy, RabatWartosc from Rabaty where Typ = 3 and PozTowID = pt.GrupaID "
    "                   and KontrahID = :KontrahID%2 order by KontrahTyp, ID limit 1) r3 on true%3 "
    "where pt.ID = :PozTowID";

// Fills the three gaps of kItemRules: the extra result columns, the filter that keeps the
// sub-selects to customer-group rules (KontrahTyp 101), and the join for goods-kind rules. The
// contractor's variant leaves all three empty.
QString groupRulesSql()
{
    return QString::fromLatin1(kItemRules)
        .arg(QStringLiteral(", r102.RabatProcentowy as Proc102, r102.RabatWartosc as Wartosc102"),
             QStringLiteral(" and KontrahTyp = 101"),
             QStringLiteral(" left join lateral (select RabatProcentowy, RabatWartosc from Rabaty "
                            "where Typ = 102 and PozTowID = pt.TypPozTow and KontrahID = :KontrahID "
                            "and KontrahTyp = 101 order by ID limit 1) r102 on true"));
}

} // namespace

// Kinds 1 and 106 share one statement that sorts by KontrahTyp before Typ, so a contractor's own
// rule of kind 106 wins over his group's rule of kind 1.
TRabatyKontrah::TRabatyKontrah()
    : quStalaCena(QString::fromLatin1(kRulesOfContractor).arg(QStringLiteral("1, 106"))),
      quOdchylenieCenDystr(QString::fromLatin1(kRulesOfContractor).arg(QStringLiteral("108"))),
      quRabatPozTow(QString::fromLatin1(kItemRules).arg(QString(), QString(), QString())),
      quRabatGrupaKontrah(groupRulesSql())
{
}

TRabatyKontrah::TRabatyKontrah(const QSqlDatabase &session) : TRabatyKontrah()
{
    SetOraSession(session);
}

// A session set on this object comes first, then the main module's; with neither, an invalid
// connection is returned.
QSqlDatabase TRabatyKontrah::OraSession() const
{
    if (m_session)
        return *m_session;
    if (db::dmMainODAC)
        return db::dmMainODAC->GetSession();
    return {};
}

void TRabatyKontrah::SetOraSession(const QSqlDatabase &session)
{
    m_session = session;
    if (!m_session->isOpen())
        m_session->open();
}

void TRabatyKontrah::run(db::SqlQuery &q)
{
    if (!db::execTolerated(OraSession(), q))
        throw db::DbException(q.error());
}

// A template so that a look-up's own row and a set-based row are read by the same code; both must
// therefore offer these column names.
template <class Row> TRabatyKontrah::Regula TRabatyKontrah::regulaZ(const Row &q)
{
    Regula r;
    r.Opcje = q.integer(QStringLiteral("opcje"));
    r.RabatWartosc = q.currency(QStringLiteral("rabatwartosc"));
    r.Typ = q.integer(QStringLiteral("typ"));
    r.RabatProcentowy = q.integer(QStringLiteral("rabatprocentowy"));
    r.VatWartosc = q.integer(QStringLiteral("vatwartosc"));
    r.Obrot = q.integer(QStringLiteral("obrot"));
    return r;
}

// Returns the first matching rule or nullopt. While keeping is on, a missing rule is stored as
// well, so an item without one is not queried again. The caller must pass the map that belongs to
// the query, since the key holds only item and contractor.
std::optional<TRabatyKontrah::Regula> TRabatyKontrah::regula(TModuleQuery &query,
                                                             std::map<std::pair<qint32, qint32>, std::optional<Regula>> &kept,
                                                             qint32 aPozTowID, qint32 aKontrahID)
{
    if (m_odczytyRaz) {
        const auto it = kept.find({aPozTowID, aKontrahID});
        if (it != kept.end())
            return it->second;
    }
    db::SqlQuery &q = query.on(OraSession());
    q.bind(QStringLiteral(":KontrahID"), aKontrahID).bind(QStringLiteral(":PozTowID"), aPozTowID);
    run(q);
    std::optional<Regula> r;
    if (q.next())
        r = regulaZ(q);
    if (m_odczytyRaz)
        kept[{aPozTowID, aKontrahID}] = r;
    return r;
}

// Switching either way empties both maps, so a new calculation never starts with the answers of
// the previous one.
void TRabatyKontrah::OdczytyRazNaObliczenie(bool on)
{
    m_odczytyRaz = on;
    m_staleCeny.clear();
    m_odchylenia.clear();
}

// Only queues the reads; the maps are filled when the step runs. The readers hold references to
// this object's maps, so the object must still exist then.
void TRabatyKontrah::dodajOdczyty(TOdczytZbiorczy &krok, qint32 aKontrahID, const QList<qint32> &towary)
{
    // These names are matched to the result by position: k_poz first, then the columns in the
    // order kRulesOfContractor selects them.
    const QStringList kolumny = {QStringLiteral("k_poz"),        QStringLiteral("opcje"),      QStringLiteral("rabatwartosc"),
                                 QStringLiteral("typ"),          QStringLiteral("rabatprocentowy"),
                                 QStringLiteral("vatwartosc"),   QStringLiteral("obrot")};
    const auto dodaj = [&](const QString &typy, std::map<std::pair<qint32, qint32>, std::optional<Regula>> &kept) {
        // The look-up's own statement for each item in turn.
        QString jeden = QString::fromLatin1(kRulesOfContractor).arg(typy);
        // The named placeholders become the pipeline's contractor parameter and the current item
        // of the list. The "limit 1" stays inside the lateral part, so it applies to each item and
        // not to the whole result.
        jeden.replace(QStringLiteral(":KontrahID"), QStringLiteral("$1::integer"));
        jeden.replace(QStringLiteral(":PozTowID"), QStringLiteral("i.id"));
        krok.add(QStringLiteral("select i.id as k_poz, x.* from unnest($2::integer[]) i(id) cross join lateral (")
                     + jeden + QStringLiteral(") x"),
                 kolumny, {QString::number(aKontrahID), db::arrayValue(towary)},
                 [&kept, aKontrahID](const TWierszZbiorczy &w) {
                     kept[{qint32(w.integer(QStringLiteral("k_poz"))), aKontrahID}] = regulaZ(w);
                 },
                 [&kept, aKontrahID, towary] {
                     // An item without a rule returns no row. Storing an empty answer for it tells
                     // regula() that it was already looked up; try_emplace leaves the rules just
                     // read untouched.
                     for (qint32 t : towary)
                         kept.try_emplace({t, aKontrahID});
                 });
    };
    // The kinds must equal those the constructor gives quStalaCena and quOdchylenieCenDystr, or a
    // kept answer would differ from a single look-up.
    dodaj(QStringLiteral("1, 106"), m_staleCeny);
    dodaj(QStringLiteral("108"), m_odchylenia);
}

// Returns false and leaves the outputs alone when no rule is found. Kind 1 gives the price
// directly, with base price and deviation zero; kind 106 computes it from the item's Obrot, the
// deviation and the VAT.
bool TRabatyKontrah::DajStalaCenaDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, Currency &Wartosc, Currency &CenaBazowa,
                                           Currency &Odchylenie, bool &OdchylenieProc)
{
    const std::optional<Regula> r = regula(quStalaCena, m_staleCeny, aPozTowID, aKontrahID);
    if (!r)
        return false;
    const qint64 opcje = r->Opcje;
    const Currency zapisana = r->RabatWartosc;
    const __int128 rw = zapisana.raw(); // hundredths, in ten-thousandths
    const qint64 typ = r->Typ;
    const bool proc = r->RabatProcentowy == 1;
    const __int128 vat = r->VatWartosc; // hundredths of a percent
    const __int128 obrot = r->Obrot;    // thousandths
    const Currency v = WartoscRabatu(zapisana);
    if (typ == 1) {
        Wartosc = v;
        CenaBazowa = Currency();
        Odchylenie = Currency();
        OdchylenieProc = false;
        return true;
    }
    // The net price N = B - B*V/100 or B - V, as a ratio of currency units.
    __int128 nNum, nDen;
    // With Obrot 9950 (a base of 9.95) and 5%, stored as 500, rw is 5000000 and the ratio is 9950
    // * 95000000 / 10^11 = 9.4525. It stays unrounded here because the option below decides where
    // rounding happens.
    if (proc) {
        nNum = obrot * (kE8 - rw);
        nDen = 1000 * kE8;
    } else {
        nNum = obrot * 1000 - rw;
        nDen = kE6;
    }
    // Net and tax are rounded separately: 9.4525 becomes 9.45, 23% of that is 2.1735 and becomes
    // 2.17, which gives 11.62.
    if (opcje & kOpcjaCenaBazowaZaokraglanaDwukrotnie) {
        const Currency net = dwaMiejsca(nNum, nDen);
        const Currency tax = dwaMiejsca(__int128(net.raw()) * vat, kE4 * kE4);
        Wartosc = dwaMiejsca(__int128((net + tax).raw()), kE4);
    } else {
        // Rounded once, the same numbers give 9.4525 * 1.23 = 11.626575, so 11.63, a hundredth
        // more than with the option.
        Wartosc = dwaMiejsca(nNum * (kE4 + vat), nDen * kE4);
    }
    CenaBazowa = Currency::fromInt(r->Obrot).dividedBy(Currency::fromInt(1000));
    Odchylenie = v;
    OdchylenieProc = proc;
    return true;
}

// Lowers the given selling price by the contractor's rule of kind 108; VAT plays no part. Without
// a rule it returns false and Wartosc keeps its old value.
bool TRabatyKontrah::DajOdchylenieCenDystrDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, Currency CenaSprz, Currency &Wartosc)
{
    const std::optional<Regula> r = regula(quOdchylenieCenDystr, m_odchylenia, aPozTowID, aKontrahID);
    if (!r)
        return false;
    const __int128 rw = r->RabatWartosc.raw();
    const bool proc = r->RabatProcentowy == 1;
    const __int128 p = CenaSprz.raw();
    // For a price of 20.00, p is 200000: 10% (rw 10000000) gives 18.00, and an amount of 1.50 (rw
    // 1500000) gives (20000000 - 1500000) / 1000000 = 18.50.
    if (proc)
        Wartosc = dwaMiejsca(p * (kE8 - rw), kE4 * kE8);
    else
        Wartosc = dwaMiejsca(p * 100 - rw, kE6);
    return true;
}

namespace {

// The rule of one kind ("2" item, "3" goods group, "102" goods kind) of the look-up's row.
bool takeRule(const db::SqlQuery &q, const char *kind, bool &Procentowy, Currency &Wartosc)
{
    const QString proc = QStringLiteral("proc") + QLatin1String(kind);
    const QString wartosc = QStringLiteral("wartosc") + QLatin1String(kind);
    // The left joins give nulls where no rule exists. The outputs are then left untouched, so the
    // caller can try the next kind.
    if (q.isNull(proc) || q.isNull(wartosc))
        return false;
    Procentowy = q.integer(proc) != 0;
    Wartosc = WartoscRabatu(q.currency(wartosc));
    return true;
}

} // namespace

// The statement returns a row for any existing item, with or without rules. TypPozTow is therefore
// set even when the result is false for lack of a discount; it stays unchanged only if the item is
// not found.
bool TRabatyKontrah::DajRabatDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, bool &Procentowy, Currency &Wartosc,
                                       qint32 &TypPozTow)
{
    db::SqlQuery &q = quRabatPozTow.on(OraSession());
    q.bind(QStringLiteral(":KontrahID"), aKontrahID).bind(QStringLiteral(":PozTowID"), aPozTowID);
    run(q);
    if (!q.next())
        return false;
    TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    // The order sets the priority: a rule for the item itself hides the one for its goods group,
    // and the two are never added up.
    return takeRule(q, "2", Procentowy, Wartosc) || takeRule(q, "3", Procentowy, Wartosc);
}

// Takes the customer group's ID in place of the contractor's, and falls back to a goods-kind rule
// when neither the item nor its goods group has one.
bool TRabatyKontrah::DajRabatGrupaKontrahDlaPozTow(qint32 aPozTowID, qint32 aGrupaKontrahID, bool &Procentowy,
                                                   Currency &Wartosc, qint32 &TypPozTow)
{
    db::SqlQuery &q = quRabatGrupaKontrah.on(OraSession());
    q.bind(QStringLiteral(":KontrahID"), aGrupaKontrahID).bind(QStringLiteral(":PozTowID"), aPozTowID);
    run(q);
    if (!q.next())
        return false;
    TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    return takeRule(q, "2", Procentowy, Wartosc) || takeRule(q, "3", Procentowy, Wartosc)
        || takeRule(q, "102", Procentowy, Wartosc);
}

} // namespace vask::discounts
