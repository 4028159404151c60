#include "admin/loginhandlers.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "print/printtemp.h"

#include <gtest/gtest.h>

namespace vask::cash {
ModuleRegistration KasaModule();
}

using namespace vask;

// The module fills the start's till step and the three till slots of the
// login, and empties the slots again at the end.
TEST(KasaModuleTest, FillsTheStartStepAndTheLoginSlotsAndEmptiesThem)
{
    ModuleRegistration m = cash::KasaModule();
    StartupHooks hooks;
    m.startup(hooks);
    EXPECT_TRUE(bool(hooks.InitKasa));
    LoginHandlers &h = loginHandlers();
    EXPECT_TRUE(bool(h.afterLogin(LoginHandlers::CashierTill)));
    EXPECT_TRUE(bool(h.beforeLogout(LoginHandlers::CashReport)));
    EXPECT_TRUE(bool(h.beforeLogout(LoginHandlers::ReleaseTill)));
    m.done();
    EXPECT_FALSE(bool(h.afterLogin(LoginHandlers::CashierTill)));
    EXPECT_FALSE(bool(h.beforeLogout(LoginHandlers::CashReport)));
    EXPECT_FALSE(bool(h.beforeLogout(LoginHandlers::ReleaseTill)));
}

// The start registers the till's printouts, the currency payment
// confirmation among them, which the document printouts ask for by number.
TEST(KasaModuleTest, RegistersTheTillPrintoutsAndTheCurrencyConfirmation)
{
    ModuleRegistration m = cash::KasaModule();
    StartupHooks hooks;
    m.startup(hooks);
    for (quint16 id : {quint16(111), quint16(129), quint16(200)})
        EXPECT_TRUE(IsPrintTempRegistered(id)) << id;
    m.done();
}
