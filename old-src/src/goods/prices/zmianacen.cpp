#include "goods/prices/zmianacen.h"

#include "core/ui/numericeditlogic.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"

namespace vask::goods {

std::optional<qint32> CenaDoZapisu(Currency cena)
{
    if (cena < Currency() || cena > MaxCenaZl)
        return std::nullopt;
    return qint32(cena.toHundredths());
}

QString TekstCeny(qint64 cena)
{
    return numtext::formatCurrency(Currency::fromHundredths(cena), QStringLiteral(",0.00"));
}

QString TekstArtykulZablokowany()
{
    return QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego użytkownika. "
                          "Proszę chwilę poczekać i potwierdzić.");
}

void TBlokadaPozTow::CzekajNaZwolnienie(db::TOraDBManager &manager, qint32 PozTowID, qint32 TerminalID,
                                       const TKomunikatyCen &k, const QString &caption)
{
    while (manager.IsLockedByOther(int(db::TableIds::PozTow.id), PozTowID, TerminalID))
        k.Pokaz(caption, TekstArtykulZablokowany());
}

TBlokadaPozTow::TBlokadaPozTow(db::TOraDBManager &manager, qint32 PozTowID, qint32 TerminalID,
                               const TKomunikatyCen &k, const QString &caption)
    : m_manager(manager), m_pozTowID(PozTowID), m_terminalID(TerminalID)
{
    // Another workstation may take it between the check and the lock: wait again.
    for (;;) {
        CzekajNaZwolnienie(manager, PozTowID, TerminalID, k, caption);
        if (manager.LockRecord(int(db::TableIds::PozTow.id), PozTowID, TerminalID))
            return;
        k.Pokaz(caption, TekstArtykulZablokowany());
    }
}

TBlokadaPozTow::~TBlokadaPozTow()
{
    m_manager.UnlockRecord(int(db::TableIds::PozTow.id), m_pozTowID, m_terminalID);
}

} // namespace vask::goods
