#include "devices/fiscal/deviceapisettings.h"

#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"

#include <QStringList>

#include <optional>

namespace vask::devices {

namespace {

const QString kDeviceApiSection = QStringLiteral("RESTService\\DeviceAPI");
const QString kFiskSection = QStringLiteral("RESTService\\Fisk");
const QString kPayTermSection = QStringLiteral("RESTService\\PaymentTerminal");
const QString kKeyValue = QStringLiteral("DeviceApiKey");

// Characters of the key per enciphered piece: even in two-byte letters a piece
// stays inside what one enciphered value holds.
constexpr int kKeyPieceChars = 60;

// nullopt when some piece is not a cipher text of ours.
std::optional<QString> decipherPieces(const QString &stored, bool *allCurrentForm)
{
    QString key;
    *allCurrentForm = true;
    for (const QString &piece : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        CipherStatus st = CipherStatus::Ok;
        const QString plain = DeSzyfr(piece, &st);
        if (st != CipherStatus::Ok)
            return std::nullopt;
        *allCurrentForm = *allCurrentForm && looksEnciphered(piece);
        key += plain;
    }
    return key;
}

bool anyPieceLooksEnciphered(const QString &stored)
{
    for (const QString &piece : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (looksEnciphered(piece))
            return true;
    return false;
}

} // namespace

bool ReadDeviceApiUruchom(TRegAccess &local)
{
    return local.ReadBool(kDeviceApiSection, QStringLiteral("DeviceApiUruchom"), true);
}

QString ReadDeviceApiPath(TRegAccess &local)
{
    return local.ReadString(kDeviceApiSection, QStringLiteral("DeviceApiPath"), QStringLiteral(".\\DeviceApi\\"));
}

QString ReadFiskUrl(TRegAccess &local)
{
    return local.ReadString(kFiskSection, QStringLiteral("FiskUrl"), QString());
}

QString ReadFiskWorkerId(TRegAccess &local)
{
    return local.ReadString(kFiskSection, QStringLiteral("FiskWorkerId"), QString());
}

QString ReadPaymentTerminalUrl(TRegAccess &local)
{
    return local.ReadString(kPayTermSection, QStringLiteral("PaymentTerminalUrl"), QString());
}

QString ReadDeviceApiKey(TRegAccess &local)
{
    const QString stored = local.ReadString(kDeviceApiSection, kKeyValue, QString()).trimmed();
    if (stored.isEmpty())
        return {};
    bool currentForm = false;
    if (const auto key = decipherPieces(stored, &currentForm)) {
        if (!currentForm)
            SaveDeviceApiKey(local, *key);
        return *key;
    }
    // A value of ours that no longer opens is not a key; sending its cipher
    // text would only show it to the service.
    if (anyPieceLooksEnciphered(stored) || stored.contains(QLatin1Char(' ')))
        return {};
    SaveDeviceApiKey(local, stored);
    return stored;
}

bool SaveDeviceApiKey(TRegAccess &local, const QString &key)
{
    if (key.isEmpty())
        return local.WriteString(kDeviceApiSection, kKeyValue, QString());
    QStringList pieces;
    for (qsizetype at = 0; at < key.size(); at += kKeyPieceChars) {
        const QString cipher = Szyfr(key.mid(at, kKeyPieceChars));
        if (cipher.isEmpty())
            return false;
        pieces << cipher;
    }
    const QString stored = pieces.join(QLatin1Char(' '));
    bool currentForm = false;
    if (decipherPieces(stored, &currentForm) != key)
        return false; // blanks at the end of a piece do not survive
    return local.WriteString(kDeviceApiSection, kKeyValue, stored);
}

} // namespace vask::devices
