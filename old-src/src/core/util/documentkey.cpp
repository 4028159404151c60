/*
 * Converts between a UUID and its short key through the 16 bytes of RFC 4122 order, which both
 * directions must share.
 */
#include "core/util/documentkey.h"

#include <QByteArray>

namespace vask {

QString TDocumentKeyDecoder::Compress(const QUuid &AGuid)
{
    // toRfc4122 lays the fields out most significant byte first, as the text form reads.
    return QString::fromLatin1(
        AGuid.toRfc4122().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUuid TDocumentKeyDecoder::Decompress(const QString &AShortId)
{
    QByteArray text = AShortId.toLatin1();
    text.replace('-', '+').replace('_', '/');
    // Restores the omitted padding: 22 characters gain two "=" and become 24, which decode to 16
    // bytes.
    while (text.size() % 4 != 0)
        text.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        throw EDocumentKey("Invalid Base64 character in the compressed UUID");
    // Well-formed Base64 of another length ends here, an empty key included, since it decodes to 0
    // bytes.
    if (decoded.decoded.size() != 16)
        throw EDocumentKey("Invalid compressed UUID length");
    return QUuid::fromRfc4122(decoded.decoded);
}

QString TDocumentKeyDecoder::GenerateUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace vask
