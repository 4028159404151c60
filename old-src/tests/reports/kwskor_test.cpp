// The effect of PZ corrections on the own cost (template 225): a group per
// correction and receipt line with one sum, the sale's document (a receipt
// by its own number, else the issue document), the total with the last
// group, an empty period; the dialog.

#include "reports/cash/kwskor.h"
#include "reports/cash/ui/fkwskor.h"
#include "reports/stock/bilmagdok.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// PZK/1 lowers coffee on a receipt and on an invoice and raises diesel on a
// receipt; PZK/2 changes coffee once more; a correction of April.
class KWSKorTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterKWSKor();
        // Like the clock handed over below, the session belongs to the fixture, so TearDown
        // empties this global record.
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        exec("insert into naglkorprzych (naglkorprzychid, numer, data) values (1, 'PZK/1/2024', '2024-03-05 10:00'),"
             " (2, 'PZK/2/2024', '2024-03-06 10:00'), (3, 'PZK/3/2024', '2024-04-02 10:00');"
             "insert into pozdokprzych (id, poztowid) values (5, 11), (6, 10);"
             "insert into poztrsprz (id, typdok, numer, data) values (11, 12, 4411, '2024-03-01 08:00'),"
             " (12, 1, 0, '2024-03-02 08:00'), (13, 31, 4413, '2024-03-03 08:00');"
             "insert into nagldokrozch (id, typdok, nrdok) values (7, 1, 'FV/7/2024');"
             "insert into pozdokrozch (id, nagldokrozchid, poztransakcid) values (1, 7, 12);"
             "insert into kwskor (id, poztrsprzid, nagldokprzychkorid, pozdokprzychid, cenazaknettoprzed, cenazaknettopo,"
             " wartzakkor, ilosc) values (1, 11, 1, 5, 2, 1.5, -0.5, 1), (2, 12, 1, 5, 2, 1.5, -1.5, 3),"
             " (3, 13, 1, 6, 5, 5.5, 5, 10), (4, 11, 2, 5, 1.5, 1.75, 0.25, 1), (5, 11, 3, 5, 1, 2, 1, 1)");
    }
    void TearDown() override
    {
        // Emptied first, while the clock and the session it points to still exist.
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Takes both ends of the period as ISO texts with the time; the end needs 23:59:59 to take in
    // its last day. The record is local and has to live just until the printout is written. The
    // path is kept for the PDF.
    QString wydruk(const char *od, const char *do_)
    {
        TPSRapKWSKor p{QDateTime::fromString(QString::fromLatin1(od), Qt::ISODate),
                       QDateTime::fromString(QString::fromLatin1(do_), Qt::ISODate)};
        plik = katalog.filePath(QStringLiteral("kwskor.PRT"));
        return test::WypelnijRaport(kKWSKor, &p, plik);
    }

    // Takes its own copy of the text. The heading is cut by skipping the first seven raw lines,
    // blank and ruled ones counted, before the rest is filtered. A blank line added to the heading
    // would therefore shift the result.
    static std::string linie(QString t)
    {
        QStringList out;
        const QStringList l = t.replace(QChar(0x00A0), QLatin1Char(' ')).split(QLatin1Char('\n'));
        for (qsizetype i = 7; i < l.size(); ++i)
            if (!l[i].trimmed().isEmpty() && !l[i].startsWith(QStringLiteral("---")))
                out << l[i].simplified();
        return out.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir katalog;
    QString plik;
    // Lies after all three corrections, so the April one is missing from the March printout
    // because of the period and not because of today's date.
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(KWSKorTest, GroupsByCorrectionAndReceiptLine)
{
    const QString t = wydruk("2024-03-01T00:00:00", "2024-03-31T23:59:59");
    EXPECT_EQ(linie(t),
              "1. Korekta PZK/1/2024 z dnia 05.03.2024, towar: Kawa\n"
              "cena zakupu netto przed: 2,0000, po: 1,5000\n"
              "2 PA 4411 01.03.2024 1,0000 -0,5000\n"
              "3 FV FV/7/2024 02.03.2024 3,0000 -1,5000\n"
              "Suma grupy: -2,0000\n"
              "4. Korekta PZK/1/2024 z dnia 05.03.2024, towar: Olej napędowy\n"
              "cena zakupu netto przed: 5,0000, po: 5,5000\n"
              "5 PAZW 4413 03.03.2024 10,0000 5,0000\n"
              "Suma grupy: 5,0000\n"
              "6. Korekta PZK/2/2024 z dnia 06.03.2024, towar: Kawa\n"
              "cena zakupu netto przed: 1,5000, po: 1,7500\n"
              "7 PA 4411 01.03.2024 1,0000 0,2500\n"
              "Suma grupy: 0,2500\n"
              "Razem: 3,2500\n"
              "Sporządził: Anna Żak")
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("za okres od 01.03.2024 00:00"))) << t.toStdString();
    test::PorownajZWzorcem(t, "225_kwskor");
    const QString pdf = katalog.filePath(QStringLiteral("kwskor.pdf"));
    // Converts the file that wydruk() has just written, so no other printout may come in between.
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/225_kwskor.pdf"));
    const QString p = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"RAPORT WPŁYWU KOREKTY PZ NA KOSZT WŁASNY SPRZEDAŻY", "Stacja Pod Lipą", "Razem: 3,2500"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
}

// No group at all, the total's block with 0.
TEST_F(KWSKorTest, EmptyPeriodPrintsTheTotalOfZero)
{
    // The period ends before the first correction. 2024 is a leap year; in another year this end
    // date would be invalid. The sum over no rows has to print as 0,0000 and not as an empty
    // field.
    const QString t = wydruk("2024-02-01T00:00:00", "2024-02-29T23:59:59");
    EXPECT_EQ(linie(t), "Razem: 0,0000\nSporządził: Anna Żak") << t.toStdString();
}

TEST_F(KWSKorTest, DialogHandsThePeriod)
{
    TFRapKWSKor d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Raport wpływu korekty PZ na koszt własny sprzedaży"));
    void *rec = nullptr;
    quint16 id = 0;
    // The record comes back untyped; the id checked next tells which type it has, so the casts
    // below hold only for kKWSKor.
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kKWSKor);
    // The period is compared with the dialog's own dates, not with fixed ones, so the test does
    // not depend on the day it runs.
    EXPECT_EQ(static_cast<const TPSRapKWSKor *>(rec)->OdData, d.DataOd());
    EXPECT_EQ(static_cast<const TPSRapKWSKor *>(rec)->DoData, d.DataDo());
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/kwskor_dialog.png"));
}

} // namespace
