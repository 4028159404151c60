/*
 * Seeds the settings section and guards the API key: the writer passes it through Szyfr, the
 * reader through DeSzyfr, and the seeding routine reuses the writer for a key still stored in
 * clear.
 */
#include "sales/wendrakloyalty.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"

namespace vask::sales {

namespace {

const QString kSekcja = QStringLiteral("WendrakLoyalty");
const QString kApiKey = QStringLiteral("ApiKey");

} // namespace

void UstawDomyslneWendrakLoyalty(TRegAccess *reg)
{
    if (!reg)
        return;
    if (!reg->ValueExists(kSekcja, QStringLiteral("On")))
        reg->WriteBool(kSekcja, QStringLiteral("On"), false);
    for (const char *nazwa : {"LoyaltyCardPrefix", "PrizeCardPrefix", "AwardCardPrefix", "URL", "ApiKey", "ApiURL"}) {
        const QString n = QLatin1String(nazwa);
        if (!reg->ValueExists(kSekcja, n))
            reg->WriteString(kSekcja, n, QString());
    }
    // The looksEnciphered test makes repeated calls harmless: a key already enciphered would
    // otherwise be enciphered a second time.
    const QString klucz = reg->ReadString(kSekcja, kApiKey, QString());
    if (!klucz.isEmpty() && !looksEnciphered(klucz))
        ZapiszWendrakLoyaltyApiKey(*reg, klucz);
}

QString WendrakLoyaltyApiKey(TRegAccess &reg)
{
    const QString zapisany = reg.ReadString(kSekcja, kApiKey, QString());
    return zapisany.isEmpty() ? QString() : DeSzyfr(zapisany);
}

bool ZapiszWendrakLoyaltyApiKey(TRegAccess &reg, const QString &apiKey)
{
    if (apiKey.isEmpty())
        return reg.WriteString(kSekcja, kApiKey, QString());
    const QString szyfr = Szyfr(apiKey);
    // Szyfr signals failure with an empty text; leaving before the write keeps the key stored so
    // far.
    if (szyfr.isEmpty())
        return false;
    return reg.WriteString(kSekcja, kApiKey, szyfr);
}

} // namespace vask::sales
