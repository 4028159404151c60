/*
 * Builds the station in order of dependence in SetUp, takes it down in reverse in TearDown, and
 * hands the parts to the code under test through srodowisko(). Tests derive from the class and
 * move its clock when time has to pass.
 */
#pragma once

// What the order module's tests share: a station at 2024-05-03 10:15 with
// the record layer, the global settings, the numbering and the module's
// environment on them.

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "purchases/orders/modzamowienie.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::purchases {

class ZamowieniaStacjaTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A derived SetUp needs the same check after calling this one, since a failed ASSERT here
        // does not stop the caller.
        if (HasFatalFailure())
            return;
        clock.setNow(QDateTime(QDate(2024, 5, 3), QTime(10, 15)));
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // Settings are then read and written under this path, so it has to be set before a test
        // touches reg.
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        gen = db::TDokNrGen::CreateSession(db(), &clock);
    }
    void TearDown() override
    {
        // Generator, settings and pool go before the manager is done, as they work on its session
        // or on the manager itself.
        gen.reset();
        reg.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // Each call gives a new structure, but its pointers lead to the fixture's own objects: copies
    // share one clock, pool and settings, and none may be used after TearDown. The station kind is
    // 2 unless a test asks for another.
    TModZamowienieSrodowisko srodowisko(quint8 rodzajStacji = 2)
    {
        TModZamowienieSrodowisko e;
        e.Zamowienia.Pool = pool.get();
        e.Zamowienia.Sesja = db();
        e.Zamowienia.Zegar = &clock;
        e.Zamowienia.NrGen = gen.get();
        e.Globalne = reg.get();
        e.RodzajStacji = rodzajStacji;
        return e;
    }

    // Stands before its users among the members, so it is destroyed after them.
    vask::test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<db::TDokNrGen> gen;
};

} // namespace vask::purchases
