// The service-invoice editor's positions: loading, the VAT summary, new,
// edited, removed and restored rows, and the position editor's rules.

#include "sales/edycjafakturyuslugowej.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using vask::test::C;

namespace {

// Document 9 holds four stored positions over two VAT rates. They differ in goods type and in the
// kind of discount, so that loading meets each way of finding the price before discount. Nothing
// is saved by the editor in these tests; they look at its state in memory.
class EdycjaFakturyUslugowejTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Leaves symbols 1 and 2 as the only rates, which the refusal of symbol 99 further down
        // depends on.
        exec(QStringLiteral("delete from vat"));
        test::addVatRate(db(), {.ID = 1, .Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.ID = 2, .Wartosc = 800, .Symbol = 2});
        test::addGoods(db(), {.ID = 20, .Nazwa = "Mycie", .TypPozTow = 8});
        test::addGoods(db(), {.ID = 21, .Nazwa = "Wosk", .TypPozTow = 8, .DecNum = 2});
        test::addGoods(db(), {.ID = 22, .Nazwa = "Olej", .TypPozTow = 2});
        struct Poz
        {
            qint32 id, towar;
            const char *nazwa;
            qint32 cena;
            qint16 vat, symbol;
            // A percent flag and a value in hundredths: {true, 1000} is 10 %, {false, 500} is an
            // amount of 5.00.
            db::TRabat rabat;
            // In row 4 this is 9999, which less 10 % gives 8999 and not the stored 9000, so it
            // cannot be taken as it stands.
            qint32 przedRabatem;
        };
        for (const Poz &p : {Poz{1, 20, "Mycie", 12300, 2300, 1, {false, 0}, 12300},
                             Poz{2, 22, "Olej", 1000, 2300, 1, {false, 500}, 1500},
                             Poz{3, 21, "Wosk", 9000, 800, 2, {true, 1000}, 10000},
                             Poz{4, 21, "Wosk", 9000, 800, 2, {true, 1000}, 9999}})
            test::addSalesPosition(db(), {.ID = p.id, .NaglDokRozchID = 9, .PozTowID = p.towar,
                                          .PozTowNazwa = QString::fromUtf8(p.nazwa), .Ilosc = C("1"),
                                          .VatWartProc = p.vat, .VatSymbol = p.symbol, .CenaJed = p.cena,
                                          .Rabat = p.rabat, .Lp = qint16(p.id), .Kwota = p.cena,
                                          .CenaJednPrzedRabatem = p.przedRabatem});
    }
    // Builds what the position editor would hand over. Prices are in whole currency units; typ 1
    // reads rabat as a percentage, 0 as an amount. The price after discount comes from
    // CenaPoRabacie, so it agrees with the other two.
    TDanePozUslugi usluga(const char *przed, const char *rabat, int typ, const char *ilosc, int symbol = 1)
    {
        TDanePozUslugi d;
        d.PozTowID = 20;
        d.PozTowNazwa = QStringLiteral("Mycie");
        d.VATSymbol = symbol;
        d.Ilosc = C(ilosc);
        d.CenaJedPrzedRabatem = C(przed);
        d.Rabat = C(rabat);
        d.RabatTyp = typ;
        d.CenaPoRabacie = CenaPoRabacie(d.CenaJedPrzedRabatem, d.Rabat, typ);
        return d;
    }
};

} // namespace

TEST_F(EdycjaFakturyUslugowejTest, LoadingGivesValuesVatAndThePriceBeforeDiscount)
{
    TEdycjaFakturyUslugowej dm(db());
    EXPECT_EQ(dm.LiniaSum(), QStringLiteral("Razem brutto : 0,00 zł   Razem VAT : 0,00 zł   Razem netto : 0,00 zł"));
    ASSERT_TRUE(dm.Wczytaj(9)) << dm.Blad().toStdString();
    const auto &p = dm.vtPozycje();
    ASSERT_EQ(p.size(), 4);
    // Prices are gross, so VAT is taken out of them: 123.00 * 23 / 123 = 23.00.
    EXPECT_EQ(p[0].Brutto, C("123.00"));
    EXPECT_EQ(p[0].VAT, C("23.00"));
    EXPECT_EQ(p[0].Netto, C("100.00"));
    EXPECT_EQ(p[1].CenaJedPrzedRabatem, C("15.00")); // amount discount: after + discount
    // Percent: the stored price before when it gives back the one after,
    // else one solved from the price after.
    EXPECT_EQ(p[2].CenaJedPrzedRabatem, C("100.00"));
    // Solved backwards: 90.00 / 0.9 = 100.00.
    EXPECT_EQ(p[3].CenaJedPrzedRabatem, C("100.00"));
    EXPECT_EQ(dm.Biezacy(), 0);
    // Goods 20 have type 8 and count as a service; goods 22 in the next row have type 2 and do
    // not.
    EXPECT_TRUE(dm.IsUsluga());
    dm.SetBiezacy(1);
    EXPECT_FALSE(dm.IsUsluga());
    ASSERT_EQ(dm.vtStawkiVAT().size(), 2);
    EXPECT_EQ(dm.RazemBrutto(), C("313.00"));
    EXPECT_EQ(dm.vtStawkiVAT()[1].VAT, C("13.33")); // 180.00 at 8 %
    // Rate 1 gathers 123.00 and 10.00: 133.00 * 23 / 123 = 24.87.
    EXPECT_EQ(dm.RazemVAT(), C("24.87") + C("13.33"));
    EXPECT_EQ(VATSymbolTekst(64), QStringLiteral("ZW"));
    EXPECT_EQ(VATSymbolTekst(3), QString());
}

TEST_F(EdycjaFakturyUslugowejTest, NewRowsSummariseByRateAndRemovalMarksStoredRows)
{
    TEdycjaFakturyUslugowej dm(db());
    // Document 0 loads as an empty list, ready for new rows.
    ASSERT_TRUE(dm.Wczytaj(0));
    ASSERT_TRUE(dm.ZapiszNowaPozycje(usluga("10.00", "0", 0, "1")));
    ASSERT_TRUE(dm.ZapiszNowaPozycje(usluga("0.01", "0", 0, "1")));
    ASSERT_EQ(dm.vtStawkiVAT().size(), 1);
    EXPECT_EQ(dm.vtStawkiVAT()[0].Brutto, C("10.01"));
    EXPECT_EQ(dm.vtStawkiVAT()[0].VAT, C("1.87"));
    // A symbol without a row in vat is refused and the list keeps its two rows.
    EXPECT_FALSE(dm.ZapiszNowaPozycje(usluga("1.00", "0", 0, "1", 99)));
    EXPECT_EQ(dm.vtPozycje().size(), 2);
    // Acts on the current row, here the one of 0.01 added last, as the remaining 10.00 shows.
    dm.UsunPrzywrocPoz(); // a new row goes at once
    ASSERT_EQ(dm.vtPozycje().size(), 1);
    EXPECT_EQ(dm.RazemBrutto(), C("10.00"));
    // Replaces the row that is now current: 100.00 less 10 % is 90.00, times 3.
    ASSERT_TRUE(dm.ZapiszEdycjePozycji(usluga("100.00", "10", 1, "3")));
    EXPECT_EQ(dm.vtPozycje()[0].Brutto, C("270.00"));

    TEdycjaFakturyUslugowej st(db());
    ASSERT_TRUE(st.Wczytaj(9));
    st.SetBiezacy(0);
    // A stored row stays in the list, inactive and with number 0. The rows after it move up from 1
    // and the total drops by its 123.00; a second call on the same row brings it back.
    st.UsunPrzywrocPoz();
    ASSERT_EQ(st.vtPozycje().size(), 4);
    EXPECT_FALSE(st.vtPozycje()[0].Aktywny);
    EXPECT_EQ(st.vtPozycje()[0].Lp, 0);
    EXPECT_EQ(st.vtPozycje()[1].Lp, 1);
    EXPECT_EQ(st.RazemBrutto(), C("190.00"));
    st.UsunPrzywrocPoz();
    EXPECT_TRUE(st.vtPozycje()[0].Aktywny);
    EXPECT_EQ(st.RazemBrutto(), C("313.00"));
}

TEST_F(EdycjaFakturyUslugowejTest, ThePositionEditorsPriceRuleAndChecks)
{
    EXPECT_EQ(CenaPoRabacie(C("100.00"), C("10"), 1), C("90.00"));
    EXPECT_EQ(CenaPoRabacie(C("100.00"), C("10"), 0), C("90.00"));
    EXPECT_EQ(CenaPoRabacie(C("0.05"), C("10"), 1), C("0.04")); // 0.005 rounds up to a grosz
    // The price case of 0 also has 0 after discount, so its message shows that the price before is
    // checked first. In the last case an amount of 10 takes 10.00 down to 0.
    const struct {
        TDanePozUslugi d;
        const char *message;
    } cases[] = {
        {usluga("100.00", "0", 0, "1"), ""},
        {[this] { auto d = usluga("100.00", "0", 0, "1"); d.PozTowID = 0; return d; }(), "Musisz wybrać usługę!"},
        {usluga("100.00", "0", 0, "0"), "Ilość musi być większa od zera!"},
        {usluga("0", "0", 0, "1"), "Cena przed rabatem musi być większa od zera!"},
        {usluga("10.00", "10", 0, "1"), "Cena po rabacie musi być większa od zera!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SprawdzPozUslugi(c.d), QString::fromUtf8(c.message)) << c.message;
}
