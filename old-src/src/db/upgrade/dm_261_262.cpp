#include "db/upgrade/dm_261_262.h"

#include "db/upgrade/datasteps.h"

namespace vask::db {

using namespace datastep;

namespace {

// Purchase receipts (type 5) not cancelled (bit 8 of the state), with what is
// left to pay of their gross value.
const char *const kPZDoZaplaty = R"SQL(
SELECT n.id, v.brutto - coalesce(n.zaplacono, 0) AS pozostalodozaplaty
  FROM nagldokprzych n
  JOIN (SELECT p.nagldokprzychid,
               sum(coalesce(p.zakupnetto, 0)) + sum(round(coalesce(p.zakupnetto, 0) * p.vatprocent / 10000, 2)) AS brutto
          FROM pozdokprzych p
         GROUP BY p.nagldokprzychid) v ON v.nagldokprzychid = n.id
 WHERE n.typdok = 5 AND (coalesce(n.standokumentu, 0) & 8) = 0
   AND v.brutto - coalesce(n.zaplacono, 0) > 0
 ORDER BY n.id
)SQL";

} // namespace

bool TdmUpg_261_262::run(const UpgradeContext &ctx)
{
    try {
        for (const QVariantMap &q : fetchAll(ctx.db, QString::fromUtf8(kPZDoZaplaty))) {
            // What was paid already stays counted: the receipt ends paid in full.
            const Currency rest = money(q.value(QStringLiteral("pozostalodozaplaty")));
            if (rest.raw() <= 0)
                continue;
            datastep::run(ctx.db, QStringLiteral("UPDATE nagldokprzych SET zaplacono = coalesce(zaplacono, 0) + CAST(:z AS numeric) "
                                         "WHERE id = :id"),
                          {{QStringLiteral(":z"), rest.toDecimalString()}, {QStringLiteral(":id"), q.value(QStringLiteral("id"))}});
        }
    } catch (const std::exception &e) {
        UpgradeContext c = ctx;
        WriteUpgradeLog(c, logFileName(), QStringLiteral("ZAPLACONO"), QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

} // namespace vask::db
