// The sales-margin statement's query over a seeded month: which documents
// each choice of options takes, and the sums it gives per goods item.

#include "matsprzfixture.h"

#include "db/sql/dberror.h"

namespace vask::statements {
namespace {

// Cases differ only in options, so the seeded rows stay the same for each. An expected row reads
// group/name, quantity, gross value and the VAT contained in it: 20.00 at 23 % holds 20.00 x 23 /
// 123 = 3.74, and 100.00 at 8 % holds 7.41. Rows are joined by " | ", and an empty string means
// that the statement has no rows.
TEST_F(MatSprzTest, DocumentChoices)
{
    // The kinds are copied: an initializer_list's array ends with the
    // expression that made it, long before the case runs.
    const auto od = [](std::initializer_list<int> typy, std::function<void(TPSMatSprz &)> reszta = {}) {
        return [typy = std::vector<int>(typy), reszta](TPSMatSprz &o) {
            // Starts from December with no document kind chosen, so a case takes just the kinds it
            // lists plus what its own lambda turns on. Assigning the whole struct also wipes
            // whatever the caller left in it, so it has to come before the other two steps.
            o = grudzien({});
            for (int t : typy)
                o.TypyDok.set(std::size_t(t));
            // Cases such as od({4}) pass no second function, and calling an empty std::function
            // throws std::bad_function_call.
            if (reszta)
                reszta(o);
        };
    };
    // The sums check each other. RodzajeFV is a set of bits: 1 gives 1.000 l of fuel for 6.00, 2
    // gives 45.500 l for 273.00, and 3 gives both, 46.500 l for 279.00. WZ on credit (30.00) and
    // in cash (40.00) with corrections come to 40.00, as the correction takes 30.00 back. The
    // first two cases share one result because an invoiced receipt counts once, either as the
    // invoice or as the receipt. A new seeded document must be worked into each row it touches.
    const Przypadek przypadki[] = {
        {"everything, receipts invoiced counted as invoices", [](TPSMatSprz &o) { o = wszystko(); }, kWszystko},
        {"everything, invoiced receipts counted as receipts",
         [](TPSMatSprz &o) { o = wszystko(); o.ParagonyZKtorychFV = true; }, kWszystko},
        {"single invoices leave out those of WZ", od({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; }),
         "/Benzyna 1.000 6.00 1.12 | /Kawa 2.000 120.00 22.44"},
        {"single invoices with their corrections", od({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = true; }),
         "/Benzyna 1.000 6.00 1.12 | /Kawa 1.000 20.00 3.74"},
        {"invoices of WZ in cash alone", od({}, [](TPSMatSprz &o) { o.FVZbWZGotowka = true; }), "/Kawa 1.000 5.00 0.93"},
        {"collective invoices are those of WZ on credit", od({1}, [](TPSMatSprz &o) { o.RodzajeFV = 2; }),
         "/Benzyna 45.500 273.00 51.05"},
        {"single and collective without cash", od({1}, [](TPSMatSprz &o) { o.RodzajeFV = 3; }),
         "/Benzyna 46.500 279.00 52.17 | /Kawa 2.000 120.00 22.44"},
        {"single invoices keep the WZ and its correction", od({1, 3}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = true; }),
         "/Benzyna 1.000 6.00 1.12 | /Kawa 1.000 20.00 3.74"},
        {"WZ on credit", od({3}), "/Myjnia 1.000 30.00 2.22"},
        {"WZ in cash", od({}, [](TPSMatSprz &o) { o.WZGotowka = true; }), "/Myjnia 1.000 40.00 2.96"},
        {"WZ both ways with corrections", od({3}, [](TPSMatSprz &o) { o.WZGotowka = o.Korekty = true; }),
         "/Myjnia 1.000 40.00 2.96"},
        {"RW", od({4}), "/Hotdog 2.000 100.00 7.41"},
        {"RN without purchase corrections and MM-", od({18}), "/Kawa 1.000 9.00 1.68"},
        {"RN of purchase corrections alone", od({}, [](TPSMatSprz &o) { o.RNKorektyPZ = true; }), "/Kawa 1.000 7.00 1.31"},
        {"MM- alone", od({}, [](TPSMatSprz &o) { o.MMMinus = true; }), "/Kawa 1.000 8.00 1.50"},
        {"receipts not invoiced", od({12}), "/Hotdog 1.000 10.00 0.74"},
        {"receipts with their invoiced ones", od({12}, [](TPSMatSprz &o) { o.ParagonyZKtorychFV = true; }),
         "/Hotdog 1.000 10.00 0.74 | /Kawa 1.000 20.00 3.74"},
        {"a returned receipt cancels out", od({12}, [](TPSMatSprz &o) { o.Korekty = true; }), ""},
        {"a corrected customer takes the document away", od({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = true; o.KontrahentID = 100; }),
         "/Kawa 1.000 20.00 3.74"},
        {"the customer's receipts", od({12}, [](TPSMatSprz &o) { o.ParagonyZKtorychFV = true; o.KontrahentID = 100; }),
         "/Hotdog 1.000 10.00 0.74"},
        {"and to the new customer", od({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.KontrahentID = 102; }),
         "/Kawa 1.000 100.00 18.70"},
        {"the user's documents, a correction to zero dropped",
         od({1, 12}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = true; o.UzytkownikID = 7; }),
         "/Hotdog 1.000 10.00 0.74"},
    };
    sprawdz(przypadki);
}

// Regroups and filters one fixed set of documents, so an item's figures stay the same from case to
// case while its group and place change. Only the registration numbers split an item over two
// rows.
TEST_F(MatSprzTest, CriteriaAndOrder)
{
    const auto z = [](std::function<void(TPSMatSprz &)> zmiana) {
        return [zmiana](TPSMatSprz &o) {
            // The full set of options comes first and the case's change second; the other way
            // round the change would be overwritten. The last case needs no kinds at all, so it
            // bypasses this helper and starts from grudzien({}).
            o = wszystko();
            zmiana(o);
        };
    };
    // Under registration numbers the car wash splits: 30.00 goes to KR 123, while the 40.00 cash
    // WZ and the -30.00 correction meet under BRAK as quantity 0.000 and value 10.00. That row
    // stays because its value is not zero. Taking kind 12 out there leaves the other sums alone,
    // since the only receipt left in them is cancelled by its return. Refusals are compared by
    // their full message, so rewording one in the statement breaks its case here.
    const Przypadek przypadki[] = {
        {"by index", z([](TPSMatSprz &o) { o.Kryterium = 1; }),
         "/Kawa 5.000 49.00 9.16 | /Hotdog 2.000 100.00 7.41 | /Benzyna 46.500 279.00 52.17 | /Myjnia 1.000 40.00 2.96"},
        {"groups without fuels keep the car wash", z([](TPSMatSprz &o) { o.Kryterium = 4; }),
         "/Hotdog 2.000 100.00 7.41 | Napoje/Kawa 5.000 49.00 9.16 | Napoje/Myjnia 1.000 40.00 2.96"},
        {"groups with fuels, by index", z([](TPSMatSprz &o) { o.Kryterium = 4; o.Paliwa = true; o.Porzadek = 1; }),
         "/Hotdog 2.000 100.00 7.41 | Napoje/Kawa 5.000 49.00 9.16 | Napoje/Myjnia 1.000 40.00 2.96"
         " | Paliwa/Benzyna 46.500 279.00 52.17"},
        {"one department", z([](TPSMatSprz &o) { o.Kryterium = 5; o.KryteriumData = 5; }),
         "Napoje/Kawa 5.000 49.00 9.16 | Napoje/Myjnia 1.000 40.00 2.96"},
        {"one group", z([](TPSMatSprz &o) { o.Kryterium = 6; o.KryteriumData = 10; }), "Paliwa/Benzyna 46.500 279.00 52.17"},
        {"goods kinds all within the chosen bits", z([](TPSMatSprz &o) { o.Kryterium = 7; o.TypPozTow = 2; }),
         "2/Kawa 5.000 49.00 9.16 | 2/Hotdog 2.000 100.00 7.41"},
        {"one goods item", z([](TPSMatSprz &o) { o.Kryterium = 8; o.KryteriumData = kMyjnia; }), "/Myjnia 1.000 40.00 2.96"},
        {"chosen goods, a lost id matching nothing",
         z([](TPSMatSprz &o) { o.Kryterium = 10; o.WybraneTowary = {kHotdog, 999, kBenzyna}; }),
         "/Benzyna 46.500 279.00 52.17 | /Hotdog 2.000 100.00 7.41"},
        {"registration numbers",
         z([](TPSMatSprz &o) { o.TypyDok.reset(12); o.Kryterium = 2; }),
         "BRAK/Benzyna 46.500 279.00 52.17 | BRAK/Hotdog 2.000 100.00 7.41 | BRAK/Kawa 5.000 49.00 9.16"
         " | BRAK/Myjnia 0.000 10.00 0.74 | KR 123/Myjnia 1.000 30.00 2.22"},
        {"receipts cannot go by registration number", z([](TPSMatSprz &o) { o.Kryterium = 2; }),
         "refused: Paragonów nie można grupować wg nr rejestracyjnych ani działu pojazdu !"},
        {"no document kind", [](TPSMatSprz &o) { o = grudzien({}); },
         "refused: Musisz wybrać przynajmniej jeden typ dokumentów !"},
    };
    sprawdz(przypadki);
}

TEST_F(MatSprzTest, EanColumnsSplitAGoodsItem)
{
    // Without corrections the single invoices hold two units of coffee for 120.00. Criterion 8
    // narrows the result to that item, so the fuel on the same invoices does not show.
    TPSMatSprz o = grudzien({1});
    o.RodzajeFV = 1;
    o.Kryterium = 8;
    o.KryteriumData = kKawa;
    // The two rows add up to the single unsplit row of the document choices: 20.00 + 100.00 =
    // 120.00 and 3.74 + 18.70 = 22.44. The unit with a code after the # keeps apart from the one
    // without.
    EXPECT_EQ(statement(o, true), "/Kawa 1.000 20.00 3.74 | /Kawa#5901234 1.000 100.00 18.70");
}

// Lots: coffee bought at 2.00 (no correction: unit price over sale units),
// hot dogs at 3.00 (after a correction: value over quantity), fuel at 4.00 a
// litre, and a second goods item named "Kawa" at 5.00.
TEST_F(MatSprzTest, PurchaseValuesFromTheLotsEachSaleTook)
{
    // Shares its name with the other coffee but has its own index, so a query grouping by name
    // alone would merge A02 and A03.
    test::addGoods(db(), {.ID = 5, .Nazwa = QStringLiteral("Kawa"), .IndTow = QStringLiteral("A03"), .TypPozTow = 2});
    doc({.ID = 17, .TypDok = 4, .NrDok = "RW/2", .Data = DT("2026-12-13 11:00")});
    // One unit at 1000 hundredths, 10.00 gross with 23 % VAT, which gives the A03 row its 1.87.
    line(19, 17, 5, "1", 1000, 2300);
    exec(QStringLiteral(
        "insert into pozdokprzych (id, poztowid, ilosc, iloscsprz, cenajed, iloscpoksprz, zakupnetto, vatprocent) values "
        "(501, 2, 10, 10, 200, 0, 0, 2300), (502, 4, 8, 8, 250, 5, 15, 800), (503, 1, 1000, 1000, 400, 0, 0, 2300),"
        " (504, 5, 1, 1, 500, 0, 0, 2300);"
        "update pozdokrozch set poztransakcid = 900 + id / 8 where id in (1, 8, 16);"
        "update pozdokrozch set poztransakcid = 904 where id = 19;"
        "insert into poztrpozmag (pozmagid, poztrid, ilosc) values (601, 900, 1), (602, 901, 2), (602, 2, 1),"
        " (603, 902, 100), (604, 904, 1)"));
    // Each lot's receipt line is its id less 100, 601 to 501 and so on, so the ids of both inserts
    // must keep that distance. Only the first pair names its type; the braced ones after it take
    // the same.
    for (const auto &[lot, goods] : {std::pair{601, kKawa}, {602, kHotdog}, {603, kBenzyna}, {604, 5}})
        test::addBatch(db(), {.ID = lot, .PozTowId = goods, .PozDokPrzychId = lot - 100});
    TPSMatSprz o = grudzien({1, 3, 4, 12});
    o.Zakup = true;
    o.RodzajeFV = 1;
    o.ParagonyZKtorychFV = true;
    // Captures the options by reference, so each later call sees the changes made in between, and
    // every change stays in force until it is undone. The columns are index, quantity, gross, VAT,
    // purchase net, purchase VAT and margin, the margin being gross less VAT less purchase net:
    // 120.00 - 22.44 - 2.00 = 95.56.
    const auto wiersze = [&] { return wierszeZakupu(o); };
    // The car wash has no lots: purchase 0, margin the net sale; the invoiced
    // receipt of coffee took none either.
    EXPECT_EQ(wiersze(), " | P01 1.000 6.00 1.12 4.00 0.92 0.88 | A09 3.000 110.00 8.15 9.00 0.72 92.85"
                         " | A02 2.000 120.00 22.44 2.00 0.46 95.56 | A03 1.000 10.00 1.87 5.00 1.15 3.13"
                         " | U05 1.000 30.00 2.22 0.00 0.00 27.78");
    // Criterion 3 lists by falling margin, 95.56 down to 0.88, and the purchase columns must be
    // filled even with Zakup off.
    o.Zakup = false;
    o.Kryterium = 3;
    EXPECT_EQ(wiersze(), " | A02 2.000 120.00 22.44 2.00 0.46 95.56 | A09 3.000 110.00 8.15 9.00 0.72 92.85"
                         " | U05 1.000 30.00 2.22 0.00 0.00 27.78 | A03 1.000 10.00 1.87 5.00 1.15 3.13"
                         " | P01 1.000 6.00 1.12 4.00 0.92 0.88");
    // Groups, by margin inside each; the second "Kawa" has no group.
    o.Kryterium = 4;
    // Without this flag criterion 4 leaves fuels out and the P01 row would be missing.
    o.Paliwa = true;
    o.Porzadek = 2;
    EXPECT_EQ(wiersze(), " | A09 3.000 110.00 8.15 9.00 0.72 92.85 | A03 1.000 10.00 1.87 5.00 1.15 3.13"
                         " | A02 2.000 120.00 22.44 2.00 0.46 95.56 | U05 1.000 30.00 2.22 0.00 0.00 27.78"
                         " | P01 1.000 6.00 1.12 4.00 0.92 0.88");
    // Receipts are refused under registration numbers, so they have to go before criterion 2 is
    // set. Hot dogs fall from 110.00 to 100.00 and their purchase from 9.00 to 6.00. Coffee falls
    // to 100.00, because ParagonyZKtorychFV is still on and keeps out the invoice made from the
    // receipt.
    o.TypyDok.reset(12);
    o.Kryterium = 2;
    o.Porzadek = 0;
    o.Zakup = true;
    EXPECT_EQ(wiersze(), " | P01 1.000 6.00 1.12 4.00 0.92 0.88 | A09 2.000 100.00 7.41 6.00 0.48 86.59"
                         " | A02 1.000 100.00 18.70 2.00 0.46 79.30 | A03 1.000 10.00 1.87 5.00 1.15 3.13"
                         " | U05 1.000 30.00 2.22 0.00 0.00 27.78");
    // The correction of FV/1 to zero takes back the lots' 2.00 and the coffee
    // cancels out; that of the WZ has no registration number of its own.
    o.Korekty = true;
    // The two U05 rows are separate registration groups, the one without a number first. They
    // would cancel if they were merged, so their presence shows that the grouping holds.
    EXPECT_EQ(wiersze(), " | P01 1.000 6.00 1.12 4.00 0.92 0.88 | A09 2.000 100.00 7.41 6.00 0.48 86.59"
                         " | A03 1.000 10.00 1.87 5.00 1.15 3.13 | U05 -1.000 -30.00 -2.22 0.00 0.00 -27.78"
                         " | U05 1.000 30.00 2.22 0.00 0.00 27.78");
}

// The lots of December (partieGrudnia) against hand-worked margins.
TEST_F(MatSprzTest, PurchaseValuesOfCorrectionsCollectiveInvoicesAndReturns)
{
    // Has to run before the loop below, as the cases only set options. These lots differ from
    // those of the previous test: the single fuel invoice has none here, so its purchase is 0.00
    // and not 4.00.
    partieGrudnia();

    const auto z = [](std::initializer_list<int> typy, std::function<void(TPSMatSprz &)> reszta) {
        return [typy = std::vector<int>(typy), reszta](TPSMatSprz &o) {
            o = grudzien({});
            for (int t : typy)
                o.TypyDok.set(std::size_t(t));
            // Set before the case's own function, which could still override it. That function has
            // no default here and is called unchecked, so each case must pass one.
            o.Zakup = true;
            reszta(o);
        };
    };
    // Each margin can be worked from its own row: 273.00 - 51.05 - 209.30 = 12.65, and after the
    // quantity correction 240.00 - 44.88 - 184.00 = 11.12.
    const Przypadek przypadki[] = {
        // 45.5 l at 4.60 = 209.30, VAT 45.5 x 1.058 = 48.139.
        {"a collective invoice takes its WZ lots at the quantity invoiced", z({1}, [](TPSMatSprz &o) { o.RodzajeFV = 2; }),
         " | P01 45.500 273.00 51.05 209.30 48.14 12.65"},
        // Less 5.5 l at 4.60: 40 l, 184.00, VAT 42.32.
        {"its quantity correction gives back 5.5 l at the same value",
         z({1}, [](TPSMatSprz &o) { o.RodzajeFV = 2; o.Korekty = true; }),
         " | P01 40.000 240.00 44.88 184.00 42.32 11.12"},
        {"the invoice of WZ in cash has no lots behind it", z({}, [](TPSMatSprz &o) { o.FVZbWZGotowka = true; }),
         " | A02 1.000 5.00 0.93 0.00 0.00 4.07"},
        // FV/1 and FV/2 (of receipt 1) at 2.00 each.
        {"an invoice made from a receipt takes the receipt's lots", z({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; }),
         " | P01 1.000 6.00 1.12 0.00 0.00 4.88 | A02 2.000 120.00 22.44 4.00 0.92 93.56"},
        // FV/1 corrected to zero gives back 2.00; FV/2's new price 15.00 none.
        {"a price-only correction changes no purchase value",
         z({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = true; }),
         " | P01 1.000 6.00 1.12 0.00 0.00 4.88 | A02 1.000 15.00 2.80 2.00 0.46 10.20"},
        {"the invoiced receipt counted as the receipt, at the same value",
         z({1, 12}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = o.ParagonyZKtorychFV = true; }),
         " | P01 1.000 6.00 1.12 0.00 0.00 4.88 | A02 1.000 20.00 3.74 2.00 0.46 14.26"},
        // RW 2 at 3.00, receipt 2 one more at 3.00, its return one less.
        {"a receipt return gives back the returned receipt's lots", z({4, 12}, [](TPSMatSprz &o) { o.Korekty = true; }),
         " | A09 2.000 100.00 7.41 6.00 0.48 86.59"},
        // WZ/9 50 l at 4.60 = 230.00 (VAT 52.90), its correction less 4.5 l.
        {"a WZ correction gives back the litres it takes off",
         z({3}, [](TPSMatSprz &o) { o.WZGotowka = o.Korekty = true; }),
         " | P01 45.500 273.00 51.05 209.30 48.14 12.65 | U05 1.000 40.00 2.96 0.00 0.00 37.04"},
        {"a customer correction moves the purchase value with the sale",
         z({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.KontrahentID = 102; }),
         " | A02 1.000 100.00 18.70 2.00 0.46 79.30"},
        {"and its correction to zero with it, dropped",
         z({1}, [](TPSMatSprz &o) { o.RodzajeFV = 1; o.Korekty = true; o.KontrahentID = 102; }), ""},
    };
    for (const auto &p : przypadki) {
        // Fresh options for each case, so nothing carries over from the one before.
        TPSMatSprz o;
        p.opcje(o);
        // A failed expectation does not stop the loop, and the case name tells which row of the
        // table it was.
        EXPECT_EQ(wierszeZakupu(o), p.wynik) << p.nazwa;
    }
}

// Needs no database, hence a plain TEST. The end of a period is cut to its whole second and moved
// on by one, which gives the first moment after the period.
TEST(MatSprzOkres, TheLastSecondIsWhole)
{
    EXPECT_EQ(KoniecOkresu(DT("2026-12-31 23:59:59")), DT("2027-01-01 00:00"));
    // The fraction is dropped before the second is added; otherwise the result would be 00:00:00.9
    // and reach into January.
    EXPECT_EQ(KoniecOkresu(DT("2026-12-31 23:59:59.9")), DT("2027-01-01 00:00"));
    EXPECT_EQ(KoniecOkresu(DT("2026-12-05 10:00")), DT("2026-12-05 10:00:01"));
}

} // namespace
} // namespace vask::statements
