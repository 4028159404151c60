/*
 * Checks the arithmetic of a corrected invoice line, from its discounted price and value to the
 * amounts handed over on confirmation. Input amounts are built from decimal text, and results are
 * compared as decimal text or Currency. The line record holds prices and discounts in hundredths,
 * while the setters take ordinary units.
 */
#include "invoicing/korpozfv.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

Currency c(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

TKorPozFVDane pozycja(const char *cenaSetne, bool proc, const char *rabatSetne, const char *ilosc, bool paliwo)
{
    TKorPozFVDane d;
    d.Nazwa = QStringLiteral("Olej 5W30");
    // Hundredths: "500" is 5.00 zł. The discount depends on the flag, so "1000" is 10 % and "30"
    // is 0.30 zł a unit.
    d.CenaJednPrzedRabatem = c(cenaSetne);
    d.RabatProc = proc;
    d.RabatWartosc = c(rabatSetne);
    d.Ilosc = c(ilosc);
    d.Paliwo = paliwo;
    d.DecNum = paliwo ? 2 : 3;
    d.VatWartProc = 2300;
    return d;
}

struct Przypadek
{
    const char *cena;
    bool proc;
    const char *rabat;
    const char *ilosc;
    bool paliwo;
    const char *cenaPo;
    const char *wartosc;
    const char *iloscTekst;
};

TEST(KorPozFV, PriceAfterDiscountAndValueToFourDecimals)
{
    // The value is taken from the rounded price: 4.6158 x 3.333 = 15.38446, giving 15.3845,
    // whereas the unrounded 4.61575 would give 15.3843. Fuel shows two decimals and other goods
    // three.
    const Przypadek tabela[] = {
        {"500", true, "1000", "2", false, "4.5000", "9.0000", "2,000"},
        {"500", false, "30", "2", false, "4.7000", "9.4000", "2,000"},
        // 4.99 less 7.5 % is 4.61575: half away from zero to four places.
        {"499", true, "750", "3.333", false, "4.6158", "15.3845", "3,333"},
        // Fuel: 1234 hundredths of a litre are 12.34 l.
        {"500", true, "1000", "1234", true, "4.5000", "55.5300", "12,34"},
    };
    for (const Przypadek &p : tabela) {
        TKorPozFV k(pozycja(p.cena, p.proc, p.rabat, p.ilosc, p.paliwo));
        SCOPED_TRACE(p.cena);
        EXPECT_EQ(k.CenaPoRabacie().toDecimalString(4), QString::fromLatin1(p.cenaPo));
        EXPECT_EQ(k.Wartosc().toDecimalString(4), QString::fromLatin1(p.wartosc));
        EXPECT_EQ(k.IloscTekst(), QString::fromLatin1(p.iloscTekst));
        EXPECT_EQ(k.RabatJednostka(), p.proc ? QStringLiteral("%") : QStringLiteral("zł/jm"));
    }
}

TEST(KorPozFV, ConfirmHandsTheEditInHundredths)
{
    TKorPozFV k(pozycja("500", true, "1000", "2", false));
    k.SetCenaPrzedRabatem(c("6.10"));
    k.SetRabat(c("12.5"));
    // The expectations inside the callbacks prove nothing unless they run, so the counter shows
    // that each confirmation calls back exactly once.
    int wywolania = 0;
    k.Zatwierdz([&](Currency CenaJed, Currency CenaPrzed, const TWalutaFV &waluta, Currency RabatWart, Currency RabatProc) {
        ++wywolania;
        EXPECT_EQ(CenaJed.toDecimalString(4), QStringLiteral("533.7500")); // 6.10 x 0.875 = 5.3375 zł
        EXPECT_EQ(CenaPrzed, c("610"));
        EXPECT_EQ(RabatWart, c("1250"));
        EXPECT_EQ(RabatProc, Currency::fromInt(1));
        EXPECT_FALSE(waluta.FVWalutaOn);
        EXPECT_EQ(waluta.FVWalutaKurs, Currency());
    });
    EXPECT_EQ(wywolania, 1);

    TKorPozFV z(pozycja("500", false, "30", "2", false));
    z.Zatwierdz([&](Currency CenaJed, Currency, const TWalutaFV &, Currency RabatWart, Currency RabatProc) {
        ++wywolania;
        // An amount discount is simply subtracted, 500 - 30 = 470, and the percent flag arrives as
        // zero.
        EXPECT_EQ(CenaJed, c("470"));
        EXPECT_EQ(RabatWart, c("30"));
        EXPECT_EQ(RabatProc, Currency());
    });
    EXPECT_EQ(wywolania, 2);
}

TEST(KorPozFV, TypedNumbers)
{
    // Comma and point both work as the decimal sign and blanks are dropped, but a stray letter
    // yields no value.
    EXPECT_EQ(TKorPozFV::Czytaj(QStringLiteral(" 4,70 ")), c("4.7"));
    EXPECT_EQ(TKorPozFV::Czytaj(QStringLiteral("1 234.5")), c("1234.5"));
    EXPECT_FALSE(TKorPozFV::Czytaj(QStringLiteral("4,7a")));
}

} // namespace
} // namespace vask::invoicing
