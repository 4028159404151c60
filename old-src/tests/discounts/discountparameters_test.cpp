/*
 * Tests how the process-wide discount parameters are loaded from a station's settings and how the
 * discount type picks a calculator. ReadVariables reads the settings once, writes a few defaults
 * where they are missing and keeps the values for the static getters and for
 * CreateRabatCalculator. Later calls change nothing until Reset. The fixture's reg works on the
 * same database, so the tests use it to prepare the settings beforehand and to inspect them
 * afterwards, and the fixture calls Reset around each test.
 */
#include "discountfixture.h"

#include "discounts/calculators/rabatfactory.h"

#include <gtest/gtest.h>

namespace vask::discounts::test {
namespace {

using DiscountParametersTest = DiscountTest;

TEST_F(DiscountParametersTest, FirstStartWritesTheFourDefaultsAndSelectsTheDefaultCalculator)
{
    // ReadVariables takes a pointer, so the session needs a named object.
    const QSqlDatabase session = db();
    TDiscountParameters::ReadVariables(&session);

    const QString karty = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");
    ASSERT_TRUE(reg->ValueExists(karty, QStringLiteral("KartyRabatoweOn")));
    // The fallback passed here is the opposite of the expected value. A missing setting would read
    // as true and fail, so false can come only from what was stored.
    EXPECT_FALSE(reg->ReadBool(karty, QStringLiteral("KartyRabatoweOn"), true));
    ASSERT_TRUE(reg->ValueExists(QStringLiteral("Rabaty"), QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu")));
    EXPECT_FALSE(reg->ReadBool(QStringLiteral("Rabaty"), QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), true));
    EXPECT_EQ(reg->ReadString(karty, QStringLiteral("LoyalityCardPrefix"), QString()), QStringLiteral("nie_okreslony"));
    ASSERT_TRUE(reg->ValueExists(QStringLiteral("Rabaty"), QStringLiteral("KartaKontrahentaJakoCDP")));
    EXPECT_FALSE(reg->ReadBool(QStringLiteral("Rabaty"), QStringLiteral("KartaKontrahentaJakoCDP"), true));
    // The others are read only, never written.
    EXPECT_FALSE(reg->ValueExists(QStringLiteral("Rabaty"), QStringLiteral("RabatyTyp")));
    EXPECT_FALSE(reg->ValueExists(QStringLiteral("Sprzedaz"), QStringLiteral("CenaBazowaJakoRabat")));

    // A type that was never set reads as an empty string, and the factory falls back to the
    // contractor card calculator.
    EXPECT_EQ(TDiscountParameters::DiscountType(), QString());
    EXPECT_EQ(TDiscountParameters::LoyalityCardPrefix(), QStringLiteral("nie_okreslony"));
    EXPECT_EQ(RabatCalculatorKindFor(TDiscountParameters::DiscountType()), RabatCalculatorKind::KartaKontrah);
    // The factory takes no type, so the parameters have to be read before it is called.
    auto calc = CreateRabatCalculator(session);
    ASSERT_TRUE(calc);
    EXPECT_EQ(calc->Name(), QStringLiteral("dmRabatKartaKontrah"));
}

TEST_F(DiscountParametersTest, StoredValuesAreKeptAndTheTypeIsReadUpperCased)
{
    const QString karty = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");
    // Stored in lower case on purpose: the factory compares upper-case names, so the reading has
    // to convert it.
    reg->WriteString(QStringLiteral("Rabaty"), QStringLiteral("RabatyTyp"), QStringLiteral("cenabazowaplus"));
    reg->WriteString(karty, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("777"));
    reg->WriteBool(karty, QStringLiteral("KartyRabatoweOn"), true);
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("CenaBazowaJakoRabat"), true);
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("KontrahenciTylkoWybraniZKarty"), true);
    reg->WriteString(QStringLiteral("Rabaty"), QStringLiteral("KuponyRabatoweTyp"), QStringLiteral("abc"));

    const QSqlDatabase session = db();
    TDiscountParameters::ReadVariables(&session);
    EXPECT_EQ(TDiscountParameters::DiscountType(), QStringLiteral("CENABAZOWAPLUS"));
    EXPECT_EQ(RabatCalculatorKindFor(TDiscountParameters::DiscountType()), RabatCalculatorKind::CBazowaPlus);
    EXPECT_EQ(RabatCalculatorKindFor(QStringLiteral("KAMBRO")), RabatCalculatorKind::KartaKontrahCBazowaPromo);
    // A name the factory does not know gives the same calculator as an empty one.
    EXPECT_EQ(RabatCalculatorKindFor(QStringLiteral("INNY")), RabatCalculatorKind::KartaKontrah);
    // A value already present wins over the default "nie_okreslony".
    EXPECT_EQ(TDiscountParameters::LoyalityCardPrefix(), QStringLiteral("777"));
    EXPECT_TRUE(TDiscountParameters::KartyRabatoweOn());
    EXPECT_TRUE(TDiscountParameters::CenaBazowaJakoRabat());
    EXPECT_TRUE(TDiscountParameters::RabatyKontrahenciTylkoWybraniZKarty());
    EXPECT_EQ(TDiscountParameters::KuponyRabatoweTyp(), QStringLiteral("ABC"));
    // This setting was not stored above, so it takes its default, false.
    EXPECT_FALSE(TDiscountParameters::KartaKontrahentaJakoCDP());
}

TEST_F(DiscountParametersTest, ASecondReadWithAnotherSessionReadsNothing)
{
    const QSqlDatabase session = db();
    TDiscountParameters::ReadVariables(&session);
    // Both changes are made after the first read, so they can reach the getters only through
    // another read.
    reg->WriteString(QStringLiteral("Rabaty"), QStringLiteral("RabatyTyp"), QStringLiteral("KAMBRO"));
    reg->WriteBool(QStringLiteral("Sprzedaz\\LoyalityCardPrefix"), QStringLiteral("KartyRabatoweOn"), true);

    // Another connection to the same database could see the new values, so just the read-once rule
    // keeps them out.
    const QSqlDatabase other = database().openConnection(QStringLiteral("discounts_other"));
    TDiscountParameters::ReadVariables(&other);
    // The old empty type is the expected answer, although KAMBRO is stored by now.
    EXPECT_EQ(TDiscountParameters::DiscountType(), QString());
    EXPECT_FALSE(TDiscountParameters::KartyRabatoweOn());

    // A new start reads them again.
    TDiscountParameters::Reset();
    // The same call with the same connection now loads both changes, which shows that Reset was
    // what it needed.
    TDiscountParameters::ReadVariables(&other);
    EXPECT_EQ(TDiscountParameters::DiscountType(), QStringLiteral("KAMBRO"));
    EXPECT_TRUE(TDiscountParameters::KartyRabatoweOn());
}

} // namespace
} // namespace vask::discounts::test
