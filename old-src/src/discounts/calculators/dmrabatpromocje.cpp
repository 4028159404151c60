/*
 * Finds the timed promotion that applies to an item at a given moment and quantity, and tells
 * whether a contractor is shut out of promotions. GetRabatPromo4PozTow resolves the item's goods
 * group, asks for the item's promotion rows, falls back to the group's, and picks one row with
 * PorownajPromocje. The database answers pass through maps that are consulted only while
 * OdczytyRazNaObliczenie is on. dodajOdczyty fills the same maps in advance, so its keys and
 * filters have to match those of the single look-ups; a key that differs is simply not found and
 * costs a query.
 */
#include "discounts/calculators/dmrabatpromocje.h"

#include "discounts/discountlog.h"
#include "discounts/discountparameters.h"
#include "discounts/discountround.h"

#include <exception>

namespace vask::discounts {

namespace {

// The rows are filtered by the database; the weekday is the ISO day number,
// whose bit D - 1 in Dni stands for that day.
const QString kRabatSql = QStringLiteral(
    "select R.ID, R.RabatWartosc, R.RabatProcentowy from Rabaty R "
    "where (coalesce(R.Dni,0) & (1 << (extract(isodow from cast(:Data1 as timestamp))::integer - 1))) <> 0 "
    "and ((cast(:Data2 as timestamp)::time between R.GodzOd::time and R.GodzDo::time) "
    "     or R.GodzOd::time = R.GodzDo::time) "
    "and cast(:Data3 as timestamp) between R.DataOd and R.DataDo "
    "and R.KontrahTyp = 0 and R.Typ = :Typ and R.PozTowID = :PozTowID "
    "and coalesce(R.RabatOd,0) <= :Ilosc ");

QString fmt(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm ")); }

} // namespace

// oqRabat and oqRabatID share one filter and differ in the tail: the first takes rows without
// options, the second one row by its ID whatever its Opcje. A change to the common filter belongs
// in the SQL of dodajOdczyty too, or the two ways of reading would disagree.
TdmRabatPromocje::TdmRabatPromocje()
    : oqRabat(kRabatSql + QStringLiteral("and coalesce(R.Opcje,0) = 0 order by R.ID")),
      oqRabatID(kRabatSql + QStringLiteral(" and R.ID = :RabatID order by R.ID")),
      oqPT(QStringLiteral("select GrupaID from PozTow where ID = :ID")),
      oqKontrahentBezPromocji(QStringLiteral("select ID from Kontrahent where ID = :ID and (coalesce(Opcje,0) & 16384) = 16384"))
{
    // Read once per object, so a setting changed later is not seen by a module that already
    // exists.
    FPromocjeTylkoDlaKontrahentowBezRabatu = TDiscountParameters::PromocjeTylkoDlaKontrahBezRabatu();
}

TdmRabatPromocje::TdmRabatPromocje(const QSqlDatabase &aOraSession)
    : TdmRabatAbstract(aOraSession),
      oqRabat(kRabatSql + QStringLiteral("and coalesce(R.Opcje,0) = 0 order by R.ID")),
      oqRabatID(kRabatSql + QStringLiteral(" and R.ID = :RabatID order by R.ID")),
      oqPT(QStringLiteral("select GrupaID from PozTow where ID = :ID")),
      oqKontrahentBezPromocji(QStringLiteral("select ID from Kontrahent where ID = :ID and (coalesce(Opcje,0) & 16384) = 16384"))
{
    FPromocjeTylkoDlaKontrahentowBezRabatu = TDiscountParameters::PromocjeTylkoDlaKontrahBezRabatu();
}

TdmRabatPromocje::~TdmRabatPromocje() = default;

bool TdmRabatPromocje::GetPromocjeTylkoDlaKontrahentowBezRabatu()
{
    logOverall(QStringLiteral(".GetPromocjeTylkoDlaKontrahentowBezRabatu"));
    return FPromocjeTylkoDlaKontrahentowBezRabatu;
}

// The query gives a row only when the contractor exists and has the bit set, so the presence of a
// row is the whole answer. An unknown contractor or a null Opcje counts as not excluded.
bool TdmRabatPromocje::NiePodlegaPromocjom(qint32 aKontrahentID)
{
    logOverall(QStringLiteral(".NiePodlegaPromocjom"));
    if (odczytyRaz()) {
        const auto it = m_bezPromocji.find(aKontrahentID);
        if (it != m_bezPromocji.end())
            return it->second;
    }
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = oqKontrahentBezPromocji.on(db);
    q.bind(QStringLiteral(":ID"), aKontrahentID);
    openQuery(db, q);
    const bool bez = q.next();
    if (odczytyRaz())
        m_bezPromocji[aKontrahentID] = bez;
    return bez;
}

bool TdmRabatPromocje::UstawPozTow(qint32 PozTowID, qint32 &GrupaID)
{
    logOverall(QStringLiteral(".UstawPozTow"));
    GrupaID = 0;
    // Empty means that the item does not exist, which is a different answer from an item in group
    // 0.
    std::optional<qint32> grupa;
    // end() stands for both cases that need a query: answers are not being kept, or this item has
    // not been read yet.
    const auto it = odczytyRaz() ? m_grupy.find(PozTowID) : m_grupy.end();
    if (it != m_grupy.end()) {
        grupa = it->second;
    } else {
        const QSqlDatabase db = GetSession();
        db::SqlQuery &q = oqPT.on(db);
        q.bind(QStringLiteral(":ID"), PozTowID);
        openQuery(db, q);
        if (q.next())
            grupa = qint32(q.integer(0));
        // A missing item is remembered too, so it is not queried again for the next position.
        if (odczytyRaz())
            m_grupy[PozTowID] = grupa;
    }
    if (!grupa)
        return false;
    GrupaID = *grupa;
    return true;
}

// Fills rows in ascending ID order, which decides ties later, and returns whether there are any.
bool TdmRabatPromocje::UstawRabat(qint32 PozTowID, int PozTowTyp, qint32 aRabatId, Currency Ilosc, const QDateTime &Data,
                                  std::vector<Promocja> &rows)
{
    logOverall(QStringLiteral(".UstawRabat"));
    logDetailed(QStringLiteral(".UstawRabat: Data -> %1, PozTowID -> %2, Ilosc -> %3, Typ -> %4, RabatID -> %5")
                    .arg(fmt(Data))
                    .arg(PozTowID)
                    .arg(Ilosc.toDecimalString(4))
                    .arg(PozTowTyp)
                    .arg(aRabatId));
    // Every aRabatId of 0 or less becomes 0, as all of them mean that no promotion is named. The
    // moment is kept as the text that bindableValue gives, because dodajOdczyty builds its keys
    // from the same text.
    const KluczPromocji klucz{PozTowTyp, PozTowID, aRabatId > 0 ? aRabatId : 0, Ilosc, db::bindableValue(Data).toString()};
    if (odczytyRaz()) {
        const auto it = m_promocje.find(klucz);
        if (it != m_promocje.end()) {
            rows = it->second;
            return !rows.empty();
        }
    }
    // Promotions with options (triggered by their barcode) only when named.
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = (aRabatId <= 0 ? oqRabat : oqRabatID).on(db);
    q.bind(QStringLiteral(":Data1"), Data).bind(QStringLiteral(":Data2"), Data).bind(QStringLiteral(":Data3"), Data);
    q.bind(QStringLiteral(":Typ"), PozTowTyp).bind(QStringLiteral(":PozTowID"), PozTowID).bind(QStringLiteral(":Ilosc"), Ilosc);
    // Only oqRabatID has this placeholder in its text.
    if (aRabatId > 0)
        q.bind(QStringLiteral(":RabatID"), aRabatId);
    openQuery(db, q);
    rows.clear();
    while (q.next())
        rows.push_back({WartoscRabatu(q.currency(QStringLiteral("rabatwartosc"))),
                        q.integer(QStringLiteral("rabatprocentowy")) == 1});
    // An empty list is stored as well, so "no promotion" is also a known answer.
    if (odczytyRaz())
        m_promocje[klucz] = rows;
    return !rows.empty();
}

// The maps are emptied on switching on and on switching off, so no answer outlives the calculation
// it was read for.
void TdmRabatPromocje::OdczytyRazNaObliczenie(bool on)
{
    TdmRabatAbstract::OdczytyRazNaObliczenie(on);
    m_bezPromocji.clear();
    m_grupy.clear();
    m_promocje.clear();
}

void TdmRabatPromocje::dodajOdczyty(TOdczytZbiorczy &krok, qint32 aKontrahentID,
                                    const QList<std::pair<qint32, Currency>> &pozycje, qint32 aRabatId, const QDateTime &Data)
{
    // A row stores true. The closing callback uses try_emplace, which leaves an existing answer
    // alone and adds false only where no row came.
    krok.add(QStringLiteral("select ID from Kontrahent where ID = $1::integer and (coalesce(Opcje,0) & 16384) = 16384"),
             {QStringLiteral("id")}, {QString::number(aKontrahentID)},
             [this, aKontrahentID](const TWierszZbiorczy &) { m_bezPromocji[aKontrahentID] = true; },
             [this, aKontrahentID] { m_bezPromocji.try_emplace(aKontrahentID, false); });
    // Two parallel lists: the SQL pairs them again by index through unnest, so they must stay
    // equal in length and order.
    QList<qint32> towary;
    QList<Currency> ilosci;
    for (const auto &[towar, ilosc] : pozycje) {
        towary << towar;
        ilosci << ilosc;
    }
    krok.add(QStringLiteral("select ID, GrupaID from PozTow where ID = any($1::integer[])"),
             {QStringLiteral("id"), QStringLiteral("grupaid")}, {db::arrayValue(towary)},
             [this](const TWierszZbiorczy &w) {
                 m_grupy[qint32(w.integer(QStringLiteral("id")))] = qint32(w.integer(QStringLiteral("grupaid")));
             },
             [this, towary] {
                 // Items that gave no row get an empty optional, which UstawPozTow reads as a
                 // missing item.
                 for (qint32 t : towary)
                     m_grupy.try_emplace(t);
             });
    // Each position's item promotions and its goods group's, filtered as the
    // look-up filters them; a candidate without a row comes with a null ID.
    const QString data = db::bindableValue(Data).toString();
    // $4 occurs in the SQL only when a promotion is named, and the parameter list below grows by
    // the same condition.
    const QString wybor = aRabatId > 0 ? QStringLiteral("and R.ID = $4::integer") : QStringLiteral("and coalesce(R.Opcje,0) = 0");
    // Items 10 and 11 of group 5, both with quantity 2, give the candidates (2, 10, 2), (2, 11, 2)
    // and (3, 5, 2). Without the distinct, the group's rows would come once per item and be
    // appended twice. A missing item asks for group 0, as GetRabatPromo4PozTow does.
    const QString sql = QStringLiteral(
        "select c.typ as k_typ, c.poz as k_poz, c.il as k_il, R.ID, R.RabatWartosc, R.RabatProcentowy "
        "from (select distinct v.typ, v.poz, p.il from unnest($2::integer[], $3::numeric[]) p(id, il) "
        "      left join PozTow pt on pt.ID = p.id "
        "      cross join lateral (values (2, p.id), (3, coalesce(pt.GrupaID, 0))) v(typ, poz)) c "
        "left join Rabaty R on R.KontrahTyp = 0 and R.Typ = c.typ and R.PozTowID = c.poz "
        "and (coalesce(R.Dni,0) & (1 << (extract(isodow from cast($1 as timestamp))::integer - 1))) <> 0 "
        "and ((cast($1 as timestamp)::time between R.GodzOd::time and R.GodzDo::time) "
        "     or R.GodzOd::time = R.GodzDo::time) "
        "and cast($1 as timestamp) between R.DataOd and R.DataDo "
        "and coalesce(R.RabatOd,0) <= c.il %1 "
        "order by c.typ, c.poz, c.il, R.ID").arg(wybor);
    QVariantList params = {data, db::arrayValue(towary), db::arrayValue(ilosci)};
    if (aRabatId > 0)
        params << QString::number(aRabatId);
    const qint32 rabatId = aRabatId > 0 ? aRabatId : 0;
    krok.add(sql,
             {QStringLiteral("k_typ"), QStringLiteral("k_poz"), QStringLiteral("k_il"), QStringLiteral("id"),
              QStringLiteral("rabatwartosc"), QStringLiteral("rabatprocentowy")},
             params, [this, rabatId, data](const TWierszZbiorczy &w) {
                 // operator[] creates the list even for a row with a null ID, so a candidate
                 // without promotions is kept as an empty list and not asked for again.
                 std::vector<Promocja> &rows =
                     m_promocje[{qint32(w.integer(QStringLiteral("k_typ"))), qint32(w.integer(QStringLiteral("k_poz"))),
                                 rabatId, w.currency(QStringLiteral("k_il")), data}];
                 if (!w.isNull(QStringLiteral("id")))
                     rows.push_back({WartoscRabatu(w.currency(QStringLiteral("rabatwartosc"))),
                                     w.integer(QStringLiteral("rabatprocentowy")) == 1});
             });
}

bool TdmRabatPromocje::PorownajPromocje(Currency R1, bool P1, Currency R2, bool P2, Currency C)
{
    // The rule of PorownajRabaty with the held promotion first.
    int r;
    // Two discounts of the same kind compare by value, without the price.
    if (P1 == P2) {
        r = R1 > R2 ? 1 : (R1 < R2 ? -1 : 0);
    } else {
        // Different kinds are compared by the price they leave, where the lower price is the
        // larger discount. On 40.00, a held 10% leaves 36.00 and a candidate of 5.00 leaves 35.00,
        // so the candidate wins; on 60.00 they leave 54.00 and 55.00, and the held one stays.
        const auto price = [&](Currency v, bool proc) { return proc ? C - PercentOf2(C, v) : C - v; };
        const Currency c1 = price(R1, P1);
        const Currency c2 = price(R2, P2);
        r = c2 > c1 ? 1 : (c2 < c1 ? -1 : 0);
    }
    return r < 0;
}

void TdmRabatPromocje::GetRabatPromo4PozTow(const QDateTime &Data, qint32 PozTowID, Currency Ilosc,
                                            Currency &RabatWartosc, bool &RabatProc)
{
    logOverall(QStringLiteral(".GetRabatPromo4PozTow"));
    RabatWartosc = Currency();
    RabatProc = true;
    try {
        qint32 grupa = 0;
        // The result is not needed: for a missing item grupa stays 0 and the search goes on.
        UstawPozTow(PozTowID, grupa);
        std::vector<Promocja> rows;
        // The group is asked only when the item has no row at all; a larger group promotion does
        // not displace an item's own.
        if (!UstawRabat(PozTowID, 2, RabatId(), Ilosc, Data, rows))
            UstawRabat(grupa, 3, RabatId(), Ilosc, Data, rows);
        if (!rows.empty()) {
            // Without a current position the price is 0, and then a positive amount beats a
            // percentage, since it leaves a price below 0.
            const Currency cena = Pozycje() && Pozycje()->Active() && Pozycje()->RecNo() >= 0
                ? Pozycje()->AsCurrency(QStringLiteral("CenaBezRabatu"))
                : Currency();
            // The search starts from the lowest ID, so among equal discounts the oldest ID is
            // kept.
            Promocja held = rows.front();
            for (size_t i = 1; i < rows.size(); ++i)
                if (PorownajPromocje(held.wartosc, held.proc, rows[i].wartosc, rows[i].proc, cena))
                    held = rows[i];
            RabatWartosc = held.wartosc;
            RabatProc = held.proc;
        }
    } catch (const std::exception &e) {
        // An error gives the same answer as no promotion; only the log tells the two apart.
        RabatWartosc = Currency();
        RabatProc = true;
        ZapiszLog(Name() + QStringLiteral(".GetRabatPromo4PozTow: ") + QString::fromUtf8(e.what()));
    }
    logDetailed(QStringLiteral(".GetRabatPromo4PozTow: Data -> %1, PozTowID -> %2, Ilosc -> %3, RabatWartosc -> %4, RabatProc -> %5")
                    .arg(fmt(Data))
                    .arg(PozTowID)
                    .arg(Ilosc.toDecimalString(4), RabatWartosc.toDecimalString(4),
                         RabatProc ? QStringLiteral("True") : QStringLiteral("False")));
}

} // namespace vask::discounts
