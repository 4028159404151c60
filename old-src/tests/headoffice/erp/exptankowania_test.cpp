/*
 * Seeds fuel issue documents, runs ExpTankowania and checks the ZapiszTankowanieWlasne calls the
 * simulator recorded, the import rows and the log. A test creates a header with wydanie first and
 * then hangs lines on it with linia, which draw on the lots from SetUp; corrections get their fuel
 * from receipt rows instead. ExpTankowania takes no period: a document that has its import row is
 * left out of the next run, and one without it is sent again. Two tests run the export twice to
 * show this, clearing the recorded calls in between.
 */
#include "headoffice/erp/dmveritumwssupp.h"

#include "erpfixture.h"
#include "support/builders.h"
#include "support/testvalues.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using headoffice::erp::TdmVeritumWSSupp;
using W = VeritumSimulator::Wynik;

// A station exporting from 01.05.2024: vehicle 1 with driver 1 of
// department 1; fuel ON (goods 1, litres, group "10101-ON") bought in two
// receipt lines at 5.1000 and 5.2000 net a litre; an article (goods 2).
class ErpFuellingsTest : public ErpFixture
{
protected:
    void SetUp() override
    {
        ErpFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The documents made by wydanie are dated 20 May 2024, which lies after this start.
        ASSERT_TRUE(reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejDataOd"),
                                       QDateTime(QDate(2024, 5, 1), QTime(0, 0))));
        ASSERT_TRUE(reg->WriteInteger(QStringLiteral("Kontur1"), QStringLiteral("WebServRejNrStacji"), 7));
        // These identifiers are longer than what is sent, so that the cutting shows:
        // INW-0000001234 goes out as INW-000000 and DZ-12345 as DZ-12.
        addVehicle(db(), {.ID = 1, .NrInw = "INW-0000001234"});
        addDriver(db(), {.ID = 1, .NrEwid = "KIER-000000099"});
        addDepartment(db(), {.ID = 1, .Nr = "DZ-12345"});
        exec(QStringLiteral("insert into miary (id, nazwa, nazwaskr) values (1, 'litr', 'l')"));
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, nr) values (1, 'Paliwa', '10101-ON')"));
        addGoods(db(), {.ID = 1, .Nazwa = "ON", .IndTow = "ON-1", .JednSprzedID = 1, .TypPozTow = 1});
        addGoods(db(), {.ID = 2, .Nazwa = "Płyn", .IndTow = "PL", .TypPozTow = 2});
        // The group supplies Asortyment, cut from 10101-ON to 10101. Goods 2 stays without a
        // group.
        exec(QStringLiteral("update poztow set grupaid = 1 where id = 1"));
        exec(QStringLiteral("insert into pozdokprzych (id, poztowid, lp, cenajed, zakupnetto, iloscpoksprz) values "
                            "(501, 1, 1, 5.1, 5100, 1000), (502, 1, 1, 5.2, 0, 0), (503, 2, 1, 3, 3, 1)"));
        addBatch(db(), {.ID = 601, .PozTowId = 1, .PozDokPrzychId = 501, .Ilosc = Currency::fromInt(1000)});
        addBatch(db(), {.ID = 602, .PozTowId = 1, .PozDokPrzychId = 502, .Ilosc = Currency::fromInt(1000)});
        addBatch(db(), {.ID = 603, .PozTowId = 2, .PozDokPrzychId = 503, .Ilosc = Currency::fromInt(10)});
    }

    // A second run in a test uses another module and can know of the first one just through the
    // database and settings.
    std::unique_ptr<TdmVeritumWSSupp> module()
    {
        headoffice::erp::TVeritumWSSrodowisko e;
        e.db = db();
        e.reg = reg.get();
        e.clock = &clock;
        return std::make_unique<TdmVeritumWSSupp>(e);
    }
    // An issue document of 'typ' with vehicle and driver 'poj', 'kier'.
    void wydanie(qint32 id, qint16 typ, const char *nr, qint32 poj = 1, qint32 kier = 1)
    {
        // Passing 0 for poj or kier makes a document without a vehicle or a driver, which the
        // export has to leave out.
        addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr), .Data = DT("2024-05-20 07:45"),
                              .IdKierowca = kier, .IdAuto = poj, .NrKartaAuto = "KARTA-AUTO", .KontoID = 1,
                              .LicznikKM = 123456, .NumerRej = "KR12345678901234AB"});
        exec(QStringLiteral("update nagldokrozch set nrkartakierowca = 'KK-1', kartadrogowa = 'KD-7' where id = %1").arg(id));
    }
    // A line of 'litry' (hundredths) of goods 'towar' drawn from the lots given.
    void linia(qint32 dok, qint32 lp, qint32 towar, const QList<QPair<qint32, qint32>> &partie)
    {
        const qint32 id = dok * 10 + lp;
        addTransactionLine(db(), {.ID = id, .Numer = dok, .PozTowID = towar, .TypDok = 3});
        // The position gets no quantity here; the litres expected at the service are those of the
        // lot draws below.
        addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .NaglDokRozchID = dok, .PozTowID = towar, .Lp = qint16(lp)});
        for (const auto &[partia, ilosc] : partie)
            exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (%1, %2, %3, %4)")
                     .arg(id * 10 + partia % 10)
                     .arg(partia)
                     .arg(id)
                     .arg(ilosc));
    }
    QList<VeritumSimulator::Wywolanie> calls() { return sim.wywolania(QStringLiteral("ZapiszTankowanieWlasne")); }
    // Reads a field of the nested record; NumerInstalacji and IdDokumentu stand outside it and are
    // read from the call directly.
    static QString f(const VeritumSimulator::Wywolanie &c, const char *field)
    {
        return c[QStringLiteral("TankowanieWlasne.") + QString::fromLatin1(field)];
    }
};

TEST_F(ErpFuellingsTest, EachLotOfAFuelLineGoesAsARecordWithTheLinesPosition)
{
    wydanie(10, 3, "12/2024");
    linia(10, 1, 1, {{601, 3000}, {602, 1000}});
    // The article is there to be skipped: three draws are seeded, yet two records are expected.
    linia(10, 2, 2, {{603, 100}});
    module()->ExpTankowania();
    const auto c = calls();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0][QStringLiteral("NumerInstalacji")], QStringLiteral("7"));
    EXPECT_EQ(c[0][QStringLiteral("IdDokumentu")], QStringLiteral("10"));
    QStringList lots;
    for (const auto &r : c)
        lots << f(r, "PozycjaDokumentu") + QLatin1Char(' ') + f(r, "Ilosc") + QLatin1Char(' ') + f(r, "CenaZakupuNetto");
    // Draws of 3000 and 1000 hundredths become 30 and 10 litres, each with the cost of its own
    // receipt line.
    EXPECT_EQ(lots, (QStringList{"1 30 5.1", "1 10 5.2"}));
    // The cuts: group 5, inventory number 10, driver 10, department 5.
    EXPECT_EQ(f(c[0], "TypDokumentuMagazynowego"), QStringLiteral("WZ"));
    EXPECT_EQ(f(c[0], "NumerDokumentu"), QStringLiteral("12"));
    EXPECT_EQ(f(c[0], "DataGodzinaTankowania"), QStringLiteral("20.05.2024 07:45"));
    EXPECT_EQ(f(c[0], "IndeksTowaru"), QStringLiteral("ON-1"));
    EXPECT_EQ(f(c[0], "Asortyment"), QStringLiteral("10101"));
    EXPECT_EQ(f(c[0], "JednostkaMiary"), QStringLiteral("l"));
    EXPECT_EQ(f(c[0], "NumerInwentarzowyPojazdu"), QStringLiteral("INW-000000"));
    EXPECT_EQ(f(c[0], "NumerRejestracyjnyPojazdu"), QStringLiteral("KR12345678901234AB"));
    EXPECT_EQ(f(c[0], "StanLicznikaPojazdu"), QStringLiteral("123456"));
    EXPECT_EQ(f(c[0], "NumerKartyPojazdu"), QStringLiteral("KARTA-AUTO"));
    EXPECT_EQ(f(c[0], "NumerKierowcy"), QStringLiteral("KIER-00000"));
    EXPECT_EQ(f(c[0], "NumerKartyKierowcy"), QStringLiteral("KK-1"));
    EXPECT_EQ(f(c[0], "NumerKartyDrogowej"), QStringLiteral("KD-7"));
    EXPECT_EQ(f(c[0], "NumerDzialu"), QStringLiteral("DZ-12"));
    // Two records were sent, but the map gets one row per document, with the header's ID 10 on
    // both the foreign and the own side.
    EXPECT_EQ(rows("select idtypobcy, idrecobcy, idtypwlasny, idrecwlasny, status from import"), "5 10 18 10 1");
    EXPECT_EQ(logLines("WSTankowania.log").value(0),
              QStringLiteral("--TANKOWANIA--IDDokumentu:10;DataGodzina:20.05.2024 07:45NrDokumentu:12;Lp:1;IndeksON-1;"
                             "Asortyment:10101;JMNazwa:l;Ilosc:30,00;CenaZakNetto:5,10;NrInw:INW-000000NrRej:KR12345678901234AB;"
                             "Licznik:123\u00A0456;KartaPojazdu:KARTA-AUTO;NrKierowcy:KIER-00000;KartaKierowcyKK-1;"
                             "KartaDrogowa:KD-7;Dzial:DZ-12  |10,3,1,0"));
    // Without clearing, the calls of the first run would still be counted below.
    sim.wyczysc();
    module()->ExpTankowania();
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(ErpFuellingsTest, ACorrectionReportsItsFuelNegativeAndDocumentsWithoutVehicleOrDriverNever)
{
    wydanie(20, 29, "WK 3/2024");
    // Value and unit price differ on purpose: 204 / 40 = 5.1 against cenajed 5. The expected 5.1
    // shows that the quotient wins when a quantity is present.
    exec(QStringLiteral("insert into nagldokprzych (id, typdok, dotyczydokid) values (700, 29, 20);"
                        "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, cenajed, zakupnetto, iloscpoksprz)"
                        " values (710, 700, 1, 1, 5, 204, 40)"));
    addBatch(db(), {.ID = 711, .PozTowId = 1, .PozDokPrzychId = 710, .Ilosc = Currency::fromInt(40)});
    // Both documents carry fuel from a valid lot, so the missing vehicle in 21 and the missing
    // driver in 22 are what keeps them out.
    wydanie(21, 3, "13/2024", 0, 1);
    linia(21, 1, 1, {{601, 1000}});
    wydanie(22, 3, "14/2024", 1, 0);
    linia(22, 1, 1, {{601, 1000}});
    module()->ExpTankowania();
    const auto c = calls();
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(f(c[0], "TypDokumentuMagazynowego"), QStringLiteral("WK"));
    EXPECT_EQ(f(c[0], "Ilosc"), QStringLiteral("-40"));
    EXPECT_EQ(f(c[0], "CenaZakupuNetto"), QStringLiteral("5.1"));
}

TEST_F(ErpFuellingsTest, APositionsFailureKeepsTheRunGoingATransportFailureEndsIt)
{
    wydanie(30, 3, "30/2024");
    linia(30, 1, 1, {{601, 1000}});
    linia(30, 2, 1, {{602, 1000}});
    wydanie(31, 4, "31/2024");
    linia(31, 1, 1, {{601, 500}});
    sim.skrypt(QStringLiteral("ZapiszTankowanieWlasne"), {W::fault(QStringLiteral("Brak pojazdu")), W::wynik(QStringLiteral("1")),
                                                           W::zamkniecie()});
    // Unlike ExpMag, this export does not pass the transport failure on to the caller; an
    // exception here would fail the test, and the log has to show it instead.
    module()->ExpTankowania();
    // The first position failed, the second went: the document is reported.
    EXPECT_EQ(calls().size(), 3);
    // One good position is enough for document 30 to get its row, so its failed line is not sent
    // again. Document 31 gets none and stays due.
    EXPECT_EQ(rows("select idrecwlasny from import where idtypobcy = 5"), "30");
    const QStringList log = logLines("WSTankowania.log");
    EXPECT_TRUE(log.contains(QStringLiteral("RemotableEksportTankowania :Brak pojazdu  |30,3,1,0"))) << log.join('\n').toStdString();
    // The anchor is needed because the names of the other two log entries also contain
    // EksportTankowania.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^EksportTankowania :"))).size(), 1);
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("GlownaPetlaEksportTankowania :")));

    sim.skrypt(QStringLiteral("ZapiszTankowanieWlasne"), {W::wynik(QStringLiteral("1"))});
    sim.wyczysc();
    module()->ExpTankowania();
    // The single call belongs to document 31, which shows that the broken connection did not mark
    // it as done.
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(calls()[0][QStringLiteral("IdDokumentu")], QStringLiteral("31"));
}

} // namespace
} // namespace vask::test
