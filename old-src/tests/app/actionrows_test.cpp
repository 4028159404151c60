// The rows of the later purchase, warehouse, correction and report windows:
// their modules give only openers, so each row must already say its caption,
// menu, right, gate and how it opens.

#include "app/actions.h"

#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::app;

namespace {

// One expected row of the action table. The fields are filled by position, so the common case, an
// MDI child with argument 0 and no gate, can leave out the tail, while a row with a gate has to
// spell out open and argument too.
struct Case
{
    const char *name;
    // Compared character by character as UTF-8: the ampersand in "&Stany magazynowe" and the blank
    // at the end of "Przyjęcie MM+ surowców " both count.
    const char *caption;
    const char *menu;
    // Empty means that the row must carry no right at all, which is not the same as a right with
    // an empty mask.
    std::optional<Right> right;
    OpenKind open = OpenKind::MdiChild;
    // Tells apart rows that share a way of opening: acZapotrzebowanie expects 1 and
    // acPrzegladZapotrzebowania 3, both as kModule under section 93.
    int argument = 0;
    const char *gate = nullptr; // a gate that must be on
};

// Short names keep each row of the table on one line. This one equals the default of Case and is
// needed only where a later field follows, as in acKordelRaport.
constexpr OpenKind kMdi = OpenKind::MdiChild;
constexpr OpenKind kModal = OpenKind::Modal;
constexpr OpenKind kRoutine = OpenKind::Routine;
constexpr OpenKind kModule = OpenKind::Module;
// Converts to an empty optional in the right field.
constexpr std::nullopt_t kNone = std::nullopt;

// Wrappers for the two common makers of a right; the third, oneOf, is needed by a single row and
// is written out there.
Right any(int section)
{
    return Right::any(section);
}
Right all(int section, quint32 mask)
{
    return Right::all(section, mask);
}

// Arguments and mask bits do not run in parallel: the four article movement rows of section 90
// take arguments 0, 1, 2, 3 but masks 0x1, 0x2, 0x8, 0x4. Copying a row therefore means checking
// both. A right built with oneOf(90, 0x4 | 0x8) carries the mask 0xc. In the gates the doubled
// backslash is a single one in the path.
const Case kRows[] = {
    {"acKorektyDokRozch", "Korekty dokumentów rozchodu", "Dokumenty", all(27, 0x8)},
    {"acDokKosztowe", "Dokumenty kosztowe", "Dokumenty", all(38, 0x4)},

    {"acPrzegladDokPrzych", "Przeglad dokumentu przychodu", "Dostawy", all(38, 0x1), kModule},
    {"acKorektaCenyZakupu", "Korekta ceny zakupu", "Dostawy", any(39), kModule},
    {"acKorektaPZ", "Korekta, zwrot do dostawcy", "Dostawy", any(92), kRoutine},
    {"acZamawianieDostawy", "Zamawianie dostawy", "Dostawy", any(2), kModule, 0},
    {"acZapotrzebowanie", "Zapotrzebowanie", "Dostawy", any(93), kModule, 1},
    {"acPrzegladZapotrzebowania", "Przeglad zapotrzebowania", "Dostawy", any(93), kModule, 3},
    {"acZrealizowaneZapotrzebowania", "Zrealizowane zapotrzebowania", "Dostawy", any(93)},
    {"acListaTowDostawcow", "Lista towarów dostawców", "Dostawy", all(12, 0x8)},
    {"acZwrotPrasy", "Zwrot prasy do dostawcy", "Dostawy", any(82)},
    {"acDostSurowcow", "Dostawa surowców", "Dostawy", all(14, 0x1), kRoutine},
    {"acPrzegladPZSur", "Przeglad PZ surowców", "Dostawy", all(14, 0x2)},
    {"acMMPlusSur", "Przyjęcie MM+ surowców ", "Dostawy", all(14, 0x200), kRoutine},
    {"acMMMinusSur", "Przyjęcie MM- surowców", "Dostawy", all(14, 0x400), kRoutine},

    {"acKasaRapKasowe", "Raporty kasowe", "Kasa", all(28, 0x1)},
    {"acPrzesMK", "Przesunięcia międzykasowe", "Kasa", all(29, 0x8)},
    {"acRapTerminal", "Raport dobowy terminali płatniczych", "Kasa", kNone},

    {"acStanyZbiornikow", "Stany zbiorników", "Stacja", any(10), kModule},

    {"acKorStMag", "Korekta stanów magazynowych", "Towary", any(9), kModule},
    {"acPrzesArtWydanie", "Wydanie artykulu na inna stacje", "Towary", all(90, 0x1), kModule, 0},
    {"acPrzesArtPrzyjecie", "Przyjecie artykulu z innej stacji", "Towary", all(90, 0x2), kModule, 1},
    {"acArtMMPrzyjecie", "Przyjecie artykulu (MM+)", "Towary", all(90, 0x8), kModule, 2},
    {"acArtMMWydanie", "Wydanie artykulu (MM-)", "Towary", all(90, 0x4), kModule, 3},
    {"acPrzeklasyfikowanie", "Przeklasyfikowanie artykulu", "Towary", all(91, kEveryBit), kModule},
    {"acStanyMagazynowe", "&Stany magazynowe", "Towary", any(40), kModule},
    {"acRemanentCzyt", "Inwentaryzacja", "Towary", all(69, 0x20)},
    {"acBazaDoCzytnika", "Eksport towarów do kolektora danych", "Towary", kNone},
    {"acKorStMagSur", "Korekty mag. surowców", "Towary", all(14, 0x100)},
    {"acBarRozchod", "Rozchód barowych transakcji sprzedazy", "Towary", all(15, 0x1), kModal},

    {"acRapKas", "Raport Kasjera", "Raporty", any(57)},
    {"acBilMag", "Okresowe zest. sprz i zak", "Raporty", any(41)},
    {"acBilMagDok", "Obrót magazynowy wg cen zakupu", "Raporty", all(69, 0x2000)},
    {"acBilMagDokSprz", "Obrót magazynowy wg cen sprzedaży", "Raporty", all(69, 0x4000)},
    {"acMagVAT", "Stany magazynowe - stawki VAT", "Raporty", all(69, 0x2000)},
    {"acRapRuchMag", "Raport ruchów magazynowych", "Raporty", all(69, 0x100000)},
    {"acRapStanyObrotyMag", "Raport stanów i obrotów magazynowych", "Raporty", all(69, 0x200000)},
    {"acRapMM", "Raport ruchu międzymagazynowego", "Raporty", Right::oneOf(90, 0x4 | 0x8)},
    {"acStMagSur", "Stany magazynowe surowców", "Raporty", all(14, 0x10)},
    {"acSurTowZ", "Surowce w tow. zlozonych", "Raporty", all(14, 0x80)},
    {"acBarStany", "Stany magazynowe z surowcami", "Raporty", all(15, 0x4)},
    {"acMatRozchSur", "Materialowe zestawienie rozchodów surowców", "Raporty", all(14, 0x40)},
    {"acMatPrzychSur", "Materialowe zestawienie przychodów surowców", "Raporty", all(14, 0x20)},
    {"acBarRejPZ", "Bar - Rejestr PZ", "Raporty", all(15, 0x2)},
    {"acRWSZ", "Raport szczególowy RW", "Raporty", all(81, 0x1)},
    {"acRWZb", "Raport Zbiorczy RW", "Raporty", all(81, 0x2)},
    {"acRapWZZbZuzycie", "Raport zbiorczy WZ zuzycia", "Raporty", all(69, 0x10)},
    {"acRejRW", "Rejestr RW", "Raporty", all(15, 0x10)},
    {"acPrzepaly", "Zestawienie przepalow", "Raporty", kNone},
    {"acRapExpDate", "Raport wg terminów waznosci", "Raporty", any(69)},
    {"acRapNotSaled", "Raport towarów nie sprzedawanych", "Raporty", all(69, 0x4)},
    {"acRankingSprzMat", "Ranking sprzedazy", "Raporty", all(15, 0x8)},
    {"acRozchWgArt", "Rozchod wg artykulow", "Raporty", kNone, kModal},
    {"acRaportPrzecen", "Raport Przecen", "Raporty", kNone, kModule},
    {"acPSKWydaniaNaTalony", "Wydania na talony KKI", "Raporty", all(68, 0x1)},
    {"acFlotaSprzedazNaKarty", "Sprzedaz na karty flotowe", "Raporty", all(68, 0x8000)},
    {"acPSKPrzydzPunkty", "Punkty przydzielone na karty KKI", "Raporty", all(68, 0x2)},
    {"acPSKZestTowNaNagrKKI", "Artykuly wydane na nagrody KKI", "Raporty", all(68, 0x4)},
    {"acRapKarta", "Wydania paliwa na karty rabatowe", "Raporty", all(56, 0x2)},
    {"acRapKartaRab", "Sprzedaz na karty rabatowe", "Raporty", all(56, 0x4)},
    {"acRaportTankowan", "Raport tankowań", "Raporty", all(69, 0x10000)},
    {"acFPLD5", "Raport form płatności wg D5", "Raporty", all(36, 0x40)},
    {"acKWSWZSend", "Raport kosztu własnego sprzedaży WZ wysłanych", "Raporty", all(69, 0x20000)},
    {"acRapKWSKor", "Raport Korekty KWS", "Raporty", all(69, 0x80000)},
    {"acRapAkcyza", "Zestawienie dokumentów dostawy AKCYZA", "Raporty", all(69, 0x80)},
    {"acRapAkcyzaPrzychRozch", "Raport wyrobów akcyzowych zwolnionych z akcyzy", "Raporty", all(69, 0x100)},
    {"acRapAkcyzaPrzychRozchStan", "Stany początkowe wyrobów akcyzowych", "Raporty", all(69, 0x200)},
    {"acRapPal15C", "Raport Paliw w 15*C", "Raporty", all(69, 0x800)},

    {"acRaportAktPozSprz", "Aktywne pozycje sprzedaży", "Kontrola", kNone, kModal, 0,
     "Sprzedaz\\BlokujUsuwaniePozycjiSprzedazy"},
    {"acRaportSprzF8", "Raport kontrolny K1", "Kontrola", all(69, 0x1000)},
    {"acRapUsunieTank", "Raport usunietych tankowań", "Kontrola", all(69, 0x1000)},
    {"acBuferRep", "Raport buforowanych tankowań", "Kontrola", all(69, 0x1000)},
    {"acRapZmianaFPL", "Raport zmian form płatności", "Kontrola", all(69, 0x1000)},
    {"acRaportLogowan", "Raport logowań użytkowników do systemu", "Kontrola", all(69, 0x1000)},
    {"acRaportDodaniaKartLoj", "Raport dodania kart dla systemu lojalnościowego", "Kontrola", all(69, 0x1000)},
    {"acKordelRaport", "Raport aktywności KORDEL", "Kontrola", kNone, kMdi, 0, "Raporty\\Merkon\\Kordel"},
};

} // namespace

// Checks each expected row against the real table. EXPECT lets the loop go on to the next row,
// while ASSERT ends the whole test, so it stands where the following lines would use a null
// pointer or an empty optional.
TEST(ActionTable, TheRowsOfTheLaterWindowsSayHowTheyOpen)
{
    for (const Case &c : kRows) {
        SCOPED_TRACE(c.name);
        int rows = 0;
        // The comparison gives 0 or 1, so the sum is the number of rows with this name. FindAction
        // hands back a single row and would not show a second one.
        for (const TActionRow &row : ActionTable())
            rows += row.Name() == QString::fromUtf8(c.name);
        EXPECT_EQ(rows, 1) << "one row a name";
        const TActionRow *row = FindAction(QString::fromUtf8(c.name));
        ASSERT_NE(row, nullptr);
        // Caption takes a number, so a row could answer differently for different ones; these rows
        // must give the same text for 0, 2 and 3.
        for (const quint8 rodzaj : {0, 2, 3}) {
            EXPECT_EQ(row->Caption(rodzaj), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(row->Menu(), QString::fromUtf8(c.menu));
        EXPECT_EQ(row->open, c.open);
        EXPECT_EQ(row->argument, c.argument);
        // These three values are the same for all the expected rows, which is why Case has no
        // fields for them: no check beforehand, not before login, and every station kind.
        EXPECT_EQ(row->check, PreCheck::None);
        EXPECT_FALSE(row->beforeLogin);
        EXPECT_EQ(row->kinds, kEveryStationKind);
        // Both sides must agree on having a right before either is dereferenced below.
        ASSERT_EQ(row->right.has_value(), c.right.has_value());
        if (c.right) {
            // Form, section and mask are compared apart, so a failure names the part that differs.
            EXPECT_EQ(row->right->form, c.right->form);
            EXPECT_EQ(row->right->section, c.right->section);
            EXPECT_EQ(row->right->mask, c.right->mask);
        }
        // A gate is a settings path with the state it must have; the expected ones must all be on.
        // A row without a gate must have a null path in the first slot.
        if (c.gate) {
            ASSERT_NE(row->gates[0].path, nullptr);
            EXPECT_STREQ(row->gates[0].path, c.gate);
            EXPECT_TRUE(row->gates[0].on);
        } else {
            EXPECT_EQ(row->gates[0].path, nullptr);
        }
        // No row listed here has more than one gate, so the second slot must be unused in each
        // case.
        EXPECT_EQ(row->gates[1].path, nullptr);
    }
}

// Menus are made in the order of their first row: the control menu's rows
// stand in one block right after the reports.
TEST(ActionTable, TheControlMenuFollowsTheReports)
{
    QStringList order;
    for (const TActionRow &row : ActionTable()) {
        // Only a change of menu adds an entry, so the list holds blocks, not rows. Rows in the
        // menus Raporty, Raporty, Kontrola, Kontrola give Raporty, Kontrola; a Kontrola row
        // further down, after another menu, would add a second Kontrola.
        if (order.isEmpty() || order.last() != row.Menu())
            order << row.Menu();
    }
    const qsizetype control = order.indexOf(QStringLiteral("Kontrola"));
    // indexOf gives -1 when the menu is missing, and 0 would leave nothing before it; either would
    // make at(control - 1) below go out of range.
    ASSERT_GT(control, 0);
    // One entry means one unbroken block of rows.
    EXPECT_EQ(order.count(QStringLiteral("Kontrola")), 1);
    EXPECT_EQ(order.at(control - 1), QStringLiteral("Raporty"));
}
