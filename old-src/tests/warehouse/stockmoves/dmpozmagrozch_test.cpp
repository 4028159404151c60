/*
 * Checks the immediate issue of stock from chosen batches: what the batch list offers, what a
 * saved document writes and when saving is refused. Each test builds a TdmPozMagRozch through
 * dm(), adds positions by batch id with AddPDR and calls ZapiszDok, then reads the tables back as
 * text. Raw-material batches share the list with shop batches under negative ids, so -72 means row
 * 72 of pozmags.
 */
#include "stockmovesfixture.h"

#include "warehouse/stockmoves/dmpozmagrozch.h"

#include "db/sql/sqlquery.h"

namespace vask::warehouse::test {
namespace {

// Besides the articles: raw material 60 (sugar, kg) with a batch of 5 from
// its delivery "PZS 7/2026", and a fuel batch that is never listed.
class PozMagRozchTest : public StockMovesTest
{
protected:
    void SetUp() override
    {
        StockMovesTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 60, .Nazwa = QStringLiteral("Cukier"), .VATID = 91, .TypPozTow = 16});
        vask::test::addGoods(db(), {.ID = 61, .Nazwa = QStringLiteral("ON"), .VATID = 91, .TypPozTow = 1});
        partia(9061, 61, "500", 1, 600);
        // The raw-material tables have no records of their own.
        exec("insert into nagldokprzychs (nagldokprzychsid, nrdok, typdok) values (70, '7/2026', 44);"
             "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak, iloscsprz, "
             "wartzak, jmzak, vatid) values (71, 70, 60, 5, 3.2, 5, 16, 1, 91);"
             "insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak) values "
             "(72, 60, 71, '2026-01-02 09:00', 5, 3.2)");
    }
    // The terminal 4, user 77 and till 5 set here come back in the expected rows below. The
    // stocktaking hook only notes the batch and the signed quantity, as in "9011 -2".
    TdmPozMagRozch dm(qint16 typ, qint16 podtyp, const char *trans, const char *opis = "")
    {
        TPozMagRozchSrodowisko e;
        e.TerminalID = 4;
        e.UzytkownikID = 77;
        e.KasaID = [] { return 5; };
        e.Zegar = &clock;
        e.Remanent = [this](qint32 partia, qint32, Currency ilosc) {
            remanent << QStringLiteral("%1 %2").arg(partia).arg(ilosc.toDecimalString(0));
        };
        TdmPozMagRozch d(db(), e);
        d.TypDok = typ;
        d.SubTypDok = podtyp;
        d.TypTransakcji = QString::fromLatin1(trans);
        d.Opis = QString::fromUtf8(opis);
        return d;
    }
};

TEST_F(PozMagRozchTest, BatchListHoldsShopAndRawMaterialBatchesButNoFuel)
{
    TFiltrPartii f;
    QStringList w;
    for (const TPartiaRozch &p : ListaPartiiRozch(db(), f))
        w << QStringLiteral("%1 %2 %3 %4 %5").arg(p.PozMagID).arg(p.PozTowNazwa, p.NrDok, p.IloscJS.toDecimalString(),
                                                                  p.CenaSJS.toDecimalString());
    // Shop batches have an empty document number, hence the two spaces after their names. The
    // sugar's 3.9360 is its purchase price of 3.2 times 1.23.
    EXPECT_EQ(w.join(" | ").toStdString(),
              "9011 Woda 0,5  10.0000 2.5000 | 9012 Olej silnikowy  4.0000 45.0000 | "
              "-72 Cukier PZS 7/2026 5.0000 3.9360");
    // From midnight to midnight the period covers 2 January, where the sugar batch of 09:00 lies.
    f.ZaOkres = true;
    f.Od = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
    f.Do = QDateTime(QDate(2026, 1, 3), QTime(0, 0));
    EXPECT_EQ(ListaPartiiRozch(db(), f).size(), 1);
    // The same filter object is used again, so the period is switched off to let the article
    // condition work alone.
    f.ZaOkres = false;
    f.PozTowID = 2;
    EXPECT_EQ(ListaPartiiRozch(db(), f).size(), 1);
}

TEST_F(PozMagRozchTest, KindsOfIssue)
{
    struct Przypadek
    {
        qint16 typ, podtyp;
        const char *trans, *opis;
        const char *oczekiwane;
    };
    // The expected text is kind, transaction, till, user, value, VAT and the number of description
    // rows. Two pieces at 250 give 500, and 500 × 23/123 = 93.49 is rounded to 93. Only the case
    // with a description gets a row in dodnagrozch.
    const Przypadek przypadki[] = {
        {4, 2, "ZZ", "", "4 ZZ 5 77 500 93 0"},
        {18, 0, "MN", "rozbite", "18 MN 5 77 500 93 1"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.trans);
        // Both cases start from a batch of 10 and empty document tables. The nagltr rows and the
        // remanent list are left to grow, which the checks after the loop count on.
        exec("delete from dodnagrozch; delete from nagldokrozch; delete from pozdokrozch; delete from poztrpozmag; "
             "update pozmag set ilosc = 10 where id = 9011");
        TdmPozMagRozch d = dm(c.typ, c.podtyp, c.trans, c.opis);
        d.AddPDR(9011, Q("2"));
        const qint32 id = d.ZapiszDok();
        ASSERT_GT(id, 0);
        EXPECT_EQ(rows("select h.typdok || ' ' || h.typtransakcji || ' ' || h.kasaid || ' ' || h.uzytkownikid || ' ' "
                       "|| h.razemwartosc || ' ' || h.razemvat || ' ' || (select count(*) from dodnagrozch) "
                       "from nagldokrozch h"),
                  c.oczekiwane);
        // A number of one space would count as blank too, so both forms are ruled out.
        EXPECT_EQ(rows("select nrdok <> '' and nrdok <> ' ' from nagldokrozch"), "true");
    }
    EXPECT_EQ(rows("select count(*) from nagltr where terminalnr = 4"), "2");
    // Only the second case's position is left, as the loop cleared the first. The join proves that
    // the position and its batch link share one transaction position.
    EXPECT_EQ(rows("select p.lp || ' ' || p.ilosc || ' ' || p.cenajed || ' ' || p.kwota || ' ' || (p.nagltrid > 0) || "
                   "' ' || l.ilosc || ' ' || l.pozmagid from pozdokrozch p join poztrpozmag l on l.poztrid = "
                   "p.poztransakcid"),
              "1 2.0000 250 500 true 2.0000 9011");
    EXPECT_EQ(rows("select ilosc from pozmag where id = 9011"), "8.0000");
    // An issue reaches the stocktaking as a negative quantity, once for each of the two documents.
    EXPECT_EQ(remanent.join('|').toStdString(), "9011 -2|9011 -2");
}

TEST_F(PozMagRozchTest, PartOfARawMaterialBatchGetsAShopBatchOfItsOwn)
{
    TdmPozMagRozch d = dm(4, 0, "Z");
    d.AddPDR(-72, Q("2"));
    ASSERT_GT(d.ZapiszDok(), 0);
    EXPECT_EQ(rows("select ilosc from pozmags where pozmagsid = 72"), "3.0000");
    // Two of the five kilograms move to a new shop batch that starts at 2 and ends at 0, because
    // the same document issues it at once. The sale price 394 is 3.936 in hundredths, rounded; 320
    // is the purchase price of 3.2 in hundredths and 6.4 is 2 × 3.2. The pozmagsref row ties the
    // new batch to its raw-material batch.
    EXPECT_EQ(rows("select b.iloscpoczatkowa || ' ' || b.ilosc || ' ' || b.magazynid || ' ' || b.pozmmid || ' ' || "
                   "b.cenasprzedazy || ' ' || p.nagldokprzychid || ' ' || p.cenajed || ' ' || p.zakupnetto || ' ' || "
                   "r.ilosc || ' ' || (l.pozmagid = b.id) from pozmag b join pozdokprzych p on p.id = b.pozdokprzychid "
                   "join pozmagsref r on r.pozmagid = b.id and r.pozmagsid = 72 join poztrpozmag l on l.pozmagid = b.id "
                   "where b.poztowid = 60"),
              "2.0000 0.0000 1 1 394 0 320.0000 6.4000 2.0000 true");
    EXPECT_TRUE(remanent.isEmpty()); // raw materials are no stocktaking's
}

// A second connection sells the batch empty between the choice and the save.
TEST_F(PozMagRozchTest, BatchEmptiedMeanwhileRefusesTheWholeDocument)
{
    TdmPozMagRozch d = dm(4, 0, "Z");
    // This position could be issued by itself. It is there to show that a refusal over the other
    // batch leaves 9012 at 4 as well.
    d.AddPDR(9012, Q("1"));
    d.AddPDR(9011, Q("6"));
    QSqlDatabase inna = database().openConnection(QStringLiteral("kasa"));
    // Nine-eleven still had 10 when 6 were chosen; with 5 left the save can no longer take them.
    db::SqlQuery q(inna, QStringLiteral("update pozmag set ilosc = 5 where id = 9011"));
    ASSERT_EXEC(q);
    try {
        d.ZapiszDok();
        // Without this line a save that throws nothing would let the test go on to the table
        // checks.
        ADD_FAILURE() << "zapisany";
    } catch (const EPozMagRozch &e) {
        EXPECT_STREQ(e.what(), "Partia towaru Woda 0,5 nie ma już ilości do rozchodu. Dokument nie został zapisany.");
    }
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) || ' ' || (select count(*) from nagltr) || ' ' || "
                   "(select ilosc from pozmag where id = 9012) || ' ' || (select stanaktglob from poztow where id = 2)"),
              "0 0 4.0000 4.0000");
}

TEST_F(PozMagRozchTest, NothingWithoutPositions)
{
    TdmPozMagRozch d = dm(4, 0, "Z");
    // Zero is the result for a document without positions, and not even a transaction header is
    // written.
    EXPECT_EQ(d.ZapiszDok(), 0);
    EXPECT_EQ(rows("select count(*) from nagltr"), "0");
}

} // namespace
} // namespace vask::warehouse::test
