#include "invoicing/modyfikacjadok.h"

#include "core/settings/regaccess.h"

#include <mutex>
#include <optional>

namespace vask::invoicing {

namespace {

std::mutex g_mutex;
std::optional<qint32> g_dni;

} // namespace

bool CzyMoznaModyfikowacDokumentDlaDni(const QDateTime &x, qint32 dni, const QDateTime &teraz)
{
    if (dni == -1)
        return true;
    const QDate dzis = teraz.date();
    const QDateTime poczatekMiesiaca(QDate(dzis.year(), dzis.month(), 1), QTime(0, 0));
    const QDateTime poczatekPoprzedniego = poczatekMiesiaca.addMonths(-1);
    if (x < poczatekPoprzedniego)
        return false;
    if (x >= poczatekMiesiaca)
        return true;
    return teraz <= poczatekMiesiaca.addSecs(qint64(dni) * 24 * 3600);
}

bool CzyMoznaModyfikowacDokument(const QDateTime &x, TRegAccess *reg, const Clock &clock)
{
    qint32 dni = -1;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_dni) {
            TRegAccess *r = reg ? reg : GlobalRegAccess();
            if (!r)
                return CzyMoznaModyfikowacDokumentDlaDni(x, -1, clock.now());
            g_dni = r->ReadInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), -1);
        }
        dni = *g_dni;
    }
    return CzyMoznaModyfikowacDokumentDlaDni(x, dni, clock.now());
}

bool CzyMoznaModyfikowacDokument(const QDateTime &x)
{
    return CzyMoznaModyfikowacDokument(x, nullptr, systemClock());
}

void ResetModyfikacjaDokSettings()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_dni.reset();
}

} // namespace vask::invoicing
