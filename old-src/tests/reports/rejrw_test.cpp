// The RW register (template 165): the documents' batch and composite
// costs, a receipt line without quantity, the kinds, the empty register;
// the dialog with and without RW kinds.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/rejrw.h"
#include "reports/stock/ui/frejrw.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Prints the RW register from a small seeded database and checks its text, its PDF and its dialog
// against figures worked out by hand. The fixture fills the tables and the shared BilMagDokEnv
// before each test; wydruk prints one period and kind into plik and returns the text, and linie
// cuts that text down to the rows worth comparing. The PDF test converts the file that wydruk left
// in plik, so it has to print first. The environment points into the fixture, so TearDown clears
// it.
QDateTime rwChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// March: a consumption RW of diesel (5.00 a litre) and coffee (2.00) with
// remarks and a customer; an award RW of coffee that took no batch; an
// award RW of a hot dog, a composite whose own batch has a cost but whose
// cost is that of its raw material (1.00 net at 5 %); a consumption RW
// from a receipt line without quantity. An RW in April.
class RejRWTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself before it touches db().
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRejRW();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 14, .Nazwa = QStringLiteral("Hot-dog"), .TypPozTow = 128});
        // A cost is the batch's zakupnetto divided by its ilosc, times the quantity taken: diesel
        // 5000 / 100000 * 1000 = 50 and coffee 20 / 10 * 1 = 2, together the 52,0000 of RW/1/2024.
        // The hot dog goes through pozmagsref instead: 3 / 6 * 2 = 1 net, where its own batch
        // would give 100. Batch 3 has ilosc 0, so its cost must come out as zero rather than from
        // a division. kwota is in hundredths: 6150 + 246 is the 63,96 of sale gross.
        exec(QStringLiteral(
            "insert into pozdokprzych (id, poztowid, zakupnetto, ilosc, vatprocent) values "
            "(1, 10, 5000, 100000, 2300), (2, 11, 20, 10, 2300), (3, 11, 5, 0, 2300), (4, 14, 100, 1, 2300);"
            "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 10, 1), (201, 11, 2), (301, 14, 4), (401, 11, 3);"
            "insert into pozdokprzychs (pozdokprzychsid, poztowid, wartzak, iloscsprz, vatprocent) values (1, 13, 3, 6, 5);"
            "insert into pozmags (pozmagsid, poztowid, pozdokprzychsid) values (1, 13, 1);"
            "insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) values (1, 1, 301, 2);"
            "insert into poztrsprz (id, numer, poztowid, data, typdok) values "
            "(1, 1, 10, '2024-03-05 10:00', 4), (2, 2, 11, '2024-03-05 10:00', 4), (3, 3, 11, '2024-03-06 10:00', 4),"
            "(4, 4, 14, '2024-03-07 10:00', 4), (5, 5, 11, '2024-03-08 10:00', 4), (6, 6, 11, '2024-04-02 10:00', 4);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
            "(1, 1, 101, 1000), (2, 2, 201, 1), (4, 4, 301, 1), (5, 5, 401, 1), (6, 6, 201, 1);"
            "insert into nagldokrozch (id, typdok, typtransakcji, dotyczytypdok, nrdok, data, kontrahnazwa) values "
            "(1, 4, 'Z', 0, 'RW/1/2024', '2024-03-05 10:00', 'Myjnia'), (2, 4, 'ZN', 0, 'RW/2/2024', '2024-03-06 10:00', 'Jan Kowalski'),"
            "(3, 4, 'ZN', 0, 'RW/3/2024', '2024-03-07 10:00', null), (4, 4, 'Z', 0, 'RW/4/2024', '2024-03-08 10:00', null),"
            "(5, 4, 'Z', 0, 'RW/1/2024/04', '2024-04-02 10:00', null);"
            "insert into dodnagrozch (id, uwagi) values (1, 'Zużycie własne');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, kwota) values "
            "(11, 1, 1, 10, 1000, 6150), (12, 1, 2, 11, 1, 246), (21, 2, 3, 11, 1, 500), (31, 3, 4, 14, 1, 800),"
            "(41, 4, 5, 11, 1, 100), (51, 5, 6, 11, 1, 246)"));
    }
    void TearDown() override
    {
        // pola keeps the address of zegar, a member of this fixture, and the environment outlives
        // the test; left as it is, it would point at a destroyed clock.
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The default period runs to the last second of March, which keeps the RW of 2 April out. The
    // path stays in plik for tests that go on to convert the printed file.
    QString wydruk(int typ, const char *od = "2024-03-01T00:00:00", const char *do_ = "2024-03-31T23:59:59")
    {
        TPTSRejRW p{rwChwila(od), rwChwila(do_), typ};
        plik = katalog.filePath(QStringLiteral("rejrw.PRT"));
        return test::WypelnijRaport(kRejRW, &p, plik);
    }

    // The document lines and the totals.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        // Counts the dashed rules passed so far. Document lines stand between the first and the
        // second rule; after the second only the line starting with "Razem" is taken, so headings
        // and the signature stay out of the comparison.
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

TEST_F(RejRWTest, DocumentsWithTheirCostsByKind)
{
    // Kind 1 takes the 'ZN' documents only, RW/2 and RW/3, and numbers them from 1 again. No
    // seeded document is of kind 3, and the register still prints one line of zeros with its
    // total. For kind 0 the totals are net 52 + 1 = 53, VAT 11,96 + 0,05 = 12,01 and sale gross
    // 63,96 + 5 + 8 + 1 = 77,96.
    const struct
    {
        int typ;
        const char *rodzaj;
        const char *linie;
    } cases[] = {
        {0, "Wszystkie typy RW",
         "1 RW RW/1/2024 2024.03.05 Zużycie własne/Myjnia 52,0000 11,9600 63,9600 63,9600\n"
         // No batch: its gross only.
         "2 RW RW/2/2024 2024.03.06 Jan Kowalski 0,0000 0,0000 0,0000 5,0000\n"
         // The composite's raw material, not its own batch.
         "3 RW RW/3/2024 2024.03.07 1,0000 0,0500 1,0500 8,0000\n"
         // A receipt line of no quantity costs nothing.
         "4 RW RW/4/2024 2024.03.08 0,0000 0,0000 0,0000 1,0000\n"
         "Razem: 53,0000 12,0100 65,0100 77,9600"},
        {1, "RW - nagrody",
         "1 RW RW/2/2024 2024.03.06 Jan Kowalski 0,0000 0,0000 0,0000 5,0000\n"
         "2 RW RW/3/2024 2024.03.07 1,0000 0,0500 1,0500 8,0000\n"
         "Razem: 1,0000 0,0500 1,0500 13,0000"},
        {3, "RW - zniszczenie", "1 RW 0,0000 0,0000 0,0000 0,0000\nRazem: 0,0000 0,0000 0,0000 0,0000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typ);
        const QString t = wydruk(c.typ);
        EXPECT_EQ(linie(t).join('\n').toStdString(), c.linie) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.rodzaj))) << t.toStdString();
        // Only the register of all kinds is compared as a whole page; the other two are covered by
        // their lines and heading.
        if (c.typ == 0)
            test::PorownajZWzorcem(t, "165_rejrw");
    }
}

TEST_F(RejRWTest, AsPdfEveryColumnWhole)
{
    const QString t = wydruk(0);
    EXPECT_TRUE(t.contains(QStringLiteral("za okres od 2024.03.01 00:00  do 2024.03.31 23:59"))) << t.toStdString();
    const QString pdf = katalog.filePath(QStringLiteral("rejrw.pdf"));
    // Reads the file wydruk has just written. The assertion ends the test here, since the text
    // checks below need the PDF.
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/165_rejrw.pdf"));
    // Runs of blanks become one, so the column positions in the PDF do not matter, while a figure
    // cut off at a column's edge would still break the match.
    const QString p = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"REJESTR DOKUMENTÓW RW", "Netto zakupu VAT zakupu Brutto zakupu Brutto sprzedaży",
                          "1 RW RW/1/2024 2024.03.05 Zużycie własne/Myjnia 52,0000 11,9600 63,9600 63,9600",
                          "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
}

// The kinds only where the station tells them apart; the dialog is then
// higher by the group.
TEST_F(RejRWTest, DialogKindsOnlyWithRwKinds)
{
    TFRejRW bez(nullptr, false);
    TFRejRW z(nullptr, true);
    EXPECT_EQ(z.windowTitle(), QStringLiteral("Rejestr RW"));
    // isHidden tells whether the group itself was hidden. isVisible would be false for both, as
    // neither dialog is ever shown.
    EXPECT_TRUE(bez.gbTypRW->isHidden());
    EXPECT_FALSE(z.gbTypRW->isHidden());
    EXPECT_GT(z.height(), bez.height());
    z.rgTypRW->button(1)->setChecked(true);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        z.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rejrw_dialog.png"));
    void *rec = nullptr;
    quint16 id = 0;
    // The record comes back as an untyped pointer, so the id checked next is what tells that the
    // cast to TPTSRejRW fits.
    ASSERT_TRUE(z.GetPrnSource(rec, id));
    EXPECT_EQ(id, kRejRW);
    EXPECT_EQ(static_cast<const TPTSRejRW *>(rec)->TypRW, 1);
    EXPECT_EQ(static_cast<const TPTSRejRW *>(rec)->DataOd, z.DataOd());
    // Without the group the dialog has to ask for kind 0, all RW documents.
    ASSERT_TRUE(bez.GetPrnSource(rec, id));
    EXPECT_EQ(static_cast<const TPTSRejRW *>(rec)->TypRW, 0);
}

} // namespace
