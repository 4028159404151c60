#pragma once

// The contractor card window behind PokazKarteKontrah: loads the contractor
// (or makes a new one from the initial values), shows TFKontrah and, once the
// user confirms and the save checks accept it, writes the record in one
// transaction.

#include "contractors/kartakontrah.h"
#include "core/util/clock.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <functional>

namespace vask::db {
struct TRecKontrahent;
}

namespace vask::contractors {

class TFKontrah;
class TeKontrahent;

class TKartaKontrahOkno
{
public:
    // Shows the window modally and answers its result; tests replace it.
    std::function<int(TFKontrah &)> pokaz;
    // The clock of the modification stamp and of the card's dates; null: the system's.
    const Clock *zegar = nullptr;
    // The station kind the save checks are run for (Siec\Rodzaj); -1: the program's.
    int RodzajStacji = -1;

    TKartaKontrahOkno();
    bool operator()(const QSqlDatabase &session, qint32 &KontrahID, TTrybKartyKontrah tryb, const QVariantMap &nowy);

    // The checks before a save; false refuses it (the card is shown again).
    bool Sprawdz(TeKontrahent &k);
};

// The values of 'nowy' (by column name, any case) into the record.
void UstawPolaKontrah(db::TRecKontrahent &rec, const QVariantMap &nowy);

// Installs TKartaKontrahOkno as the program's contractor card.
void InstalujKarteKontrah();

} // namespace vask::contractors
