/*
 * Works out the discount of a contractor on an item from a fixed part and a part that grows with
 * turnover. GetRabat4KontrahPozTow drives it: it loads the contractor and the item, finds the
 * first matching rule, and then asks whether each part is active and what it is worth. These steps
 * pass data through m_k, m_pt and m_rabat rather than through arguments, so the loading must come
 * first. Overdue debt can switch off either part, and its sum is kept between the checks.
 */
#include "discounts/calculators/dmrabatstzm.h"

#include "core/util/clock.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/discountround.h"

#include <limits>
#include <stdexcept>

namespace vask::discounts {

namespace {

// A stop limit with a fractional part counts by its whole part.
qint64 calaCzesc(Currency c) { return c.raw() / Currency::kScale; }

} // namespace

TdmRabatStZm::TdmRabatStZm() : TdmRabatStZm(std::nullopt) {}

TdmRabatStZm::TdmRabatStZm(const QSqlDatabase &aOraSession) : TdmRabatStZm(std::optional<QSqlDatabase>(aOraSession)) {}

// In quZalegle the due day is the document date plus the payment term, a NULL term counting as 0,
// and it must lie before today: an invoice of the 1st with 14 days is overdue from the 16th. In
// quRabat the sort decides which rule wins when several match: the lowest StacjaTyp, then the
// lowest ID.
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

void TdmRabatStZm::UstawKontrahenta(qint32 aKontrahID)
{
    logDetailed(QStringLiteral(".UstawKontrahenta -> %1").arg(aKontrahID));
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = quK.on(db);
    q.bind(QStringLiteral(":ID"), aKontrahID);
    openQuery(db, q);
    // Cleared before the row is checked, so an unknown contractor does not keep the limits and
    // group of the previous one. If the query throws, the old record stays.
    m_k = Kontrahent();
    if (q.next()) {
        m_k.ID = qint32(q.integer(QStringLiteral("id")));
        m_k.GK_ID = qint32(q.integer(QStringLiteral("gk_id")));
        m_k.MaxLimit4RabatStalyOn = q.integer(QStringLiteral("maxlimit4rabatstalyon"));
        m_k.MaxLimit4RabatStaly = calaCzesc(q.currency(QStringLiteral("maxlimit4rabatstaly")));
        m_k.MaxLimit4RabatZmiennyOn = q.integer(QStringLiteral("maxlimit4rabatzmiennyon"));
        m_k.MaxLimit4RabatZmienny = calaCzesc(q.currency(QStringLiteral("maxlimit4rabatzmienny")));
    }
}

void TdmRabatStZm::UstawPozTow(qint32 aPozTowID)
{
    logDetailed(QStringLiteral(".UstawPozTow -> %1").arg(aPozTowID));
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = quPT.on(db);
    q.bind(QStringLiteral(":ID"), aPozTowID);
    openQuery(db, q);
    m_pt = PozTow();
    if (q.next()) {
        m_pt.ID = qint32(q.integer(QStringLiteral("id")));
        m_pt.GrupaID = qint32(q.integer(QStringLiteral("grupaid")));
        m_pt.TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    }
}

// aPozTowID is an item, goods-group or goods-kind ID, depending on aTyp (2, 3 or 102). m_rabat is
// replaced only on a hit; after false it still holds an earlier rule and must not be used.
bool TdmRabatStZm::UstawRabat(qint32 aKontrahID, qint32 aKontrahTyp, qint32 aTyp, qint32 aPozTowID)
{
    logDetailed(QStringLiteral(".UstawRabat.quRabat: KontrahID -> %1, KontrahTyp -> %2, PozTowID -> %3, Typ -> %4")
                    .arg(aKontrahID)
                    .arg(aKontrahTyp)
                    .arg(aPozTowID)
                    .arg(aTyp));
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = quRabat.on(db);
    q.bind(QStringLiteral(":KontrahID"), aKontrahID)
        .bind(QStringLiteral(":KontrahTyp"), aKontrahTyp)
        .bind(QStringLiteral(":PozTowID"), aPozTowID)
        .bind(QStringLiteral(":Typ"), aTyp);
    openQuery(db, q);
    if (!q.next())
        return false;
    Rabat r;
    r.Typ = qint32(q.integer(QStringLiteral("typ")));
    r.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    r.SumowacRabaty = q.integer(QStringLiteral("sumowacrabaty"));
    r.RabatStalyOn = q.integer(QStringLiteral("rabatstalyon"));
    r.RabatProcentowy = q.integer(QStringLiteral("rabatprocentowy"));
    r.RabatWartosc = q.currency(QStringLiteral("rabatwartosc"));
    r.RabatZmiennyOn = q.integer(QStringLiteral("rabatzmiennyon"));
    r.RabatZmiennyProcentowy = q.integer(QStringLiteral("rabatzmiennyprocentowy"));
    r.RabatZmiennyWartosc = q.integer(QStringLiteral("rabatzmiennywartosc"));
    r.RabatWartoscMax = q.currency(QStringLiteral("rabatwartoscmax"));
    r.ObrotyIloscOn = q.integer(QStringLiteral("obrotyiloscon"));
    r.ObrotyStart = q.currency(QStringLiteral("obrotystart"));
    r.ObrotyDelta = q.currency(QStringLiteral("obrotydelta"));
    m_rabat = r;
    return true;
}

Currency TdmRabatStZm::GetZaleglosciKontrahenta(qint32 aKontrahID)
{
    logOverall(QStringLiteral(".GetZaleglosciKontrahenta"));
    const QDate today = (m_clock ? m_clock : &systemClock())->now().date();
    const QSqlDatabase db = GetSession();
    // Each invoice once, however many of its payment rows are overdue.
    db::SqlQuery &q = quZalegle.on(db);
    q.bind(QStringLiteral(":KontrahID"), aKontrahID).bind(QStringLiteral(":Dzis"), today);
    openQuery(db, q);
    const Currency sum = q.next() ? q.currency(QStringLiteral("dozaplaty")) : Currency();
    logDetailed(QStringLiteral(".GetZaleglosciKontrahenta -> %1").arg(sum.toDecimalString(2)));
    return sum;
}

// Both activity checks may need the debt; the stored sum spares the second query. It is tied to
// the contractor's ID, so another contractor forces a new reading.
Currency TdmRabatStZm::zalegle()
{
    if (!m_zalegle || m_zalegleKontrahID != m_k.ID) {
        m_zalegle = GetZaleglosciKontrahenta(m_k.ID);
        m_zalegleKontrahID = m_k.ID;
    }
    return *m_zalegle;
}

// While on, the debt is kept from one GetRabat4KontrahPozTow call to the next for the same
// contractor, so payments booked meanwhile are not seen. Each switch, on or off, drops the stored
// sum, so a new run starts with a fresh one.
void TdmRabatStZm::ZaleglosciRazNaObliczenie(bool on)
{
    m_zalegleRazNaObliczenie = on;
    m_zalegle.reset();
}

bool TdmRabatStZm::IsRabatStalyAktywny()
{
    logOverall(QStringLiteral(".IsRabatStalyAktywny"));
    if (m_rabat.RabatStalyOn == 0)
        return false;
    if (m_k.MaxLimit4RabatStalyOn != 1)
        return true;
    // Debt equal to the limit still leaves the discount active. With a limit of 500.90, counted as
    // 500, a debt of 500.00 passes and 500.01 blocks.
    return zalegle() <= Currency::fromInt(m_k.MaxLimit4RabatStaly);
}

bool TdmRabatStZm::IsRabatZmiennyAktywny()
{
    logOverall(QStringLiteral(".IsRabatZmiennyAktywny"));
    if (m_rabat.RabatZmiennyOn == 0)
        return false;
    if (m_k.MaxLimit4RabatZmiennyOn != 1)
        return true;
    return zalegle() <= Currency::fromInt(m_k.MaxLimit4RabatZmienny);
}

Currency TdmRabatStZm::GetObroty4Kontrah(const QDateTime &aData)
{
    logOverall(QStringLiteral(".GetObroty4Kontrah"));
    // No starting date means no turnover, and so no turnover discount.
    if (!aData.isValid())
        return {};
    QString sql = QStringLiteral(
        "select sum(case when right(n.TypTransakcji, 1) = 'K' then -1 else 1 end * %1) as Obroty "
        "from NaglDokRozch n join PozDokRozch p on p.NaglDokRozchID = n.ID join PozTow PT on PT.ID = p.PozTowID "
        "where n.KontrahID = :KontrahID and n.Data > :Data "
        "and n.TypTransakcji in ('G', 'GK', 'K', 'KK', 'Y', 'YK', 'T', 'TK', 'W', 'WK', 'O', 'OK')");
    // Turnover is counted in money, from hundredths, or in quantity, as the rule says. Only the
    // chosen expression goes into the text; values are bound.
    sql = sql.arg(m_rabat.ObrotyIloscOn == 0
                      ? QStringLiteral("p.Kwota::numeric / 100")
                      : QStringLiteral("case when PT.TypPozTow = 1 then p.Ilosc / 100 else p.Ilosc end"));
    QString param;
    // The rule's PozTowID is compared with the column its Typ stands for; any other Typ adds no
    // condition and counts all items.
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
    const QSqlDatabase db = GetSession();
    // The text varies only by the two units and four scopes, so at most eight prepared queries are
    // kept.
    auto it = quObroty4Kontrah.find(sql);
    if (it == quObroty4Kontrah.end())
        it = quObroty4Kontrah.emplace(sql, TModuleQuery(sql)).first;
    db::SqlQuery &q = it->second.on(db);
    q.bind(QStringLiteral(":KontrahID"), m_k.ID).bind(QStringLiteral(":Data"), aData);
    if (!param.isEmpty())
        q.bind(param, m_rabat.PozTowID);
    openQuery(db, q);
    const Currency obroty = q.next() ? q.currency(QStringLiteral("obroty")) : Currency();
    logDetailed(QStringLiteral(".GetObroty4Kontrah -> %1").arg(obroty.toDecimalString(4)));
    return obroty;
}

Currency TdmRabatStZm::GetRabatZmiennyWartosc()
{
    logOverall(QStringLiteral(".GetRabatZmiennyWartosc"));
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = quDataFakt.on(db);
    q.bind(QStringLiteral(":KontrahID"), m_k.ID).bind(QStringLiteral(":PozTowID"), m_pt.ID);
    openQuery(db, q);
    QDateTime d;
    // max() yields a row even when no document matches, so the NULL test is what detects that
    // case; d then stays invalid and the turnover is 0.
    if (q.next() && !q.isNull(QStringLiteral("datafakt")))
        d = q.dateTime(QStringLiteral("datafakt"));
    const Currency t = GetObroty4Kontrah(d);
    Currency v;
    if (t > m_rabat.ObrotyStart) {
        // Reached only when turnover exceeds the start. GetRabat4KontrahPozTow catches the
        // exception, and the fixed part is then lost as well.
        if (m_rabat.ObrotyDelta == Currency())
            throw std::domain_error("GetRabatZmiennyWartosc: ObrotyDelta = 0 (dzielenie przez zero)");
        // The started steps of ObrotyDelta above the start: the whole part of
        // (T - start - 0.01) / delta + 1.
        const __int128 diff = __int128(t.raw()) - m_rabat.ObrotyStart.raw() - 100;
        // Raw values are ten-thousandths, so the 100 taken off above is 0.01. With start 1000 and
        // delta 500, a turnover of 1500.00 gives 999.99 / 500 = 1 step, and 1500.01 gives 1000 /
        // 500 = 2.
        const __int128 steps = (diff + m_rabat.ObrotyDelta.raw()) / m_rabat.ObrotyDelta.raw();
        // RabatZmiennyWartosc is in hundredths per step: 3 over 2 steps makes 0.06. The 128-bit
        // product lets the range be tested before it is narrowed.
        const __int128 setne = __int128(m_rabat.RabatZmiennyWartosc) * steps;
        if (setne > std::numeric_limits<qint64>::max() || setne < std::numeric_limits<qint64>::min())
            throw std::overflow_error("GetRabatZmiennyWartosc: rabat poza zakresem");
        v = Currency::fromHundredths(qint64(setne));
    }
    // The cap has no switch of its own: a maximum that comes out as 0 cuts the turnover discount
    // to 0.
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
    if (!m_zalegleRazNaObliczenie)
        m_zalegle.reset();
    try {
        UstawKontrahenta(aKontrahID);
        UstawPozTow(PozTowID);
        // The first hit ends the search: the contractor's own rules for item, group and kind, then
        // the same three for his customer group. So his own kind rule beats an item rule of the
        // group.
        const bool found = UstawRabat(aKontrahID, 1, 2, PozTowID) || UstawRabat(aKontrahID, 1, 3, m_pt.GrupaID)
            || UstawRabat(aKontrahID, 1, 102, m_pt.TypPozTow) || UstawRabat(m_k.GK_ID, 101, 2, PozTowID)
            || UstawRabat(m_k.GK_ID, 101, 3, m_pt.GrupaID) || UstawRabat(m_k.GK_ID, 101, 102, m_pt.TypPozTow);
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
        // With a fixed part of 0.05 and a turnover part of 0.08, summing gives 0.13; otherwise the
        // turnover part wins with 0.08, and the fixed 0.05 counts only when the turnover part is
        // not above 0.
        if (m_rabat.SumowacRabaty == 1)
            RabatWartosc = f + v;
        else
            RabatWartosc = v > Currency() ? v : f;
        logDetailed(QStringLiteral(".GetRabat4KontrahPozTow -> %1, RabatProc -> %2")
                        .arg(RabatWartosc.toDecimalString(4))
                        .arg(RabatProc));
    } catch (const std::exception &e) {
        // A failure anywhere in the calculation gives a zero discount and a log entry instead of
        // an exception, overwriting whatever was set before it.
        RabatWartosc = Currency();
        RabatProc = 1;
        ZapiszLog(Name() + QStringLiteral(".GetRabat4KontrahPozTow: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace vask::discounts
