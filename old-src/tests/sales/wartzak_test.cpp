/*
 * Checks what sold goods cost to buy. TdmWartZak goes from a sale line through its draws in
 * poztrpozmag to the batches and on to the receipt positions, which hold price and quantities. A
 * walk is opened by a First call and continued by Next on the same object; sums per line,
 * transaction number, document and invoice rest on the same data. The helpers receipt, line and
 * draw build that chain, and further tests cover the last purchase price with its margin and the
 * reading of many lines ahead.
 */
#include "sales/wartzak.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::sales {
namespace {

// Items: 1 an article, 2 a fuel. Receipts are PZ (kind 5) unless told.
class WartZakTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The kind decides the unit: quantities of item 2 are stored in hundredths of a litre,
        // those of item 1 as they are.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .TypPozTow = 0});
        test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .TypPozTow = 1});
    }

    // A receipt with one position and its batch; answers the batch id.
    int receipt(int id, int towId, const QString &data, const QString &cenaJed, const QString &ilosc,
                const QString &iloscSprz, const QString &zakupNetto, const QString &iloscPoK,
                const QString &iloscPoKSprz, int vat = 2300, int dodId = 0, int typDok = 5,
                const QString &typTr = QString(), int cenaSprzedazy = 0)
    {
        // arg() fills each occurrence of %1, so header, document number and delivery note all
        // carry the id; nullif stores null when no transaction type is given.
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, typtransakcji, nrdok, odbiorcadok, data) values "
                            "(%1, %2, nullif('%3', ''), 'PZ/%1', 'WZ-%1', '%4')")
                 .arg(id)
                 .arg(typDok)
                 .arg(typTr, data));
        // Columns come as quantity, sale quantity, price, while the parameters start with the
        // price; the arguments below follow the columns. dodid points to the position this one was
        // derived from.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, "
                            "zakupnetto, iloscpok, iloscpoksprz, vatprocent, dodid) values "
                            "(%1, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(id)
                 .arg(towId)
                 .arg(ilosc, iloscSprz, cenaJed, zakupNetto, iloscPoK, iloscPoKSprz)
                 .arg(vat)
                 .arg(dodId));
        // The batch shares the id of header and position, and its date decides its place in a
        // walk. Warehouse 7 is fixed and comes back in the walks.
        test::addBatch(db(), {.ID = id, .PozTowId = towId, .PozDokPrzychId = id, .DataPowstania = test::DT(data),
                              .MagazynId = 7, .CenaSprzedazy = cenaSprzedazy});
        return id;
    }
    void line(int id, int numer, int towId, int vatSymbol = 1)
    {
        test::addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = towId, .VatSymbol = qint16(vatSymbol)});
    }
    // The quantity is in stored units, so 200 of a fuel is 2 litres.
    void draw(int lineId, int batchId, const QString &ilosc)
    {
        exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (0, %1, %2, %3)")
                 .arg(lineId)
                 .arg(batchId)
                 .arg(ilosc));
    }
};

TEST_F(WartZakTest, ALineWithoutBatchesHasNoWalkAndNoValue)
{
    line(1, 100, 1);
    TdmWartZak dm(db());
    Currency cz, q, qz;
    qint32 mag = -1;
    EXPECT_FALSE(dm.GetFirstCenaZakIlosc4PozTrSprz(1, cz, q, qz, mag));
    // Next after a First that found nothing must also answer false.
    EXPECT_FALSE(dm.GetNextCenaZakIlosc4PozTrSprz(cz, q, qz, mag));
    EXPECT_EQ(dm.GetWartZak4PozTrSprz(1), Currency());
    EXPECT_EQ(dm.GetWartZak4NrTr(100), Currency());
}

TEST_F(WartZakTest, TheWalkGoesNewestBatchFirstWithFuelInLitresAndTheFirstDeliveryNoteOfTheChain)
{
    // Fuel: 1000.00 l at 450 hundredths a litre; a re-receipt derived from it
    // twice over, newer, reports the delivery note of the first.
    receipt(10, 2, QStringLiteral("2024-03-01 08:00"), QStringLiteral("450"), QStringLiteral("100000"),
            QStringLiteral("100000"), QStringLiteral("4500"), QStringLiteral("0"), QStringLiteral("0"));
    receipt(11, 2, QStringLiteral("2024-03-02 08:00"), QStringLiteral("450"), QStringLiteral("100000"),
            QStringLiteral("100000"), QStringLiteral("4500"), QStringLiteral("0"), QStringLiteral("0"), 2300, 10);
    receipt(12, 2, QStringLiteral("2024-03-03 08:00"), QStringLiteral("460"), QStringLiteral("100000"),
            QStringLiteral("100000"), QStringLiteral("4600"), QStringLiteral("0"), QStringLiteral("0"), 2300, 11);
    line(1, 100, 2);
    // The older batch is drawn first, so the order of the walk cannot come from the order of the
    // inserts.
    draw(1, 10, QStringLiteral("12345"));
    draw(1, 12, QStringLiteral("200"));

    TdmWartZak dm(db());
    qint32 typ = 0;
    QString nr, wz;
    Currency cz, q, qz, netto;
    ASSERT_TRUE(dm.GetFirstCenaZakIlosc4PozTrSprz(1, typ, nr, wz, cz, q, qz, netto));
    // The document number is that of the batch's own receipt; just the delivery note is followed
    // back from 12 over 11 to 10.
    EXPECT_EQ(nr, QStringLiteral("PZ/12"));
    EXPECT_EQ(wz, QStringLiteral("WZ-10"));
    EXPECT_EQ(q, C("2"));
    EXPECT_EQ(cz, C("4.6"));
    EXPECT_EQ(netto, C("9.2"));
    // Next takes no line: it goes on with the walk the last First opened on this object.
    ASSERT_TRUE(dm.GetNextCenaZakIlosc4PozTrSprz(typ, nr, wz, cz, q, qz, netto));
    EXPECT_EQ(typ, 5);
    EXPECT_EQ(nr, QStringLiteral("PZ/10"));
    EXPECT_EQ(wz, QStringLiteral("WZ-10"));
    EXPECT_EQ(q, C("123.45"));
    EXPECT_EQ(qz, C("123.45"));
    // 123.45 litres at 4.5 each, kept with more than two decimals.
    EXPECT_EQ(netto, C("555.525"));
    EXPECT_FALSE(dm.GetNextCenaZakIlosc4PozTrSprz(typ, nr, wz, cz, q, qz, netto));

    // The raw-material form walks the same batches without the header.
    ASSERT_TRUE(dm.GetFirstCenaZakIlosc4PozTrSprz(1, true, cz, q, qz));
    EXPECT_EQ(q, C("2"));
    EXPECT_TRUE(dm.GetNextCenaZakIlosc4PozTrSprz(cz, q, qz));
    EXPECT_EQ(q, C("123.45"));
    // The two batches together: 9.2 + 555.525.
    EXPECT_EQ(dm.GetWartZak4PozTrSprz(1), C("564.725"));
}

// The read-ahead of lines answers every walk as the walk of one line does:
// the chain's delivery note, fuel in litres, newest batch first, a line of
// no batches; lines not read ahead are still read one by one.
TEST_F(WartZakTest, ReadAheadOfLinesGivesTheSameWalks)
{
    receipt(10, 2, QStringLiteral("2024-03-01 08:00"), QStringLiteral("450"), QStringLiteral("100000"),
            QStringLiteral("100000"), QStringLiteral("4500"), QStringLiteral("0"), QStringLiteral("0"));
    receipt(11, 2, QStringLiteral("2024-03-02 08:00"), QStringLiteral("450"), QStringLiteral("100000"),
            QStringLiteral("100000"), QStringLiteral("4500"), QStringLiteral("0"), QStringLiteral("0"), 2300, 10);
    receipt(12, 1, QStringLiteral("2024-03-03 08:00"), QStringLiteral("300"), QStringLiteral("10"),
            QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    const QDateTime w(QDate(2024, 3, 5), QTime(12, 0));
    test::addTransactionLine(db(), {.ID = 1, .Numer = 1, .PozTowID = 2, .Data = w});
    test::addTransactionLine(db(), {.ID = 2, .Numer = 2, .PozTowID = 1, .Data = w});
    test::addTransactionLine(db(), {.ID = 3, .Numer = 3, .PozTowID = 1, .Data = w});
    test::addTransactionLine(db(), {.ID = 4, .Numer = 4, .PozTowID = 1, .Data = w.addDays(3)});
    draw(1, 10, QStringLiteral("200"));
    draw(1, 11, QStringLiteral("12345"));
    draw(2, 12, QStringLiteral("2"));
    draw(4, 12, QStringLiteral("1"));
    // Turns a whole walk into one text, a batch per part, so that two walks can be compared in one
    // go; a line without batches gives an empty text.
    const auto spacer = [](TdmWartZak &dm, qint32 tr) {
        QStringList w;
        TPartiaZak p;
        for (bool jest = dm.FirstPartia(tr, false, p); jest; jest = dm.NextPartia(p))
            w << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(p.PDPID)
                     .arg(p.TypDokPrzych)
                     .arg(p.NrDokPrzych, p.NrWZ, p.CenaZakJZak.toDecimalString(), p.IloscJSprz.toDecimalString(),
                          p.IloscJZak.toDecimalString(), p.ZakupNetto.toDecimalString())
                     .arg(p.MagazynID);
        return w.join('|').toStdString();
    };
    TdmWartZak pojedynczo(db()), zWyprzedzeniem(db());
    zWyprzedzeniem.CzytajPartie({1, 2});
    zWyprzedzeniem.CzytajPartie({2, 3});
    EXPECT_EQ(zWyprzedzeniem.LiniiOdczytanych(), 3);
    // 4 was not read ahead and 99 does not exist.
    for (qint32 tr : {1, 2, 3, 4, 99}) {
        SCOPED_TRACE(tr);
        EXPECT_EQ(spacer(zWyprzedzeniem, tr), spacer(pojedynczo, tr));
    }
    // Batch 11 is newer and comes first, with its own number but the delivery note of 10.
    EXPECT_EQ(spacer(zWyprzedzeniem, 1), "11 5 PZ/11 WZ-10 4.5000 123.4500 123.4500 555.5250 7|"
                                         "10 5 PZ/10 WZ-10 4.5000 2.0000 2.0000 9.0000 7");
    // Deleted rows are not seen by a walk read ahead: it answers from memory.
    exec(QStringLiteral("delete from poztrpozmag where poztrid = 2"));
    EXPECT_NE(spacer(zWyprzedzeniem, 2), "");
    // After forgetting, the walk reads the table again and finds the draws gone.
    zWyprzedzeniem.ZapomnijOdczyt();
    EXPECT_EQ(spacer(zWyprzedzeniem, 2), "");
}

TEST_F(WartZakTest, PricePerSaleUnitComesFromTheUnitPriceWhenNothingIsLeftAfterCorrections)
{
    struct Case
    {
        const char *name;
        const char *iloscPoK, *iloscPoKSprz, *zakupNetto;
        const char *cenaJSprz; // per sale unit
        const char *cenaJZak;  // per purchase unit
    };
    // 10 boxes of 12 at 2400 hundredths a box.
    const Case cases[] = {
        {"nothing left: CenaJed/100 x Ilosc/IloscSprz", "0", "0", "240", "2", "24"},
        {"after corrections: ZakupNetto/IloscPoKSprz", "5", "60", "150", "2.5", "30"},
    };
    int id = 20;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh id for each case keeps its batch and line apart from the one before.
        ++id;
        receipt(id, 1, QStringLiteral("2024-03-01"), QStringLiteral("2400"), QStringLiteral("10"),
                QStringLiteral("120"), QString::fromLatin1(k.zakupNetto), QString::fromLatin1(k.iloscPoK),
                QString::fromLatin1(k.iloscPoKSprz));
        line(id, id, 1);
        draw(id, id, QStringLiteral("6"));
        TdmWartZak dm(db());
        Currency cz, q, qz, netto;
        ASSERT_TRUE(dm.GetFirstCenaZakIlosc4PozTrSprz(id, cz, q, qz, netto));
        EXPECT_EQ(q, C("6"));
        // 6 pieces at 12 to a box; the ratio is the same in both cases, since 10/120 equals 5/60.
        EXPECT_EQ(qz, C("0.5"));
        // With nothing left, 24.00 x 10 / 120 = 2 a piece and 24 a box. With 60 pieces left, 150 /
        // 60 = 2.5 a piece, and 12 pieces make 30 a box. The value of the draw is therefore 12 and
        // 15.
        EXPECT_EQ(cz, C(k.cenaJZak));
        EXPECT_EQ(netto, C("6").multipliedBy(C(k.cenaJSprz)));
    }
}

TEST_F(WartZakTest, SumsRoundEachBatchAndLeaveDepositsOutOnlyByTransactionNumber)
{
    // 1/3 per sale unit: each batch value rounds on its own.
    receipt(30, 1, QStringLiteral("2024-03-01"), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("3"),
            QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), 2300);
    receipt(31, 1, QStringLiteral("2024-03-02"), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("3"),
            QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), 2300);
    line(1, 500, 1);
    draw(1, 30, QStringLiteral("1"));
    draw(1, 31, QStringLiteral("1"));
    // A deposit line in a transaction of its own.
    line(2, 600, 1, 128);
    draw(2, 30, QStringLiteral("1"));
    test::addSalesHeader(db(), {.ID = 70, .TypDok = 3});
    test::addSalesPosition(db(), {.PozTransakcID = 2, .NaglDokRozchID = 70});

    TdmWartZak dm(db());
    EXPECT_EQ(dm.GetWartZak4PozTrSprz(1), C("0.6667")); // 0.66666... read with four decimals
    Currency vat;
    // By transaction number each batch is rounded before adding, 2 x 0.3333 = 0.6666, while the
    // sum by line adds first and rounds at the end.
    EXPECT_EQ(dm.GetWartZak4NrTr(500, vat), C("0.6666"));
    EXPECT_EQ(vat, C("0.1534")); // 2 x round(0.3333 x 0.23, 4)
    // The line with VAT symbol 128 is left out by number, but the sum by document below counts it.
    EXPECT_EQ(dm.GetWartZak4NrTr(600), Currency());
    EXPECT_EQ(dm.GetWartZak4NaglDokRozchID(70), C("0.3333"));
    // Many numbers at once give what each gives alone, a number without
    // batches 0.
    const QHash<qint32, Currency> wiele = dm.GetWartZak4NrTr(QList<qint32>{500, 600, 700});
    EXPECT_EQ(wiele, (QHash<qint32, Currency>{{500, C("0.6666")}, {600, Currency()}, {700, Currency()}}));

    // An invoice for the receipts of both transactions.
    exec(QStringLiteral("insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) values "
                        "(0, 18, 90, 103, 500), (0, 18, 90, 103, 600), (0, 18, 90, 103, 500)"));
    // Transaction 500 is referenced twice and counts once, else the sum would be 1.3332; 600 holds
    // just the deposit and adds nothing.
    EXPECT_EQ(dm.GetWartZak4FVPar(90), C("0.6666"));
}

TEST_F(WartZakTest, AnItemNeverReceivedHasNoLastPriceAndTheDefaultsOfTheMargin)
{
    TdmWartZak dm(db());
    EXPECT_EQ(dm.GetLastCenaZakPZ(1), Currency());
    // Filled with 9 beforehand, so the results below prove that the call writes its outputs when
    // it finds nothing.
    Currency cz = C("9"), cs = C("9"), czjs = C("9"), jsjz = C("9"), marza = C("9");
    dm.GetLastCZCSMarza(1, cz, cs, czjs, jsjz, marza);
    EXPECT_EQ(cz, Currency());
    EXPECT_EQ(cs, Currency());
    EXPECT_EQ(czjs, Currency());
    // The ratio of sale to purchase units falls back to 1, not to 0.
    EXPECT_EQ(jsjz, C("1"));
    EXPECT_EQ(marza, Currency());
}

TEST_F(WartZakTest, TheLatestCountingReceiptGivesPriceAndMargin)
{
    // Older PZ, newer kind 19 "MP", newest kind 19 of another transaction (does not count).
    receipt(40, 1, QStringLiteral("2024-01-01"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("10"),
            QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), 2300, 0, 5, QString(), 200);
    receipt(41, 1, QStringLiteral("2024-02-01"), QStringLiteral("1200"), QStringLiteral("1"), QStringLiteral("10"),
            QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"), 2300, 0, 19, QStringLiteral("MP"), 250);
    receipt(42, 1, QStringLiteral("2024-03-01"), QStringLiteral("9900"), QStringLiteral("1"), QStringLiteral("10"),
            QStringLiteral("99"), QStringLiteral("0"), QStringLiteral("0"), 2300, 0, 19, QStringLiteral("XX"), 999);
    TdmWartZak dm(db());
    EXPECT_EQ(dm.GetLastCenaZakPZ(1), C("12"));
    Currency cz, cs, czjs, jsjz, marza;
    dm.GetLastCZCSMarza(1, cz, cs, czjs, jsjz, marza);
    EXPECT_EQ(cz, C("12"));
    // 2.5 is the batch's sale price of 250 hundredths. The price per sale unit is 12 / 10 = 1.2
    // plus 23 percent VAT, and the margin is what 2.5 leaves over 1.476.
    EXPECT_EQ(cs, C("2.5"));
    EXPECT_EQ(czjs, C("1.476")); // 1.2 + 0.276
    EXPECT_EQ(jsjz, C("10"));
    EXPECT_EQ(marza, C("1.024"));
    // With receipt 40 named, that one is used even though a later one counts: 1000 and 200
    // hundredths.
    dm.GetLastCZCSMarza(40, 1, cz, cs, czjs, jsjz, marza);
    EXPECT_EQ(cz, C("10"));
    EXPECT_EQ(cs, C("2"));
}

TEST_F(WartZakTest, AnInvoiceForDeliveryNotesLeavesOutNotesCorrectedBeforeIt)
{
    receipt(50, 1, QStringLiteral("2024-03-01"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    line(1, 700, 1);
    draw(1, 50, QStringLiteral("2"));
    // Delivery note 80 with position 81 (line 1), invoice 90 with position 91.
    test::addSalesHeader(db(), {.ID = 80, .TypDok = 3, .Data = test::DT("2024-03-05")});
    test::addSalesHeader(db(), {.ID = 90, .TypDok = 1, .Data = test::DT("2024-03-10")});
    test::addSalesPosition(db(), {.ID = 81, .PozTransakcID = 1, .NaglDokRozchID = 80});
    exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid) values (91, 90, null);"
                        "insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) values (0, 9, 91, 9, 81)"));
    struct Case
    {
        const char *name;
        const char *correction; // date of the quantity correction, or null
        int state;
        const char *expected;
    };
    // A correction takes the note out when it is dated before the invoice's day and its state has
    // bit 2048. On the same day, later, or with state 1, the full 2 pieces at 1.00 remain.
    const Case cases[] = {
        {"no correction", nullptr, 0, "2"},
        {"corrected before the invoice", "2024-03-09", 2048, "0"},
        {"corrected on the invoice's date", "2024-03-10", 2048, "2"},
        {"corrected after the invoice", "2024-03-11", 2048, "2"},
        {"a correction without the quantity bit", "2024-03-09", 1, "2"},
    };
    TdmWartZak dm(db());
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Removes the correction of the case before, so that one at most is in force.
        exec(QStringLiteral("delete from nagldokrozch where typdok = 29"));
        if (k.correction)
            test::addSalesHeader(db(), {.TypDok = 29, .Data = test::DT(k.correction), .DotyczyDokID = 80,
                                        .StanDokumentu = k.state});
        // One object serves all cases, so each call has to see the changed table.
        EXPECT_EQ(dm.GetWartZak4FVWZ(90), C(k.expected));
    }
}

} // namespace
} // namespace vask::sales
