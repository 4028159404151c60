/*
 * Holds one process-wide set of dialog callbacks, with no locking, and forwards each call to it
 * after testing that callback on its own.
 */
#include "goods/grupytowarowe.h"

#include <utility>

namespace vask::goods {

namespace {
TGrupyTowarowe g_dialogi;
}

const TGrupyTowarowe &GrupyTowarowe()
{
    return g_dialogi;
}

TGrupyTowarowe SetGrupyTowarowe(TGrupyTowarowe dialogi)
{
    return std::exchange(g_dialogi, std::move(dialogi));
}

int WybierzGrupeTowarowa(QSqlDatabase session, bool CanEdit, qint32 &aDzialID, qint32 &aGrupaID, QWidget *parent)
{
    // In the empty case aDzialID and aGrupaID keep the caller's values.
    return g_dialogi.WybierzGrupe ? g_dialogi.WybierzGrupe(std::move(session), CanEdit, aDzialID, aGrupaID, parent) : 0;
}

bool EdytujGrupeTowarowa(QWidget *parent, QString *nazwa, QString *nr)
{
    return g_dialogi.EdytujGrupe ? g_dialogi.EdytujGrupe(parent, nazwa, nr) : false;
}

} // namespace vask::goods
