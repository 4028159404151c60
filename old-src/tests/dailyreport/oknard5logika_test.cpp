#include "dailyreport/oknard5logika.h"

#include <gtest/gtest.h>

namespace vask::test {

using dailyreport::GodzinaDobowego;
using dailyreport::PrzyciskiRaportu;

TEST(OknaRapD5Logika, HourOfTheDailyReport)
{
    struct Case
    {
        const char *value;
        QTime expected; // invalid: none
    };
    const Case cases[] = {
        {"22", QTime(22, 0)},       {" 21.30 ", QTime(21, 30)}, {"6:05:07", QTime(6, 5, 7)},
        {"", QTime()},              {"25", QTime()},            {"22..", QTime()},
        {"abc", QTime()},           {"1:2:3:4", QTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<QTime> t = GodzinaDobowego(QString::fromLatin1(c.value));
        EXPECT_EQ(t.has_value(), c.expected.isValid());
        if (t) {
            EXPECT_EQ(*t, c.expected);
        }
    }
}

// Visible and enabled, as "v+" / "v-" / "h": approve, approve and print,
// print, the two file buttons.
TEST(OknaRapD5Logika, ButtonsByHideButtonsModeAndKind)
{
    auto opis = [](bool w, bool a) { return std::string(w ? (a ? "v+" : "v-") : "h"); };
    struct Case
    {
        bool hide;
        int tryb;
        int typ;
        const char *expected;
    };
    const Case cases[] = {
        {false, 1, 1, "v+ v+ h v+"}, // a new daily report: approve or cancel
        {true, 1, 1, "v+ v+ h v-"},  // nothing printed or saved before approval
        {false, 1, 0, "h h v+ v+"},  // temporary: print or save only
        {true, 1, 0, "h v- v+ v+"},
        {false, 2, 1, "h h v+ v+"},  // browsing
        {true, 2, 1, "h h v+ v+"},   // the switch leaves browsing alone
        {false, 4, 2, "h h v+ v+"},  // summary
        {true, 4, 2, "h v- v+ v+"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hide << " " << c.tryb << " " << c.typ);
        const auto p = PrzyciskiRaportu(c.hide, c.tryb, c.typ);
        EXPECT_EQ(opis(p.zatwierdzWidoczny, p.zatwierdzAktywny) + " " + opis(p.zatwierdzDrukujWidoczny, p.zatwierdzDrukujAktywny)
                      + " " + opis(p.drukujWidoczny, p.drukujAktywny) + " " + opis(p.plikiWidoczne, p.plikiAktywne),
                  c.expected);
    }
}

} // namespace vask::test
