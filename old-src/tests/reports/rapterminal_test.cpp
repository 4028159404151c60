// The payment terminals' daily reports: the terminal list and the reports of
// a period (the pseudo-row never listed, a terminal without configuration),
// the printout of one report, and the window's "Wyświetl".

#include "reports/cash/rapterminal.h"
#include "reports/cash/ui/frapterminal.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/vxlquery.h"
#include "podgladraportu.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;
using namespace vask::reports;

namespace vask::reports {
ModuleRegistration RapTerminalModule();
}

namespace {

class RapTerminalTest : public test::StationDatabaseTest
{
protected:
    // The configuration row has no terminal id of its own; it shares workstation 7 and worker 2
    // with T1's reports, while T2's report has 8 and 5. Report 2 holds four transactions of types
    // 1, 3 and 13, and the single one of report 1 would show up at once if a printout took in
    // another report's rows.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // T1 configured; T2 without a configuration; report 4 outside March.
        exec("insert into paytermconfiguration (id, terminalname, paymentmethodid, workstationid, workerid) values"
             " (1, 'Ingenico kasa 1', 3, 7, 2);"
             "insert into paytermdailyhdr (id, state, issuedate, terminalid, workerid, workstationid) values"
             " (1, 1, '2026-03-01 00:00:00', 'T1', 2, 7), (2, 1, '2026-03-10 22:00:00', 'T1', 2, 7),"
             " (3, 1, '2026-03-15 23:59:59', 'T2', 5, 8), (4, 1, '2026-02-28 23:59:59', 'T1', 2, 7);"
             "insert into paytermdaily (id, headerid, issuedate, transactiontype, amount, transactionnumber,"
             " authorizationcode, terminalid, maskedcardnumber, cardname) values"
             " (1, 2, '2026-03-10 08:00', 1, 120.50, '0001', 'A11', 'T1', '**** 1111', 'VISA'),"
             " (2, 2, '2026-03-10 09:00', 1, 80.00, '0002', 'A12', 'T1', '**** 2222', 'MASTERCARD'),"
             " (3, 2, '2026-03-10 10:00', 3, 20.00, '0003', 'A13', 'T1', '**** 1111', 'VISA'),"
             " (4, 2, '2026-03-10 11:00', 13, 5.00, '0004', 'A14', 'T1', '**** 3333', 'MAESTRO'),"
             " (5, 1, '2026-03-01 07:00', 1, 9.99, '0100', 'B01', 'T1', '**** 4444', 'VISA')");
    }

    // Gives one column as text in the query's order, so sorting is checked along with content. An
    // empty result gives an empty string. Rows arrive in portions, and without the loop the ones
    // not yet loaded would be missing from rowCount().
    static std::string kolumna(TVxlQuery *q, const char *nazwa)
    {
        while (q->canFetchMore())
            q->fetchMore();
        QStringList out;
        // The column is found by name, so the order of columns in the query doesn't matter here.
        const int c = q->fieldIndex(QString::fromLatin1(nazwa));
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->index(r, c).data().toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    test::PodgladRaportow podglad;
    // Mid-March, so that the window's own period, from the first of the month to the end of this
    // day, takes in reports 1 to 3.
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 15), QTime(9, 15))};
};

TEST_F(RapTerminalTest, TerminalListStartsWithAllAndNamesUnconfiguredById)
{
    TTdmRapTerminal dm(db());
    ASSERT_TRUE(dm.OpenTerminale()) << dm.LastError().toStdString();
    // T2 has no name to show, which leaves a blank before its bracket and puts it ahead of the
    // named terminal. The double space in the expected text is that blank.
    EXPECT_EQ(kolumna(dm.qTerminale, "display"), "Wszystkie |  (T2) | Ingenico kasa 1 (T1)");
    // The ids stand in the same order as the names above; "Wszystkie" carries the id 0.
    EXPECT_EQ(kolumna(dm.qTerminale, "terminalid"), "0 | T2 | T1");
}

// Both ends of the period included, newest first, the pseudo-row never there.
TEST_F(RapTerminalTest, ReportsOfAPeriodByTerminal)
{
    const QDateTime od(QDate(2026, 3, 1), QTime(0, 0));
    // The end reaches the last millisecond, so report 3, issued at 23:59:59, is inside. Report 4,
    // one second before the start, is outside for every terminal.
    const QDateTime do_(QDate(2026, 3, 15), QTime(23, 59, 59, 999));
    // An empty id and "0" both mean all terminals. An unknown one is no error: the query opens and
    // has no rows.
    const struct
    {
        const char *terminal;
        const char *ids;
    } cases[] = {{"", "3 | 2 | 1"}, {"0", "3 | 2 | 1"}, {"T1", "2 | 1"}, {"T2", "3"}, {"T9", ""}};
    TTdmRapTerminal dm(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.terminal);
        // The one module is reused, so each call also has to replace the rows of the previous
        // case.
        ASSERT_TRUE(dm.OpenRaporty(od, do_, QString::fromLatin1(c.terminal))) << dm.LastError().toStdString();
        EXPECT_EQ(kolumna(dm.qRaporty, "id"), c.ids);
    }
    ASSERT_TRUE(dm.OpenRaporty(od, do_, {}));
    EXPECT_EQ(kolumna(dm.qRaporty, "Terminal"), " (T2) | Ingenico kasa 1 (T1) | Ingenico kasa 1 (T1)");
}

TEST_F(RapTerminalTest, PrintoutSummarisesByTypeAndListsTransactions)
{
    // Wiersze() delivers the printout's rows as plain lists, which lets the content be checked
    // before any layout comes in.
    TTdmRapTerminal dm(db());
    QList<QVariantList> rows;
    ASSERT_TRUE(dm.Wiersze(2, rows)) << dm.LastError().toStdString();
    const QStringList pola = TTdmRapTerminal::Pola();
    // Looks a value up by its position in Pola(), so the test doesn't depend on the field order.
    // The name must be in that list: indexOf() gives -1 for an unknown one, which is no valid
    // position for at().
    const auto pole = [&](const QVariantList &r, const char *n) { return r.at(pola.indexOf(QString::fromLatin1(n))).toString(); };
    QStringList sekcje, wiersze;
    for (const QVariantList &r : rows) {
        sekcje << pole(r, "SEKCJA");
        QStringList k{pole(r, "LP")};
        // The byte array behind constData() is a temporary that lives until the whole statement
        // ends, so the pointer is valid during the call to pole().
        for (int i = 1; i <= 7; ++i)
            k << pole(r, QStringLiteral("K%1").arg(i).toLatin1().constData());
        wiersze << k.join(QLatin1Char(';'));
    }
    // Three summary rows, one for each transaction type, come before the four transactions, and
    // the numbering starts again at 1 in the second section.
    EXPECT_EQ(sekcje.join(QLatin1Char(' ')).toStdString(), "1 1 1 2 2 2 2");
    // Type 1 sums to 120.50 + 80.00 = 200.50 over two transactions, numbers 0001 to 0002. The
    // refund keeps its positive amount, and type 13 is shown as "Nieznany". A summary row uses six
    // of the seven columns, hence its closing semicolon. The transactions run from the newest to
    // the oldest.
    EXPECT_EQ(wiersze.join(QLatin1Char('\n')).toStdString(),
              "1;2026.03.10 22:00;0001;0002;Sprzedaż;2;200,50;\n"
              "2;2026.03.10 22:00;0003;0003;Zwrot;1;20,00;\n"
              "3;2026.03.10 22:00;0004;0004;Nieznany;1;5,00;\n"
              "1;2026.03.10 11:00;A14;0004;MAESTRO;**** 3333;Nieznany;5,00\n"
              "2;2026.03.10 10:00;A13;0003;VISA;**** 1111;Zwrot;20,00\n"
              "3;2026.03.10 09:00;A12;0002;MASTERCARD;**** 2222;Sprzedaż;80,00\n"
              "4;2026.03.10 08:00;A11;0001;VISA;**** 1111;Sprzedaż;120,50");

    // The number 2 picks the report; the dates and the terminal's name appear in its heading.
    const TReportSettingsTerminal s{QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                    QDateTime(QDate(2026, 3, 15), QTime(23, 59)), 2,
                                    QStringLiteral("Ingenico kasa 1 (T1)")};
    ASSERT_TRUE(dm.PrintReport(&s)) << dm.LastError().toStdString();
    ASSERT_EQ(podglad.podglady.size(), 1);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        report::writePdf(podglad.podglady[0], qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapterminal.pdf"), nullptr);
    const QString t = podglad.teksty(0);
    for (const char *e : {"Raport terminala płatniczego | Ingenico kasa 1 (T1)",
                          "w okresie: 2026.03.01 00:00 - 2026.03.15 23:59", "Podsumowanie transakcji",
                          "Lp. | Data raportu | Transakcja od | Transakcja do | Typ transakcji | Ilość | Suma",
                          "Szczegółowy wykaz transakcji | Terminal: T1",
                          "Lp. | Data transakcji | Kod autoryzacji | Transakcja | Operator | Numer karty | Typ transakcji | Kwota",
                          "1 | 2026.03.10 11:00 | A14 | 0004 | MAESTRO | **** 3333 | Nieznany | 5,00", "Strona: 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // The variables are cleared once the report is shown.
    EXPECT_FALSE(dm.frRap.Variable(QStringLiteral("Terminal")).isValid());
    // No settings: nothing.
    EXPECT_TRUE(dm.PrintReport(nullptr));
    // The call without settings succeeded but showed nothing, so the count is still one.
    EXPECT_EQ(podglad.podglady.size(), 1);
}

TEST_F(RapTerminalTest, OperatorBlockLeavesEmptyOutAndSplitsTheAccount)
{
    // The block is built line by line and an empty value takes up no line. A bare tax number gets
    // the "NIP: " label, while one that already starts with "nip" stays as given. The account is
    // split where its digits begin: the bank's name on one line, the number on the next.
    const struct
    {
        const char *nip, *telefon, *konto, *blok;
    } cases[] = {
        {"", "", "", "Stacja Nowak|ul. Polna 1"},
        {"123-456-78-90", "", "", "Stacja Nowak|ul. Polna 1|NIP: 123-456-78-90"},
        {"nip 1234567890", "22 111 22 33", "", "Stacja Nowak|ul. Polna 1|nip 1234567890|22 111 22 33"},
        {"", "", "PKO BP 12 1020 0000", "Stacja Nowak|ul. Polna 1|PKO BP|12 1020 0000"},
    };
    // The cases have no names, so the expected block marks the failing one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blok);
        const QStringList b = BlokAjentaTerminala(QStringLiteral("Stacja Nowak"), QStringLiteral("ul. Polna 1"),
                                                  QString::fromUtf8(c.nip), QString::fromUtf8(c.telefon),
                                                  QString::fromUtf8(c.konto));
        EXPECT_EQ(b.join(QLatin1Char('|')).toStdString(), c.blok);
    }
}

TEST_F(RapTerminalTest, MissingSessionRaises)
{
    // The module starts with a valid connection, so the exception can come only from setSession()
    // being given an invalid one.
    TTdmRapTerminal dm(db());
    EXPECT_THROW(dm.setSession(QSqlDatabase()), std::invalid_argument);
}

TEST_F(RapTerminalTest, WindowListsThePeriodAndShowsTheChosenReport)
{
    // The constructor sets the period from the clock and loads both the terminals and the reports;
    // the checks below read them without any further call.
    auto *w = new TfRapTerminal(nullptr, db(), &zegar);
    EXPECT_EQ(w->windowTitle().toStdString(), "Raport terminali płatniczych");
    EXPECT_EQ(w->deOd->dateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // The last millisecond of the clock's day, so a report issued later that day would still be
    // listed.
    EXPECT_EQ(w->deDo->dateTime(), QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59, 999)));
    EXPECT_EQ(w->cbTerminal->itemText(0).toStdString(), "Wszystkie");
    EXPECT_EQ(kolumna(w->Modul()->qRaporty, "id"), "3 | 2 | 1");
    // Choosing a terminal reloads the list.
    w->cbTerminal->setCurrentIndex(w->cbTerminal->findData(QStringLiteral("T1")));
    // The reload happens within the change of index, so the result can be read straight away.
    EXPECT_EQ(kolumna(w->Modul()->qRaporty, "id"), "2 | 1");
    // Wyswietl() works on the grid's current row. With T1 chosen, row 0 is report 2, whose 120,50
    // is sought in the preview below.
    w->grid->setCurrentIndex(w->Modul()->qRaporty->index(0, 0));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        w->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapterminal.png"));
    ASSERT_TRUE(w->Wyswietl());
    EXPECT_TRUE(w->bWyswietl->isEnabled());
    ASSERT_EQ(podglad.podglady.size(), 1);
    EXPECT_TRUE(podglad.teksty(0).contains(QStringLiteral("120,50")));
    // A period without reports: an empty grid prints nothing.
    w->deDo->setDateTime(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    // The end now lies before the start of 1 March, so no report can match.
    EXPECT_EQ(kolumna(w->Modul()->qRaporty, "id"), "");
    // With no row to show the call still returns true: an empty list is not a failure, and the
    // earlier preview stays the only one.
    EXPECT_TRUE(w->Wyswietl());
    EXPECT_EQ(podglad.podglady.size(), 1);
    // Deleted while the database and the clock handed to it still exist.
    delete w;
}

TEST_F(RapTerminalTest, ModuleOpensTheWindow)
{
    // Checks that installing the module records an opener under this action name; the opener
    // itself is not called.
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    RapTerminalModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acRapTerminal")));
}

} // namespace
