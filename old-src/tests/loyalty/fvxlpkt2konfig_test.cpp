// The configuration of the card prefix and of the customer of award documents.

#include "loyalty/fvxlpkt2konfig.h"

#include "awardwindowstest.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::loyalty;

namespace {

// Seeds prefix 70 and customer 40 before a test builds its window, since the tests expect both to
// be on screen straight after construction.
class KonfiguratorTest : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        // Needs the base SetUp to have succeeded, because the session wraps db(); hence the early
        // return above on a fatal failure.
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        reg->WriteString(kSekcja, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("70"));
        reg->WriteInteger(kSekcja, QStringLiteral("KontrahDlaRW"), 40);
        test::addContractor(db(), {.ID = 40, .Nazwa = "Nagrody sp.", .NIP = "1234563218", .KodKraju = "PL"});
        test::addContractor(db(), {.ID = 41, .Nazwa = "Inny", .NIP = "5260250274", .KodKraju = "PL"});
    }
    // Joins the stored prefix and customer id with a space, so the seeded state reads "70 40". A
    // missing prefix reads as empty and a missing id as 0.
    std::string zapisane()
    {
        return (reg->ReadString(kSekcja, QStringLiteral("LoyalityCardPrefix"), QString()) + QLatin1Char(' ')
                + QString::number(reg->ReadInteger(kSekcja, QStringLiteral("KontrahDlaRW"), 0)))
            .toStdString();
    }

    const QString kSekcja = QStringLiteral("Sprzedaz\\KonfVxlPunkty2");
    std::unique_ptr<TRegAccess> reg;
    test::QueuedPrompt prompt;
};

TEST_F(KonfiguratorTest, ThePrefixIsStoredTrimmedInUpperCaseWithTheCustomer)
{
    TFVxlPkt2Konfigurator k(nullptr, db(), *reg);
    EXPECT_EQ(k.ePrefiks->text(), QStringLiteral("70"));
    EXPECT_EQ(k.eKontrah->text(), QStringLiteral("Nagrody sp."));
    EXPECT_TRUE(k.ePrefiks->isEnabled());
    EXPECT_TRUE(test::zdjecie(k, "konfiguracja.png"));
    // Stands in for the customer dialog; the returned id 41 is looked up by the window, which then
    // shows its name.
    k.WybierzKontrahenta = [](QWidget *) { return 41; };
    k.bWybierz->click();
    EXPECT_EQ(k.eKontrah->text(), QStringLiteral("Inny"));
    // Spaces and lower case are entered on purpose: " ab1 " has to be stored as "AB1".
    k.ePrefiks->setText(QStringLiteral(" ab1 "));
    k.bOK->click();
    EXPECT_EQ(zapisane(), "AB1 41");
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Konfiguracja zapisana")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
}

TEST_F(KonfiguratorTest, AtAStationTheHeadOfficeAdministersOnlyTheCustomerIsSaved)
{
    stan(spStacjaPolaczonaZCentrala);
    TFVxlPkt2Konfigurator k(nullptr, db(), *reg);
    EXPECT_FALSE(k.ePrefiks->isEnabled());
    // setText works on a disabled field too, so "xx" is in the window when OK is clicked and the
    // save itself must leave the prefix out.
    k.ePrefiks->setText(QStringLiteral("xx"));
    // Answers are used in order: the first click on bKasuj is declined and keeps the customer, the
    // second clears it.
    prompt.answers = {Prompt::No, Prompt::Yes};
    k.bKasuj->click();
    EXPECT_EQ(k.eKontrah->text(), QStringLiteral("Nagrody sp."));
    k.bKasuj->click();
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Usunąć kontrahenta"));
    EXPECT_TRUE(k.eKontrah->text().isEmpty());
    k.bOK->click();
    // The prefix keeps its seeded 70, and the cleared customer is stored as 0.
    EXPECT_EQ(zapisane(), "70 0");
}

} // namespace
