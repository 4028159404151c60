/*
 * Tests the rule that decides whether a user's words grant a right, and the catalogue that lists
 * the rights with their names, masks and switches. A right is a section, which picks one of the
 * user's words, a mask and a form of comparison. The catalogue must agree with that rule: what a
 * box grants has to satisfy the check it stands for. Everything works in memory, and the only
 * shared state is the current user.
 */
#include "admin/rightscatalogue.h"
#include "admin/uprawnienia.h"

#include <gtest/gtest.h>

#include <set>

using namespace vask;

namespace {

// The id only has to differ from 0, as user 0 is refused whatever the words hold. The section is
// used as an index unchecked and must lie within the words.
TRecUzytkownikDesc userWith(int section, quint32 word)
{
    TRecUzytkownikDesc u;
    u.ID = 5;
    u.Uprawnienia[size_t(section)] = qint32(word);
    return u;
}

// For the NonZero form the mask plays no part, so any value finds the entry. The pointer leads
// into the catalogue's own storage; null means there is no such entry.
const RightsCatalogueEntry *find(int section, quint32 mask, Right::Form form = Right::AllBits)
{
    for (const auto &e : RightsCatalogue())
        if (e.check.section == section && e.check.form == form && (form == Right::NonZero || e.check.mask == mask))
            return &e;
    return nullptr;
}

} // namespace

TEST(RightsCheck, FormsOfTheTest)
{
    struct Row
    {
        const char *name;
        int section;
        quint32 word;
        Right right;
        bool granted;
    };
    // all() wants each bit of the mask: 7 & 6 is 6 and passes, 5 & 6 is 4 and fails. oneOf() wants
    // at least one: 4 & 3 is 0 and fails. An empty mask would pass a plain comparison, as 7 & 0
    // equals 0, so it has to be refused separately. For the sections outside the range the word is
    // put into a valid one, and only the right carries the bad number.
    const Row rows[] = {
        {"word 0 against non-zero", 22, 0, Right::any(22), false},
        {"word 4 against non-zero", 22, 4, Right::any(22), true},
        {"29 holding 1 against any of 1, 2", 29, 1, Right::oneOf(29, 1 | 2), true},
        {"29 holding 2 against any of 1, 2", 29, 2, Right::oneOf(29, 1 | 2), true},
        {"29 holding 3 against any of 1, 2", 29, 3, Right::oneOf(29, 1 | 2), true},
        {"29 holding 4 against any of 1, 2", 29, 4, Right::oneOf(29, 1 | 2), false},
        {"45 holding 0x7FFFFFFF against every bit", 45, 0x7FFFFFFF, Right::all(45, kEveryBit), false},
        {"45 holding every bit against every bit", 45, kEveryBit, Right::all(45, kEveryBit), true},
        {"80 holding 7 against 8", 80, 7, Right::all(80, 8), false},
        {"80 holding 7 against 4", 80, 7, Right::all(80, 4), true},
        {"80 holding 7 against 6", 80, 7, Right::all(80, 6), true},
        {"80 holding 5 against 6", 80, 5, Right::all(80, 6), false},
        {"an empty mask guards nothing", 80, 7, Right::all(80, 0), false},
        {"another section's word does not count", 80, 7, Right::all(81, 1), false},
        {"section 100 is the last", 100, 1, Right::all(100, 1), true},
        {"section 101 refuses", 100, kEveryBit, Right::all(101, 1), false},
        {"section -1 refuses", 0, kEveryBit, Right::any(-1), false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SprawdzUprawnienia(userWith(r.section, r.word), r.right), r.granted);
    }
}

TEST(RightsCheck, NobodyLoggedInIsRefusedWhateverTheWords)
{
    TRecUzytkownikDesc nobody;
    // -1 sets all 32 bits in each word, so only the missing id can cause the refusal.
    nobody.Uprawnienia.fill(-1);
    EXPECT_FALSE(SprawdzUprawnienia(nobody, Right::any(22)));
    // RightHeld looks at the words alone; SprawdzUprawnienia adds the condition that somebody is
    // logged in.
    EXPECT_TRUE(RightHeld(nobody.Uprawnienia, Right::any(22)));

    ClearUzytkownikDesc();
    EXPECT_FALSE(SprawdzUprawnienia(Right::any(22)));
    SetUzytkownikDesc(userWith(22, 1));
    EXPECT_TRUE(SprawdzUprawnienia(Right::any(22)));
    // The current user outlives the test, so it is cleared for those that follow.
    ClearUzytkownikDesc();
}

TEST(RightsCatalogue, EntriesAreWellFormedAndBoxesOfASectionDoNotOverlap)
{
    // Collects the bits granted so far in each section; a section not met yet starts at 0.
    std::map<int, quint32> granted;
    for (const auto &e : RightsCatalogue()) {
        SCOPED_TRACE(e.name);
        EXPECT_GE(e.check.section, 0);
        EXPECT_LE(e.check.section, 100);
        EXPECT_FALSE(e.Name().isEmpty());
        EXPECT_FALSE(QString::fromUtf8(e.guards).isEmpty());
        // A name that begins with "Sekcja" is taken as a section without a name of its own.
        EXPECT_FALSE(RightsSectionName(e.check.section).startsWith(QStringLiteral("Sekcja")));
        if (e.check.form != Right::NonZero) {
            EXPECT_NE(e.check.mask, 0u);
        }
        if (e.check.form == Right::AllBits) {
            EXPECT_EQ(e.grant, e.check.mask) << "a box must grant what the check asks";
        }
        if (e.check.form == Right::AnyBit) {
            // Every bit of an any-of test is a right with a box of its own.
            for (quint32 bit = 1; bit != 0; bit <<= 1) {
                // The loop ends when the bit is shifted out of the 32-bit word. For mask 0x3 in
                // section 29 the bits 1 and 2 must each have an AllBits entry. As those grant the
                // bits themselves, the any-of entry may not grant them again.
                if (e.check.mask & bit) {
                    EXPECT_NE(find(e.check.section, bit), nullptr) << "bit " << bit;
                }
            }
        }
        // If two boxes shared a bit, unchecking one would take away part of the other's right.
        EXPECT_EQ(granted[e.check.section] & e.grant, 0u) << "two boxes share bits";
        granted[e.check.section] |= e.grant;
    }
}

TEST(RightsCatalogue, HoldsTheRightsOfEverySectionTheProgramChecks)
{
    // Compared as whole sets, so a section added to the catalogue or dropped from it must be
    // changed here too.
    const std::set<int> expected{0,  2,  3,  4,  5,  9,  10, 11, 12, 13, 14, 15, 18, 22, 23, 24, 25, 26,
                                 27, 28, 29, 30, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 51, 52, 53, 56,
                                 57, 58, 59, 60, 64, 65, 66, 67, 68, 69, 70, 75, 77, 80, 81, 82, 83, 90,
                                 91, 92, 93, 94, 97, 98};
    std::set<int> sections;
    for (const auto &e : RightsCatalogue())
        sections.insert(e.check.section);
    EXPECT_EQ(sections, expected);
    EXPECT_EQ(RightsSectionName(36), QStringLiteral("Raport Dobowy ( D5 )"));

    struct Named
    {
        int section;
        quint32 mask;
        const char *name;
        bool restricts;
        RightShown shown;
    };
    // restricts marks a right that takes something away from its holder, such as the block in
    // section 0. Sections are repeated on purpose: 64 has three boxes, each shown under a
    // different switch.
    const Named named[] = {
        {36, 0x1, "Tworzenie raportu", false, RightShown::Always},
        {36, 0x2, "Przegląd raportów", false, RightShown::Always},
        {36, 0x4, "Zbiorczy raport", false, RightShown::Always},
        {36, 0x8, "Usunięcie ostatniego raportu", false, RightShown::Always},
        {36, 0x20, "Edycja liczników i zbiorników", false, RightShown::Always},
        {27, 0x10000, "Korekta formy płatności paragonu wg czasu", true, RightShown::Always},
        {27, 0x10, "Korekta formy platności faktury VAT", false, RightShown::Always},
        {94, 0x100, "Oryginał dok. drukowany z przeglądu", false, RightShown::Always},
        {0, 0x4000, "Blokada raportu aktywnych pozycji sprzedaży", true, RightShown::Always},
        {69, 0x40000, "Raport dobowy terminala płatniczego", false, RightShown::Always},
        {18, 0x4, "Nr rejestracyjne", false, RightShown::Always},
        {94, 0x4000, "Słownik nieunikalnych nr rejestracyjnych", false, RightShown::Always},
        {64, 0x1, "Kierowcy", false, RightShown::UnderBO},
        {64, 0x2, "V.I.P.", false, RightShown::UnderBOVip},
        {64, 0x4, "Karty \"na sprzedaż\"", false, RightShown::UnderBOSaleCards},
        {45, kEveryBit, "Zlecenia", false, RightShown::Always},
    };
    for (const Named &n : named) {
        SCOPED_TRACE(n.name);
        const RightsCatalogueEntry *e = find(n.section, n.mask);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name(), QString::fromUtf8(n.name));
        EXPECT_EQ(e->restricts, n.restricts);
        EXPECT_EQ(e->shown, n.shown);
    }
    // Samochody passes on any non-zero word, so it is looked up by form and not by mask. Its box
    // still grants every bit.
    const RightsCatalogueEntry *cars = find(65, 0, Right::NonZero);
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->Name(), QStringLiteral("Samochody"));
    EXPECT_EQ(cars->grant, kEveryBit);
    EXPECT_EQ(cars->shown, RightShown::UnderBO);
    ASSERT_NE(find(29, 0x3, Right::AnyBit), nullptr);
}

TEST(RightsCatalogue, ShownBySwitches)
{
    struct Row
    {
        const char *name;
        RightsSwitches switches;
        bool always, bo, vip, saleCards;
    };
    const Row rows[] = {
        {"no switch", {false, false, false}, true, false, false, false},
        {"VIP without BO", {false, true, true}, true, false, false, false},
        {"BO", {true, false, false}, true, true, false, false},
        {"BO and VIP", {true, true, false}, true, true, true, false},
        {"BO and sale cards", {true, false, true}, true, true, false, true},
    };
    // A copy, so changing shown below leaves the catalogue alone. The entry is only a carrier,
    // since each kind of shown is set on it in turn.
    RightsCatalogueEntry e = *find(64, 1);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        e.shown = RightShown::Always;
        // Always holds under any switches. VIP and sale cards need BO as well as their own switch,
        // so the second row, with both on but BO off, shows neither.
        EXPECT_EQ(RightShownWith(e, r.switches), r.always);
        e.shown = RightShown::UnderBO;
        EXPECT_EQ(RightShownWith(e, r.switches), r.bo);
        e.shown = RightShown::UnderBOVip;
        EXPECT_EQ(RightShownWith(e, r.switches), r.vip);
        e.shown = RightShown::UnderBOSaleCards;
        EXPECT_EQ(RightShownWith(e, r.switches), r.saleCards);
    }
}

TEST(RightsCatalogue, FullRightsHoldEveryRightButNoRestriction)
{
    const TTabelaUprawnien full = FullRights();
    TRecUzytkownikDesc admin;
    admin.ID = 1;
    admin.Uprawnienia = full;
    for (const auto &e : RightsCatalogue()) {
        SCOPED_TRACE(e.name);
        // A restriction must come out as refused for the administrator, since holding it would
        // limit him.
        EXPECT_EQ(SprawdzUprawnienia(admin, e.check), !e.restricts);
    }
    // Full words have every bit set except those of the restrictions: 0x4000 in section 0 and
    // 0x10000 in section 27, the two marked so in the table above. Section 100 has no entry in the
    // catalogue and is filled all the same.
    EXPECT_EQ(quint32(full[0]), ~0x4000u);
    EXPECT_EQ(quint32(full[27]), ~0x10000u);
    EXPECT_EQ(quint32(full[100]), kEveryBit);
}
