#pragma once

// What the terminal's configuration needs of the parts built above it: whether
// the automatic daily report is being generated, and the remote dispenser
// orders. Filled at start-up; until then the report never runs and there are
// no remote orders.

#include <functional>
#include <memory>

namespace vask::forecourt {

class IAutoGenD5
{
public:
    virtual ~IAutoGenD5() = default;
    virtual bool IsRunning() const = 0;
};

// One remote dispenser order module, freed after use.
class ITdmDispOrder
{
public:
    virtual ~ITdmDispOrder() = default;
    // Drops every remote dispenser entry; false when it failed.
    virtual bool ClearKeys() = 0;
    virtual bool SetDispInRemoteServ(int userDispId, bool remote) = 0;
};

using DispOrderFactory = std::function<std::unique_ptr<ITdmDispOrder>()>;

IAutoGenD5 *AutoGenD5();
void SetAutoGenD5(IAutoGenD5 *gen);
// Null when none is set; may give null when no module can be made.
std::unique_ptr<ITdmDispOrder> UtworzDispOrder();
void SetDispOrderFactory(DispOrderFactory factory);

} // namespace vask::forecourt
