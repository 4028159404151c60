// Running totals of a sales document: one VAT bucket per rate, VAT from each
// rate's rounded gross.

#include "sales/sumdokrozch.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using vask::test::C;

TEST(SumDokRozch, VatIsTakenOncePerRateFromItsGrossSum)
{
    TSumDokRozch s;
    // Two positions at 23 share a bucket: 61.50 + 61.51 = 123.01, and 123.01 x 23 / 123 rounds to
    // 23.00.
    s.DodajPozycje(C("23"), C("61.50"));
    s.DodajPozycje(C("8"), C("10.80"));
    s.DodajPozycje(C("23"), C("61.51"));
    EXPECT_EQ(s.RazemVAT(), C("23.80"));
    EXPECT_EQ(s.RazemWartosc(), C("133.81"));
    ASSERT_EQ(s.List().size(), 2);
    EXPECT_EQ(s.List()[0].Wartosc, C("123.01"));
    EXPECT_EQ(s.List()[0].KwotaVat, C("23.00"));
    EXPECT_EQ(s.List()[1].KwotaVat, C("0.80"));
    // Per position the VAT would have been 11.50 + 11.50 + 0.80.
}

TEST(SumDokRozch, PositionsEnterRoundedAndTotalsAreWorkedOutOncePerChange)
{
    TSumDokRozch s;
    s.DodajPozycje(C("23"), C("10.005"));
    EXPECT_EQ(s.List()[0].Wartosc, C("10.01"));
    // Halves round away from zero, so -0.005 enters as -0.01 and takes 10.01 to 10.00.
    s.DodajPozycje(C("23"), C("-0.005"));
    EXPECT_EQ(s.List()[0].Wartosc, C("10.00"));
    // Discounts keep four decimals; rounded to two on entry, both would be lost.
    s.DodajRabat(C("0.0049"));
    s.DodajRabat(C("0.0049"));
    EXPECT_EQ(s.RazemRabat(), C("0.0098"));

    EXPECT_EQ(s.RazemVAT(), C("1.87"));
    // Asking again reads the stored totals, so the count of calculations stays 1.
    EXPECT_EQ(s.RazemVAT(), C("1.87"));
    EXPECT_EQ(s.RazemWartosc(), C("10.00"));
    EXPECT_EQ(s.Obliczenia(), 1);
    // Adding marks the totals stale but works nothing out; the next read does, from 12.30 in the
    // bucket.
    s.DodajPozycje(C("23"), C("2.30"));
    EXPECT_FALSE(s.Policzone());
    EXPECT_EQ(s.RazemVAT(), C("2.30"));
    EXPECT_EQ(s.Obliczenia(), 2);

    s.Zeruj();
    EXPECT_TRUE(s.List().isEmpty());
    EXPECT_EQ(s.RazemWartosc(), Currency());
    EXPECT_EQ(s.RazemVAT(), Currency());
    EXPECT_EQ(s.RazemRabat(), Currency());
}

TEST(SumDokRozch, TheVatOfAGrossSum)
{
    // VAT inside a gross sum is gross x rate / (100 + rate), rounded to two decimals: 100.00 at 8
    // gives 7.407, so 7.41.
    struct Row
    {
        const char *gross, *rate, *vat;
    } rows[] = {
        {"123.00", "23", "23.00"}, {"100.00", "8", "7.41"},  {"0.05", "23", "0.01"},
        {"0.04", "23", "0.01"},    {"-123.00", "23", "-23.00"}, {"50.00", "0", "0.00"},
        // A negative half goes away from zero (-0.025 here), however a floating quotient fell.
        {"-0.65", "4", "-0.03"},    {"-0.53", "100", "-0.27"}, {"0.53", "100", "0.27"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.gross) + " at " + r.rate);
        EXPECT_EQ(VatZSumyBrutto(C(r.gross), C(r.rate)), C(r.vat));
    }
}
