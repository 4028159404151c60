/*
 * Checks splitting a text into a list, reading list items by position and filtering characters.
 * Bad positions and empty text give an empty or false answer, not an error.
 */
#include "core/util/texthelpers.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {
std::string joined(const QStringList &list)
{
    return list.join(QLatin1Char('|')).toStdString();
}
} // namespace

TEST(PodzielTekst, SplitsKeepingEmptyItemsAsBlanks)
{
    struct Row
    {
        const char *name;
        const char *text;
        bool trim;
        bool found;
        const char *items;
    };
    // An empty item becomes one blank, and a separator at the very end opens no further item:
    // "a;;" gives "a" and " ", not three items.
    const Row rows[] = {
        {"leading, double and trailing separators", ";a;;b;", false, true, " |a| |b"},
        {"no separator", "abc", false, true, "abc"},
        {"only a separator", ";", false, true, " "},
        {"empty text", "", false, false, ""},
        {"items kept untrimmed", " a ; b", false, true, " a | b"},
        {"items trimmed", " a ; b ;  ;c", true, true, "a|b| |c"},
        {"two trailing separators", "a;;", false, true, "a| "},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.name) + ": \"" + r.text + "\"");
        // The old item must vanish in each row, even when the text is empty and the answer is
        // false.
        QStringList list{QStringLiteral("old")};
        EXPECT_EQ(PodzielTekst(QLatin1Char(';'), QString::fromUtf8(r.text), list, r.trim), r.found);
        EXPECT_EQ(joined(list), r.items);
    }
}

TEST(PobierzPozycjeListy, CountsFromOneTrimsAndAnswersEmptyOutside)
{
    // Item 3 is trimmed to nothing, so its answer equals that for the outside positions 0 and 4.
    const QStringList list{QStringLiteral(" a "), QStringLiteral("b"), QStringLiteral(" ")};
    EXPECT_EQ(PobierzPozycjeListy(list, 1), QStringLiteral("a"));
    EXPECT_EQ(PobierzPozycjeListy(list, 2), QStringLiteral("b"));
    EXPECT_EQ(PobierzPozycjeListy(list, 3), QString());
    EXPECT_EQ(PobierzPozycjeListy(list, 0), QString());
    EXPECT_EQ(PobierzPozycjeListy(list, 4), QString());
}

TEST(TylkoZnakiAlfanum, KeepsDigitsAndWithTheFlagAsciiLetters)
{
    const QString text = QStringLiteral("PL 526-025/02.74 Łódź");
    EXPECT_EQ(TylkoZnakiAlfanum(text), QStringLiteral("5260250274"));
    // Letters outside ASCII are dropped, which leaves just the "d" of the last word.
    EXPECT_EQ(TylkoZnakiAlfanum(text, true), QStringLiteral("PL5260250274d"));
    EXPECT_EQ(TylkoZnakiAlfanum(QString()), QString());
}
