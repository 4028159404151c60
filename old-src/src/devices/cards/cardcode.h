#pragma once

// The card-text conversion of the contactless and keypad readers and of the
// fleet client's card look-ups, kept in this one place: every hexadecimal
// digit becomes the digit with its four bits in reverse order (1<->8, 2<->4,
// 3<->C, 5<->A, 7<->E, B<->D; 0, 6, 9 and F stay). Other characters are
// copied; the result has the input's length. Applying it twice gives the input.

#include <QString>

namespace vask::devices {

void VeloxUniqueEncode(const QString &aKarta, QString &result);
QString VeloxUniqueEncoded(const QString &aKarta);

} // namespace vask::devices

namespace vask::devices {

// A code or card text as the readers' logs show it: a reader cannot tell a
// card from a barcode, so only the last 4 characters are kept, the rest
// written as '*'.
QString MaskedCode(const QString &code);

} // namespace vask::devices
