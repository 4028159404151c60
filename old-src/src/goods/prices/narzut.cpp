/*
 * Stores markups in the goods table and turns them into sales prices for the batches in stock. The
 * two steps are separate: a recomputation reads the markup back from the database, so a new one
 * must be stored first. Both price methods end in przelicz, which prices each batch with
 * CenaWgNarzutu, updates those that differ and enters them in a markdown document. The skipped
 * batches and the document's ID are kept as the result of the latest run.
 */
#include "goods/prices/narzut.h"

#include "core/log/debugut.h"
#include "core/util/rounding.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/prices/dmprzeceny.h"

#include <optional>

namespace vask::goods {

namespace {

// The batches with stock of a group's items, or of one item, in item order
// and then by age. Only the condition differs, chosen from two fixed texts.
QString zapytaniePartii(bool grupa)
{
    // The purchase line is joined with a left join so that a batch without one still comes back
    // and can be reported as skipped. A missing markup or VAT rate counts as 0.
    return QStringLiteral("select pt.typpoztow, pt.nazwa, pm.ilosc, pt.id as poztowid, coalesce(pt.marza, 0) as narzut, "
                          "pd.zakupnetto, pd.iloscpoksprz, pm.cenasprzedazy as cenasprz, pm.id as pozmagid, "
                          "pm.jedsprzedid, coalesce(v.wartosc, 0) as vat "
                          "from poztow pt join pozmag pm on pm.poztowid = pt.id "
                          "left join pozdokprzych pd on pd.id = pm.pozdokprzychid "
                          "left join vat v on v.id = pt.vatid where ")
        + (grupa ? QStringLiteral("pt.grupaid = :id") : QStringLiteral("pt.id = :id"))
        + QStringLiteral(" and pm.ilosc > 0 order by pt.id, pm.datapowstania, pm.id");
}

} // namespace

// The clock is kept as a bare pointer and must stay alive as long as recomputations are run.
TNarzut::TNarzut(QSqlDatabase session, const Clock *clock) : m_db(std::move(session)), m_clock(clock) {}

void TNarzut::ZmienGrupaPTNarzut(qint32 GrupaID, Currency Narzut)
{
    // The product is rounded to a whole number: 12.3456 % gives 1234.56 and is stored as 1235.
    db::SqlQuery q(m_db, QStringLiteral("update poztow set marza = round(cast(:narzut as numeric) * 100) where grupaid = :grupa"));
    q.bind(QStringLiteral(":narzut"), Narzut).bind(QStringLiteral(":grupa"), GrupaID);
    q.run();
}

void TNarzut::ZmienPTNarzut(qint32 PozTowID, Currency Narzut)
{
    db::SqlQuery q(m_db, QStringLiteral("update poztow set marza = round(cast(:narzut as numeric) * 100) where id = :id"));
    q.bind(QStringLiteral(":narzut"), Narzut).bind(QStringLiteral(":id"), PozTowID);
    q.run();
}

void TNarzut::ZmienGrupaPTCenaSprzWgNarzutu(qint32 GrupaID)
{
    przelicz(true, GrupaID);
}

void TNarzut::ZmienPTCenaSprzWgNarzutu(qint32 PozTowID)
{
    przelicz(false, PozTowID);
}

// Example: 100.00 paid for 10 units, markup 2500 and VAT 2300 give 10 × 1.25 × 1.23 × 100 =
// 1537.5, rounded to 1538. Both amounts have the same scale, so it cancels out. The 128-bit type
// is needed because with these rates a 64-bit product would overflow at a raw amount of about 600
// million. The quantity must not be 0, which przelicz checks beforehand.
qint64 TNarzut::CenaWgNarzutu(Currency ZakupNetto, Currency IloscPoKSprz, qint32 Marza, qint32 VAT)
{
    // price in hundredths = Z / I × (10000 + m) / 10000 × (10000 + v) / 10000 × 100,
    // exactly as a fraction, rounded as RoundDec rounds.
    return RoundHalfUpRatio(__int128(ZakupNetto.raw()) * (10000 + Marza) * (10000 + VAT) * 100,
                            __int128(IloscPoKSprz.raw()) * 10000 * 10000);
}

void TNarzut::przelicz(bool grupa, qint32 id)
{
    // Cleared before any database work, so a failed run does not show the results of the one
    // before.
    m_pominiete.clear();
    m_przecenaID = 0;
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery q(m_db, zapytaniePartii(grupa));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    // One statement serves the whole loop; only its two values are bound again for each batch.
    db::SqlQuery upd(m_db, QStringLiteral("update pozmag set cenasprzedazy = :cena where id = :id"));
    std::optional<TdmPrzeceny> przecena;
    while (q.next()) {
        if (q.integer(QStringLiteral("typpoztow")) == 1)
            continue;
        const qint32 pozMagID = qint32(q.integer(QStringLiteral("pozmagid")));
        const Currency ilosc = q.currency(QStringLiteral("iloscpoksprz"));
        // A zero quantity would become the divisor of the price, and a null purchase value would
        // not be a real cost.
        if (q.isNull(QStringLiteral("zakupnetto")) || ilosc == Currency()) {
            const QString opis = QStringLiteral("Partia %1 towaru %2 \"%3\" bez ceny zakupu jednostki - cena bez zmian")
                                     .arg(pozMagID)
                                     .arg(q.integer(QStringLiteral("poztowid")))
                                     .arg(q.text(QStringLiteral("nazwa")));
            m_pominiete << opis;
            WriteLogDays(QStringLiteral("Narzut.log"), opis, 30);
            continue;
        }
        const qint64 nowa = CenaWgNarzutu(q.currency(QStringLiteral("zakupnetto")), ilosc,
                                          qint32(q.integer(QStringLiteral("narzut"))),
                                          qint32(q.integer(QStringLiteral("vat"))));
        const qint64 stara = q.integer(QStringLiteral("cenasprz"));
        // An unchanged price is neither written nor recorded, so a run that changes nothing leaves
        // no document.
        if (nowa == stara)
            continue;
        // The document is started at the first real change and given this session, so that its
        // rows belong to the same transaction as the price updates.
        if (!przecena) {
            przecena.emplace(m_clock);
            przecena->SetOraSession(m_db);
            przecena->RozpocznijPrzecene(false);
        }
        upd.bind(QStringLiteral(":cena"), nowa).bind(QStringLiteral(":id"), pozMagID);
        upd.run();
        // The old price comes from the row already fetched, so the update just made does not
        // affect what is recorded.
        przecena->PrzecenPozTowIlosc(qint32(q.integer(QStringLiteral("poztowid"))), qint32(stara), qint32(nowa),
                                     q.currency(QStringLiteral("ilosc")), pozMagID,
                                     qint32(q.integer(QStringLiteral("jedsprzedid"))), q.text(QStringLiteral("nazwa")));
    }
    if (przecena) {
        przecena->TypPrzeceny = TypPrzecenyZmianaCeny;
        przecena->ZapiszPrzecene();
        m_przecenaID = przecena->ZapisanyID();
    }
    // Reached also when no price changed. An exception from any step above leaves before this
    // point, with nothing committed here.
    tx.commitOrThrow();
}

} // namespace vask::goods
