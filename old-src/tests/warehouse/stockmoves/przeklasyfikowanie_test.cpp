/*
 * Tests the booking that moves stock from one article to another, against the station database and
 * the scripted dialogs of the shared fixture. A test picks a source and a target with
 * WybierzArtykul, sets the barcode id and the quantity, and calls ZatwierdzPrzek; the outcome is
 * read back from the tables with SQL. The refusal table leans on the order of the checks, since
 * several of its rows break more than one rule.
 */
#include "stockmovesfixture.h"

#include "warehouse/stockmoves/przeklasyfikowanie.h"

namespace vask::warehouse::test {
namespace {

// Woda (1, 10 in stock at 2,50) and a second water (5, no batch yet, 2,50)
// of one group; Baton (3) of another.
class PrzekTest : public StockMovesTest
{
protected:
    void SetUp() override
    {
        StockMovesTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the flag is tested
        // before its tables are used.
        if (HasFatalFailure())
            return;
        artykul(5, "Woda 0,5 niegazowana", "5901234123464", 250, 100);
        // A second code for article 1, beside the one artykul() writes, gives KodyZrodla something
        // other than the main barcode to return.
        vask::test::addCode(db(), {.TableID = 2, .RecID = 1, .KodKresk = QStringLiteral("2000000000015")});
        exec("update poztow set grupaid = 7 where id in (1, 5); update poztow set grupaid = 8 where id = 3");
    }
    std::unique_ptr<TModPrzeklasyfikowanie> modul()
    {
        auto m = std::make_unique<TModPrzeklasyfikowanie>(srodowisko());
        m->UruchomPrzek();
        m->SetUI(&ui);
        return m;
    }
};

TEST_F(PrzekTest, RefusalsInTheirOrder)
{
    struct Przypadek
    {
        const char *nazwa;
        qint32 zrodlo, cel;
        int ilosc;
        bool kod;
        const char *nr;
        const char *komunikat;
    };
    // The last three rows choose article 1 twice, yet only the last is refused for it: the barcode
    // and the decision number are checked earlier. A number of blanks counts as none. In the row
    // from 5 to 1 the prices are refused although both goods rows say 250, as article 5 has no
    // batch yet.
    const Przypadek przypadki[] = {
        {"empty window", 0, 0, 0, false, "", " Wybrane asortymenty nie należą do tej samej grupy towarowej !"},
        {"other group", 1, 3, 1, true, "P/1", " Wybrane asortymenty nie należą do tej samej grupy towarowej !"},
        {"target without batches", 5, 1, 1, true, "P/1",
         " Brak zgodności cen sprzedaży \r\n pomiedzy asortymentem żródłowym i docelowym !"},
        {"no barcode", 1, 1, 1, false, "P/1", "Nie wybrano kodu kreskowego do przeklasyfikowania !"},
        {"no decision", 1, 1, 1, true, "   ", " Nie wprowadzono numeru decyzji protokołu !"},
        {"same article", 1, 1, 1, true, "P/1", "Nie można dokonać przeklasyfikowania na tym samym asortymencie !"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        auto m = modul();
        // The module is new for each row but the script is shared, so the texts of the row before
        // must go.
        ui.komunikaty.clear();
        m->WybierzArtykul(c.ilosc, TModPrzeklasyfikowanie::Zrodlo, c.zrodlo);
        m->WybierzArtykul(c.ilosc, TModPrzeklasyfikowanie::Cel, c.cel);
        m->KodKreskID = c.kod ? 1 : 0;
        EXPECT_FALSE(m->ZatwierdzPrzek(QString::fromLatin1(c.nr)));
        // The question comes first and the script answers yes; the refusal is the second text.
        ASSERT_EQ(ui.komunikaty.size(), 2);
        EXPECT_EQ(ui.komunikaty.at(0).toStdString(), "Zapytanie? Czy zapisać dokument ?");
        EXPECT_EQ(ui.komunikaty.at(1).toStdString(), std::string("Informacja: ") + c.komunikat);
    }
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "0");
}

TEST_F(PrzekTest, QuantityAboveStockIsCutAndTheMoveBooked)
{
    // The batch costs 250 like that of article 1, which lets the move pass the price comparison.
    partia(9015, 5, "1", 3, 250);
    exec("update poztow set stanaktglob = 1, pozmagid = 9015 where id = 5");
    auto m = modul();
    ASSERT_TRUE(m->WybierzArtykul(0, TModPrzeklasyfikowanie::Zrodlo, 1));
    bool tylkoGlowny = false;
    const QList<TKodPrzek> kody = m->KodyZrodla(tylkoGlowny);
    ASSERT_EQ(kody.size(), 1); // the main barcode left out
    EXPECT_FALSE(tylkoGlowny);
    EXPECT_EQ(kody.at(0).Kod.toStdString(), "2000000000015");
    m->KodKreskID = kody.at(0).ID;
    ASSERT_TRUE(m->WybierzArtykul(0, TModPrzeklasyfikowanie::Cel, 5));
    // Article 1 has 10 in stock, so 14.6 is cut to 10 with a message; below, 3.4 comes back as the
    // whole number 3.
    EXPECT_EQ(m->UstawIlosc(Q("14.6")), 10);
    EXPECT_EQ(ui.komunikaty.join('|').toStdString(),
              "Informacja:  Przekroczona maksymalna ilość asortymentu źródłowego !");
    EXPECT_EQ(m->UstawIlosc(Q("3.4")), 3);
    ASSERT_TRUE(m->ZatwierdzPrzek(QStringLiteral("PROT/9  ")));
    EXPECT_EQ(rows("select typtransakcji || ' ' || mpk from nagldokrozch"), "P PROT/9");
    // The join through pozdokprzychid shows that the receipt line made a batch of its own. The
    // number is stored without its trailing blanks.
    EXPECT_EQ(rows("select h.typtransakcji || ' ' || h.odbiorcadok || ' ' || p.poztowid || ' ' || p.iloscsprz || ' ' "
                   "|| p.cenasprzed || ' ' || b.cenasprzedazy from nagldokprzych h join pozdokprzych p on "
                   "p.nagldokprzychid = h.id join pozmag b on b.pozdokprzychid = p.id"),
              "P PROT/9 5 3.0000 250 250");
    // Three pieces move: 10 - 3 = 7 and 1 + 3 = 4.
    EXPECT_EQ(rows("select string_agg(id || ':' || stanaktglob, ' ' order by id) from poztow where id in (1, 5)"),
              "1:7.0000 5:4.0000");
    // The chosen barcode stays with its article.
    EXPECT_EQ(rows("select recid from kodkreskowy where kodkresk = '2000000000015'"), "1");
}

TEST_F(PrzekTest, SourceWithOnlyItsMainBarcodeChoosesIt)
{
    auto m = modul();
    ASSERT_TRUE(m->WybierzArtykul(0, TModPrzeklasyfikowanie::Zrodlo, 2));
    bool tylkoGlowny = false;
    const QList<TKodPrzek> kody = m->KodyZrodla(tylkoGlowny);
    EXPECT_TRUE(tylkoGlowny);
    ASSERT_EQ(kody.size(), 1);
    // With a single barcode KodyZrodla sets KodKreskID itself; in the test above the caller has
    // to.
    EXPECT_EQ(m->KodKreskID, kody.at(0).ID);
}

} // namespace
} // namespace vask::warehouse::test
