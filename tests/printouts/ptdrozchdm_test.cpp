// The positions of a printed issue document in their three views, the
// per-position look-ups (hall, dispenser and hose, PZ numbers) and the
// stand-alone look-ups of the printout, on small fixtures of a station
// database.

#include "printouts/ptdrozchdm.h"

#include "db/records/odadokrozch.h"
#include "db/records/odapoztow.h"
#include "db/records/oracledaccess.h"
#include "printouts/dmwzfak.h"
#include "printouts/ptdrozchlookups.h"
#include "support/testdatabase.h"

#include <QDate>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

// The fixture gives its tests two invoices: 40, with diesel and coffee from receipt 501, and 41,
// with one coffee from receipt 502. A test adds the further rows it needs with exec before it asks
// TdmPTDR or one of the PTDRozch look-ups. Ids and transaction numbers used here are therefore
// taken: a row added in a test must use others.
class PTDRTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp ends that function alone, so it is asked for here
        // before the inserts run.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Prices and amounts are in grosze, rates in hundredths of a percent and litres in
        // hundredths, while pieces are whole: 4523 at 619 is 45.23 l x 6.19 = 279.9737, stored as
        // 27997. rabatproc tells how rabatwartosc is read: 0 with 30 takes 0.30 off 6.49, 1 with
        // 1000 takes 10 % off 5.00. The blanks around the receipt and card numbers are there for
        // the look-ups that have to trim them.
        exec(QStringLiteral(
            "insert into miary (id, nazwa) values (1, 'litr'), (2, 'szt');"
            "insert into poztow (id, nazwa, typpoztow, indtow) values (10, 'ON', 1, 'PAL-ON'), (11, 'Kawa', 2, 'K1');"
            // An invoice of a fuelling and a coffee, both from receipt 501.
            "insert into nagltr (nagltrid, nrparagonu, terminalnr, cardcreditnr, loyaltycardnr, barkonsumpcja) "
            "values (501, ' 77 ', 3, ' 4111111111111111 ', '9990001', 0), (502, '78', 4, null, null, 1);"
            "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, halanr) values "
            "(1, 9001, 10, '2026-03-01 08:00', 1, 4523, '2'), (2, 9001, 11, '2026-03-01 08:00', 2, 3, null),"
            "(3, 9002, 11, '2026-03-02 09:30', 2, 1, null);"
            "insert into nagldokrozch (id, typdok, nrdok) values (40, 1, 'FV/1/26'), (41, 1, 'FV/2/26');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
            "vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, jedsprzedid, kwota, nagltrid) values "
            "(400, 40, 1, 10, 'ON', 4523, 2300, 1, 619, 649, 0, 30, 1, 27997, 501),"
            "(401, 40, 2, 11, 'Kawa', 3, 800, 2, 450, 500, 1, 1000, 2, 1350, 501),"
            "(410, 41, 3, 11, 'Kawa', 1, 800, 2, 500, 500, 0, 0, 2, 500, 502);"));
    }
};

// One object serves the three views in turn. SetWidokPozycji picks the view and the OpenSql after
// it builds the positions anew, so both calls are needed, in this order. Without a chosen view the
// positions come as they are stored.
TEST_F(PTDRTest, ThreeViewsOfThePositions)
{
    TdmPTDR dm(db());
    dm.SetDokID(40);
    dm.OpenSql();
    ASSERT_EQ(dm.Pozycje().size(), 2);
    EXPECT_EQ(dm.Poz().ID, 400);
    EXPECT_EQ(dm.Poz().JednSprzedNazwa, QStringLiteral("litr"));
    EXPECT_EQ(dm.Poz().HalaNR, QStringLiteral("2"));
    EXPECT_EQ(dm.Poz().Kwota, 27997);
    // Two steps over two positions: the first reaches 401, the second goes past the end.
    dm.PozNext();
    dm.PozNext();
    EXPECT_TRUE(dm.PozEOF());
    EXPECT_EQ(dm.Poz().ID, 401) << "past the end the last position stays";

    // Before discount: 45.23 l x 6.49 = 293.5427 -> 29354 gr; 3 x 5.00.
    dm.SetWidokPozycji(ptdrWidWszystkiePozBezRab);
    dm.OpenSql();
    ASSERT_EQ(dm.Pozycje().size(), 2);
    // The price is now the one before the discount, 6.49 instead of 6.19. The amount has to be
    // worked out again from it, and the discount shown drops to zero, or it would count twice.
    EXPECT_EQ(dm.Pozycje()[0].CenaJed, 649);
    EXPECT_EQ(dm.Pozycje()[0].Kwota, 29354);
    EXPECT_EQ(dm.Pozycje()[0].RabatWartosc, 0);
    EXPECT_EQ(dm.Pozycje()[1].Kwota, 1500);

    // One line per rate, the discount the price differences: 45.23 x 0.30 = 13.569 -> 1357; 3 x 0.50.
    dm.SetWidokPozycji(ptdrWidKonsumpcja);
    // Diesel has VAT symbol 1 and coffee symbol 2, so two positions still give two lines here.
    // Goods of one rate would share a line.
    dm.OpenSql();
    ASSERT_EQ(dm.Pozycje().size(), 2);
    EXPECT_EQ(dm.Pozycje()[0].PozTowNazwa, QStringLiteral("Konsumpcja"));
    EXPECT_EQ(dm.Pozycje()[0].Lp, 1);
    EXPECT_EQ(dm.Pozycje()[0].VatSymbol, 1);
    // The amount stays the one after the discount, unlike in the view before.
    EXPECT_EQ(dm.Pozycje()[0].Kwota, 27997);
    EXPECT_EQ(dm.Pozycje()[0].RabatWartosc, 1357);
    // The stored rabatwartosc of the coffee is 1000, a percentage, and can't be added up as money.
    // The price difference gives 500 - 450 = 50, three times 150.
    EXPECT_EQ(dm.Pozycje()[1].RabatWartosc, 150);
    EXPECT_EQ(dm.Pozycje()[1].JednSprzedNazwa, QStringLiteral("szt"));
}

// The answer comes from barkonsumpcja of the receipt that the positions name in nagltrid: 501 has
// 0, 502 has 1. It needs the document's id alone, so OpenSql is not called.
TEST_F(PTDRTest, ConsumptionOnlyForABarConsumptionReceipt)
{
    TdmPTDR dm(db());
    dm.SetDokID(40);
    EXPECT_FALSE(dm.CzyDrukKonsumpcja());
    dm.SetDokID(41);
    EXPECT_TRUE(dm.CzyDrukKonsumpcja());
    // The new position leaves nagltrid null, so no receipt can be reached from document 42.
    exec(QStringLiteral("insert into nagldokrozch (id, typdok) values (42, 3);"
                        "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc) values (420, 42, 11, 1)"));
    dm.SetDokID(42);
    EXPECT_FALSE(dm.CzyDrukKonsumpcja()) << "no receipt behind the positions";
}

TEST_F(PTDRTest, DispenserAndHoseOfTheFuelling)
{
    exec(QStringLiteral("insert into tankarch (id, poztrsprzid, nrdystr, wazid) values (1, 1, 3, 12)"));
    TdmPTDR dm(db());
    dm.SetDokID(40);
    dm.OpenSql();
    EXPECT_EQ(dm.GetDystrWazNr(1), QStringLiteral(" (D3W12)"));
    // The coffee line has no fuelling. A QString() equals an empty text as well as a null one, so
    // the comparison accepts both.
    EXPECT_EQ(dm.GetDystrWazNr(2), QString());
    EXPECT_EQ(dm.GetDystrWazNr(3), QString()) << "a line of another document is asked on its own";
}

// The hall is looked up for the current position, so the test moves with PozNext between its two
// questions.
TEST_F(PTDRTest, HallOfThePositionOrOfTheReceiptItWasInvoicedFrom)
{
    // Position 401 came from receipt position 410, whose line is in hall 5.
    exec(QStringLiteral("update poztrsprz set halanr = '5' where id = 3;"
                        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) "
                        "values (1, 401, 9, 9, 410)"));
    TdmPTDR dm(db());
    dm.SetDokID(40);
    dm.OpenSql();
    EXPECT_EQ(dm.GetHalaNR(), QStringLiteral("2"));
    dm.PozNext();
    EXPECT_EQ(dm.GetHalaNR(), QStringLiteral("5"));
}

// The path runs from the position over its sale line to the stock lots it drew on (poztrpozmag,
// pozmag), and from a lot over the receipt position to the number of the receipt.
TEST_F(PTDRTest, PurchaseReceiptsOfAPositionAsCommaText)
{
    // The fuel line drew on two lots of "PZ 1/24" and one of "PZ2/24".
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok) values (1, 'PZ 1/24'), (2, 'PZ2/24');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid) values (11, 1, 10), (21, 2, 10);"
        "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 10, 11), (102, 10, 11), (201, 10, 21);"
        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 101, 1, 1000), (2, 201, 1, 3000), "
        "(3, 102, 1, 523)"));
    TdmPTDR dm(db());
    dm.SetDokID(40);
    dm.OpenSql();
    // Lots 101 and 102 belong to the same receipt, whose number comes once. The blank in "PZ 1/24"
    // calls for quotes; PZ2/24 goes without.
    EXPECT_EQ(dm.GetNrPz(400), QStringLiteral("\"PZ 1/24\",PZ2/24"));
    // The coffee line drew on no lot, which gives an empty text and no error.
    EXPECT_EQ(dm.GetNrPz(401), QString());
    EXPECT_EQ(dm.GetNrPz(410), QString()) << "a position of another document";

    struct Row { QStringList items; const char *text; };
    // The quoting rules row by row: an empty list gives an empty text, a plain item stays bare, a
    // comma inside an item puts it in quotes, and a quote inside is doubled as well, so that the
    // text can be split again.
    const Row rows[] = {{{}, ""}, {{QStringLiteral("a")}, "a"}, {{QStringLiteral("a,b"), QStringLiteral("c")}, "\"a,b\",c"},
                        {{QStringLiteral("say \"x\"")}, "\"say \"\"x\"\"\""}};
    for (const Row &r : rows)
        EXPECT_EQ(CommaText(r.items), QString::fromUtf8(r.text));
}

// A note's position matches when both its goods and its unit price are those of the invoice
// position: 441 fails on the price of 4.50, 451 on the goods.
TEST_F(PTDRTest, PositionsOfTheNotesAnInvoicePositionWasMadeFrom)
{
    // Invoice 43 to WZ 44 and 45: its coffee at 5.00 matches one line of each note.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok) values (43, 1, 'FV/3'), (44, 3, 'WZ/2'), (45, 3, 'WZ/1');"
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, cenajed, ilosc) values (430, 43, 11, 500, 2), "
        "(440, 44, 11, 500, 1), (441, 44, 11, 450, 1), (450, 45, 11, 500, 1), (451, 45, 10, 500, 1);"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
        "(1, 43, 18, 18, 44), (2, 43, 18, 18, 45), (3, 43, 18, 103, 44)"));
    TdmPTDR dm(db());
    dm.SetDokID(43);
    dm.OpenSql();
    // The order is that of the document numbers: WZ/1 is note 45 and comes before WZ/2, note 44,
    // although both the ids and the link rows run the other way. The third link has type 103 where
    // a note has 18.
    EXPECT_EQ(dm.PozycjeFVZ(430), (QList<qint32>{450, 440})) << "by the notes' numbers, a receipt link left out";
}

// The receipts are read once for the document, from its own lines and from
// the lines of its notes, whichever of the two its positions have.
TEST_F(PTDRTest, ReceiptsOfOwnLinesAndOfNoteLinesWhicheverKindsTheDocumentHas)
{
    // Line 1 (position 400 of invoice 40) drew on PZ 1/24; line 4 of WZ 44
    // on PZ2/24 and PZ 1/24. Invoice 43 holds only a position made of the
    // note, invoice 46 one of each kind.
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok) values (1, 'PZ 1/24'), (2, 'PZ2/24');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid) values (11, 1, 10), (21, 2, 11), (22, 1, 11);"
        "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 10, 11), (201, 11, 21), (202, 11, 22);"
        "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc) values "
        "(4, 9003, 11, '2026-03-03 10:00', 2, 2);"
        "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 101, 1, 4523), (2, 201, 4, 1), "
        "(3, 202, 4, 1);"
        "insert into nagldokrozch (id, typdok, nrdok) values (43, 1, 'FV/3'), (44, 3, 'WZ/2'), (46, 1, 'FV/4');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, cenajed, ilosc) values "
        "(430, 43, null, 11, 500, 2), (440, 44, 4, 11, 500, 2), (460, 46, 1, 10, 619, 4523), "
        "(461, 46, 0, 11, 500, 2);"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
        "(1, 43, 18, 18, 44), (2, 46, 18, 18, 44)"));
    const QString zNoty = QStringLiteral("PZ2/24,\"PZ 1/24\"");
    {
        // A new object in each block keeps the receipts read for one document out of the answers
        // for the next.
        TdmPTDR dm(db());
        dm.SetDokID(40);
        dm.OpenSql();
        EXPECT_EQ(dm.GetNrPz(400), QStringLiteral("\"PZ 1/24\""));
        // Invoice 40 has no refdok row, so the way over the notes finds nothing, even though its
        // positions have sale lines.
        EXPECT_EQ(dm.GetNrPzFVZ(401), QString()) << "no note behind the invoice";
    }
    {
        TdmPTDR dm(db());
        dm.SetDokID(43);
        dm.OpenSql();
        EXPECT_EQ(dm.GetNrPzFVZ(430), zNoty);
        // Position 440 belongs to the note and not to the opened invoice, yet it has an answer,
        // because the note's lines are read along with the document's.
        EXPECT_EQ(dm.GetNrPz(440), zNoty);
    }
    {
        TdmPTDR dm(db());
        dm.SetDokID(46);
        dm.OpenSql();
        // Position 461 has poztransakcid 0 where 430 had null; both mean that there is no own
        // line.
        EXPECT_EQ(dm.GetNrPzFVZ(461), zNoty);
        EXPECT_EQ(dm.GetNrPz(460), QStringLiteral("\"PZ 1/24\""));
        EXPECT_EQ(dm.PozycjeFVZ(461), QList<qint32>{440});
    }
}

TEST_F(PTDRTest, GtuCodesOfGoods)
{
    // Goods 11 have a row without a single code set and goods 12 have no row at all. Both must
    // give an empty text.
    exec(QStringLiteral("insert into gtu (poztowid, gtu1, gtu10, gtu12) values (10, 1, 1, 1);"
                        "insert into gtu (poztowid) values (11)"));
    // The codes have two digits, ascending and parted by blanks: gtu1 becomes 01.
    EXPECT_EQ(PTDRozch_KodyGTU(db(), 10), QStringLiteral("01 10 12"));
    EXPECT_EQ(PTDRozch_KodyGTU(db(), 11), QString());
    EXPECT_EQ(PTDRozch_KodyGTU(db(), 12), QString());
    // The form for several goods leaves out those without codes, so goods 11 have no entry.
    const auto all = PTDRozch_KodyGTU(db(), QList<qint32>{10, 11});
    EXPECT_EQ(all.size(), 1);
}

TEST_F(PTDRTest, FleetCardTransactions)
{
    // The odd capitals in 'ReczNIE wprowadzona' show that the message is compared without regard
    // to case.
    exec(QStringLiteral(
        "insert into tank_nov9000itr (nr_paragonu, uta_issuer_nr, uta_customer_nr, uta_card_nr, uta_luhn_check_digit, "
        "zakonczone, komunikat_inf) values (9001, '411111', '11111', '1111', '1', 1, 'ReczNIE wprowadzona'), "
        "(9002, '7', '0', '0', '5', 0, 'Recz'), (9003, '1', '2', '3', '4', 1, 'OK')"));
    // The text holds the card number alone, without the issuer, customer or check digit stored
    // next to it.
    EXPECT_EQ(PTDRozch_NrKartyFloty(db(), 9001), QStringLiteral("nr 1111"));
    EXPECT_EQ(PTDRozch_NrKartyFloty(db(), 9002), QString()) << "not finished";
    EXPECT_EQ(PTDRozch_NrKartyFloty(db(), 9009), QString());
    struct Row { qint32 nr; bool reczna; };
    // 9001 is finished and has the message of a manual entry. 9002 is not finished and its message
    // breaks off after 'Recz', 9003 is finished with another message, and 9009 has no row.
    for (const Row &r : {Row{9001, true}, Row{9002, false}, Row{9003, false}, Row{9009, false}}) {
        SCOPED_TRACE(r.nr);
        EXPECT_EQ(PTDRozch_TransakcjaReczna(db(), r.nr), r.reczna);
    }
}

TEST_F(PTDRTest, ReceiptsOfADocument)
{
    QString nr, karta, lojal;
    qint32 terminal = 0;
    // The receipt is reached from the document's positions through nagltrid. The result tells
    // whether one was found; the values come back in the last two arguments.
    ASSERT_TRUE(PTDRozch_ParagonPozycji(db(), 40, nr, terminal));
    // Stored as ' 77 ' and trimmed by the look-up.
    EXPECT_EQ(nr, QStringLiteral("77"));
    EXPECT_EQ(terminal, 3);
    EXPECT_FALSE(PTDRozch_ParagonPozycji(db(), 99, nr, terminal));
    ASSERT_TRUE(PTDRozch_KartyParagonu(db(), 40, karta, lojal));
    EXPECT_EQ(karta, QStringLiteral("4111111111111111"));
    EXPECT_EQ(lojal, QStringLiteral("9990001"));
    EXPECT_FALSE(PTDRozch_KartyParagonu(db(), 99, karta, lojal));
    // Both texts still held the values of document 40, so empty ones here show that a failed
    // look-up clears them.
    EXPECT_TRUE(karta.isEmpty() && lojal.isEmpty());

    // Receipt number 77 is not transaction 9001: its date follows.
    QString opis;
    ASSERT_TRUE(PTDRozch_OpisParagonu(db(), 9001, opis, terminal));
    EXPECT_EQ(opis, QStringLiteral("77(2026.03.01)"));
    // With the receipt number equal to the transaction number the date is left out.
    exec(QStringLiteral("update nagltr set nrparagonu = '9001' where nagltrid = 501"));
    ASSERT_TRUE(PTDRozch_OpisParagonu(db(), 9001, opis, terminal));
    EXPECT_EQ(opis, QStringLiteral("9001"));
    EXPECT_FALSE(PTDRozch_OpisParagonu(db(), 1234, opis, terminal));

    exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot) values (2, 'Euro', 'EUR')"));
    // The short form is returned, not the name 'Euro'. A currency that is not there gives an empty
    // text.
    EXPECT_EQ(PTDRozch_NazwaWaluty(db(), 2), QStringLiteral("EUR"));
    EXPECT_EQ(PTDRozch_NazwaWaluty(db(), 3), QString());
}

TEST_F(PTDRTest, DateRangeOfTheNotesReceiptsOrLines)
{
    // The three sources of a date range: documents 60, 61 and 62 are linked through refdok, to
    // notes by type 18 or to transaction numbers by type 103, while 63 is named by the sale lines
    // themselves in dokwtornyid. None of 60 to 64 has a header, as the look-up works from the id
    // and the type it is given.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, data) values (50, 3, '2026-02-03 10:00'), (51, 3, '2026-02-20 09:00');"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
        "(1, 60, 18, 18, 50), (2, 60, 18, 18, 51), (3, 61, 18, 103, 9001), (4, 61, 18, 103, 9002), "
        "(5, 62, 18, 103, 9002);"
        "update poztrsprz set dokwtornyid = 63"));
    QDate od, do_;
    struct Row { qint32 dok; qint32 typ; bool brak; QDate od, do_; };
    // The type picks the source: 3 takes the notes, 12 the receipts and 0 the sale lines. Document
    // 64 has type 3 and no link, so there is nothing to take a date from.
    const Row rows[] = {
        {60, 3, false, QDate(2026, 2, 3), QDate(2026, 2, 20)},
        {61, 12, false, QDate(2026, 3, 1), QDate(2026, 3, 2)},
        {62, 12, false, QDate(2026, 3, 2), QDate(2026, 3, 2)},   // another invoice's receipts stay out
        {63, 0, false, QDate(2026, 3, 1), QDate(2026, 3, 2)},
        {64, 3, true, {}, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.dok);
        // True means that no dates were found, the reverse of the other look-ups.
        EXPECT_EQ(PTDRozch_ZakresDat(db(), r.dok, r.typ, od, do_), r.brak);
        // od and do_ keep their values from one row to the next, so the null dates expected for 64
        // show that they are reset when nothing is found.
        EXPECT_EQ(od, r.od);
        EXPECT_EQ(do_, r.do_);
    }
}

TEST_F(PTDRTest, ListOfTheNotesWithTheirCorrectionsUpToTheInvoiceDate)
{
    // WZ 70 (bit 4: corrected) and 71; 72 corrects 70 before the invoice, 73 after it.
    exec(QStringLiteral(
        "insert into auto (id, nrinw, markaid) values (1, 'INW-7', 1); insert into bomarka (id, markanazwa) values (1, 'MAN');"
        "insert into nagldokrozch (id, typdok, nrdok, data, standokumentu, razemwartosc, razemvat, numerrej, licznikkm, "
        "idauto, dotyczydokid, previd) values "
        "(80, 1, 'FV/8', '2026-03-10', 0, 0, 0, null, 0, null, 0, 0),"
        "(70, 3, 'WZ/1', '2026-03-01', 4, 12300, 2300, 'KR 1', 1500, 1, 80, 0),"
        "(71, 3, 'WZ/2', '2026-03-02', 0, 1000, 187, 'KR 2', 0, null, 80, 0),"
        "(69, 29, 'WZ/1', '2026-03-01', 0, 12300, 2300, null, 0, null, 70, 0),"
        "(72, 29, 'WZK/1', '2026-03-05', 0, 6150, 1150, 'KR 1', 1500, null, 70, 69),"
        "(73, 29, 'WZK/2', '2026-03-12', 0, 0, 0, null, 0, null, 70, 72);"
        "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
        "(1, 80, 18, 18, 71), (2, 80, 18, 18, 70)"));
    // The pointer starts empty; the look-up creates the data module and hands it to the caller.
    std::unique_ptr<TdmWZFak> dm;
    PTDRozch_PobierzListeWZ(db(), dm, 80);
    ASSERT_TRUE(dm);
    // Four documents have type 29 and three rows are left: note 70, its correction 72 and note 71.
    // Correction 73 is dated 12 March, after the invoice of 10 March, and 69 only holds the values
    // of note 70 before its correction. The order is by number, although the links name 71 first.
    ASSERT_EQ(dm->mdNaglWZ.size(), 3);
    const TNaglWZ &wz = dm->mdNaglWZ[0];
    EXPECT_EQ(wz.NrDok, QStringLiteral("WZ/1"));
    EXPECT_EQ(wz.TypDok, 3);
    EXPECT_EQ(wz.WartBrutto.toDecimalString(2), QStringLiteral("123.00"));
    // The make is two steps away: idauto leads to the vehicle, its markaid to the name.
    EXPECT_EQ(wz.PojazdMarka, QStringLiteral("MAN"));
    EXPECT_EQ(wz.PojazdNrInw, QStringLiteral("INW-7"));
    const TNaglWZ &k = dm->mdNaglWZ[1];
    EXPECT_EQ(k.TypDok, 29);
    EXPECT_EQ(k.NrDok, QStringLiteral("WZK/1"));
    EXPECT_EQ(k.DotyczyDokNr, QStringLiteral("WZ/1"));
    // A correction shows the change against the document in previd, not its own value: 61.50 -
    // 123.00 = -61.50, and for the VAT 11.50 - 23.00 = -11.50.
    EXPECT_EQ(k.WartBrutto.toDecimalString(2), QStringLiteral("-61.50"));
    EXPECT_EQ(k.WartVAT.toDecimalString(2), QStringLiteral("-11.50"));
    EXPECT_EQ(dm->mdNaglWZ[2].NrDok, QStringLiteral("WZ/2"));
    // The list is left on its first row, ready to be read from the start.
    EXPECT_EQ(dm->Biezacy, 0);
}

TEST_F(PTDRTest, LineValueAfterItsDiscount)
{
    db::TOraTable tabela(db(), QStringLiteral("poztow"));
    db::TPozTowDAccess dostep;
    // The access object has to be tied to its table before the look-up can read goods through it.
    // The record towar is filled by the calls and used again for the next row.
    ASSERT_TRUE(dostep.Init(&tabela));
    db::TRecPozTow towar;
    struct Row { qint32 towarID; const char *ilosc; qint32 cena; bool proc; qint32 rabat; qint64 wartosc; };
    // The quantity alone does not tell hundredths of a litre from pieces; that takes the goods
    // record. 4523 of goods 10 is 45.23 l, 3 of goods 11 is three pieces. Goods 12 do not exist,
    // and their line is worth 0.
    const Row rows[] = {
        {10, "4523", 649, false, 30, 27997},   // 45.23 l x 6.19
        {11, "3", 500, true, 1000, 1350},      // 10 % of 5.00 off each
        {11, "2", 500, false, 0, 1000},
        {12, "1", 500, false, 0, 0},           // goods that are not there
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.towarID);
        db::TRecPozTrSprz l;
        l.PozTowID = r.towarID;
        // fromDecimalString gives an optional, read here without a check, so the quantities in the
        // table must be valid numbers.
        l.Ilosc = *Currency::fromDecimalString(QString::fromLatin1(r.ilosc));
        l.CenaJedn = r.cena;
        // The flag says whether the value is a percentage in hundredths or an amount in grosze off
        // the unit price.
        l.Rabat = {r.proc, r.rabat};
        EXPECT_EQ(PTDRozch_WartoscLiniiPoRabacie(l, towar, dostep), r.wartosc);
    }
}

} // namespace
} // namespace vask::printouts
