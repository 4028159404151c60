/*
 * Exercises the storing of a fiscal printer's daily report, the VAT rates sent to the printer, the
 * cashier's name for a shift report and the check for an additional printer. The fixture's
 * totalizers and rates go through ZapiszRaportDobowy and a TdmZapRapDobowy writer, which puts a
 * header into fiscrep and a row per active, supported VAT symbol into fiscreppos, in one
 * transaction. The tests then read both tables back with their own SQL. The fixture's clock
 * supplies the report time, and the returned text is empty on success.
 */
#include "db/sql/sqlquery.h"
#include "devices/fiscal/zaprapdobowy.h"
#include "platform/machinesettings.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;

namespace {

// The parsed value is dereferenced unchecked, so text must be a valid decimal number.
Currency cur(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

// The VAT is contained in the gross: gross * rate / (100 + rate), worked out in whole grosze and
// hundredths of a per cent. For 100.00 at 8 that is 10000 * 800 / 10800 = 740.74, so 7.41. For
// 7.995 the rate becomes 800 and 108.00 gives exactly 8.00, while a rate cut to 799 would give
// 7.99.
TEST(VatFromTotalizerTest, RoundsTheGrossHalfToEvenAndTheRateHalfUpBeforeTheDivision)
{
    struct Case
    {
        const char *value;
        const char *rate;
        const char *vat;
        const char *why;
    } cases[] = {
        {"100.00", "8", "7.41", "740.74 grosze up to 741"},
        {"123.00", "23", "23.00", "an exact division"},
        {"200.00", "5", "9.52", "952.38 grosze down to 952"},
        {"1.005", "100", "0.50", "100.5 grosze is 100 (to even), not 101"},
        {"1.015", "100", "0.51", "101.5 grosze is 102 (to even)"},
        {"108.00", "7.995", "8.00", "a rate of 799.5 hundredths is 800"},
        {"50.00", "0", "0.00", "no rate, no VAT"},
        {"0", "23", "0.00", "an empty totalizer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + c.rate + ": " + c.why);
        EXPECT_EQ(VatFromTotalizer(cur(c.value), cur(c.rate)).toDecimalString(2), QString::fromLatin1(c.vat));
    }
}

// A station with a few VAT symbols, a report to store and the stored rows.
class ZapRapDobowyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses the database.
        if (HasFatalFailure())
            return;
        // Wartosc is in hundredths of a per cent, so 2300 is 23 %. Symbol is one bit per rate: 1
        // is letter A, 2 is B, 4 is C and 16 is E.
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 800, .Symbol = 2});
        test::addVatRate(db(), {.Aktywna = false, .Wartosc = 500, .Symbol = 4});
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 0, .Symbol = 16});
        test::addVatRate(db(), {.Aktywna = true, .Wartosc = 0, .Symbol = 64});
        // Each letter has a different amount, so a row filled from the wrong totalizer shows up.
        // C, D and F are not zero, which proves that their rows are left out because of the symbol
        // and not because of an empty totalizer.
        totalizers.VatA = cur("123.00");
        totalizers.VatB = cur("108.00");
        totalizers.VatC = cur("50.00");
        totalizers.VatD = cur("40.00");
        totalizers.VatE = cur("200.00");
        totalizers.VatF = cur("10.00");
        totalizers.VatG = cur("7.00");
        // These rates, not the Wartosc of the vat table, are what the stored rows carry. F holds
        // 101, the number that marks a rate as not in use.
        rates.VatA = cur("23");
        rates.VatB = cur("8");
        rates.VatC = cur("5");
        rates.VatD = cur("0");
        rates.VatE = cur("5");
        rates.VatF = cur("101");
    }

    // "symbol perc value vat" per stored row, by symbol.
    QStringList storedRows(qint32 fiscRepId)
    {
        // Sorting by symbol makes the result independent of the order in which the rows were
        // inserted.
        db::SqlQuery q(db(), QStringLiteral("select vatsymbol, vatperc, value, vatval from fiscreppos "
                                            "where fiscrepid = :id order by vatsymbol"));
        q.bind(QStringLiteral(":id"), fiscRepId);
        q.run();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.integer(0))
                        .arg(q.currency(1).toDecimalString(2), q.currency(2).toDecimalString(2),
                             q.currency(3).toDecimalString(2));
        return rows;
    }
    qint64 count(const char *table)
    {
        // A count without grouping returns one row even for an empty table, so the scalar can be
        // dereferenced. The table name is pasted into the SQL and has to be a literal from a test.
        return db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from ") + QLatin1String(table))->toLongLong();
    }

    // A fixed time lets a test compare the stored report time for equality.
    test::ManualClock clock{QDateTime(QDate(2026, 5, 31), QTime(23, 55, 10))};
    TFiskCommandResultGetVatTotalizers totalizers;
    TFiskCommandResultGetSetVatRates rates;
};

// Totalizer E is written twice, with the same 200.00 under both symbols. Symbol 16 takes the
// printer's 5 % and gets 20000 * 500 / 10500 = 952.38 grosze, so 9.52; symbol 64 gets rate 0 and
// VAT 0.
TEST_F(ZapRapDobowyTest, StoresTheActiveSymbolsWithTotalizerEUnderSixteenAndSixtyFour)
{
    TdmZapRapDobowy zap(db(), &clock);
    ASSERT_EQ(ZapiszRaportDobowy(zap, QStringLiteral("BCD1234567"), totalizers, rates), QString());

    ASSERT_GT(zap.FiscRepID(), 0);
    db::SqlQuery head(db(), QStringLiteral("select fiscrepid, data, fiscdevnr from fiscrep"));
    head.run();
    ASSERT_TRUE(head.next());
    EXPECT_EQ(head.integer(0), zap.FiscRepID());
    EXPECT_EQ(head.dateTime(1), clock.now());
    EXPECT_EQ(head.text(2), QStringLiteral("BCD1234567"));
    // A second header would mean that one call stored two reports.
    EXPECT_FALSE(head.next());

    // Symbol 4 is inactive, 8 and 32 the station lacks; letter G is never kept.
    EXPECT_EQ(storedRows(zap.FiscRepID()), (QStringList{
                                               QStringLiteral("1 23.00 123.00 23.00"),
                                               QStringLiteral("2 8.00 108.00 8.00"),
                                               QStringLiteral("16 5.00 200.00 9.52"),
                                               QStringLiteral("64 0.00 200.00 0.00"),
                                           }));
}

// The device number is the same for both reports, so it cannot serve as a key: each call has to
// draw new keys for the header and for the positions.
TEST_F(ZapRapDobowyTest, ReportsGetKeysOfTheirOwn)
{
    TdmZapRapDobowy zap(db(), &clock);
    ASSERT_EQ(ZapiszRaportDobowy(zap, QStringLiteral("1"), totalizers, rates), QString());
    // The writer keeps just the latest ID, so the first one is copied before the second call
    // replaces it.
    const qint32 first = zap.FiscRepID();
    ASSERT_EQ(ZapiszRaportDobowy(zap, QStringLiteral("1"), totalizers, rates), QString());
    EXPECT_NE(zap.FiscRepID(), first);
    EXPECT_EQ(storedRows(first).size(), 4);
    EXPECT_EQ(storedRows(zap.FiscRepID()).size(), 4);
    // Two reports of four rows each need eight different position keys.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(distinct fiscrepposid) from fiscreppos"))
                  ->toLongLong(),
              8);
}

// The header and the row of symbol 1 are already written when symbol 2 fails, so empty tables
// afterwards prove that the transaction was undone as a whole.
TEST_F(ZapRapDobowyTest, AFailedRowRollsTheWholeReportBackAndGivesTheServersWords)
{
    // A rate the column cannot hold fails the second row.
    rates.VatB = cur("123456789");
    TdmZapRapDobowy zap(db(), &clock);
    const QString error = ZapiszRaportDobowy(zap, QStringLiteral("1"), totalizers, rates);
    // 22003 is the SQLSTATE for a numeric value out of range, passed through in the returned text.
    EXPECT_TRUE(error.contains(QStringLiteral("22003"))) << error.toStdString();
    EXPECT_EQ(count("fiscrep"), 0);
    EXPECT_EQ(count("fiscreppos"), 0);

    // The session is usable again.
    rates.VatB = cur("8");
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back, so
    // this call succeeds only if the error path ended that transaction.
    EXPECT_EQ(ZapiszRaportDobowy(zap, QStringLiteral("1"), totalizers, rates), QString());
    EXPECT_EQ(count("fiscrep"), 1);
}

TEST_F(ZapRapDobowyTest, AReportNeverCommittedIsRolledBackWhenItsWriterGoes)
{
    {
        // The inner block ends the writer's life before the counts are taken. On the same
        // connection its uncommitted rows would still be visible.
        TdmZapRapDobowy zap(db(), &clock);
        zap.PutNag(QStringLiteral("1"));
        EXPECT_TRUE(zap.PutPoz(1, cur("23"), cur("1"), cur("0.19")));
        // Symbol 4 is inactive in the fixture, so PutPoz refuses the row and returns false without
        // raising an error.
        EXPECT_FALSE(zap.PutPoz(4, cur("5"), cur("1"), cur("0.05")));
    }
    EXPECT_EQ(count("fiscrep"), 0);
    EXPECT_EQ(count("fiscreppos"), 0);
}

class StawkiVatDlaDrukarkiTest : public test::StationDatabaseTest
{
};

TEST_F(StawkiVatDlaDrukarkiTest, ActiveRatesInWholePercentExemptAsHundredUnusedAsHundredAndOne)
{
    // The seeded rates have to go first, or the symbols meant to be missing, such as 256, would be
    // found.
    exec(QStringLiteral("delete from vat"));
    test::addVatRate(db(), {.Aktywna = false, .Wartosc = 2300, .Symbol = 1});
    test::addVatRate(db(), {.Aktywna = true, .Wartosc = 800, .Symbol = 2});
    test::addVatRate(db(), {.Aktywna = true, .Wartosc = 550, .Symbol = 4});
    test::addVatRate(db(), {.Aktywna = true, .Wartosc = 0, .Symbol = 8});
    // Symbol 16 at 7 % and symbol 64 are both active and share letter E. The exempt one wins, so E
    // is sent as 100 and not as 7.
    test::addVatRate(db(), {.Aktywna = true, .Wartosc = 700, .Symbol = 16});
    test::addVatRate(db(), {.Aktywna = true, .Wartosc = 0, .Symbol = 64});
    // An active symbol 128 at 10 % turns up under none of the seven letters.
    test::addVatRate(db(), {.Aktywna = true, .Wartosc = 1000, .Symbol = 128});

    const TFiskCommandResultGetSetVatRates r = StawkiVatDlaDrukarki(db());
    // An inactive rate and a missing one differ: the first is sent as 101, the second as 0, as F
    // and G below.
    EXPECT_EQ(r.VatA, Currency::fromInt(101)) << "inactive 1";
    EXPECT_EQ(r.VatB, Currency::fromInt(8));
    EXPECT_EQ(r.VatC, Currency::fromInt(5)) << "5.5 % cut to whole per cent";
    EXPECT_EQ(r.VatD, Currency::fromInt(0));
    EXPECT_EQ(r.VatE, Currency::fromInt(100)) << "active 64, exempt";
    EXPECT_EQ(r.VatF, Currency::fromInt(0)) << "no symbol 32";
    EXPECT_EQ(r.VatG, Currency::fromInt(0)) << "no symbol 256";
}

TEST_F(StawkiVatDlaDrukarkiTest, TheSeededRateGIsSentAsNotInUse)
{
    // Nothing is deleted from vat here, so the seeded row of symbol 256 is found and gives 101
    // instead of the 0 of a missing symbol.
    EXPECT_EQ(StawkiVatDlaDrukarki(db()).VatG, Currency::fromInt(101));
}

class NazwaKasjeraTest : public test::StationDatabaseTest
{
};

TEST_F(NazwaKasjeraTest, SurnameInitialAndAComma)
{
    const auto nowak = test::addUser(db(), {.LogName = QStringLiteral("jn"), .Imie = QStringLiteral("Jan"),
                                            .Nazwisko = QStringLiteral("Nowak")});
    const auto bezImienia = test::addUser(db(), {.LogName = QStringLiteral("x"), .Imie = QString(),
                                                 .Nazwisko = QStringLiteral("Zając")});
    // The first name is cut to its first letter, and the comma belongs to the result.
    EXPECT_EQ(NazwaKasjeraRaportuZmianowego(db(), nowak.ID), QStringLiteral("Nowak J,"));
    // Without a first name the space before the comma stays.
    EXPECT_EQ(NazwaKasjeraRaportuZmianowego(db(), bezImienia.ID), QStringLiteral("Zając ,"));
    // An unknown user ID gives an empty string, without even the comma.
    EXPECT_EQ(NazwaKasjeraRaportuZmianowego(db(), 999999), QString());
}

TEST(DrukarkaDodatkowaPodlaczonaTest, OnlyPluggedOneUnderPrinterOneCounts)
{
    const QString key = QStringLiteral("\\Software\\Velox\\FiskSrv\\FiskPrinter1");
    struct Case
    {
        const char *name;
        // Writes the case's settings into a new file; the first case writes nothing. Just the
        // number 1 counts as plugged: 0, 2, text and a missing value all give false.
        std::function<void(platform::MachineSettings &)> write;
        bool plugged;
    } cases[] = {
        {"no file", [](platform::MachineSettings &) {}, false},
        {"plugged 1", [&](platform::MachineSettings &s) { s.writeInteger(key, QStringLiteral("Plugged"), 1); }, true},
        {"plugged 0", [&](platform::MachineSettings &s) { s.writeInteger(key, QStringLiteral("Plugged"), 0); }, false},
        {"plugged 2", [&](platform::MachineSettings &s) { s.writeInteger(key, QStringLiteral("Plugged"), 2); }, false},
        {"not a number",
         [&](platform::MachineSettings &s) { s.writeString(key, QStringLiteral("Plugged"), QStringLiteral("tak")); },
         false},
        {"printer 0 only",
         [](platform::MachineSettings &s) {
             s.writeInteger(QStringLiteral("\\Software\\Velox\\FiskSrv\\FiskPrinter0"), QStringLiteral("Plugged"), 1);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps one case's value out of the next. It is declared before the
        // settings, so it is destroyed after them.
        QTemporaryDir dir;
        platform::MachineSettings settings(dir.path() + QStringLiteral("/machine.ini"));
        c.write(settings);
        EXPECT_EQ(DrukarkaDodatkowaPodlaczona(settings), c.plugged);
    }
}

} // namespace
