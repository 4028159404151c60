/*
 * Keeps setting values in memory under the key in VariableName, which a caller sets before oGet or
 * oAdd, while oRead sets it itself. With isON false, oGet finds nothing and oAdd returns the given
 * value without storing it. Expiry is checked only on lookup.
 */
#include "devices/forecourt/terminal/tankkonfcache.h"

namespace vask::forecourt {

std::optional<QVariant> TRecRegCacheLst::oGet()
{
    if (!isON || VariableName.isEmpty())
        return std::nullopt;
    for (const auto &e : m_items) {
        if (e->Nazwa != VariableName)
            continue;
        // With TTL 60, an entry stored at 12:00:00 still answers at 12:00:59 and is dropped at
        // 12:01:00. The erase invalidates this loop's iterators, so the method must return at
        // once.
        if (e->TTL >= 1 && e->DataTTL.secsTo(m_clock->now()) >= e->TTL) {
            ClearItem(VariableName);
            return std::nullopt;
        }
        return e->value;
    }
    return std::nullopt;
}

QVariant TRecRegCacheLst::oAdd(const QVariant &readedValue, qint32 aTTL)
{
    if (isON && IsEmpty()) {
        auto e = std::make_unique<TRecRegCache>();
        e->Nazwa = VariableName;
        e->value = readedValue;
        e->TTL = aTTL;
        e->DataTTL = m_clock->now();
        m_items.push_back(std::move(e));
    }
    return readedValue;
}

void TRecRegCacheLst::ClearItem(const QString &aVariableName)
{
    if (!isON || aVariableName.isEmpty())
        return;
    const QString klucz = aVariableName.toLower();
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if ((*it)->Nazwa.toLower() == klucz) {
            m_items.erase(it);
            return;
        }
    }
}

QVariant TRecRegCacheLst::oRead(const QString &aVariableName, const QVariant &aReadedValue)
{
    VariableName = aVariableName;
    if (IsEmpty())
        return oAdd(aReadedValue, 0);
    return *oGet();
}

TRecRegCacheLst &TankKonfCache()
{
    static TRecRegCacheLst cache;
    return cache;
}

} // namespace vask::forecourt
