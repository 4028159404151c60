/*
 * Checks how PolaWspolne answers a report's field numbers with text. A layout assigns numbers to
 * the common fields, callbacks and a clock supply the values, and UstawOkres adds the period. Pole
 * then returns the text, or an empty optional for a number the layout doesn't use. Reading the row
 * number advances it, so the order of calls matters until ZerujLp starts it again.
 */
#include "reports/common/polawspolne.h"

#include "support/manualclock.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

TEST(PolaWspolneTest, PlaceAndDateForms)
{
    // A one-digit day and month show that the forms pad with zeros.
    const QDate dzis(2024, 3, 5);
    const struct
    {
        FormaMiejscaIDaty forma;
        const char *tekst;
    } cases[] = {{FormaMiejscaIDaty::PrzecinekDMY, "Kutno, 05.03.2024"},
                 {FormaMiejscaIDaty::DwukropekDMY, "Kutno: 05.03.2024"},
                 {FormaMiejscaIDaty::DwukropekRMD, "Kutno: 2024.03.05"},
                 {FormaMiejscaIDaty::DwukropekDMYCyfry, "Kutno: 05032024"},
                 {FormaMiejscaIDaty::SpacjaRMDCyfry, "Kutno 20240305"}};
    for (const auto &c : cases)
        EXPECT_EQ(PolaWspolne::MiejsceIData(QStringLiteral("Kutno"), dzis, c.forma), QString::fromUtf8(c.tekst));
}

// A stock-level layout: the print date and time under 10 and 20, the period
// of a ranking under 21 and 30, the row number under 2.
TEST(PolaWspolneTest, FieldsByTheReportsNumbers)
{
    test::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    int odczytyOperatora = 0;
    // Numbers not set here keep their defaults: the cases below find the operator's block under
    // 11, the place and date under 13 and the user under 99.
    UkladPolWspolnych uklad;
    uklad.Forma = FormaMiejscaIDaty::PrzecinekDMY;
    uklad.Lp = 2;
    uklad.Okres = {{10, MomentOkresu::Wydruk, QStringLiteral("dd.MM.yyyy")},
                   {20, MomentOkresu::Wydruk, QStringLiteral("HH:mm")},
                   {21, MomentOkresu::Poczatek, QStringLiteral("yyyy.MM.dd HH:mm")},
                   {30, MomentOkresu::Koniec, QStringLiteral("yyyy.MM.dd HH:mm:ss")}};
    PolaWspolne pola(uklad, {[&] {
                                 ++odczytyOperatora;
                                 return QStringLiteral("Stacja Pod Lipą@ul. Polna 1@NIP 123");
                             },
                             [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); },
                             &clock});
    // The end carries 999 milliseconds, yet field 30 has to print 23:59:59 without rounding up to
    // the next day.
    pola.UstawOkres(QDateTime(QDate(2024, 2, 1), QTime(6, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
    // The cases run in order on one object. Field 2 appears twice because each read counts on,
    // giving 1 and then 2; field 11 appears twice to exercise the single read of the block.
    const struct
    {
        int numer;
        const char *tekst; // null: not a common field
    } cases[] = {{11, "Stacja Pod Lipą@ul. Polna 1@NIP 123"},
                 {13, "Kutno, 05.03.2024"},
                 {99, "Anna Żak"},
                 {10, "05.03.2024"},
                 {20, "14:07"},
                 {21, "2024.02.01 06:00"},
                 {30, "2024.02.29 23:59:59"},
                 {2, "1"},
                 {2, "2"},
                 {11, "Stacja Pod Lipą@ul. Polna 1@NIP 123"},
                 {12, nullptr},
                 {0, nullptr},
                 {-1, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numer);
        const std::optional<QString> v = pola.Pole(c.numer);
        if (!c.tekst) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        // Dereferencing an empty optional is undefined, so the test has to stop here if the value
        // is absent.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, QString::fromUtf8(c.tekst));
    }
    // The block is read once per print, however often a page prints it.
    EXPECT_EQ(odczytyOperatora, 1);
    pola.ZerujLp();
    EXPECT_EQ(pola.Pole(2), QStringLiteral("1"));
}

TEST(PolaWspolneTest, PeriodWithoutValuesPrintsEmpty)
{
    // UstawOkres is not called here. A period field without a value is still a common field, so it
    // gives an empty string, not an empty optional.
    UkladPolWspolnych uklad;
    // Moving the operator's block to 10 frees its default number 11, which then has no value.
    uklad.Operator = 10;
    uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("dd.MM.yyyy")}};
    PolaWspolne pola(uklad, {[] { return QStringLiteral("X"); }, [] { return QString(); }, [] { return QString(); }});
    EXPECT_EQ(pola.Pole(20), QString());
    EXPECT_EQ(pola.Pole(10), QStringLiteral("X"));
    EXPECT_FALSE(pola.Pole(11).has_value());
}

} // namespace
