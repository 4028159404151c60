/*
 * Tests rights words against a Right. The check for the logged-in user passes UzytkownikDesc() to
 * the one for a given user, which relies on RightHeld() for the bits.
 */
#include "admin/uprawnienia.h"

namespace vask {

bool RightHeld(const TTabelaUprawnien &words, const Right &right)
{
    if (right.section < 0 || right.section >= int(words.size()))
        return false;
    // Unsigned for the mask tests: a stored -1 becomes 0xFFFFFFFF and holds every bit.
    const quint32 word = quint32(words[size_t(right.section)]);
    switch (right.form) {
    case Right::NonZero:
        return word != 0;
    case Right::AllBits:
        // A mask of no bits guards nothing that can be granted: refused.
        return right.mask != 0 && (word & right.mask) == right.mask;
    case Right::AnyBit:
        return (word & right.mask) != 0;
    }
    // Reached only by a form outside the enum, which is refused.
    return false;
}

bool SprawdzUprawnienia(const TRecUzytkownikDesc &user, const Right &right)
{
    // With ID 0 the words are not looked at, so leftover rights grant nothing.
    return user.ID != 0 && RightHeld(user.Uprawnienia, right);
}

bool SprawdzUprawnienia(const Right &right)
{
    return SprawdzUprawnienia(UzytkownikDesc(), right);
}

QString RightsRefusalText()
{
    return QStringLiteral("Nie masz uprawnień do wykonania tej operacji");
}

} // namespace vask
