// The stock turnover at sales prices (template 209): the gross stock value,
// the sale queries' four sums and their companions, the corrections, the
// receipt return, the extraordinary issues and the balance; the dialog.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/bilmagdoksprz.h"
#include "reports/stock/ui/fbilmagdok.h"

#include "core/ui/actionopeners.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime bsChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Coffee at 5.00, a car wash at 20.00, a hot dog (composite) at 8.00. In
// March: coffee received at the very start, an invoice of all three with a
// discount on the coffee, its quantity correction (one coffee less at a
// larger discount, and a position replacing nothing), a receipt return, a
// till receipt, an RN without and one with a transaction type, a price rise.
class BilMagDokSprzTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterBilMagDokSprz();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        BilMagDokEnv().SymbolStacji = [] { return QStringLiteral("kt01"); };
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Mycie"), .TypPozTow = 8});
        test::addGoods(db(), {.ID = 14, .Nazwa = QStringLiteral("Hot-dog"), .TypPozTow = 128});
        exec(QStringLiteral(
            "insert into nagldokprzych (id, typdok, data) values (1, 5, '2024-03-01 00:00');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenasprzed) values (1, 1, 11, 500);"
            "insert into pozmag (id, poztowid, pozdokprzychid, iloscpoczatkowa, datapowstania) values "
            "(101, 11, 1, 10, '2024-03-01 00:00');"
            "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, cenajedn) values "
            "(1, 1, 11, '2024-03-05 10:00', 1, 2, 500), (2, 2, 12, '2024-03-05 10:00', 1, 1, 2000),"
            "(3, 3, 14, '2024-03-05 10:00', 1, 1, 800), (4, 4, 11, '2024-03-08 10:00', 18, 1, 500),"
            "(5, 5, 11, '2024-03-09 10:00', 18, 2, 500), (6, 6, 11, '2024-03-10 10:00', 12, 1, 500);"
            "insert into nagldokrozch (id, typdok, typtransakcji, dotyczytypdok, dotyczydokid, data, datasprzedazy,"
            " standokumentu) values "
            "(1, 1, null, 0, 0, '2024-03-05 10:00', null, 0), (2, 10, null, 0, 1, '2024-03-06 10:00', null, 2048),"
            "(3, 17, null, 0, 0, '2024-04-01 10:00', '2024-03-07 10:00', 0),"
            "(4, 18, null, 0, 0, '2024-03-08 10:00', null, 0), (5, 18, 'MN', 0, 0, '2024-03-09 10:00', null, 0);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, cenajednprzedrabatem, kwota, dodid) values "
            "(11, 1, 1, 11, 2, 500, 900, 0), (12, 1, 2, 12, 1, 2000, 2000, 0), (13, 1, 3, 14, 1, 800, 800, 0),"
            "(21, 2, 0, 11, 1, 500, 350, 11), (22, 2, 0, 11, 3, 500, 1500, 0),"
            "(31, 3, 0, 11, 1, 500, 500, 0), (41, 4, 4, 11, 1, 500, 500, 0), (51, 5, 5, 11, 2, 500, 1000, 0),"
            "(61, 0, 6, 11, 1, 500, 500, 0);"
            "insert into naglprzec (id, data) values (1, '2024-03-15 10:00');"
            "insert into pozprzec (id, naglid, poztowid, ilosc, cenaold, cenanew) values (1, 1, 11, 4, 500, 600)"));
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QString wydruk()
    {
        TPTSBilMagDokSprz p{bsChwila("2024-03-31T23:59:59"), bsChwila("2024-03-01T00:00:00")};
        plik = katalog.filePath(QStringLiteral("bilmagdoksprz.PRT"));
        return test::WypelnijRaport(kBilMagDokSprz, &p, plik);
    }

    // The amounts after the label on its line.
    static QString kwotyPrzy(const QString &t, const QString &etykieta)
    {
        for (QString l : t.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(etykieta + QLatin1Char(' ')))
                return l.replace(QChar(0x00A0), QLatin1Char(' ')).mid(44).simplified();
        return QStringLiteral("(brak)");
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(BilMagDokSprzTest, SalesWithTheirCompanionsAndTheBalance)
{
    const QString t = wydruk();
    const struct
    {
        const char *etykieta;
        const char *kwoty;
    } cases[] = {
        // The coffee received at the start is the period's, not the opening's.
        {"Stan początkowy", "0,00"},
        {"PZ - przyjęcia od dostawców", "50,00"},
        // Only the RN with a transaction type.
        {"RN - rozchody nadzwyczajne", "10,00"},
        // One coffee less at a larger discount; the position replacing
        // nothing adds nothing. Its companions print its own sums.
        {"Korekty faktur", "5,00 0,50 0,00 0,00"},
        {"Faktury", "10,00 1,00 20,00 8,00"},
        // The return prints positive and raises the balance.
        {"Zwroty paragonów", "5,00 0,00 0,00 0,00"},
        {"Paragony", "5,00 0,00 0,00 0,00"},
        {"Przeceny w górę", "4,00"},
        {"Przeceny w dół", "0,00"},
        // 4 + 50 - (10 + 5 + 10 + 5): the lines sold at their price.
        {"Stan końcowy", "24,00"},
        // 24 - (0 + 50 - 10 + 5 - 10 + 5 - 5 + 4)
        {"Różnica", "-15,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kwotyPrzy(t, QString::fromUtf8(c.etykieta)).toStdString(), c.kwoty) << c.etykieta << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Stacja: KT01"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Sporządził: Anna Żak")));
    test::PorownajZWzorcem(t, "209_bilmagdoksprz");
}

// The gross stock around a snapshot: its gross, and after its moment the
// price changes, receipts and sales; a sale stamped at the moment is in it.
TEST_F(BilMagDokSprzTest, GrossStockAroundASnapshot)
{
    exec(QStringLiteral("insert into nagstanmag (id, data) values (1, '2024-03-05 10:00');"
                        "insert into stany (stanyid, naglid, poztowid, ilosc, brutto) values (1, 1, 11, 8, 40)"));
    const struct
    {
        const char *chwila;
        const char *wartosc;
    } cases[] = {
        {"2024-03-05T09:59:59", "50.0000"}, {"2024-03-05T10:00:00", "40.0000"}, {"2024-03-31T23:59:59", "24.0000"}};
    for (const auto &c : cases)
        EXPECT_EQ(StanMagBruttoWartosc(db(), bsChwila(c.chwila)).toDecimalString().toStdString(), c.wartosc) << c.chwila;
}

// The other sums: a returned position named twice counts once, MM- counts
// services as goods, a WZ correction goes by its own cash bit, an RW
// correction by its kind.
TEST_F(BilMagDokSprzTest, OtherQueriesCountTheirPositions)
{
    exec(QStringLiteral(
        "insert into nagldokprzych (id, typdok, typtransakcji, data) values (2, 19, 'IP', '2024-03-02 00:00');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenasprzed) values (2, 2, 11, 500), (3, 1, 11, 500);"
        "insert into pozmag (id, poztowid, pozdokprzychid, iloscpoczatkowa, datapowstania) values "
        "(102, 11, 2, 2, '2024-03-02 00:00');"
        "insert into naglkorprzych (naglkorprzychid, data) values (1, '2024-03-20 10:00');"
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid) values (1, 1, 1, 91), (2, 1, 3, 91);"
        "insert into nagldokrozch (id, typdok, typtransakcji, dotyczytypdok, dotyczydokid, data, standokumentu) values "
        "(6, 18, 'IW', 0, 0, '2024-03-21 10:00', 0), (7, 3, null, 0, 0, '2024-03-22 10:00', 16777216),"
        "(8, 29, null, 0, 7, '2024-03-23 10:00', 2048), (9, 4, null, 0, 0, '2024-03-24 10:00', 0),"
        "(10, 30, null, 0, 9, '2024-03-25 10:00', 2048);"
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, cenajednprzedrabatem, kwota, dodid) values "
        "(91, 0, 11, 2, 500, 1000, 0), (62, 6, 12, 1, 2000, 2000, 0), (71, 7, 11, 3, 500, 1500, 0),"
        "(81, 8, 11, 1, 500, 500, 71), (92, 9, 11, 2, 500, 1000, 0), (101, 10, 11, 1, 500, 500, 92)"));
    using R = RuchBilMagSprz;
    const struct
    {
        R ruch;
        int typDok;
        const char *brutto;
    } cases[] = {
        {R::MMPlus, 0, "10.0000"},       {R::PZKor, 0, "-10.0000"},         {R::MMMinus, 0, "20.0000"},
        {R::WZGotowka, 0, "15.0000"},    {R::WZ, 0, "0.0000"},              {R::WZKor, 0, "-10.0000"},
        {R::WZKorGotowka, 0, "0.0000"},  {R::DokRozch, 4, "10.0000"},       {R::DokRozchKor, 30, "-5.0000"},
        {R::PN, 0, "0.0000"},
    };
    TBilMagDokSprz dm(db());
    for (const auto &c : cases)
        EXPECT_EQ(dm.Ruch(c.ruch, bsChwila("2024-03-01T00:00:00"), bsChwila("2024-03-31T23:59:59"), c.typDok)
                      .SprzedazBrutto.toDecimalString()
                      .toStdString(),
                  c.brutto)
            << int(c.ruch);
}

TEST_F(BilMagDokSprzTest, AsPdfEveryColumnWhole)
{
    wydruk();
    const QString pdf = katalog.filePath(QStringLiteral("bilmagdoksprz.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/209_bilmagdoksprz.pdf"));
    const QString t = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"OBRÓT MAGAZYNOWY W CENACH SPRZEDAŻY BRUTTO", "Wartość brutto Rabat Usługi Złożone",
                          "Faktury - 10,00 1,00 20,00 8,00", "Stan końcowy 24,00", "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

class BilMagDokSprzHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *w, const QString &, bool) override { okno = qobject_cast<TFBilMagDokSprz *>(w); }
    QWidget main;
    TFBilMagDokSprz *okno = nullptr;
};

TEST_F(BilMagDokSprzTest, DialogHandsThePeriod)
{
    test::RecordedOpeners openers;
    RegisterStockReportOpeners(openers);
    BilMagDokSprzHost host;
    ActionCall call{QStringLiteral("acBilMagDokSprz"), 0, host};
    ASSERT_TRUE(openers.Has(call.action));
    openers.Of(call.action)(call);
    ASSERT_NE(host.okno, nullptr);
    TFBilMagDokSprz &d = *host.okno;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Obrót magazynowy w cenach sprzedaży"));
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kBilMagDokSprz);
    EXPECT_EQ(static_cast<const TPTSBilMagDokSprz *>(rec)->DataOd, d.DataOd());
    EXPECT_EQ(static_cast<const TPTSBilMagDokSprz *>(rec)->DataDo, d.DataDo());
    delete host.okno;
}

} // namespace
