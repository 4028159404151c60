/*
 * Holds the two switches of the discount log and the two replaceable writers that the calculators'
 * lines and messages go through. The switches are atomics, read without a lock; the writers share
 * one mutex, under which they are only swapped or copied. A message without its own writer becomes
 * a log line, and a line without a writer goes to the sale-transaction log.
 */
#include "discounts/discountlog.h"

#include "db/session/datasetdumps.h"

#include <atomic>
#include <mutex>

namespace vask::discounts {

namespace {

std::atomic<bool> g_overall{false};
std::atomic<bool> g_detailed{false};

std::mutex &writerLock()
{
    static std::mutex m;
    return m;
}

DiscountLogWriter &logWriter()
{
    static DiscountLogWriter w;
    return w;
}

DiscountMessageWriter &messageWriter()
{
    static DiscountMessageWriter w;
    return w;
}

} // namespace

bool LogRabatyOverall() { return g_overall.load(); }
bool LogRabatyDetailed() { return g_detailed.load(); }

void SetDiscountLogSwitches(bool overall, bool detailed)
{
    g_overall = overall;
    g_detailed = detailed;
}

DiscountLogWriter SetDiscountLogWriter(DiscountLogWriter writer)
{
    std::lock_guard lock(writerLock());
    DiscountLogWriter old = std::move(logWriter());
    logWriter() = std::move(writer);
    return old;
}

QString LogKwota(Currency c)
{
    return c.toDecimalString(4);
}

void WriteDiscountLog(const QString &line)
{
    DiscountLogWriter w;
    {
        // Only the copy is made under the lock: the mutex is not recursive, so a writer that logs
        // or installs another writer would otherwise block on its own thread.
        std::lock_guard lock(writerLock());
        w = logWriter();
    }
    if (w)
        w(line);
    else
        db::LogSprzTransaction(line);
}

DiscountMessageWriter SetDiscountMessageWriter(DiscountMessageWriter writer)
{
    std::lock_guard lock(writerLock());
    DiscountMessageWriter old = std::move(messageWriter());
    messageWriter() = std::move(writer);
    return old;
}

void ShowDiscountMessage(const QString &caption, const QString &text)
{
    DiscountMessageWriter w;
    {
        std::lock_guard lock(writerLock());
        w = messageWriter();
    }
    if (w)
        w(caption, text);
    else
        WriteDiscountLog(caption + QStringLiteral(": ") + text);
}

} // namespace vask::discounts
