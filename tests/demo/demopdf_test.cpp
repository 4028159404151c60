// The demo station's invoice of two receipts written by "Zapisz do PDF"'s
// path (TPDFsupport::ZapiszPlik through the issue documents' template) and
// read back with pdftotext: the buyer's NIP and the gross total are there.
#include "demo/demostation.h"

#include "demoinvoice.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/settings/sessionprovider.h"
#include "core/util/currency.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "invoicing/pdfsupport.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "printouts/ptdrozch.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// The final "-" sends the text to standard output. If the tool cannot start or prints nothing, the
// result is empty and the caller's searches fail.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DemoPdfTest : public test::NewStationDatabaseTest
{
protected:
    void SetUp() override
    {
        NewStationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the setup would continue on an unusable database.
        if (HasFatalFailure())
            return;
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Ownership moves to the global registry access on the next line; the raw pointer stays
        // for the test body and must not be used after TearDown replaces the global.
        reg = r.get();
        SetGlobalRegAccess(std::move(r));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        // The template factory is dereferenced next, so it has to exist once the print manager is
        // initialised.
        ASSERT_NE(TemplateFactory(), nullptr);
        printouts::DodajWzorcePTDRozch(*TemplateFactory());
        printouts::UstawSrodowiskoPTDRozch(db(), &clock);
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the printouts let go of the connection and
        // clock first, and the base class, which owns the database, comes last.
        printouts::UstawSrodowiskoPTDRozch(QSqlDatabase(), nullptr);
        DonePrintManager();
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        NewStationDatabaseTest::TearDown();
    }

    TRegAccess *reg = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Noon on the day after the last demo sales day, so the invoice is issued later than the
    // receipts it covers.
    test::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};
};

} // namespace

TEST_F(DemoPdfTest, TheInvoiceOfTwoReceiptsIsSavedAsAPdfWithTheBuyersNipAndItsGrossTotal)
{
    demo::DemoOptions o;
    // A fixed seed, together with the fixed last day and clock, keeps the generated sales
    // repeatable.
    o.seed = 63;
    o.days = 5;
    o.transactionsPerDay = 60;
    o.lastDay = QDate(2026, 12, 16);
    o.clock = &clock;
    demo::DemoSummary s;
    QString error;
    ASSERT_TRUE(demo::FillDemoStation(db(), o, s, error)) << error.toStdString();
    test::DemoInvoice inv;
    ASSERT_TRUE(test::InvoiceTwoDemoReceipts(db(), s.from, s.to, clock, inv, error)) << error.toStdString();

    db::SqlQuery q(db(), QStringLiteral("select nrdok, typtransakcji, razemwartosc from nagldokrozch where id = :id"));
    q.bind(QStringLiteral(":id"), inv.id);
    ASSERT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
    const QString nrDok = q.text(0);
    // The column holds hundredths: 12345 becomes 123.45 here, the scale in which the two receipt
    // values are added.
    const Currency gross = Currency::fromHundredths(q.integer(2));
    EXPECT_EQ(gross, inv.firstValue + inv.secondValue);

    invoicing::TPDFsupport pdf(reg, reg);
    const QString cel = dir.filePath(QStringLiteral("pdf"));
    const QStringList pliki = pdf.ZapiszPlik(inv.id, nrDok, q.text(1), 0, 0, 0, false, false, QString(), cel,
                                             QStringLiteral("admin"), 1, 0);
    // Exactly one file is required before pliki[0] is read below.
    ASSERT_EQ(pliki.size(), 1);
    // pdftotext gives the no-break space of the thousands as a blank.
    const QString t = pdfText(pliki[0]).replace(QChar(0x00A0), QLatin1Char(' '));
    EXPECT_TRUE(t.contains(inv.nip)) << inv.nip.toStdString() << " not in:\n" << t.toStdString();
    // The formatter takes the amount in grosze, so the same 12345 is passed as a whole number, not
    // divided by 100 as for gross. Its no-break spaces become blanks, as in the extracted text, or
    // a total above a thousand would not match.
    const QString total = FormatGroszeAsZl(Currency::fromInt(q.integer(2))).replace(QChar(0x00A0), QLatin1Char(' '));
    EXPECT_TRUE(t.contains(total)) << total.toStdString() << " not in:\n" << t.toStdString();
}
