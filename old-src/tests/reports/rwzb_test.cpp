// The summary RW and WZ consumption statement (templates 95 and 150): the
// documents and positions it sums, the distance and fuel between readings,
// the figures of a line without a vehicle and the WZ variant.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/rwzb.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime rwzbChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// WX1 (Volvo) in March: RW at 10000 km (40 l), a corrected RW at 10400
// (30 l), a cancelled one at 10500, an RW at 10800 whose only position a
// correction zeroed, an April RW at 11000; an RW of 10 l without a vehicle
// (reading 500); a WZ at 10200 (25 l). Every litre from a batch at 5 zł.
class RapRWZbTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapRWZb();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, indtow, typpoztow) values (10, 'ON', 'P-ON', 1);"
            "insert into miary (id, nazwa) values (1, 'l');"
            "insert into bomarka (id, markanazwa) values (1, 'Volvo');"
            "insert into auto (id, nrrej, nrinw, markaid) values (1, 'WX1', 'I-1', 1);"
            "insert into pozdokprzych (id, zakupnetto, iloscpoksprz) values (1, 500, 100);"
            "insert into pozmag (id, pozdokprzychid) values (1, 1);"
            "insert into nagldokrozch (id, typdok, nrdok, data, idauto, licznikkm, standokumentu) values "
            "(1, 4, 'RW/1', '2024-03-05 10:00', 1, 10000, 0), (2, 4, 'RW/2', '2024-03-10 10:00', 1, 10400, 4),"
            "(3, 4, 'RW/3', '2024-03-12 10:00', 1, 10500, 1), (4, 4, 'RW/4', '2024-03-15 10:00', null, 500, 0),"
            "(5, 4, 'RW/5', '2024-03-20 10:00', 1, 10800, 0), (6, 4, 'RW/6', '2024-04-01 10:00', 1, 11000, 0),"
            "(7, 3, 'WZ/1', '2024-03-08 10:00', 1, 10200, 0);"
            "insert into poztrsprz (id, typdok) values (101, 4), (102, 4), (103, 4), (104, 4), (105, 4), (107, 4), (108, 3);"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztransakcid, jedsprzedid, ilosc, dotyczypozid) values "
            "(1, 1, 10, 101, 1, 4000, null), (2, 2, 10, 102, 1, 3000, null), (3, 3, 10, 103, 1, 1000, null),"
            "(4, 4, 10, 104, 1, 1000, null), (5, 5, 10, 105, 1, 2000, null), (6, 5, 10, null, 1, 0, 5),"
            "(7, 6, 10, 107, 1, 1000, null), (8, 7, 10, 108, 1, 2500, null);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
            "(1, 101, 1, 4000), (2, 102, 1, 3000), (3, 103, 1, 1000), (4, 104, 1, 1000), (5, 105, 1, 2000),"
            " (7, 107, 1, 1000), (8, 108, 1, 2500)"));
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QString wydruk(bool wz, const char *od = "2024-03-01T00:00:00")
    {
        TPSRWZb p;
        p.DataOd = rwzbChwila(od);
        p.DataDo = rwzbChwila("2024-03-31T23:59:00");
        p.WZ = wz;
        p.RW = !wz;
        plik = katalog.filePath(QStringLiteral("rwzb.PRT"));
        return test::WypelnijRaport(wz ? kRapWZZbZuzycie : kRapRWZb, &p, plik);
    }

    static QStringList linie(const QString &t, const char *od, const char *do_)
    {
        QStringList out;
        const QString c = t.section(QString::fromUtf8(od), 1).section(QString::fromUtf8(do_), 0, 0);
        for (const QString &l : c.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty() && !l.startsWith(QStringLiteral("---")) && !l.contains(QStringLiteral("Cena/km")))
                out << l.simplified();
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(RapRWZbTest, VehicleAndArticleLines)
{
    const QString t = wydruk(false);
    // WX1: 40 l over 400 km, 30 l over 400 km (the corrected RW counts, the
    // cancelled reading does not), the zeroed position's reading 200 km on
    // with no fuel: 70 l per 1000 km. Without a vehicle: no distance.
    EXPECT_EQ(linie(t, "WEDŁUG POJAZDÓW", "WEDŁUG TOWARÓW").join('\n').toStdString(),
              "1 P-ON ON l 10,000 50,0000 5,00 0 0,00 0,000\n"
              "2 I-1 WX1 Volvo P-ON ON l 70,000 350,0000 5,00 1 000 7,00 0,005")
        << t.toStdString();
    EXPECT_EQ(linie(t, "WEDŁUG TOWARÓW", "Razem wartość").join('\n').toStdString(),
              "1 P-ON ON l 80,000 400,0000 5,00 1 000 7,00 0,005")
        << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Razem wartość: 400,0000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ZBIORCZE ZESTAWIENIE RW")));
    test::PorownajZWzorcem(t, "95_rwzb");
}

TEST_F(RapRWZbTest, TheWZVariant)
{
    const QString t = wydruk(true);
    // The WZ's reading has no later WZ: no distance, no consumption.
    EXPECT_EQ(linie(t, "WEDŁUG POJAZDÓW", "WEDŁUG TOWARÓW").join('\n').toStdString(),
              "1 I-1 WX1 Volvo P-ON ON l 25,000 125,0000 5,00 0 0,00 0,000")
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ZBIORCZE ZESTAWIENIE WZ - ZUŻYCIE"))) << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Razem wartość: 125,0000"))) << t.toStdString();
}

TEST_F(RapRWZbTest, NoDocumentPrintsBothBlocksOnce)
{
    const QString t = wydruk(false, "2024-03-25T00:00:00");
    EXPECT_EQ(linie(t, "WEDŁUG POJAZDÓW", "WEDŁUG TOWARÓW").join('\n').toStdString(),
              "1 0,000 0,0000 0,00 0 0,00 0,000")
        << t.toStdString();
    EXPECT_EQ(linie(t, "WEDŁUG TOWARÓW", "Razem wartość").join('\n').toStdString(), "1 0,000 0,0000 0,00 0 0,00 0,000")
        << t.toStdString();
}

TEST_F(RapRWZbTest, AsPdf)
{
    wydruk(true);
    const QString pdf = katalog.filePath(QStringLiteral("rwzb.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/150_wzzbzuzycie.pdf"));
    const QString s = test::TekstPdf(pdf).simplified();
    for (const char *w : {"ZBIORCZE ZESTAWIENIE WZ - ZUŻYCIE", "Lp Pojazd Towar Ilość Wartość Śr. cena Km l/100km Cena/km",
                          "1 I-1 WX1 Volvo P-ON ON l 25,000 125,0000 5,00 0 0,00 0,000", "Stacja Pod Lipą",
                          "Sporządził: Anna Żak"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(w))) << w << "\n" << s.toStdString();
}

} // namespace
