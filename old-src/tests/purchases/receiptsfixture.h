#pragma once

// A station database with the record layer on it, as the receipt's objects
// need it.

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <memory>

namespace vask::purchases {

class ReceiptsDatabaseTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
    }
    void TearDown() override
    {
        pool.reset();
        manager.Done();
    }

    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
};

// With the global settings, a manual clock on 2024-03-05 10:00 and the log
// and numbering of a receipt's save.
class ReceiptsEditorTest : public ReceiptsDatabaseTest
{
protected:
    void SetUp() override
    {
        ReceiptsDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    void TearDown() override
    {
        reg.reset();
        db::ResetDokNrSettings();
        logState.reset();
        ReceiptsDatabaseTest::TearDown();
    }

    vask::test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
};

} // namespace vask::purchases
