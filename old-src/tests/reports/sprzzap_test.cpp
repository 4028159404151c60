// The sales and stock statement of a daily report (templates 54 to 57):
// the shop and fuel sides with their owners, the report's period to the
// second, goods without a stock row, the groups, and Open's codes.

#include "reports/stock/sprzzap.h"

#include "db/session/odacdbmanager.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Fills a test database with daily reports, goods, one stock snapshot and sales, prints the
// statement for a chosen report and compares its text, its PDF and its return codes with fixed
// expectations. The fixture sets up the database, the manager, the print manager, the templates
// and the heading fields before it adds rows, and takes them down in reverse. A test picks a
// template number and a parameter record and passes them through wydruk for the text or kod for
// the bare code. DBManager and SprzZapPola are globals that point into the running fixture, so
// both are reset before it goes away.
QDateTime szChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Daily report 7 (1 March 06:00 to 2 March 06:00) with its snapshot 70;
// report 8 without one. Shop goods of owner 0: coffee (group Napoje, sold
// and in stock), bars (group Słodycze, sold at the report's very end, no
// stock row), water (sold a second after the end only); motor oil of
// owner 1 sold in the shop. Fuel side: diesel of owner 1 sold and in stock,
// LPG of owner 0 sold.
class SprzZapTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the lines below would still run, on a database that was not set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        DodajWzorceSprzZap(*TemplateFactory());
        SprzZapPola() = {[] { return QStringLiteral("Stacja Pod Lipą"); }, [] { return QStringLiteral("Kutno"); },
                         [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addD5Header(db(), {.ID = 7, .Numer = QStringLiteral("7/2024"), .DataOd = szChwila("2024-03-01T06:00:00"),
                                 .DataDo = szChwila("2024-03-02T06:00:00"), .TypRap = 1});
        test::addD5Header(db(), {.ID = 8, .Numer = QStringLiteral("8/2024"), .DataOd = szChwila("2024-03-02T06:00:00"),
                                 .DataDo = szChwila("2024-03-03T06:00:00"), .TypRap = 1});
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values"
                            " (1, 1, 'Napoje', 1, '01'), (2, 1, 'Słodycze', 1, '02'), (3, 1, 'Oleje', 2, '03')"));
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Autogaz LPG"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 20, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2, .GrupaId = 1});
        test::addGoods(db(), {.ID = 21, .Nazwa = QStringLiteral("Baton"), .TypPozTow = 2, .GrupaId = 2});
        test::addGoods(db(), {.ID = 22, .Nazwa = QStringLiteral("Woda"), .TypPozTow = 2, .GrupaId = 1});
        test::addGoods(db(), {.ID = 23, .Nazwa = QStringLiteral("Olej silnikowy"), .TypPozTow = 2, .GrupaId = 3});
        // Owner 1 is diesel (10) and motor oil (23), owner 0 the rest. Prices are in grosze and
        // fuel quantities in hundredths of a litre, so 50000 of diesel at 649 prints as 500,00
        // worth 3 245,00, while 12 coffees at 1000 are 12 pieces worth 120,00.
        exec(QStringLiteral(
            "update poztow set wlascicielid = case when id in (10, 23) then 1 else 0 end;"
            "insert into nagstanmag (id, data, typrap, rapid) values (70, '2024-03-02 06:00', 1, 7);"
            "insert into pozmag (id, poztowid, cenasprzedazy) values (100, 10, 649), (200, 20, 1000), (230, 23, 3500);"
            "insert into stany (stanyid, naglid, poztowid, pozmagid, ilosc) values"
            " (1, 70, 10, 100, 50000), (2, 70, 20, 200, 12), (3, 70, 23, 230, 4)"));
        sprzedaz(1, 20, "2024-03-01T10:00:00", 3, 1000, true);
        sprzedaz(2, 21, "2024-03-02T06:00:00", 1234, 250, true);
        sprzedaz(3, 22, "2024-03-02T06:00:01", 1, 300, true);
        // Owner and table point to different sides here: motor oil has owner 1 but goes to the
        // shop tables, and LPG below has owner 0 but goes to the fuel tables. Neither sale shows
        // up in an expected list.
        sprzedaz(4, 23, "2024-03-01T11:00:00", 1, 3500, true);
        sprzedaz(5, 10, "2024-03-01T12:00:00", 10000, 649, false);
        sprzedaz(6, 11, "2024-03-01T12:30:00", 2000, 329, false);
    }
    void TearDown() override
    {
        // The heading fields hold a pointer to zegar, a member of this fixture. DBManager is set
        // to null before the manager closes, and the base goes last because the manager is
        // attached to its database.
        SprzZapPola() = {};
        DonePrintManager();
        db::DBManager = nullptr;
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    // A sale is two linked rows: the transaction line, which carries the time, and a sales
    // position numbered 100 + id that refers to it, so sale 2 gets position 102. One flag picks
    // both tables, which keeps the pair on the same side.
    void sprzedaz(qint32 id, qint32 towar, const char *data, qint64 ilosc, qint32 cena, bool sklep)
    {
        test::addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = towar, .Data = szChwila(data),
                                        .Ilosc = Currency::fromInt(ilosc), .CenaJedn = cena},
                                 sklep ? QStringLiteral("poztrsprz") : QStringLiteral("poztrsprzcpn"));
        test::addSalesPosition(db(), {.ID = 100 + id, .PozTransakcID = id, .PozTowID = towar,
                                      .Ilosc = Currency::fromInt(ilosc), .CenaJed = cena},
                               sklep ? QStringLiteral("pozdokrozch") : QStringLiteral("pozdokrozchcpn"));
    }

    // The record is taken by value, so a test can pass a braced list and the printer still gets an
    // address. WypelnijRaport expects code 0, so this suits only prints that should succeed.
    QString wydruk(quint16 id, TPTSSprzZap p)
    {
        return test::WypelnijRaport(id, &p, katalog.filePath(QStringLiteral("sprzzap%1.PRT").arg(id)));
    }

    // Calls the printer directly, because WypelnijRaport would fail the test on a code other than
    // 0.
    int kod(quint16 id, TPTSSprzZap p)
    {
        QString plik = katalog.filePath(QStringLiteral("kod.PRT"));
        return TemplatePrinter()->PrintToFile(id, &p, plik, QString());
    }

    // The goods lines: their number and name first.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        // A goods line has a digit of its number at index 4 and a comma in its figures. The size
        // test comes first to keep at(4) in range.
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.size() > 6 && l.at(4).isDigit() && l.contains(QLatin1Char(',')))
                out << l.simplified();
        return out;
    }

    db::TOraDBManager manager;
    QTemporaryDir katalog;
    // Fixed because the date is printed: the PDF test expects it as 02032024.
    test::ManualClock zegar{QDateTime(QDate(2024, 3, 2), QTime(7, 30))};
};

TEST_F(SprzZapTest, ShopSideGoodsListAgainstTheGoldenFile)
{
    const QString t = wydruk(54, {7, 0, 0, true});
    test::PorownajZWzorcem(t, "sprzzap_sklep");
    // Bars sold at the report's end count and have no stock row; water sold
    // a second later is left out; motor oil of owner 1 never on this side.
    EXPECT_EQ(linie(t).join('|').toStdString(),
              "1 Baton 1'234,000 3 085,00 0,000 0,00|2 Kawa 3,000 30,00 12,000 120,00");
}

TEST_F(SprzZapTest, FuelSideTakesOnlyOwnerOneAndLitres)
{
    // Motor oil shows no sale, as its only one sits in the shop tables, but its stock counts: 4 at
    // 35,00 make 140,00. Diesel sold is 10000 hundredths, 100,00 l at 6,49, hence 649,00.
    EXPECT_EQ(linie(wydruk(55, {7, 0, 0, false})).join('|').toStdString(),
              "1 Olej napędowy ON 100,00 649,00 500,00 3 245,00|2 Olej silnikowy 0,000 0,00 4,000 140,00")
        << "LPG of owner 0 left out; the motor oil of owner 1 by its stock";
}

TEST_F(SprzZapTest, ByGroupsWithSubtotals)
{
    const QString t = wydruk(56, {7, 1, 0, true});
    test::PorownajZWzorcem(t, "sprzzap_grupy");
}

TEST_F(SprzZapTest, AsPdfEveryColumnWhole)
{
    TPTSSprzZap p{7, 1, 0, true};
    const QString plik = katalog.filePath(QStringLiteral("sprzzap_pdf.PRT"));
    test::WypelnijRaport(56, &p, plik);
    const QString pdf = katalog.filePath(QStringLiteral("sprzzap.pdf"));
    // The PDF is made from the .PRT file, so the print above has to come first.
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/56_sprzzap.pdf"));
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Ilość sprzed. Wart. sprzed. Ilość zapasu Wart. zapasu", "Stacja Pod Lipą", "Kutno: 02032024",
                          "raportu D5 nr 7/2024", "1 Baton 1'234,000 3 085,00 0,000 0,00", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(SprzZapTest, OpenCodes)
{
    // The record holds the report, the kind of selection, the selected id and the side. Kind 4
    // selects a group and 7 a goods item. Code 8 means the report does not exist, 10 that it has
    // no row in nagstanmag, and 11 that the selected id was not found; the last two cases repeat
    // both selections with ids that exist.
    const struct
    {
        const char *nazwa;
        TPTSSprzZap p;
        int kod;
    } cases[] = {
        {"unknown report", {99, 0, 0, true}, 8},
        {"report without a snapshot", {8, 0, 0, true}, 10},
        {"unknown group", {7, 4, 77, true}, 11},
        {"unknown goods item", {7, 7, 777, true}, 11},
        {"one goods item", {7, 7, 20, true}, 0},
        {"one group", {7, 4, 1, true}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(kod(57, c.p), c.kod);
    }
}

} // namespace
