// The terminal's report windows: their periods, lists and timers on an
// injected clock, what each hands the print engine, and the chosen terminal
// remembered on closing.

#include "core/settings/dmwslist.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/forecourt/terminal/ui/fprzegtanktr.h"
#include "devices/forecourt/terminal/ui/frapterminala.h"
#include "loyalty/tankuzgsald.h"
#include "print/printpaths.h"
#include "print/templateoutput.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// Decodes as UTF-8 because the expected texts hold Polish letters, as in "Gotówka wpłacona"; a
// Latin-1 conversion would garble them and the comparisons would fail.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The year is fixed at 2026, so the literals in the SQL and the expected texts must use that year
// too: at(3, 5, 10) is 2026-03-05 10:00.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Receives a printout line by line in place of a file or printer. Page breaks are dropped, so a
// report that runs over a page still reads as one continuous list.
class LinesOutput : public TTemplateOutput
{
public:
    void WriteLine(const QString &line) override { lines << line; }
    void NewPage() override {}
    QStringList lines;
};

// Gives each test a database with three workstations: SERV, whose settings the windows use as
// their own, and the terminals TERM1 (number 7, with fiscal printer FIS7) and TERM2 (number 8,
// without one). Time comes from the manual clock, so nothing here waits in real time.
class TankRaportyOknaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        session = std::make_shared<FixedSession>(db());
        own = std::make_unique<TRegAccess>(session);
        own->SetDefaultPath(S("\\WORKSTATIONS\\SERV"), false);
        stanowisko(S("SERV"), 1, false, {});
        stanowisko(S("TERM1"), 7, true, S("FIS7"));
        stanowisko(S("TERM2"), 8, true, {});
        // The print code keeps this pointer outside the fixture, while the clock is a member of
        // it. TearDown therefore sets it back to null before the clock is destroyed.
        SetZegarWydrukowTerminala(&clock);
        loyalty::RejestrujWydrukUzgSald();
        RejestrujWydrukRapAnulPar();
        SetPTPath(folder.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        SetZegarWydrukowTerminala(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Writes the settings that make a workstation. With terminal false the Aktywny flag is not
    // written at all, and an empty fisk leaves out the printer number, so the tests also cover
    // absent values. A failed ASSERT here leaves only this helper; SetUp goes on.
    void stanowisko(const QString &name, int id, bool terminal, const QString &fisk)
    {
        TRegAccess ws(session);
        ws.SetDefaultPath(S("\\WORKSTATIONS\\") + name, false);
        ASSERT_TRUE(ws.WriteInteger(S("Siec"), S("TerminalID"), id));
        if (terminal) {
            ASSERT_TRUE(ws.WriteBool(S("VIDUVORIKONFIG"), S("Aktywny"), true));
        }
        if (!fisk.isEmpty()) {
            ASSERT_TRUE(ws.WriteString(S("FiskPrinter"), S("NumerDrukFisk"), fisk));
        }
    }
    // Each window takes ownership of its own list, but the list also gets a plain pointer to the
    // accessor. The accessor must outlive the windows, which holds because they are locals of the
    // test body and it is a fixture member.
    std::unique_ptr<TdmWsList> lista() { return std::make_unique<TdmWsList>(session, own.get()); }

    // Records money put in at a terminal, as operation 5. The money row carries only the
    // transaction number, so the terminal is stored solely in the tank_tr row. The amount goes
    // into the SQL as written and must be a plain decimal such as "50.00".
    void wrzutka(int trid, int stanowisko, int typ, const char *wartosc, const QDateTime &data)
    {
        // Several payments may belong to one transaction: the second call with trid 1 hits the
        // conflict, keeps the first start of 09:00 and adds just its money row.
        exec(QStringLiteral("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji) values (%1, %2, '%3', 2) "
                            "on conflict do nothing")
                 .arg(trid).arg(stanowisko).arg(data.toString(Qt::ISODate)));
        exec(QStringLiteral("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, "
                            "money_walutaid) values (0, '%1', %2, 5, %3, %4, 0)")
                 .arg(data.toString(Qt::ISODate)).arg(trid).arg(typ).arg(S(wartosc)));
    }
    // A collection is operation 7 and belongs to no transaction, so tanktrid is 0 and the terminal
    // number goes into money_walutaid, the column where a payment has its currency.
    void pobranie(int stanowisko, const QDateTime &data)
    {
        exec(QStringLiteral("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, "
                            "money_walutaid) values (0, '%1', 0, 7, 0, 0, %2)")
                 .arg(data.toString(Qt::ISODate)).arg(stanowisko));
    }
    // Prints as the engine would: the window supplies a source and a report id, the printer fills
    // the template from that source, and the window then releases it. The source must stay valid
    // until PrintToOutput returns. An empty result alone does not tell a refusal from an empty
    // printout, hence the ok flag.
    template <class Okno>
    QStringList drukuj(Okno &okno, bool *ok = nullptr)
    {
        void *src = nullptr;
        quint16 id = 0;
        const bool jest = okno.GetPrnSource(src, id);
        if (ok)
            *ok = jest;
        // After a refusal there is no source, so neither printing nor releasing may follow.
        if (!jest)
            return {};
        TTemplateFactory factory;
        TTemplatePrinter printer(&factory);
        LinesOutput out;
        EXPECT_EQ(printer.PrintToOutput(id, &out, src), 0);
        okno.ReleaseReportData(src);
        return out.lines;
    }
    // Events are processed between show and grab so that the window is laid out and painted in the
    // picture. It also means the window has really been shown from here on, which matters for
    // anything loaded on showing.
    void zrzut(QWidget &okno, const char *name)
    {
        okno.show();
        QCoreApplication::processEvents();
        okno.grab().save(S("/tmp/") + S(name) + S(".png"));
    }

    std::shared_ptr<SessionProvider> session;
    std::unique_ptr<TRegAccess> own;
    // The start, noon on 20 March 2026, is what the expected default periods are reckoned from;
    // moving it changes the dates checked in the tests.
    test::ManualClock clock{at(3, 20, 12)};
    QTemporaryDir folder;
};

// The period from the first day of the previous month; the batches listed
// and printed with the terminal's name.
TEST_F(TankRaportyOknaTest, CardReportsWindowListsAndPrintsTheCurrentBatch)
{
    // The second batch, at 22:00 on 31 January, lies two hours before the default period begins,
    // so it must stay hidden until the period is widened.
    exec(S("insert into tank_qzxbatch (tankqzxbatchid, stanowiskoid, datawykonania, batchtime, amount, tid, mid, "
           "batchnumber, batchtranscount) values (0, 7, '2026-02-01 06:00', null, 250, 'T1', 'M1', '0007', 2), "
           "(0, 7, '2026-01-31 22:00', null, 10, 'T0', '', '', 1)"));
    TFRapTankUzgSald okno(db(), lista(), clock);
    EXPECT_EQ(okno.deDataOd->date(), QDate(2026, 2, 1));
    EXPECT_EQ(okno.deDataDo->date(), QDate(2026, 3, 20));
    ASSERT_EQ(okno.grid->rowCount(), 1);
    EXPECT_EQ(okno.grid->item(0, 2)->text(), S("250,00"));
    EXPECT_EQ(okno.grid->item(0, 1)->text(), S("2026-02-01 06:00"));
    // Unlike the cash window, this one reloads at once on a date change: the second row is there
    // with no timer to run.
    okno.deDataOd->setDate(QDate(2026, 1, 1));
    EXPECT_EQ(okno.grid->rowCount(), 2);
    // Row 0 is still the February batch after the reload, since the list runs from the newest
    // down; the January one would print a total of 10,00 and no MID.
    okno.grid->selectRow(0);
    const QString text = drukuj(okno).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(S("Stanowisko: TERM1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("MID: M1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("RAZEM PLN: 250,00"))) << text.toStdString();
    zrzut(okno, "terminal_raporty_kart");
}

// A change reloads the list 600 ms later on the clock; the two-minute
// timer brings in new collections; the printout is the current row's text.
TEST_F(TankRaportyOknaTest, CashCollectionsWindowReloadsOnItsTimers)
{
    // Terminal 7 takes 50 and 5 before its collection on 5 March, which makes 55,00. The 100 at
    // terminal 8 is there to show that another terminal's money is not added.
    wrzutka(1, 7, 2, "50.00", at(3, 2, 9));
    wrzutka(1, 7, 1, "5.00", at(3, 2, 9, 5));
    pobranie(7, at(3, 5, 10));
    wrzutka(2, 8, 2, "100.00", at(3, 2, 9));
    // Stored before the window is built, because the constructor picks the remembered terminal
    // from this value.
    own->WriteString(S("WorkStLinDm"), S("CurrWsName"), S("TERM1"));

    TFRapMonetnika okno(db(), lista(), clock);
    EXPECT_EQ(okno.deDataOd->date(), QDate(2026, 2, 1));
    EXPECT_EQ(okno.dbcStanowisko->currentText(), S("TERM1"));
    EXPECT_TRUE(okno.cbOdswiezaj->isChecked());
    EXPECT_TRUE(okno.tOdswiez->Aktywny());
    EXPECT_EQ(okno.tOdswiez->Interwal(), 120000);
    zrzut(okno, "terminal_pobrania_gotowki");
    ASSERT_EQ(okno.grid->rowCount(), 1);
    EXPECT_EQ(okno.grid->item(0, 0)->text(), S("2026-03-02 09:00"));
    EXPECT_EQ(okno.grid->item(0, 2)->text(), S("   55,00 PLN"));
    // This payment comes after the collection of 5 March, so the cassettes hold 20,00 and not
    // 75,00: the earlier 55,00 has already been taken out.
    wrzutka(1, 7, 2, "20.00", at(3, 6, 9));
    okno.PokazAktualnyStanKasetek();
    EXPECT_EQ(okno.laStanKasetek->text(), S(" Aktualny stan kasetek :    20,00 PLN"));

    // A new collection shows only once the 600 ms have passed.
    pobranie(7, at(3, 7, 10));
    // Changing the date only starts the delay. Sprawdz compares the clock with the due time, so
    // the list stays at one row at 0 and 599 ms and reloads at exactly 600.
    okno.deDataOd->setDate(QDate(2026, 3, 1));
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 1);
    clock.advanceMs(599);
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 1);
    clock.advanceMs(1);
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 2);
    // The delay runs once per change; it must not keep reloading the list after it has fired.
    EXPECT_FALSE(okno.tZmiana->Aktywny());

    // The two-minute refresh restarts the 600 ms one.
    pobranie(7, at(3, 8, 10));
    clock.advanceMs(120000);
    // The new collection appears straight after this check, without waiting for the delay that the
    // same refresh has started.
    okno.tOdswiez->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 3);
    EXPECT_TRUE(okno.tZmiana->Aktywny());
    okno.cbOdswiezaj->setChecked(false);
    EXPECT_FALSE(okno.tOdswiez->Aktywny());

    // With three collections listed newest first, row 2 is the oldest, that of 5 March. Its text
    // covers the time from the first payment at 09:00 to the collection, with one note of 5,00 and
    // one of 50,00 making 55,00.
    okno.grid->selectRow(2);
    const QStringList printed = drukuj(okno);
    const QString text = printed.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(S("Gotówka wpłacona do urządzenia\nStanowisko :TERM1\nOd: 2026.03.02 09:00  Do: 2026.03.05 10:00")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(S("Banknoty: PLN\n 1 szt *   5,00 =   5,00\n 1 szt *  50,00 =  50,00\nRazem:  55,00 ")))
        << text.toStdString();

    // The other terminal, remembered on closing.
    okno.dbcStanowisko->setCurrentIndex(okno.dbcStanowisko->findText(S("TERM2")));
    // Terminal 8 has a payment but no collection, so the list becomes empty: its rows stand for
    // collections, not for payments.
    clock.advanceMs(600);
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 0);
}

// A database error: the two-minute timer stops and its box is unchecked, a
// failing collection text prints nothing, a failing batch list stays closed.
TEST_F(TankRaportyOknaTest, DatabaseErrorsStopTheRefreshAndPrintNothing)
{
    wrzutka(1, 7, 2, "50.00", at(3, 2, 9));
    pobranie(7, at(3, 5, 10));
    own->WriteString(S("WorkStLinDm"), S("CurrWsName"), S("TERM1"));
    TFRapMonetnika okno(db(), lista(), clock);
    // Loaded by a direct call, as this window is never shown and the row is needed before the
    // table is taken away.
    okno.WczytajRaportyPobrania();
    ASSERT_EQ(okno.grid->rowCount(), 1);
    okno.grid->selectRow(0);
    // Renaming the table makes the queries on it fail while its rows are kept, and a second rename
    // brings everything back.
    exec(S("alter table tank_moneyarch rename to tank_moneyarch_x"));
    // Starts as true so that the check for false proves that drukuj has set it.
    bool ok = true;
    EXPECT_TRUE(drukuj(okno, &ok).isEmpty());
    EXPECT_FALSE(ok);
    clock.advanceMs(120000);
    okno.tOdswiez->Sprawdz();
    EXPECT_FALSE(okno.tOdswiez->Aktywny());
    EXPECT_FALSE(okno.cbOdswiezaj->isChecked());
    exec(S("alter table tank_moneyarch_x rename to tank_moneyarch"));

    // The table is gone before the window is built, so this covers an error during construction:
    // the window must still come up, with an empty list and nothing to print.
    exec(S("alter table tank_qzxbatch rename to tank_qzxbatch_x"));
    TFRapTankUzgSald karty(db(), lista(), clock);
    EXPECT_FALSE(karty.ListaOtwarta());
    EXPECT_EQ(karty.grid->rowCount(), 0);
    EXPECT_FALSE(drukuj(karty, &ok).size());
    EXPECT_FALSE(ok);
}

// The inner block matters: the name is written when the first window is destroyed, with no call to
// close. The second window must be built after that, or it would read the old value.
TEST_F(TankRaportyOknaTest, TheChosenTerminalIsRememberedOnClosing)
{
    {
        TFRapAnulowanychParag okno(db(), lista(), clock);
        okno.dbcStanowisko->setCurrentIndex(okno.dbcStanowisko->findText(S("TERM2")));
    }
    EXPECT_EQ(own->ReadString(S("WorkStLinDm"), S("CurrWsName"), QString()), S("TERM2"));
    TFRapAnulowanychParag again(db(), lista(), clock);
    EXPECT_EQ(again.dbcStanowisko->currentText(), S("TERM2"));
}

// "To" before "from" prints nothing; otherwise the period with the time
// boxes, the terminal and its fiscal printer.
TEST_F(TankRaportyOknaTest, CancelledReceiptsWindow)
{
    // One cash sale of 40 with three log entries. The printout shows it at 08:01, the time of the
    // entry with state 94, not at 08:00 when the transaction began.
    exec(S("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, flgwydruki, kwota_wplacona, "
           "kwota_wplaconaeur) values (1, 7, '2026-03-03 08:00', 2, 1, 512, 40, 0);"
           "insert into tank_trlog (tanktrid, stan, data_modstan) values (1, 94, '2026-03-03 08:01'), "
           "(1, 96, '2026-03-03 08:02'), (1, 70, '2026-03-03 08:03')"));
    own->WriteString(S("WorkStLinDm"), S("CurrWsName"), S("TERM1"));
    TFRapAnulowanychParag okno(db(), lista(), clock);
    // From 4 March to 3 March is an empty span, and the window must refuse it in GetPrnSource,
    // before the print engine is involved.
    okno.deDataOd->setDate(QDate(2026, 3, 4));
    okno.deDataDo->setDate(QDate(2026, 3, 3));
    bool ok = true;
    EXPECT_TRUE(drukuj(okno, &ok).isEmpty());
    EXPECT_FALSE(ok);

    okno.deDataOd->setDate(QDate(2026, 3, 3));
    // The time boxes narrow the single day to 07:00 to 23:00, which still takes in 08:01; the same
    // limits must appear in the heading.
    okno.teCzasOd->setTime(QTime(7, 0));
    okno.teCzasDo->setTime(QTime(23, 0));
    const QString text = drukuj(okno, &ok).join(QLatin1Char('\n'));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(text.contains(S("Stanowisko: TERM1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Drukarka fiskalna: FIS7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Od: 2026.03.03 07:00  Do: 2026.03.03 23:00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("2026.03.03 08:01  Gotówka                 40,00 PLN"))) << text.toStdString();
    // drukuj has released the report data by now, so the window must hold no rows of the finished
    // printout.
    EXPECT_TRUE(okno.Rap().sqTrAnulPar.isEmpty());
    zrzut(okno, "terminal_anulowane_paragony");
}


// The start is found by going back 31 days and then to the first of that month. From 20 March that
// is 17 February, so 1 February; from 1 March it is 29 January, so 1 January, two calendar months
// back. From 31 July it is 30 June, so 1 June. The end is the last millisecond of the given day.
TEST(TankTrOkres, StartsOnTheFirstOfTheMonth31DaysBack)
{
    const struct
    {
        QDate dzis, od;
    } cases[] = {{QDate(2026, 3, 1), QDate(2026, 1, 1)},
                 {QDate(2026, 3, 20), QDate(2026, 2, 1)},
                 {QDate(2026, 1, 15), QDate(2025, 12, 1)},
                 {QDate(2026, 7, 31), QDate(2026, 6, 1)}};
    for (const auto &c : cases) {
        QDateTime od, do_;
        DomyslnyOkresTankTr(c.dzis, od, do_);
        EXPECT_EQ(od, QDateTime(c.od, QTime(0, 0))) << c.dzis.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(do_, QDateTime(c.dzis, QTime(23, 59, 59, 999)));
    }
}

// Holds seven transactions, each made to meet or miss particular filters. For March, five of them
// are selected: 4 drops out by its type and 7 by its date. Changing an amount or flag here shifts
// the expected lists in both tests below.
class TankTrTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(S("insert into poztow (id, nazwa) values (1, 'ON');"
               "insert into waluta (walutaid, nazwa, skrot) values (2, 'Euro', 'EUR');"
               "insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, flgwydruki, kwota_wplacona, "
               "kwota_wplaconapln, kwota_wplaconaeur, walutacenazak, kwota_wplaconabon, kwotawydanychbonow, tank_tankid, "
               "tank_nrdystr, tank_poztowid, tank_ilosc, tank_cena, dok_nrtrans, dok_kpid, dok_nagldokrozchid, aktywna) values "
               // a cash sale of 100.00 fuelled for 80.00
               "(1, 7, '2026-03-10 08:00', 2, 1, 4, 100, 100, 0, 0, 0, 0, 11, 3, 1, 40, 2.00, 501, 900, 0, 0),"
               // paid, never fuelled
               "(2, 7, '2026-03-10 09:00', 2, 1, 4, 50, 50, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 1),"
               // euro at the row's rate: 43.21 paid, 40.00 fuelled
               "(3, 7, '2026-03-10 10:00', 3, 1, 4, 0, 0, 10, 4.3210, 0, 0, 12, 4, 1, 10, 4.00, 0, 0, 0, 0),"
               // another type
               "(4, 7, '2026-03-10 11:00', 5, 1, 4, 60, 60, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0),"
               // card, invoice issued, fuelled in full
               "(5, 7, '2026-03-10 12:00', 15, 2 + 128, 2048, 30, 0, 0, 0, 0, 0, 13, 4, 1, 10, 3.00, 0, 0, 77, 0),"
               // a voucher paid in, one issued
               "(6, 7, '2026-03-10 13:00', 2, 5, 4, 50, 0, 0, 0, 50, 10, 14, 4, 1, 10, 5.00, 0, 0, 0, 0),"
               // before the period
               "(7, 7, '2026-01-10 13:00', 2, 1, 4, 50, 50, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0);"));
    }
    // Keeps the order of the query, so the expected lists check the sorting as well as the
    // selection.
    QList<qint32> trids(const TFiltryTankTr &f)
    {
        QList<qint32> out;
        for (const TTankTrWiersz &w : sqTankTr(db(), at(3, 1, 0), at(3, 31, 23), f))
            out << w.TRID;
        return out;
    }
};

TEST_F(TankTrTest, ComputedColumnsAndFilters)
{
    const QList<TTankTrWiersz> all = sqTankTr(db(), at(3, 1, 0), at(3, 31, 23), {});
    ASSERT_EQ(all.size(), 5);
    const auto wiersz = [&all](qint32 trid) {
        for (const TTankTrWiersz &w : all)
            if (w.TRID == trid)
                return w;
        return TTankTrWiersz();
    };
    const auto c = [](const char *v) { return Currency::fromDecimalString(S(v)).value(); };
    EXPECT_EQ(wiersz(1).KWOTA_TANKOWANIA, c("80.00"));
    EXPECT_EQ(wiersz(1).ROZNICA, c("20.00"));
    EXPECT_EQ(wiersz(1).POZTOW_NAZWA, S("ON"));
    EXPECT_EQ(wiersz(2).KWOTA_TANKOWANIA, Currency());
    // Nothing was fuelled for the 50 paid, and the difference is 0 rather than 50. It is a
    // difference against a fuelling, so it needs one to exist.
    EXPECT_EQ(wiersz(2).ROZNICA, Currency());
    EXPECT_EQ(wiersz(3).WPLACONA_KWOTA_W_PLN, c("43.21"));
    // 10 euro at 4.3210 make 43.21, and 10 litres at 4.00 make 40.00, which leaves 3.21.
    EXPECT_EQ(wiersz(3).ROZNICA, c("3.21"));
    EXPECT_EQ(all.first().TRID, 6);   // newest first

    // The three numbers are payment form, documents and fuelling, and 0 leaves that filter off.
    // Payment form 1 does not find transaction 6, whose stored value is 5. Fuelling 1 finds the
    // unfuelled transaction 2; fuelling 2 finds those paid above the fuelled amount, 3 and 1, but
    // not 5, where 30 paid equals 10 times 3.00.
    const struct
    {
        TFiltryTankTr f;
        QList<qint32> expected;
    } cases[] = {
        {{1, 0, 0}, {3, 2, 1}},
        {{2, 0, 0}, {6}},
        {{3, 0, 0}, {}},            // the card value is 2 exactly; 130 is not
        {{0, 1, 0}, {6}},
        {{0, 2, 0}, {5}},
        {{0, 0, 1}, {2}},
        {{0, 0, 2}, {3, 1}},
        {{1, 0, 2}, {3, 1}},
    };
    for (const auto &k : cases)
        EXPECT_EQ(trids(k.f), k.expected) << k.f.FormaPlatnosci << k.f.Dokumenty << k.f.Tankowania;
    // With the added 128 gone the stored value is exactly 2, and the same filter that found
    // nothing now finds the transaction.
    exec(S("update tank_tr set formplat = 2 where trid = 5"));
    EXPECT_EQ(trids({3, 0, 0}), (QList<qint32>{5}));
}

TEST_F(TankTrTest, BrowserWindowShowsTheCurrentTransactionsDetails)
{
    // All the payments belong to transaction 1. The invoice is reached in steps: the transaction's
    // sale number 501 matches poztrsprz, whose dokwtornyid 77 leads to the invoice header, as the
    // transaction itself has 0 for its invoice.
    exec(S("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, money_walutaid) values "
           "(0, '2026-03-10 08:00:05', 1, 5, 2, 50, 0), (0, '2026-03-10 08:00:10', 1, 5, 2, 20, 2), "
           "(0, '2026-03-10 08:00:15', 1, 5, 3, 10, 0), (0, '2026-03-10 08:00:20', 1, 6, 1, 5, 0), "
           "(0, '2026-03-10 08:00:25', 1, 7, 1, 5, 0);"
           "insert into vxlbony (bonyid, datawydania, datawaznydo, kodbonu, kwota, wydanyprzeztagid, wydanyprzezstanowiskoid, "
           "wydanyprzezuserid, uzytywtagid, wydanyprzezapp, uzytywapp, status, numer, kwota_uzyta) values "
           "(0, now(), now(), 'A', 10, 1, 7, 0, 0, 2, 0, 1, 101, 0), (0, now(), now(), 'B', 20, 0, 7, 0, 1, 0, 1, 2, 102, 20),"
           "(0, now(), now(), 'C', 30, 1, 7, 0, 0, 1, 0, 9, 103, 0), (0, now(), now(), 'D', 40, 1, 7, 0, 0, 3, 0, 1, 104, 0);"
           "insert into nagldokrozch (id, typdok, nrdok, razemwartosc, nip, kontrahnazwa) values (77, 1, 'FV/1', 3000, "
           "'1234567890', 'Firma');"
           "insert into poztrsprz (id, numer, dokwtornyid) values (1, 501, 77);"));
    test::addCashHeader(db(), {.ID = 900, .NrDok = "KP/1", .TypDok = 9});
    test::addCashHeader(db(), {.ID = 901, .NrDok = "KW/1", .TypDok = 8});
    test::addCashPosition(db(), {.ID = 1, .NaglDokID = 900, .Nazwa = "Wpłata", .Kwota = 10000});
    // The payout is not named by the transaction. It is found through its position, which refers
    // to document 900, the receipt the transaction does name.
    test::addCashPosition(db(), {.ID = 2, .NaglDokID = 901, .Nazwa = "Zwrot", .Kwota = 2000, .DotyczyDokID = 900,
                                 .DotyczyTypDokID = 51});
    test::ManualClock clock{at(3, 20, 12)};
    TFPrzegTankRozoReraroru okno(db(), clock);
    EXPECT_TRUE(okno.FirstRun());
    okno.deOd->setDateTime(at(3, 1, 0));   // ignored before the first showing
    EXPECT_TRUE(okno.Transakcje().isEmpty());
    okno.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(okno.FirstRun());
    // The rows are transactions 6, 5, 3, 2 and 1. Row 0 has vouchers both paid in and issued, and
    // its two cells are coloured. Row 1 is the card sale stored as 2 + 128: it is shown as "Karta"
    // although the card filter would not find it.
    ASSERT_EQ(okno.gridTr->rowCount(), 5);
    EXPECT_EQ(okno.gridTr->item(0, 5)->background().color(), QColor(192, 220, 192));
    EXPECT_EQ(okno.gridTr->item(0, 6)->background().color(), QColor(192, 220, 192));
    EXPECT_EQ(okno.gridTr->item(1, 2)->text(), S("Karta"));
    EXPECT_EQ(okno.gridTr->item(1, 1)->text(), S("Flota karta"));

    // Leaves transactions 3 and 1, so row 1 is the one with the payments, vouchers and documents
    // entered above.
    okno.rgTankowania->button(2)->click();
    ASSERT_EQ(okno.gridTr->rowCount(), 2);
    okno.gridTr->setCurrentCell(1, 0);
    EXPECT_EQ(okno.gridTr->item(1, 7)->text(), S("20,00"));
    // Four of the five money rows appear; the one with operation 7 is left out. Currency 0 gives
    // PLN, currency 2 the name from waluta, type 3 gives BON, and the row with operation 6 has no
    // symbol.
    ASSERT_EQ(okno.gridWplaty->rowCount(), 4);
    QStringList symbole;
    for (int i = 0; i < 4; ++i)
        symbole << okno.gridWplaty->item(i, 1)->text();
    EXPECT_EQ(symbole, (QStringList{S("PLN"), S("Euro"), S("BON"), QString()}));
    EXPECT_EQ(okno.gridWplaty->item(0, 2)->text(), S("08:00:05"));
    // Transaction 1 issued three vouchers but two are listed. The second is C, whose status 9 has
    // no text and so gives an empty cell.
    ASSERT_EQ(okno.gridBonyWydane->rowCount(), 2);
    EXPECT_EQ(okno.gridBonyWydane->item(0, 2)->text(), S("Aktywny"));
    EXPECT_EQ(okno.gridBonyWydane->item(1, 2)->text(), QString());
    ASSERT_EQ(okno.gridBonyWplacone->rowCount(), 1);
    EXPECT_EQ(okno.gridBonyWplacone->item(0, 2)->text(), S("Użyty"));
    ASSERT_EQ(okno.gridDokumenty->rowCount(), 3);
    EXPECT_EQ(okno.gridDokumenty->item(0, 1)->text(), S("FV"));
    EXPECT_EQ(okno.gridDokumenty->item(0, 4)->text(), S("1234567890  Firma"));
    EXPECT_EQ(okno.gridDokumenty->item(1, 1)->text(), S("KP"));
    EXPECT_EQ(okno.gridDokumenty->item(2, 1)->text(), S("KW"));
    EXPECT_EQ(okno.gridDokumenty->item(2, 3)->text(), S("20,00"));
    okno.grab().save(S("/tmp/terminal_przeglad_tankowan.png"));

    // Another transaction with the same receipt and sale keeps the documents.
    const int odczyty = okno.OdczytyDokumentow;
    // Gives transaction 3 the same receipt and sale number as transaction 1, so moving between the
    // two rows changes nothing in the documents.
    exec(S("update tank_tr set dok_kpid = 900, dok_nrtrans = 501 where trid = 3"));
    okno.rgTankowania->button(2)->click();
    okno.gridTr->setCurrentCell(1, 0);
    EXPECT_EQ(okno.OdczytyDokumentow, odczyty + 1);  // the refresh reads them anew once
    // The move to the other row must not read again: the counter stays one above its value before
    // the refresh.
    okno.gridTr->setCurrentCell(0, 0);
    EXPECT_EQ(okno.OdczytyDokumentow, odczyty + 1);
}

} // namespace
} // namespace vask::forecourt
