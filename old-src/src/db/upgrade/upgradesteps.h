#pragma once

#include "db/upgrade/upgradestep.h"

#include <QMap>

#include <functional>
#include <memory>

namespace vask::db {

// The step modules by the minor version they reach. A module type T is a
// TUpgradeStep with a default constructor and the static members kFromMinor and
// kToMinor; registering it is one line: reg.add<TdmUpg_250_251>();
class UpgradeStepRegistry
{
public:
    using Factory = std::function<std::unique_ptr<TUpgradeStep>()>;

    void add(int toMinor, Factory factory) { m_steps.insert(toMinor, std::move(factory)); }
    template <class T>
    void add()
    {
        static_assert(T::kToMinor == T::kFromMinor + 1, "a step joins two neighbouring versions");
        add(T::kToMinor, [] { return std::make_unique<T>(); });
    }

    bool has(int toMinor) const { return m_steps.contains(toMinor); }
    // A new module of the step reaching toMinor; null when there is none.
    std::unique_ptr<TUpgradeStep> create(int toMinor) const;
    QList<int> versions() const { return m_steps.keys(); }

    // The program's own steps.
    static const UpgradeStepRegistry &builtIn();

private:
    QMap<int, Factory> m_steps;
};

} // namespace vask::db
