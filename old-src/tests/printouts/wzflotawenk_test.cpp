// The fleet issue confirmation of a WZ in the customer network's layout
// (templates 158 and 215) through its built-in templates: the golden
// printouts, quantities and the card, the documents that have no data, the
// time switch and the dispenser of a fuelling; the wide one as a PDF too.

#include "ptdrozchfixture.h"

#include "printouts/dmwzflotawenk.h"

namespace vask::printouts::test {
namespace {

// Builds one fleet issue document in the test database, prints it through templates 158 and 215,
// and compares the text with golden files or looks for single fragments in it. The fixture stores
// the seller's settings and document 80; the tests print it with drukuj, some after changing rows
// or switches. Document 80 mixes a fuelling, a hall sale and a position without a till line, so
// one printout covers the three cases. The expected quantities, dates and card digits come from
// the inserts in SetUp, so a change there has to be carried into the tests and the golden files.
class WzFlotaWenk : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the inserts would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        DodajWzorceWzFlotaWenk(factory);
        tekst("FlotaVeloxDane", "FlotaNazwa", "Velox Flota sp. z o.o.");
        tekst("FlotaVeloxDane", "FlotaAdres", "ul. Flotowa 7, 00-001 Warszawa");
        tekst("FlotaVeloxDane", "FlotaNIP", "1112223344");
        tekst("FlotaVeloxDane", "FlotaTelefon", "22 111 22 33");
        // WZ 80: 45.23 l of diesel from dispenser 2 hose 3, 7 coffees sold
        // in the hall, and a position of no till line, which is not printed.
        exec(QStringLiteral(
            "update miary set nazwaskr = left(nazwa, 5);"
            "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, kontrahnazwa, nip, miejscowosc, "
            "kodpoczt, ulicanumer, numerrej, licznikkm, uzytkownikid, odbiorcadok, nrkartakierowca, nrkartaauto, "
            "standokumentu) values "
            "(80, 3, 'WZ/80/2026', '2026-03-05 10:15:30', '2026-03-04 18:40:05', 20, 'Transport Kos sp. z o.o.', "
            "'5260250274', 'Kraków', '30-001', 'Polna 3', 'KR 12345', 0, 3, 'Jan Kowalski', null, '7001002003004005', "
            "131072);"
            "insert into dodnagrozch (id, uwagi1, uwagi2) values (80, 'Trasa', 'Kraków-Tarnów');"
            "insert into poztrsprz (id, poztowid, halanr) values (801, 10, null), (802, 11, 'H2');"
            "insert into tankarch (id, poztrsprzid, nrdystr, wazid) values (1, 801, 2, 3);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc) values "
            "(8001, 80, 801, 10, 'Olej napędowy ON', 4523), (8002, 80, 802, 11, 'Kawa latte', 7), "
            "(8003, 80, 0, 13, 'Olej silnikowy 5W30', 1)"));
    }
};

TEST_F(WzFlotaWenk, BothLayoutsPrintTheConfirmationAsTheGoldenFiles)
{
    porownajZWzorcem(drukuj(158, 80), "158_potwierdzenie_wydania_flotowego");
    porownajZWzorcem(drukuj(215, 80), "215_potwierdzenie_wydania_flotowego_fiskalna");
}

TEST_F(WzFlotaWenk, QuantitiesCustomerBlockAndTheCardsLastFourOnly)
{
    const QString t = drukuj(158, 80);
    EXPECT_HAS(t, QStringLiteral("POTW. WYDANIA FLOTOWEGO NR WZ/80/2026"));
    // The fuel's quantity is stored in hundredths, 4523 for 45,23 l, while the coffee's is stored
    // in whole pieces, so its 7 prints as 7 and not as 0,07.
    EXPECT_HAS(t, QStringLiteral("45,23"));
    EXPECT_HAS(t, QStringLiteral("KAWA-L (H2)"));
    EXPECT_HAS(t, QStringLiteral("         7 szt"));
    // A licznikkm of 0 counts as no reading and prints words instead of a number.
    EXPECT_HAS(t, QStringLiteral("Licznik niepodany"));
    EXPECT_HAS(t, QStringLiteral("NIP 5260250274, Nr rej. KR 12345"));
    // The place line carries the document's date as bare digits, day, month and year, without
    // separators.
    EXPECT_HAS(t, QStringLiteral("Kraków: 05032026"));
    EXPECT_HAS(t, QStringLiteral("Velox Flota sp. z o.o.\nul. Flotowa 7, 00-001 Warszawa\n1112223344"));
    EXPECT_HAS(t, QStringLiteral("Wydał: Anna Nowak"));
    EXPECT_HAS(t, QStringLiteral("Odebrał: Jan Kowalski"));
    EXPECT_HAS(t, QStringLiteral("Uwagi: Trasa Kraków-Tarnów"));
    EXPECT_HASNT(t, QStringLiteral("Olej silnikowy"));
    // The vehicle's card, the driver having none, and never whole.
    EXPECT_HAS(t, QStringLiteral("Karta: ****4005"));
    // These are the first twelve digits of the vehicle's card; finding them would mean that more
    // than the last four got printed.
    EXPECT_HASNT(t, QStringLiteral("700100200300"));

    // With both cards filled in, the driver's is the one printed: the vehicle's 4005 gives way to
    // 6666. The same update replaces the zero meter reading, so the second printout shows a
    // number.
    exec(QStringLiteral("update nagldokrozch set nrkartakierowca = '9999888877776666', licznikkm = 123456 where id = 80"));
    const QString k = drukuj(158, 80);
    EXPECT_HAS(k, QStringLiteral("Karta: ****6666"));
    EXPECT_HAS(k, QStringLiteral("Licznik : 123456"));
}

TEST_F(WzFlotaWenk, DocumentsWithoutDataPrintNothing)
{
    // Documents 81 and 83 do have positions tied to till lines, so 81 is refused for its typdok
    // and 83 for customer 999, not for a lack of positions. Number 84 is left out of the insert on
    // purpose.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa) values "
        "(81, 1, 'FV/81', '2026-03-05', 20, 'Transport Kos sp. z o.o.'), (82, 3, 'WZ/82', '2026-03-05', 20, 'T'), "
        "(83, 3, 'WZ/83', '2026-03-05', 999, 'Gone');"
        "insert into poztrsprz (id, poztowid) values (811, 10), (831, 10);"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc) values "
        "(8101, 81, 811, 10, 'ON', 100), (8201, 82, 0, 10, 'ON', 100), (8301, 83, 831, 10, 'ON', 100)"));
    const struct
    {
        const char *why;
        qint32 dok;
    } cases[] = {{"an invoice, not a WZ", 81}, {"no position tied to a till line", 82},
                 {"the customer is gone", 83}, {"no such document", 84}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Starts at 0 so that the -3 expected below can only come from the print call.
        int kod = 0;
        sales::TPTDRozchParams p;
        p.DokID = c.dok;
        const QString t = drukuj(158, p, &kod);
        EXPECT_EQ(kod, -3);
        EXPECT_TRUE(t.isEmpty()) << t.toStdString();
    }
}

TEST_F(WzFlotaWenk, TimesPrintOnlyWithTheSwitchAndTheDispenserOnlyWithItsOwn)
{
    // This printout has to come before the switches are set: it shows the defaults, and it is also
    // what writes the NrDystrNaWz value looked for below.
    const QString bez = drukuj(158, 80);
    EXPECT_HAS(bez, QStringLiteral("Data wydania: 05.03.2026\n"));
    EXPECT_HASNT(bez, QStringLiteral("10:15"));
    EXPECT_HAS(bez, QStringLiteral("Olej napędowy ON "));
    EXPECT_HASNT(bez, QStringLiteral("(D2W3)"));
    // The switch is written with its default when first asked.
    EXPECT_TRUE(reg->ValueExists(QStringLiteral("Sprzedaz"), QStringLiteral("NrDystrNaWz")));

    flaga("Dokumenty", "GodzinaNaDokumentach", true);
    flaga("Sprzedaz", "NrDystrNaWz", true);
    const QString z = drukuj(158, 80);
    // With the switch on, the time follows the date twice, first as hours and minutes and then
    // with seconds.
    EXPECT_HAS(z, QStringLiteral("Data wydania: 05.03.2026 10:15 10:15:30"));
    EXPECT_HAS(z, QStringLiteral("Data sprzedaży: 04.03.2026 18:40 18:40:05"));
    EXPECT_HAS(z, QStringLiteral("Olej napędowy ON (D2W3)"));
    EXPECT_HAS(z, QStringLiteral("Kawa latte "));
    EXPECT_HASNT(z, QStringLiteral("Kawa latte (D"));
}

TEST_F(WzFlotaWenk, TheFilesOfBothIdsFollowThePaperWidth)
{
    EXPECT_EQ(PlikiWzorcaWzFlotaWenk(158).Obraz, QStringLiteral("WzFlotaWenk.ima"));
    EXPECT_EQ(PlikiWzorcaWzFlotaWenk(215).Tokeny, QStringLiteral("WzFlotaWenkNaFiskalnej57.tok"));
    // The check for the 57 name above depends on the width set before this line; with 0 the same
    // id 215 gives the files without the suffix.
    sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 0;
    EXPECT_EQ(PlikiWzorcaWzFlotaWenk(215).Obraz, QStringLiteral("WzFlotaWenkNaFiskalnej.ima"));
    // An id that is neither of the two gives empty names rather than those of a default layout.
    EXPECT_TRUE(PlikiWzorcaWzFlotaWenk(5).Obraz.isEmpty());
}

} // namespace
} // namespace vask::printouts::test
