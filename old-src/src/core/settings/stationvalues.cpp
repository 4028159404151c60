/*
 * Holds two process-wide values, an atomic number and a date under a mutex, and turns a station
 * kind text into its code. The load functions read through the accessor they are given and store
 * through the setters, so readers on other threads see either the old value or the new one.
 */
#include "core/settings/stationvalues.h"

#include "core/settings/regaccess.h"

#include <atomic>
#include <mutex>

namespace vask {

namespace {
std::atomic<qint32> g_workstation{0};
std::mutex g_vatMutex;
QDateTime g_vatZ = DefaultVatZChangeDate();
} // namespace

qint32 WorkstationNumber()
{
    return g_workstation.load();
}

void SetWorkstationNumber(qint32 number)
{
    g_workstation.store(number);
}

void LoadWorkstationNumber(TRegAccess &local)
{
    SetWorkstationNumber(local.ReadInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 0));
}

QDateTime DefaultVatZChangeDate()
{
    return QDateTime(QDate(2019, 6, 1), QTime(0, 0));
}

QDateTime VatZChangeDate()
{
    std::lock_guard lock(g_vatMutex);
    return g_vatZ;
}

void SetVatZChangeDate(const QDateTime &date)
{
    std::lock_guard lock(g_vatMutex);
    g_vatZ = date;
}

void LoadVatZChangeDate(TRegAccess &global)
{
    SetVatZChangeDate(global.ReadDateTime(QStringLiteral("Dokumenty"), QStringLiteral("DataZmianyStawkiVATZ"),
                                          DefaultVatZChangeDate()));
}

quint8 RodzajStacjiZUstawienia(const QString &value, bool exists)
{
    // Existence is tested first because a missing value gives 2, while an existing empty text
    // matches no name and gives 0. Matching is exact, so "bar" also gives 0.
    if (!exists)
        return 2;
    if (value == QLatin1String("PATRONATZRT"))
        return 1;
    if (value == QLatin1String("PRYWATNA") || value == QLatin1String("INNA"))
        return 2;
    if (value == QLatin1String("WARSZTAT") || value == QLatin1String("OLEJ"))
        return 3;
    if (value == QLatin1String("BAR"))
        return 5;
    if (value == QLatin1String("MARKET"))
        return 6;
    return 0;
}

} // namespace vask
