#pragma once

// The loyalty programme's settings (global section WendrakLoyalty) whose
// prize and award codes travel with the positions. The programme's API key is
// a secret: it is stored enciphered and never logged or shown.

#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

// Writes every missing value with its default (On false, the texts empty);
// an API key found in clear is enciphered in place. Nothing without the
// settings tree.
void UstawDomyslneWendrakLoyalty(TRegAccess *reg);

// The API key deciphered; empty when none is stored or it does not decipher.
QString WendrakLoyaltyApiKey(TRegAccess &reg);
// Stores the key enciphered (an empty key as empty); false when it could not
// be enciphered, and nothing is written then.
bool ZapiszWendrakLoyaltyApiKey(TRegAccess &reg, const QString &apiKey);

} // namespace vask::sales
