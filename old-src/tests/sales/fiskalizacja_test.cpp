/*
 * Checks the rule that decides whether a sales document is to be fiscalised. Stations of kind 0
 * and 1 go by the transaction kind, with the card number counting for WZs of kind F at station 0;
 * stations of kind 2 start from a default that stored settings can override. The settings are
 * written through TRegAccess to the test database, and a value written in a test stays for the
 * checks after it, so the order of the writes matters.
 */
#include "sales/fiskalizacja.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <memory>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

// At station 0 a card must lie between 71015500000000 and 71015999999999, or be one such as
// 71900005800007 or 71900005800008. Spaces are ignored: a space sorts before the digit 5 and would
// push the first card below the range. At station 1 kind F is enough even with an empty card, and
// at station 2 a card within the range is still refused.
TEST(FiskalizacjaWZFlotaTest, CardRangesDecideAtAnAgencyStation)
{
    struct Row { const char *rodzajTr; const char *karta; quint8 stacja; bool fisk; };
    const Row rows[] = {
        {"F", "7101 5500 0000 0001", 0, true},
        {"F", "71015499999999", 0, false},
        {"F", "71015500000000", 0, true},
        {"F", "71015999999999", 0, true},
        {"F", "71016000000000", 0, false},
        {"F", "71900005800007", 0, true},
        {"F", "71900005800008", 0, true},
        {"F", "71900005800009", 0, false},
        // 13 digits compared as text: a prefix of a bound sorts before it
        {"F", "7101550000000", 0, false},
        {"F", "7101560000000", 0, true},
        {"F", "7101599", 0, true},
        {"F", "", 0, false},
        {"G", "71015500000001", 0, false},
        {"F", "", 1, true},
        {"G", "71015500000001", 1, false},
        {"F", "71015500000001", 2, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.rodzajTr) + " " + row.karta + " stacja " + std::to_string(row.stacja));
        EXPECT_EQ(CzyFiskalizowacWZFlota(QString::fromUtf8(row.rodzajTr), QString::fromUtf8(row.karta), row.stacja),
                  row.fisk);
    }
}

// Forms 4, 5 and 6 differ in type so that each reads another settings section: Gotowka, Kredyt and
// the main Sprzedaz\Fiskalizacja.
class FiskalizacjaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 5, .Nazwa = "Przelew", .Typ = 130});
        test::addPaymentForm(db(), {.ID = 6, .Nazwa = "Inna", .Typ = 16});
        stacja.Reg = reg.get();
        stacja.Db = db();
    }
    // Passes stacja as it is at the moment of the call, so a test changes the station or a setting
    // and asks again.
    bool fisk(qint32 kind, qint32 forma, const char *tr = "G", qint32 dotyczy = 0, const char *karta = "")
    {
        return CzyFiskalizowacDokument(kind, forma, QString::fromUtf8(tr), dotyczy, QString::fromUtf8(karta), stacja);
    }
    std::unique_ptr<TRegAccess> reg;
    TFiskalizacjaStacji stacja;
};

TEST_F(FiskalizacjaTest, AgencyAndPartnerStationsFollowTheTransactionKind)
{
    for (quint8 rodzaj : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(rodzaj));
        stacja.Rodzaj = rodzaj;
        for (const char *tr : {"G", "X", "K", "K1", "O"})
            EXPECT_TRUE(fisk(1, 4, tr)) << tr;
        EXPECT_FALSE(fisk(1, 4, "F"));
        EXPECT_FALSE(fisk(4, 4));
        EXPECT_TRUE(fisk(12, 4));
        EXPECT_TRUE(fisk(38, 4));
        // Settings do not count here.
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("FiskalizowacRW"), true));
        // Form 6 reads the main section, where FiskalizowacRW was just set to true, so a refusal
        // proves that the setting is ignored.
        EXPECT_FALSE(fisk(4, 6));
    }
    stacja.Rodzaj = 0;
    EXPECT_TRUE(fisk(3, 4, "F", 0, "7101 5500 0000 0001"));
    EXPECT_FALSE(fisk(3, 4, "F", 0, "71015499999999"));
    EXPECT_FALSE(fisk(3, 4, "G", 0, "7101 5500 0000 0001"));
    stacja.Rodzaj = 1;
    EXPECT_TRUE(fisk(3, 4, "F", 0, "71015499999999"));
}

TEST_F(FiskalizacjaTest, OtherStationsTakeTheDefaultUnlessTheFormsSectionSaysOtherwise)
{
    stacja.Rodzaj = 2;
    const QString gotowka = QStringLiteral("Sprzedaz\\Fiskalizacja\\Gotowka");
    // Without ZawszeParagon: receipts and kind 2 only.
    EXPECT_FALSE(fisk(1, 4));
    EXPECT_TRUE(fisk(12, 4));
    EXPECT_TRUE(fisk(2, 4));
    EXPECT_FALSE(fisk(7, 4));
    ASSERT_TRUE(reg->WriteBool(gotowka, QStringLiteral("FiskalizowacFV"), true));
    EXPECT_TRUE(fisk(1, 4));
    EXPECT_FALSE(fisk(1, 5));            // a credit form reads its own section
    EXPECT_FALSE(fisk(1, 4, "G", 3));    // an invoice for WZs reads FiskalizowacFVdoWZ
    ASSERT_TRUE(reg->WriteBool(gotowka, QStringLiteral("FiskalizowacFVdoWZ"), true));
    EXPECT_TRUE(fisk(1, 4, "G", 3));

    // With ZawszeParagon "1": all but WZ and RW, unless a value says false.
    stacja.ZawszeParagon = true;
    // Nothing is stored under Kredyt yet, so the default applies, and ZawszeParagon has turned it
    // from no to yes.
    EXPECT_TRUE(fisk(1, 5));
    EXPECT_TRUE(fisk(7, 4));
    EXPECT_FALSE(fisk(3, 4));
    EXPECT_FALSE(fisk(4, 4));
    ASSERT_TRUE(reg->WriteBool(gotowka, QStringLiteral("FiskalizowacFV"), false));
    EXPECT_FALSE(fisk(1, 4));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("FiskalizowacWZ"), true));
    EXPECT_TRUE(fisk(3, 6));             // a form of another type reads the main section
    // The true value sits in the main section only; a cash form does not fall back to it.
    EXPECT_FALSE(fisk(3, 4));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja\\Kredyt"), QStringLiteral("FiskalizowacPrzelania"), false));
    EXPECT_FALSE(fisk(7, 5));
}

// These numbers are the ones Rodzaj takes; an empty or PRYWATNA setting ends as 2, the kind that
// follows the stored settings.
TEST(FiskalizacjaStacjiTest, StationKindOfTheSetting)
{
    EXPECT_EQ(RodzajStacjiZUstawienia(QString(), false), 2);
    EXPECT_EQ(RodzajStacjiZUstawienia(QStringLiteral("PATRONATZRT"), true), 1);
    EXPECT_EQ(RodzajStacjiZUstawienia(QStringLiteral("PRYWATNA"), true), 2);
    EXPECT_EQ(RodzajStacjiZUstawienia(QStringLiteral("AGENCJA"), true), 0);
}

} // namespace
} // namespace vask::sales
