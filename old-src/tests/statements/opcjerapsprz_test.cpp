// The rules of the sales report's two dialogs without a window: first use,
// the stored settings (the whole ids beside the 16-bit fields), the
// contractor scope, the checks and the options records.

#include "statements/opcjerapsprz.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vask::statements {
namespace {

// Finds a kind by its caption key, so the tests do not depend on the row order of the table. An
// unknown key is reported as a failure with its text, and 0 is returned so that callers still have
// a valid index.
int indeksRodzaju(const char *klucz)
{
    for (int i = 0; i < kRodzajowZZDR; ++i)
        if (qstrcmp(RodzajeZZDR()[size_t(i)].Klucz, klucz) == 0)
            return i;
    ADD_FAILURE() << klucz;
    return 0;
}

TEST(WyboryZZDR, FirstUseTicksOnlyTheReceiptsAndCoversEverything)
{
    const TWyboryZZDR w = PoczatkoweWyboryZZDR();
    for (int i = 0; i < kRodzajowZZDR; ++i) {
        SCOPED_TRACE(RodzajeZZDR()[size_t(i)].Napis);
        // The expected value is true for the one row with this caption and false for the others,
        // so both a missing tick and an extra one fail.
        EXPECT_EQ(w.Rodzaje[size_t(i)], QString::fromUtf8(RodzajeZZDR()[size_t(i)].Napis) == "19.Paragony (bez 20,21,22)");
        EXPECT_FALSE(w.Szczegolowo[size_t(i)]);
    }
    EXPECT_EQ(w.Kontrahent, 0);
    EXPECT_EQ(w.FormaPl, 0);
    EXPECT_EQ(w.Uzytkownicy, 0);
    const TPSZZDS o = OpcjeZZDR(w);
    EXPECT_TRUE(o.aPar);
    EXPECT_EQ(o.aKontrahID, 0);
    EXPECT_EQ(o.aFormaPlID, 0);
    EXPECT_EQ(o.aUzytkownikID, 0);
    // Wystawca is 0 at first use and gives true here; the record test below shows that 1 gives
    // false.
    EXPECT_TRUE(o.aAjent);
}

TEST(WyboryZZDR, TheKindsAreStoredInTheSettingsOrderAndRoundTrip)
{
    TWyboryZZDR w;
    w.Rodzaje[size_t(indeksRodzaju("scbFVZbWZGotowka"))] = true; // kind 4, settings field 25
    w.Rodzaje[size_t(indeksRodzaju("scbMM"))] = true;            // kind 27, field 19
    w.Szczegolowo[size_t(indeksRodzaju("scbFVKor"))] = true;     // kind 5, field 4
    const TUstawieniaZZDR u = ZakodujUstawieniaZZDR(w);
    // 27 kinds with four characters each make 108.
    ASSERT_EQ(u.ZZDSDok.size(), 108);
    ASSERT_EQ(u.ZZDSDokS.size(), 108);
    QString oczekiwane = QString(108, QLatin1Char('0'));
    // Field n starts at (n - 1) * 4 and its last digit is three further on. Field 25 puts its 1 at
    // position 99 and field 19 at 75, so the place follows the settings field and not the kind's
    // number.
    oczekiwane[(25 - 1) * 4 + 3] = QLatin1Char('1');
    oczekiwane[(19 - 1) * 4 + 3] = QLatin1Char('1');
    EXPECT_EQ(u.ZZDSDok, oczekiwane);
    EXPECT_EQ(u.ZZDSDokS.mid((4 - 1) * 4, 4), "0001");

    // The target starts with the receipts ticked, which w does not have. The comparison passes
    // only if reading also clears ticks.
    TWyboryZZDR z = PoczatkoweWyboryZZDR(); // the stored text clears the receipts
    OdczytajUstawieniaZZDR(u, z);
    EXPECT_EQ(z.Rodzaje, w.Rodzaje);
    EXPECT_EQ(z.Szczegolowo, w.Szczegolowo);
}

TEST(WyboryZZDR, AShortOrBadKindsTextLeavesTheMissingKindsUnticked)
{
    TWyboryZZDR w;
    // With every kind ticked beforehand, an unticked result can only come from the reading.
    w.Rodzaje.fill(true);
    TUstawieniaZZDR u;
    // Fields 1 and 2 ticked (the second in lower case), field 3 not hex,
    // the text ends after field 10.
    u.ZZDSDok = QStringLiteral("0001000aXYZ1") + QString(28, QLatin1Char('0'));
    OdczytajUstawieniaZZDR(u, w);
    for (int i = 0; i < kRodzajowZZDR; ++i) {
        const TRodzajZZDR &r = RodzajeZZDR()[size_t(i)];
        SCOPED_TRACE(r.Napis);
        // "000a" is 10, so a field need not be exactly 1 to count as ticked. "XYZ1" ends in 1 but
        // is no hex number and leaves its kind unticked. The text is 12 + 28 = 40 characters, ten
        // fields, and the kinds beyond it are cleared as well.
        EXPECT_EQ(w.Rodzaje[size_t(i)], r.PoleUstawien <= 2);
    }
    EXPECT_EQ(w.Szczegolowo, (std::array<bool, kRodzajowZZDR>{})); // not stored: left as it was
}

TEST(WyboryZZDR, PaymentFormAndUserIdsComeBackWhole)
{
    const struct
    {
        const char *name;
        qint32 forma, uzytkownik;
    } cases[] = {{"small", 3, 7}, {"above 16 bits", 70000, 70001}, {"none", 0, 0}};
    // 70000 is 11170 in hex, five digits, so it does not fit a field of four. The round trip
    // brings it back only through the whole ids stored after the fields.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWyboryZZDR w;
        w.Paliwo = true;
        w.Koszt = true;
        w.Kontrahent = 3;
        w.Wystawca = 1;
        w.FormaPl = 1;
        w.FormaPlID = c.forma;
        w.Uzytkownicy = c.uzytkownik != 0 ? 1 : 0;
        w.UzytkownikID = c.uzytkownik;
        const TUstawieniaZZDR u = ZakodujUstawieniaZZDR(w);
        // Seven fields of four characters, then 16 more for the two whole ids: 44 in total.
        EXPECT_EQ(u.ZZDS.size(), 7 * 4 + 16);
        TWyboryZZDR z;
        OdczytajUstawieniaZZDR(u, z);
        EXPECT_EQ(z, w);
    }
}

TEST(WyboryZZDR, AnOlderSettingsTextReadsTheSixteenBitFields)
{
    TUstawieniaZZDR u;
    // This text is only 28 characters long and has no whole ids at its end, so the ids are taken
    // from the short fields. They are hex: 0011 is 16 + 1 = 17.
    u.ZZDS = QStringLiteral("0000" "0001" "0000" "0001" "0011" "0000" "0002"); // form 17, user 2
    TWyboryZZDR w;
    OdczytajUstawieniaZZDR(u, w);
    EXPECT_EQ(w.Kontrahent, 1);
    EXPECT_EQ(w.FormaPl, 1);
    EXPECT_EQ(w.FormaPlID, 17);
    EXPECT_EQ(w.Uzytkownicy, 1);
    EXPECT_EQ(w.UzytkownikID, 2);
    EXPECT_FALSE(w.Paliwo);
    EXPECT_FALSE(w.Koszt);
}

// A detail tick without its kind stays in the choices but does not reach the record: WZ gives
// false for both fields, while RW with both ticks gives true for both.
TEST(WyboryZZDR, ADetailBoxCountsOnlyUnderItsKind)
{
    TWyboryZZDR w;
    w.Szczegolowo[size_t(indeksRodzaju("scbWZ"))] = true; // detail alone
    w.Rodzaje[size_t(indeksRodzaju("scbRW"))] = true;
    w.Szczegolowo[size_t(indeksRodzaju("scbRW"))] = true;
    const TPSZZDS o = OpcjeZZDR(w);
    EXPECT_FALSE(o.aWZ);
    EXPECT_FALSE(o.aWZS);
    EXPECT_TRUE(o.aRW);
    EXPECT_TRUE(o.aRWS);
}

// The record's pair of each caption key, as the dialog's table has it.
struct ParaTestu
{
    // The key leads to the row in the dialog's table; the two member pointers say which fields of
    // the record that row must set.
    const char *klucz;
    bool TPSZZDS::*rodzaj;
    bool TPSZZDS::*szczegolowo;
};
// The pairs are written out by hand because the field names do not always follow the keys:
// scbFVPar goes with aFVzPar, and scbParFV with aParFar. A new kind needs a row here as well.
const ParaTestu kParyTestu[] = {
    {"scbFV", &TPSZZDS::aFV, &TPSZZDS::aFVS},
    {"scbFVPar", &TPSZZDS::aFVzPar, &TPSZZDS::aFVzParS},
    {"scbFVZb", &TPSZZDS::aFVZb, &TPSZZDS::aFVZbS},
    {"scbFVZbWZGotowka", &TPSZZDS::aFVZbWZGotowka, &TPSZZDS::aFVZbWZGotowkaS},
    {"scbFVKor", &TPSZZDS::aFVKor, &TPSZZDS::aFVKorS},
    {"scbFVParKor", &TPSZZDS::aFVzParKor, &TPSZZDS::aFVzParKorS},
    {"scbFVZbKor", &TPSZZDS::aFVZbKor, &TPSZZDS::aFVZbKorS},
    {"scbFVZbKorWZGotowka", &TPSZZDS::aFVZbKorWZGotowka, &TPSZZDS::aFVZbKorWZGotowkaS},
    {"scbFVAnul", &TPSZZDS::aFVAnul, &TPSZZDS::aFVAnulS},
    {"scbFVParAnul", &TPSZZDS::aFVParAnul, &TPSZZDS::aFVParAnulS},
    {"scbFVWZAnul", &TPSZZDS::aFVWZAnul, &TPSZZDS::aFVWZAnulS},
    {"scbFVWZGotowkaAnul", &TPSZZDS::aFVWZGotowkaAnul, &TPSZZDS::aFVWZGotowkaAnulS},
    {"scbWZ", &TPSZZDS::aWZ, &TPSZZDS::aWZS},
    {"scbWZK", &TPSZZDS::aWZK, &TPSZZDS::aWZKS},
    {"scbWZGotowka", &TPSZZDS::aWZGotowka, &TPSZZDS::aWZGotowkaS},
    {"scbWZKGotowka", &TPSZZDS::aWZKGotowka, &TPSZZDS::aWZKGotowkaS},
    {"scbRW", &TPSZZDS::aRW, &TPSZZDS::aRWS},
    {"scbRWK", &TPSZZDS::aRWK, &TPSZZDS::aRWKS},
    {"scbPar", &TPSZZDS::aPar, &TPSZZDS::aParS},
    {"scbParFV", &TPSZZDS::aParFar, &TPSZZDS::aParFarS},
    {"scbParAnul", &TPSZZDS::aParAnul, &TPSZZDS::aParAnulS},
    {"scbParZwrot", &TPSZZDS::aParZwrot, &TPSZZDS::aParZwrotS},
    {"scbRN", &TPSZZDS::aRN, &TPSZZDS::aRNS},
    {"scbRNPZ", &TPSZZDS::aRNPZ, &TPSZZDS::aRNPZS},
    {"scbWN", &TPSZZDS::aWN, &TPSZZDS::aWNS},
    {"scbWNK", &TPSZZDS::aWNK, &TPSZZDS::aWNKS},
    {"scbMM", &TPSZZDS::aMM, &TPSZZDS::aMMS},
};

TEST(WyboryZZDR, EveryKindFillsItsOwnPairAndItsOwnSettingsField)
{
    QList<int> pola;
    for (const ParaTestu &p : kParyTestu) {
        SCOPED_TRACE(p.klucz);
        const int i = indeksRodzaju(p.klucz);
        TWyboryZZDR w;
        w.Rodzaje[size_t(i)] = true;
        w.Szczegolowo[size_t(i)] = true;
        const TPSZZDS o = OpcjeZZDR(w);
        // With one kind ticked, the whole table is checked. Comparing the addresses of the rows
        // gives true only for the kind's own row, so a tick that also set a neighbour's field
        // would fail.
        for (const ParaTestu &q : kParyTestu) {
            EXPECT_EQ(o.*q.rodzaj, &q == &p) << q.klucz;
            EXPECT_EQ(o.*q.szczegolowo, &q == &p) << q.klucz;
        }
        const TUstawieniaZZDR u = ZakodujUstawieniaZZDR(w);
        // One digit 1 in the whole text means that no other field was touched. Its position is
        // then checked from the row's PoleUstawien.
        EXPECT_EQ(u.ZZDSDok.count(QLatin1Char('1')), 1);
        EXPECT_EQ(u.ZZDSDok.indexOf(QLatin1Char('1')), (RodzajeZZDR()[size_t(i)].PoleUstawien - 1) * 4 + 3);
        pola << RodzajeZZDR()[size_t(i)].PoleUstawien;
    }
    // Sorted, the field numbers must read 1, 2, 3 and so on. A number used twice or left out would
    // shift the rest and fail.
    std::sort(pola.begin(), pola.end());
    for (int n = 0; n < kRodzajowZZDR; ++n)
        EXPECT_EQ(pola[n], n + 1); // every settings field used once
}

TEST(WyboryZZDR, TheContractorScopeKeepsAChosenGroupOnlyBetweenGroupItems)
{
    const struct
    {
        const char *name;
        int zakres;
        qint32 grupa;
        qint32 kontrah;
        qint32 grupaPotem;
        qint32 kontrahPotem;
    } cases[] = {
        {"group to excluded group keeps it", 3, 5, 0, 5, 0},
        {"group item keeps it", 2, 5, 0, 5, 0},
        {"to a contractor forgets both", 1, 5, 9, 0, 0},
        {"to all forgets both", 0, 5, 9, 0, 0},
        {"a group item without a group", 2, 0, 9, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWyboryZZDR w;
        w.Kontrahent = c.zakres;
        w.KontrahGrupaID = c.grupa;
        w.KontrahID = c.kontrah;
        // Changes the choices in place after a new scope is set. Scopes 2 and 3 both work on a
        // group, so group 5 survives a change between them, while scopes 0 and 1 clear it. The
        // contractor is cleared in all of these rows.
        ZakresKontrahentaZZDR(w);
        EXPECT_EQ(w.KontrahGrupaID, c.grupaPotem);
        EXPECT_EQ(w.KontrahID, c.kontrahPotem);
    }
}

TEST(WyboryZZDR, TheRecordTakesTheScopeUserFormAndCategories)
{
    const struct
    {
        const char *name;
        int zakres;
        qint32 kontrah, grupa;
        bool wykluczenie;
    } cases[] = {{"all", 0, 0, 0, false}, {"contractor", 1, 9, 0, false}, {"group", 2, 0, 5, false},
                 {"without group", 3, 0, 5, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWyboryZZDR w = PoczatkoweWyboryZZDR();
        w.Kontrahent = c.zakres;
        // Both ids are filled in for each row, so the record has to choose by scope: the
        // contractor for 1, the group for 2 and 3, neither for 0. Scope 3 differs from 2 only in
        // the exclusion flag.
        w.KontrahID = 9;
        w.KontrahGrupaID = 5;
        const TPSZZDS o = OpcjeZZDR(w);
        EXPECT_EQ(o.aKontrahID, c.kontrah);
        EXPECT_EQ(o.aKontrahGrupaID, c.grupa);
        EXPECT_EQ(o.aKontrahGrupaWykluczenie, c.wykluczenie);
    }
    TWyboryZZDR w = PoczatkoweWyboryZZDR();
    w.FormaPlID = 4;     // the list's current row, not chosen
    w.UzytkownikID = 8;  // not chosen
    w.KorektyID = QStringLiteral("3,7");
    w.Wystawca = 1;
    // The first record is built with the switches off, so the ids and the list of categories must
    // not get through. The second uses the same choices with the switches on, and the values
    // appear.
    TPSZZDS o = OpcjeZZDR(w);
    EXPECT_EQ(o.aFormaPlID, 0);
    EXPECT_EQ(o.aUzytkownikID, 0);
    EXPECT_EQ(o.aKorektyID, QString());
    EXPECT_FALSE(o.aAjent);
    w.FormaPl = 1;
    w.Uzytkownicy = 1;
    w.KorektySlowniki = true;
    o = OpcjeZZDR(w);
    EXPECT_EQ(o.aFormaPlID, 4);
    EXPECT_EQ(o.aUzytkownikID, 8);
    EXPECT_EQ(o.aKorektyID, "3,7");
}

TEST(WyboryZZDR, TheChecksRefuseNoKindAndOneFormWithTheCost)
{
    const QString brak = QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !");
    const QString koszt = QStringLiteral("Nie możesz wybrać jednej formy płatności i kosztu sprzedaży jednocześnie");
    const struct
    {
        const char *name;
        bool rodzaj;
        int formaPl;
        bool koszt;
        QList<TKomunikatOpcji> komunikaty;
    } cases[] = {
        {"fine", true, 1, false, {}},
        {"cost for all forms", true, 0, true, {}},
        {"no kind", false, 0, false, {{"Błąd", brak, true}}},
        {"one form with the cost", true, 1, true, {{"Ostrzeżenie", koszt, true}}},
        {"both", false, 1, true, {{"Błąd", brak, true}, {"Ostrzeżenie", koszt, true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWyboryZZDR w;
        // Which kind is ticked does not matter to the check; one is enough.
        w.Rodzaje[5] = c.rodzaj;
        w.FormaPl = c.formaPl;
        w.Koszt = c.koszt;
        const QList<TKomunikatOpcji> k = SprawdzWyboryZZDR(w);
        // The checks do not stop at the first problem: the last row gets both messages, the
        // missing kind first.
        EXPECT_EQ(k, c.komunikaty);
        // Each message in this table has true as its last value, which refuses the printout, so
        // any message here means a refusal.
        EXPECT_EQ(OdmowaWydruku(k), !c.komunikaty.isEmpty());
    }
}

TEST(WyborySZDS, TheSettingsRoundTripAndStoreOnlyChosenIds)
{
    TWyborySZDS w;
    w.FV = false;
    w.RW = false;
    w.PozDok = true;
    w.Wystawca = 1;
    w.FormPl = 1;
    // Larger than 16 bits on purpose; these settings keep the id as a decimal text, so it must
    // come back whole.
    w.FormPlID = 70000;
    w.Kontrahent = 1;
    w.KontrahID = 12;
    const QHash<QString, QString> u = ZakodujUstawieniaSZDS(w);
    EXPECT_EQ(u.value("TypDok"), "6"); // 2 notes, 4 WZ
    EXPECT_EQ(u.value("FormPlat"), "70000");
    TWyborySZDS z;
    OdczytajUstawieniaSZDS(u, z);
    EXPECT_EQ(z, w);

    // The ids 70000 and 12 are still in the choices. With both scopes back at 0 they must be
    // stored as 0.
    w.FormPl = 0;
    w.Kontrahent = 0;
    const QHash<QString, QString> bez = ZakodujUstawieniaSZDS(w);
    EXPECT_EQ(bez.value("FormPlat"), "0");
    EXPECT_EQ(bez.value("Kontrah"), "0");
}

TEST(WyborySZDS, StoredValuesAreTrimmedAndOnlyThosePresentApply)
{
    TWyborySZDS w;
    // 9 is 1 + 8, the values of the invoices and RW between them. WZ and WN must therefore be
    // cleared.
    OdczytajUstawieniaSZDS({{"TypDok", " 9 "}, {"Kontrah", " 0"}, {"FormPlat", "5  "}}, w);
    EXPECT_TRUE(w.FV);
    EXPECT_TRUE(w.RW);
    EXPECT_FALSE(w.WZ);
    EXPECT_FALSE(w.WN);
    EXPECT_EQ(w.Kontrahent, 0);
    // No separate switch is stored: an id other than 0 means one payment form is chosen, as 5 does
    // here, and 0 means all, as for the contractor above.
    EXPECT_EQ(w.FormPl, 1);
    EXPECT_EQ(w.FormPlID, 5);
    // The text has no entry for this choice or for the issuer, so both keep the values they had
    // before the reading.
    EXPECT_FALSE(w.PozDok);
    EXPECT_EQ(w.Wystawca, 0);
}

TEST(WyborySZDS, TheChecksAndTheRecord)
{
    const QString brak = QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !");
    const QString pozycje =
        QStringLiteral("Jeśli wybrałeś wydruk dla jednej formy płatności, pozycje dokumentu nie będą drukowane !");
    TWyborySZDS w;
    w.FV = w.WZ = w.RW = w.WN = false;
    EXPECT_EQ(SprawdzWyborySZDS(w), QList<TKomunikatOpcji>({{"Błąd", brak, true}}));
    // One kind is enough to lift the refusal. What remains is the clash between document lines and
    // a single payment form, whose message has false as its last value.
    w.WN = true;
    w.PozDok = true;
    w.FormPl = 1;
    w.FormPlID = 3;
    const QList<TKomunikatOpcji> k = SprawdzWyborySZDS(w);
    EXPECT_EQ(k, QList<TKomunikatOpcji>({{"Ostrzeżenie", pozycje, false}}));
    EXPECT_FALSE(OdmowaWydruku(k)); // a warning: the printout goes on

    w.WZ = true;
    w.Wystawca = 1;
    w.KontrahID = 12; // the scope is all contractors
    const printouts::TPSSZDS o = OpcjeSZDS(w);
    // WZ and WN are the only kinds ticked, and they give the types 3 and 38. Comparing the whole
    // set also shows that no other type got in.
    std::bitset<256> typy;
    typy.set(3);
    typy.set(38);
    EXPECT_EQ(o.TypyDok, typy);
    EXPECT_EQ(o.FormaPlID, 3);
    EXPECT_EQ(o.KontrahID, 0);
    // The warning changes nothing in the record: the request for the lines is passed on as chosen.
    EXPECT_TRUE(o.Pozycje);
    EXPECT_FALSE(o.Ajent);
}

} // namespace
} // namespace vask::statements
