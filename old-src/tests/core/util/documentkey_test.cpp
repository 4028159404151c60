/*
 * Checks the conversion between a UUID and its 22-character key in both directions, with fixed
 * pairs, with random UUIDs and with keys that must be refused. The 16 bytes are 128 bits and 22
 * characters of 6 bits hold 132, so the last four bits are zero padding.
 */
#include "core/util/documentkey.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace vask {
namespace {

TEST(DocumentKey, CompressGivesTheUrlSafeBase64OfTheTextOrder)
{
    struct Row
    {
        const char *uuid;
        const char *key;
    };
    // The bytes go in the order in which the UUID is written: 00 11 22 gives ABEi. Sixteen bytes
    // of ff end in w, as the last character holds two set bits and four zeros, 110000 or 48.
    const Row rows[] = {
        {"00000000-0000-0000-0000-000000000000", "AAAAAAAAAAAAAAAAAAAAAA"},
        {"00112233-4455-6677-8899-aabbccddeeff", "ABEiM0RVZneImaq7zN3u_w"},
        {"ffffffff-ffff-ffff-ffff-ffffffffffff", "_____________________w"},
        {"FB7E3F9C-0001-4A2B-BC3D-123456789ABC", "-34_nAABSiu8PRI0VniavA"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.uuid);
        const QUuid u(QString::fromLatin1(r.uuid));
        EXPECT_EQ(TDocumentKeyDecoder::Compress(u), QString::fromLatin1(r.key));
        EXPECT_EQ(TDocumentKeyDecoder::Decompress(QString::fromLatin1(r.key)), u);
    }
    for (int i = 0; i < 200; ++i) {
        const QUuid u = QUuid::createUuid();
        const QString key = TDocumentKeyDecoder::Compress(u);
        ASSERT_EQ(key.size(), 22);
        ASSERT_EQ(TDocumentKeyDecoder::Decompress(key), u) << key.toStdString();
    }
}

TEST(DocumentKey, KeysOfAnotherLengthOrAlphabetAreRefused)
{
    const char *bad[] = {"AAAAAAAAAAAAAAAAAAAA",     // 20 characters: 15 bytes
                         "AAAAAAAAAAAAAAAAAAAAAAAA", // 24 without padding: 18 bytes
                         "", "A"};
    for (const char *key : bad) {
        SCOPED_TRACE(key);
        try {
            TDocumentKeyDecoder::Decompress(QString::fromLatin1(key));
            ADD_FAILURE() << "accepted";
        } catch (const EDocumentKey &e) {
            // A single character must be refused too, but the wording of the message is not fixed
            // for it.
            if (std::string(key).size() != 1) {
                EXPECT_STREQ(e.what(), "Invalid compressed UUID length");
            }
        }
    }
    // The length is right here, so it is the * outside the alphabet that must be refused.
    EXPECT_THROW(TDocumentKeyDecoder::Decompress(QStringLiteral("ABEiM0RVZneImaq7zN3u*w")), EDocumentKey);
}

TEST(DocumentKey, GeneratedUuidsAreLowerCaseWithoutBraces)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString u = TDocumentKeyDecoder::GenerateUUID();
        EXPECT_EQ(u.size(), 36);
        EXPECT_TRUE(form.match(u).hasMatch()) << u.toStdString();
        seen.insert(u);
        // As the issuer UUID is read back: braced, either case.
        const QUuid parsed(QLatin1Char('{') + u.toUpper() + QLatin1Char('}'));
        EXPECT_EQ(TDocumentKeyDecoder::Decompress(TDocumentKeyDecoder::Compress(parsed)).toString(QUuid::WithoutBraces), u);
    }
    EXPECT_EQ(seen.size(), 100);
}

} // namespace
} // namespace vask
