#pragma once

// The settings cache of the terminal's configuration. The program keeps it
// switched off, so every getter reads the tree; switched on it answers
// repeated reads from memory, each value for its lifetime.

#include "core/util/clock.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace vask::forecourt {

struct TRecRegCache
{
    QString Nazwa;
    QVariant value;
    qint32 TTL = 0; // seconds; 0 or less: no expiry
    QDateTime DataTTL;
};

class TRecRegCacheLst
{
public:
    explicit TRecRegCacheLst(const Clock &clock = systemClock()) : m_clock(&clock) {}

    bool isON = false;
    QString VariableName; // the key of the getter under way

    void SetClock(const Clock &clock) { m_clock = &clock; }

    bool IsEmpty() { return !oGet().has_value(); }
    // The value of VariableName, matched exactly; an expired entry is dropped.
    std::optional<QVariant> oGet();
    // Remembers the value under VariableName when it is not there yet.
    QVariant oAdd(const QVariant &readedValue, qint32 aTTL);
    // Forgets one key, matched ignoring letter case.
    void ClearItem(const QString &aVariableName);
    QVariant oRead(const QString &aVariableName, const QVariant &aReadedValue);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }

private:
    const Clock *m_clock;
    std::vector<std::unique_ptr<TRecRegCache>> m_items;
};

// The process-wide cache, created switched off.
TRecRegCacheLst &TankKonfCache();

} // namespace vask::forecourt
