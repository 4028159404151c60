#pragma once

// The forecourt fixture with the program's main session open on the test
// database, so that the process-wide table link and data modules exist, and
// the COM link's clock the test's.

#include "db/session/mainodac.h"
#include "devices/forecourt/dmdispdevi.h"
#include "devices/forecourt/dmdispstru.h"
#include "devices/forecourt/dservcom.h"
#include "forecourtfixture.h"

#include <memory>

namespace vask::test {

class MainSessionForecourtTest : public ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        if (HasFatalFailure())
            return;
        db::MainODACVariables vars;
        vars.MainStationName = QStringLiteral("KASA1");
        vars.MainDBName = database().name();
        vars.MainDBUserName = TestDatabase::serverParams().user;
        vars.MainDBPassword = QStringLiteral("haslo");
        vars.MainDBNetON = true;
        vars.MainDBSerwer = TestDatabase::serverParams().host;
        vars.MainDBPort = QStringLiteral("5432");
        vars.ConnectOnce = true;
        db::MainODACEnvironment env;
        env.connectionName = QStringLiteral("forecourt.main");
        m_main = std::make_unique<db::TdmMainODAC>(vars, env);
        ASSERT_TRUE(m_main->Connected());
        db::dmMainODAC = m_main.get();
        forecourt::SetDServComClock(&clock);
    }
    void TearDown() override
    {
        forecourt::DServRozlacz();
        forecourt::SetDServComClock(nullptr);
        forecourt::FreeDispModules();
        forecourt::FreeDmDispStru();
        db::dmMainODAC = nullptr;
        m_main.reset();
        ForecourtTest::TearDown();
    }

    // The channel the workstation asks for: tables (true) or COM.
    void polaczenieDB(bool tables)
    {
        TStationVars sv = StationVars();
        sv.PolaczenieDB = tables;
        SetStationVars(sv);
    }

private:
    std::unique_ptr<db::TdmMainODAC> m_main;
};

} // namespace vask::test
