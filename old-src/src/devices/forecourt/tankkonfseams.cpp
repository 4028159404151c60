/*
 * Holds two process-wide hooks: a daily report object that is not owned here, and a dispenser
 * order factory; an empty factory yields null instead of raising bad_function_call.
 */
#include "devices/forecourt/tankkonfseams.h"

namespace vask::forecourt {

namespace {

IAutoGenD5 *g_autoGen = nullptr;

DispOrderFactory &dispOrderFactory()
{
    static DispOrderFactory f;
    return f;
}

} // namespace

IAutoGenD5 *AutoGenD5()
{
    return g_autoGen;
}

void SetAutoGenD5(IAutoGenD5 *gen)
{
    g_autoGen = gen;
}

std::unique_ptr<ITdmDispOrder> UtworzDispOrder()
{
    return dispOrderFactory() ? dispOrderFactory()() : nullptr;
}

void SetDispOrderFactory(DispOrderFactory factory)
{
    dispOrderFactory() = std::move(factory);
}

} // namespace vask::forecourt
