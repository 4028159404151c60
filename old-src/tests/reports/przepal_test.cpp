// The fuel over-consumption statement (template 177): readings over all
// documents, the groups by vehicle and by driver, what starts a group and
// what a group prints; the dialog.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/przepal.h"
#include "reports/stock/ui/fbilmagdok.h"

#include "core/ui/actionopeners.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// The text must be in ISO form, such as 2024-03-01T00:00:00; anything else gives an invalid
// QDateTime and no error.
QDateTime przChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Vehicle WX1 (norm 7.5): a reading in February, 400 km and 35 l, the same
// reading again, a reading that went down, a WZ without a driver, 100 km
// more; vehicle WX2 (norm 10): a first reading of 5000 km, then 200 km.
class PrzepalTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be asked for here before anything uses the database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterZestPrzepal();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // Quantities are in hundredths of a litre, so 3500 prints as 35. Document 5 names driver
        // 99, who has no row in bokierowca: it is not printed, yet its reading still counts as the
        // one before document 6, whose distance is 10600 - 10500 = 100.
        exec(QStringLiteral(
            "insert into auto (id, nrrej, nrinw, norma) values (1, 'WX1', 'I-1', 7.5), (2, 'WX2', 'I-2', 10);"
            "insert into bokierowca (id, nazwisko, imie) values (1, 'Kowalski', 'Jan'), (2, 'Nowak', 'Ewa');"
            "insert into nagldokrozch (id, typdok, data, idauto, idkierowca, licznikkm) values "
            "(1, 3, '2024-02-20 10:00', 1, 1, 10000), (2, 3, '2024-03-05 10:00', 1, 1, 10400),"
            "(3, 4, '2024-03-06 10:00', 1, 1, 10400), (4, 3, '2024-03-07 10:00', 1, 2, 10300),"
            "(5, 3, '2024-03-08 10:00', 1, 99, 10500), (6, 3, '2024-03-09 10:00', 1, 1, 10600),"
            "(7, 3, '2024-03-10 10:00', 2, 2, 5000), (8, 3, '2024-03-12 10:00', 2, 2, 5200);"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc) values "
            "(1, 1, 10, 'ON', 4000), (2, 2, 10, 'ON', 3500), (3, 3, 10, 'ON', 500), (4, 4, 10, 'ON', 1000),"
            "(5, 5, 10, 'ON', 2000), (6, 6, 10, 'ON', 800), (7, 7, 10, 'ON', 5000), (8, 8, 10, 'ON', 2500)"));
    }
    void TearDown() override
    {
        // The environment is global and holds the test's database and a pointer to zegar, so it is
        // emptied before the base class tears down and before the fixture's members are destroyed.
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Leaves the printed file's path in plik for the PDF test. The February reading lies outside
    // the default period but still gives document 2 its distance, 10400 - 10000 = 400.
    QString wydruk(const char *od = "2024-03-01T00:00:00", const char *do_ = "2024-03-31T23:59:59")
    {
        TPTSPrzepaly p{przChwila(od), przChwila(do_)};
        plik = katalog.filePath(QStringLiteral("przepal.PRT"));
        return test::WypelnijRaport(kZestPrzepal, &p, plik);
    }

    // The lines of a pass, blanks made single, without the rules and the
    // column heads.
    static QStringList czesc(const QString &t, const QString &od, const QString &do_)
    {
        // Takes what stands after the first od and before the next do_. Without od in the text the
        // result is empty; without do_ it runs to the end of the printout.
        QStringList out;
        const QString c = t.section(od, 1).section(do_, 0, 0);
        for (const QString &l : c.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty() && !l.startsWith(QStringLiteral("===")) && !l.startsWith(QStringLiteral("---"))
                && !l.contains(QStringLiteral("Przepał")))
                out << l.simplified();
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    // A fixed time, so that the printout can be compared with a golden file on any day.
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(PrzepalTest, ByVehicleThenByDriver)
{
    const QString t = wydruk();
    // 35 - 400 / 100 * 7.5 = 5; the reading that went down is printed in
    // its group; the first reading of WX2 starts no group.
    EXPECT_EQ(czesc(t, QStringLiteral("WEDŁUG POJAZDÓW"), QStringLiteral("WEDŁUG KIEROWCÓW")).join('\n').toStdString(),
              "Pojazd: WX1 nr inw. I-1 paliwo: ON\n"
              "05.03.2024 Jan Kowalski 35 400 5\n"
              "07.03.2024 Ewa Nowak 10 -100 17,5\n"
              "09.03.2024 Jan Kowalski 8 100 0,5\n"
              "Razem: 53 400 23\n"
              "Pojazd: WX2 nr inw. I-2 paliwo: ON\n"
              "12.03.2024 Ewa Nowak 25 200 5\n"
              "Razem: 25 200 5")
        << t.toStdString();
    // Distances stay those of the vehicle: Kowalski's 100 km on 9 March are counted from document
    // 5, not from his own last reading. Nowak's row of 7 March is missing here, because at -100 km
    // it would have to open her group; under WX1 it follows an accepted row and is printed with 10
    // + 100 / 100 * 7.5 = 17.5.
    EXPECT_EQ(czesc(t, QStringLiteral("WEDŁUG KIEROWCÓW"), QStringLiteral("Sporządził")).join('\n').toStdString(),
              "Kierowca: Jan Kowalski paliwo: ON\n"
              "05.03.2024 WX1 35 400 5\n"
              "09.03.2024 WX1 8 100 0,5\n"
              "Razem: 43 500 5,5\n"
              "Kierowca: Ewa Nowak paliwo: ON\n"
              "12.03.2024 WX2 25 200 5\n"
              "Razem: 25 200 5")
        << t.toStdString();
    test::PorownajZWzorcem(t, "177_zestprzepal");
}

TEST_F(PrzepalTest, NothingAcceptedEndsBothPasses)
{
    // Only document 7 falls on this day, the first reading of WX2, which starts no group. Both
    // passes must end without a group and still let the footer print.
    const QString t = wydruk("2024-03-10T00:00:00", "2024-03-10T23:59:59");
    EXPECT_TRUE(t.contains(QStringLiteral("Sporządził: Anna Żak"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("WX2"))) << t.toStdString();
}

TEST_F(PrzepalTest, AsPdfAndTheDialog)
{
    wydruk();
    const QString pdf = katalog.filePath(QStringLiteral("przepal.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/177_zestprzepal.pdf"));
    // Runs of blanks and line ends become single blanks, so a whole row can be matched as one
    // text. The column heads, which czesc drops, are looked for here.
    const QString s = test::TekstPdf(pdf).simplified();
    for (const char *w : {"ZESTAWIENIE PRZEPAŁÓW za okres od 01.03.2024 do 31.03.2024", "Data Kierowca Litry Km Przepał",
                          "05.03.2024 Jan Kowalski 35 400 5", "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(w))) << w << "\n" << s.toStdString();

    test::RecordedOpeners openers;
    RegisterStockReportOpeners(openers);
    ASSERT_TRUE(openers.Has(QStringLiteral("acPrzepaly")));
    TFrmZestPrzepal d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Zestawienie przepalow"));
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kZestPrzepal);
    // The record comes back untyped; the id checked above tells that it is a TPTSPrzepaly.
    EXPECT_EQ(static_cast<const TPTSPrzepaly *>(rec)->DataOD, d.DataOd());
}

} // namespace
