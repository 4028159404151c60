#pragma once

#include "core/util/uzytkownikdesc.h"

#include <QtGlobal>

namespace vask {

// One right as an action checks it: a rights section (0..100) and how its
// word is tested.
//   NonZero: the word is not 0 (mask unused by the check);
//   AllBits: every bit of the mask is set (mask 0xFFFFFFFF, "-1": every bit);
//   AnyBit:  at least one bit of the mask is set.
struct Right
{
    enum Form { NonZero, AllBits, AnyBit };

    int section = 0;
    Form form = NonZero;
    quint32 mask = 0;

    static constexpr Right any(int section) { return {section, NonZero, 0}; }
    static constexpr Right all(int section, quint32 mask) { return {section, AllBits, mask}; }
    static constexpr Right oneOf(int section, quint32 mask) { return {section, AnyBit, mask}; }
};

inline constexpr quint32 kEveryBit = 0xFFFFFFFFu;

// The test of one rights word; a section outside 0..100 refuses.
bool RightHeld(const TTabelaUprawnien &words, const Right &right);

// The silent check: true when 'user' is logged in (ID not 0) and holds the
// right. It shows nothing; the refusing form with its message box is in the
// administration forms.
bool SprawdzUprawnienia(const TRecUzytkownikDesc &user, const Right &right);
// The same for the process's logged-in user.
bool SprawdzUprawnienia(const Right &right);

// The text of a refused check, caption "Błąd".
QString RightsRefusalText();

} // namespace vask
