/*
 * Runs ExpMag over stock documents seeded in a test database and checks what a run leaves behind:
 * calls received by a simulated web service, rows in the import table, log lines and the
 * WebServMagData mark in the settings. A test adds documents to the goods and lots from SetUp, may
 * script service replies or prompt answers, then builds a module on the fixture's database,
 * settings and clock and calls ExpMag with a period. Import rows and the mark outlive a module, so
 * one run steers the next within a test. Tests that repeat a run from the same start therefore
 * delete the mark first.
 */
#include "headoffice/erp/dmveritumwssupp.h"

#include "core/ui/scriptedprompt.h"
#include "erpfixture.h"
#include "support/builders.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using headoffice::erp::EVeLoxVeritumTransport;
using headoffice::erp::TdmVeritumWSSupp;
using W = VeritumSimulator::Wynik;

// Customer 5 (K5) takes goods 1 (oil, 23 %, lots of receipt lines bought at
// 4.0000 and 4.5000) and service 2 (washing, no lots).
class ErpStockTest : public ErpFixture
{
protected:
    void SetUp() override
    {
        ErpFixture::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here before db() and reg are used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("LogoBezNIP"), QStringLiteral("DETAL")));
        addContractor(db(), {.ID = 5, .Nazwa = "Firma A", .Logo = "K5", .NIP = "5260250274"});
        exec(QStringLiteral("insert into miary (id, nazwa, nazwaskr) values (1, 'sztuka', 'szt')"));
        addGoods(db(), {.ID = 1, .Nazwa = "Olej", .IndTow = "OL-5W30", .JednSprzedID = 1, .TypPozTow = 2});
        addGoods(db(), {.ID = 2, .Nazwa = "Mycie", .IndTow = "MYC", .JednSprzedID = 1, .TypPozTow = 8});
        exec(QStringLiteral("insert into pozdokprzych (id, poztowid, lp, cenajed, zakupnetto, iloscpoksprz) values "
                            "(501, 1, 1, 4, 40, 10), (502, 1, 1, 4.5, 0, 0)"));
        addBatch(db(), {.ID = 601, .PozTowId = 1, .PozDokPrzychId = 501, .Ilosc = Currency::fromInt(10)});
        addBatch(db(), {.ID = 602, .PozTowId = 1, .PozDokPrzychId = 502, .Ilosc = Currency::fromInt(10)});
        // This reply becomes the document's foreign ID: 800 turns up in IdDokumentu of the
        // positions and in idrecobcy of the map row.
        sim.skrypt(QStringLiteral("UtworzDokumentMagazynowy"), {W::wynik(QStringLiteral("800"))});
    }

    // Each call builds a new module, so nothing kept inside one object carries over to the next
    // run. Settings and clock are handed over as raw pointers, so the fixture must outlive the
    // module.
    std::unique_ptr<TdmVeritumWSSupp> module()
    {
        headoffice::erp::TVeritumWSSrodowisko e;
        e.db = db();
        e.reg = reg.get();
        e.clock = &clock;
        return std::make_unique<TdmVeritumWSSupp>(e);
    }
    // A delivery note with 3 oil from lots 601 (2) and 602 (1) and a wash.
    void wz(qint32 id, const char *nr, const char *data)
    {
        // Row IDs derive from id, so notes with different ids do not collide: id 10 gives
        // positions 101 and 102 and lot draws 1001 and 1002.
        addSalesHeader(db(), {.ID = id, .TypDok = 3, .NrDok = QString::fromUtf8(nr), .Data = DT(QString::fromUtf8(data)),
                              .KontrahID = 5});
        addTransactionLine(db(), {.ID = id * 10 + 1, .Numer = id, .PozTowID = 1, .TypDok = 3});
        // Price and VAT rate are given in hundredths: 3075 is expected at the service as 30.75 and
        // 2300 as 23.
        addSalesPosition(db(), {.ID = id * 10 + 1, .PozTransakcID = id * 10 + 1, .NaglDokRozchID = id, .PozTowID = 1,
                                .Ilosc = Currency::fromInt(3), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 3075, .Lp = 1});
        // The draws of 2 and 1 add up to the line's quantity of 3. %2 stands in both rows, and one
        // arg() call fills both places.
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (%1, 601, %2, 2), (%3, 602, %2, 1)")
                 .arg(id * 100 + 1)
                 .arg(id * 10 + 1)
                 .arg(id * 100 + 2));
        // The wash gets no PozTransakcID and no draw, so there is no lot to take a cost from.
        addSalesPosition(db(), {.ID = id * 10 + 2, .NaglDokRozchID = id, .PozTowID = 2, .Ilosc = Currency::fromInt(1),
                                .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 2000, .Lp = 2});
    }
    // With no mark stored this returns an invalid QDateTime, which is how a test tells that a run
    // wrote none.
    QDateTime mark() { return reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), QDateTime()); }
    void setMark(const char *d)
    {
        ASSERT_TRUE(reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), DT(QString::fromUtf8(d))));
    }
    void clearMark()
    {
        // The result of DelValue is asserted, and on the first pass of the failure loop there is
        // no mark yet to delete.
        if (reg->ValueExists(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"))) {
            ASSERT_TRUE(reg->DelValue(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData")));
        }
    }
    QList<VeritumSimulator::Wywolanie> calls(const char *op) { return sim.wywolania(QString::fromLatin1(op)); }
};

TEST_F(ErpStockTest, ADocumentGoesWithAPositionPerLotAndServicesAtNoCost)
{
    wz(10, "5/2024", "2024-04-10 12:00");
    // The remark hangs on the header through dodid and is expected back as OperacjaMagazynowa,
    // non-ASCII letters included.
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (77, 'wydanie na zewnątrz');"
                        "update nagldokrozch set dodid = 77 where id = 10"));
    module()->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 23:59:59"));
    const auto h = calls("UtworzDokumentMagazynowy");
    ASSERT_EQ(h.size(), 1);
    // A document without a map row goes out with ID 0; one exported earlier goes with its known
    // foreign ID instead.
    EXPECT_EQ(h[0][QStringLiteral("IdDokumentu")], QStringLiteral("0"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.TypDokumentuMagazynowego")], QStringLiteral("WZ"));
    // The service gets the part before the slash, while the log line below keeps the full 5/2024.
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.NumerDokumentu")], QStringLiteral("5"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.SymbolKontrahenta")], QStringLiteral("K5"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.OperacjaMagazynowa")], QStringLiteral("wydanie na zewnątrz"));
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.DataObrotuMagazynowego")], QStringLiteral("10.04.2024"));
    QStringList positions;
    // Joining the fields into one string per call lets a single comparison cover both the values
    // and the order of the positions.
    for (const auto &c : calls("DodajPozycjeDokumentuMagazynowego")) {
        QStringList f;
        for (const char *n : {"IdDokumentu", "PozycjaDokumentu", "IndeksTowaru", "Ilosc", "ProcentVat", "CzyDotyczyVat",
                              "CenaSprzedazyBrutto", "CenaZakupuNetto"})
            f << c[QStringLiteral("PozycjaDokumentu.") + QString::fromLatin1(n)];
        positions << f.join(QLatin1Char(' '));
    }
    // Both oil lots carry position 1, since the number follows the document line and not the lot;
    // the wash is therefore 2.
    EXPECT_EQ(positions, (QStringList{"800 1 OL-5W30 2 23 false 30.75 4", "800 1 OL-5W30 1 23 false 30.75 4.5",
                                      "800 2 MYC 1 23 false 20 0"}));
    EXPECT_EQ(rows("select idtypobcy, idrecobcy, idtypwlasny, idrecwlasny, status from import"), "3 800 18 10 1");
    // A past period: the mark stands a second after its end.
    EXPECT_EQ(mark(), DT("2024-04-30 23:59:59").addSecs(1));
    EXPECT_TRUE(logLines("WSMag.log").contains(
        QStringLiteral("-NAGLDOKMAG-IDObcy:800;NrDok:5/2024;TypDok:WZ;Logo:K5;NrFVDost:;OperacjaMag:wydanie na zewnątrz;"
                       "Data:2024.04.10 12:00:00  |10,3,800,0")));
}

// The correction's goods come from a receipt document that points back to the sales header through
// dotyczydokid, not from sales positions. The receipt's 5 pieces must arrive as -5. Its vatsymbol
// 128 gives CzyDotyczyVat true, where symbol 1 on the delivery note gave false.
TEST_F(ErpStockTest, ACorrectionsReceiptLinesGoNegativeWithTheVatFlagOfTheStockSide)
{
    addSalesHeader(db(), {.ID = 20, .TypDok = 29, .NrDok = "WK 1/2024", .Data = DT("2024-04-11 08:00"), .KontrahID = 5});
    exec(QStringLiteral("insert into nagldokprzych (id, typdok, typtransakcji, dotyczydokid, data) values "
                        "(700, 19, 'KW', 20, '2024-04-11 08:00');"
                        "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, cenajed, zakupnetto, iloscpoksprz,"
                        " vatprocent, vatsymbol, cenasprzed) values (710, 700, 1, 1, 4, 20, 5, 0, 128, 3075)"));
    addBatch(db(), {.ID = 711, .PozTowId = 1, .PozDokPrzychId = 710, .Ilosc = Currency::fromInt(5)});
    module()->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 18:00"));
    const auto h = calls("UtworzDokumentMagazynowy");
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][QStringLiteral("NaglowekDokumentu.TypDokumentuMagazynowego")], QStringLiteral("WK"));
    const auto p = calls("DodajPozycjeDokumentuMagazynowego");
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.Ilosc")], QStringLiteral("-5"));
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.CzyDotyczyVat")], QStringLiteral("true"));
    EXPECT_EQ(p[0][QStringLiteral("PozycjaDokumentu.CenaZakupuNetto")], QStringLiteral("4"));
    // The map row names the receipt header 700, not the sales header 20, and its own-side type is
    // 15 instead of 18.
    EXPECT_EQ(rows("select idtypwlasny, idrecwlasny from import"), "15 700");
    EXPECT_EQ(mark(), DT("2024-04-30 18:00:01"));
}

TEST_F(ErpStockTest, APeriodMayNotStartBeforeTheMark)
{
    setMark("2024-04-01 00:00:00");
    wz(10, "5/2024", "2024-04-10 12:00");
    ScriptedPrompt prompt;
    // The start lies one second before the mark, so the run is refused as a whole: nothing is sent
    // and the mark stays. The bound is inclusive, as the second run starts exactly on the mark and
    // goes through.
    module()->ExpMag(DT("2024-03-31 23:59:59"), DT("2024-04-30 00:00"));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Początek okresu musi być późniejszy niż 2024.04.01 00:00:00")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Ostrzeżenie")});
    EXPECT_EQ(prompt.icons.value(0), Prompt::Warning);
    EXPECT_TRUE(sim.wywolania().isEmpty());
    EXPECT_EQ(mark(), DT("2024-04-01 00:00:00"));

    // A period ending in the future leaves the mark at the run's time.
    module()->ExpMag(DT("2024-04-01 00:00:00"), clock.now().addDays(1));
    EXPECT_EQ(calls("UtworzDokumentMagazynowy").size(), 1);
    EXPECT_EQ(mark(), clock.now());
    EXPECT_TRUE(logLines("WSMag.log").filter(QStringLiteral("Początek")).isEmpty());
}

TEST_F(ErpStockTest, ADocumentSentBeforeGoesAgainOnlyOnYesAndKeepsOneMapRow)
{
    wz(10, "5/2024", "2024-04-10 12:00");
    // This row stands for an earlier export of document 10 under the foreign ID 790.
    exec(QStringLiteral("insert into import values (3, 3, 790, 18, 10, 1)"));
    ScriptedPrompt prompt;
    prompt.answer = Prompt::No;
    module()->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 00:00"));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral(
                                "Wykryto, że dokument WZ 5/2024 został już wyeksportowany. Czy wyeksportować go ponownie?")});
    EXPECT_EQ(prompt.defaults.value(0), Prompt::No);
    EXPECT_EQ(prompt.icons.value(0), Prompt::Question);
    EXPECT_TRUE(sim.wywolania().isEmpty());
    EXPECT_TRUE(logLines("WSMag.log").isEmpty());

    // The next run repeats the same start, so a mark left by the declined run would have it
    // refused before the question comes up.
    ASSERT_TRUE(reg->DelValue(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData")));
    prompt.answer = Prompt::Yes;
    module()->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 00:00"));
    const auto h = calls("UtworzDokumentMagazynowy");
    ASSERT_EQ(h.size(), 1);
    // The old ID 790 goes out with the repeated document, and the reply 800 then replaces it in
    // the existing map row.
    EXPECT_EQ(h[0][QStringLiteral("IdDokumentu")], QStringLiteral("790"));
    EXPECT_EQ(rows("select idtypobcy, idrecobcy, idtypwlasny, idrecwlasny, status from import"), "3 800 18 10 1");
}

// The good document of 10 April at 12:00 puts the mark at 12:00:01. After a fault the run goes on
// and still sends the third document, but the mark must not pass the failed second one, or a later
// period could no longer reach it. A transport failure ends the run with an exception, and the
// mark has to be written even then.
TEST_F(ErpStockTest, AfterAFailedDocumentTheMarkStopsBehindTheLastGoodOneBeforeIt)
{
    wz(10, "1/2024", "2024-04-10 12:00");
    wz(11, "2/2024", "2024-04-11 12:00");
    wz(12, "3/2024", "2024-04-12 12:00");
    const struct
    {
        const char *name;
        W second;
        bool raised;
    } cases[] = {
        {"fault", W::fault(QStringLiteral("Brak magazynu")), false},
        {"transport", W::blad500(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Leftover map rows would bring up the repeat question, an old mark would refuse the
        // period, and old calls would spoil the counts.
        exec(QStringLiteral("delete from import"));
        clearMark();
        sim.wyczysc();
        // The replies are used up in document order; in the transport case the third is never
        // reached.
        sim.skrypt(QStringLiteral("UtworzDokumentMagazynowy"),
                   {W::wynik(QStringLiteral("801")), c.second, W::wynik(QStringLiteral("803"))});
        auto ws = module();
        if (c.raised)
            EXPECT_THROW(ws->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 00:00")), EVeLoxVeritumTransport);
        else
            EXPECT_NO_THROW(ws->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 00:00")));
        EXPECT_EQ(mark(), DT("2024-04-10 12:00:01"));
        EXPECT_EQ(calls("UtworzDokumentMagazynowy").size(), c.raised ? 2 : 3);
        EXPECT_EQ(rows("select idrecwlasny from import order by 1"), c.raised ? "10" : "10 | 12");
    }
    // A failure of another kind keeps its message for the caller.
    exec(QStringLiteral("delete from import"));
    clearMark();
    // The reply is no number, so not even the first document succeeds and no mark may appear. The
    // module is kept in a variable because the message is read from it after the run.
    sim.skrypt(QStringLiteral("UtworzDokumentMagazynowy"), {W::wynik(QStringLiteral("x1"))});
    auto ws = module();
    ws->ExpMag(DT("2024-04-01 00:00"), DT("2024-04-30 00:00"));
    EXPECT_TRUE(ws->ExpMagErrorMessage.contains(QStringLiteral("\"x1\""))) << ws->ExpMagErrorMessage.toStdString();
    EXPECT_FALSE(mark().isValid());
}

} // namespace
} // namespace vask::test
