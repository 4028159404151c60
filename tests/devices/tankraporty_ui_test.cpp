// The terminal's report windows: their periods, lists and timers on an
// injected clock, what each hands the print engine, and the chosen terminal
// remembered on closing.

#include "core/settings/dmwslist.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/forecourt/terminal/ui/frapterminala.h"
#include "loyalty/tankuzgsald.h"
#include "print/printpaths.h"
#include "print/templateoutput.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// The expected texts hold Polish letters, so the literals are read as UTF-8.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The year is fixed at 2026, the same as the clock's, so that dates given by month and day fall
// into the windows' default periods.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Collects the printed lines in memory. Page breaks leave no trace, so a text can be searched
// without regard to where a page ended.
class LinesOutput : public TTemplateOutput
{
public:
    void WriteLine(const QString &line) override { lines << line; }
    void NewPage() override {}
    QStringList lines;
};

// Three workstations share one database: SERV, whose settings the windows use as their own, and
// the terminals TERM1 and TERM2 with the numbers 7 and 8. Only TERM1 has a fiscal printer.
class TankRaportyOknaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so without this check the
        // set-up would go on without a usable database.
        if (HasFatalFailure())
            return;
        session = std::make_shared<FixedSession>(db());
        own = std::make_unique<TRegAccess>(session);
        own->SetDefaultPath(S("\\WORKSTATIONS\\SERV"), false);
        stanowisko(S("SERV"), 1, false, {});
        stanowisko(S("TERM1"), 7, true, S("FIS7"));
        stanowisko(S("TERM2"), 8, true, {});
        // The printouts get a plain pointer to a member of this fixture, which is why TearDown
        // takes it back before the clock is destroyed.
        SetZegarWydrukowTerminala(&clock);
        // Registered before any printing, since drukuj gives the engine nothing but a number and a
        // data pointer.
        loyalty::RejestrujWydrukUzgSald();
        RejestrujWydrukRapAnulPar();
        SetPTPath(folder.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        SetZegarWydrukowTerminala(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Writes a workstation's settings under its own key. The Aktywny flag is written only for
    // terminals and the printer number only when there is one, so the other stations simply lack
    // these values.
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
    // Each window takes over a list of its own, but the list keeps a plain pointer to 'own', which
    // must outlive the window. The windows are locals of the tests, so it does.
    std::unique_ptr<TdmWsList> lista() { return std::make_unique<TdmWsList>(session, own.get()); }

    // Puts one piece of money into a terminal. Repeated calls with the same 'trid' add to one
    // transaction: the conflict is ignored, so the start given by the first call stays. The value
    // goes into the statement unquoted and needs a decimal point.
    void wrzutka(int trid, int stanowisko, int typ, const char *wartosc, const QDateTime &data)
    {
        exec(QStringLiteral("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji) values (%1, %2, '%3', 2) "
                            "on conflict do nothing")
                 .arg(trid).arg(stanowisko).arg(data.toString(Qt::ISODate)));
        exec(QStringLiteral("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, "
                            "money_walutaid) values (0, '%1', %2, 5, %3, %4, 0)")
                 .arg(data.toString(Qt::ISODate)).arg(trid).arg(typ).arg(S(wartosc)));
    }
    // A collection belongs to no transaction: 'tanktrid' is 0, and the terminal's number is put in
    // 'money_walutaid' instead.
    void pobranie(int stanowisko, const QDateTime &data)
    {
        exec(QStringLiteral("insert into tank_moneyarch (moneyarchid, data, tanktrid, operacja, money_typ, money_wartosc, "
                            "money_walutaid) values (0, '%1', 0, 7, 0, 0, %2)")
                 .arg(data.toString(Qt::ISODate)).arg(stanowisko));
    }
    // Prints what the window offers and returns the lines. When the window refuses, the list is
    // empty and nothing is released; 'ok' lets a caller tell a refusal from an empty printout.
    template <class Okno>
    QStringList drukuj(Okno &okno, bool *ok = nullptr)
    {
        void *src = nullptr;
        quint16 id = 0;
        const bool jest = okno.GetPrnSource(src, id);
        if (ok)
            *ok = jest;
        if (!jest)
            return {};
        TTemplateFactory factory;
        TTemplatePrinter printer(&factory);
        LinesOutput out;
        EXPECT_EQ(printer.PrintToOutput(id, &out, src), 0);
        // Only after printing, because the engine reads through 'src'. The lines are copies and
        // stay valid.
        okno.ReleaseReportData(src);
        return out.lines;
    }
    // Saves a picture of the window for looking at. It is shown and its events are served first so
    // that the layout is done; the result of saving is ignored, so a folder that cannot be written
    // fails no test.
    void zrzut(QWidget &okno, const char *name)
    {
        okno.show();
        QCoreApplication::processEvents();
        okno.grab().save(S("/tmp/") + S(name) + S(".png"));
    }

    std::shared_ptr<SessionProvider> session;
    std::unique_ptr<TRegAccess> own;
    // Noon on 20 March 2026 gives the windows their default period, 1 February to 20 March.
    test::ManualClock clock{at(3, 20, 12)};
    QTemporaryDir folder;
};

// The period from the first day of the previous month; the batches listed
// and printed with the terminal's name.
TEST_F(TankRaportyOknaTest, CardReportsWindowListsAndPrintsTheCurrentBatch)
{
    // The two batches lie on either side of the default period's start: 1 February 06:00 is
    // inside, 31 January 22:00 is outside.
    exec(S("insert into tank_qzxbatch (tankqzxbatchid, stanowiskoid, datawykonania, batchtime, amount, tid, mid, "
           "batchnumber, batchtranscount) values (0, 7, '2026-02-01 06:00', null, 250, 'T1', 'M1', '0007', 2), "
           "(0, 7, '2026-01-31 22:00', null, 10, 'T0', '', '', 1)"));
    TFRapTankUzgSald okno(db(), lista(), clock);
    EXPECT_EQ(okno.deDataOd->date(), QDate(2026, 2, 1));
    EXPECT_EQ(okno.deDataDo->date(), QDate(2026, 3, 20));
    ASSERT_EQ(okno.grid->rowCount(), 1);
    EXPECT_EQ(okno.grid->item(0, 2)->text(), S("250,00"));
    EXPECT_EQ(okno.grid->item(0, 1)->text(), S("2026-02-01 06:00"));
    // This window reloads at once on a changed date; no timer has to be stepped, unlike in the
    // cash window.
    okno.deDataOd->setDate(QDate(2026, 1, 1));
    EXPECT_EQ(okno.grid->rowCount(), 2);
    // The newest batch stands first: row 0 is still the one of February, as M1 and 250,00 in the
    // printout confirm.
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
    // TERM1 takes 50 and 5 before its collection of 5 March, which makes the 55,00 of the first
    // row. The 100 of TERM2 must not appear in it.
    wrzutka(1, 7, 2, "50.00", at(3, 2, 9));
    wrzutka(1, 7, 1, "5.00", at(3, 2, 9, 5));
    pobranie(7, at(3, 5, 10));
    wrzutka(2, 8, 2, "100.00", at(3, 2, 9));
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
    // Paid in after the last collection, so it alone makes up the current state: 20,00, without
    // the 55,00 already taken out.
    wrzutka(1, 7, 2, "20.00", at(3, 6, 9));
    okno.PokazAktualnyStanKasetek();
    EXPECT_EQ(okno.laStanKasetek->text(), S(" Aktualny stan kasetek :    20,00 PLN"));

    // A new collection shows only once the 600 ms have passed.
    pobranie(7, at(3, 7, 10));
    okno.deDataOd->setDate(QDate(2026, 3, 1));
    // Timers here act only when their check is called: each call compares the clock with the time
    // due. Nothing has passed yet, so the collection added above stays unseen.
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 1);
    clock.advanceMs(599);
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 1);
    clock.advanceMs(1);
    okno.tZmiana->Sprawdz();
    EXPECT_EQ(okno.grid->rowCount(), 2);
    // The timer runs once for each change and then stops by itself.
    EXPECT_FALSE(okno.tZmiana->Aktywny());

    // The two-minute refresh restarts the 600 ms one.
    pobranie(7, at(3, 8, 10));
    clock.advanceMs(120000);
    okno.tOdswiez->Sprawdz();
    // The two-minute step has reloaded the list itself: the third row is there before the short
    // timer has been checked.
    EXPECT_EQ(okno.grid->rowCount(), 3);
    EXPECT_TRUE(okno.tZmiana->Aktywny());
    okno.cbOdswiezaj->setChecked(false);
    EXPECT_FALSE(okno.tOdswiez->Aktywny());

    // Newest first again, so the last of three rows is the collection of 5 March. Its period
    // begins with the first payment, 2 March 09:00.
    okno.grid->selectRow(2);
    const QStringList printed = drukuj(okno);
    const QString text = printed.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(S("Gotówka wpłacona do urządzenia\nStanowisko :TERM1\nOd: 2026.03.02 09:00  Do: 2026.03.05 10:00")))
        << text.toStdString();
    // One piece of 5 and one of 50, listed by rising value, add up to the 55,00 shown in the list.
    EXPECT_TRUE(text.contains(S("Banknoty: PLN\n 1 szt *   5,00 =   5,00\n 1 szt *  50,00 =  50,00\nRazem:  55,00 ")))
        << text.toStdString();

    // The other terminal, remembered on closing.
    okno.dbcStanowisko->setCurrentIndex(okno.dbcStanowisko->findText(S("TERM2")));
    clock.advanceMs(600);
    okno.tZmiana->Sprawdz();
    // TERM2 has money paid in but no collection, and the list shows collections only.
    EXPECT_EQ(okno.grid->rowCount(), 0);
}

TEST_F(TankRaportyOknaTest, TheChosenTerminalIsRememberedOnClosing)
{
    {
        // The block closes the window by destroying it, and the choice must be stored by then. The
        // second window reads it from the same settings of SERV.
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
    // One transaction of 40 with three log rows. The printout gives 08:01, the time of the row
    // with state 94, and not the transaction's start at 08:00.
    exec(S("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, flgwydruki, kwota_wplacona, "
           "kwota_wplaconaeur) values (1, 7, '2026-03-03 08:00', 2, 1, 512, 40, 0);"
           "insert into tank_trlog (tanktrid, stan, data_modstan) values (1, 94, '2026-03-03 08:01'), "
           "(1, 96, '2026-03-03 08:02'), (1, 70, '2026-03-03 08:03')"));
    own->WriteString(S("WorkStLinDm"), S("CurrWsName"), S("TERM1"));
    TFRapAnulowanychParag okno(db(), lista(), clock);
    okno.deDataOd->setDate(QDate(2026, 3, 4));
    okno.deDataDo->setDate(QDate(2026, 3, 3));
    // Begins as true, so only the refused printout can make it false.
    bool ok = true;
    EXPECT_TRUE(drukuj(okno, &ok).isEmpty());
    EXPECT_FALSE(ok);

    // Both dates are now 3 March, so the time boxes alone set the limits, and 08:01 lies between
    // 07:00 and 23:00.
    okno.deDataOd->setDate(QDate(2026, 3, 3));
    okno.teCzasOd->setTime(QTime(7, 0));
    okno.teCzasDo->setTime(QTime(23, 0));
    const QString text = drukuj(okno, &ok).join(QLatin1Char('\n'));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(text.contains(S("Stanowisko: TERM1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Drukarka fiskalna: FIS7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Od: 2026.03.03 07:00  Do: 2026.03.03 23:00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("2026.03.03 08:01  Gotówka                 40,00 PLN"))) << text.toStdString();
    // The rows gathered for the report are gone once drukuj has released them.
    EXPECT_TRUE(okno.Rap().sqTrAnulPar.isEmpty());
    zrzut(okno, "terminal_anulowane_paragony");
}

} // namespace
} // namespace vask::forecourt
