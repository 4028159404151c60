// The checked combo box's shown text: the empty text taken out as an entry
// (never as part of one), and the empty text shown for no checked item.
#include "core/ui/dbcheckedcombologic.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

const QString kWszystkie = QStringLiteral("WSZYSTKIE KATEGORIE");

struct UsunCase
{
    const char *name;
    const char *shown;
    char delimiter;
    const char *expected;
};

const UsunCase kUsun[] = {
    {"in the middle", "A,WSZYSTKIE KATEGORIE,B", ',', "A,B"},
    {"first", "WSZYSTKIE KATEGORIE,A", ',', "A"},
    {"last", "A,WSZYSTKIE KATEGORIE", ',', "A"},
    {"alone", "WSZYSTKIE KATEGORIE", ',', ""},
    {"among several", "A,B,WSZYSTKIE KATEGORIE,C,D", ',', "A,B,C,D"},
    {"only the first of two", "A,WSZYSTKIE KATEGORIE,B,WSZYSTKIE KATEGORIE", ',', "A,B,WSZYSTKIE KATEGORIE"},
    {"part of a longer entry", "A,WSZYSTKIE KATEGORIE 2,B", ',', "A,WSZYSTKIE KATEGORIE 2,B"},
    {"end of a longer entry", "XWSZYSTKIE KATEGORIE,B", ',', "XWSZYSTKIE KATEGORIE,B"},
    {"not there", "A,B", ',', "A,B"},
    {"another delimiter", "A;WSZYSTKIE KATEGORIE;B", ';', "A;B"},
    {"the other delimiter is text", "A,WSZYSTKIE KATEGORIE,B", ';', "A,WSZYSTKIE KATEGORIE,B"},
};

TEST(DBCheckedComboText, TheEmptyTextLeavesTheShownTextAsOneEntryOnly)
{
    for (const UsunCase &c : kUsun) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UsunPustyTekst(QString::fromUtf8(c.shown), kWszystkie, QLatin1Char(c.delimiter)),
                  QString::fromUtf8(c.expected))
            << c.shown;
    }
}

TEST(DBCheckedComboText, ShownTextIsTheCheckedItemsOrTheEmptyText)
{
    const struct
    {
        const char *name;
        QStringList checked;
        QString empty;
        QString expected;
    } cases[] = {
        {"none checked", {}, kWszystkie, kWszystkie},
        {"none checked, no empty text", {}, QString(), QString()},
        {"two checked", {QStringLiteral("A"), QStringLiteral("B")}, kWszystkie, QStringLiteral("A,B")},
        {"an item named as the empty text", {QStringLiteral("A"), kWszystkie, QStringLiteral("B")}, kWszystkie,
         QStringLiteral("A,B")},
        {"no empty text keeps every item", {QStringLiteral("A"), kWszystkie}, QString(),
         QStringLiteral("A,") + kWszystkie},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DBCheckedComboLogic::ShownText(c.checked, QLatin1Char(','), c.empty), c.expected);
    }
}

TEST(DBCheckedComboText, WithoutADataSetNothingIsLoadedOrChecked)
{
    DBCheckedComboLogic l;
    l.Load(nullptr, QStringLiteral("Id"), QStringLiteral("Name"));
    EXPECT_TRUE(l.Items().isEmpty());
    EXPECT_TRUE(l.CheckedIds({QStringLiteral("A")}).isEmpty());
    EXPECT_EQ(l.CheckedIdsStr({QStringLiteral("A")}, QLatin1Char(',')), QString());
}

} // namespace
