/*
 * Tests the payment logic behind the payables window without any widgets: listing receipts with
 * their values and due dates, reading a typed amount, composing the log line and writing a
 * payment. oqPZ delivers rows, and Zaplac takes such a row back as proof of what the user saw, so
 * a row is good for one successful payment and must then be read again. The parsing, limit and log
 * functions are static and need no data of their own.
 */
#include "cash/receivables/zaplatazapz.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

using namespace vask;
using namespace vask::test;

namespace {

// Purchase receipts of two suppliers: one with VAT that rounds per
// position, a cancelled one, one worth nothing, one paid, one of no
// supplier due in the far future.
class ZaplataZaPZTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // PZ/2 stands for the cancelled one (state 9), and WZ/6 has another document kind, 6
        // instead of 5; neither may ever be listed. vatprocent is in hundredths of a percent, so
        // PZ/4 is worth 10 + 23% = 12.30, exactly what was paid. PZ/3 has neither a payment form
        // nor a term.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nip) values (1, 1, 'Hurt Paliw', '111'), (2, 1, 'Olej SA', '222'); "
            "insert into formplat (id, aktywny, nazwa, typ) values (903, 1, 'Przelew', 2); "
            "insert into poztow (id, aktywny, nazwa) values (901, 1, 'Olej'), (902, 1, 'Smar'); "
            "insert into nagldokprzych (id, nrdok, data, kontrahid, odbiorcadok, typdok, standokumentu, formaplid, terminpl, "
            "  datawystdokzak, zaplacono) values "
            "  (1, 'PZ/1', '2024-03-05 10:00', 1, 'FZ/1', 5, 0, 903, 14, '2024-03-04', null), "
            "  (2, 'PZ/2', '2024-03-06 10:00', 1, 'FZ/2', 5, 9, 903, 14, '2024-03-04', null), "
            "  (3, 'PZ/3', '2024-03-07 10:00', 1, 'FZ/3', 5, 0, null, null, '2024-03-07', null), "
            "  (4, 'PZ/4', '2024-03-08 10:00', 2, 'FZ/4', 5, 0, 903, 0, '2024-03-08', 12.30), "
            "  (5, 'PZ/5', '2024-03-09 10:00', 0, 'FZ/5', 5, 0, 903, 7, '2099-01-01', 0), "
            "  (6, 'WZ/6', '2024-03-09 10:00', 1, 'FZ/6', 6, 0, 903, 7, '2024-03-01', 0); "
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, zakupnetto, vatprocent) values "
            "  (1, 1, 901, 10.005, 2300), (2, 1, 902, 20.004, 800), (3, 2, 901, 5, 2300), (4, 3, 901, 0, 2300), "
            "  (5, 4, 901, 10, 2300), (6, 5, 902, 100, 0), (7, 6, 901, 1, 0)"));
    }

    // Reduces the rows to their numbers, so that one comparison checks both which receipts are
    // listed and in what order.
    static QStringList numery(const QList<cash::TPZRow> &rows)
    {
        QStringList r;
        for (const cash::TPZRow &row : rows)
            r << row.NrDok;
        return r;
    }

    // Supplies the date of the log lines.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
};

TEST_F(ZaplataZaPZTest, TheGrossValueRoundsVATPerPositionAndTheDueDateShowsOnlyAfterTheReceipt)
{
    cash::TZaplataZaPZ z(db(), &clock);
    const QList<cash::TPZRow> rows = z.oqPZ(cash::TFiltrPZ::Wszystkie, false, 0);
    // Even the unrestricted filter leaves out PZ/2 and WZ/6. The newest receipt comes first, which
    // is why PZ/1 is taken with last().
    EXPECT_EQ(numery(rows), (QStringList{QStringLiteral("PZ/5"), QStringLiteral("PZ/4"), QStringLiteral("PZ/3"),
                                         QStringLiteral("PZ/1")}));
    const cash::TPZRow &pz1 = rows.last();
    // The net sum keeps its thousandths: 10.005 + 20.004 = 30.009.
    EXPECT_EQ(pz1.WartNettoZak.toDecimalString(4), QStringLiteral("30.0090"));
    // 2.30 + 1.60, where the sum's VAT would be 3.90 too but the gross 33.91 only thus.
    EXPECT_EQ(pz1.WartVatZak.toDecimalString(2), QStringLiteral("3.90"));
    // 30.009 + 3.90 would be 33.909; the gross value is in whole hundredths.
    EXPECT_EQ(pz1.WartoscZakBrutto.toDecimalString(4), QStringLiteral("33.9100"));
    EXPECT_EQ(pz1.PozostaloDoZaplaty.toDecimalString(2), QStringLiteral("33.91"));
    // The 14 days run from the supplier's document of 4 March; from the receipt of 5 March they
    // would end on the 19th.
    EXPECT_EQ(pz1.TerminZapl.date(), QDate(2024, 3, 18));
    EXPECT_EQ(pz1.Nazwa, QStringLiteral("Przelew"));
    EXPECT_EQ(pz1.KontrahNazwa, QStringLiteral("Hurt Paliw"));
    // A 0-day term on the receipt's own day: no due date shown.
    EXPECT_FALSE(rows[1].TerminZapl.isValid());
}

// Runs each status filter and the supplier limit over the same receipts. PZ/3, worth nothing, is
// neither paid nor unpaid and appears only when the status is not restricted.
TEST_F(ZaplataZaPZTest, TheFiltersAndTheSupplier)
{
    cash::TZaplataZaPZ z(db(), &clock);
    // PZ/1 counts as overdue although the clock stands at 5 March and its due date is 18 March, so
    // that result does not come from comparing the two. The 2099 date is what keeps PZ/5 out.
    const struct
    {
        cash::TFiltrPZ filtr;
        bool dla;
        qint32 kontrah;
        QStringList oczekiwane;
    } przypadki[] = {
        {cash::TFiltrPZ::Niezaplacone, false, 0, {QStringLiteral("PZ/5"), QStringLiteral("PZ/1")}},
        {cash::TFiltrPZ::NiezaplaconePrzeterminowane, false, 0, {QStringLiteral("PZ/1")}},
        {cash::TFiltrPZ::Zaplacone, false, 0, {QStringLiteral("PZ/4")}},
        {cash::TFiltrPZ::Wszystkie, true, 1, {QStringLiteral("PZ/3"), QStringLiteral("PZ/1")}},
        // Ticked before a supplier is picked: supplier 0.
        {cash::TFiltrPZ::Wszystkie, true, 0, {QStringLiteral("PZ/5")}},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(numery(z.oqPZ(p.filtr, p.dla, p.kontrah)), p.oczekiwane) << int(p.filtr) << " " << p.kontrah;
}

// Goes from the typed text to the decision whether it may be paid. Point and comma both serve as
// the decimal sign and outer blanks are ignored, but a second separator or letters make the text
// invalid.
TEST_F(ZaplataZaPZTest, TheTypedAmountAndItsLimits)
{
    using Z = cash::TZaplataZaPZ;
    // -1 is the answer for text that can't be read, which keeps it apart from a typed zero.
    const struct
    {
        const char *tekst;
        const char *kwota;
    } przypadki[] = {{"12.5", "12.5000"}, {"12,5", "12.5000"}, {"1.234.5", "-1.0000"}, {"abc", "-1.0000"},
                     {"0.0", "0.0000"},   {" 7 ", "7.0000"},   {"1,2,3", "-1.0000"}};
    for (const auto &p : przypadki)
        EXPECT_EQ(Z::KwotaZTekstu(QLatin1String(p.tekst)).toDecimalString(4), QLatin1String(p.kwota)) << p.tekst;

    cash::TPZRow row;
    row.PozostaloDoZaplaty = *Currency::fromDecimalString(QStringLiteral("33.91"));
    // The limit is inclusive: the whole 33.91 may be paid, 33.92 may not.
    EXPECT_TRUE(Z::KwotaDopuszczalna(row.PozostaloDoZaplaty, row));
    EXPECT_FALSE(Z::KwotaDopuszczalna(*Currency::fromDecimalString(QStringLiteral("33.92")), row));
    EXPECT_FALSE(Z::KwotaDopuszczalna(Currency(), row));
    // The -1 of unreadable text fails the same check as zero, so a caller needs no separate test
    // for it.
    EXPECT_FALSE(Z::KwotaDopuszczalna(Z::KwotaZTekstu(QStringLiteral("1.234.5")), row));
}

// The amount is right-aligned in ten characters after the date and one blank, so 12,50 gets five
// more blanks in front. The additional text is trimmed, and each line ends with \r\n so that lines
// can simply be appended.
TEST_F(ZaplataZaPZTest, TheLogLineAlignsTheAmountInTenCharacters)
{
    using Z = cash::TZaplataZaPZ;
    const QDate d(2024, 3, 5);
    EXPECT_EQ(Z::LiniaLogu(d, *Currency::fromDecimalString(QStringLiteral("12.5")), QStringLiteral(" PRZ1 ")),
              QStringLiteral("2024-03-05      12,50 zł | PRZ1\r\n"));
    // The underscore stands in for the separator constant, which keeps the blanks countable. 12
    // 345,50 has nine characters and gets one blank of padding; with no additional text the line
    // ends right at the bar.
    EXPECT_EQ(Z::LiniaLogu(d, *Currency::fromDecimalString(QStringLiteral("12345.5")), QString()),
              QStringLiteral("2024-03-05  12_345,50 zł |\r\n").replace(QLatin1Char('_'), numtext::kThousandSeparator));
    // Twelve characters no longer fit in ten; the amount is printed whole and pushes the rest to
    // the right.
    EXPECT_EQ(Z::LiniaLogu(d, *Currency::fromDecimalString(QStringLiteral("1234567.5")), QStringLiteral("X")),
              QStringLiteral("2024-03-05 1_234_567,50 zł | X\r\n").replace(QLatin1Char('_'), numtext::kThousandSeparator));
}

// A payment goes through only while the receipt is still as it was read. The first one starts from
// a null amount, so an unpaid receipt has to match its reading too.
TEST_F(ZaplataZaPZTest, APaymentOnAStaleReadingChangesNothing)
{
    cash::TZaplataZaPZ z(db(), &clock);
    // The row is copied out of the temporary list, and this one copy is used for both payments.
    const cash::TPZRow odczyt = z.oqPZ(cash::TFiltrPZ::Wszystkie, true, 1).last();
    ASSERT_EQ(odczyt.NrDok, QStringLiteral("PZ/1"));
    EXPECT_TRUE(z.Zaplac(odczyt, *Currency::fromDecimalString(QStringLiteral("12.5")), QStringLiteral("PRZ1")));
    // The second workstation read before the first one paid.
    EXPECT_FALSE(z.Zaplac(odczyt, Currency::fromInt(1), QStringLiteral("PRZ2")));

    // Reading again shows 33.91 - 12.50 = 21.41 left and a log with a single line, so the refused
    // payment left no trace in either.
    const cash::TPZRow po = z.oqPZ(cash::TFiltrPZ::Wszystkie, true, 1).last();
    EXPECT_EQ(po.Zaplacono.toDecimalString(2), QStringLiteral("12.50"));
    EXPECT_EQ(po.PozostaloDoZaplaty.toDecimalString(2), QStringLiteral("21.41"));
    EXPECT_EQ(po.ZaplaconoLog, QStringLiteral("2024-03-05      12,50 zł | PRZ1\r\n"));

    // With a fresh reading the rest can be paid. That moves PZ/1 to the paid filter, where it is
    // the only receipt of supplier 1, and adds a second line to the log.
    EXPECT_TRUE(z.Zaplac(po, po.PozostaloDoZaplaty, QString()));
    const cash::TPZRow calosc = z.oqPZ(cash::TFiltrPZ::Zaplacone, true, 1).first();
    EXPECT_EQ(calosc.NrDok, QStringLiteral("PZ/1"));
    EXPECT_EQ(calosc.ZaplaconoLog,
              QStringLiteral("2024-03-05      12,50 zł | PRZ1\r\n2024-03-05      21,41 zł |\r\n"));
}

} // namespace
