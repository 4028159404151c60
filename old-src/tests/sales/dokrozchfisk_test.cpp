/*
 * Drives the functions that record a fiscal printout, or its failure, in the document and
 * transaction headers, and reads the columns back. The writes go through TdmZapNaglTR, and the
 * pause between tries runs on a manual clock, so the test does not really wait.
 */
#include "sales/dokrozchfisk.h"

#include "enginefixture.h"
#include "sales/zapnagltr.h"
#include "db/sql/sqlquery.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

class DokRozchFiskTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        // The document starts in state 4, so the later sum shows that the new bit is added without
        // losing what was there.
        test::addSaleTransactionHeader(db(), {.NaglTrID = 70});
        test::addSalesHeader(db(), {.ID = 80, .TypDok = 1, .StanDokumentu = 4});
    }
    QVariant scalar(const QString &sql) { return db::SqlQuery::scalar(db(), sql).value_or(QVariant()); }
    test::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0))};
};

TEST_F(DokRozchFiskTest, FiscalInvoiceBitIsAddedOnceAndTheTimeStored)
{
    TdmZapNaglTR zap(db(), TZapNaglTRUstawienia{}, nullptr);
    // A second object repeats the call with nothing remembered from the first, so the stored state
    // must keep the bit from being added twice.
    TdmZapNaglTR other(db(), TZapNaglTRUstawienia{}, nullptr);
    EXPECT_TRUE(FakturaFiskalnaZafiskalizowanaOK(zap, 70, 80, clock));
    EXPECT_TRUE(FakturaFiskalnaZafiskalizowanaOK(other, 70, 80, clock));
    EXPECT_EQ(scalar(QStringLiteral("select standokumentu from nagldokrozch where id = 80")).toLongLong(),
              4 + StanFakturaFiskalna);
    EXPECT_EQ(scalar(QStringLiteral("select fisk from nagltr where nagltrid = 70")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select datafisk from nagltr where nagltrid = 70")).toDateTime(), clock.now());
    EXPECT_TRUE(ParagonFiskError(zap, 70, clock));
    EXPECT_EQ(scalar(QStringLiteral("select fiskerror from nagltr where nagltrid = 70")).toInt(), 1);
}

TEST_F(DokRozchFiskTest, AFailedWriterIsTriedOnceMoreAfter100ms)
{
    TdmZapNaglTR zap(db(), TZapNaglTRUstawienia{}, nullptr);
    // Without this column the writer fails on both tries; the error flag below goes to another
    // column and still succeeds.
    exec(QStringLiteral("alter table nagltr rename column datafisk to datafisk_x"));
    const qint64 before = clock.monotonicMs();
    EXPECT_FALSE(ParagonZostalZafiskalizowanyOK(zap, 70, clock));
    EXPECT_EQ(clock.monotonicMs() - before, 100);
    EXPECT_TRUE(ParagonFiskError(zap, 70, clock));
    EXPECT_EQ(clock.monotonicMs() - before, 100); // no second try after success
}

} // namespace
} // namespace vask::sales
