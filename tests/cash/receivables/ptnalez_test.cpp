/*
 * Checks the receivables computed by Naleznosci, and the demand and balance printouts, against a
 * few invoices as they stood on 31 March 2024. SetUp fills the test database and the common
 * parameters in p; each test then sets the contractor, and where needed the overdue filter and the
 * rate, before it queries or prints. drukuj prints to a file and reads it back as lines of text
 * for the assertions. The manual clock stands at 10 April, which keeps the print date apart from
 * the balance day.
 */
#include "cash/receivables/ptnalez.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::cash;
using namespace vask::test;

namespace {

Currency Cn(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// Contractor 5 at 31 March 2024: FV/1 of 1,000.00 due 1 March (30 days
// late), FV/2 corrected before the day to 6's name, FV/3 corrected after it,
// FV/4 due on the day itself, FV/5 with a payment term of 0 days.
class SaldoTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        RegisterWydrukiSaldo();
        // Amounts are stored in hundredths: 100000 is 1,000.00. The due date is data plus terminpl
        // days, so FV/1 of 20 February with 10 days falls due on 1 March in this leap year, and
        // FV/4 of 17 March with 14 days on the 31st.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip, kodpoczt, miejscowosc, ulicanumer) values "
            "  (5, 1, 'Alfa sp. z o.o.', 'ALFA', '1234563218', '30-001', 'Kraków', 'Długa 1'), "
            "  (6, 1, 'Beta', 'BETA', '999', '', '', ''); "
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, razemwartosc, resztadozaplaty, "
            "  standokumentu, dotyczydokid) values "
            "  (1, 1, 'FV/1', '2024-02-20', 5, 100000, 100000, 0, null), "
            "  (2, 1, 'FV/2', '2024-03-01', 5, 20000, 20000, 0, null), "
            "  (20, 10, 'FK/2', '2024-03-05', 6, 25000, 0, 0, 2), "
            "  (3, 1, 'FV/3', '2024-03-01', 5, 30000, 30000, 0, null), "
            "  (30, 10, 'FK/3', '2024-04-05', 6, 35000, 0, 0, 3), "
            "  (4, 1, 'FV/4', '2024-03-17', 5, 40000, 40000, 0, null), "
            "  (5, 1, 'FV/5', '2024-03-17', 5, 50000, 50000, 0, null); "
            "insert into fpldok (id, dokid, tabledok, terminpl) values "
            "  (1, 1, 18, 10), (2, 2, 18, 14), (3, 3, 18, 14), (4, 4, 18, 14), (5, 5, 18, 0); "
            "insert into platnosci (id, nagldokrozchid, wartosc, data) values "
            "  (1, 3, 10000, '2024-03-10'), (2, 3, 5000, '2024-04-02')"));
        p.Data = QDateTime(QDate(2024, 3, 31), QTime(10, 0));
        p.Zegar = &zegar;
        p.Sesja = db();
    }
    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // PrintToFile returns 0 on success and sets the file name. simplified() reduces each run of
    // blanks to one, so the assertions do not depend on column widths.
    QStringList drukuj(quint16 id)
    {
        QString file;
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, file, QString()), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
            lines << l.simplified();
        return lines;
    }

    QTemporaryDir dir;
    ManualClock zegar{QDateTime(QDate(2024, 4, 10), QTime(9, 0))};
    // Tests change it freely: each one gets a new fixture, so nothing carries over.
    TPTSNalez p;
};

TEST_F(SaldoTest, ReceivablesAtADayFollowCorrectionsAndPaymentsUpToIt)
{
    p.KontrahID = 5;
    const QList<TNalezWiersz> r = Naleznosci(p);
    QStringList nr;
    for (const TNalezWiersz &w : r)
        nr << w.NrDok + QLatin1Char(' ') + w.DoZaplaty.toDecimalString(2);
    // FV/2 is gone because its correction of 5 March names contractor 6. FV/3 shows 300.00 less
    // the 100.00 paid on 10 March; the payment of 2 April and the correction of 5 April lie after
    // the day. FV/5, with its term of 0 days, is not listed.
    EXPECT_EQ(nr.join(QStringLiteral(", ")), QStringLiteral("FV/1 1000.00, FV/3 200.00, FV/4 400.00"));
    EXPECT_EQ(r[0].Zwloka, 30);
    EXPECT_EQ(r[2].Zwloka, 0); // due on the day: not late

    p.KontrahID = 6;
    ASSERT_EQ(Naleznosci(p).size(), 1);
    EXPECT_EQ(Naleznosci(p)[0].Wartosc, Cn("250")); // the correction's value
    p.KontrahID = 5;
    p.Zalegle = true;
    p.Stopa = Cn("10");
    const QList<TNalezWiersz> z = Naleznosci(p);
    // FV/1 and FV/3 remain; FV/4 falls due on the day itself and is not overdue.
    ASSERT_EQ(z.size(), 2);
    // 1,000.00 at 10 percent a year for 30 days is 1000 * 0.10 * 30 / 365 = 8.22. A year of 366
    // days would give 8.20.
    EXPECT_EQ(z[0].Odsetki, Cn("8.22"));
    EXPECT_EQ(z[0].OdsetkiProc, Cn("0.0082"));
    EXPECT_EQ(KoniecDnia(p.Data), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
}

TEST_F(SaldoTest, DemandPrintsInterestAndTotals)
{
    p.KontrahID = 5;
    p.Zalegle = true;
    p.Stopa = Cn("10");
    const QStringList l = drukuj(WydrukWezwanieDoZap);
    const QString text = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("WEZWANIE DO ZAPŁATY"))) << text.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("na dzień 31.03.2024"))) << text.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Alfa sp. z o.o."))) << text.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("30-001 Kraków"))) << text.toStdString();
    // After the number and the two dates come days late, amount, interest in percent, interest and
    // total: 0.0082 prints as 0,8200, and 1 000,00 + 8,22 makes 1 008,22.
    EXPECT_TRUE(l.contains(QStringLiteral("FV/1 2024.02.20 2024.03.01 30 1 000,00 0,8200 8,22 1 008,22")))
        << text.toStdString();
    // Taken from the clock in p.Zegar, not from the balance day.
    EXPECT_TRUE(l.contains(QStringLiteral("Data wydruku: 10.04.2024"))) << text.toStdString();
}

TEST_F(SaldoTest, BalanceListsEveryUnpaidInvoiceWithoutInterest)
{
    p.KontrahID = 5;
    const QStringList l = drukuj(WydrukSaldo);
    const QString text = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("FV/1 2024.02.20 1 000,00 2024.03.01 1 000,00"))) << text.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("FV/3 2024.03.01 300,00 2024.03.15 200,00"))) << text.toStdString();
    // 1,000.00 + 200.00 + 400.00; FV/4 counts here although it is not late.
    EXPECT_TRUE(l.contains(QStringLiteral("Razem do zapłaty: 1 600,00"))) << text.toStdString();
}

} // namespace
