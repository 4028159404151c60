// The fuel sold on discount cards (template 107): one card or all, the
// lines, the litres per fuel and in total, as text and as a PDF; the dialog
// and its opener.

#include "reports/cash/rapkartarovan.h"
#include "reports/cash/ui/frapkartarovan.h"

#include "core/ui/actionopeners.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Short form for ISO times; the texts are plain ASCII.
QDateTime chwilaKarty(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// March 2024: diesel twice and petrol once on cards; left out a fuelling
// with an empty and one without a card number, coffee on a card and a
// fuelling in April.
class RapKartaRovanTest : public test::StationDatabaseTest
{
protected:
    // Each fuelling takes three rows: the header with the card, the transaction line with the time
    // and the sales position with the litres.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapKartaRovan();
        RapKartaRovanEnv().db = db();
        // The environment keeps a pointer to zegar, which is why TearDown() clears it before the
        // fixture goes.
        RapKartaRovanEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                                   [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); },
                                   &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Benzyna Pb95"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Kawa latte"), .TypPozTow = 2});
        // The headers are created without a card; the numbers follow in the update below.
        for (qint32 id : {1, 2, 3, 4})
            test::addSaleTransactionHeader(db(), {.NaglTrID = id, .NrParagonu = QStringLiteral("PAR/%1").arg(id)});
        // The CASE has no ELSE, so header 4 gets NULL. Together with the empty text of header 3
        // this covers both forms of a missing card number.
        exec(QStringLiteral("update nagltr set loyaltycardnr = case nagltrid when 1 then 'K-1001' when 2 then 'K-2002'"
                            " when 3 then '' end"));
        const struct
        {
            qint32 id, towar, naglowek;
            qint64 ilosc;
            const char *data;
        } linie[] = {{1, 10, 1, 4000, "2024-03-02T08:00:00"}, {2, 11, 2, 2550, "2024-03-03T09:30:00"},
                     {3, 10, 1, 1234, "2024-03-04T10:00:00"}, {4, 10, 3, 1000, "2024-03-04T11:00:00"},
                     {5, 12, 1, 1, "2024-03-04T12:00:00"},    {6, 10, 1, 500, "2024-04-01T08:00:00"},
                     {7, 10, 4, 700, "2024-03-05T08:00:00"}};
        for (const auto &l : linie) {
            test::addTransactionLine(db(), {.ID = l.id, .Numer = l.id, .PozTowID = l.towar, .Data = chwilaKarty(l.data),
                                            .TypDok = 12, .Ilosc = Currency::fromInt(l.ilosc)});
            // The position points to its line through PozTransakcID and to the card through
            // NaglTrID. Its own number is moved up by 100, so a mix-up of the two keys would show.
            test::addSalesPosition(db(), {.ID = 100 + l.id, .PozTransakcID = l.id, .PozTowID = l.towar,
                                          .Ilosc = Currency::fromInt(l.ilosc), .NaglTrID = l.naglowek});
        }
    }
    // The environment must let go of the database and the clock before the base class takes the
    // database down.
    void TearDown() override
    {
        RapKartaRovanEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // An empty karta means all cards. The file stays in plik, from which the PDF test goes on.
    QString wydruk(const QString &karta)
    {
        TPTSRapKartaRovan p{chwilaKarty("2024-03-01T00:00:00"), chwilaKarty("2024-03-31T23:59:00"), karta};
        plik = katalog.filePath(QStringLiteral("rkrovan.PRT"));
        return test::WypelnijRaport(kRapKartaRovan, &p, plik);
    }

    // The lines of each part between the rules, blanks squeezed.
    static QStringList czesc(const QString &t, int nr)
    {
        // The part is known by the number of rules above it: 1 gives the fuellings, 2 the sums per
        // fuel and 3 the total. Blank lines are left out.
        QStringList out;
        int kreski = 0;
        for (const QString &l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----")))
                ++kreski;
            else if (kreski == nr && !l.trimmed().isEmpty())
                out << l.simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 2), QTime(9, 0))};
};

// The same period for all cards, for one card and for a card without fuellings, checked part by
// part.
TEST_F(RapKartaRovanTest, OneCardOrAll)
{
    // Diesel is 40,00 + 12,34 = 52,34, and with 25,50 of petrol the total is 77,84. For K-1001 the
    // petrol of the other card drops out, so the fuel sum and the total agree. In the sums petrol
    // stands before diesel although diesel has the lower number and was sold first: they are
    // sorted by name.
    const struct
    {
        const char *karta, *naglowek;
        QStringList linie, paliwa;
        const char *razem;
    } cases[] = {
        {"", "DLA WSZYSTKICH KART",
         {QStringLiteral("1 2024.03.02 08:00 K-1001 Olej napędowy ON 40,00"),
          QStringLiteral("2 2024.03.03 09:30 K-2002 Benzyna Pb95 25,50"),
          QStringLiteral("3 2024.03.04 10:00 K-1001 Olej napędowy ON 12,34")},
         {QStringLiteral("Razem wg paliw:"), QStringLiteral("Benzyna Pb95 25,50"), QStringLiteral("Olej napędowy ON 52,34")},
         "Razem litrów: 77,84"},
        {"K-1001", "DLA JEDNEJ KARTY O NR : K-1001",
         {QStringLiteral("1 2024.03.02 08:00 K-1001 Olej napędowy ON 40,00"),
          QStringLiteral("2 2024.03.04 10:00 K-1001 Olej napędowy ON 12,34")},
         {QStringLiteral("Razem wg paliw:"), QStringLiteral("Olej napędowy ON 52,34")},
         "Razem litrów: 52,34"},
        // No fuelling: each block once, empty but for the zeros.
        {"K-9999", "DLA JEDNEJ KARTY O NR : K-9999", {QStringLiteral("1 0,00")},
         {QStringLiteral("Razem wg paliw:"), QStringLiteral("0,00")}, "Razem litrów: 0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.karta);
        const QString t = wydruk(QString::fromLatin1(c.karta));
        EXPECT_EQ(czesc(t, 1), c.linie) << t.toStdString();
        EXPECT_EQ(czesc(t, 2), c.paliwa) << t.toStdString();
        // value(0) gives an empty text if the third part is missing, so the test fails with a
        // message instead of reading past the end of the list.
        EXPECT_EQ(czesc(t, 3).value(0).toStdString(), c.razem);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.naglowek))) << t.toStdString();
        // The heading and the footer don't depend on the card and are the same in all cases.
        for (const char *s : {"Stacja Pod Lipą", "Kutno: 02.04.2024", "za okres od 01.03.2024 00:00 do 31.03.2024 23:59",
                              "Sporządził: Anna Żak"})
            EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
    // A null text is passed here and an empty one in the first case; both must print all cards.
    test::PorownajZWzorcem(wydruk(QString()), "107_rkrovan");
}

// The text is read back out of the PDF. A column cut off at the edge of the page would be missing
// from it, and the litres stand last in the row.
TEST_F(RapKartaRovanTest, AsPdfEveryColumnWhole)
{
    wydruk(QString());
    const QString pdf = katalog.filePath(QStringLiteral("107_rkrovan.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    // Copies the PDF out for a look at it when the variable names a directory. Without it the file
    // goes with the temporary directory.
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/107_rkrovan.pdf"));
    // Simplified, because the gaps between the columns come back from the PDF as runs of blanks.
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Litry", "2 2024.03.03 09:30 K-2002 Benzyna Pb95 25,50", "Razem litrów: 77,84",
                          "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Goes the way of the menu: the opener is looked up by its action, called with a host, and hands
// its window to that host.
TEST_F(RapKartaRovanTest, DialogHandsTheCard)
{
    test::RecordedOpeners openers;
    RegisterRapKartaRovanOpeners(openers);
    ASSERT_TRUE(openers.Has(QStringLiteral("acRapKarta")));
    // The smallest host that an opener can work with. It shows nothing and keeps the window and
    // the MDI flag for the checks below.
    struct Host : ActionHost
    {
        QWidget *mainWindow() override { return &main; }
        bool bringToFront(const QString &) override { return false; }
        void showWindow(QObject *w, const QString &, bool mdi) override
        {
            // The cast gives null for a window of another class, which the ASSERT after the call
            // catches.
            okno = qobject_cast<TfRapKartaRovan *>(w);
            mdiChild = mdi;
        }
        QWidget main;
        TfRapKartaRovan *okno = nullptr;
        bool mdiChild = false;
    } host;
    ActionCall call{QStringLiteral("acRapKarta"), 0, host};
    openers.Of(call.action)(call);
    ASSERT_NE(host.okno, nullptr);
    EXPECT_TRUE(host.mdiChild);
    TfRapKartaRovan &d = *host.okno;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Raport wydań paliwa na karty rabatowe"));
    EXPECT_TRUE(d.rbWszystkieKarty->isChecked());
    EXPECT_TRUE(d.eKarta->isHidden());
    // A number left in the field must not count while all cards are chosen. One card with an empty
    // field gives an empty number, which the report takes as all cards. Blanks around the number
    // are cut off, so "  K-1001 " becomes "K-1001".
    const struct
    {
        bool jedna;
        const char *tekst, *karta;
    } cases[] = {{false, "K-1001", ""}, {true, "", ""}, {true, "  K-1001 ", "K-1001"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tekst);
        (c.jedna ? d.rbJednaKarta : d.rbWszystkieKarty)->setChecked(true);
        // Follows the radio button at once, without the dialog being shown.
        EXPECT_EQ(d.eKarta->isHidden(), !c.jedna);
        d.eKarta->setText(QString::fromLatin1(c.tekst));
        void *rec = nullptr;
        quint16 id = 0;
        ASSERT_TRUE(d.GetPrnSource(rec, id));
        EXPECT_EQ(id, kRapKartaRovan);
        const auto *p = static_cast<const TPTSRapKartaRovan *>(rec);
        EXPECT_EQ(p->Karta.toStdString(), c.karta);
        // The record must carry the same moments that the dialog reports through its own methods.
        EXPECT_EQ(p->DataOd, d.DataOd());
        EXPECT_EQ(p->DataDo, d.DataDo());
    }
    d.rbJednaKarta->setChecked(true);
    d.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rkrovan_dialog.png"));
    // The window was only handed over, so the test has to delete it, and does so while the host
    // with its main widget still exists.
    delete host.okno;
}

} // namespace
