// The shared rules of the sectioned file: numbers, series numbers, the VAT
// inside a gross amount, line names, cleaning, indentation, and the
// aggregation table.
#include "exports/sectioned/sagesection.h"
#include "exports/sectioned/sageslowniki.h"
#include "exports/common/pliktekstowy.h"
#include "sectionedcheck.h"

#include <gtest/gtest.h>

namespace vask::exports::sectioned {
namespace {

Currency C(const char *t)
{
    // The parse result is dereferenced without a check, so a text passed here has to be a
    // well-formed decimal number.
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

TEST(SectionedValues, NumbersSeriesNumbersAndVatSplit)
{
    struct Liczby
    {
        const char *wartosc;
        int miejsca;
        const char *tekst;
    };
    // The second field is the number of decimals written. Short fractions are padded with zeros,
    // zero keeps its decimals too, and no thousands separator appears.
    for (const Liczby &c : {Liczby{"-12.5", 6, "-12.500000"}, Liczby{"0", 6, "0.000000"}, Liczby{"10.5", 4, "10.5000"},
                            Liczby{"23", 2, "23.00"}, Liczby{"0.23", 2, "0.23"}, Liczby{"12.3456", 6, "12.345600"},
                            Liczby{"1234567.89", 2, "1234567.89"}}) {
        SCOPED_TRACE(c.wartosc);
        EXPECT_EQ(Liczba(C(c.wartosc), c.miejsca).toStdString(), c.tekst);
    }
    struct Serie
    {
        const char *numer, *wynik;
    };
    // The result is the run of digits at the very start, without its leading zeros: "00123/A/7"
    // gives 123 and "12B34" stops at the letter. A text that starts with a letter, holds only
    // zeros or is empty gives "0", not an empty text.
    for (const Serie &c : {Serie{"00123/A/7", "123"}, Serie{"A12", "0"}, Serie{"12B34", "12"}, Serie{"000/A", "0"},
                           Serie{"0007", "7"}, Serie{"", "0"}, Serie{"15/WZ/P/GOTÓWKA/7", "15"}}) {
        SCOPED_TRACE(c.numer);
        EXPECT_EQ(NumerWSerii(QString::fromUtf8(c.numer)).toStdString(), c.wynik);
    }
    struct Podzialy
    {
        const char *brutto;
        int procent;
        const char *vat, *netto;
    };
    // The tax is taken out of the gross, not added to it: 10.00 at 8 % holds 10.00 x 8 / 108 =
    // 0.7407, so 0.74. The net is what remains, 9.26, so both parts add up to the gross. Negative
    // amounts mirror the positive ones.
    for (const Podzialy &c : {Podzialy{"123.00", 23, "23.00", "100.00"}, Podzialy{"10.00", 8, "0.74", "9.26"},
                              Podzialy{"100.00", 0, "0.00", "100.00"}, Podzialy{"-123.00", 23, "-23.00", "-100.00"},
                              // 0.01 at 23 %: 0.00187 of VAT, nothing after rounding.
                              Podzialy{"0.01", 23, "0.00", "0.01"}, Podzialy{"1.07", 7, "0.07", "1.00"}}) {
        SCOPED_TRACE(std::string(c.brutto) + " at " + std::to_string(c.procent));
        const TPodzialVAT p = PodzialVAT(C(c.brutto), c.procent);
        EXPECT_EQ(p.vat, C(c.vat));
        EXPECT_EQ(p.netto, C(c.netto));
    }
}

TEST(SectionedValues, LineNamesAndRateIds)
{
    struct Nazwy
    {
        TZbiorczoPozTow paliwa, towary;
        int typ;
        int symbol, procent;
        const char *nazwa;
    };
    // Type 1 follows the first setting (paliwa), type 2 the second (towary). With grupy the name
    // is built from group, rate and unit; with poztow it is the trimmed name of the goods. Symbol
    // 64 puts ZW where the percentage would stand.
    for (const Nazwy &c : {
             Nazwy{poztow, grupy, 2, 1, 23, "OLEJE 23 l"},
             Nazwy{poztow, grupy, 2, 64, 0, "OLEJE ZW l"},
             Nazwy{poztow, grupy, 1, 1, 23, "Olej napędowy"},   // fuel kept per fuel
             Nazwy{grupy, poztow, 1, 1, 23, "OLEJE 23 l"},
             Nazwy{grupy, poztow, 2, 1, 23, "Olej napędowy"},
             Nazwy{poztow, poztow, 8, 1, 23, "Olej napędowy"},
         }) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(NazwaPozycji(c.paliwa, c.towary, c.typ, QStringLiteral(" Olej napędowy "), QStringLiteral("OLEJE  "),
                               QStringLiteral(" l"), c.symbol, c.procent)
                      .toStdString(),
                  c.nazwa);
    }
    // An empty group still leaves the space before the rate, and a unit given without its own
    // space gets one.
    EXPECT_EQ(NazwaPozycji(poztow, grupy, 2, QStringLiteral("x"), QString(), QStringLiteral("l"), 1, 23),
              QStringLiteral(" 23 l"));
    // The id is the symbol times 100 plus the whole percent, the rate coming in hundredths of a
    // percent: 1 x 100 + 23 = 123. A fraction is dropped, so 5.5 % of symbol 2 gives 205.
    EXPECT_EQ(IdStawki(1, 2300), 123);
    EXPECT_EQ(IdStawki(64, 0), 6400);
    EXPECT_EQ(IdStawki(2, 550), 205);
}

TEST(SectionedValues, ControlCharactersCannotForgeLines)
{
    // Control characters are removed, not replaced by spaces. A line break left in a value would
    // start a new line of the file, and the brace after it would read as the end of a section.
    EXPECT_EQ(Wartosc(QStringLiteral("Olej\r\n}\nnumer =1\x7F\t")), QStringLiteral("Olej}numer =1"));
    EXPECT_EQ(Wartosc(QStringLiteral("a;b {c}")), QStringLiteral("a;b {c}"));
    // Inner spaces go as well as those at the ends.
    EXPECT_EQ(BezSpacji(QStringLiteral(" Karta  kredytowa ")), QStringLiteral("Kartakredytowa"));
}

// A brace inside a value leaves the levels alone; only "name{" without "="
// and "}" alone count.
TEST(SectionedValues, IndentationCountsOnlySectionLines)
{
    const QStringList wejscie = {QStringLiteral("  towar{"),        QStringLiteral("nazwa =Olej {5W30}"),
                                 QStringLiteral("kod =}"),          QStringLiteral("stVAT{"),
                                 QStringLiteral("typ =2 \t"),       QStringLiteral("}"),
                                 QStringLiteral("opis =a{"),        QStringLiteral("}"),
                                 QStringLiteral("INFO{"),           QStringLiteral("}")};
    const QStringList oczekiwane = {QStringLiteral("towar{"),        QStringLiteral("  nazwa =Olej {5W30}"),
                                    QStringLiteral("  kod =}"),      QStringLiteral("  stVAT{"),
                                    QStringLiteral("    typ =2"),    QStringLiteral("  }"),
                                    QStringLiteral("  opis =a{"),    QStringLiteral("}"),
                                    QStringLiteral("INFO{"),         QStringLiteral("}")};
    // Each open section adds two spaces, and a closing brace stands at the level of its opening
    // line. Old indentation and trailing blanks are dropped first. Since "opis =a{" opens nothing,
    // the brace after it closes "towar{" and INFO starts at the margin.
    EXPECT_EQ(Wciecia(wejscie), oczekiwane);
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(wejscie))).toStdString(), "");
    // The tests' reader itself refuses a block left open and a stray close.
    EXPECT_FALSE(test::BledyBudowy(BajtyPliku({QStringLiteral("a{")})).isEmpty());
    EXPECT_FALSE(test::BledyBudowy(BajtyPliku({QStringLiteral("}")})).isEmpty());
    // Balanced braces are not enough for the reader: this block closes properly, yet its bytes,
    // written by hand with bare line feeds, are refused.
    EXPECT_FALSE(test::BledyBudowy(QByteArray("a{\n}\n")).isEmpty());
}

TEST(SectionedValues, AggregationTableKeepsOrderMatchesWithoutCaseEditsInPlace)
{
    struct Wiersz
    {
        QString nazwa;
        Currency ilosc;
    };
    TTabelaZbiorcza<Wiersz> t;
    const struct
    {
        const char *nazwa, *jm, *ilosc;
    } dodane[] = {{"Olej 5W30", "l", "1"}, {"ON", "l", "2"}, {"OLEJ 5w30", "L", "3"}, {"Olej 5W30", "szt", "4"},
                  {"on", "l", "0.5"}};
    for (const auto &d : dodane) {
        bool nowy = false;
        // The key is a list of texts, here name and unit. The call returns a reference to the
        // stored row, so the sum below changes the table itself; the flag tells whether the row
        // was just made, and only then is the name set, which keeps the first spelling.
        Wiersz &w = t.Wiersz({QString::fromLatin1(d.nazwa), QString::fromLatin1(d.jm)}, &nowy);
        if (nowy)
            w.nazwa = QString::fromLatin1(d.nazwa);
        w.ilosc += C(d.ilosc);
    }
    // Five additions leave three rows in order of first appearance: 1 + 3 = 4 of oil in litres, 2
    // + 0.5 = 2.5 of ON, and 4 of oil in pieces, kept apart by its unit.
    ASSERT_EQ(t.Wiersze().size(), 3u);
    EXPECT_EQ(t.Wiersze()[0].nazwa, QStringLiteral("Olej 5W30"));
    EXPECT_EQ(t.Wiersze()[0].ilosc, C("4"));
    EXPECT_EQ(t.Wiersze()[1].ilosc, C("2.5"));
    EXPECT_EQ(t.Wiersze()[2].ilosc, C("4"));
    // Positions count from 1, so the row at index 2 is number 3.
    EXPECT_EQ(t.Lp(t.Wiersze()[2]), 3);
    // Whole texts: keys that share their first 80 characters stay apart.
    const QString dlugi(80, QLatin1Char('x'));
    t.Wiersz({dlugi + QLatin1Char('a')});
    t.Wiersz({dlugi + QLatin1Char('b')});
    EXPECT_EQ(t.Wiersze().size(), 5u);
    t.Wyczysc();
    EXPECT_TRUE(t.Pusta());
}

} // namespace
} // namespace vask::exports::sectioned
