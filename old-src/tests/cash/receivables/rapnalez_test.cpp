/*
 * Prints the receivables and payments reports from a seeded database and compares the text line by
 * line. NalezTest seeds invoices, corrections and payments around 31.03.2024, and its drukuj()
 * sends a parameter object through the template printer to a file and returns the lines with
 * blanks collapsed. kolejno() then checks the order of the expected lines. PlatTest inherits that
 * data, adds March payments and prints through drukujPlat(). Some tests skip printing and check
 * the rows of TdmNalez and TdmPlat directly. The print manager has to be started before the
 * reports are registered and printed, and is closed in TearDown.
 */
#include "cash/receivables/ptnalez.h"
#include "cash/receivables/ptplat.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::test;

namespace {

// Invoices sold on credit to three contractors as of 31.03.2024: two of them
// share a short name, one invoice moved to the third by a correction.
class NalezTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The first path is also where a station's own template files are looked up, as the SALDO
        // test relies on.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        cash::RegisterWydrukiNalez();
        // Row 9 of fpldok shares dokid 2 with FV/2 but has another tabledok. If the two were mixed
        // up, FV/2 would get 60 days instead of 21 and no longer fall due on 31.03.
        exec(QStringLiteral(
            "insert into uzytkownik (id, aktywny, imie, nazwisko) values (4, 1, 'Anna', 'Nowak'), (5, 1, 'Jan', 'Kos'); "
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, logo, nip, kodpoczt, miejscowosc, ulicanumer, poczta) "
            "values (1, 1, 'Alfa', 'ZETA', 'L2', '111', '00-001', 'Warszawa', 'Polna 1', ''), "
            "  (2, 1, 'Beta', 'ZETA', 'L1', '222', '30-002', 'Kraków', 'Długa 2', 'Kraków 1'), "
            "  (3, 1, 'Gamma', 'AAA', 'L3', '333', '80-003', 'Gdańsk', 'Morska 3', ''); "
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values "
            "  (1, 1, 18, 903, 1000, 15), (2, 2, 18, 903, 500, 21), (3, 3, 18, 903, 200, 7), (4, 4, 18, 903, 100, 0), "
            "  (5, 5, 18, 903, 100, 7), (6, 6, 18, 903, 100, 7), (7, 7, 18, 903, 100, 7), (8, 8, 18, 903, 300, 14), "
            "  (9, 2, 104, 903, 500, 60); "
            "insert into formplat (id, aktywny, nazwa, typ) values (903, 1, 'Przelew 14 dni', 2), (904, 1, 'Gotówka', 1); "
            "insert into platnosci (id, nagldokrozchid, wartosc, data, opis, uzytkownikid) values "
            "  (1, 8, 10000, '2024-03-10 09:00', 'Przelew', 4), (2, 8, 5000, '2024-03-12 09:00', 'Wpłata', 5), "
            "  (3, 8, 5000, '2024-04-05 09:00', 'Po terminie', 4), (4, 7, 10000, '2024-03-02 09:00', 'Całość', 4)"));
        // Values are in hundredths. FV/1, FV/2, FV/3 and FV/8 are the ones expected as open on
        // 31.03. The rest probe exclusions: FV/4 has a term of 0 days, number 5 has an empty
        // number, FV/6 has state 3 and FV/7 was paid in full on 02.03. FVK/1 and FVK/2 both
        // correct FV/3, one before and one after the report day.
        const struct
        {
            qint32 id;
            qint16 typ;
            const char *nr, *data;
            qint32 kontrah, wartosc, stan, dotyczy;
        } faktury[] = {
            {1, 1, "FV/1", "2024-02-15 10:00", 1, 100000, 0, 0},   {2, 1, "FV/2", "2024-03-10 10:00", 2, 50000, 0, 0},
            {3, 1, "FV/3", "2024-03-05 10:00", 1, 20000, 0, 0},    {31, 10, "FVK/1", "2024-03-20 10:00", 3, 15000, 0, 3},
            {32, 10, "FVK/2", "2024-04-02 10:00", 1, 1000, 0, 3},  {4, 1, "FV/4", "2024-03-01 10:00", 1, 10000, 0, 0},
            {5, 1, "", "2024-03-01 10:00", 1, 10000, 0, 0},        {6, 1, "FV/6", "2024-03-01 10:00", 1, 10000, 3, 0},
            {7, 1, "FV/7", "2024-03-01 10:00", 1, 10000, 0, 0},    {8, 1, "FV/8", "2024-02-01 10:00", 2, 30000, 2, 0},
        };
        for (const auto &f : faktury)
            addSalesHeader(db(), {.ID = f.id, .TypDok = f.typ, .NrDok = f.nr, .Data = DT(f.data), .KontrahID = f.kontrah,
                                  .DotyczyDokID = f.dotyczy, .StanDokumentu = f.stan, .RazemWartosc = f.wartosc});
        addCashHeader(db(), {.ID = 1, .NrDok = "KP/1", .TypDok = 9, .Data = DT("2024-03-12 09:00"), .KontrahID = 2,
                             .UzytkownikId = 5, .KwotaRazem = 5000});
        // PlatnoscID ties this position to payment 2, so the same 50.00 stands in both platnosci
        // and pozdokkasa. A report that added the tables up without looking at the link would
        // count it twice.
        addCashPosition(db(), {.ID = 1, .NaglDokID = 1, .Nazwa = "Zapłata FV/8", .Kwota = 5000, .DotyczyDokID = 8,
                               .DotyczyTypDokID = 1, .PlatnoscID = 2});
    }

    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Takes the parameters by value, so the session and clock set here don't reach the caller's
    // object, which the tests change and print again. The checks are EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    QStringList drukuj(quint16 id, cash::TPTSNalez p)
    {
        p.Sesja = db();
        p.Zegar = &clock;
        QString file;
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, file, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        // The output is Windows-1250 with CRLF line ends. simplified() reduces the padding between
        // columns to one blank, so expected lines don't depend on column widths.
        for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
            lines << l.simplified();
        return lines;
    }

    static std::string pokaz(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

    // Each expected line in order, others between them allowed.
    static void kolejno(const QStringList &l, const QStringList &oczekiwane)
    {
        // First index still allowed. It moves past each match, so a line expected twice must be
        // printed twice. A missing line gives -1, fails the check and leaves the index where it
        // was, so the later lines are still looked for.
        qsizetype od = 0;
        for (const QString &o : oczekiwane) {
            const qsizetype i = l.indexOf(o, od);
            EXPECT_GE(i, od) << o.toStdString() << "\n" << pokaz(l);
            od = std::max(od, i + 1);
        }
    }

    static QDateTime dzien(int m, int d) { return QDateTime(QDate(2024, m, d), QTime(12, 0)); }

    QTemporaryDir dir;
    // Ten days after the usual report day, so a printed 10.04.2024 can come from the clock alone
    // and 31.03.2024 from the parameters.
    ManualClock clock{QDateTime(QDate(2024, 4, 10), QTime(8, 0))};
};

// On 31.03 FV/3 follows FVK/1 to contractor 3 at 150, while FVK/2 of 02.04 doesn't count yet. FV/8
// is 300 less 100 and 50, as its third payment is dated 05.04. The last column is days past due:
// FV/1, due 01.03, has 30, and FV/2, due on the day itself, has 0.
TEST_F(NalezTest, TheQueryValuesAtTheLatestCorrectionAndDeductsPaymentsUpToTheDay)
{
    cash::TdmNalez dm(db());
    // A zero rate means no interest, and contractor 0 means no filter.
    const QList<cash::TNalezRow> rows = dm.quNalez(cash::KoniecDniaNalez(dzien(3, 31)), Currency(), 0);
    QStringList got;
    for (const cash::TNalezRow &r : rows)
        got << QStringLiteral("%1 %2 %3 %4 %5").arg(r.NrDok).arg(r.KontrahID).arg(r.Wartosc.toDecimalString(2),
                                                                              r.DoZaplaty.toDecimalString(2))
                   .arg(r.Zwloka);
    // Short names AAA, ZETA, ZETA: the two ZETA contractors stay apart.
    EXPECT_EQ(got, (QStringList{QStringLiteral("FV/3 3 150.00 150.00 19"), QStringLiteral("FV/1 1 1000.00 1000.00 30"),
                                QStringLiteral("FV/8 2 300.00 150.00 45"), QStringLiteral("FV/2 2 500.00 500.00 0")}));

    // Before the correction the invoice is its own contractor's at its own value.
    const QList<cash::TNalezRow> wczesniej = dm.quNalez(cash::KoniecDniaNalez(dzien(3, 19)), Currency(), 0);
    ASSERT_FALSE(wczesniej.isEmpty());
    // Looked up by the invoice's own ID, 3, not by that of a correction.
    const auto fv3 = std::find_if(wczesniej.begin(), wczesniej.end(), [](const auto &r) { return r.ID == 3; });
    ASSERT_NE(fv3, wczesniej.end());
    EXPECT_EQ(fv3->KontrahID, 1);
    EXPECT_EQ(fv3->Wartosc, Currency::fromInt(200));
}

// The rate goes in as a percentage and comes out as a fraction: 11.2550 becomes 0.11255 and is
// rounded to 0.1126, where cutting off would give 0.1125.
TEST_F(NalezTest, TheRateIsBoundToFourDecimalsAndTheDayEndsAtItsLastSecond)
{
    EXPECT_EQ(cash::StopaUlamek(*Currency::fromDecimalString(QStringLiteral("11.2550"))).toDecimalString(4),
              QStringLiteral("0.1126"));
    EXPECT_EQ(cash::StopaUlamek(Currency::fromInt(10)).toDecimalString(4), QStringLiteral("0.1000"));
    EXPECT_EQ(cash::KoniecDniaNalez(QDateTime(QDate(2024, 3, 31), QTime(0, 0))),
              QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
}

TEST_F(NalezTest, TheReportGroupsByContractorWithOverdueAndDueTotalsAndListsEachPaymentOnce)
{
    cash::TPTSNalez p;
    p.Data = dzien(3, 31);
    p.ZZaplatami = true;
    const QStringList l = drukuj(cash::WydrukNalez, p);
    // The two amounts are overdue and due in total. Overdue is 150 + 1000 + 150 = 1300, and the
    // 500 of FV/2 brings the total to 1800. In the payment lines the first amount is money without
    // a KP and the second money on a KP. Gamma comes first because the default sort uses the short
    // name, AAA.
    kolejno(l, {
        QStringLiteral("RAPORT NALEŻNOŚCI NA DZIEŃ 31.03.2024"),
        QStringLiteral("Gamma"),
        QStringLiteral("FV/3 2024.03.05 2024.03.12 150,00 150,00"),
        QStringLiteral("Razem kontrahent: 150,00 150,00"),
        QStringLiteral("Alfa"),
        QStringLiteral("00-001 Warszawa ul. Polna 1 NIP: 111 Logo: L2"),
        QStringLiteral("FV/1 2024.02.15 2024.03.01 1 000,00 1 000,00"),
        QStringLiteral("Razem kontrahent: 1 000,00 1 000,00"),
        QStringLiteral("Beta"),
        QStringLiteral("FV/8 2024.02.01 2024.02.15 150,00 150,00"),
        // The payment also booked on the KP is listed once, as the KP's.
        QStringLiteral("2024.03.10 100,00 0,00 Przelew Nowak Anna"),
        QStringLiteral("2024.03.12 0,00 50,00 Zapłata FV/8 KP/1 Kos Jan"),
        QStringLiteral("Razem wpłaty: 100,00 50,00"),
        // Due on the day: not overdue.
        QStringLiteral("FV/2 2024.03.10 2024.03.31 500,00"),
        QStringLiteral("Razem kontrahent: 150,00 650,00"),
        QStringLiteral("RAZEM: 1 300,00 1 800,00"),
    });
    // Beta has two invoices but gets one heading.
    EXPECT_EQ(l.count(QStringLiteral("Beta")), 1) << pokaz(l);
    // The payment of 05.04 is later than the report day.
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("Po terminie"))) << pokaz(l);
    for (const char *nie : {"FV/4", "FV/6", "FV/7"})
        EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QLatin1String(nie))) << nie << "\n" << pokaz(l);
}

TEST_F(NalezTest, SummaryModeOneContractorAndTheFullNameSort)
{
    cash::TPTSNalez p;
    p.Data = dzien(3, 31);
    p.Zbiorczo = true;
    // Sorts by the full name, so Gamma moves from first to last.
    p.Sortowanie = 3;
    const QStringList l = drukuj(cash::WydrukNalez, p);
    kolejno(l, {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                QStringLiteral("RAZEM: 1 300,00 1 800,00")});
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("FV/"))) << pokaz(l);

    // The same object is reused, so the sort order stays set while the contractor and the mode
    // change.
    p.KontrahID = 2;
    p.Zbiorczo = false;
    const QStringList b = drukuj(cash::WydrukNalez, p);
    EXPECT_FALSE(b.contains(QStringLiteral("Alfa"))) << pokaz(b);
    EXPECT_TRUE(b.contains(QStringLiteral("RAZEM: 150,00 650,00"))) << pokaz(b);
    // Without payments asked for, the payment lines stay out.
    EXPECT_FALSE(b.join(QLatin1Char('\n')).contains(QStringLiteral("KP/1"))) << pokaz(b);
}

// The first invoice is dated 01.02, so on 01.01 the query finds nothing. The contractor block and
// the totals still have to come out, once and with zeros.
TEST_F(NalezTest, AnEmptyReportPrintsEachBlockOnceWithZeroTotals)
{
    cash::TPTSNalez p;
    p.Data = dzien(1, 1);
    const QStringList l = drukuj(cash::WydrukNalez, p);
    EXPECT_EQ(l.count(QStringLiteral("Razem kontrahent: 0,00")), 1) << pokaz(l);
    EXPECT_EQ(l.count(QStringLiteral("0,00")), 1) << pokaz(l);
    EXPECT_TRUE(l.contains(QStringLiteral("RAZEM: 0,00 0,00"))) << pokaz(l);
}

// Interest is value x days x rate / 365: 1000 x 30 x 0.10 / 365 = 8.219, printed as 8,22. The
// percentage column shows 0,8200, and 1000 at that figure would give 8,20, so the amount is not
// worked out from the printed percentage.
TEST_F(NalezTest, ThePaymentDemandChargesInterestOnOverdueInvoicesOnly)
{
    cash::TPTSNalez p;
    p.KontrahID = 1;
    p.Data = dzien(3, 31);
    p.Stopa = Currency::fromInt(10);
    // Leaves out invoices that are not past due, which is what drops FV/2 for Beta below.
    p.Zalegle = true;
    const QStringList l = drukuj(cash::WydrukWezwanieDoZap, p);
    kolejno(l, {
        QStringLiteral(": 10.04.2024"),
        QStringLiteral("Alfa"),
        QStringLiteral("Polna 1"),
        QStringLiteral("00-001 Warszawa"),
        QStringLiteral("111"),
        QStringLiteral("zaległości na dzień 31.03.2024"),
        QStringLiteral("FV/1 2024.02.15 2024.03.01 30 1 000,00 0,8200 8,22 1 008,22"),
        QStringLiteral("Razem: 1 000,00 8,22 1 008,22"),
        QStringLiteral("Prosimy o wpłatę należności wraz z odsetkami. Data: 10.04.2024"),
    });

    // Beta's invoice due on the day is not overdue; its post town joins the address.
    p.KontrahID = 2;
    const QStringList b = drukuj(cash::WydrukWezwanieDoZap, p);
    EXPECT_TRUE(b.contains(QStringLiteral("Kraków 30-002 Kraków 1"))) << pokaz(b);
    EXPECT_FALSE(b.join(QLatin1Char('\n')).contains(QStringLiteral("FV/2"))) << pokaz(b);
    // FV/8 has 150 open for 45 days: 150 x 45 x 0.10 / 365 = 1.849, rounded to 1,85.
    EXPECT_TRUE(b.contains(QStringLiteral("Razem: 150,00 1,85 151,85"))) << pokaz(b);
}

// Zalegle stays off, so FV/2, due on the very day, is listed as well. The columns are the invoice
// value and what is left of it, 150 + 500 = 650.
TEST_F(NalezTest, TheBalanceListsEveryUnpaidInvoiceWithoutInterest)
{
    cash::TPTSNalez p;
    p.KontrahID = 2;
    p.Data = dzien(3, 31);
    const QStringList l = drukuj(cash::WydrukSaldo, p);
    kolejno(l, {QStringLiteral("FV/8 2024.02.01 2024.02.15 300,00 150,00"),
                QStringLiteral("FV/2 2024.03.10 2024.03.31 500,00 500,00"),
                QStringLiteral("Razem do zapłaty: 650,00")});
}

// The files are written after SetUp has registered the reports, so they have to be picked up at
// printing time. Both name field 250, which prints Alfa's open total, the 1000 of FV/1.
TEST_F(NalezTest, ATemplateFileOfTheStationReplacesTheBuiltInOne)
{
    QFile ima(dir.filePath(QStringLiteral("SALDO.IMA")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    ima.write("Saldo {250}\r\n");
    ima.close();
    QFile tok(dir.filePath(QStringLiteral("SALDO.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    tok.write("F 250\r\n");
    tok.close();
    cash::TPTSNalez p;
    p.KontrahID = 1;
    p.Data = dzien(3, 31);
    EXPECT_EQ(drukuj(cash::WydrukSaldo, p).first(), QStringLiteral("Saldo 1 000,00"));
}

} // namespace

namespace {

// The payments of March: the fixture's, a payment one day late and one of
// an invoice paid in cash without a due date.
class PlatTest : public NalezTest
{
protected:
    // Builds on the parent's data. FV/9 is due on 11.03 and paid a day later. FV/10 uses payment
    // form 904, of type 1, where the other invoices use 903, of type 2. Payment 12 is dated 01.04,
    // just outside the period.
    void SetUp() override
    {
        NalezTest::SetUp();
        if (HasFatalFailure())
            return;
        cash::RegisterWydrukiPlat();
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, razemwartosc, standokumentu) values "
            "  (9, 1, 'FV/9', '2024-03-01 10:00', 3, 100000, 0), (10, 1, 'FV/10', '2024-03-01 10:00', 1, 2000, 0); "
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values "
            "  (10, 9, 18, 903, 1000, 10), (11, 10, 18, 904, 20, 0); "
            "insert into platnosci (id, nagldokrozchid, wartosc, data, opis, uzytkownikid) values "
            "  (10, 9, 100000, '2024-03-12 18:00', 'Przelew FV/9', 4), (11, 10, 2000, '2024-03-15 09:00', 'Gotówka', 5), "
            "  (12, 9, 100, '2024-04-01 09:00', 'Kwiecień', 4)"));
    }

    // Overwrites the period with March 2024 whatever the caller passes, and picks the report by
    // Przeterminowane, so a test sets the mode and never a report number.
    QStringList drukujPlat(cash::TPTSPlat p)
    {
        p.DataOd = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        p.DataDo = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        p.Sesja = db();
        p.Zegar = &clock;
        QString file;
        const quint16 id = p.Przeterminowane ? cash::WydrukPlatnosciOdsetki : cash::WydrukPlatnosci;
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, file, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
            lines << l.simplified();
        return lines;
    }
};

// The amount columns are the other way round from the receivables report: the KP sum comes first,
// other payments second. The other payments are 120 + 100 + 1000 = 1220, against 50 on KP/1. The
// test then prints Beta alone in summary mode, where a contractor is one line with both sums.
TEST_F(PlatTest, TheDetailedReportListsEachPaymentOnceUnderItsContractorWithKPAndOtherSums)
{
    const QStringList l = drukujPlat({});
    kolejno(l, {
        QStringLiteral("RAPORT PŁATNOŚCI ZA OKRES 2024.03.01 - 2024.03.31"),
        QStringLiteral("Alfa 111"),
        // Paid before its due day: listed here, with no interest at rate 0.
        QStringLiteral("2024.03.02 FV/7 0,00 100,00 Całość Nowak Anna"),
        QStringLiteral("2024.03.15 FV/10 0,00 20,00 Gotówka Kos Jan"),
        QStringLiteral("Razem kontrahent: 0,00 120,00"),
        QStringLiteral("Beta 222"),
        QStringLiteral("2024.03.10 FV/8 0,00 100,00 Przelew Nowak Anna"),
        // Booked on KP/1 too: once, as the KP's.
        QStringLiteral("2024.03.12 FV/8 KP/1 50,00 0,00 Zapłata FV/8 Kos Jan"),
        QStringLiteral("Razem kontrahent: 50,00 100,00"),
        QStringLiteral("Gamma 333"),
        QStringLiteral("2024.03.12 FV/9 0,00 1 000,00 Przelew FV/9 Nowak Anna"),
        QStringLiteral("RAZEM: 50,00 1 220,00"),
    });
    // The second payment on FV/9 belongs to April.
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("Kwiecień"))) << pokaz(l);

    cash::TPTSPlat z;
    z.Zbiorczo = true;
    z.KontrahID = 2;
    const QStringList s = drukujPlat(z);
    EXPECT_TRUE(s.contains(QStringLiteral("Beta 222 50,00 100,00"))) << pokaz(s);
    EXPECT_FALSE(s.join(QLatin1Char('\n')).contains(QStringLiteral("FV/8"))) << pokaz(s);
    EXPECT_FALSE(s.join(QLatin1Char('\n')).contains(QStringLiteral("Alfa"))) << pokaz(s);
}

TEST_F(PlatTest, TheOverdueModeChargesInterestPerLatePaymentOnly)
{
    cash::TPTSPlat p;
    p.Przeterminowane = true;
    p.Stopa = Currency::fromInt(12);
    const QStringList l = drukujPlat(p);
    kolejno(l, {
        QStringLiteral("Beta 222"),
        // 24 days late: 100 x 24 x 0.12 / 365.
        QStringLiteral("2024.03.10 FV/8 0,00 100,00 2024.02.01 2024.02.15 24 0,79"),
        QStringLiteral("2024.03.12 FV/8 KP/1 50,00 0,00 2024.02.01 2024.02.15 26 0,43"),
        QStringLiteral("Razem kontrahent: 50,00 100,00 1,22"),
        QStringLiteral("Gamma 333"),
        QStringLiteral("2024.03.12 FV/9 0,00 1 000,00 2024.03.01 2024.03.11 1 0,33"),
        QStringLiteral("RAZEM: 50,00 1 100,00 1,55"),
    });
    const QString all = l.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("FV/7"))) << pokaz(l);
    EXPECT_FALSE(all.contains(QStringLiteral("FV/10"))) << pokaz(l);
}

TEST_F(PlatTest, APaymentWithoutACreditFormHasNoDueDateAndAnEarlyOneANegativeDelay)
{
    cash::TdmPlat dm(db());
    const QList<cash::TPlatRow> rows = dm.oqPlat(QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                                 QDateTime(QDate(2024, 3, 31), QTime(23, 59)), Currency(), 0);
    // Gives the first row with that invoice number, or end() if there is none, so the result is
    // checked before it is dereferenced.
    const auto po = [&](const char *nr) {
        return std::find_if(rows.begin(), rows.end(), [nr](const auto &r) { return r.NrDok == QLatin1String(nr); });
    };
    ASSERT_NE(po("FV/10"), rows.end());
    EXPECT_FALSE(po("FV/10")->DataTerminPlDokSprz.isValid());
    // No value at all, which keeps "no due date" apart from a delay of 0 days.
    EXPECT_FALSE(po("FV/10")->Zwloka.has_value());
    ASSERT_NE(po("FV/7"), rows.end());
    // Due on 08.03 (01.03 plus 7 days) and paid on 02.03, six days early.
    EXPECT_EQ(po("FV/7")->Zwloka, -6);
}

TEST_F(PlatTest, AnEmptyPeriodPrintsEachBlockOnceWithZeroSums)
{
    // The KP positions go as well, since the report lists them next to the plain payments.
    exec(QStringLiteral("delete from platnosci; delete from pozdokkasa"));
    const QStringList l = drukujPlat({});
    EXPECT_EQ(l.count(QStringLiteral("Razem kontrahent: 0,00 0,00")), 1) << pokaz(l);
    EXPECT_TRUE(l.contains(QStringLiteral("RAZEM: 0,00 0,00"))) << pokaz(l);
}

} // namespace
