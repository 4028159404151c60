/*
 * Keeps the station variables and a cached dispenser owner flag under one mutex, and prepares the
 * temporary folder. Settings read here are first written with their default when missing, so the
 * read that follows finds a stored value. The owner flag is loaded on first demand and then served
 * from memory until it is loaded again.
 */
#include "core/settings/stationvars.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/util/systools.h"
#include "core/log/stacktrace.h"

#include <QDir>

#include <mutex>
#include <optional>
#include <stdexcept>

namespace vask {

namespace {
std::mutex g_mutex;
TStationVars g_vars;
std::optional<bool> g_trybWlasciciela;

// Writes a setting only where it is missing; a failed write raises.
template <class Write>
void writeWhenMissing(TRegAccess &reg, const QString &path, const QString &ident, Write write)
{
    // The write is a callable so that it runs only when the value is missing; a false result is
    // turned into an exception.
    if (!reg.ValueExists(path, ident) && !write())
        throw std::runtime_error(("Błąd zapisu ustawienia " + path + "\\" + ident).toStdString());
}
} // namespace

QDateTime DostepDoDokumentowBaseDate()
{
    return QDateTime(QDate(1899, 12, 31), QTime(0, 0));
}

TStationVars StationVars()
{
    std::lock_guard lock(g_mutex);
    return g_vars;
}

void SetStationVars(const TStationVars &vars)
{
    std::lock_guard lock(g_mutex);
    g_vars = vars;
}

quint8 RodzajStacji(const QString &value, bool exists)
{
    return RodzajStacjiZUstawienia(value, exists);
}

QDateTime OgraniczenieCzasoweDokumentow(TRegAccess &global, bool &active)
{
    const QString path = QStringLiteral("Dokumenty");
    const QString ident = QStringLiteral("DostepDoDokumentowOdDaty");
    const QDateTime base = DostepDoDokumentowBaseDate();
    writeWhenMissing(global, path, ident, [&] { return global.WriteDateTime(path, ident, base); });
    const QDateTime date = global.ReadDateTime(path, ident, base);
    // The comparison is strict: the base date just written leaves the limit off, and 1 January
    // 1900 would switch it on.
    active = date > base;
    return date;
}

QString ProgramTempDir(const QString &root, const QString &station)
{
    QString name = station.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // "." would give the shared tmp folder and ".." the root, and cleaning would then delete files
    // there. A station "POS/1" under root "/srv" gives "/srv/tmp/POS_1/".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("SERV");
    const QString dir = root + QStringLiteral("/tmp/") + name + QLatin1Char('/');
    QDir().mkpath(dir);
    return dir;
}

bool CleanProgramTempDir(const QString &dir, const QDateTime &now)
{
    return DeleteOldFiles(dir, 24, QStringLiteral("*"), false, now);
}

bool LoadTrybWlascicielDystrybutora()
{
    // Stays true when no accessor comes back or when reading or writing throws.
    bool on = true;
    try {
        auto dserv = CreateLocalReg(QStringLiteral("DSERV"));
        if (dserv) {
            const QString path = QStringLiteral("Server_Dystrybutorow");
            const QString ident = QStringLiteral("TrybWlascicielDystrybutora");
            writeWhenMissing(*dserv, path, ident, [&] { return dserv->WriteBool(path, ident, true); });
            on = dserv->ReadBool(path, ident, true);
        }
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("LoadTrybWlascicielDystrybutora"), QStringLiteral("Server_Dystrybutorow/TrybWlascicielDystrybutora"), &e);
        // A settings failure gives the default.
    }
    // The default after a failure is cached too, so only a direct call of this function tries the
    // settings again.
    std::lock_guard lock(g_mutex);
    g_trybWlasciciela = on;
    return on;
}

bool CzyTrybWlascicielDystrybutora()
{
    {
        // The lock must end with this block, because the load below takes the same non-recursive
        // mutex.
        std::lock_guard lock(g_mutex);
        if (g_trybWlasciciela)
            return *g_trybWlasciciela;
    }
    return LoadTrybWlascicielDystrybutora();
}

} // namespace vask
