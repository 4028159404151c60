// The payment forms by daily report (template 220): each payment once
// however many positions its sale has, invoices but not their corrections,
// the WZ of a report or 0, the report sums and the total with the last
// report; a reversed range; the form's lookups.

#include "reports/cash/d5fpl.h"
#include "reports/cash/ui/fd5fpl.h"
#include "reports/stock/bilmagdok.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Report 1 (1 March): a sale with a position of kind 12 and one of 31 paid
// 50 cash, a sale paid 30 by card, a WZ of 12.34. Report 2 (2 March): a sale
// paid 20 cash, an invoice paid 100 by card and its correction. Report 3 is
// of another kind.
class D5FPLTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The assertions of the base SetUp return from that function alone, so a failed database
        // start has to be asked for here. Without the check the inserts below would run with no
        // usable session.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        // The printouts and their temporary files go below the fixture's own directory, which
        // vanishes with the fixture.
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterD5FPL();
        BilMagDokEnv().db = db();
        // The environment is global, while the clock it points to is a member of this fixture, so
        // TearDown has to empty it before the fixture dies.
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = QStringLiteral("Gotówka")});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = QStringLiteral("Karta"), .Typ = 4});
        // Positions 1 and 2 share sale 100, so a join from payments to positions would count its
        // 50 twice. Report 3 has the same hours as report 2 and differs in typrap. In fpldok,
        // tabledok 104 goes with the sale numbers 100 to 102 and 18 with the ids of nagldokrozch.
        // The WZ value 1234 is printed as 12,34, while the payment 50 is printed as 50,00.
        exec("insert into naglrapd5 (id, numer, dataod, datado, typrap) values"
             " (1, '1/2026', '2026-03-01 06:00', '2026-03-01 22:00', 1),"
             " (2, '2/2026', '2026-03-02 06:00', '2026-03-02 22:00', 1),"
             " (3, '3/2026', '2026-03-02 06:00', '2026-03-02 22:00', 2);"
             "insert into poztrsprz (id, typdok, data) values (1, 12, '2026-03-01 08:00'), (2, 31, '2026-03-01 08:01'),"
             " (3, 12, '2026-03-01 09:00'), (4, 31, '2026-03-02 10:00');"
             "insert into pozdokrozch (id, nagltrid, poztransakcid) values (1, 100, 1), (2, 100, 2), (3, 101, 3), (4, 102, 4);"
             "insert into nagldokrozch (id, typdok, dotyczytypdok, data, razemwartosc) values"
             " (1, 1, 0, '2026-03-02 12:00', 10000), (2, 1, 1, '2026-03-02 13:00', -1000), (3, 3, 0, '2026-03-01 12:00', 1234);"
             "insert into fpldok (id, tabledok, dokid, formaplid, kwota) values"
             " (1, 104, 100, 1, 50), (2, 104, 101, 4, 30), (3, 104, 102, 1, 20), (4, 18, 1, 4, 100), (5, 18, 2, 4, -10)");
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The parameters come by value, so their address stays good for the whole call. The path is
    // kept in 'plik' because the PDF step converts the same file.
    QString wydruk(TPTSD5FPL p)
    {
        plik = katalog.filePath(QStringLiteral("d5fpl.PRT"));
        return test::WypelnijRaport(kD5FPL, &p, plik);
    }

    // Works on its own copy of the text: hard spaces become plain ones, blank and ruled lines go,
    // runs of spaces shrink to one. The first five lines that remain are the heading and are cut
    // after the filtering, so a change in the heading's line count moves the expected text.
    static QString linie(QString t)
    {
        QStringList out;
        for (const QString &l : t.replace(QChar(0x00A0), QLatin1Char(' ')).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty() && !l.startsWith(QStringLiteral("---")) && !l.startsWith(QStringLiteral("===")))
                out << l.simplified();
        return out.mid(5).join(QLatin1Char('\n'));
    }

    QTemporaryDir katalog;
    QString plik;
    // One day after the last report; the heading prints this date as 2026.03.03.
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 3), QTime(9, 15))};
};

// The report sum leaves the WZ out: 50 + 30 = 80,00, and with the WZ 92,34. The last total adds
// the payment sums alone, 80 + 120 = 200,00. The card line of report 2 stays 100,00, since the
// correction's -10 is not counted. A reversed range finds no report and still prints one block
// with empty names and zeros.
TEST_F(D5FPLTest, FormsOfEachReportAndTheTotal)
{
    const struct
    {
        const char *nazwa;
        TPTSD5FPL p;
        const char *linie;
    } cases[] = {
        {"both", {1, 2},
         "Raport D5 nr 1/2026 od 2026.03.01 06:00:00 do 2026.03.01 22:00:00\n"
         // Paid once, not once for each of its positions' kinds.
         "Gotówka 50,00\n"
         "Karta 30,00\n"
         "Razem formy płatności: 80,00\n"
         "Wartość WZ: 12,34\n"
         "Razem z WZ: 92,34\n"
         "Raport D5 nr 2/2026 od 2026.03.02 06:00:00 do 2026.03.02 22:00:00\n"
         "Gotówka 20,00\n"
         "Karta 100,00\n"
         "Razem formy płatności: 120,00\n"
         "Wartość WZ: 0,00\n"
         "Razem z WZ: 120,00\n"
         "Razem wszystkie raporty: 200,00\n"
         "Sporządził: Anna Żak"},
        {"reversed", {2, 1},
         "Raport D5 nr od do\n"
         "Razem formy płatności: 0,00\n"
         "Wartość WZ: 0,00\n"
         "Razem z WZ: 0,00\n"
         "Razem wszystkie raporty: 0,00\n"
         "Sporządził: Anna Żak"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        const QString t = wydruk(c.p);
        EXPECT_EQ(linie(t).toStdString(), c.linie) << t.toStdString();
    }
    // Printed again on purpose: the loop ended with the reversed range and each run writes the
    // same path, so the golden file and the PDF below need this fresh printout.
    const QString t = wydruk({1, 2});
    EXPECT_TRUE(t.contains(QStringLiteral("od raportu: 1/2026 2026.03.01 06:00:00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("do raportu: 2/2026 2026.03.02 22:00:00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 2026.03.03"))) << t.toStdString();
    test::PorownajZWzorcem(t, "220_d5fpl");
    const QString pdf = katalog.filePath(QStringLiteral("d5fpl.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/220_d5fpl.pdf"));
    // The PDF's text gets the same treatment of spaces, otherwise "Karta 100,00" might not match
    // across a hard space or a column gap.
    const QString p = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"RAPORT FORM PŁATNOŚCI WG RAPORTÓW D5", "Karta 100,00", "Stacja Pod Lipą"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
}

TEST_F(D5FPLTest, FormListsDailyReportsNewestFirst)
{
    TFD5FPL f(nullptr, db());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Raport form płatności wg raportów D5"));
    // Three reports are stored, but the one with typrap 2 is not offered.
    ASSERT_EQ(f.lcOd->count(), 2);
    // The two lists hold the same reports in the same order with different times: the first shows
    // the start of a report, the second its end.
    EXPECT_EQ(f.lcOd->itemText(0), QStringLiteral("2/2026 2026.03.02 06:00:00"));
    EXPECT_EQ(f.lcDo->itemText(1), QStringLiteral("1/2026 2026.03.01 22:00:00"));
    // Index 1 is the older report. The second list is left as it opened, on the newest, so the
    // pair is 1 to 2 and not a reversed range.
    f.lcOd->setCurrentIndex(1);
    EXPECT_EQ(f.Parametry().OdID, 1);
    EXPECT_EQ(f.Parametry().DoID, 2);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        f.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/d5fpl_form.png"));
}

} // namespace
