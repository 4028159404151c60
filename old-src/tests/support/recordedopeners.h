#pragma once

// Where a module's openers go in a test: kept by name, as the action table
// would keep them, without the table.

#include "core/ui/actionopeners.h"

#include <QHash>
#include <QStringList>

namespace vask::test {

class RecordedOpeners : public ActionOpeners
{
public:
    bool Register(const QString &action, ActionOpener opener) override
    {
        if (!opener)
            return false;
        m_openers.insert(action, std::move(opener));
        return true;
    }
    bool Has(const QString &action) const { return m_openers.contains(action); }
    ActionOpener Of(const QString &action) const { return m_openers.value(action); }
    QStringList Names() const { return m_openers.keys(); }

private:
    QHash<QString, ActionOpener> m_openers;
};

} // namespace vask::test
