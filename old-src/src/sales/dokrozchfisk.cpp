/*
 * Records the outcome of fiscal printing on the sale header and, for an invoice, in its state
 * bits. Each public function hands its writes as one step to dwaRazy, which repeats the whole step
 * after a failure, so every write in it has to bear being done twice.
 */
#include "sales/dokrozchfisk.h"

#include "db/session/datasetdumps.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/zapnagltr.h"

#include <functional>

namespace vask::sales {

namespace {

// The second try starts from the first write again, even when only the last one failed.
bool dwaRazy(const Clock &clock, const std::function<bool()> &once)
{
    // A failed step is answered false and tried once more; why it failed
    // stays in the sales transaction log.
    auto attempt = [&] {
        try {
            return once();
        } catch (const std::exception &e) {
            db::LogSprzTransaction(QStringLiteral("DokRozchFisk - ") + QString::fromUtf8(e.what()));
            return false;
        }
    };
    if (attempt())
        return true;
    clock.sleepMs(100);
    return attempt();
}

bool dodajBit(const QSqlDatabase &db, qint32 dokID)
{
    // The mod test holds only while the bit is clear, so adding equals setting it. With a bit of
    // 8, state 5 passes (5 mod 16 is below 8) and becomes 13; 13 no longer passes.
    db::SqlQuery q(db, QStringLiteral("update nagldokrozch set standokumentu = standokumentu + :bit "
                                      "where id = :id and mod(standokumentu, :bit * 2) < :bit"));
    q.bind(QStringLiteral(":bit"), QVariant(qlonglong(StanFakturaFiskalna)));
    q.bind(QStringLiteral(":id"), dokID);
    if (db::execTolerated(db, q))
        return true;
    db::LogSprzTransaction(QStringLiteral("DokRozchFisk.StanDokumentu - ") + q.error().message);
    return false;
}

} // namespace

bool ParagonZostalZafiskalizowanyOK(TdmZapNaglTR &zap, qint32 naglTrID, const Clock &clock)
{
    return dwaRazy(clock, [&] {
        // The time is written only once the flag is; a second try reads the clock anew.
        return zap.SetFlagDokZafiskalizowany(naglTrID, true) && zap.SetDataFisk(naglTrID, clock.now());
    });
}

bool FakturaFiskalnaZafiskalizowanaOK(TdmZapNaglTR &zap, qint32 naglTrID, qint32 dokID, const Clock &clock)
{
    return dwaRazy(clock, [&] {
        // If the date fails after the bit was added, the repeat finds the bit set and leaves the
        // state unchanged.
        return zap.SetFlagDokZafiskalizowany(naglTrID, true) && dodajBit(zap.GetSession(), dokID)
               && zap.SetDataFisk(naglTrID, clock.now());
    });
}

bool ParagonFiskError(TdmZapNaglTR &zap, qint32 naglTrID, const Clock &clock)
{
    return dwaRazy(clock, [&] { return zap.SetFlagFiskError(naglTrID, true); });
}

} // namespace vask::sales
