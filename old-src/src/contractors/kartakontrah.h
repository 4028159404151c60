#pragma once

// The way the contractor file and the discount window open the contractor
// card, replaceable so they do not depend on the card's window. The card
// shown for 'KontrahID' (0 for a new contractor) loads, edits and saves the
// record itself; the answer says whether it was saved, and for a new
// contractor 'KontrahID' then holds the new key, and 'nowy' holds the
// initial values of the new record by column name (Ocena, Logo, ...). With no card installed the
// call does nothing, answers false and leaves a line in "vask_err.log".

#include <QSqlDatabase>
#include <QVariantMap>
#include <QtGlobal>

#include <functional>

namespace vask::contractors {

enum class TTrybKartyKontrah
{
    Nowy,     // a new contractor, editable
    Edycja,   // an existing one, editable
    Podglad,  // read-only
};

using TOknoKartyKontrah = std::function<bool(const QSqlDatabase &session, qint32 &KontrahID, TTrybKartyKontrah tryb,
                                         const QVariantMap &nowy)>;

// Installs the card (an empty function removes it); returns the one before.
TOknoKartyKontrah SetKartaKontrah(TOknoKartyKontrah karta);
bool KartaKontrahZainstalowana();
bool PokazKarteKontrah(const QSqlDatabase &session, qint32 &KontrahID, TTrybKartyKontrah tryb,
                       const QVariantMap &nowy = {});

} // namespace vask::contractors
