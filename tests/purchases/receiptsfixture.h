#pragma once

// A station database with the record layer on it, as the receipt's objects
// need it.

#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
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

} // namespace vask::purchases
