// The goods card's queries: rate list, barcodes, stock, current price and
// the one-column update.

#include "goods/card/dmedpoztow.h"
#include "goods/dictionaries/stawkivat.h"

#include "goods/card/modulprzegladdr.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Checks the queries of TdmEdPozTow and its previews of history rows against a seeded station
// database. The fixtures build on one another: this one adds three goods, DmHistoriaTest gives
// them a VAT rate and a warehouse, and DmPokazTest sets up small print templates and collects what
// is previewed. Prices are seeded as whole hundredths and come back as Currency, so 450 reads as
// 4.5. Each derived set-up runs the one below it first, because it relies on the rows that one
// inserts.
class DmEdPozTowTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .CenaSprzedazy = 450});
        addGoods(db(), {.ID = 2, .Nazwa = "ON", .CenaSprzedazy = 600, .TypPozTow = 1, .DecNum = 3});
        addGoods(db(), {.ID = 3, .Nazwa = "Gazeta", .CenaSprzedazy = 500, .TypPozTow = 4, .DecNum = 1});
    }
};

} // namespace

TEST_F(DmEdPozTowTest, RateListOrderAndDescriptions)
{
    // The table is emptied first, so the expected list holds these rates alone. Rate 9 is inactive
    // and must be missing. Row 4 (5 %) is listed third, ahead of row 3, so the order is not that
    // of the ids.
    exec(QStringLiteral("delete from vat"));
    exec(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (1, 1, 2300, 1), (2, 1, 800, 2), "
                        "(3, 1, 0, 64), (4, 1, 500, 8), (5, 1, 0, 16), (6, 1, 0, 32), (7, 1, 0, 128), (8, 1, 0, 256), "
                        "(9, 0, 700, 4)"));
    QStringList opisy;
    for (const TVatPozycja &v : TdmEdPozTow(db()).quVAT())
        opisy << v.Opis;
    EXPECT_EQ(opisy.join(QLatin1Char('|')).toStdString(),
              "A - 23,00%|B - 8,00%|D - 5,00%|E -  ZW|EE - 0,00%|F - 0,00%|G - 0,00%|NP - 0,00%");
}

// OpisVAT() is static and needs no database. 7.995 rounds up to 8,00 and 7.9949 down to 7,99;
// -0.005 goes away from zero to -0,01, while -0.0049 becomes 0,00 without a minus sign. The ZW
// symbol ignores the rate, so the 5 is not shown.
TEST(DmEdPozTowOpisVAT, TheRateIsShownToTheHundredthRoundedHalfAwayFromZero)
{
    const struct
    {
        int symbol;
        const char *stawka;
        const char *opis;
    } rows[] = {
        {SymbolVAT::A, "23", "A - 23,00%"},      {SymbolVAT::B, "7.995", "B - 8,00%"},
        {SymbolVAT::B, "7.9949", "B - 7,99%"},   {SymbolVAT::A, "0.005", "A - 0,01%"},
        {SymbolVAT::A, "-0.005", "A - -0,01%"},  {SymbolVAT::A, "-0.0049", "A - 0,00%"},
        {SymbolVAT::ZW, "5", "E -  ZW"},
    };
    for (const auto &r : rows) {
        // Adds the rate to a failure message; without it a failing row of the table would be hard
        // to tell from the others.
        SCOPED_TRACE(r.stawka);
        EXPECT_EQ(TdmEdPozTow::OpisVAT(r.symbol, C(r.stawka)).toStdString(), r.opis);
    }
}

TEST_F(DmEdPozTowTest, StockPriceDecimalsAndName)
{
    TdmEdPozTow dm(db());
    EXPECT_FALSE(dm.CzyNaMag(1));
    // With no batch in stock the price comes from the item itself: 450 is read as 4.50.
    EXPECT_EQ(dm.GetCenaSprzedazy(1), Currency::fromDecimalString(QStringLiteral("4.5")).value());
    // The oldest batch is not the lowest numbered one: the item's own price.
    addBatch(db(), {.ID = 20, .PozTowId = 1, .Ilosc = C("5"), .DataPowstania = DT("2024-02-01"), .CenaSprzedazy = 470});
    addBatch(db(), {.ID = 21, .PozTowId = 1, .Ilosc = C("5"), .DataPowstania = DT("2024-01-01"), .CenaSprzedazy = 480});
    // No quantity is given for this batch, and it adds nothing to the stock: GetAktStan() below
    // gives 5 + 5 = 10.
    addBatch(db(), {.ID = 22, .PozTowId = 1, .DataPowstania = DT("2023-01-01"), .CenaSprzedazy = 100});
    addBatch(db(), {.ID = 23, .PozTowId = 3, .Ilosc = C("2"), .DataPowstania = DT("2024-01-01"), .CenaSprzedazy = 520});
    addBatch(db(), {.ID = 24, .PozTowId = 3, .Ilosc = C("2"), .DataPowstania = DT("2024-03-01"), .CenaSprzedazy = 530});
    EXPECT_TRUE(dm.CzyNaMag(1));
    // Batch 20 has the lowest number, but batch 21 is older, so neither 4.70 nor 4.80 is used and
    // the item's 4.50 is returned.
    EXPECT_EQ(dm.GetCenaSprzedazy(1), Currency::fromDecimalString(QStringLiteral("4.5")).value());
    // Batch 23 is both the lowest numbered and the oldest, so its 5.20 takes the place of the
    // item's own 5.00.
    EXPECT_EQ(dm.GetCenaSprzedazy(3), Currency::fromDecimalString(QStringLiteral("5.2")).value());
    // An unknown item is not an error: the price and the decimals come back as zero and the name
    // as an empty string. A caller cannot tell this from an item that really has a zero price.
    EXPECT_EQ(dm.GetCenaSprzedazy(99), Currency());
    EXPECT_EQ(dm.GetAktStan(1), Currency::fromInt(10));
    // Item 2 was added with DecNum 3, yet 2 is returned, while item 3 gets back the 1 it was added
    // with. The stored number is therefore not always the answer.
    EXPECT_EQ(dm.GetDecNum(2), 2);
    EXPECT_EQ(dm.GetDecNum(3), 1);
    EXPECT_EQ(dm.GetDecNum(99), 0);
    EXPECT_EQ(dm.GetNazwaTowaru(2), QStringLiteral("ON"));
    EXPECT_EQ(dm.GetNazwaTowaru(99), QString());

    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc) values "
                        "(0, 2, 1, '222', 6), (0, 2, 1, '111', 1), (0, 1, 1, '000', 1)"));
    // Only rows with tableid 2 and this item's recid count, so '000' is left out. The codes come
    // back sorted, '111' before '222', against the order of insertion.
    const auto kody = dm.quKodKresk(1);
    ASSERT_EQ(kody.size(), 2);
    EXPECT_EQ(kody[0].KodKresk, QStringLiteral("111"));
    EXPECT_EQ(kody[1].Ilosc, 6);
}

TEST_F(DmEdPozTowTest, OneColumnFromTheFixedListOnly)
{
    TdmEdPozTow dm(db());
    EXPECT_TRUE(dm.ZmienWPozTow(1, QStringLiteral("CenaSprzedazy"), 999));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "999");
    // The number is written as it stands: fromInt(1234) stores 1234, not 123400. As the column
    // holds hundredths, the caller has to pass a price already converted to them.
    EXPECT_TRUE(dm.ZmienWPozTow(1, QStringLiteral("CenaSprzedazy"), Currency::fromInt(1234)));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "1234");
    // The column is allowed here, but no row has id 99, so false also means that nothing was
    // updated.
    EXPECT_FALSE(dm.ZmienWPozTow(99, QStringLiteral("CenaSprzedazy"), 1));
    // No other column, and no text is spliced in.
    EXPECT_FALSE(dm.ZmienWPozTow(1, QStringLiteral("Nazwa"), QStringLiteral("x")));
    EXPECT_FALSE(dm.ZmienWPozTow(1, QStringLiteral("aktywny = 0, cenasprzedazy"), 5));
    // The return values alone would not show that nothing was written. The row is read back to
    // prove that the name, the active flag and the last valid price survived both refused calls.
    EXPECT_EQ(rows("select nazwa, aktywny, cenasprzedazy from poztow where id = 1"), "Kawa 1 1234");

    // Table and column names are matched without regard to case. A column that does not exist
    // gives length 0.
    EXPECT_EQ(dm.GetDataLength(QStringLiteral("POZTOW"), QStringLiteral("NAZWASKR")), 60);
    EXPECT_EQ(dm.GetDataLength(QStringLiteral("poztow"), QStringLiteral("sww")), 15);
    EXPECT_EQ(dm.GetDataLength(QStringLiteral("poztow"), QStringLiteral("nie_ma")), 0);
}

namespace {

// Writes four decimals each time, so that expected values can be compared as text and a failure
// shows the exact amount.
QString dec(Currency c) { return c.toDecimalString(4); }

class DmHistoriaTest : public DmEdPozTowTest
{
protected:
    void SetUp() override
    {
        DmEdPozTowTest::SetUp();
        exec(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (501, 1, 2300, 1)"));
        // There is no where clause, so all goods added by the base set-up get the 23 % rate. This
        // must run after that set-up; goods added later by a test would not have it.
        exec(QStringLiteral("update poztow set vatid = 501"));
        exec(QStringLiteral("insert into magazyny (id, nazwa) values (1, 'Sklep')"));
    }
};

} // namespace

TEST_F(DmHistoriaTest, StockBatchesWithTheirNetMarkup)
{
    // Net sale price 10.00 (12.30 gross at 23 %): bought at 8.00 the markup is
    // 25 %; at 10.00 or more, or at 0, it is 0.
    exec(QStringLiteral(
        "insert into pozdokprzych (id, poztowid, cenajed, ilosc, iloscsprz, iloscpoksprz, zakupnetto) values "
        "(1, 1, 800, 1, 1, 0, 0), (2, 1, 0, 1, 1, 4, 40), (3, 1, 0, 1, 1, 0, 0), (4, 2, 0, 1, 1, 200, 800)"));
    addBatch(db(), {.ID = 10, .PozTowId = 1, .PozDokPrzychId = 1, .Ilosc = C("3"), .DataPowstania = DT("2024-01-02"),
                    .MagazynId = 1, .CenaSprzedazy = 1230, .IloscPoczatkowa = C("5")});
    addBatch(db(), {.ID = 11, .PozTowId = 1, .PozDokPrzychId = 2, .Ilosc = C("2"), .DataPowstania = DT("2024-01-01"),
                    .MagazynId = 1, .CenaSprzedazy = 1230});
    addBatch(db(), {.ID = 12, .PozTowId = 1, .PozDokPrzychId = 3, .Ilosc = C("1"), .DataPowstania = DT("2024-01-03"),
                    .MagazynId = 1, .CenaSprzedazy = 1230});
    // This batch has an initial quantity but nothing left. Its date is the earliest, so it would
    // come first if it were not filtered out.
    addBatch(db(), {.ID = 13, .PozTowId = 1, .PozDokPrzychId = 1, .DataPowstania = DT("2023-01-01"), .MagazynId = 1,
                    .CenaSprzedazy = 1230, .IloscPoczatkowa = C("1")});
    addBatch(db(), {.ID = 14, .PozTowId = 2, .PozDokPrzychId = 4, .Ilosc = C("250"), .DataPowstania = DT("2024-01-01"),
                    .MagazynId = 1, .CenaSprzedazy = 615, .IloscPoczatkowa = C("300")});
    TdmEdPozTow dm(db());
    // This local list hides the rows() query helper used by the other tests, so the helper cannot
    // be called by that name in the rest of this test.
    const auto rows = dm.quPozMag(1);
    ASSERT_EQ(rows.size(), 3); // the batch sold out is not listed
    EXPECT_EQ(rows[0].ID, 11);  // oldest first
    EXPECT_EQ(rows[0].Magazyn, QStringLiteral("Sklep"));
    EXPECT_EQ(dec(rows[0].CZ), QStringLiteral("10.0000"));
    EXPECT_EQ(dec(rows[0].Marza), QStringLiteral("0.0000"));
    EXPECT_EQ(dec(rows[1].CZ), QStringLiteral("8.0000"));
    EXPECT_EQ(dec(rows[1].CSNetto), QStringLiteral("10.0000"));
    EXPECT_EQ(dec(rows[1].Marza), QStringLiteral("25.0000"));
    EXPECT_EQ(dec(rows[1].CS), QStringLiteral("12.3000"));
    EXPECT_EQ(dec(rows[2].CZ), QStringLiteral("0.0000"));
    EXPECT_EQ(dec(rows[2].Marza), QStringLiteral("0.0000"));
    // Fuel quantities are stored in hundredths.
    const auto paliwo = dm.quPozMag(2);
    ASSERT_EQ(paliwo.size(), 1);
    // Item 2 was added with TypPozTow 1, so its quantities are divided by 100: 250 gives 2.5 and
    // 300 gives 3. The quantities of item 1 above are taken as they are.
    EXPECT_EQ(dec(paliwo[0].Ilosc), QStringLiteral("2.5000"));
    EXPECT_EQ(dec(paliwo[0].IloscPoczatkowa), QStringLiteral("3.0000"));
}

TEST_F(DmHistoriaTest, ACorrectedReceiptShowsItsFirstValueAndOneRowPerCorrection)
{
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok, typdok, data, typtransakcji) values "
        "(100, 'PZ/1', 5, '2026-12-10 10:00', null), (101, 'PN/1', 19, '2026-12-09', 'XX'), "
        "(102, 'PN/2', 19, '2026-12-09', 'MP'); "
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, iloscpoksprz, zakupnetto) values "
        "(200, 100, 1, 10, 8, 50), (201, 101, 1, 1, 0, 3), (202, 102, 1, 2, 0, 3); "
        "insert into naglkorprzych (naglkorprzychid, numer, data) values (300, 'PK/1', '2026-12-11'), (301, 'PK/2', '2026-12-12'); "
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, iloscprzedk, cenazakupu, zakupnetto) values "
        "(400, 300, 200, 10, 4, 40), (401, 301, 200, 8, 4, 32); "
        "insert into nagldokprzychs (nagldokprzychsid, nrdok, datawyst) values (600, 'PZS/1', '2026-12-08'); "
        "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak) values (601, 600, 1, 2, 1.5)"));
    TdmEdPozTow dm(db());
    const QDateTime od(QDate(2026, 12, 1), QTime(0, 0));
    const QDateTime doD(QDate(2026, 12, 31), QTime(0, 0));
    QStringList got;
    // Each correction line stores the values from before it, and the receipt line holds the final
    // ones. PZ/1 therefore shows 10 at 4.00. PK/1 takes 10 to 8, which is -2 and -8.00. PK/2
    // leaves 8 units but raises the value from 32 to 50: 18.00 more, or 2.25 a unit.
    for (const TPrzychodWiersz &r : dm.Przychody(1, od, doD))
        got << QStringLiteral("%1 %2 %3 %4 %5").arg(r.Numer).arg(r.TypDok).arg(dec(r.Ilosc), dec(r.Cena), dec(r.Netto));
    // The price-only correction shows the full quantity; the quantity
    // correction of -2 keeps the price after it.
    EXPECT_EQ(got.join(QStringLiteral(" | ")).toStdString(),
              "PK/2 22 8.0000 2.2500 18.0000 | PK/1 22 -2.0000 4.0000 -8.0000 | PZ/1 5 10.0000 4.0000 40.0000 | "
              "PN/2 19 2.0000 1.5000 3.0000 | PZS/1 44 2.0000 1.5000 3.0000");
    // The access limit hides what is older.
    dm.DostepDoDokumentowOdDaty = QDateTime(QDate(2026, 12, 11), QTime(0, 0));
    // The limit is stricter than the requested start of 1 December: just PK/2 and PK/1, dated the
    // 12th and the 11th, remain.
    EXPECT_EQ(dm.Przychody(1, od, doD).size(), 2);
}

TEST_F(DmHistoriaTest, IssuesWithCorrectionsTillReceiptsAndReturns)
{
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, nip, typtransakcji, standokumentu) values "
        "(500, 1, 'FV/1', '2026-12-10', '2026-12-10', '123', 'F', 0), (501, 10, 'FVK/1', '2026-12-11', null, '123', 'F', 4), "
        "(502, 17, 'ZW/1', '2026-12-01', '2026-12-12', null, null, 0), (503, 1, 'FV/2', '2026-12-10', null, null, 'CK', 0); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, cenajed, kwota, dotyczypozid) values "
        "(600, 500, 1, 3, 500, 1500, 0), (601, 501, 1, 1, 500, 500, 600), (602, 502, 1, 1, 500, 500, 0), "
        "(603, 503, 1, 9, 100, 900, 0); "
        "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, cenajedn) values "
        "(700, 55, 1, '2026-12-13 12:00', 12, 2, 450), (701, 56, 1, '2026-12-13', 5, 1, 1)"));
    TdmEdPozTow dm(db());
    // Turns the result into one line of text for a given kind and order. Kind 0 means no filter,
    // and the end date covers the whole day, since the till receipt from 12:00 on the 13th is
    // included.
    auto tekst = [&](qint32 typ, TRozchodySortowanie s) {
        QStringList got;
        for (const TRozchodWiersz &r : dm.Rozchody(1, QDate(2026, 12, 1), QDate(2026, 12, 13), typ, s))
            got << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.Numer).arg(r.TypDok).arg(dec(r.Ilosc), dec(r.Cena),
                                                                                     dec(r.Brutto), r.TypTransakcji);
        return got.join(QStringLiteral(" | ")).toStdString();
    };
    // A correction of -2 units shows -2; the return is negated and dated by
    // its sale; the "CK" document is left out.
    EXPECT_EQ(tekst(0, TRozchodySortowanie::rsDataDesc),
              "55 12 2.0000 4.5000 9.0000 PA | ZW/1 17 -1.0000 5.0000 -5.0000  | FVK/1 10 -2.0000 5.0000 -10.0000 F | "
              "FV/1 1 3.0000 5.0000 15.0000 F");
    // The till also has a row of kind 5 on the same day. It appears neither here nor in the full
    // list above.
    EXPECT_EQ(tekst(12, TRozchodySortowanie::rsDataDesc), "55 12 2.0000 4.5000 9.0000 PA");
    // Sorted by kind, the invoice of kind 1 comes first, although by date it was last. Comparing
    // four characters checks just that first row.
    EXPECT_EQ(tekst(0, TRozchodySortowanie::rsTypDok).substr(0, 4), "FV/1");
}

namespace {

// Every history printout prints its number and the record's first field.
class HistSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The record arrives as an untyped pointer, so the template number alone decides how it is
    // read: 148 gets a bare id, the others a TParamWydrukuDok. If the caller passed the other
    // type, the cast would still compile and read the wrong memory.
    bool SetParams(void *record) override
    {
        m_id = TemplateID() == 148 ? *static_cast<qint32 *>(record) : static_cast<TParamWydrukuDok *>(record)->ID;
        return true;
    }
    // The token is not examined: any field prints the template number and the document id. That is
    // enough to see which template ran and for which record.
    void GetField(TFieldToken &token) override { token.SetString(QStringLiteral("wydruk %1 dok %2").arg(TemplateID()).arg(m_id)); }

private:
    qint32 m_id = 0;
};

class FakePrzeglad : public goods::IModulPrzegladDR
{
public:
    QStringList calls;
    // Writes the arguments down in the order received, so that a swapped pair shows up in the
    // comparison.
    void DrukujDokumentNaEkran(qint32 id, qint32 typ, const QString &tt, qint32 dot, qint32 stan) override
    {
        calls << QStringLiteral("%1 %2 %3 %4 %5").arg(id).arg(typ).arg(tt).arg(dot).arg(stan);
    }
};

class DmPokazTest : public DmEdPozTowTest
{
protected:
    void SetUp() override
    {
        DmEdPozTowTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // its templates.
        ASSERT_TRUE(dir.isValid());
        QFile f(dir.filePath(QStringLiteral("H.IMA")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{1}\r\n");
        f.close();
        QFile t(dir.filePath(QStringLiteral("H.TOK")));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("F 1\r\n");
        // Both template files must be closed before anything is printed, or their content might
        // still sit in the write buffer when the templates are loaded.
        t.close();
        // QTemporaryDir gives its path without a final slash, so one is added for the template
        // folder.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        // 84 stays unknown to the engine.
        for (quint16 id : {148, 34, 90})
            RegisterPrintTemp(id, [](quint16 tid, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                     TTemplateTokens *&tokens) {
                // The source is allocated here and handed over through the reference s; nothing in
                // this fixture deletes it.
                s = new HistSource(tid, c.Printer);
                LoadTemplateFiles(QStringLiteral("H.IMA"), QStringLiteral("H.TOK"), s, image, tokens);
                return quint16(0);
            });
    }
    // One test closes the print manager itself, so this call may be the second one in a row and
    // has to cope with that.
    void TearDown() override { DonePrintManager(); }

    TdmEdPozTow podgladany()
    {
        TdmEdPozTow dm(db());
        // The callback holds a pointer to the fixture, so the returned object must not outlive the
        // test. The file has to be read right here, because it is gone once the preview returns.
        dm.Podglad = [this](const QString &title, const QString &file) {
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            shown << title + QLatin1Char('|') + QString::fromLatin1(f.readAll()).trimmed();
            files << file;
        };
        return dm;
    }

    // The folder and the files in it are removed when the fixture is destroyed, which happens
    // after TearDown() has closed the print manager.
    QTemporaryDir dir;
    QStringList shown;
    QStringList files;
};

} // namespace

TEST_F(DmPokazTest, AReceiptRowPrintsItsKindsTemplateIntoAPreviewFile)
{
    TdmEdPozTow dm = podgladany();
    struct Case
    {
        qint32 typ;
        const char *shown; // empty: nothing shown
    } const cases[] = {{44, "|wydruk 148 dok 7"}, {46, "|wydruk 148 dok 7"}, {5, "|wydruk 34 dok 7"},
                       {19, "|wydruk 34 dok 7"}, {22, ""}, {1, ""}, {12, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        shown.clear();
        files.clear();
        TPrzychodWiersz row;
        row.ID = 7;
        row.TypDok = c.typ;
        dm.PokazPrzych(row);
        if (*c.shown) {
            ASSERT_EQ(shown.size(), 1);
            // The text starts with the separator because a receipt preview has an empty title. The
            // 7 at the end shows that the row's ID reached the template.
            EXPECT_EQ(shown[0].toStdString(), c.shown);
            EXPECT_TRUE(files[0].endsWith(QLatin1String(".PRT")));
            EXPECT_FALSE(QFileInfo::exists(files[0])); // deleted after the preview
        } else {
            EXPECT_TRUE(shown.isEmpty()); // other kinds, and 84 the engine does not know
        }
    }
    // Without the template printer nothing at all.
    DonePrintManager();
    shown.clear();
    TPrzychodWiersz row;
    row.TypDok = 5;
    // With the print manager closed, even kind 5, which printed above, returns -1 and the preview
    // is not called.
    EXPECT_EQ(dm.PokazPrzych(row), -1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DmPokazTest, AnIssueRowGoesToTheBrowserOrPrintsTheTillReceipt)
{
    TdmEdPozTow dm = podgladany();
    TRozchodWiersz fv;
    fv.ID = 500;
    fv.TypDok = 1;
    fv.TypTransakcji = QStringLiteral("F");
    fv.DotyczyTypDok = 3;
    fv.StanDokumentu = 8;
    // No browser installed: nothing shown.
    EXPECT_EQ(dm.PokazRozchod(fv), -1);
    FakePrzeglad przeglad;
    goods::IModulPrzegladDR *old = goods::SetModulPrzegladDR(&przeglad);
    dm.PokazRozchod(fv);
    // The previous browser is put back straight after the call. The fake lives on this test's
    // stack, and a global pointer left to it would dangle in later tests.
    goods::SetModulPrzegladDR(old);
    EXPECT_EQ(przeglad.calls, QStringList{QStringLiteral("500 1 F 3 8")});
    EXPECT_TRUE(shown.isEmpty());

    TRozchodWiersz pa;
    pa.Numer = QStringLiteral("55");
    pa.TypDok = 12;
    pa.TypTransakcji = QStringLiteral("PA");
    // A till receipt skips the browser and prints template 90. Its document id comes from the text
    // in Numer, "55"; the row's ID is not set here.
    EXPECT_EQ(dm.PokazRozchod(pa), 0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("Przegląd dokumentów rozchodu|wydruk 90 dok 55"));
    EXPECT_FALSE(QFileInfo::exists(files[0]));
}

TEST_F(DmEdPozTowTest, LookupListsAndWeightCodes)
{
    exec(QStringLiteral(
        "insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'SZTUKA', 'szt'), (2, 1, 'KARTON', 'kart'), "
        "(3, 0, 'BECZKA', 'becz'); "
        "insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (10, 2, 1, 'Karton 12', 12), "
        "(11, 3, 1, 'Beczka', 50), (12, 1, 2, 'Inna', 1); "
        "insert into dzialypoztow (id, aktywny, nazwa) values (4, 1, 'Spożywcze'); "
        "insert into uta_poztow (uta_poztowid, aktywny, description, flotatyp) values (9, 1, 'Myjnia', 1); "
        "insert into kodkreskowy (id, tableid, recid, kodkresk, opcje) values (0, 111, 1, '22', 4), (0, 111, 1, '21', 0), "
        "(0, 110, 0, '27', 0), (0, 112, 1, 'PTU A', 0), (0, 111, 2, '23', 0)"));
    TdmEdPozTow dm(db());
    QStringList jedn;
    for (const auto &j : dm.quJedSprz())
        jedn << j.Nazwa;
    EXPECT_EQ(jedn, (QStringList{QStringLiteral("KARTON"), QStringLiteral("SZTUKA")})); // active only, by name
    // Purchase units include the inactive BECZKA, while the sales units above leave it out.
    EXPECT_EQ(dm.quJedZak().size(), 3);
    const auto zal = dm.quZaleznosc(1);
    // Conversions are chosen by the sales unit: rows 10 and 11 have jedsprzedid 1, row 12 has 2.
    // They are sorted by name, so "Beczka" comes before "Karton 12".
    ASSERT_EQ(zal.size(), 2);
    EXPECT_EQ(zal[0].Nazwa, QStringLiteral("Beczka"));
    EXPECT_EQ(zal[1].JedZakID, 2);
    EXPECT_EQ(dm.quDzial(4), QStringLiteral("Spożywcze"));
    EXPECT_EQ(dm.quDzial(5), QString());
    EXPECT_EQ(dm.squUTAPozTow(9), QStringLiteral("Myjnia"));
    const auto wagowe = dm.sqIndeksWagowy(1);
    // Weight codes are the kodkreskowy rows with tableid 111 for this item, sorted by code. '23'
    // belongs to item 2 and is left out.
    ASSERT_EQ(wagowe.size(), 2);
    EXPECT_EQ(wagowe[0].KodKresk, QStringLiteral("21"));
    // Code '22' was stored with opcje 4 and is reported as the default; '21' has opcje 0 and gives
    // an empty text.
    EXPECT_EQ(wagowe[1].Domyslny(), QStringLiteral("Domyślny"));
    EXPECT_EQ(wagowe[0].Domyslny(), QString());
    EXPECT_EQ(dm.sqPrefixWagowy().size(), 1);
    ASSERT_TRUE(dm.sqPTUwagi(1).has_value());
    EXPECT_EQ(dm.sqPTUwagi(1)->KodKresk, QStringLiteral("PTU A"));
    // Item 2 has no row with tableid 112. The result is then an empty optional, so a caller has to
    // test it before reading the code.
    EXPECT_FALSE(dm.sqPTUwagi(2).has_value());
    // This list is not narrowed by item or tableid: it counts all five rows inserted above.
    EXPECT_EQ(dm.sqKodKreskEx().size(), 5);
}
