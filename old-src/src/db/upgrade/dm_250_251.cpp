/*
 * Works out in two passes what corrections did to receipt positions. The first pass takes the
 * positions that have correction lines and stores the quantities left after them with a purchase
 * value; the second takes the correction lines and stores the quantity each of them found. Neither
 * pass reads a column that the other writes, so both start from the received quantities, and
 * running the step again gives the same values.
 */
#include "db/upgrade/dm_250_251.h"

#include "db/upgrade/datasteps.h"

namespace vask::db {

using namespace datastep;

namespace {

// Fuels (goods kind 1) keep their quantities in hundredths.
const char *const kIloscKPDP = R"SQL(
SELECT pdp.id AS pdpid,
       pdp.ilosc / f.d AS pdpilosc,
       pdp.iloscsprz / f.d AS pdpiloscsprz,
       pdp.cenajed / 100 AS cenazak,
       sum(round((pdr.ilosc / f.d) / ((pdp.iloscsprz / f.d) / (pdp.ilosc / f.d)), 2)) AS ilosckzak,
       sum(round(pdr.ilosc / f.d, 2)) AS ilosoksprz
  FROM pozdokprzych pdp
  JOIN poztow pt ON pt.id = pdp.poztowid
  CROSS JOIN LATERAL (SELECT CASE WHEN pt.typpoztow = 1 THEN 100::numeric ELSE 1::numeric END AS d) f
  JOIN pozkorprzych pkp ON pkp.pozdokprzychid = pdp.id
  JOIN pozdokrozch pdr ON pdr.id = pkp.pozdokrozchid
 GROUP BY pdp.id, pdp.ilosc, pdp.iloscsprz, pdp.cenajed, f.d
 ORDER BY pdp.id
)SQL";

// The position's quantity comes as received, not yet reduced by a correction; run subtracts the
// earlier ones row by row with kIloscPrzedK.
const char *const kPKP = R"SQL(
SELECT pkp.naglkorprzychid AS nkpid, pkp.pozdokprzychid AS pdpid, pkp.cenazakupu,
       pdp.ilosc / CASE WHEN pt.typpoztow = 1 THEN 100 ELSE 1 END AS ilosc
  FROM pozkorprzych pkp
  JOIN naglkorprzych nkp ON nkp.naglkorprzychid = pkp.naglkorprzychid
  JOIN pozdokprzych pdp ON pdp.id = pkp.pozdokprzychid
  JOIN poztow pt ON pt.id = pdp.poztowid
 ORDER BY nkp.data, pdp.lp
)SQL";

// What the earlier corrections of the same receipt took from the position.
const char *const kIloscPrzedK = R"SQL(
SELECT sum(round((pdr.ilosc / f.d) / ((pdp.iloscsprz / f.d) / (pdp.ilosc / f.d)), 2)) AS ilosckzak
  FROM naglkorprzych cur
  JOIN naglkorprzych nkp ON nkp.nagldokprzychid = cur.nagldokprzychid AND nkp.data < cur.data
  JOIN pozkorprzych pkp ON pkp.naglkorprzychid = nkp.naglkorprzychid AND pkp.pozdokprzychid = :pdpid
  JOIN pozdokprzych pdp ON pdp.id = pkp.pozdokprzychid
  JOIN poztow pt ON pt.id = pdp.poztowid
  CROSS JOIN LATERAL (SELECT CASE WHEN pt.typpoztow = 1 THEN 100::numeric ELSE 1::numeric END AS d) f
  JOIN pozdokrozch pdr ON pdr.id = pkp.pozdokrozchid
 WHERE cur.naglkorprzychid = :nkpid
HAVING count(*) > 0
)SQL";

} // namespace

bool TdmUpg_250_251::run(const UpgradeContext &ctx)
{
    {
        // The inner joins leave out positions without corrections, so their three columns stay
        // untouched. Each corrected sales quantity is turned into purchase units by the position's
        // own ratio and rounded before summing: with ilosc 10, iloscsprz 120 and 24 corrected, 24
        // / (120 / 10) = 2, so pok is 8 and poksprz is 96. Both quantities must be nonzero, since
        // the query divides by them.
        for (const QVariantMap &q : fetchAll(ctx.db, QString::fromUtf8(kIloscKPDP))) {
            const Currency pok = money(q.value(QStringLiteral("pdpilosc"))) - money(q.value(QStringLiteral("ilosckzak")));
            const Currency poksprz =
                money(q.value(QStringLiteral("pdpiloscsprz"))) - money(q.value(QStringLiteral("ilosoksprz")));
            const Currency zakup = money(q.value(QStringLiteral("cenazak"))).multipliedBy(poksprz, 2);
            // The qualifier is needed: inside this member a plain run would name the method
            // itself.
            datastep::run(ctx.db,
                          QStringLiteral("UPDATE pozdokprzych SET iloscpok = CAST(:pok AS numeric), "
                                         "iloscpoksprz = CAST(:poksprz AS numeric), "
                                         "zakupnetto = CAST(:zakup AS numeric) WHERE id = :id"),
                          {{QStringLiteral(":pok"), pok.toDecimalString()},
                           {QStringLiteral(":poksprz"), poksprz.toDecimalString()},
                           {QStringLiteral(":zakup"), zakup.toDecimalString()},
                           {QStringLiteral(":id"), q.value(QStringLiteral("pdpid"))}});
        }
    }
    for (const QVariantMap &q : fetchAll(ctx.db, QString::fromUtf8(kPKP))) {
        const QVariant nkp = q.value(QStringLiteral("nkpid"));
        const QVariant pdp = q.value(QStringLiteral("pdpid"));
        const Currency ilosc = money(q.value(QStringLiteral("ilosc")));
        const Currency cena = money(q.value(QStringLiteral("cenazakupu")));
        // Only corrections with a strictly earlier date count, so two of the same date do not see
        // each other.
        const QList<QVariantMap> before = fetchAll(ctx.db, QString::fromUtf8(kIloscPrzedK),
                                                   {{QStringLiteral(":nkpid"), nkp}, {QStringLiteral(":pdpid"), pdp}});
        // HAVING makes an empty sum give no row instead of a null, and no row means nothing was
        // taken before. With 10 received and corrections of 2, 3 and 1 in date order, they find
        // 10, 8 and 5.
        const Currency przedK =
            before.isEmpty() ? ilosc : ilosc - money(before.first().value(QStringLiteral("ilosckzak")));
        const Currency zakup = cena.multipliedBy(przedK);
        // Both ids belong in the condition: one correction can cover several positions, and one
        // position can have several corrections, each with its own quantity before it.
        datastep::run(ctx.db,
                      QStringLiteral("UPDATE pozkorprzych SET zakupnetto = CAST(:zakup AS numeric), "
                                     "iloscprzedk = CAST(:przedk AS numeric) "
                                     "WHERE naglkorprzychid = :nkpid AND pozdokprzychid = :pdpid"),
                      {{QStringLiteral(":zakup"), zakup.toDecimalString()},
                       {QStringLiteral(":przedk"), przedK.toDecimalString()},
                       {QStringLiteral(":nkpid"), nkp},
                       {QStringLiteral(":pdpid"), pdp}});
    }
    return true;
}

} // namespace vask::db
