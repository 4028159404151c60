#pragma once

// The compressed document key: the 22-character form of a UUID that the
// maker's KSeF hub takes in its printout URL and the fiscal printouts put into
// their QR codes. It is the URL-safe Base64 (RFC 4648) of the UUID's 16 bytes
// in the order of its text form, without padding.

#include <QString>
#include <QUuid>

#include <stdexcept>

namespace vask {

// A key that does not decode to a UUID.
class EDocumentKey : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TDocumentKeyDecoder
{
public:
    TDocumentKeyDecoder() = delete;

    // Always 22 characters of A-Z, a-z, 0-9, "-" and "_".
    static QString Compress(const QUuid &AGuid);
    // The inverse. A key that does not give exactly 16 bytes raises
    // EDocumentKey "Invalid compressed UUID length"; a character outside the
    // alphabet raises EDocumentKey too.
    static QUuid Decompress(const QString &AShortId);
    // A new random UUID: 36 lower-case characters with hyphens, no braces.
    static QString GenerateUUID();
};

} // namespace vask
