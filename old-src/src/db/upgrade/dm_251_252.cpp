/*
 * Links receipt positions of type 19 to the positions their goods came from by pairing two ordered
 * lists. sources reads the stock lots behind the issue documents, and walk looks up the type 19
 * positions that refer to the same document and moves through both lists in step. The pairing
 * relies on the queries' order by document and quantity, which brings equal quantities of a
 * document together. The source columns iloscpoksprz and zakupnetto are those TdmUpg_250_251
 * writes for corrected positions, so that step has to come first.
 */
#include "db/upgrade/dm_251_252.h"

#include "core/util/rounding.h"
#include "db/upgrade/datasteps.h"

namespace vask::db {

using namespace datastep;

namespace {

// Issue documents of type 17 made from receipts (sales lines of type 31),
// with the receipt positions of the stock lots their goods came from.
const char *const kPar = R"SQL(
SELECT ndr.id AS dokid, ptp.poztowid, ptpm.ilosc, pdp.id AS pdpid,
       pdp.cenajed * pdp.ilosc / pdp.iloscsprz AS pdpcenajed, pdp.zakupnetto, pdp.iloscpoksprz
  FROM nagldokrozch ndr
  JOIN poztrsprz ptp ON ptp.numer = ndr.dotyczydokid AND ptp.typdok = 31
  JOIN poztrpozmag ptpm ON ptpm.poztrid = ptp.id
  JOIN pozmag pm ON pm.id = ptpm.pozmagid
  JOIN pozdokprzych pdp ON pdp.id = pm.pozdokprzychid
 WHERE ndr.typdok = 17
 ORDER BY ndr.id, ptpm.ilosc
)SQL";

// Corrections of issue documents, through the corrected document's positions.
const char *const kNDR = R"SQL(
SELECT ndrk.id AS dokid, ptp.poztowid, ptpm.ilosc, pdp.id AS pdpid,
       pdp.cenajed * pdp.ilosc / pdp.iloscsprz AS pdpcenajed, pdp.zakupnetto, pdp.iloscpoksprz
  FROM nagldokrozch ndrk
  JOIN nagldokrozch ndr ON ndr.id = ndrk.dotyczydokid
  JOIN pozdokrozch pdr ON pdr.nagldokrozchid = ndr.id
  JOIN poztrsprz ptp ON ptp.id = pdr.poztransakcid
  JOIN poztrpozmag ptpm ON ptpm.poztrid = ptp.id
  JOIN pozmag pm ON pm.id = ptpm.pozmagid
  JOIN pozdokprzych pdp ON pdp.id = pm.pozdokprzychid
 WHERE ndrk.typdok IN (10, 29, 30)
 ORDER BY ndrk.id, ptpm.ilosc
)SQL";

// The quantity must be equal to the last decimal here, while walk compares the later pairs by
// whole units only.
const char *const kPN = R"SQL(
SELECT pdp.id, ndp.dotyczydokid, pdp.poztowid, pdp.ilosc, pdp.iloscpoksprz
  FROM pozdokprzych pdp
  JOIN nagldokprzych ndp ON ndp.id = pdp.nagldokprzychid
 WHERE ndp.typdok = 19 AND ndp.dotyczydokid = :dok AND pdp.ilosc = CAST(:ilosc AS numeric) AND pdp.poztowid = :towar
 ORDER BY pdp.id, pdp.ilosc
)SQL";

// A stock lot used by an issue document. ilosc is what was taken from the lot; the other amounts
// belong to the receipt position behind it. cenaJed is the price per sales unit: cenajed 1800 with
// ilosc 10 and iloscsprz 120 gives 150. sources fills the members by position, so their order must
// follow its initializer; a swap of two ids would still compile.
struct Source
{
    qint64 dok, towar, pdpId;
    Currency ilosc, cenaJed, zakupNetto, iloscPoKSprz;
};

// A type 19 position waiting for its source; walk fills it by position too. iloscPoKSprz is the
// quantity its purchase value is worked out for.
struct Target
{
    qint64 id, dok, towar;
    Currency ilosc, iloscPoKSprz;
};

QList<Source> sources(const QSqlDatabase &db, const char *sql)
{
    QList<Source> out;
    for (const QVariantMap &q : fetchAll(db, QString::fromUtf8(sql)))
        out << Source{q.value(QStringLiteral("dokid")).toLongLong(), q.value(QStringLiteral("poztowid")).toLongLong(),
                      q.value(QStringLiteral("pdpid")).toLongLong(), money(q.value(QStringLiteral("ilosc"))),
                      money(q.value(QStringLiteral("pdpcenajed"))), money(q.value(QStringLiteral("zakupnetto"))),
                      money(q.value(QStringLiteral("iloscpoksprz")))};
    return out;
}

// Cuts off the fraction towards zero: 7.90 gives 7 and -7.90 gives -7.
qint64 wholePart(Currency c)
{
    return c.raw() / Currency::kScale;
}

// The targets found for source s are paired with s, s + 1 and so on, and those sources are then
// used up: three targets use three sources, while a source without targets is simply passed.
void walk(const QSqlDatabase &db, const QList<Source> &src)
{
    qsizetype s = 0;
    while (s < src.size()) {
        QList<Target> tgt;
        for (const QVariantMap &q : fetchAll(db, QString::fromUtf8(kPN),
                                             {{QStringLiteral(":dok"), src.at(s).dok},
                                              {QStringLiteral(":ilosc"), src.at(s).ilosc.toDecimalString()},
                                              {QStringLiteral(":towar"), src.at(s).towar}}))
            tgt << Target{q.value(QStringLiteral("id")).toLongLong(), q.value(QStringLiteral("dotyczydokid")).toLongLong(),
                          q.value(QStringLiteral("poztowid")).toLongLong(), money(q.value(QStringLiteral("ilosc"))),
                          money(q.value(QStringLiteral("iloscpoksprz")))};
        qsizetype t = 0;
        while (t < tgt.size() && s < src.size()) {
            const Target &tr = tgt.at(t);
            const Source &sr = src.at(s);
            // The first pair agrees through the query; the test is for the following ones, where s
            // may already stand at another document, goods or quantity. Such a target stays
            // unchanged and both lists move on.
            if (tr.dok == sr.dok && tr.towar == sr.towar && wholePart(tr.ilosc) == wholePart(sr.ilosc)) {
                // The target gets its share of the source's value: 24 out of 96 left, worth
                // 144.00, is 24 * 144 / 96 = 36.00. With nothing left at the source there is
                // nothing to divide by, so the unit price in hundredths is used: 24 * 150 / 100 =
                // 36.00.
                const Currency zakup = sr.iloscPoKSprz.raw() <= 0
                    ? tr.iloscPoKSprz.mulDiv(sr.cenaJed, Currency::fromInt(100))
                    : tr.iloscPoKSprz.mulDiv(sr.zakupNetto, sr.iloscPoKSprz);
                datastep::run(db,
                              QStringLiteral("UPDATE pozdokprzych SET dodid = :dodid, cenajed = :cena, "
                                             "zakupnetto = CAST(:zakup AS numeric) WHERE id = :id"),
                              {{QStringLiteral(":dodid"), sr.pdpId},
                               {QStringLiteral(":cena"), CurrRawToInt(sr.cenaJed)},
                               {QStringLiteral(":zakup"), zakup.toDecimalString()},
                               {QStringLiteral(":id"), tr.id}});
            }
            ++t;
            // The step past the last paired source is left to the increment after the loop;
            // stepping here as well would skip a source.
            if (t < tgt.size())
                ++s;
        }
        ++s;
    }
}

} // namespace

bool TdmUpg_251_252::run(const UpgradeContext &ctx)
{
    // Each list is read in full before its walk updates anything. The second is read after the
    // first walk, so a position rewritten there comes with its new price and value.
    walk(ctx.db, sources(ctx.db, kPar));
    walk(ctx.db, sources(ctx.db, kNDR));
    return true;
}

} // namespace vask::db
