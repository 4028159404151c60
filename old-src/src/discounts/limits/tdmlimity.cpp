/*
 * Works out how much of an item a customer, car and driver may still buy, lowers one-time limits
 * after a sale, and keeps the edit buffers for predefined limit sets. GetLimit4PozTow runs each
 * given owner through zastosujZrodlo, which reads its limit rows and consumption and lets them
 * push one shared Biegnacy downwards, so the tightest limit wins. The predefined sets follow
 * another path: open a set, change its rows in memory, then write them together in
 * ZapiszLimityPreDef. Both paths take their connection from GetSession.
 */
#include "discounts/limits/tdmlimity.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QList>

#include <exception>

namespace vask::discounts::limits {

namespace {

// An arithmetic error the rules pass over, left in the error log.
void zapiszPominiety(const char *operacja, const std::exception &e)
{
    AppendLogLine(QStringLiteral("Limity.%1: %2").arg(QLatin1String(operacja), QString::fromUtf8(e.what())),
                  QStringLiteral("vask_err.log"));
}

// Opens a query for reading and turns a reported failure into a DbException, so callers never go
// on to read rows from a failed query.
void otworz(const QSqlDatabase &db, db::SqlQuery &q)
{
    if (!db::execTolerated(db, q))
        throw db::DbException(q.error());
}

// The consumption of one source: "M", "W" and "D" rows from the starts of the month,
// of the week of the month and of the day. Documents of kinds 3 and 4 only.
QString zuzycieSql(const QString &kolumna, bool pozycja)
{
    // Amounts are stored in hundredths: a kwota sum of 12345 becomes 123.4500. The quantity sum is
    // added only for a single item and is left unscaled here.
    const QString sumy = pozycja
        ? QStringLiteral("coalesce(sum(p.ilosc), 0) p1, round(coalesce(sum(p.kwota), 0) / 100.0, 4) p2")
        : QStringLiteral("round(coalesce(sum(p.kwota), 0) / 100.0, 4) p2");
    const QString warunek = pozycja ? QStringLiteral(" and p.poztowid = :poztowid") : QString();
    QStringList czesci;
    for (const char *okres : {"M", "W", "D"}) {
        // Each part of the union gets its own placeholder, :odM, :odW or :odD, which
        // zastosujZrodlo must bind. The column name is pasted in as text, so it has to come from
        // code and not from input.
        const QString od = QStringLiteral(":od%1").arg(QLatin1String(okres));
        czesci << QStringLiteral("select '%1' p3, %2 from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
                                 " where n.typdok in (3, 4) and n.%3 = :id and n.data > %4%5")
                      .arg(QLatin1String(okres), sumy, kolumna, od, warunek);
    }
    return czesci.join(QStringLiteral(" union all "));
}

} // namespace

// Consumption of one owner, either for a single item or for all goods together, keyed by the
// period letter from zuzycieSql.
struct TdmLimity::Zuzycie
{
    bool ilosc = false;     // the query has the quantity sum
    QHash<QString, std::pair<Currency, Currency>> okresy; // p3 -> (p1, p2)
};

// One row of the limity table. For a "J" row only pozostaly counts; other rows use the four
// periodic and per-sale amounts. Zero in typ, grupa and poztow together means the row covers all
// goods.
struct TdmLimity::Wiersz
{
    QString jednOdn;
    QString ilWar;
    Currency pozostaly, mies, tyg, dzienny, jednorazowy;
    qint64 typ = 0, grupa = 0, poztow = 0;
};

// The two running limits, one ceiling at the item's price.
struct TdmLimity::Biegnacy
{
    // Both ceilings start at kBrakLimitu, so an owner without rows leaves them there and
    // GetLimit4PozTow can tell that nothing was applied.
    Currency ilosc = kBrakLimitu;
    Currency wartosc = kBrakLimitu;
    Currency cena;

    // Lowers the ceilings to the given amount, never raising them, and recomputes the other one
    // from the price. At price 5, a quantity limit of 10 gives 10 and 50; a value limit of 30 then
    // gives 6 and 30. Any kind other than "I" is treated as a value.
    void obniz(const QString &rodzaj, Currency a)
    {
        // An overused limit gives a negative remainder, which counts as nothing left.
        if (a < Currency())
            a = Currency();
        if (rodzaj == QLatin1String("I")) {
            if (a < ilosc) {
                ilosc = a;
                wartosc = a.multipliedBy(cena, 4);
            }
        } else if (a < wartosc) {
            wartosc = a;
            try {
                // A price of zero would make the division impossible, so a value limit then allows
                // no quantity.
                ilosc = cena > Currency() ? a.dividedBy(cena, 4) : Currency();
            } catch (const std::exception &e) {
                // The quantity falls to 0 on an arithmetic error: the tighter limit, never a wider one.
                zapiszPominiety("GetLimit4PozTow", e);
                ilosc = Currency();
            }
        }
    }

    // Applies one row to the running ceilings. A one-time row holds its own remainder, kept
    // current by DecLimit4PozTow. A renewable row first applies the per-sale amount, then for day,
    // week and month the limit less the consumption: a daily limit of 100 with 30 used leaves 70.
    void zastosuj(const Wiersz &w, const Zuzycie &z, bool paliwo)
    {
        if (w.jednOdn == QLatin1String("J")) {
            obniz(w.ilWar, w.pozostaly);
            return;
        }
        obniz(w.ilWar, w.jednorazowy);
        const std::pair<const char *, Currency> okresy[] = {{"D", w.dzienny}, {"W", w.tyg}, {"M", w.mies}};
        for (const auto &[okres, limit] : okresy) {
            const auto it = z.okresy.constFind(QLatin1String(okres));
            // A period missing from the result is taken as fully used up, not as unlimited.
            if (it == z.okresy.cend()) {
                obniz(w.ilWar, Currency());
                continue;
            }
            Currency zuzyte;
            if (w.ilWar == QLatin1String("W")) {
                zuzyte = it->second;
            } else {
                // A quantity limit cannot be checked against a consumption read without
                // quantities; the exception keeps the zero placeholder in it->first from passing
                // as no consumption.
                if (!z.ilosc)
                    throw ELimity(QStringLiteral("Brak ilości w zużyciu"));
                // Fuel quantities are summed in hundredths and need converting before they are
                // compared with the limit; other goods are used as summed.
                zuzyte = paliwo ? it->first.hundredthsToValue() : it->first;
            }
            obniz(w.ilWar, limit - zuzyte);
        }
    }
};

TdmLimity::TdmLimity() = default;

TdmLimity::TdmLimity(const QSqlDatabase &session) : m_session(session) {}

TdmLimity::~TdmLimity() = default;

void TdmLimity::SetSession(const QSqlDatabase &session)
{
    m_session = session;
}

// A session set on this object wins over the one of the main data module. With neither, the result
// is a default-constructed, invalid connection.
QSqlDatabase TdmLimity::GetSession() const
{
    if (m_session)
        return *m_session;
    if (db::dmMainODAC)
        return db::dmMainODAC->GetSession();
    return {};
}

// The date comes from m_today when that is set, otherwise from the database server, so that
// workstations with different clocks agree on the period starts. The local clock is the last
// resort.
QDate TdmLimity::today()
{
    if (m_today)
        return m_today();
    const auto d = db::SqlQuery::scalar(GetSession(), QStringLiteral("select current_date"));
    return d ? d->toDate() : QDate::currentDate();
}

// With a positive id the type, group and price are read from the database and replace what the
// caller passed. Otherwise the caller's values are used as they are, which lets limits be asked
// for without a concrete item.
void TdmLimity::PobierzDanePozTow(int aPozTowID, int &aTypPozTow, int &aGrupaID, Currency &aCenaSprz)
{
    if (aPozTowID > 0) {
        const QSqlDatabase db = GetSession();
        db::SqlQuery q(db, QStringLiteral("select typpoztow, grupaid, round(coalesce(cenasprzedazy, 0) / 100.0, 4) cena"
                                          " from poztow where id = :id"));
        q.bind(QStringLiteral(":id"), aPozTowID);
        otworz(db, q);
        if (!q.next())
            throw ELimity(QStringLiteral("Nie odnaleziono wskazanej pozycji towarowej"));
        aTypPozTow = int(q.integer(QStringLiteral("typpoztow")));
        aGrupaID = int(q.integer(QStringLiteral("grupaid")));
        aCenaSprz = q.currency(QStringLiteral("cena"));
    }
    // Type 4 shares the limits of type 2, whether it was read here or passed in.
    if (aTypPozTow == 4)
        aTypPozTow = 2;
}

// Applies the rows of one source; false when the source has none.
bool TdmLimity::zastosujZrodlo(const QString &kolumna, const QString &kolumnaDok, int id, int pozTowId, int typ, int grupa, Biegnacy &b)
{
    // The owner's column is named differently in the two tables, for example autoid in limity and
    // idauto in the document headers, hence the two column arguments.
    const QSqlDatabase db = GetSession();
    db::SqlQuery q(db, QStringLiteral("select * from limity where %1 = :id order by id").arg(kolumna));
    q.bind(QStringLiteral(":id"), id);
    otworz(db, q);
    QList<Wiersz> wiersze;
    while (q.next()) {
        Wiersz w;
        w.jednOdn = q.text(QStringLiteral("typ_jedn_odn"));
        w.ilWar = q.text(QStringLiteral("typ_il_war"));
        w.pozostaly = q.currency(QStringLiteral("limit_jedn_pozostaly"));
        w.mies = q.currency(QStringLiteral("limit_mies"));
        w.tyg = q.currency(QStringLiteral("limit_tyg"));
        w.dzienny = q.currency(QStringLiteral("limit_dzienny"));
        w.jednorazowy = q.currency(QStringLiteral("limit_jednorazowy"));
        w.typ = q.integer(QStringLiteral("typpoztow"));
        w.grupa = q.integer(QStringLiteral("grupapoztowid"));
        w.poztow = q.integer(QStringLiteral("poztowid"));
        wiersze << w;
    }
    // Leaving here spares the consumption queries for an owner without limits and lets the caller
    // count it for the fallback.
    if (wiersze.isEmpty())
        return false;

    const QDate dzis = today();
    const QDate miesiac(dzis.year(), dzis.month(), 1);
    // Weeks are counted from the first of the month, not from Monday. On the 17th, (17 - 1) / 7 is
    // 2, so the week starts 14 days after the 1st, on the 15th; the 29th starts a short fifth
    // week.
    const QDate tydzien = miesiac.addDays(7 * ((dzis.day() - 1) / 7));
    // Reads the three periods for this owner, either for the item alone or for all goods. The
    // ilosc flag records which of the two it was, because in the second case the quantity is only
    // a placeholder.
    auto zuzycie = [&](bool pozycja) {
        db::SqlQuery z(db, zuzycieSql(kolumnaDok, pozycja));
        z.bind(QStringLiteral(":id"), id);
        if (pozycja)
            z.bind(QStringLiteral(":poztowid"), pozTowId);
        z.bind(QStringLiteral(":odM"), miesiac.startOfDay());
        z.bind(QStringLiteral(":odW"), tydzien.startOfDay());
        z.bind(QStringLiteral(":odD"), dzis.startOfDay());
        otworz(db, z);
        Zuzycie wynik;
        wynik.ilosc = pozycja;
        while (z.next()) {
            if (pozycja)
                wynik.okresy.insert(z.text(QStringLiteral("p3")), {z.currency(QStringLiteral("p1")), z.currency(QStringLiteral("p2"))});
            else
                wynik.okresy.insert(z.text(QStringLiteral("p3")), {Currency(), z.currency(QStringLiteral("p2"))});
        }
        return wynik;
    };
    // The type, group and item rows below are measured against the item's own consumption; only
    // the all-goods row uses the total.
    const Zuzycie pozycji = zuzycie(true);
    const Zuzycie wszystkiego = zuzycie(false);
    const bool paliwo = typ == 1;

    // Finds the first matching row, and since the rows are read in id order, the lowest id wins
    // among duplicates. The pointer refers into wiersze, so that list must not change while it is
    // in use.
    auto pierwszy = [&](auto pasuje) -> const Wiersz * {
        for (const Wiersz &w : wiersze)
            if (pasuje(w))
                return &w;
        return nullptr;
    };
    bool znaleziony = false;
    if (const Wiersz *w = pierwszy([](const Wiersz &w) { return w.typ == 0 && w.grupa == 0 && w.poztow == 0; })) {
        // An error while applying the all-goods row leaves it not found and the check goes on. A
        // quantity limit on all goods always fails here: the all-goods consumption has no quantity.
        try {
            b.zastosuj(*w, wszystkiego, paliwo);
            znaleziony = true;
        } catch (const ELimity &) {
        } catch (const std::exception &e) {
            zapiszPominiety("GetLimit4PozTow", e);
        }
    }
    // The matches are not exclusive: all-goods, type, group and item rows are applied one after
    // another, and each can only tighten the result.
    if (const Wiersz *w = pierwszy([&](const Wiersz &w) { return w.typ == typ; })) {
        b.zastosuj(*w, pozycji, paliwo);
        znaleziony = true;
    }
    if (const Wiersz *w = pierwszy([&](const Wiersz &w) { return w.grupa == grupa; })) {
        b.zastosuj(*w, pozycji, paliwo);
        znaleziony = true;
    }
    if (const Wiersz *w = pierwszy([&](const Wiersz &w) { return w.poztow == pozTowId; })) {
        b.zastosuj(*w, pozycji, paliwo);
        znaleziony = true;
    }
    // Once an owner has any limit, goods outside its limits cannot be sold to it.
    if (!znaleziony)
        b.obniz(QStringLiteral("W"), Currency());
    // True even when no row covered the item: the owner does have limits, so it must not count
    // towards the fallback.
    return true;
}

// Computes the remaining quantity and value for one item over all given owners. The customer is
// mandatory; a car or driver id of 0 leaves that owner out. When no limit row exists for any of
// them, both results stay at kBrakLimitu unless the fallback below applies.
void TdmLimity::GetLimit4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                                Currency &aLimitIlosci, Currency &aLimitWartosci,
                                int aTypPozTow, int aGrupaID, Currency aCenaSprz)
{
    // Has to come before the price is copied into b, because it may replace the price, type and
    // group.
    PobierzDanePozTow(aPozTowID, aTypPozTow, aGrupaID, aCenaSprz);
    Biegnacy b;
    b.cena = aCenaSprz;
    if (aKontrahID == 0)
        throw ELimity(QStringLiteral("Podano nieprawidłowy identyfiaktor kontrahenta"));
    // Counts the owners that were checked and have no limit rows. An owner that was not given is
    // not counted.
    int bezLimitow = 0;
    if (!zastosujZrodlo(QStringLiteral("kontrahid"), QStringLiteral("kontrahid"), aKontrahID, aPozTowID, aTypPozTow, aGrupaID, b))
        ++bezLimitow;
    if (aAutoID > 0 && !zastosujZrodlo(QStringLiteral("autoid"), QStringLiteral("idauto"), aAutoID, aPozTowID, aTypPozTow, aGrupaID, b))
        ++bezLimitow;
    if (aKierowcaID != 0 && !zastosujZrodlo(QStringLiteral("kierowcaid"), QStringLiteral("idkierowca"), aKierowcaID, aPozTowID, aTypPozTow, aGrupaID, b))
        ++bezLimitow;
    aLimitIlosci = b.ilosc;
    aLimitWartosci = b.wartosc;

    // The fallback needs a car or a driver besides the customer, and no limits on any of them.
    // Customer and car without rows give 2 and qualify; a customer alone gives 1 and does not, so
    // its results stay at kBrakLimitu.
    const bool fallback = bezLimitow == 3
        || (bezLimitow == 2 && aAutoID > 0 && aKierowcaID <= 0)
        || (bezLimitow == 2 && aKierowcaID > 0 && aAutoID <= 0);
    if (fallback) {
        TRegAccess reg(std::make_shared<FixedSession>(GetSession()));
        reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        const int ile = reg.ReadIntegerEx(QStringLiteral("BO"), QStringLiteral("LimitJesliBrakLimituKK"), 0);
        // A positive setting becomes the quantity limit, with the value set to 0. Otherwise the
        // untouched quantity is turned from kBrakLimitu into 0.
        if (ile > 0) {
            aLimitIlosci = Currency::fromInt(ile);
            aLimitWartosci = Currency();
        }
        if (aLimitIlosci == kBrakLimitu)
            aLimitIlosci = Currency();
    }
}

// Runs the whole calculation and drops the value. A caller that needs both numbers should call
// GetLimit4PozTow once, as each of these two shortcuts repeats all its queries.
Currency TdmLimity::GetLimitIlosc4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                                         int aTypPozTow, int aGrupaID, Currency aCenaSprz)
{
    Currency ilosc, wartosc;
    GetLimit4PozTow(aPozTowID, aKontrahID, aAutoID, aKierowcaID, ilosc, wartosc, aTypPozTow, aGrupaID, aCenaSprz);
    return ilosc;
}

Currency TdmLimity::GetLimitWartosc4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                                           int aTypPozTow, int aGrupaID, Currency aCenaSprz)
{
    Currency ilosc, wartosc;
    GetLimit4PozTow(aPozTowID, aKontrahID, aAutoID, aKierowcaID, ilosc, wartosc, aTypPozTow, aGrupaID, aCenaSprz);
    return wartosc;
}

// Takes a sale off the one-time limits of the given owners; periodic limits need no update, as
// their consumption is read from documents. If one difference is zero it is derived from the
// other: value 20 at price 5 gives quantity 4, so "W" rows drop by 20 and "I" rows by 4. Negative
// differences give the amounts back.
void TdmLimity::DecLimit4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                                Currency aIloscDiff, Currency aWartoscDiff,
                                int aTypPozTow, int aGrupaID, Currency aCenaSprz)
{
    if (aIloscDiff == Currency() && aWartoscDiff == Currency())
        return;
    PobierzDanePozTow(aPozTowID, aTypPozTow, aGrupaID, aCenaSprz);
    if (aIloscDiff == Currency()) {
        try {
            aIloscDiff = aCenaSprz == Currency() ? Currency() : aWartoscDiff.dividedBy(aCenaSprz, 4);
        } catch (const std::exception &e) {
            // The value rows are still lowered; a quantity that cannot be worked out lowers none.
            zapiszPominiety("DecLimit4PozTow", e);
            aIloscDiff = Currency();
        }
    } else if (aWartoscDiff == Currency()) {
        aWartoscDiff = aIloscDiff.multipliedBy(aCenaSprz, 4);
    }
    // A relative update, so concurrent sales from one pool do not lose each other's amounts.
    const QSqlDatabase db = GetSession();
    // A row matches by any of the owners and by scope: exactly this type, this group, this item,
    // or all goods. The coalesce calls make NULL and 0 equal, so both mean that the scope column
    // is not used.
    db::SqlQuery q(db, QStringLiteral(
        "update limity set limit_jedn_pozostaly = limit_jedn_pozostaly - :diff"
        " where (kontrahid = :kontrahid or autoid = :autoid or kierowcaid = :kierowcaid)"
        "   and ((coalesce(typpoztow, 0) = :typ and coalesce(grupapoztowid, 0) = 0 and coalesce(poztowid, 0) = 0)"
        "     or (coalesce(grupapoztowid, 0) = :grupa and coalesce(typpoztow, 0) = 0 and coalesce(poztowid, 0) = 0)"
        "     or (coalesce(poztowid, 0) = :poztow and coalesce(typpoztow, 0) = 0 and coalesce(grupapoztowid, 0) = 0)"
        "     or (coalesce(typpoztow, 0) = 0 and coalesce(grupapoztowid, 0) = 0 and coalesce(poztowid, 0) = 0))"
        "   and typ_jedn_odn = 'J' and typ_il_war = :typ_il_war"));
    const std::pair<const char *, Currency> rodzaje[] = {{"W", aWartoscDiff}, {"I", aIloscDiff}};
    // The same statement runs once for value rows and once for quantity rows, each with the
    // difference in its own unit.
    for (const auto &[rodzaj, diff] : rodzaje) {
        q.bind(QStringLiteral(":diff"), diff);
        q.bind(QStringLiteral(":kontrahid"), aKontrahID);
        q.bind(QStringLiteral(":autoid"), aAutoID);
        q.bind(QStringLiteral(":kierowcaid"), aKierowcaID);
        q.bind(QStringLiteral(":typ"), aTypPozTow);
        q.bind(QStringLiteral(":grupa"), aGrupaID);
        q.bind(QStringLiteral(":poztow"), aPozTowID);
        q.bind(QStringLiteral(":typ_il_war"), QString::fromLatin1(rodzaj));
        q.run();
    }
}

// Builds the display text for a row's scope. The type takes precedence over the group, and the
// group over the item; all three at zero mean everything.
QString TdmLimity::ZakresPredef(qint64 typPozTow, qint64 grupaId, qint64 pozTowId)
{
    if (typPozTow != 0) {
        if (typPozTow == 1)
            return QStringLiteral("wszystkie paliwa");
        if (typPozTow == 8)
            return QStringLiteral("wszystkie usługi");
        return QStringLiteral("wszystkie artykuły");
    }
    // Names are loaded once, on the first row that is not limited by type, and then kept. Renamed
    // or added goods show up only after ClosePTNazwa.
    if (!m_nazwyOpen) {
        const QSqlDatabase db = GetSession();
        const std::pair<const char *, QHash<qint64, QString> *> lookups[] = {
            {"select id, nazwa from poztow order by id", &m_nazwyPozTow},
            {"select id, nazwa from grupypoztow order by id", &m_nazwyGrup}};
        for (const auto &[sql, cel] : lookups) {
            db::SqlQuery q(db, QString::fromLatin1(sql));
            otworz(db, q);
            cel->clear();
            while (q.next())
                cel->insert(q.integer(QStringLiteral("id")), q.text(QStringLiteral("nazwa")));
        }
        // Set only after both lists are read, so a failed query leads to a new load on the next
        // call.
        m_nazwyOpen = true;
    }
    // The cut to 40 characters includes the prefix, which leaves 36 for the name.
    if (grupaId != 0)
        return (QStringLiteral("gr. ") + m_nazwyGrup.value(grupaId, QStringLiteral("nieznana"))).left(40);
    if (pozTowId == 0)
        return QStringLiteral("wszystko");
    return (QStringLiteral("ar. ") + m_nazwyPozTow.value(pozTowId, QStringLiteral("nieznany"))).left(40);
}

void TdmLimity::ClosePTNazwa()
{
    m_nazwyOpen = false;
    m_nazwyPozTow.clear();
    m_nazwyGrup.clear();
}

namespace {
// The holder is a function-local static, so it exists before its first use, whatever the
// initialisation order of other globals.
std::unique_ptr<TdmLimity> &shared()
{
    static std::unique_ptr<TdmLimity> instance;
    return instance;
}
} // namespace

TdmLimity &GetDmLimity()
{
    if (!shared())
        shared() = std::make_unique<TdmLimity>();
    return *shared();
}

// References obtained from GetDmLimity are invalid after this. A later GetDmLimity builds a new
// module, without the session or error reporter set on the old one.
void DataModuleDestroy()
{
    shared().reset();
}

} // namespace vask::discounts::limits

namespace vask::discounts::limits {

namespace {

// Keeps NULL apart from zero, so an amount that was never given can be written back as NULL by
// defBound.
std::optional<Currency> defAmount(const db::SqlQuery &q, const char *col)
{
    if (q.isNull(QLatin1String(col)))
        return std::nullopt;
    return q.currency(QLatin1String(col));
}

// Amounts are bound as decimal text with four places, and a missing amount as a typed NULL.
QVariant defBound(const std::optional<Currency> &c)
{
    return c ? QVariant(c->toDecimalString(4)) : QVariant(QMetaType(QMetaType::QString));
}

// Leaves out zakres, which is only display text derived from typ, grupa and pozTow.
bool sameDefP(const LimityDefP &a, const LimityDefP &b)
{
    return a.id == b.id && a.jednOdn == b.jednOdn && a.ilWar == b.ilWar && a.pocz == b.pocz && a.mies == b.mies
        && a.tyg == b.tyg && a.dzienny == b.dzienny && a.jednorazowy == b.jednorazowy && a.typ == b.typ
        && a.grupa == b.grupa && a.pozTow == b.pozTow;
}

} // namespace

// Rereads the sets and moves the cursor to the first one, or to -1 when there are none. A caller
// that wants to keep its selection must restore it afterwards.
void TdmLimity::OpenLimityDefN()
{
    const QSqlDatabase db = GetSession();
    db::SqlQuery q(db, QStringLiteral("select * from limity_defn order by nazwa"));
    otworz(db, q);
    m_defn.clear();
    while (q.next())
        m_defn << LimityDefN{q.integer(QStringLiteral("limity_defn_id")), q.text(QStringLiteral("nazwa")),
                             q.integer(QStringLiteral("uzytkownikid"))};
    m_defnCursor = m_defn.isEmpty() ? -1 : 0;
}

void TdmLimity::OpenLimityDefP(qint64 Limity_DefN_ID)
{
    // An id of -1 stands for the set under the cursor. Without a valid cursor it becomes 0, the
    // same value that is passed for a new set.
    if (Limity_DefN_ID == -1)
        Limity_DefN_ID = m_defnCursor >= 0 && m_defnCursor < m_defn.size() && m_defn[m_defnCursor].id
            ? *m_defn[m_defnCursor].id : 0;
    const QSqlDatabase db = GetSession();
    db::SqlQuery q(db, QStringLiteral("select * from limity_defp where limity_defn_id = :limity_defn_id order by limity_defp_id"));
    q.bind(QStringLiteral(":limity_defn_id"), Limity_DefN_ID);
    otworz(db, q);
    m_defp.clear();
    while (q.next()) {
        LimityDefP r;
        r.id = q.integer(QStringLiteral("limity_defp_id"));
        r.jednOdn = q.text(QStringLiteral("typ_jedn_odn"));
        r.ilWar = q.text(QStringLiteral("typ_il_war"));
        r.pocz = defAmount(q, "limit_jedn_pocz");
        r.mies = defAmount(q, "limit_mies");
        r.tyg = defAmount(q, "limit_tyg");
        r.dzienny = defAmount(q, "limit_dzienny");
        r.jednorazowy = defAmount(q, "limit_jednorazowy");
        r.typ = q.integer(QStringLiteral("typpoztow"));
        r.grupa = q.integer(QStringLiteral("grupapoztowid"));
        r.pozTow = q.integer(QStringLiteral("poztowid"));
        r.zakres = ZakresPredef(r.typ, r.grupa, r.pozTow);
        m_defp << r;
    }
    // The snapshot is what LimityDefPModified compares with, so it has to be taken from the
    // freshly loaded rows, together with an empty list of deletions.
    m_defpSaved = m_defp;
    m_defpDeleted.clear();
}

void TdmLimity::CloseLimityDefP()
{
    m_defp.clear();
    m_defpSaved.clear();
    m_defpDeleted.clear();
}

void TdmLimity::NewLimityDefN()
{
    m_editedDefn = LimityDefN{};
}

// Copies the set, so renaming it in the editor does not touch the list.
void TdmLimity::EditLimityDefN()
{
    m_editedDefn = m_defnCursor >= 0 && m_defnCursor < m_defn.size() ? m_defn[m_defnCursor] : LimityDefN{};
}

// Stores a row in memory only. An index outside the list appends, and an empty kind becomes "W".
// The scope text is rebuilt here because the edit may have changed what it is derived from.
void TdmLimity::PostLimityDefP(LimityDefP row, int index)
{
    if (row.ilWar.isEmpty())
        row.ilWar = QStringLiteral("W");
    row.zakres = ZakresPredef(row.typ, row.grupa, row.pozTow);
    if (index < 0 || index >= m_defp.size())
        m_defp << row;
    else
        m_defp[index] = row;
}

void TdmLimity::DeleteLimityDefP(int index)
{
    if (index < 0 || index >= m_defp.size())
        return;
    // Only rows already in the database carry an id and need a delete on saving; a row added in
    // this session simply disappears.
    if (m_defp[index].id)
        m_defpDeleted << *m_defp[index].id;
    m_defp.removeAt(index);
}

// Compares by position with the loaded state. Adding a row and removing it again, or editing a
// value back, counts as unchanged, while deleting a loaded row counts as a change.
bool TdmLimity::LimityDefPModified() const
{
    if (!m_defpDeleted.isEmpty() || m_defp.size() != m_defpSaved.size())
        return true;
    for (int i = 0; i < m_defp.size(); ++i)
        if (!sameDefP(m_defp[i], m_defpSaved[i]))
            return true;
    return false;
}

// Writes the set, its deletions and its rows in one transaction. The work is done on copies of the
// set and rows, so after a failure the buffers and pending deletions are intact and the save can
// be repeated. Errors go to the reporter and give false instead of leaving as exceptions.
bool TdmLimity::ZapiszLimityPreDef()
{
    const QSqlDatabase db = GetSession();
    try {
        // A transaction already open is left to its owner.
        auto own = db::JoinedTransaction::begin(db);
        LimityDefN set = m_editedDefn;
        set.uzytkownikId = userId();
        db::SqlQuery q(db);
        if (set.id) {
            q.prepare(QStringLiteral("update limity_defn set nazwa = :nazwa, uzytkownikid = :uzytkownikid"
                                     " where limity_defn_id = :id returning limity_defn_id"));
            q.bind(QStringLiteral(":id"), *set.id);
        } else {
            q.prepare(QStringLiteral("insert into limity_defn (nazwa, uzytkownikid) values (:nazwa, :uzytkownikid)"
                                     " returning limity_defn_id"));
        }
        q.bind(QStringLiteral(":nazwa"), set.nazwa.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(set.nazwa));
        q.bind(QStringLiteral(":uzytkownikid"), set.uzytkownikId > 0 ? QVariant(set.uzytkownikId) : QVariant(QMetaType(QMetaType::LongLong)));
        q.run();
        // For a new set this supplies the id that the row inserts below depend on.
        if (q.next())
            set.id = q.integer(0);
        for (qint64 id : std::as_const(m_defpDeleted)) {
            db::SqlQuery d(db, QStringLiteral("delete from limity_defp where limity_defp_id = :id"));
            d.bind(QStringLiteral(":id"), id);
            d.run();
        }
        QList<LimityDefP> rows = m_defp;
        for (LimityDefP &r : rows) {
            db::SqlQuery w(db);
            if (r.id) {
                w.prepare(QStringLiteral("update limity_defp set typ_jedn_odn = :typ_jedn_odn, typ_il_war = :typ_il_war,"
                                         " limit_jedn_pocz = :pocz, limit_mies = :mies, limit_tyg = :tyg, limit_dzienny = :dz,"
                                         " limit_jednorazowy = :jedn, typpoztow = :typ, grupapoztowid = :grupa, poztowid = :poztow"
                                         " where limity_defp_id = :id returning limity_defp_id"));
                w.bind(QStringLiteral(":id"), *r.id);
            } else {
                w.prepare(QStringLiteral("insert into limity_defp (limity_defp_id, limity_defn_id, typ_jedn_odn, typ_il_war,"
                                         " limit_jedn_pocz, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, typpoztow,"
                                         " grupapoztowid, poztowid) values (nextval('seq_limity_defp'), :defn, :typ_jedn_odn,"
                                         " :typ_il_war, :pocz, :mies, :tyg, :dz, :jedn, :typ, :grupa, :poztow) returning limity_defp_id"));
                w.bind(QStringLiteral(":defn"), *set.id);
            }
            w.bind(QStringLiteral(":typ_jedn_odn"), r.jednOdn);
            w.bind(QStringLiteral(":typ_il_war"), r.ilWar);
            w.bind(QStringLiteral(":pocz"), defBound(r.pocz));
            w.bind(QStringLiteral(":mies"), defBound(r.mies));
            w.bind(QStringLiteral(":tyg"), defBound(r.tyg));
            w.bind(QStringLiteral(":dz"), defBound(r.dzienny));
            w.bind(QStringLiteral(":jedn"), defBound(r.jednorazowy));
            w.bind(QStringLiteral(":typ"), r.typ);
            w.bind(QStringLiteral(":grupa"), r.grupa);
            w.bind(QStringLiteral(":poztow"), r.pozTow);
            w.run();
            // The generated id is kept, so a second save updates the row instead of inserting it
            // again.
            if (!r.id && w.next())
                r.id = w.integer(0);
        }
        // The buffers are replaced only after this succeeds; otherwise they would hold ids of rows
        // that were never stored.
        own.commitOrThrow();
        m_editedDefn = set;
        m_defp = rows;
        m_defpSaved = rows;
        m_defpDeleted.clear();
        return true;
    } catch (const std::exception &e) {
        if (m_reportError)
            m_reportError(QString::fromUtf8(e.what()));
        return false;
    }
}

void TdmLimity::CancelLimityDefN()
{
    m_editedDefn = LimityDefN{};
    CloseLimityDefP();
}

// Removes the rows and the customer links before the set they refer to, all in one transaction, so
// no set is left half deleted. The list in memory is not changed; the caller has to reload it.
void TdmLimity::UsunLimityDefN(qint64 id)
{
    const QSqlDatabase db = GetSession();
    db::Transaction tx = db::Transaction::begin(db);
    for (const char *sql : {"delete from limity_defp where limity_defn_id = :id",
                            "delete from limity_def_kontrah where limity_defn_id = :id",
                            "delete from limity_defn where limity_defn_id = :id"}) {
        db::SqlQuery q(db, QString::fromLatin1(sql));
        q.bind(QStringLiteral(":id"), id);
        q.run();
    }
    tx.commitOrThrow();
}

} // namespace vask::discounts::limits
