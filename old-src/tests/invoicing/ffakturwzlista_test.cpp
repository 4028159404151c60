// The collective-invoice list window, its customer dialog and approval
// options, offscreen, with the boxes answered through the prompt.

#include "invoicing/ui/ffakturwzlista.h"

#include "fakturwzfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vask::test {
namespace {

using invoicing::TfFakturWZDruk;
using invoicing::TfFakturWZLista;
using invoicing::TfFakturWzKontrah;

// Drives the collective-invoice list and its two dialogs against a test database and compares what
// the widgets show with what the rows then hold. A test puts delivery notes or invoices into the
// tables, opens the window through okno() or builds a dialog on the module from utworz(), triggers
// keys, buttons or Execute methods, and reads the result from the widgets or back with SQL. The
// dialogs do not run modally: WykonajDruk and WykonajKontrah are set to lambdas that work the
// dialog and return its result code. The clock stands at 12 March 2024, 9:00, so the expected
// dates are fixed.
class FakturWZListaTest : public FakturWZTest
{
protected:
    void SetUp() override
    {
        FakturWZTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function; without this check the
        // insert below would still run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        clock.setNow(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
        // The rows carry rok 2024, the year the clock above stands in; the two have to be kept in
        // step.
        exec(QStringLiteral("insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, stan, rok, pattern) values "
                            "(901, 0, 1, 0, 0, 2024, '%n/%r'), (902, 0, 32, 0, 0, 2024, '%n/%r')"));
    }
    void TearDown() override
    {
        // A window that a test has closed is already gone and the QPointer is null, so the delete
        // does nothing. One still open has to go before the base class takes down what it was
        // built on.
        delete lista.data();
        FakturWZTest::TearDown();
    }
    TfFakturWZLista &okno(invoicing::TFakturWZSrodowisko s)
    {
        lista = TfFakturWZLista::Init(nullptr, std::move(s));
        lista->show();
        lista->activateWindow();
        // Qt matches window shortcuts only in the active window, so keys sent before this point
        // could be lost.
        EXPECT_TRUE(QTest::qWaitForWindowActive(lista.data()));
        return *lista;
    }
    TfFakturWZLista &okno() { return okno(srodowisko()); }
    // Gives the position of an invoice in the module's loaded list, or -1. The callers use it as
    // the grid row too, which holds as long as the grid shows the list in the same order.
    int wiersz(qint32 id)
    {
        const auto &l = lista->Modul().quFaktZest();
        for (int r = 0; r < l.size(); ++r)
            if (l.at(r).ID == id)
                return r;
        return -1;
    }
    // Adds the invoice's whole row to the selection, so two calls select two invoices. The current
    // row stays where it was. The return type has to be void because of the ASSERT inside.
    void zaznacz(qint32 id)
    {
        const int r = wiersz(id);
        ASSERT_GE(r, 0);
        lista->dbgFaktury->selectionModel()->select(lista->dbgFaktury->model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void klawisz(Qt::Key k) { QTest::keyClick(lista->dbgFaktury, k); }
    // Reads the approval state and the recipient straight from the database, as "id bit recipient"
    // with " | " between invoices. Bit 128 is set on an invoice not yet approved and cleared by
    // approval: "7 128 -" is waiting and has no recipient, "7 0 -" is approved.
    std::string stany(const QList<qint32> &f)
    {
        QStringList l;
        for (qint32 id : f)
            l << QString::number(id);
        // Sorted by id and not by the order of the argument, so expected strings that name a
        // before b count on a having the lower id.
        return rows(QStringLiteral("select id, standokumentu & 128, coalesce(odbiorcadok, '-') from nagldokrozch "
                                   "where id in (%1) order by id").arg(l.join(QLatin1Char(','))));
    }
    // last() must not be called on an empty list, hence the empty string when no box has come up.
    QString ostatni() const { return pytania.teksty.isEmpty() ? QString() : pytania.teksty.last(); }

    // Turns null by itself when the window is destroyed, which is how a test sees that closing has
    // freed it.
    QPointer<TfFakturWZLista> lista;
};

TEST_F(FakturWZListaTest, OpenedTwiceGivesTheOneWindowUntilItIsClosed)
{
    TfFakturWZLista &a = okno();
    EXPECT_EQ(TfFakturWZLista::Init(nullptr, srodowisko()), &a);
    EXPECT_EQ(invoicing::dmFakturWZ(), &a.Modul());
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Faktury zbiorcze na podstawie WZ"));
    EXPECT_FALSE(a.bZestWZdoFaktury->isVisibleTo(&a));
    a.close(); // frees itself
    // Deferred deletion waits for an event loop and none is running here, so the pending delete is
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista.isNull());
    EXPECT_EQ(invoicing::dmFakturWZ(), nullptr);
    TfFakturWZLista &b = okno();
    // The new window is checked against Instancja() and not against a, whose memory may have been
    // reused for it.
    EXPECT_EQ(TfFakturWZLista::Instancja(), &b);
}

TEST_F(FakturWZListaTest, KeysReachTheirActions)
{
    const qint32 a = faktura(5, 50001);
    const qint32 b = faktura(6, 50002);
    TfFakturWZLista &w = okno();
    ASSERT_EQ(w.dbgFaktury->rowCount(), 2);

    // F5: a new invoice by hand for the chosen customer, the list then on it.
    wz(50003, 7, "2024-03-02 10:00");
    poz(60003, 50003, 10, "2", 999);
    widok.kontrahent = 7;
    QList<bool> podglady;
    // Stands in for the editor and notes for each call whether it was asked for as a preview; true
    // reports it as accepted.
    widok.edytor = [&](invoicing::TdmFakturWZ &, bool podglad) {
        podglady << podglad;
        return true;
    };
    klawisz(Qt::Key_F5);
    ASSERT_EQ(w.dbgFaktury->rowCount(), 3);
    const qint32 nowa = w.Biezaca();
    // Neither of the old ids means that the current row has moved to the invoice just made.
    EXPECT_NE(nowa, a);
    EXPECT_NE(nowa, b);
    EXPECT_EQ(w.Modul().quFaktZest().at(w.dbgFaktury->currentRow()).NazwaSkr, QStringLiteral("Kowalski"));

    // F4 edits and F3 previews the current one.
    klawisz(Qt::Key_F4);
    klawisz(Qt::Key_F3);
    // One entry for each of F5, F4 and F3: the new invoice opened for editing, then edited again,
    // then previewed.
    EXPECT_EQ(podglady, (QList<bool>{false, false, true}));
    EXPECT_EQ(w.Biezaca(), nowa);

    // No selection: the warning for F8, F9 and F2.
    for (Qt::Key k : {Qt::Key_F8, Qt::Key_F9, Qt::Key_F2}) {
        // Cleared for each key, so the comparison proves exactly one message per key. The invoice
        // is still current here, which shows that being current does not count as being selected.
        pytania.teksty.clear();
        klawisz(k);
        EXPECT_EQ(pytania.teksty, QStringList{QStringLiteral("Faktury zbiorcze: Nie zaznaczyłeś żadnych faktur !")}) << k;
    }

    // F9: the summaries of the selected invoices, the hidden button notwithstanding.
    zaznacz(a);
    zaznacz(b);
    druk.wydruki.clear();
    klawisz(Qt::Key_F9);
    EXPECT_FALSE(druk.wydruki.isEmpty());
    EXPECT_TRUE(druk.wydruki.join(QLatin1Char(' ')).contains(QStringLiteral(":%1:").arg(a)));

    // F8: the question, No keeps them, Yes dissolves them.
    pytania.tak = false;
    klawisz(Qt::Key_F8);
    EXPECT_EQ(ostatni(), QStringLiteral("Fakturowanie WZ: Czy chcesz usunąć zaznaczone faktury?"));
    EXPECT_EQ(w.dbgFaktury->rowCount(), 3);
    pytania.tak = true;
    // Nothing is selected again after the No, so this also proves that refusing leaves the
    // selection as it was.
    klawisz(Qt::Key_F8);
    EXPECT_EQ(w.dbgFaktury->rowCount(), 1);
    EXPECT_EQ(ids(QStringLiteral("select id from nagldokrozch where id in (%1, %2)").arg(a).arg(b)), QList<qint32>{});
    // The dissolved invoices must not linger in the selection, or the next action would work on
    // ids that no longer exist.
    EXPECT_TRUE(w.Zaznaczone().isEmpty());

    // F2 with a selection opens the options; cancelled, nothing is approved.
    zaznacz(nowa);
    bool otwarty = false;
    w.WykonajDruk = [&](TfFakturWZDruk &) {
        otwarty = true;
        return int(QDialog::Rejected);
    };
    klawisz(Qt::Key_F2);
    EXPECT_TRUE(otwarty);
    // Bit 128 still set: opening the options alone changes nothing in the database.
    EXPECT_EQ(stany({nowa}), std::to_string(nowa) + " 128 -");
}

TEST_F(FakturWZListaTest, OptionsDialogFollowsTheNumberOfInvoices)
{
    const qint32 a = faktura(5, 50001);
    const qint32 b = faktura(6, 50002);
    TfFakturWZLista &w = okno();

    // Two: no recipient, the plural question, neither gets a recipient.
    zaznacz(a);
    zaznacz(b);
    // The dialog is never shown, so isVisibleTo() is asked instead of isVisible(), which would be
    // false for every field.
    w.WykonajDruk = [&](TfFakturWZDruk &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Wydruk faktur zbiorczych"));
        EXPECT_FALSE(d.edOdbiorca->isVisibleTo(&d));
        EXPECT_FALSE(d.LOdb->isVisibleTo(&d));
        EXPECT_EQ(d.lInfo->text(), QStringLiteral("Czy chcesz zatwierdzić i wydrukować zaznaczone faktury?"));
        EXPECT_TRUE(d.cbZestWZ->isChecked());
        // Text forced into the hidden field must not reach the invoices: both rows below still end
        // in "-". The cleared bits also prove that this lambda ran.
        d.edOdbiorca->setText(QStringLiteral("Ktoś"));
        return int(QDialog::Accepted);
    };
    w.acWystawExecute();
    EXPECT_EQ(stany({a, b}), std::to_string(a) + " 0 - | " + std::to_string(b) + " 0 -");

    // One: the recipient, trimmed, goes on the invoice.
    const qint32 c = faktura(7, 50003);
    // The invoice was written to the database behind the open window; until the list is reloaded
    // wiersz() gives -1 for it.
    w.Odswiez();
    zaznacz(c);
    w.WykonajDruk = [&](TfFakturWZDruk &d) {
        EXPECT_TRUE(d.edOdbiorca->isVisibleTo(&d));
        // The singular question also shows that a and b, approved above, no longer count as
        // selected.
        EXPECT_EQ(d.lInfo->text(), QStringLiteral("Czy chcesz zatwierdzić i wydrukować zaznaczoną fakturę?"));
        d.edOdbiorca->setText(QStringLiteral("  Jan Nowak "));
        return int(QDialog::Accepted);
    };
    w.acWystawExecute();
    EXPECT_EQ(stany({c}), std::to_string(c) + " 0 Jan Nowak");

    // Cancelled: nothing happens.
    const qint32 d2 = faktura(6, 50004);
    w.Odswiez();
    zaznacz(d2);
    w.WykonajDruk = [](TfFakturWZDruk &) { return int(QDialog::Rejected); };
    w.acWystawExecute();
    EXPECT_EQ(stany({d2}), std::to_string(d2) + " 128 -");
}

TEST_F(FakturWZListaTest, LaterNoteRefusesTheWholeApprovalAndShowsTheInvoice)
{
    const qint32 a = faktura(5, 50001);
    const qint32 b = faktura(6, 50002);
    // Moved on one day just for the correction, so that the invoice of note 50002 holds a document
    // later than its issue date, and set back to the 12th before the window opens.
    clock.setNow(QDateTime(QDate(2024, 3, 13), QTime(8, 0)));
    korekta(50002, 590);
    clock.setNow(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    TfFakturWZLista &w = okno();
    zaznacz(a);
    zaznacz(b);
    // NoUpdate makes a the current row without touching the selection. The window itself then has
    // to move to b, the invoice at fault.
    w.dbgFaktury->setCurrentCell(wiersz(a), 0, QItemSelectionModel::NoUpdate);
    w.WykonajDruk = [](TfFakturWZDruk &) { return int(QDialog::Accepted); };
    w.acWystawExecute();
    EXPECT_EQ(ostatni(), QStringLiteral("Informacja: Wskazana faktura zawiera dokumenty z datą późniejszą aniżeli "
                                        "data wystawienia faktury ! Wystawienie faktury niemożliwe !"));
    EXPECT_EQ(pytania.ikony.last(), Prompt::Information);
    EXPECT_EQ(w.Biezaca(), b);
    // Invoice a has no late document and still keeps its bit: the approval goes through for all
    // selected invoices or for none.
    EXPECT_EQ(stany({a, b}), std::to_string(a) + " 128 - | " + std::to_string(b) + " 128 -");
}

TEST_F(FakturWZListaTest, AccessRestrictionStopsTheApproval)
{
    const qint32 a = faktura(5, 50001);
    invoicing::TFakturWZSrodowisko s = srodowisko();
    // The limit travels in the environment, so it is set on the copy before okno() hands that to
    // Init.
    s.DostepDoDokumentowOdDaty = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    TfFakturWZLista &w = okno(s);
    zaznacz(a);
    w.WykonajDruk = [](TfFakturWZDruk &) { return int(QDialog::Accepted); };
    w.acWystawExecute();
    EXPECT_EQ(ostatni(), QStringLiteral("Informacja: Faktura zawiera niedozwolone dokumenty WZ dla ograniczenia czasowego"));
    EXPECT_EQ(stany({a}), std::to_string(a) + " 128 -");
}

TEST_F(FakturWZListaTest, IssueDateCanBeChosenOnlyWithBothSettings)
{
    struct Przypadek
    {
        bool zmiana, oddzielna, wolno;
    };
    // The last value is the expected one and is true only where both settings are.
    const Przypadek przypadki[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    invoicing::TdmFakturWZ &m = utworz();
    const QDate inny(2024, 3, 20);
    for (const Przypadek &p : przypadki) {
        m.FVZbZmianaDaty = p.zmiana;
        m.OddzielnaNrFvZbiorczych = p.oddzielna;
        TfFakturWZDruk d(nullptr, m, &clock);
        EXPECT_EQ(d.deDataWyst->isEnabled(), p.wolno);
        // The clock's 9:00 is dropped: the issue date is a day at midnight.
        EXPECT_EQ(d.DataWyst(), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
        // setDate() works on a disabled field too. With {true, false} the field is given 20 March
        // and DataWyst() must still answer 12 March; with {true, true} it answers 20 March.
        d.deDataWyst->setDate(inny);
        EXPECT_EQ(d.DataWyst(), QDateTime(p.wolno ? inny : QDate(2024, 3, 12), QTime(0, 0))) << p.zmiana << p.oddzielna;
    }
}

// Of three customers only number 5 stays: its two notes make one row. Customer 6 has one note
// without positions and one corrected to 0, and the only note of customer 7 is already on an
// invoice.
TEST_F(FakturWZListaTest, CustomersWithFreeNotesAreListedOnce)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-02 10:00");
    poz(60002, 50002, 10, "1", 999);
    wz(50003, 6, "2024-03-02 10:00"); // worth nothing
    wz(50004, 7, "2024-03-02 10:00", invoicing::sdZestawiony); // already on an invoice
    poz(60004, 50004, 10, "1", 999);
    wz(50005, 6, "2024-03-03 10:00"); // corrected down to nothing
    poz(60005, 50005, 10, "1", 999);
    korekta(50005, 0);
    invoicing::TdmFakturWZ &m = utworz();
    TfFakturWzKontrah d(nullptr, m, reg.get(), &clock);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Kontrahenci kredytowani"));
    ASSERT_EQ(d.Wiersze().size(), 1);
    EXPECT_EQ(d.Wiersze().at(0).ID, 5);
    EXPECT_EQ(d.dbgKontrah->rowCount(), 1);
    EXPECT_TRUE(d.dbgKontrah->isColumnHidden(6));
    EXPECT_EQ(d.deData->date(), QDate(2024, 3, 12));

    // The quick search binds its text.
    d.eSzukaj->setText(QStringLiteral("fir"));
    EXPECT_EQ(d.Wiersze().size(), 1);
    // Taken as a plain value the text matches no customer; pasted into the statement, its "or"
    // would be true for every row.
    d.eSzukaj->setText(QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(d.Wiersze().size(), 0);
}

// The setting is read when the dialog is built: the module stays the same, and only the dialog
// created after the write shows the box.
TEST_F(FakturWZListaTest, GroupsBoxOnlyWithVehicleGroupInvoicing)
{
    invoicing::TdmFakturWZ &m = utworz();
    {
        TfFakturWzKontrah d(nullptr, m, reg.get(), &clock);
        EXPECT_FALSE(d.cbNieUwzgledniajGrup->isVisibleTo(&d));
    }
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FakturowanieGrupPojazdow"), true);
    TfFakturWzKontrah d(nullptr, m, reg.get(), &clock);
    EXPECT_TRUE(d.cbNieUwzgledniajGrup->isVisibleTo(&d));
    EXPECT_EQ(d.cbNieUwzgledniajGrup->text(), QStringLiteral("Nie uwzględniaj grup"));
}

TEST_F(FakturWZListaTest, InvoicingChosenStaysOpenAndAllCloses)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 6, "2024-03-01 10:00");
    poz(60002, 50002, 10, "1", 999);
    TfFakturWZLista &w = okno();
    int pokazy = 0;
    w.WykonajKontrah = [&](TfFakturWzKontrah &d) {
        ++pokazy;
        // Shown by hand because nothing runs it modally; otherwise the later isVisible() checks
        // would say nothing about closing.
        d.show();
        EXPECT_EQ(d.Wiersze().size(), 2);
        // Row 0 is customer 5, as the invoice found below confirms.
        d.dbgKontrah->selectionModel()->select(d.dbgKontrah->model()->index(0, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        d.bFakWybranych->click();
        EXPECT_TRUE(d.isVisible());
        // The dialog reloads its own list: the invoiced customer drops out and number 6 is left
        // for the second button.
        EXPECT_EQ(d.Wiersze().size(), 1);
        EXPECT_EQ(d.Wiersze().at(0).ID, 6);
        EXPECT_EQ(ids(QStringLiteral("select kontrahid from nagldokrozch where typdok = 1")), QList<qint32>{5});
        d.bFakWszystkich->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        return d.result();
    };
    w.acZestawExecute();
    EXPECT_EQ(pokazy, 1);
    // One invoice for each of the two customers.
    EXPECT_EQ(w.dbgFaktury->rowCount(), 2); // reloaded after the dialog
}

// "Fakturuj wszystkich" with nothing to invoice up to the chosen day says so
// and stays open; with notes there it invoices them without a word.
TEST_F(FakturWZListaTest, InvoicingAllWithNothingToInvoiceSaysSo)
{
    wz(50001, 5, "2024-03-06 10:00");
    poz(60001, 50001, 11, "1000", 600);
    invoicing::TdmFakturWZ &m = utworz();
    ZapisPrompt prompty;
    TfFakturWzKontrah d(nullptr, m, reg.get(), &clock);
    d.show();
    // One day before the only note, so there is nothing up to that date.
    d.deData->setDate(QDate(2024, 3, 5));
    d.acFakWszystkichExecute();
    ASSERT_EQ(prompty.teksty.size(), 1);
    EXPECT_TRUE(prompty.teksty[0].contains(
        QStringLiteral("Nie ma dokumentów WZ do zafakturowania do dnia 05.03.2024: nie wystawiono żadnej faktury.")))
        << prompty.teksty[0].toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from nagldokrozch where typdok = 1")), "0");

    d.deData->setDate(QDate(2024, 3, 6));
    d.acFakWszystkichExecute();
    // Still the one message from the first attempt: success adds none.
    EXPECT_EQ(prompty.teksty.size(), 1);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from nagldokrozch where typdok = 1")), "1");
}

// The boundary lies at the midnight after the chosen day: for 5 March a note of 23:59 is taken and
// one of 6 March 00:00 is left.
TEST_F(FakturWZListaTest, ChosenDayIsIncludedWhole)
{
    wz(50001, 5, "2024-03-05 23:59");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-06 00:00");
    poz(60002, 50002, 11, "1000", 600);
    invoicing::TdmFakturWZ &m = utworz();
    TfFakturWzKontrah d(nullptr, m, reg.get(), &clock);
    d.deData->setDate(QDate(2024, 3, 5));
    d.acFakWszystkichExecute();
    // Bit 8 of standokumentu tells whether a note has been put on an invoice.
    EXPECT_EQ(rows(QStringLiteral("select id, standokumentu & 8 from nagldokrozch where id in (50001, 50002) order by id")),
              "50001 8 | 50002 0");
}

} // namespace
} // namespace vask::test
