#pragma once

#include "contractors/kontrahentvalidation.h"
#include "contractors/veloxflota.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <memory>

namespace vask::test {

// A station database whose global settings are the process-wide global
// accessor, with the country lists and fleet switches not loaded yet.
class ContractorSettingsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        SetGlobalRegAccess(std::move(reg));
        contractors::TKodKraju::Zwolnij();
        contractors::WyczyscPrzelacznikiVeloxFlota();
    }
    void TearDown() override
    {
        contractors::TKodKraju::Zwolnij();
        contractors::WyczyscPrzelacznikiVeloxFlota();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    TRegAccess &global() { return *GlobalRegAccess(); }
};

} // namespace vask::test
