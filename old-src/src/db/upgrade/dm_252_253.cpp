/*
 * Empties pozd5wal and refills it from one query that nets currency receipts against issues. An
 * issue counts at the rate of the receipt it drew from, so that both fall into the same group.
 */
#include "db/upgrade/dm_252_253.h"

#include "db/upgrade/datasteps.h"

namespace vask::db {

using namespace datastep;

namespace {

// Per report, currency and rate: received before the report's end less what
// was issued from those receipts before it.
const char *const kWaluty = R"SQL(
SELECT n.id AS nagld5id, m.walutaid, m.kurs, sum(m.ilosc) AS ilosc
  FROM naglrapd5 n
  JOIN (SELECT wp.data, wp.walutaid, wp.kurs, wp.ilosc
          FROM walutaprzych wp
        UNION ALL
        SELECT wr.data, wr.walutaid, wp.kurs, -wpr.ilosc
          FROM walutarozch wr
          JOIN walutaprzychrozch wpr ON wpr.walutarozchid = wr.walutarozchid
          JOIN walutaprzych wp ON wp.walutaprzychid = wpr.walutaprzychid) m ON m.data < n.datado
 GROUP BY n.id, m.walutaid, m.kurs
HAVING sum(m.ilosc) > 0
 ORDER BY n.id, m.walutaid
)SQL";

} // namespace

bool TdmUpg_252_253::run(const UpgradeContext &ctx)
{
    // Without this a second run would double the rows. The query does not read this table, so
    // nothing it needs is lost.
    datastep::run(ctx.db, QStringLiteral("TRUNCATE TABLE pozd5wal"));
    // With 100 received at 4.20, 50 at 4.30 and 30 issued from the first, a report gets 70 and 50.
    // A rate issued in full gets no row, and movements dated exactly datado stay out.
    for (const QVariantMap &q : fetchAll(ctx.db, QString::fromUtf8(kWaluty))) {
        datastep::run(ctx.db,
                      QStringLiteral("INSERT INTO pozd5wal (pozd5walid, nagld5id, walutaid, konilosc, konkurs) "
                                     "VALUES (0, :nagl, :waluta, CAST(:ilosc AS numeric), CAST(:kurs AS numeric))"),
                      {{QStringLiteral(":nagl"), q.value(QStringLiteral("nagld5id"))},
                       {QStringLiteral(":waluta"), q.value(QStringLiteral("walutaid"))},
                       {QStringLiteral(":ilosc"), money(q.value(QStringLiteral("ilosc"))).toDecimalString()},
                       {QStringLiteral(":kurs"), money(q.value(QStringLiteral("kurs"))).toDecimalString()}});
    }
    return true;
}

} // namespace vask::db
