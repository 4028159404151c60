// The head-office price variants: fuel lines priced from the exchange table
// in the test's own cluster, reached through the PostgreSQL ODBC driver as
// the head office's would be; the other lines as without the variants.
#include "exports/sectioned/sagerem.h"
#include "exports/sectioned/tessel3export.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "fuel/tesselsqlsupport.h"
#include "sectionedfixture.h"
#include "support/testvalues.h"

namespace vask::exports::sectioned {
namespace {

// Deliveries at the head office: DWD/1 50000.00 for 10000 l (5.0000 a
// litre), DWD/2 1000.00 with no real quantity, DWD/3 without its warehouse
// document. Receipts 1 (DWD/1, 9980 l of fuel and an oil), 2 (DWD/2, 250 l),
// 3 and 4 derived from 1 through their positions' DodID.
class CentralaSekcjeTest : public SekcjeTest
{
protected:
    void SetUp() override
    {
        SekcjeTest::SetUp();
        if (HasFatalFailure())
            return;
        // The log state is set up before the link and released after it, so it covers the link's
        // whole life.
        logState = std::make_unique<ScopedLogState>();
        exec(QStringLiteral("create schema wymiana;"
                            "create table wymiana.dwd (nrdok varchar(30) primary key, iloscreal numeric(18,4),"
                            " nrdokmag varchar(30), wartosc numeric(18,4));"
                            "insert into wymiana.dwd values ('DWD/1', 10000, 'MM/1', 50000), ('DWD/2', 0, 'MM/2', 1000),"
                            " ('DWD/3', 100, '', 400)"));
        const db::ConnectionParams p = database().params();
        // The link goes back to the test's own database. The last three values are filled in by
        // one call, so a percent sign with a digit inside a user name or password is not taken for
        // a marker.
        const QString polaczenie =
            QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5;")
                .arg(p.host)
                .arg(p.port)
                .arg(p.database, p.user, p.password.isEmpty() ? QStringLiteral("x") : p.password);
        ustaw(QStringLiteral("Redu3\\MSSQL"), "TableName", QStringLiteral("wymiana.dwd"));
        ustaw(QStringLiteral("Redu3\\MSSQL"), "ConnectString", Szyfr(polaczenie));
        ustaw(kDokumenty, "KodStacji", QStringLiteral("7"));
        jednostka(3, "l");
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("ON"), .JednSprzedID = 3, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Olej"), .JednSprzedID = 3, .TypPozTow = 2});
        przyjecie(1, "DWD/1");
        przyjecie(2, "DWD/2");
        przyjecie(3, "X/3");
        przyjecie(4, "X/4");
        // Fuel in hundredths: 9980 l at 4.90 locally, 250 l; oil 10 at 3.00.
        poz(101, 1, 13, "998000", "48902", 0);
        poz(102, 1, 11, "10", "30", 0);
        poz(201, 2, 13, "25000", "1200", 0);
        // DodID builds a chain of two steps: 401 comes from 301, which comes from 101, the fuel of
        // delivery DWD/1. Both derived positions cost 4.90 a litre locally (490 for 100 litres).
        poz(301, 3, 13, "10000", "490", 101);
        poz(401, 4, 13, "10000", "490", 301);
        // The link gets its table name and connect string through reg, so both settings must be
        // written before it is built. Its messages are collected in bledy and shown if the
        // connection fails.
        link = std::make_unique<fuel::TdmTesselSQLSupport>(reg.get(), [this](const QString &t) { bledy << t; });
        ASSERT_TRUE(link->Polaczony()) << bledy.join('|').toStdString();
    }
    void TearDown() override
    {
        // The link was given a plain pointer to reg and must go before the base tear-down destroys
        // it.
        link.reset();
        logState.reset();
        SekcjeTest::TearDown();
    }
    void przyjecie(qint32 id, const char *nrWZ)
    {
        // The paper number in odbiorcadok is what ties a receipt to a row of the exchange table:
        // "DWD/1" is looked up there as nrdok.
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok, data, kontrahid) values"
                            " (%1, 5, 'PZ/%1', '%2', '%3', 0)")
                 .arg(id)
                 .arg(QString::fromLatin1(nrWZ), kWOkresie.toString(Qt::ISODate)));
    }
    void poz(qint32 id, qint32 naglowek, qint32 towar, const char *ilosc, const char *wart, qint32 dodID)
    {
        const bool paliwo = towar == 13;
        // Fuel is stored in hundredths, and only iloscpoksprz is divided back: 998000 / 100 = 9980
        // litres, against 10 / 1 for oil. PostgreSQL divides whole numbers without a remainder, so
        // whole fuel quantities should be multiples of 100.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
                            " iloscpok, iloscpoksprz, vatprocent, vatsymbol, jedsprzid, lp, dodid)"
                            " values (%1, %2, %3, %4, %4, 0, %5, %4, %4 / %6, 2300, 1, 3, 1, %7)")
                 .arg(id)
                 .arg(naglowek)
                 .arg(towar)
                 .arg(QString::fromLatin1(ilosc), QString::fromLatin1(wart))
                 .arg(paliwo ? 100 : 1)
                 .arg(dodID));
        // The batch takes the id of its position, so a test can name batch 401 and mean the goods
        // received as position 401.
        test::addBatch(db(), {.ID = id, .PozTowId = towar, .PozDokPrzychId = id,
                              .DataPowstania = test::DT(QStringLiteral("2024-03-01")), .MagazynId = 1});
    }
    // An internal issue drawing 'ilosc' (hundredths for fuel) from batch 'partia'.
    void rw(qint32 id, qint32 towar, qint32 partia, const char *ilosc)
    {
        exec(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, dotyczytypdok)"
                            " values (%1, 4, 'RW%1', '%2', 0, 0)")
                 .arg(id)
                 .arg(kWOkresie.toString(Qt::ISODate)));
        liniaParagonu({.ID = id, .Numer = id, .PozTowID = towar, .Data = kWOkresie, .TypDok = 4, .JedSprzedID = 3});
        // The quantity of 1 is only a filler; the expected amounts follow the batch draw below.
        test::addSalesPosition(db(), {.PozTransakcID = id, .NaglDokRozchID = id, .PozTowID = towar, .Ilosc = C("1"),
                                      .VatWartProc = 2300, .VatSymbol = 1, .JedSprzedId = 3});
        exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (0, %1, %2, %3)")
                 .arg(id)
                 .arg(partia)
                 .arg(QString::fromLatin1(ilosc)));
    }
    template <class S>
    QStringList sekcja(bool centrala)
    {
        S s(env);
        s.DataOd = kOd;
        s.DataDo = kDo;
        // The check depends on the template parameter, so a section without a Centrala member
        // still compiles and simply ignores the argument. For one that has the member, a null link
        // stands for local prices.
        if constexpr (requires { s.Centrala; })
            s.Centrala = centrala ? link.get() : nullptr;
        return linie(s);
    }
    static QStringList zaczynajace(const QStringList &l, const char *poczatek)
    {
        QStringList w;
        for (const QString &x : l)
            if (x.startsWith(QString::fromUtf8(poczatek)))
                w << x;
        return w;
    }

    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<fuel::TdmTesselSQLSupport> link;
    QStringList bledy;
};

TEST_F(CentralaSekcjeTest, ReceiptsPricedAtTheHeadOffice)
{
    // Receipts 3 and 4 carry the papers X/3 and X/4, which have no row in the exchange table, so
    // only the two receipts with a delivery of their own are left.
    exec(QStringLiteral("delete from pozdokprzych where nagldokprzychid in (3, 4); delete from nagldokprzych where id in (3, 4)"));
    const QStringList l = sekcja<TSagePZRem>(true);
    // 9980 l at 5.0000; 250 l of a delivery without a real quantity at
    // 1000.00 / 250; the oil as received.
    EXPECT_EQ(zaczynajace(l, "cena =").join('|').toStdString(),
              "cena =3.000000|cena =5.000000|cena =4.000000");
    // 9980 litres at 50000 / 10000 = 5.0000 make 49900, where the local value is 48902.
    EXPECT_TRUE(l.contains(QStringLiteral("przychod =49900.000000")));
    EXPECT_TRUE(l.contains(QStringLiteral("przychod =1000.000000")));
    // Non-fuel lines byte for byte as without the variants.
    const QStringList bez = sekcja<TSagePZ>(false);
    // The slice starts three lines before the oil's code and takes 31 lines. A missing oil gives
    // an empty list, and the separate check for emptiness keeps two empty lists from passing as
    // equal.
    const auto olej = [](const QStringList &x) {
        const qsizetype i = x.indexOf(QStringLiteral("kod =Olej"));
        return i < 0 ? QStringList() : x.mid(i - 3, 31);
    };
    EXPECT_FALSE(olej(l).isEmpty());
    EXPECT_EQ(olej(l), olej(bez));
}

TEST_F(CentralaSekcjeTest, IssuesFollowTheChainToTheFirstDelivery)
{
    rw(501, 13, 101, "4000");   // 40 l of DWD/1
    rw(502, 13, 201, "4000");   // DWD/2 has no real quantity: 0
    rw(503, 13, 401, "1000");   // 401 -> 301 -> 101: DWD/1
    rw(504, 11, 102, "1");      // oil: as without the variants
    const QStringList l = sekcja<TSageRWRem>(true);
    // Each issue writes its amount twice. The fuel ones are 40 x 5.00 = 200, 0 for DWD/2 and 10 x
    // 5.00 = 50. A delivery without a real quantity thus gives 0 in an issue, although the receipt
    // section prices it by the received litres.
    EXPECT_EQ(zaczynajace(l, "rozchod =").join('|').toStdString(),
              "rozchod =200.000000|rozchod =200.000000|"
              "rozchod =0.000000|rozchod =0.000000|"
              "rozchod =50.000000|rozchod =50.000000|"
              "rozchod =3.000000|rozchod =3.000000");
    const QStringList bez = sekcja<TSageRW>(false);
    // Skipping six lines passes over the three fuel issues, two lines each, and leaves the oil for
    // comparison.
    EXPECT_EQ(zaczynajace(bez, "rozchod =").mid(6).join('|').toStdString(), "rozchod =3.000000|rozchod =3.000000");
}

TEST_F(CentralaSekcjeTest, ALinkBackToAVisitedPositionFailsTheRun)
{
    // The links now run 401, 301 and back to 401. The error names 301, the position whose link
    // leads to one already visited; without that stop the walk would never end.
    exec(QStringLiteral("update pozdokprzych set dodid = 401 where id = 301"));
    rw(503, 13, 401, "1000");
    try {
        sekcja<TSageRWRem>(true);
        ADD_FAILURE() << "no error for the loop";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Zapętlone powiązanie pozycji przyjęcia 301 !"));
    }
}

TEST_F(CentralaSekcjeTest, PriceOnlyFuelCorrectionCountsNothing)
{
    // The quantity stays at 998000 and only the local value moves, from 40000 to 48902. At the
    // head office's 5.00 both sides are equal and the difference is 0, while the section with
    // local prices still shows one.
    exec(QStringLiteral("delete from pozdokprzych where id <> 101;"
                        " insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data) values (70, 1, 'K1', '%1');"
                        " insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, zakupnetto, iloscprzedk)"
                        " values (0, 70, 101, 40000, 998000)")
             .arg(kWOkresie.toString(Qt::ISODate)));
    const QStringList l = sekcja<TSagePZKorRem>(true);
    EXPECT_TRUE(l.contains(QStringLiteral("przychod =0.0000")));
    EXPECT_EQ(zaczynajace(l, "cena =").join('|').toStdString(), "cena =5.000000|cena =5.000000");
    EXPECT_FALSE(sekcja<TSagePZKor>(false).contains(QStringLiteral("przychod =0.0000")));
}

// A receipt's fuel batch at the head office's price, by the batch's first
// delivery; a price-only sales line of oil as without the variants.
TEST_F(CentralaSekcjeTest, SalesBatchesOfFuelPricedAtTheHeadOffice)
{
    const qint32 gotowka = forma("GOTÓWKA", 1);
    liniaParagonu({.ID = 601, .Numer = 1, .PozTowID = 13, .Data = kWOkresie, .TypDok = 12, .JedSprzedID = 3}, gotowka);
    // The sale itself is 40 litres at 6.00, or 240.00. The value checked below is the purchase
    // side, so it must depend on the batch alone.
    test::addSalesPosition(db(), {.PozTransakcID = 601, .PozTowID = 13, .Ilosc = C("4000"), .VatWartProc = 2300,
                                  .VatSymbol = 1, .CenaJed = 600, .JedSprzedId = 3, .Kwota = 24000});
    exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (0, 601, 401, 4000)"));
    const auto wartosc = [this](bool centrala) {
        const QStringList l = centrala ? sekcja<TSageParZbRem>(true) : sekcja<TSageParZb>(false);
        return zaczynajace(l, "wartoscWp =").join('|').toStdString();
    };
    // 401 -> 301 -> 101 is delivery DWD/1: 40 l at 5.0000; locally 4.90.
    EXPECT_EQ(wartosc(true), "wartoscWp =200.000000");
    // The local price comes from batch 401 itself: 490 / 100 = 4.90, and 40 litres make 196.
    EXPECT_EQ(wartosc(false), "wartoscWp =196.000000");
}

// The link's errors end the run: no file.
TEST_F(CentralaSekcjeTest, MissingDeliveriesEndTheRunWithoutAFile)
{
    struct Przypadek
    {
        const char *nrWZ, *blad;
    };
    // DWD/9 has no row at all. DWD/3 has one with a quantity and a value, but its nrdokmag is
    // empty, and that is reported as a missing book value.
    for (const Przypadek &p : {Przypadek{"DWD/9", "Brak DWD o numerze DWD/9 w tabeli wymiany !"},
                               Przypadek{"DWD/3", "Brak wartości księgowej dla DWD o numerze DWD/3 w tabeli wymiany !"}}) {
        SCOPED_TRACE(p.nrWZ);
        exec(QStringLiteral("update nagldokprzych set odbiorcadok = '%1' where id = 1").arg(QString::fromLatin1(p.nrWZ)));
        ASSERT_TRUE(reg->WriteBool(kRedu3, QStringLiteral("CenaZakupuZdalnie"), true));
        TeTessel3Export e(env);
        e.DataOd = kOd;
        e.DataDo = kDo;
        e.SetDir(katalog.path());
        e.FileName = QStringLiteral("a.txt");
        // The export is given no link here, only the setting for remote prices and a receiver for
        // the link's messages, so the whole run from RunDokEksport on is tested.
        e.LogCentrali = [this](const QString &t) { bledy << t; };
        try {
            e.RunDokEksport();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &err) {
            EXPECT_EQ(QString::fromUtf8(err.what()), QString::fromUtf8(p.blad));
        }
        // Both cases use the same file name, so the file must be absent after each of them, even
        // as a partly written one.
        EXPECT_FALSE(QFile::exists(katalog.filePath(QStringLiteral("a.txt"))));
    }
}

} // namespace
} // namespace vask::exports::sectioned
