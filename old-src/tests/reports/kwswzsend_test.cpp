// The own cost of the sent WZ (template 221): the batches the sent WZ took,
// a fuel's quantity in hundredths, both unit prices of a receipt line, a WZ
// not sent, a sent correction's receipts lowering it, another period.

#include "reports/cash/kwswzsend.h"
#include "reports/cash/ui/fkwswzsend.h"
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

// March: a sent WZ of 10 l of diesel (5.00 a litre after corrections), 3
// coffees (2.00 from the line's price) and a coffee without a batch; a WZ
// not sent of 5 coffees; a sent correction whose receipt takes back one
// coffee. A sent WZ in April.
class KWSWZSendTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since db() and exec() below work on the database it
        // prepares.
        StationDatabaseTest::SetUp();
        // A failed ASSERT inside the base SetUp leaves that function alone, so without this check
        // the lines below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterKWSWZSend();
        BilMagDokEnv().db = db();
        // The environment is global, yet it now points at zegar, a member of this fixture;
        // TearDown has to empty it before the fixture is destroyed.
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą"); }, [] { return QStringLiteral("Kutno"); },
                               [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        exec("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz, iloscpok, cenajed,"
             " zakupnetto, vatprocent) values"
             " (1, 0, 10, 100000, 100000, 1000, 1000, 600, 5000, 2300), (2, 0, 11, 10, 10, 0, 0, 200, 20, 2300),"
             " (3, 50, 11, 1, 1, 0, 0, 200, 2, 2300);"
             "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 10, 1), (201, 11, 2);"
             "insert into nagldokrozch (id, typdok, standokumentu, data) values"
             " (1, 3, 8192, '2024-03-05 10:00'), (2, 3, 16384, '2024-03-06 10:00'), (3, 29, 8193, '2024-03-07 10:00'),"
             " (4, 3, 8192, '2024-04-02 10:00');"
             "insert into nagldokprzych (id, typdok, dotyczydokid) values (50, 5, 3);"
             "insert into pozdokrozch (id, nagldokrozchid, poztransakcid) values (1, 1, 11), (2, 1, 12), (3, 1, 13),"
             " (4, 2, 14), (5, 4, 15);"
             "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (1, 11, 101, 1000), (2, 12, 201, 3),"
             " (3, 14, 201, 5), (4, 15, 201, 1)");
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QTemporaryDir katalog;
    // The date printed beside the town comes from this clock, so it lies after the reported period
    // and cannot be mistaken for it.
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(KWSWZSendTest, PurchaseValueOfTheSentWZ)
{
    // Counting the WZ not sent would add 5 x 2.00 and the April one another 2.00, so either
    // mistake shows in the net sum. February has no documents and must still print zeros.
    const struct
    {
        const char *od, *do_;
        const char *brutto, *netto, *vat;
    } cases[] = {
        // 50.00 + 6.00 - 2.00, its VAT at 23 %.
        {"2024-03-01T00:00:00", "2024-03-31T23:59:59", "66,42", "54,00", "12,42"},
        {"2024-02-01T00:00:00", "2024-02-29T23:59:59", "0,00", "0,00", "0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.od);
        TPTSKWSWZSend p{QDateTime::fromString(QString::fromLatin1(c.od), Qt::ISODate),
                        QDateTime::fromString(QString::fromLatin1(c.do_), Qt::ISODate)};
        // The printout can hold non-breaking blanks; they become plain ones so that the phrases
        // searched below match, also where t is not simplified.
        const QString t = test::WypelnijRaport(kKWSWZSend, &p, katalog.filePath(QStringLiteral("kws.PRT")))
                              .replace(QChar(0x00A0), QLatin1Char(' '));
        for (const QString &s : {QStringLiteral("Wartość zakupu brutto: ") + QLatin1String(c.brutto),
                                 QStringLiteral("Wartość zakupu netto: ") + QLatin1String(c.netto),
                                 QStringLiteral("VAT zakupu: ") + QLatin1String(c.vat)})
            EXPECT_TRUE(t.simplified().contains(s)) << s.toStdString() << "\n" << t.toStdString();
        // Picks the March case by the first digit of its 54,00. If that expected sum changes to
        // another first digit, this condition must change with it, or the header and PDF checks
        // are skipped silently.
        if (c.netto[0] == '5') {
            EXPECT_TRUE(t.contains(QStringLiteral("za okres od 2024.03.01 00:00:00"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 03.04.2024"))) << t.toStdString();
            const QString pdf = katalog.filePath(QStringLiteral("kws.pdf"));
            ASSERT_TRUE(PDFNoWindow(katalog.filePath(QStringLiteral("kws.PRT")), pdf));
            // The copy is only for looking at: its result is not checked, and QFile::copy does not
            // overwrite a file already there.
            if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
                QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/221_kwswzsend.pdf"));
            const QString tekst = test::TekstPdf(pdf).simplified();
            EXPECT_TRUE(tekst.contains(QStringLiteral("KOSZT WŁASNY SPRZEDAŻY WYSŁANYCH WZ"))) << tekst.toStdString();
        }
    }
}

TEST_F(KWSWZSendTest, DialogHandsThePeriod)
{
    TFKWSWZSend d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Raport koszt własny wysłanych WZ"));
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kKWSWZSend);
    // The record comes back as void, so the cast rests on the id compared above. The dates are
    // compared with the dialog's own, which keeps the test free of its default period.
    EXPECT_EQ(static_cast<const TPTSKWSWZSend *>(rec)->DataOd, d.DataOd());
    EXPECT_EQ(static_cast<const TPTSKWSWZSend *>(rec)->DataDo, d.DataDo());
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/kwswzsend_dialog.png"));
}

} // namespace
