// The self-service terminal's reports: the cash collection's text and list,
// the collection row and its warning, the card batch list and printout
// (template 128) and the cancelled-receipt report (template 135), the
// printouts compared with golden files (golden/<name>.txt;
// VASK_UPDATE_GOLDEN=1 writes them anew).

#include "devices/forecourt/terminal/tankrap.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "loyalty/tankuzgsald.h"
#include "print/printpaths.h"
#include "print/templateoutput.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// Decodes literals as UTF-8, because the expected texts hold Polish letters such as those in
// "Poznań" and "Gotówka".
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The year is fixed at 2026 and the seconds are zero, so at(3, 5, 10) is 2026-03-05 10:00:00 local
// time. A test that needs another year or a second's precision builds its QDateTime itself.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Collects the printed lines in memory. A page break leaves no trace in lines, so the comparisons
// cover the text and not the paging.
class LinesOutput : public TTemplateOutput
{
public:
    void WriteLine(const QString &line) override { lines << line; }
    void NewPage() override {}
    QStringList lines;
};

// Compares the whole printout as one text. A failed ASSERT here ends this helper alone; the
// calling test carries on with its further checks.
void compareGolden(const char *name, const QStringList &lines)
{
    // The text ends with a line feed too, so a golden file must end with one. The lines "a" and ""
    // give "a", a line feed and one more line feed.
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString path = S(VASK_DEVICES_GOLDEN "/") + S(name) + S(".txt");
    QFile f(path);
    // Being set is enough, even with an empty value or 0. In this mode the file is overwritten and
    // nothing is compared, so such a run says nothing about the printout's correctness.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(text.toUtf8());
        return;
    }
    // Opened without text translation: a golden file saved with CRLF line ends would not match the
    // LF text built above.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << path.toStdString();
}

// Sets up the database together with the clock, texts and template folder that the printouts take
// from global hooks. SetUp and TearDown have to stay paired, since those hooks outlive the single
// test.
class TankRaportyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the code below would go on to run SQL on a database that may not be there.
        if (HasFatalFailure())
            return;
        // Passes the address of a member of this fixture, so TearDown has to put nullptr back
        // before the fixture is destroyed.
        SetZegarWydrukowTerminala(&clock);
        TekstyWydrukowTerminala().DaneAjenta = [] { return S("Stacja Paliw Jan Nowak@ul. Polna 1"); };
        TekstyWydrukowTerminala().MiastoWystawienia = [] { return S("Poznań"); };
        // Both registrations run again before each test of the fixture and TearDown does not undo
        // them, so they have to bear being repeated.
        loyalty::RejestrujWydrukUzgSald();
        RejestrujWydrukRapAnulPar();
        // An empty template folder: the built-in templates print.
        SetPTPath(folder.path() + QLatin1Char('/'));
        // PLN gets no row here: the tests use currency ids 0 and -1 for it and expect the code PLN
        // all the same.
        exec(S("insert into waluta (walutaid, nazwa, skrot) values (2, 'Euro', 'EUR'), (3, 'Korona', 'CZK')"));
    }
    void TearDown() override
    {
        SetZegarWydrukowTerminala(nullptr);
        // Drops both lambdas, so a later test does not inherit these texts.
        TekstyWydrukowTerminala() = {};
        StationDatabaseTest::TearDown();
    }

    // The transaction ties money to a terminal: the payment rows written by pieniadz hold no
    // terminal number, only the trid. A payment therefore needs its transaction with the right
    // stanowisko.
    void transakcja(int trid, int stanowisko, const QDateTime &start)
    {
        db::SqlQuery q(db(), S("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji) values (:t, :s, :d, 2)"));
        q.bind(S(":t"), trid).bind(S(":s"), stanowisko).bind(S(":d"), start);
        ASSERT_EXEC(q);
    }
    // Writes one row of tank_moneyarch, which holds payments and collection reports alike. For a
    // payment, waluta is the currency; for a row with kOperacjaRaport the tests pass trid 0 and
    // put the terminal number in waluta.
    void pieniadz(int trid, int operacja, int typ, const char *wartosc, int waluta, const QDateTime &data)
    {
        db::SqlQuery q(db(), S("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, "
                               "money_wartosc, money_walutaid) values (0, :d, :t, :o, :typ, :w, :wal)"));
        q.bind(S(":d"), data).bind(S(":t"), trid).bind(S(":o"), operacja).bind(S(":typ"), typ);
        q.bind(S(":w"), Currency::fromDecimalString(S(wartosc)).value()).bind(S(":wal"), waluta);
        ASSERT_EXEC(q);
    }
    // A payment into the terminal. In these tests typ 1 is a coin, 2 a note and 3 a voucher.
    void wrzutka(int trid, int typ, const char *wartosc, int waluta, const QDateTime &data)
    {
        pieniadz(trid, kOperacjaWrzutka, typ, wartosc, waluta, data);
    }
    // One date serves as issue, expiry and use. The face value is fixed at 50 while the used
    // amount varies, so an expected 30,00 shows that kwota_uzyta is summed and not kwota.
    void bonUzyty(const char *kwotaUzyta, int stanowisko, const QDateTime &data)
    {
        db::SqlQuery q(db(), S("insert into vxlbony (bonyid, datawydania, datawaznydo, datauzycia, kodbonu, kwota, "
                               "wydanyprzeztagid, wydanyprzezstanowiskoid, wydanyprzezuserid, uzytywtagid, "
                               "uzytywstanowiskoid, status, kwota_uzyta) values (0, :d, :d, :d, 'B1', 50, 0, 0, 0, 0, "
                               ":s, 2, :k)"));
        q.bind(S(":d"), data).bind(S(":s"), stanowisko);
        q.bind(S(":k"), Currency::fromDecimalString(S(kwotaUzyta)).value());
        ASSERT_EXEC(q);
    }
    // The record travels as an untyped pointer, so the compiler can't check it against the id:
    // kWydrukUzgSald goes with a TPSTankUzgSalda, kWydrukRapAnulPar with a TRecRapAnulPar. A
    // failed print is recorded, and the lines collected so far are still returned.
    QStringList drukuj(quint16 id, void *record)
    {
        TTemplateFactory factory;
        TTemplatePrinter printer(&factory);
        LinesOutput out;
        EXPECT_EQ(printer.PrintToOutput(id, &out, record), 0);
        return out.lines;
    }

    // Starts at 20 March 2026, 12:00, after the March data of the tests. Tests that write
    // collection rows move it, because the row takes its date from the clock.
    test::ManualClock clock{at(3, 20, 12)};
    QTemporaryDir folder;
};

// Notes and coins per currency, coins before notes, a foreign currency with
// its own heading; another terminal's and another period's money left out.
TEST_F(TankRaportyTest, CashTextGroupsByCurrencyTypeAndFaceValue)
{
    transakcja(1, 7, at(3, 2, 9));
    transakcja(2, 8, at(3, 2, 9));
    wrzutka(1, 2, "50.00", 0, at(3, 2, 9));
    wrzutka(1, 2, "50.00", 0, at(3, 2, 9, 1));
    wrzutka(1, 1, "5.00", -1, at(3, 2, 9, 2));   // below 0 is PLN as well
    wrzutka(1, 2, "20.00", 2, at(3, 2, 9, 3));
    wrzutka(2, 2, "100.00", 0, at(3, 2, 9));    // another terminal
    wrzutka(1, 2, "200.00", 0, at(2, 2, 9));    // before the period
    pieniadz(1, 6, 2, "10.00", 0, at(3, 2, 9)); // a return is no payment
    bonUzyty("30.00", 7, at(3, 3, 9));          // used, but none paid in

    TTankRapMonetnik rap(db());
    ASSERT_TRUE(rap.OpenRapMonetnika(7, at(3, 1, 0), at(3, 31, 23)));
    // Coins come first although they were paid in after the notes: 1 * 5,00 and 2 * 50,00 make
    // 105,00. The euro note has its own block and total and is not converted. The used voucher
    // adds no block.
    EXPECT_EQ(rap.Memo, (QStringList{S(" "), S(" "), S("Banknoty: PLN"), S(" 1 szt *   5,00 =   5,00"),
                                     S(" 2 szt *  50,00 = 100,00"), S("Razem: 105,00 "), S(" "), S("Banknoty: EUR"),
                                     S(" 1 szt *  20,00 =  20,00"), S("Razem:  20,00 ")}));
    // Each amount is padded to eight characters, and " , " stands between the currencies.
    EXPECT_EQ(rap.GetSumaWalut(7, at(3, 1, 0), at(3, 31, 23)), S("  105,00 PLN ,    20,00 EUR"));
    // A period without payments gives an empty string, not a zero amount.
    EXPECT_EQ(rap.GetSumaWalut(7, at(4, 1, 0), at(4, 30, 23)), QString());
    EXPECT_EQ(rap.GetWalutaSkrot(3), S("CZK"));
    EXPECT_EQ(rap.GetWalutaSkrot(0), S("PLN"));
}

// The voucher block only when vouchers were paid in, with what was used at
// this terminal in the period.
TEST_F(TankRaportyTest, VoucherBlockOnlyWhenVouchersWerePaidIn)
{
    transakcja(1, 7, at(3, 2, 9));
    wrzutka(1, 3, "50.00", 0, at(3, 2, 9));
    wrzutka(1, 3, "20.00", 0, at(3, 2, 10));
    wrzutka(1, 3, "20.00", 0, at(3, 2, 11));
    bonUzyty("30.00", 7, at(3, 3, 9));
    bonUzyty("99.00", 8, at(3, 3, 9)); // another terminal

    TTankRapMonetnik rap(db());
    ASSERT_TRUE(rap.OpenRapMonetnika(7, at(3, 1, 0), at(3, 31, 23)));
    // Lines run by rising face value: 2 * 20,00 and 1 * 50,00 make 90,00. The used 30,00 is
    // reported beside that total and not subtracted from it; the 99,00 belongs to terminal 8.
    EXPECT_EQ(rap.Memo, (QStringList{S(" "), S(" "), S("Bony"), S(" 2 szt *  20,00 =  40,00"),
                                     S(" 1 szt *  50,00 =  50,00"), S("Razem:  90,00"), S("Wykorzystano:  30,00")}));
    // The text form joins the lines with CRLF and has none at the end, so splitting it at CRLF
    // gives the same list back, as the cash printout test does.
    EXPECT_EQ(rap.GetRaport(), rap.Memo.join(S("\r\n")));
}

// Each collection covers the time since the previous one, the first since
// the terminal's first payment; the state of the cassettes since the last.
TEST_F(TankRaportyTest, CollectionListStartsAtThePreviousCollectionOrTheFirstPayment)
{
    transakcja(1, 7, at(3, 1, 9));
    wrzutka(1, 2, "50.00", 0, at(3, 1, 9));
    wrzutka(1, 2, "20.00", 0, at(3, 6, 9));
    wrzutka(1, 1, "2.00", 0, at(3, 9, 9));
    // A collection row: no transaction, no amount, and the terminal number 7 in the currency
    // column.
    pieniadz(0, kOperacjaRaport, 0, "0", 7, at(3, 5, 10));
    pieniadz(0, kOperacjaRaport, 0, "0", 7, at(3, 8, 10));
    pieniadz(0, kOperacjaRaport, 0, "0", 8, at(3, 7, 10)); // another terminal's

    TTankRapMonetnik rap(db());
    // Newest first. The 20,00 of 6 March falls between the collections of 5 and 8 March; terminal
    // 8's collection on the 7th must not split that span.
    const QList<TPobranieGotowki> lista = rap.ListaPobran(7, at(3, 1, 0), at(3, 31, 23));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].DATADO, at(3, 8, 10));
    EXPECT_EQ(lista[0].DATAOD, at(3, 5, 10));
    EXPECT_EQ(lista[0].Zawartosc, S("   20,00 PLN"));
    EXPECT_EQ(lista[1].DATADO, at(3, 5, 10));
    // The first span starts exactly at the first payment and still holds its 50,00, so the lower
    // bound has to be inclusive.
    EXPECT_EQ(lista[1].DATAOD, at(3, 1, 9));
    EXPECT_EQ(lista[1].Zawartosc, S("   50,00 PLN"));
    // Only the coin of 9 March came after the last collection on the 8th.
    EXPECT_EQ(rap.AktualnyStanKasetek(7, at(3, 20, 12)), S(" Aktualny stan kasetek :     2,00 PLN"));
    // A terminal without collections counts from its first payment; one
    // without payments shows zero.
    transakcja(2, 9, at(3, 1, 9));
    // The payment is dated January, before its transaction's start in March, and is counted all
    // the same: the transaction's date must not serve as a lower bound.
    wrzutka(2, 2, "10.00", 0, at(1, 1, 9));
    EXPECT_EQ(rap.AktualnyStanKasetek(9, at(3, 20, 12)), S(" Aktualny stan kasetek :    10,00 PLN"));
    EXPECT_EQ(rap.AktualnyStanKasetek(10, at(3, 20, 12)), S(" Aktualny stan kasetek :  0.00"));
}

// The collection row of the office, the newest date of the last operations
// and the warning when nothing was paid in since the previous report.
TEST_F(TankRaportyTest, CashCollectionRowAndTheNoPaymentWarning)
{
    // Terminal 0 gets 0 back instead of a row id.
    EXPECT_EQ(ZapiszRaportPobraniaGotowki(db(), 0, clock), 0);
    transakcja(1, 7, at(3, 1, 9));
    wrzutka(1, 2, "50.00", 0, at(3, 1, 9));
    EXPECT_FALSE(BrakWplatyOdOstatniegoRaportu(db(), 7));

    clock.setNow(at(3, 5, 10));
    const qint32 id = ZapiszRaportPobraniaGotowki(db(), 7, clock);
    EXPECT_GT(id, 0);
    // Reads as operation 7, transaction 0, type 0, amount 0.00 and terminal 7 in the currency
    // column. The date is the clock's time, not the system's.
    EXPECT_EQ(rows(QStringLiteral("select operacja, tanktrid, money_typ, money_wartosc, money_walutaid, data "
                                  "from tank_moneyarch where moneyarchid = %1").arg(id)),
              "7 0 0 0.00 7 2026-03-05T10:00:00.000");
    EXPECT_TRUE(BrakWplatyOdOstatniegoRaportu(db(), 7));
    // Terminal 8 has neither a report nor a payment: without an earlier report there is no
    // warning.
    EXPECT_FALSE(BrakWplatyOdOstatniegoRaportu(db(), 8));

    clock.setNow(at(3, 6, 10));
    ZapiszRaportPobraniaGotowki(db(), 7, clock);
    // The two reports of 5 and 6 March collapse into one entry with the newer date. Without the
    // operation filter, the payments add a second entry.
    const QList<TOstatniaOperacja> ost = OstatnieOperacje(db(), 7, kOperacjaRaport);
    ASSERT_EQ(ost.size(), 1);
    EXPECT_EQ(ost[0].LastData, at(3, 6, 10));
    EXPECT_EQ(OstatnieOperacje(db(), 7).size(), 2);

    // A payment dated after the last report, here 7 March against 6 March, ends the warning.
    wrzutka(1, 2, "10.00", 0, at(3, 7, 9));
    EXPECT_FALSE(BrakWplatyOdOstatniegoRaportu(db(), 7));
}

// The batch fields that vary between the tests; batch() fixes the rest, such as terminal 7 and the
// stored transaction count of 3.
struct BatchFixture
{
    const char *mid;
    QDateTime batchTime;
    const char *batchAmount;
};

class TankUzgSaldTest : public TankRaportyTest
{
protected:
    // Returns the id that the database gave the row, which the poz calls need to attach their
    // positions.
    qint32 batch(const BatchFixture &b, const QDateTime &wykonania)
    {
        db::SqlQuery q(db(), S("insert into tank_qzxbatch (tankqzxbatchid, stanowiskoid, datawykonania, batchtime, amount, "
                               "tid, mid, batchnumber, batchtranscount, acquierid) values (0, 7, :w, :bt, :a, 'T001', :mid, "
                               "'0042', 3, '') returning tankqzxbatchid"));
        q.bind(S(":w"), wykonania).bind(S(":bt"), b.batchTime);
        q.bind(S(":a"), Currency::fromDecimalString(S(b.batchAmount)).value()).bind(S(":mid"), S(b.mid));
        // The ASSERT macros need a void function, so a failed insert is recorded with EXPECT and
        // the function still returns a value.
        EXPECT_TRUE(q.exec() && q.next());
        return qint32(q.integer(0));
    }
    // The result code decides whether a position is listed, the type whether its amount joins the
    // total. The card data is the same in each row.
    void poz(qint32 batchId, int index, const char *result, const char *type, const char *amount)
    {
        db::SqlQuery q(db(), S("insert into tank_qzxbatchpoz (tankqzxbatchpozid, tankqzxbatchid, trindex, resultcode, "
                               "trtype, trdatetime, cardnumbermasked, cardholderauthmethod, amount, transstatus, cardname, "
                               "authcodesource) values (0, :b, :i, :r, :t, '2026-03-04 17:45', '4111********1111', 'PIN', "
                               ":a, 'OK', 'VISA', 'A')"));
        q.bind(S(":b"), batchId).bind(S(":i"), index).bind(S(":r"), S(result)).bind(S(":t"), S(type));
        q.bind(S(":a"), Currency::fromDecimalString(S(amount)).value());
        ASSERT_EXEC(q);
    }
};

// Without MID and with an old batch time: no MID line and the execution
// date; codes "00" and "0" listed, "05" and " 00" not; the total of the
// AUTHORIZ amounts only.
TEST_F(TankUzgSaldTest, CardBatchPrintout)
{
    // The batch amount of 999.00 must not show up: the authorisations add up to 120,50, and that
    // total takes precedence.
    const qint32 id = batch({"", QDateTime(QDate(2012, 12, 31), QTime(10, 0)), "999.00"}, at(3, 4, 18, 30));
    poz(id, 1, "00", "AUTHORIZ", "120.50");
    poz(id, 2, "0", "REFUND", "20.00");
    poz(id, 3, "05", "AUTHORIZ", "70.00");
    // The leading space matters: the code is compared as it stands, without trimming. In the same
    // way the lower-case type in the next row is listed but not added to the total.
    poz(id, 4, " 00", "AUTHORIZ", "80.00");
    poz(id, 5, "00", "authoriz", "5.00");

    const auto lista = WczytajRaportyTerminala(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(lista && lista->size() == 1);
    TTankPozSalda pozycje(db());
    TPSTankUzgSalda rec;
    // The record holds plain pointers, so lista and pozycje have to live until the printing is
    // done.
    rec.oqSalda = &lista->first();
    rec.oqPozSalda = &pozycje;
    rec.TankStationName = S("TERMINAL1");
    const QStringList printed = drukuj(kWydrukUzgSald, &rec);
    compareGolden("tankuzgsald_karty", printed);
    const QString text = printed.join(QLatin1Char('\n'));
    EXPECT_FALSE(text.contains(S("MID: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Data: 2026-03-04 18:30"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Ilość pozycji : 0003"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("RAZEM PLN: 120,50"))) << text.toStdString();
    // The caller's record is not changed; the positions stay open.
    EXPECT_TRUE(rec.Wydruk.isEmpty());
    // All five positions remain, including the two that were not listed: the result code is
    // applied when the lines are built, not by removing rows from pozycje.
    EXPECT_EQ(pozycje.Wiersze().size(), 5);
}

// The batch's own amount when no AUTHORIZ amount adds up, its MID and a
// recent batch time.
TEST_F(TankUzgSaldTest, BatchAmountWhenTheAuthorisationsSumToZero)
{
    // Each case has one REFUND of 15.00, which is listed but adds nothing to the AUTHORIZ total,
    // so the batch's own amount is printed: 310,00, or 0,00 when that is zero too. The second case
    // also shows that midnight of 1 January 2013 still counts as an old batch time.
    struct Case
    {
        BatchFixture batch;
        const char *type;
        QStringList expected;
    } cases[] = {
        {{"M77", at(3, 4, 19, 5), "310.00"}, "REFUND",
         {S("MID: M77"), S("Data: 2026-03-04 19:05"), S("RAZEM PLN: 310,00")}},
        {{"", QDateTime(QDate(2013, 1, 1), QTime(0, 0)), "0"}, "REFUND",
         {S("Data: 2026-03-04 18:30"), S("RAZEM PLN: 0,00")}},
    };
    for (const Case &c : cases) {
        // Clears the previous case, positions before the batches they refer to, so that the list
        // below holds exactly one batch.
        exec(S("delete from tank_qzxbatchpoz; delete from tank_qzxbatch"));
        const qint32 id = batch(c.batch, at(3, 4, 18, 30));
        poz(id, 1, "00", c.type, "15.00");
        // With the same day as start and end, the batch of 18:30 is still found, as the period
        // runs to the end of that day.
        auto lista = WczytajRaportyTerminala(db(), QDate(2026, 3, 4), QDate(2026, 3, 4));
        ASSERT_TRUE(lista && lista->size() == 1);
        TTankPozSalda pozycje(db());
        TPSTankUzgSalda src;
        src.oqSalda = &lista->first();
        src.oqPozSalda = &pozycje;
        TPSTankUzgSalda wynik;
        // Calls the preparation step without printing. It leaves src as input and puts the
        // finished lines into wynik.
        ASSERT_TRUE(loyalty::PrzygotujWydrukUzgSald(src, wynik));
        // Matches whole lines, not parts of them, so each expected text must be the complete line.
        for (const QString &line : c.expected)
            EXPECT_TRUE(wynik.Wydruk.contains(line)) << line.toStdString() << " in " << wynik.Wydruk.join(S("|")).toStdString();
        // Looks for a line that is just the label. "MID: M77" is a different line and does not
        // trip the check.
        EXPECT_EQ(wynik.Wydruk.contains(S("MID: ")), false);
    }
}

// Whole days: a batch late on the period's last day is listed, one on the
// next day is not; newest first.
TEST_F(TankUzgSaldTest, BatchListCoversWholeDays)
{
    // Half a second past 23:59:59, so an upper bound set at that second would lose this batch. The
    // amounts 1 to 4 serve as labels for telling the batches apart.
    batch({"", {}, "1"}, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 500)));
    batch({"", {}, "2"}, at(3, 1, 0));
    batch({"", {}, "3"}, at(4, 1, 0));
    batch({"", {}, "4"}, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    const auto lista = WczytajRaportyTerminala(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 2);
    // The batch of 31 March comes before the one of 1 March; midnight of 1 April and the last
    // second of February are both outside.
    EXPECT_EQ(lista->at(0).AMOUNT, Currency::fromInt(1));
    EXPECT_EQ(lista->at(1).AMOUNT, Currency::fromInt(2));
}

// Ready lines under the caller's headings: the cash collection's printout.
TEST_F(TankRaportyTest, CashCollectionPrintout)
{
    transakcja(1, 7, at(3, 2, 9));
    wrzutka(1, 2, "50.00", 0, at(3, 2, 9));
    wrzutka(1, 2, "50.00", 0, at(3, 2, 9, 1));
    wrzutka(1, 1, "5.00", 0, at(3, 2, 9, 2));
    TTankRapMonetnik rap(db());
    ASSERT_TRUE(rap.OpenRapMonetnika(7, at(3, 1, 8), at(3, 5, 10)));
    TPSTankUzgSalda rec;
    rec.OpisRaportu1 = S("Gotówka wpłacona do urządzenia");
    rec.OpisRaportu2 = S("Stanowisko :TERMINAL1");
    rec.DataOD = at(3, 1, 8);
    rec.DataDO = at(3, 5, 10);
    // With this flag the lines in Wydruk are printed as given, and no batch or positions are
    // attached to the record.
    rec.BezFormatu = true;
    rec.Wydruk = rap.GetRaport().split(S("\r\n"));
    compareGolden("tankuzgsald_gotowka", drukuj(kWydrukUzgSald, &rec));
    // No lines: the body block is left out.
    rec.Wydruk.clear();
    const QStringList pusty = drukuj(kWydrukUzgSald, &rec);
    // The printout ends with the period line and one empty line, so nothing follows the headings
    // when Wydruk is empty.
    EXPECT_EQ(pusty.mid(pusty.size() - 2), (QStringList{S("Od: 2026.03.01 08:00  Do: 2026.03.05 10:00"), QString()}))
        << pusty.join(S("|")).toStdString();
}

class TankRapAnulTest : public TankRaportyTest
{
protected:
    // Adds a transaction of terminal 7 with its state log. A receipt is listed when bit 512 is set
    // in flagi and the log holds the states; leaving 70 out of stany takes it off the list.
    void anulowany(int trid, int formPlat, int flagi, const char *pln, const char *eur, const QDateTime &start,
                   QList<int> stany = {94, 96, 70})
    {
        db::SqlQuery q(db(), S("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, flgwydruki, "
                               "kwota_wplacona, kwota_wplaconaeur, dok_nrparagon, dok_nrtrans) values (:t, 7, :d, 2, :f, "
                               ":fl, :p, :e, :nr, :t)"));
        q.bind(S(":t"), trid).bind(S(":d"), start).bind(S(":f"), formPlat).bind(S(":fl"), flagi);
        q.bind(S(":p"), Currency::fromDecimalString(S(pln)).value()).bind(S(":e"), Currency::fromDecimalString(S(eur)).value());
        q.bind(S(":nr"), QString::number(trid));
        ASSERT_EXEC(q);
        // The states are logged one minute apart from the start: for 8:00 they fall at 8:01, 8:02
        // and 8:03.
        int minuta = 1;
        for (int stan : stany) {
            db::SqlQuery l(db(), S("insert into tank_trlog (tanktrid, stan, data_modstan) values (:t, :s, :d)"));
            l.bind(S(":t"), trid).bind(S(":s"), stan).bind(S(":d"), start.addSecs(60 * minuta++));
            ASSERT_EXEC(l);
        }
    }
    // The device number has to equal the one given to TTankRap, otherwise the report would belong
    // to another device.
    void raportFiskalny(const QDateTime &data)
    {
        db::SqlQuery q(db(), S("insert into fiscrep (fiscrepid, data, fiscdevnr) values (0, :d, 'FIS1')"));
        q.bind(S(":d"), data);
        ASSERT_EXEC(q);
    }
};

// Cash with euro adds to the PLN cash and the euro sums, a card receipt to
// the card sum only; a failed cancellation or a missing state is not listed.
TEST_F(TankRapAnulTest, CancelledReceiptsPrintoutAndSums)
{
    // The flags are a bit mask: 512 | 4 is listed, while 4 alone, as in receipt 3, is not.
    anulowany(1, 1, 512 | 4, "100.00", "12.50", at(3, 3, 8));
    anulowany(2, 2, 512, "80.00", "0", at(3, 3, 9));
    anulowany(3, 1, 4, "70.00", "0", at(3, 3, 10));              // not cancelled
    anulowany(4, 1, 512, "60.00", "0", at(3, 3, 11), {94, 96});  // the sale never confirmed
    anulowany(5, 1, 512, "30.00", "0", at(3, 3, 12));
    anulowany(6, 9, 512, "10.00", "0", at(3, 3, 13));
    anulowany(7, 1, 512, "15.00", "0", at(2, 3, 13));            // before the period

    TTankRap rap(db(), S("FIS1"), clock);
    // Has to run before the printing, as the template reads the receipts through rec.Rap.
    rap.OtworzTrAnulPar(at(3, 1, 0), at(3, 31, 23), 7);
    // Receipts 1, 2, 5 and 6 remain.
    ASSERT_EQ(rap.sqTrAnulPar.size(), 4);
    // The date shown is that of the first logged state, 94, one minute after the start.
    EXPECT_EQ(rap.sqTrAnulPar[0].DATA_MODSTAN, at(3, 3, 8, 1));
    TRecRapAnulPar rec;
    rec.DataOd = at(3, 1, 0);
    rec.DataDo = at(3, 31, 23);
    rec.Rap = &rap;
    rec.Stanowisko = S("TERMINAL1");
    rec.FiskNR = S("FIS1");
    const QStringList printed = drukuj(kWydrukRapAnulPar, &rec);
    compareGolden("tankrapanulpar", printed);
    const QString text = printed.join(QLatin1Char('\n'));
    // Cash is 100,00 + 30,00 = 130,00, the euro sum 12,50 and the card sum 80,00. Receipt 6, with
    // payment form 9, is listed but enters none of the three sums.
    EXPECT_EQ(printed.mid(printed.size() - 3),
              (QStringList{S("Razem Gotówka    :      130,00 PLN"), S("Razem Gotówka EUR:       12,50 EUR"),
                           S("Razem Karta      :       80,00 PLN")}))
        << text.toStdString();
}

// A layout that places the amount twice still counts each receipt once.
TEST_F(TankRapAnulTest, AmountPlacedTwiceCountsOnce)
{
    anulowany(1, 1, 512, "100.00", "0", at(3, 3, 8));
    anulowany(2, 2, 512, "80.00", "0", at(3, 3, 9));
    // The fixture has set this folder as the template path, so a layout written here is used
    // instead of the built-in one.
    QFile ima(folder.filePath(S("TankRapAnulPar.IMA")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    // The block between [[100 and ]]100 repeats for each receipt and places the amount twice; the
    // cash and card sums follow it. Summing at each placement would give 200,00 and 160,00 instead
    // of 100,00 and 80,00.
    ima.write("[[100\r\n{100} {100}\r\n]]100\r\n{200}|{220}\r\n");
    // Closing flushes the file; the template code opens it by itself and has to find the full
    // content.
    ima.close();
    QFile tok(folder.filePath(S("TankRapAnulPar.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    tok.write("F 100\r\nF 200\r\nF 220\r\n");
    tok.close();

    TTankRap rap(db(), S("FIS1"), clock);
    rap.OtworzTrAnulPar(at(3, 1, 0), at(3, 31, 23), 7);
    TRecRapAnulPar rec;
    rec.DataOd = at(3, 1, 0);
    rec.DataDo = at(3, 31, 23);
    rec.Rap = &rap;
    EXPECT_EQ(drukuj(kWydrukRapAnulPar, &rec),
              (QStringList{S("100,00 PLN 100,00 PLN"), S("80,00 PLN 80,00 PLN"), S("100,00 PLN|80,00 PLN")}));
}

// The check looks at the newest fiscal report's period within 365 days.
TEST_F(TankRapAnulTest, CheckLooksAtTheNewestFiscalReport)
{
    TTankRap rap(db(), S("FIS1"), clock);
    // The receipt of 3 March stays the same throughout; only the fiscal reports added below change
    // the answer.
    anulowany(1, 1, 512, "100.00", "0", at(3, 3, 8));
    EXPECT_FALSE(rap.CheckRaportAnulowaniaParagonu(7));       // no report at all
    raportFiskalny(clock.now().addDays(-400));
    EXPECT_FALSE(rap.CheckRaportAnulowaniaParagonu(7));       // none in 365 days
    raportFiskalny(at(3, 4, 22));                             // 31 days back: it holds the receipt
    EXPECT_TRUE(rap.CheckRaportAnulowaniaParagonu(7));
    EXPECT_FALSE(rap.CheckRaportAnulowaniaParagonu(8));
    // The check leaves the public list alone; OpenRaportyFiskalne is what fills it.
    EXPECT_TRUE(rap.RaportyFiskalne.isEmpty());
    // The newest period now runs from 4 March 22:00 to 10 March 22:00 and no longer holds the
    // receipt of 3 March.
    raportFiskalny(at(3, 10, 22));                            // from the previous report on
    EXPECT_FALSE(rap.CheckRaportAnulowaniaParagonu(7));

    rap.OpenRaportyFiskalne(365);
    // Newest first. The report from 400 days ago is outside the 365 days and not listed itself,
    // yet it still gives the start of the period that ends on 4 March.
    ASSERT_EQ(rap.RaportyFiskalne.size(), 2);
    EXPECT_EQ(rap.RaportyFiskalne[0].DATAOD, at(3, 4, 22));
    EXPECT_EQ(rap.RaportyFiskalne[1].DATAOD, clock.now().addDays(-400));
}

TEST(TankFormyPlat, NamesByTheLowSevenBits)
{
    EXPECT_EQ(NazwaFormyPlatTank(1), S("Gotówka"));
    // The eighth bit is masked off before the lookup: 130 becomes 2, the card. A number without a
    // name gives nullopt, not an empty string.
    EXPECT_EQ(NazwaFormyPlatTank(128 + 2), S("Karta"));
    EXPECT_EQ(NazwaFormyPlatTank(10), S("DKV"));
    EXPECT_EQ(NazwaFormyPlatTank(11), std::nullopt);
}

} // namespace
} // namespace vask::forecourt
