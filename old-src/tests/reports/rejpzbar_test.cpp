// The bar receipts register (template 160): the kinds, the state bit that
// leaves a receipt out, the two date modes, a receipt line corrected twice,
// a document without a purchase date, the empty register; the dialog's
// record.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/rejpzbar.h"
#include "reports/stock/ui/frejpzbar.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime pzbChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// March: PZ/1 of coffee (net 100, corrected to 80 on the 10th and to 60 on
// the 12th) and 100 l of diesel (net 500), bought on a purchase document of
// the 1st on 14 days by transfer; PZ/2 left out by state bit 8; PZ/3 with no
// purchase date. Raw materials: PZS/1 issued on the 2nd of a February
// purchase, PZS/2 issued in April of a March purchase, a KRS of the 8th
// whose purchase date is in April, a KS+ and an MMS+.
class RejPZBarTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRejPZBar();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        test::addContractor(db(), {.ID = 1, .Nazwa = QStringLiteral("Hurtownia Kawy"), .NazwaSkr = QStringLiteral("Hurtownia")});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = QStringLiteral("Przelew"), .Typ = 2});
        exec(QStringLiteral(
            "insert into nagldokprzych (id, typdok, nrdok, data, datawystdokzak, kontrahid, odbiorcadok, formaplid, terminpl, standokumentu) values "
            "(1, 5, 'PZ/1/2024', '2024-03-05 10:00', '2024-03-01', 1, 'FV 12/03', 2, 14, 0),"
            "(2, 5, 'PZ/2/2024', '2024-03-06 10:00', '2024-03-06', 1, 'FV 13/03', 2, 14, 8),"
            "(3, 5, 'PZ/3/2024', '2024-03-20 10:00', null, null, null, null, 7, 0);"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, zakupnetto, vatprocent, iloscsprz, cenasprzed) values "
            "(1, 1, 11, 100, 2300, 10, 250), (2, 1, 10, 500, 2300, 10000, 650), (3, 2, 11, 900, 2300, 1, 100),"
            "(4, 3, 11, 10, 800, 2, 300);"
            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, data) values (1, 1, '2024-03-12'), (2, 1, '2024-03-10');"
            "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, zakupnetto) values (1, 1, 1, 60), (2, 2, 1, 80);"
            "insert into nagldokprzychs (nagldokprzychsid, typdok, nrdok, datawyst, datawystdokzak, kontrahentid, nrfv) values "
            "(11, 44, 'PZS/1/2024', '2024-03-02 08:00', '2024-02-25', 1, 'FV 7/02'),"
            "(12, 44, 'PZS/2/2024', '2024-04-02 08:00', '2024-03-15', 1, 'FV 9/03'),"
            "(13, 45, 'KRS/1/2024', '2024-03-08 08:00', '2024-04-05', null, null),"
            "(14, 46, 'KS+/1/2024', '2024-03-09 08:00', null, null, null),"
            "(15, 63, 'MMS+/1/2024', '2024-03-10 08:00', null, null, null);"
            "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, wartzak, vatzak) values "
            "(1, 11, 11, 40, 9.2), (2, 12, 11, 30, 2.4), (3, 13, 11, 5, 0.4), (4, 14, 11, 2, 0.16), (5, 15, 11, 7, 0.56)"));
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QString wydruk(TPTSRejPZBar p)
    {
        p.DataOd = pzbChwila("2024-03-01T00:00:00");
        p.DataDo = pzbChwila("2024-03-31T23:59:59");
        plik = katalog.filePath(QStringLiteral("rejpzbar.PRT"));
        return test::WypelnijRaport(kRejPZBar, &p, plik);
    }

    // The document lines and the totals.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        int kreski = 0;
        for (QString l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----"))) {
                ++kreski;
                continue;
            }
            if ((kreski == 1 || (kreski == 2 && l.startsWith(QStringLiteral("Razem")))) && !l.trimmed().isEmpty())
                out << l.replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(RejPZBarTest, DocumentsByKindAndDateMode)
{
    const TPTSRejPZBar wszystkie{{}, {}, true, true, true, true, true, true};
    TPTSRejPZBar zakupu = wszystkie;
    zakupu.DataPZ = false;
    TPTSRejPZBar tylkoPZ{};
    tylkoPZ.PZ = true;
    const struct
    {
        const char *nazwa;
        TPTSRejPZBar p;
        const char *rodzaje;
        const char *linie;
    } cases[] = {
        {"warehouse dates", wszystkie, "PZ, PZS, KRS, KS+, MMS+",
         "1 PZS PZS/1/2024 Hurtownia FV 7/02 2024.02.25 2024.03.02 2024.02.25 0 40,0000 9,2000 49,2000 0,0000\n"
         // The coffee by its earlier correction (80), not its own net or the later one.
         "2 PZ PZ/1/2024 Hurtownia FV 12/03 2024.03.01 2024.03.05 2024.03.15 Przelew 14 580,0000 133,4000 713,4000 675,0000\n"
         "3 KRS KRS/1/2024 2024.04.05 2024.03.08 2024.04.05 0 5,0000 0,4000 5,4000 0,0000\n"
         "4 KS+ KS+/1/2024 2024.03.09 0 2,0000 0,1600 2,1600 0,0000\n"
         "5 MMS+ MMS+/1/2024 2024.03.10 0 7,0000 0,5600 7,5600 0,0000\n"
         // No purchase date: no date of it, no due date.
         "6 PZ PZ/3/2024 2024.03.20 7 10,0000 0,8000 10,8000 6,0000\n"
         "Razem: 644,0000 144,5200 788,5200 681,0000"},
        // PZS by its purchase date, KRS and KS+ by their own, no MMS+.
        {"purchase dates", zakupu, "PZ, PZS, KRS, KS+, MMS+",
         "1 PZ PZ/1/2024 Hurtownia FV 12/03 2024.03.01 2024.03.05 2024.03.15 Przelew 14 580,0000 133,4000 713,4000 675,0000\n"
         // No purchase date: by its own.
         "2 KS+ KS+/1/2024 2024.03.09 0 2,0000 0,1600 2,1600 0,0000\n"
         "3 PZS PZS/2/2024 Hurtownia FV 9/03 2024.03.15 2024.04.02 2024.03.15 0 30,0000 2,4000 32,4000 0,0000\n"
         "4 KRS KRS/1/2024 2024.04.05 2024.03.08 2024.04.05 0 5,0000 0,4000 5,4000 0,0000\n"
         "Razem: 617,0000 136,3600 753,3600 675,0000"},
        {"receipts only", tylkoPZ, "PZ",
         "1 PZ PZ/1/2024 Hurtownia FV 12/03 2024.03.01 2024.03.05 2024.03.15 Przelew 14 580,0000 133,4000 713,4000 675,0000\n"
         "2 PZ PZ/3/2024 2024.03.20 7 10,0000 0,8000 10,8000 6,0000\n"
         "Razem: 590,0000 134,2000 724,2000 681,0000"},
        {"no kind", TPTSRejPZBar{}, "", "0,0000 0,0000 0,0000 0,0000\nRazem: 0,0000 0,0000 0,0000 0,0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        const QString t = wydruk(c.p);
        EXPECT_EQ(linie(t).join('\n').toStdString(), c.linie) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("dokumenty: ") + QString::fromUtf8(c.rodzaje) + QLatin1Char('\n'))
                    || !*c.rodzaje) << t.toStdString();
    }
}

TEST_F(RejPZBarTest, AsPdfEveryColumnWhole)
{
    const TPTSRejPZBar wszystkie{{}, {}, true, true, true, true, true, true};
    const QString t = wydruk(wszystkie);
    test::PorownajZWzorcem(t, "160_rejpzbar");
    EXPECT_TRUE(t.contains(QStringLiteral("za okres od 2024.03.01 00:00 do 2024.03.31 23:59"))) << t.toStdString();
    const QString pdf = katalog.filePath(QStringLiteral("rejpzbar.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/160_rejpzbar.pdf"));
    const QString p = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"REJESTR PZ BAR", "Netto zakupu VAT zakupu Brutto zakupu Wart. sprzedaży",
                          "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
}

// Each box reaches its own kind (the KS+ box stands above the KRS one).
TEST_F(RejPZBarTest, DialogHandsModeAndKinds)
{
    TFRejPZBar d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Rejestr PZ BAR"));
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kRejPZBar);
    const auto *p = static_cast<const TPTSRejPZBar *>(rec);
    EXPECT_TRUE(p->DataPZ);
    EXPECT_EQ(RodzajeRejPZBar(*p), QString());
    EXPECT_EQ(p->DataOd, d.DataOd());
    EXPECT_EQ(p->DataDo, d.DataDo());
    d.bgDataDotyczy->button(1)->setChecked(true);
    d.cbKSPlus->setChecked(true);
    d.cbMMSPlus->setChecked(true);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rejpzbar_dialog.png"));
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_FALSE(p->DataPZ);
    EXPECT_EQ(RodzajeRejPZBar(*p), QStringLiteral("KS+, MMS+"));
    d.cbKRS->setChecked(true);
    d.cbPZS->setChecked(true);
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(RodzajeRejPZBar(*p), QStringLiteral("PZS, KRS, KS+, MMS+"));
}

} // namespace
