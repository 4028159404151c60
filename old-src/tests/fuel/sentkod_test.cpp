#include "fuel/sentkod.h"
#include "fuel/wartoscnetto.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::fuel {
namespace {

TEST(SprawdzKodSENTTest, CodesAndTheirReasons)
{
    struct Case
    {
        const char *kod;
        const char *powod; // null: valid
    };
    const Case cases[] = {
        {"SENT20240131123456", nullptr},
        {"SENTZB20240131123456", nullptr},
        {"  SENT20240229000001 ", nullptr},
        {"SENT20241331123456", "Po znakach SENT/SENTZB powinna znaleźć się data w formacie RRRRMMDD"},
        {"SENT20230229123456", "Po znakach SENT/SENTZB powinna znaleźć się data w formacie RRRRMMDD"},
        {"SENT2024013112345A", "Ostatnia część kodu \"12345A\" powinna składać się z 6 cyfr."},
        {"SENT2024013112345", "Kod \"SENT\" musi zawierać 18 znaków, a \"SENTZB\" 20 znaków"},
        {"XXXX20240131123456", "W podanym kodzie nie znaleziono na znaków \"SENT\" lub \"SENTZB\""},
        // SENTZB with a plain SENT's length leaves a 4-character date.
        {"SENTZB201231123456", "Po znakach SENT/SENTZB powinna znaleźć się data w formacie RRRRMMDD"},
        {"SENT2024013112345678", "Ostatnia część kodu \"12345678\" powinna składać się z 6 cyfr."},
        {"", "Kod \"SENT\" musi zawierać 18 znaków, a \"SENTZB\" 20 znaków"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kod);
        QString powod = QStringLiteral("stary");
        EXPECT_EQ(SprawdzKodSENT(QString::fromUtf8(k.kod), &powod), k.powod == nullptr);
        EXPECT_EQ(powod, k.powod ? QString::fromUtf8(k.powod) : QString());
    }
}

TEST(TWartoscNettoLogicTest, PriceAndValueFollowEachOther)
{
    TWartoscNettoLogic l(C("5"), C("1500"), C("300"));
    l.UstawNetto(C("1000"));
    EXPECT_EQ(l.Cena(), C("3.333"));
    l.UstawCene(C("3.333"));
    EXPECT_EQ(l.Netto(), C("999.9"));
    // Half up at the third decimal.
    l.UstawNetto(C("1000.5"));
    EXPECT_EQ(l.Cena(), C("3.335"));
    TWartoscNettoLogic zero(C("2"), C("0"), C("0"));
    zero.UstawNetto(C("10"));
    EXPECT_EQ(zero.Cena(), C("2"));
}

} // namespace
} // namespace vask::fuel
