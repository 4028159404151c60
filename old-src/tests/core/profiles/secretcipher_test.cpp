/*
 * Checks the enciphering of short texts: Szyfr seals a text under a key kept in a file, DeSzyfr
 * opens it, and DeSzyfrDate tells when it was sealed. A sealed value starts with '#', while values
 * from LegacySzyfr start with a letter or digit and must still open. Failure shows as an empty
 * string, which an enciphered empty text gives as well, so the optional CipherStatus is what tells
 * the two apart. The key is made by the first enciphering, and reading must not create it, which
 * is why several tests encipher something before they look at the key file.
 */
#include "core/profiles/secretcipher.h"
#include "support/tempenv.h"
#include "support/testvalues.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vask;
using vask::test::s;

namespace {
}

TEST(SecretCipher, RoundTripKeepsTheTextButTrailingBlanks)
{
    // Leading blanks survive and trailing ones do not, so a text that must keep its end cannot be
    // stored this way. The 110 characters of the last row still have to fit the line of 255.
    const struct { QString in; QString out; } rows[] = {
        {QString(), QString()},
        {QStringLiteral("pustelnikow"), QStringLiteral("pustelnikow")},
        {QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Zażółć gęślą jaźń")},
        {QStringLiteral("  lead and trail  "), QStringLiteral("  lead and trail")},
        {QString(110, QLatin1Char('x')), QString(110, QLatin1Char('x'))},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(s(r.in));
        const QString c = Szyfr(r.in);
        ASSERT_FALSE(c.isEmpty());
        EXPECT_LE(c.size(), 255);
        // Every string contains the empty string, so the blank input has to be left out of this
        // check.
        EXPECT_FALSE(c.contains(r.in.trimmed()) && !r.in.trimmed().isEmpty()) << s(c);
        EXPECT_EQ(DeSzyfr(c), r.out);
    }
}

TEST(SecretCipher, SameTextTwiceGivesDifferentCipherTexts)
{
    // Equal texts cannot be recognised by comparing their stored values; they have to be
    // deciphered first.
    EXPECT_NE(Szyfr(QStringLiteral("vask")), Szyfr(QStringLiteral("vask")));
}

TEST(SecretCipher, ValueTooLongForTheLineIsRefused)
{
    EXPECT_TRUE(Szyfr(QString(200, QLatin1Char('a'))).isEmpty());
    // Polish letters take two bytes each.
    EXPECT_TRUE(Szyfr(QString(80, QChar(0x0105))).isEmpty());
}

TEST(SecretCipher, DamagedOrForeignTextDoesNotDecipher)
{
    const QString good = Szyfr(QStringLiteral("sekret"));
    QString flipped = good;
    // Picks a letter that surely differs from the one there: A becomes B, anything else becomes A.
    flipped[10] = flipped[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString rows[] = {flipped, good.left(good.size() - 3), QStringLiteral("#"), QStringLiteral("#!!!!"),
                            QStringLiteral("plain text"), QStringLiteral("12"), QString()};
    for (const QString &r : rows) {
        SCOPED_TRACE(s(r));
        EXPECT_EQ(DeSzyfr(r), QString());
        EXPECT_EQ(DeSzyfrDate(r), QString());
    }
}

TEST(SecretCipher, KeyFileIsPrivateToTheUser)
{
    // Enciphering first makes sure that the key file exists before it is examined.
    ASSERT_FALSE(Szyfr(QStringLiteral("x")).isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(secretKeyFilePath()).constData(), &st), 0);
    // The mask keeps the permission bits only, since st_mode also holds the file type.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(secretKeyFilePath()).size(), 32);
}

TEST(SecretCipher, OlderValuesStillRead)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    const QString c = LegacySzyfr(QStringLiteral("trocwik"), moment);
    EXPECT_TRUE(c.front().isLetterOrNumber());
    EXPECT_EQ(DeSzyfr(c), QStringLiteral("trocwik"));
    // The first four characters are the check, and hexadecimal letters in it may be of either
    // case.
    EXPECT_EQ(DeSzyfr(c.left(4).toLower() + c.mid(4)), QStringLiteral("trocwik")); // its check in either case
    // The seconds and milliseconds of the moment do not show; the text stops at the minute.
    EXPECT_EQ(DeSzyfrDate(c), QStringLiteral("24.03.05  14:07"));

    // The older line holds 110 characters; one more is cut and fails its check.
    EXPECT_EQ(DeSzyfr(LegacySzyfr(QString(110, QLatin1Char('q')), moment)), QString(110, QLatin1Char('q')));
    EXPECT_EQ(LegacySzyfr(QString(111, QLatin1Char('q')), moment).size(), 255);
    EXPECT_EQ(DeSzyfr(LegacySzyfr(QString(111, QLatin1Char('q')), moment)), QString());

    QString bad = c;
    // Only the check is altered here, so the text itself is whole and is refused all the same.
    bad[0] = bad[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(DeSzyfr(bad), QString());
}

TEST(SecretCipher, Crc16IsTheArcVariant)
{
    // 0xBB3D is the published check value of this variant for the digits 1 to 9. It starts from
    // zero, so no input leaves zero.
    EXPECT_EQ(Crc16Arc("123456789"), 0xBB3D);
    EXPECT_EQ(Crc16Arc(""), 0);
}

TEST(SecretCipher, DateOfCurrentValueIsTheMomentOfEnciphering)
{
    // The minute may change while the value is made, so the time is taken on both sides and either
    // one is accepted.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yy.MM.dd  HH:mm"));
    const QString d = DeSzyfrDate(Szyfr(QStringLiteral("x")));
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yy.MM.dd  HH:mm"));
    EXPECT_TRUE(d == before || d == after) << s(d);
}

TEST(SecretCipher, StatusSaysWhetherTheValueOrTheKeyIsAtFault)
{
    const QString good = Szyfr(QStringLiteral("sekret"));
    QString altered = good;
    // The altered value keeps its form but no longer opens, which looks the same as a value sealed
    // with another key; hence WrongKey and not Damaged.
    altered[30] = altered[30] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const struct { const char *name; QString value; CipherStatus status; } rows[] = {
        {"current form", good, CipherStatus::Ok},
        {"older form", LegacySzyfr(QStringLiteral("x"), QDateTime::currentDateTime()), CipherStatus::Ok},
        {"sealed, altered in place", altered, CipherStatus::WrongKey},
        {"cut short", good.left(20), CipherStatus::Damaged},
        {"plain text", QStringLiteral("plain text"), CipherStatus::Damaged},
        {"empty", QString(), CipherStatus::Damaged},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Starts from a status that no row expects, so a call that leaves it unset fails the
        // comparison.
        CipherStatus st = CipherStatus::KeyNotMade;
        DeSzyfr(r.value, &st);
        EXPECT_EQ(st, r.status);
        // True for the '#' form only, even when the value does not open; the older form gives
        // false though it reads well.
        EXPECT_EQ(looksEnciphered(r.value), r.status != CipherStatus::Damaged && r.value.startsWith(QLatin1Char('#')));
    }
    EXPECT_FALSE(isKeyProblem(CipherStatus::Damaged));
    EXPECT_FALSE(isKeyProblem(CipherStatus::TooLong));
    EXPECT_TRUE(isKeyProblem(CipherStatus::WrongKey));

    CipherStatus st;
    EXPECT_EQ(Szyfr(QString(200, QLatin1Char('a')), &st), QString());
    EXPECT_EQ(st, CipherStatus::TooLong);
}

TEST(SecretCipher, ReadingNeverMakesAKey)
{
    // Sealed with the key in use before the new installation takes over, so it is foreign to the
    // key made below.
    const QString sealed = Szyfr(QStringLiteral("sekret"));
    test::ScopedInstallation inst; // a key of its own, not yet made
    CipherStatus st;
    EXPECT_EQ(DeSzyfr(sealed, &st), QString());
    EXPECT_EQ(st, CipherStatus::KeyMissing);
    EXPECT_FALSE(QFile::exists(secretKeyFilePath()));
    // Nothing of this installation is enciphered yet: the first value makes the key.
    EXPECT_FALSE(Szyfr(QStringLiteral("x"), &st).isEmpty());
    EXPECT_EQ(st, CipherStatus::Ok);
    EXPECT_TRUE(QFile::exists(secretKeyFilePath()));
    // A key exists now, but not the one this value was sealed with, so the status moves from
    // KeyMissing to WrongKey.
    EXPECT_EQ(DeSzyfr(sealed, &st), QString());
    EXPECT_EQ(st, CipherStatus::WrongKey);
}

TEST(SecretCipher, KeyThatCannotBeWrittenIsSaidSo)
{
    test::ScopedInstallation inst;
    QFile blocker(inst.root() + QStringLiteral("/plik"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The root is placed below an ordinary file, where no directory can be made, so writing the
    // key has to fail.
    qputenv("VASK_ROOT", (blocker.fileName() + QStringLiteral("/vask")).toUtf8());
    CipherStatus st;
    EXPECT_EQ(Szyfr(QStringLiteral("x"), &st), QString());
    EXPECT_EQ(st, CipherStatus::KeyNotMade);
    EXPECT_TRUE(secretKeyProblemText(st).startsWith(QStringLiteral("Nie można utworzyć pliku klucza ")
                                                    + secretKeyFilePath()))
        << s(secretKeyProblemText(st));
}
