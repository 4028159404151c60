// The stock by VAT rate (template 210): the two lists side by side, their
// VAT and totals, a list shorter than the other, empty lists; the dialog's
// moment entered or of a stock snapshot.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/magvat.h"
#include "reports/stock/ui/fmagvat.h"

#include "core/ui/dblookupcombovelox.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime mvChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Coffee (rate A, 23 %) received: 10 at a cost of 10.00 and a price of
// 12.30; one sold at rate C (5 %) with no transaction type, which only the
// sales list counts.
class MagVATTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterMagVAT();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addVatRate(db(), {.ID = 5, .Wartosc = 2300, .Symbol = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .VATID = 5, .TypPozTow = 2});
        exec(QStringLiteral(
            "insert into pozdokprzych (id, poztowid, zakupnetto, iloscpoksprz, vatid, vatprocent, cenasprzed) values "
            "(1, 11, 100, 10, 5, 2300, 1230);"
            "insert into pozmag (id, poztowid, pozdokprzychid, iloscpoczatkowa, datapowstania) values "
            "(101, 11, 1, 10, '2024-03-01 08:00');"
            "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, cenajedn, vatsymbol, vatwartproc) values "
            "(1, 1, 11, '2024-03-05 10:00', 12, 1, 1230, 4, 500);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (1, 1, 101, 1)"));
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QString wydruk(const QDateTime &data)
    {
        TPTSMagVAT p{data};
        plik = katalog.filePath(QStringLiteral("magvat.PRT"));
        return test::WypelnijRaport(kMagVAT, &p, plik);
    }

    // The list lines and the totals, blanks made single.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        int kreski = 0;
        for (QString l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----"))) {
                ++kreski;
                continue;
            }
            if (kreski >= 1 && l.contains(QLatin1Char('|')))
                out << l.replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

// Line 1: rate A on both sides, 100.00 net at 23 % and 123.00 gross at
// 23 %; line 2: the purchase side out of rows repeats its row, not added
// again; the sales side's rate C row of the sale.
TEST_F(MagVATTest, ListsSideBySideTheShorterRepeatsItsLastRow)
{
    const QString t = wydruk(mvChwila("2024-03-31T23:59:59"));
    EXPECT_EQ(linie(t).join('\n').toStdString(),
              "A 23% 123,0000 23,0000 100,0000 | A 23% 123,00 23,00 100,00\n"
              "A 23% 123,0000 23,0000 100,0000 | C 5% -12,30 -0,59 -11,71\n"
              "Razem 123,0000 23,0000 100,0000 | Razem 110,70 22,41 88,29")
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("na dzień 2024.03.31 23:59:59")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sporządził: Anna Żak")));
    test::PorownajZWzorcem(t, "210_magvat");
}

// The purchase VAT keeps 4 places, the sales VAT 2; before any movement
// (the date 0 of a "wg raportu D5" without snapshots) both lists are empty
// and print one line of "? 0%" and zeros.
TEST_F(MagVATTest, RoundingAndEmptyLists)
{
    exec(QStringLiteral("update pozdokprzych set zakupnetto = 3.33, iloscpoksprz = 10, cenasprzed = 1234"));
    const struct
    {
        const char *chwila;
        const char *linia1;
    } cases[] = {
        {"2024-03-01T08:00:00", "A 23% 4,0959 0,7659 3,3300 | A 23% 123,40 23,07 100,33"},
        {"1899-12-30T00:00:00", "? 0% 0,0000 0,0000 0,0000 | ? 0% 0,00 0,00 0,00"},
    };
    for (const auto &c : cases) {
        const QStringList l = linie(wydruk(mvChwila(c.chwila)));
        ASSERT_EQ(l.size(), 2) << c.chwila;
        EXPECT_EQ(l[0].toStdString(), c.linia1) << c.chwila;
    }
}

// At a snapshot's own moment its rows, and the movements after it.
TEST_F(MagVATTest, SnapshotRowsByTheirRate)
{
    exec(QStringLiteral("insert into nagstanmag (id, data) values (1, '2024-03-02 00:00');"
                        "insert into stany (stanyid, naglid, pozdokprzychid, poztowid, ilosc, vat, brutto) values "
                        "(1, 1, 1, 11, 9, 23, 110.70)"));
    EXPECT_EQ(linie(wydruk(mvChwila("2024-03-02T00:00:00"))).value(0).toStdString(),
              "A 23% 110,7000 20,7000 90,0000 | A 23% 110,70 20,70 90,00");
}

TEST_F(MagVATTest, AsPdfEveryColumnWhole)
{
    wydruk(mvChwila("2024-03-31T23:59:59"));
    const QString pdf = katalog.filePath(QStringLiteral("magvat.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/210_magvat.pdf"));
    const QString t = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"STAN MAGAZYNOWY WG STAWEK VAT", "Stawka Brutto VAT Netto | Stawka Brutto VAT Netto",
                          "A 23% 123,0000 23,0000 100,0000 | A 23% 123,00 23,00 100,00", "Stacja Pod Lipą"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The newest snapshot is chosen at creation; "wg raportu D5" hands its own
// moment and hides the entered date; without snapshots the date 0.
TEST_F(MagVATTest, DialogMomentEnteredOrOfASnapshot)
{
    void *rec = nullptr;
    quint16 id = 0;
    {
        TfMagVAT d(nullptr, db());
        d.rbWgRaportu->setChecked(true);
        ASSERT_TRUE(d.GetPrnSource(rec, id));
        EXPECT_EQ(id, kMagVAT);
        EXPECT_EQ(static_cast<const TPTSMagVAT *>(rec)->Data, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    }
    exec(QStringLiteral("insert into nagstanmag (id, data) values (1, '2024-03-02 00:00'), (2, '2024-03-09 06:30:15'),"
                        " (3, '2024-03-05 00:00')"));
    TfMagVAT d(nullptr, db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Stan magazynowy wg stawek VAT"));
    EXPECT_EQ(d.lcStan->KeyValue().toInt(), 2);
    EXPECT_FALSE(d.deDataDo->isEnabled());
    EXPECT_FALSE(d.btnAutodata->isEnabled());
    d.show();
    EXPECT_TRUE(d.deDataOd->isVisible());
    EXPECT_FALSE(d.lcStan->isVisible());
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(static_cast<const TPTSMagVAT *>(rec)->Data, d.DataOd());
    d.rbWgRaportu->setChecked(true);
    EXPECT_FALSE(d.deDataOd->isVisible());
    EXPECT_TRUE(d.lcStan->isVisible());
    d.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/magvat_dialog.png"));
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(static_cast<const TPTSMagVAT *>(rec)->Data, mvChwila("2024-03-09T06:30:15"));
}

} // namespace
