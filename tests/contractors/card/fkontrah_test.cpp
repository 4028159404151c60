/*
 * Drives the TFCeny price dialog through its setters and combo boxes, without showing it, and
 * checks how the discount type and the percent choice change the label, the sign list and the
 * decimals. The steps build on each other, so their order matters.
 */
#include "contractors/card/ui/fceny.h"

#include "core/ui/numericedit.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class FCenyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into poztow (id, nazwa, cenasprzedazy, typpoztow, aktywny) values (1, 'ON', 599, 1, 1)"));
    }
};

TEST_F(FCenyTest, TheTypeDrivesTheLabelListsAndDecimals)
{
    TFCeny d(nullptr, db());
    EXPECT_EQ(d.TypRabatu(), 1);
    EXPECT_EQ(d.Znak(), 0);
    EXPECT_EQ(d.Procent(), 0);
    EXPECT_TRUE(d.cbZnak->isHidden());
    EXPECT_EQ(d.lCena->text(), QStringLiteral("Stała cena brutto"));

    d.SetPozTowID(1);
    EXPECT_EQ(d.eNazwa->text(), QStringLiteral("ON"));
    EXPECT_EQ(d.Cena(), Currency::fromDecimalString(QStringLiteral("5.99")).value());
    EXPECT_EQ(d.eCena->Decimals(), 2);
    // No product has id 99, so the earlier choice stays.
    d.SetPozTowID(99);
    EXPECT_EQ(d.PozTowID(), 1);

    d.SetTypRabatu(106);
    d.SetProcent(0);
    EXPECT_EQ(d.eCena->Decimals(), 3);
    EXPECT_FALSE(d.cbZnak->isHidden());
    EXPECT_EQ(d.lCena->text(), QStringLiteral("Odchylenie od ceny bazowej netto"));
    d.cbProcent->setCurrentIndex(1);
    // An amount is edited with three decimals in type 106, a percentage with two.
    EXPECT_EQ(d.eCena->Decimals(), 2);
    d.SetCena(Currency::fromInt(1));
    d.SetPozTowID(1); // a deviation keeps its amount
    EXPECT_EQ(d.Cena(), Currency::fromInt(1));

    d.SetTypRabatu(108);
    EXPECT_EQ(d.lCena->text(), QStringLiteral("Odchylenie od ceny na dystrybutorze brutto"));
    d.SetTypRabatu(5);
    // 5 is not accepted as a type, and 108 stays in force.
    EXPECT_EQ(d.TypRabatu(), 108);

    d.SetZnak(1);
    EXPECT_EQ(d.cbZnak->currentText(), QStringLiteral("+"));
    d.SetZnak(2);
    EXPECT_EQ(d.cbZnak->currentText(), QStringLiteral("--"));
    // 2 is no known sign either, but here the value falls back to 0 instead of keeping the 1 set
    // before.
    EXPECT_EQ(d.Znak(), 0);

    TCenaDane out;
    d.Pobierz(out);
    EXPECT_EQ(out.PozTowID, 1);
    EXPECT_EQ(out.TypRabatu, 108);
    EXPECT_EQ(out.Procent, 1);
}

} // namespace
} // namespace vask::contractors
