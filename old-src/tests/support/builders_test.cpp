/*
 * Checks that the record builders put values where the tables keep them. A test hands a builder a
 * partly filled record, the builder inserts it, and a plain select through rows() reads the
 * columns back as text, so a mistake in a builder's own read-back cannot hide a wrong column.
 * Column values are joined by a space and rows by " | ", with SQL nulls shown as "null". The
 * database cases share one fixture, and each case adds the rows it looks at. The last case needs
 * no database and covers the date reader DT alone.
 */
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

using BuildersTest = StationDatabaseTest;

// Seconds are zero, so a to_char down to the minute shows the whole value, "2026-03-05 10:30".
const QDateTime kData(QDate(2026, 3, 5), QTime(10, 30));

// Rows built from an ID alone show the defaults, and rows with more fields show that a given value
// replaces its default. The expected texts spell the defaults out, so changing one in a builder
// means changing it here as well.
TEST_F(BuildersTest, DefaultsLandInTheirColumnsAndTheRestIsZeroOrNull)
{
    const db::TRecPozTow t = addGoods(db(), {.ID = 10});
    EXPECT_EQ(t.ID, 10);
    // A missing text is stored as null (kodkresk), while a missing date is stored as 1899-12-30
    // and not as null. Queries that look for goods never sold have to expect that date.
    EXPECT_EQ(rows("select aktywny, nazwa, typpoztow, vatid, cenasprzedazy, kodkresk, "
                   "to_char(ostatniasprzedaz, 'YYYY-MM-DD') from poztow where id = 10"),
              "1 Towar 2 0 0 null 1899-12-30");

    addContractor(db(), {.ID = 5});
    EXPECT_EQ(rows("select aktywny, nazwa, firma, nip, opcje from kontrahent where id = 5"), "1 Kontrahent 1 null 0");

    addPaymentForm(db(), {.ID = 1});
    addVatRate(db(), {.ID = 21});
    addWarehouse(db(), {.ID = 1});
    addUser(db(), {.ID = 7});
    EXPECT_EQ(rows("select aktywny, nazwa, typ from formplat where id = 1"), "1 Gotówka 1");
    EXPECT_EQ(rows("select aktywna, wartosc, symbol from vat where id = 21"), "1 2300 1");
    EXPECT_EQ(rows("select nazwa, typ from magazyny where id = 1"), "Magazyn 1");
    EXPECT_EQ(rows("select aktywny, identyfikator, imie, nazwisko from uzytkownik where id = 7"), "1 jan Jan Kowalski");

    // What a test gives wins, in the record's units.
    addGoods(db(), {.ID = 11, .Nazwa = "ON", .CenaSprzedazy = 600, .VATID = 21, .TypPozTow = 1, .Opcje = 256});
    EXPECT_EQ(rows("select nazwa, cenasprzedazy, vatid, typpoztow, opcje from poztow where id = 11"), "ON 600 21 1 256");
    // Only Ilosc is given, yet iloscpoczatkowa reads 12.5000 too: a batch starts with its initial
    // quantity equal to its current one. The four decimals come from the column, not from the
    // test's "12.5".
    addBatch(db(), {.ID = 3, .PozTowId = 11, .Ilosc = C("12.5"), .DataPowstania = kData, .MagazynId = 1});
    EXPECT_EQ(rows("select poztowid, ilosc, iloscpoczatkowa, to_char(datapowstania, 'YYYY-MM-DD HH24:MI'), magazynid "
                   "from pozmag where id = 3"),
              "11 12.5000 12.5000 2026-03-05 10:30 1");
}

// Leaving ID out means zero, which asks for the table's next key. The builders return the record
// with the key it was stored under, and that lets a test link further rows to it without a query.
TEST_F(BuildersTest, AKeyOfZeroTakesTheTablesNextOneAndTheStoredRowComesBack)
{
    // One entry per builder. The lambdas fill in little beyond a number or a parent key, so the
    // result rests on the key handling.
    const struct
    {
        const char *table;
        // The entries return different record types, so each lambda reduces its record to the key.
        // For nagltr that is NaglTrID, not ID.
        std::function<qint32()> add;
    } tables[] = {
        {"poztow", [&] { return addGoods(db()).ID; }},
        {"kontrahent", [&] { return addContractor(db()).ID; }},
        {"formplat", [&] { return addPaymentForm(db()).ID; }},
        {"pozmag", [&] { return addBatch(db(), {.PozTowId = 1}).ID; }},
        {"nagldokrozch", [&] { return addSalesHeader(db(), {.NrDok = "FV 1"}).ID; }},
        {"pozdokrozch", [&] { return addSalesPosition(db(), {.NaglDokRozchID = 1}).ID; }},
        {"poztrsprz", [&] { return addTransactionLine(db(), {.Numer = 1}).ID; }},
        {"nagltr", [&] { return addSaleTransactionHeader(db(), {.NrParagonu = "1"}).NaglTrID; }},
        {"fpldok", [&] { return addDocumentPayment(db(), {.DokID = 1}).ID; }},
        {"nagldokkasa", [&] { return addCashHeader(db(), {.NrDok = "KP 1"}).ID; }},
        {"pozdokkasa", [&] { return addCashPosition(db(), {.NaglDokID = 1}).ID; }},
        {"naglodczyty", [&] { return addReadingHeader(db()).ID; }},
        {"odczytyliczniki", [&] { return addMeterReading(db(), {.OdczytID = 1}).ID; }},
        {"odczytyzbiorniki", [&] { return addTankReading(db(), {.OdczytID = 1}).ID; }},
    };
    for (const auto &t : tables) {
        // Names the table in a failure message, since all entries run through the same two
        // expectations.
        SCOPED_TRACE(t.table);
        const qint32 first = t.add();
        // The second call shows that the key moves on. A builder returning a fixed positive key
        // would pass the first check but not this one.
        const qint32 second = t.add();
        EXPECT_GT(first, 0);
        EXPECT_GT(second, first);
    }
    // Letters outside ASCII must survive the way into the table and back into the returned record.
    const db::TRecKontrahent k = addContractor(db(), {.Nazwa = "Długa nazwa firmy", .KodKraju = "PL"});
    EXPECT_EQ(k.Nazwa.text(), QStringLiteral("Długa nazwa firmy"));
    EXPECT_EQ(k.KodKraju, QStringLiteral("PL"));
}

// With SalesTables::owner() the whole document goes to the tables ending in cpn. The header, its
// positions, the transaction lines and the transaction header have to switch together, or links
// between them would point into the other set.
TEST_F(BuildersTest, TheOwnersTablesAreNamedByTheCaller)
{
    // No amount is given, so the builder works it out: quantity 2 times price 999 is 1998, stored
    // as the position's kwota and, being the only position, as the header's razemwartosc.
    const StoredSalesDocument d = addSalesDocument(
        db(), {.Naglowek = {.ID = 40, .TypDok = 3, .NrDok = "WZ 40", .Data = kData, .NrTransakcji = 901},
               .Pozycje = {{.PozTowID = 10, .PozTowNazwa = "Kawa", .Ilosc = C("2"), .CenaJed = 999}},
               .NaglTr = SaleTransactionHeader{.NrParagonu = "77"}},
        SalesTables::owner());
    EXPECT_EQ(d.Naglowek.ID, 40);
    EXPECT_EQ(rows("select id, typdok, nrdok, razemwartosc from nagldokrozchcpn"), "40 3 WZ 40 1998");
    // The default tables must stay empty, which catches a builder that ignores the table names and
    // writes to its usual place.
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(rows("select nagldokrozchid, poztowid, kwota from pozdokrozchcpn"), "40 10 1998");
    // NrTransakcji and TypDok of the header reach the transaction line as numer and typdok, here
    // 901 and 3.
    EXPECT_EQ(rows("select numer, typdok from poztrsprzcpn"), "901 3");
    EXPECT_EQ(rows("select nrparagonu from nagltrcpn"), "77");
    EXPECT_EQ(rows("select (select count(*) from pozdokrozch) + (select count(*) from poztrsprz) "
                   "+ (select count(*) from nagltr)"),
              "0");
}

// One call stores the header, positions, transaction lines and payments, and fills the links
// between them. The expectations follow each link in the direction a reader of the tables would
// join it.
TEST_F(BuildersTest, ADocumentIsLinkedAsTheEngineSavesIt)
{
    addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
    // The first position leaves its amount out and gets 3 times 999, or 2997. The second gives
    // Kwota 6300, which is kept as it stands instead of being worked out from quantity and price.
    // The header total is the sum of both, 9297.
    const StoredSalesDocument d = addSalesDocument(
        db(), {.Naglowek = {.TypDok = 1, .NrDok = "FV 1", .Data = kData, .KontrahID = 5, .UzytkownikId = 3,
                            .TypTransakcji = "FV", .NrTransakcji = 500, .KasaID = 2},
               .Pozycje = {{.ID = 71, .PozTowID = 10, .PozTowNazwa = "Kawa", .Ilosc = C("3"), .VatWartProc = 2300,
                            .VatSymbol = 1, .CenaJed = 999},
                           {.PozTowID = 11, .PozTowNazwa = "ON", .Ilosc = C("1050"), .VatWartProc = 2300,
                            .VatSymbol = 1, .CenaJed = 600, .CenaJednPrzedRabatem = 650, .Kwota = 6300}},
               .Platnosci = {{.FormaPlID = 2, .Kwota = C("93.97"), .KwotaVAT = C("17.57"), .TerminPl = 14}}});
    const qint32 id = d.Naglowek.ID;
    // Assertions, not expectations: the code below indexes Pozycje, so the test has to stop if the
    // sizes are wrong.
    ASSERT_EQ(d.Pozycje.size(), 2u);
    ASSERT_EQ(d.Transakcje.size(), 2u);
    EXPECT_EQ(d.Pozycje[0].ID, 71);
    // Data of the header is also the sale date when none is given separately.
    EXPECT_EQ(rows("select razemwartosc, to_char(datasprzedazy, 'YYYY-MM-DD HH24:MI') from nagldokrozch"),
              "9297 2026-03-05 10:30");
    // The join on poztransakcid shows that each position points to its own transaction line. That
    // line carries the price before the discount: 650 for the second position, whose CenaJed is
    // 600. The first gives no such price, so 999 serves as both. The zero in nagltrid stands for a
    // document without a transaction header.
    EXPECT_EQ(rows(QStringLiteral("select p.lp, p.kwota, p.cenajednprzedrabatem, t.numer, t.typdok, t.uzytkownikid, "
                                  "t.kasaid, t.typtransakcji, t.cenajedn, t.ilosc, p.nagltrid "
                                  "from pozdokrozch p join poztrsprz t on t.id = p.poztransakcid "
                                  "where p.nagldokrozchid = %1 order by p.lp").arg(id)),
              "1 2997 999 500 1 3 2 FV 999 3.0000 0 | 2 6300 650 500 1 3 2 FV 650 1050.0000 0");
    // The header's key is not known beforehand, so the comparison is made in SQL and the expected
    // text can hold a constant "true". The payment's kwota is a decimal, 93.9700, while the
    // header's total is the whole number 9297.
    EXPECT_EQ(rows(QStringLiteral("select dokid = %1, tabledok, formaplid, kwota, kwotavat, terminpl from fpldok").arg(id)),
              "true 18 2 93.9700 17.5700 14");
}

// Distinct values in neighbouring columns make a swapped pair visible.
TEST_F(BuildersTest, CashDocumentsAndReadingsLandInTheirColumns)
{
    addCashHeader(db(), {.ID = 4, .NrDok = "KP/4", .TypDok = 9, .Data = kData, .KontrahNazwa = "Jan", .NIP = "555",
                         .StanDok = 1, .KwotaRazem = 1250, .RodzajTransakcji = "Z", .KasaID = 2});
    addCashPosition(db(), {.ID = 40, .NaglDokID = 4, .Nazwa = "Wpłata", .Kwota = 1250, .DotyczyDokID = 7,
                           .DotyczyTypDokID = 1, .PlatnoscID = 3});
    EXPECT_EQ(rows("select nrdok, typdok, to_char(data, 'YYYY-MM-DD HH24:MI'), kontrahnazwa, nip, standok, kwotarazem, "
                   "rodzajtransakcji, kasaid, odbiorcadok from nagldokkasa"),
              "KP/4 9 2026-03-05 10:30 Jan 555 1 1250 Z 2 null");
    EXPECT_EQ(rows("select nagldokid, nazwa, kwota, dotyczydokid, dotyczytypdokid, platnoscid from pozdokkasa"),
              "4 Wpłata 1250 7 1 3");
    // The table name is the last argument, so the same builder fills the owner's cash table. The
    // row of the other table was checked above and is not touched by this call.
    addCashHeader(db(), {.ID = 5, .NrDok = "KW/5", .TypDok = 8}, QStringLiteral("nagldokkasacpn"));
    EXPECT_EQ(rows("select nrdok from nagldokkasacpn"), "KW/5");

    // The readings below refer to this header by OdczytID 3.
    addReadingHeader(db(), {.ID = 3, .Data = kData, .UzytkownikID = 7, .WykonalID = 8});
    addMeterReading(db(), {.PaliwoID = 11, .DystrybutorID = 2, .OdczytID = 3, .Licznik = 123456, .WazID = 1,
                           .CenaJedn = 659, .PozTowNazwa = "ON"});
    addTankReading(db(), {.OdczytID = 3, .ZbiornikID = 1, .ZbiornikNr = "01", .StanEwidencyjny = 500000,
                          .StanFaktyczny = 499000});
    addProbeInventory(db(), {.SondaNr = 1, .ZbID = 1, .Data = kData, .Volume = 499000, .Temperature = 1250});
    addProbeReading(db(), {.OdczytID = 3, .SondaNr = 1, .ZbID = 1, .Volume = 499000, .TCVolume = 498000});
    EXPECT_EQ(rows("select to_char(data, 'YYYY-MM-DD HH24:MI'), uzytkownikid, wykonalid from naglodczyty"),
              "2026-03-05 10:30 7 8");
    // ok is not given and reads 1, the builder's default for a reading. The barcode left out is
    // null.
    EXPECT_EQ(rows("select paliwoid, dystrybutorid, ok, odczytid, licznik, wazid, cenajedn, poztownazwa, kodkresk "
                   "from odczytyliczniki"),
              "11 2 1 3 123456 1 659 ON null");
    EXPECT_EQ(rows("select odczytid, zbiornikid, ok, zbiorniknr, stanewidencyjny, stanfaktyczny from odczytyzbiorniki"),
              "3 1 1 01 500000 499000");
    // sensorzwykly reads -1 when not given, so an absent sensor value differs from a real zero.
    EXPECT_EQ(rows("select sondanr, zbid, volume, temperature, sensorzwykly, to_char(data, 'HH24:MI') "
                   "from sondainventory"),
              "1 1 499000 1250 -1 10:30");
    // No ID is given here, so only its sign is checked.
    EXPECT_EQ(rows("select id > 0, odczytid, sondanr, zbid, volume, tcvolume from odczytyzbiornikisondy"),
              "true 3 1 1 499000 498000");
}

// A refused insert must not pass quietly, or a test would go on without the row it believes it
// has.
TEST_F(BuildersTest, ARefusedInsertRaisesWithTheTableAndTheServersWords)
{
    addGoods(db(), {.ID = 10});
    try {
        addGoods(db(), {.ID = 10});
        // Reached only when the second insert succeeds; without it the test would pass though
        // nothing was raised.
        ADD_FAILURE() << "a second row with key 10";
    } catch (const db::DbException &e) {
        // 23505 is PostgreSQL's code for a unique violation. Only the start of the message is
        // compared, because the rest is the server's own wording, which varies with its language.
        EXPECT_EQ(e.error().sqlState, QStringLiteral("23505"));
        EXPECT_TRUE(e.error().message.startsWith(QStringLiteral("insert into poztow: "))) << s(e.error().message);
    }
}

TEST(TestValuesTest, DatesAreReadAsTheTablesWriteThemAndATypoRaises)
{
    EXPECT_EQ(DT("2024-03-01"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(DT("2024-03-01 10:00"), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    // The fraction is part of a second, so ".5" is 500 milliseconds and not 5.
    EXPECT_EQ(DT("2024-03-10 23:59:59.5"), QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59, 500)));
    // An empty text, a month that does not exist, the ISO "T" separator and a day-first date. Each
    // has to raise, since an invalid QDateTime would otherwise travel on into a row.
    for (const char *typo : {"", "2024-13-01", "2024-03-01T10:00", "1.03.2024"}) {
        SCOPED_TRACE(typo);
        EXPECT_THROW(DT(QString::fromLatin1(typo)), std::invalid_argument);
    }
}

} // namespace
