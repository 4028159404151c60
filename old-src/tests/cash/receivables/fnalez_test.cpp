/*
 * Drives the receivables window and its payment dialogs against a test database, with a clock
 * fixed at 10 March 2024, 12:30. The first fixture stores three invoices, opens the window and
 * puts callbacks in place of the modal dialogs, so an action runs straight through and the test
 * reads the result from the models or by SQL. Those callbacks read the fixture's fields when they
 * are called, so a test sets the amount and the KP choice just before each action. The second
 * fixture adds a print engine and a printer that keeps its input in memory, and compares what the
 * window printed with what the template engine makes of a record built by hand. Amounts are
 * written as decimals in the test code but stored in the database in hundredths, so 100.00 is
 * 10000.
 */
#include "cash/receivables/ui/fnalez.h"
#include "cash/receivables/ptnalez.h"
#include "cash/receivables/ui/dlgrapnalez.h"
#include "cash/receivables/ui/dlgrapplat.h"
#include "cash/receivables/ui/fdata.h"
#include "cash/receivables/ui/fnalezedit.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include "support/manualclock.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vask::test {
namespace {

using cash::TfKNalezEdit;
using cash::TfNalez;
using cash::TfNalezEdit;

// The parse result is dereferenced without a check, so the text must be a valid decimal with a
// dot, such as "300.01".
Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

void zdjecieNalez(QWidget &w, const char *name)
{
    // The widget is shown and the event queue run before the grab, so that layout and pending
    // updates are done when the picture is taken. The folder comes from VASK_SCREENSHOT_DIR, else
    // from the temporary directory. A picture that can't be saved fails the test.
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// ALFA owes 100.00 (FV/1, overdue) and 200.00 (FV/2, due later); BETA 70.00.
class NalezOknoTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the database is used.
        if (HasFatalFailure())
            return;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The pool keeps a pointer to this manager, so the manager is attached first and has to
        // outlive the pool.
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        zegar.setNow(QDate(2024, 3, 10), QTime(12, 30));
        // The due day is the invoice date plus terminpl days, and dokid ties a term to its
        // invoice. FV/1: 1 March + 7 = 8 March, past on the 10th. FV/2: 2 March + 30 = 1 April.
        // FV/4: 4 March + 30 = 3 April.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip, logo, miejscowosc) values "
            "  (5, 1, 'Alfa sp. z o.o.', 'ALFA', '555', 'ZZ', 'Kraków'), (6, 1, 'Beta', 'BETA', '111', 'AA', 'Gdańsk'); "
            "insert into fpldok (id, dokid, tabledok, terminpl) values (1, 1, 18, 7), (2, 2, 18, 30), (3, 4, 18, 30)"));
        // Each tuple is id, number, date, contractor and amount in hundredths. The same amount
        // goes in as total and as remainder, so the invoices start wholly unpaid.
        for (const auto &[id, nr, data, kontrah, wartosc] :
             {std::tuple{1, "FV/1", "2024-03-01", 5, 10000}, std::tuple{2, "FV/2", "2024-03-02", 5, 20000},
              std::tuple{4, "FV/4", "2024-03-04", 6, 7000}})
            addSalesHeader(db(), {.ID = id, .TypDok = 1, .NrDok = nr, .Data = DT(data), .KontrahID = kontrah,
                                  .ResztaDoZaplaty = wartosc, .RazemWartosc = wartosc});
    }
    void TearDown() override
    {
        // The window goes first because it was given raw pointers to the registry, the pool and
        // the clock. The pool follows before its manager is closed, and the global settings
        // session is dropped before the base fixture ends.
        okno.reset();
        pool.reset();
        manager.Done();
        SetMainSettingsSession(nullptr);
        StationDatabaseTest::TearDown();
    }

    // Opens a fresh window, replacing an earlier one, so a reference from a previous call is dead
    // afterwards. Settings a test depends on are written before this call.
    TfNalez &otworz(bool wyciagi = false)
    {
        // Written before the window is built. It decides whether the transfers button is shown:
        // hidden with false, visible with true.
        EXPECT_TRUE(reg->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Wyciagi"), wyciagi));
        TfNalez::Opcje o;
        o.Sesja = db();
        o.Globalne = reg.get();
        o.Dane.Sesja = db();
        o.Dane.Pula = pool.get();
        o.Dane.Zegar = &zegar;
        o.Dane.Uzytkownik = [] {
            TRecUzytkownikDesc u;
            u.ID = 3;
            u.Uprawnienia[30] = 0x7;
            return u;
        };
        o.Dane.BiezacaKasa = [] { return 1; };
        okno = std::make_unique<TfNalez>(o);
        // The unique_ptr owns the window. Were it also deleted on close, it would be destroyed
        // twice.
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        // Stands in for the modal contractor dialog. The proposed amount is saved first, since
        // typing the new one overwrites it, and true means the user confirmed.
        okno->PokazKNalezEdit = [this](TfKNalezEdit &d) {
            zaproponowano = d.Wplata().Kwota;
            d.edWplata->setAsCurrency(kwota);
            d.cbWystawKP->setChecked(kp);
            return true;
        };
        // The same for the dialog that settles a single invoice.
        okno->PokazNalezEdit = [this](TfNalezEdit &d) {
            zaproponowano = d.Wplata().Kwota;
            d.edWplata->setAsCurrency(kwota);
            d.cbWystawKP->setChecked(kp);
            return true;
        };
        return *okno;
    }

    // Gives the displayed text, thus amounts in Polish notation such as "300,00". A cell outside
    // the model gives an empty string.
    QString komorka(QStandardItemModel *m, int r, int c) { return m->index(r, c).data().toString(); }
    // Looks at column 0 alone, and the item there has to exist because it is dereferenced.
    bool czerwony(QStandardItemModel *m, int r) { return m->item(r, 0)->foreground().color() == QColor(Qt::red); }

    // Members are destroyed in reverse order, so the window is declared after the objects it
    // points to, and the pool after its manager.
    std::unique_ptr<TRegAccess> reg;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    ManualClock zegar;
    std::unique_ptr<TfNalez> okno;
    // Keeps the texts and captions of messages in the order shown. Tests set its answer before the
    // click that asks.
    ScriptedPrompt pytania;
    // The amount the dialog callbacks type in, beside the one the window had proposed.
    Currency kwota;
    Currency zaproponowano;
    bool kp = false;
};

TEST_F(NalezOknoTest, ListsSortSearchAndShowOverdueInRed)
{
    TfNalez &w = otworz();
    // isVisibleTo tells whether the button would show if the window did, so the window needn't be
    // on screen yet.
    EXPECT_FALSE(w.btnPrzelewy->isVisibleTo(&w));
    ASSERT_EQ(w.modelKontrah->rowCount(), 2);
    EXPECT_EQ(w.modelKontrah->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Do zapłaty"));
    EXPECT_EQ(w.modelKontrah->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nazwa skrócona"));
    EXPECT_EQ(komorka(w.modelKontrah, 0, 1), QStringLiteral("ALFA"));
    // The contractor's row sums its open invoices: 100.00 + 200.00.
    EXPECT_EQ(komorka(w.modelKontrah, 0, 0), QStringLiteral("300,00"));
    EXPECT_TRUE(czerwony(w.modelKontrah, 0));  // FV/1 was due on 8 March
    EXPECT_FALSE(czerwony(w.modelKontrah, 1));
    // ALFA is current after opening, so these are its two invoices. Only FV/1 is past its day.
    ASSERT_EQ(w.modelDok->rowCount(), 2);
    EXPECT_TRUE(czerwony(w.modelDok, 0));
    EXPECT_FALSE(czerwony(w.modelDok, 1));
    zdjecieNalez(w, "fnalez.png");

    // Logo order turns the list round: BETA has AA and ALFA has ZZ. The chosen key also takes over
    // column 1, heading included.
    w.menuSortKontr->actions()[2]->trigger(); // Logo
    EXPECT_EQ(w.modelKontrah->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Logo"));
    EXPECT_EQ(komorka(w.modelKontrah, 0, 1), QStringLiteral("AA"));
    EXPECT_TRUE(w.menuSortKontr->actions()[2]->isChecked());
    EXPECT_FALSE(w.menuSortKontr->actions()[0]->isChecked());
    w.edSzukaj->setText(QStringLiteral("z")); // filters by the logo
    // Searching hides rows in the grid and leaves them in the model. The lower-case "z" matches
    // ZZ, so case doesn't count, and ALFA in row 1 stays.
    EXPECT_TRUE(w.gridKontrah->isRowHidden(0));
    EXPECT_FALSE(w.gridKontrah->isRowHidden(1));
    EXPECT_EQ(w.Dokumenty().size(), 2u);
    EXPECT_EQ(w.Dokumenty()[0].NrDok, QStringLiteral("FV/1"));
    w.menuSortDok->actions()[3]->trigger(); // by the amount due
    // Ascending by amount, 100.00 comes before 200.00, so FV/1 keeps its place.
    EXPECT_EQ(w.Dokumenty()[0].NrDok, QStringLiteral("FV/1"));
    EXPECT_TRUE(w.menuSortDok->actions()[3]->isChecked());
}

TEST_F(NalezOknoTest, ContractorSettlementPaysInListOrderAndRefusesMoreThanOwed)
{
    TfNalez &w = otworz(true);
    EXPECT_TRUE(w.btnPrzelewy->isVisibleTo(&w));
    // One hundredth above the 300.00 owed is enough for a refusal. The dialog is confirmed, yet
    // the message appears and no payment is stored.
    kwota = C("300.01");
    w.acRozliczKExecute();
    EXPECT_EQ(zaproponowano, C("300"));
    EXPECT_EQ(pytania.texts, QStringList{QStringLiteral("Kwota zapłaty przewyższa kwotę należności. Podaj niższą kwotę.")});
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");

    // The 150.00 is spread in list order: FV/1 takes 100.00 and is closed with state 16, the other
    // 50.00 lowers FV/2 from 200.00 to 150.00. FV/2 keeps state 0 here although it is partly paid.
    kwota = C("150");
    kp = true;
    w.acRozliczKExecute();
    EXPECT_EQ(rows("select id, resztadozaplaty, standokumentu from nagldokrozch where id in (1, 2) order by id"),
              "1 0 16 | 2 15000 0");
    // One KP covers the whole payment of 150.00, not one for each invoice.
    EXPECT_EQ(rows("select kwotarazem from nagldokkasa"), "15000");
    EXPECT_EQ(komorka(w.modelKontrah, 0, 0), QStringLiteral("150,00"));
    // The settled FV/1 has left the list, which makes FV/2 the invoice the next step works on.
    ASSERT_EQ(w.modelDok->rowCount(), 1);

    // One invoice in part: 0x400.
    kwota = C("50");
    kp = false;
    // 150.00 less 50.00 leaves 10000 in the database. Unlike the contractor's settlement above,
    // settling a single invoice in part sets the state to 1024, which is 0x400.
    w.acRozliczExecute();
    EXPECT_EQ(zaproponowano, C("150"));
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 2"), "10000 1024");
}

TEST_F(NalezOknoTest, InvoiceExportedAlreadyIsWarnedAboutAndStillSettled)
{
    // The export time lies after FV/1's date and before FV/2's, so one setting covers both cases.
    ASSERT_TRUE(reg->WriteString(QStringLiteral("TUVO"), QStringLiteral("DataExportu"),
                                 QStringLiteral("2024-03-01 10:00:00")));
    TfNalez &w = otworz();
    kwota = C("100");
    w.acRozliczExecute(); // FV/1 of 1 March, current
    // Stops the test here if no message came, since the lines below read element 0.
    ASSERT_FALSE(pytania.texts.isEmpty());
    EXPECT_EQ(pytania.texts[0], QStringLiteral("Informacja o zapłacie nie zostanie wyeksportowana,\n\rponieważ ten "
                                               "dokument został już wyeksportowany !!!"));
    EXPECT_EQ(pytania.captions[0], QStringLiteral("Ostrzeżenie"));
    // The warning informs and doesn't block: the invoice is still paid in full.
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 1"), "0 16");

    // FV/2 of 2 March is later than the export: no warning.
    pytania.texts.clear();
    // With FV/1 settled, the same call now works on FV/2. The amount is still 100.00, so 200.00
    // falls to 100.00.
    w.acRozliczExecute();
    EXPECT_TRUE(pytania.texts.isEmpty());
    EXPECT_EQ(rows("select resztadozaplaty from nagldokrozch where id = 2"), "10000");
}

TEST_F(NalezOknoTest, BalanceAndDemandAskTheDayThenPrintForTheContractor)
{
    // Stored before the window opens, and later expected as the rate proposed in the demand's
    // dialog.
    ASSERT_TRUE(reg->WriteFloat(QStringLiteral("Dokumenty"), QStringLiteral("StopaOdsetek"), 11.5));
    TfNalez &w = otworz();
    EXPECT_TRUE(w.btnSaldo->isVisibleTo(&w)); // the printouts are there by default
    // Whether the button shows is worked out again in Odswiez, so a changed callback takes effect
    // after a refresh.
    w.DrukujSaldo = nullptr;
    w.Odswiez();
    EXPECT_FALSE(w.btnSaldo->isVisibleTo(&w)); // nothing prints them
    QStringList druki;
    // Writes each call down as contractor, day, rate and kind, with W for a demand and S for a
    // balance. The three strings go into one arg call, so they are filled in together.
    w.DrukujSaldo = [&](qint32 k, const QDateTime &dzien, Currency stopa, bool wezwanie) {
        druki << QStringLiteral("%1 %2 %3 %4").arg(k).arg(dzien.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                   stopa.toDecimalString(4), wezwanie ? QStringLiteral("W") : QStringLiteral("S"));
    };
    w.Odswiez();
    EXPECT_TRUE(w.btnSaldo->isVisibleTo(&w));
    QString tytul;
    bool stopa = false;
    Currency proponowana;
    // Runs in place of the date dialog, which lives no longer than the call, so what is checked
    // later is copied out here. The proposed day is the clock's.
    w.PokazDate = [&](cash::TfData &d) {
        tytul = d.windowTitle();
        stopa = d.edStopa->isVisibleTo(&d);
        proponowana = d.Stopa();
        EXPECT_EQ(d.Data(), QDate(2024, 3, 10));
        zdjecieNalez(d, stopa ? "fdata_wezwanie.png" : "fdata_saldo.png");
        return true;
    };
    w.acSaldoExecute();
    EXPECT_EQ(tytul, QStringLiteral("Wybierz datę obliczania salda"));
    EXPECT_FALSE(stopa);
    w.acWezwanieDoZapExecute();
    EXPECT_EQ(tytul, QStringLiteral("Wybierz datę obliczania zaległości"));
    EXPECT_TRUE(stopa);
    EXPECT_EQ(proponowana, C("11.5"));
    // The chosen day is passed as its last second, so the whole day counts. The balance gets a
    // rate of zero and the demand the rate from the dialog.
    EXPECT_EQ(druki, (QStringList{QStringLiteral("5 2024-03-10 23:59:59 0.0000 S"),
                                  QStringLiteral("5 2024-03-10 23:59:59 11.5000 W")}));
    // Cancelled: nothing printed.
    w.PokazDate = [](cash::TfData &) { return false; };
    w.acSaldoExecute();
    EXPECT_EQ(druki.size(), 2);
}

TEST_F(NalezOknoTest, PaymentDialogsKeepTheirRules)
{
    TfNalezEdit d(nullptr, &zegar);
    // The first argument is the amount offered and the second the most that may be paid, as the
    // 300.00 and 300.01 further down show.
    d.SetKwota(C("200"), C("200"));
    d.UstawPrawa(false, false); // no right to go without a KP
    EXPECT_TRUE(d.cbWystawKP->isChecked());
    EXPECT_FALSE(d.cbWystawKP->isEnabled());
    EXPECT_FALSE(d.cbPlatnoscKarta->isVisibleTo(&d));
    EXPECT_FALSE(d.edOdbiorca->isReadOnly());
    // Cancel is the default button, so a stray Enter doesn't settle anything.
    EXPECT_TRUE(d.btnAnuluj->isDefault());
    d.edData->setEnabled(true);
    // One day before the clock's date. A KP needs the current date, so the first click shows the
    // message, puts the date back to 10 March and doesn't go on to the question.
    d.edData->setDate(QDate(2024, 3, 9));
    pytania.answer = Prompt::No;
    d.btnZatwierdz->click();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Data wpłaty musi być aktualna jeśli wystawiamy KP!"));
    EXPECT_EQ(d.edData->date(), QDate(2024, 3, 10));
    // With the date corrected, the second click reaches the question, and the answer No leaves the
    // dialog unaccepted. Rejected is also the result of a dialog that hasn't been closed.
    d.btnZatwierdz->click();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Rozliczyć dokument i wystawić dok. KP ?"));
    EXPECT_EQ(d.result(), QDialog::Rejected);
    zdjecieNalez(d, "fnalezedit.png");

    TfKNalezEdit k(nullptr, &zegar);
    k.SetKwota(C("300"), C("300.01"));
    k.UstawPrawa(true, true);
    // Paying by card is offered only together with a KP, even when the user holds both rights.
    EXPECT_FALSE(k.cbPlatnoscKarta->isVisibleTo(&k));
    k.cbWystawKP->setChecked(true);
    EXPECT_TRUE(k.cbPlatnoscKarta->isVisibleTo(&k));
    // One hundredth above the limit. The dialog reports it and cuts the amount to 300.01 instead
    // of closing, so a second click is needed to accept.
    k.edWplata->setAsCurrency(C("300.02"));
    k.btnZatwierdz->click();
    EXPECT_EQ(pytania.texts.last(), QStringLiteral("Kwota nie może być większa niż 300,01 zł"));
    EXPECT_EQ(k.Wplata().Kwota, C("300.01"));
    pytania.answer = Prompt::Yes;
    k.btnZatwierdz->click();
    EXPECT_EQ(k.result(), QDialog::Accepted);
    zdjecieNalez(k, "fknalezedit.png");
}

// The print engine with its templates built in and a printer that keeps
// what it is given.
class NalezDrukTest : public NalezOknoTest
{
protected:
    struct Drukarka : IPrintFactory
    {
        bool Print(const QString &, const QString &fileName, bool, int copies, const QString &title) override
        {
            // Keeps the content and not the path, so the file may be deleted after the call.
            // Latin-1 maps each byte to one character, which keeps the comparison exact to the
            // byte. An unreadable file adds no entry, and the tests notice it by the count.
            QFile f(fileName);
            if (f.open(QIODevice::ReadOnly))
                wydruki << QStringLiteral("[%1 %2]\n").arg(copies).arg(title) + QString::fromLatin1(f.readAll());
            return true;
        }
        QStringList wydruki;
    };

    void SetUp() override
    {
        NalezOknoTest::SetUp();
        // The base SetUp may have stopped at a failed ASSERT, and the print setup shouldn't go on
        // after that.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        // Saved before the replacement, so that TearDown can put it back.
        poprzednia = PrintFactory();
        SetPrintFactory(&drukarka);
    }
    void TearDown() override
    {
        // The global factory points to a member of this fixture, so it is restored before the
        // fixture is destroyed.
        SetPrintFactory(poprzednia);
        DonePrintManager();
        NalezOknoTest::TearDown();
    }

    // What the template engine makes of the record, read as the printer reads it.
    QString wydruk(quint16 id, cash::TPTSNalez p)
    {
        // The record is a copy, so filling in session and clock leaves the caller's one as it was
        // and it can be used again.
        p.Sesja = db();
        p.Zegar = &zegar;
        QString plik;
        // The engine chooses the file and returns its name in plik. Zero means success.
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, plik, QString()), 0);
        QFile f(plik);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromLatin1(f.readAll());
        // Closed before removal, because Windows won't delete an open file.
        f.close();
        QFile::remove(plik);
        return tekst;
    }

    static bool przed(const QString &tekst, const char *a, const char *b)
    {
        // Compares first occurrences. A missing text gives -1, which would pass as "earlier", so
        // both have to be found.
        const qsizetype ia = tekst.indexOf(QLatin1String(a)), ib = tekst.indexOf(QLatin1String(b));
        return ia >= 0 && ib >= 0 && ia < ib;
    }

    QTemporaryDir dir;
    Drukarka drukarka;
    IPrintFactory *poprzednia = nullptr;
};

TEST_F(NalezDrukTest, PrintMenuPrintsTheListOnceForAllOrTheCurrentContractor)
{
    TfNalez &w = otworz();
    const QList<QAction *> menu = w.menuDruk->actions();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("szczegółowo dla wszystkich kontrahentów"));
    EXPECT_EQ(menu[1]->text(), QStringLiteral("zbiorczo dla wszystkich kontrahentów"));
    EXPECT_EQ(menu[2]->text(), QStringLiteral("szczegółowo dla wybranego kontrahenta"));
    EXPECT_EQ(menu[3]->text(), QStringLiteral("zbiorczo dla wybranego kontrahenta"));

    // BETA current: the "wybranego" entries print it alone.
    w.gridKontrah->setCurrentIndex(w.modelKontrah->index(1, 0));
    // Makes sure the selection reached the document list before the entries for the current
    // contractor are tried.
    ASSERT_EQ(w.Dokumenty().first().NrDok, QStringLiteral("FV/4"));
    // One menu entry and the record it should print. Contractor 0 stands for all of them.
    struct Przypadek
    {
        int wpis;
        qint32 kontrah;
        bool zbiorczo;
    };
    for (const Przypadek &c : {Przypadek{0, 0, false}, Przypadek{1, 0, true}, Przypadek{2, 6, false},
                               Przypadek{3, 6, true}}) {
        drukarka.wydruki.clear();
        menu[c.wpis]->trigger();
        ASSERT_EQ(drukarka.wydruki.size(), 1) << c.wpis;
        cash::TPTSNalez p;
        p.KontrahID = c.kontrah;
        p.Zbiorczo = c.zbiorczo;
        p.Data = QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59));
        // The heading says one copy titled NALEZNOSCI, and the rest must equal the engine's own
        // output. As both sides come from the same templates, the checks below look for names and
        // numbers on their own.
        EXPECT_EQ(drukarka.wydruki[0], QStringLiteral("[1 NALEZNOSCI]\n") + wydruk(cash::WydrukNalez, p)) << c.wpis;
        const QString &t = drukarka.wydruki[0];
        EXPECT_EQ(t.contains(QStringLiteral("Alfa sp. z o.o.")), c.kontrah == 0) << c.wpis;
        EXPECT_TRUE(t.contains(QStringLiteral("Beta"))) << c.wpis;
        // Collective: no invoice lines.
        EXPECT_EQ(t.contains(QStringLiteral("FV/4")), !c.zbiorczo) << c.wpis;
    }
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(NalezDrukTest, PrintMenuOrdersContractorsByTheCheckedSortEntry)
{
    TfNalez &w = otworz();
    QAction *wszyscy = w.menuDruk->actions()[0];
    // ALFA: NIP 555, logo ZZ, 'Alfa sp. z o.o.'; BETA: NIP 111, logo AA, 'Beta'.
    // Entry 3 ("Do zapłaty") orders the printout by the full name.
    const QList<QPair<int, bool>> przypadki = {{0, true}, {1, false}, {2, false}, {3, true}, {4, true}};
    // Entry 3 shows that window and printout may differ: by amount ascending BETA's 70.00 would
    // lead, but by full name "Alfa" precedes "Beta".
    for (const auto &[wpis, alfaPierwsza] : przypadki) {
        w.menuSortKontr->actions()[wpis]->trigger();
        EXPECT_EQ(w.SortWydruku(), wpis);
        drukarka.wydruki.clear();
        wszyscy->trigger();
        ASSERT_EQ(drukarka.wydruki.size(), 1);
        EXPECT_EQ(przed(drukarka.wydruki[0], "Alfa sp.", "Beta"), alfaPierwsza) << wpis;
    }
    // A column title sorts the window by NIP but checks no entry: the printout
    // goes by the short name.
    w.gridKontrah->horizontalHeader()->sectionClicked(3);
    ASSERT_EQ(w.modelKontrah->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NIP"));
    EXPECT_EQ(komorka(w.modelKontrah, 0, 1), QStringLiteral("111"));
    // Zero is both the short-name entry and the result when no entry is checked.
    EXPECT_EQ(w.SortWydruku(), 0);
    drukarka.wydruki.clear();
    wszyscy->trigger();
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    EXPECT_TRUE(przed(drukarka.wydruki[0], "Alfa sp.", "Beta"));

    // Nothing owed: nothing printed, nothing asked.
    exec(QStringLiteral("update nagldokrozch set resztadozaplaty = 0"));
    // The rows were changed behind the window's back, so it has to read them again.
    w.Odswiez();
    ASSERT_TRUE(w.Kontrahenci().isEmpty());
    drukarka.wydruki.clear();
    // Goes through all the entries, including those for the current contractor when there is none.
    for (QAction *a : w.menuDruk->actions())
        a->trigger();
    EXPECT_TRUE(drukarka.wydruki.isEmpty());
    EXPECT_TRUE(pytania.texts.isEmpty());
}

TEST_F(NalezDrukTest, BalanceAndDemandShowTheirPrintoutsInThePreviewAndDeleteTheFile)
{
    TfNalez &w = otworz();
    struct Podglad
    {
        QString tytul, plik, tekst;
    };
    QList<Podglad> podglady;
    // Captured by reference, so setting it later makes the installed preview throw.
    bool rzuc = false;
    // The preview callback is global. The file is read inside it because it is gone once the
    // action returns, and the entry is stored before the throw, so the failed preview counts too.
    const TTxtPrnPreviewShower stary = SetTxtPrnPreviewShower(
        [&](const QString &title, const QString &file, const TTxtPrnOptions &, const QString &) {
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            podglady << Podglad{title, file, QString::fromLatin1(f.readAll())};
            if (rzuc)
                throw std::runtime_error("podgląd");
        });
    w.PokazDate = [](cash::TfData &d) {
        d.SetData(QDate(2024, 3, 10));
        d.SetStopa(C("11.5"));
        return true;
    };
    w.acSaldoExecute();
    w.acWezwanieDoZapExecute();
    rzuc = true; // a preview that fails is let be, and the file still goes
    w.acSaldoExecute();
    // Put back before the first ASSERT: a failing one leaves the test, and the global callback
    // would keep references to dead locals.
    SetTxtPrnPreviewShower(stary);
    ASSERT_EQ(podglady.size(), 3);

    cash::TPTSNalez saldo;
    saldo.KontrahID = 5;
    saldo.Data = QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59));
    // The demand is the balance's record plus the rate and the limit to overdue invoices.
    cash::TPTSNalez wezwanie = saldo;
    wezwanie.Stopa = C("11.5");
    wezwanie.Zalegle = true;
    EXPECT_EQ(podglady[0].tytul, QStringLiteral("Saldo"));
    EXPECT_EQ(podglady[0].tekst, wydruk(cash::WydrukSaldo, saldo));
    EXPECT_TRUE(podglady[0].tekst.contains(QStringLiteral("FV/1")));
    EXPECT_TRUE(podglady[0].tekst.contains(QStringLiteral("FV/2")));
    EXPECT_FALSE(podglady[0].tekst.contains(QStringLiteral("FV/4")));
    EXPECT_EQ(podglady[1].tytul, QStringLiteral("Wezwanie do zapłaty"));
    EXPECT_EQ(podglady[1].tekst, wydruk(cash::WydrukWezwanieDoZap, wezwanie));
    // Overdue only: FV/2 is due on 1 April.
    EXPECT_TRUE(podglady[1].tekst.contains(QStringLiteral("FV/1")));
    EXPECT_FALSE(podglady[1].tekst.contains(QStringLiteral("FV/2")));
    // Shows that the rate and the overdue flag change the text. Without this, a demand printed
    // from the plain balance record could go unnoticed.
    EXPECT_NE(podglady[1].tekst, wydruk(cash::WydrukWezwanieDoZap, saldo));
    EXPECT_EQ(podglady[2].tekst, podglady[0].tekst);
    // Covers the third file too, whose preview threw.
    for (const Podglad &p : podglady)
        EXPECT_FALSE(QFile::exists(p.plik)) << p.plik.toStdString();
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(drukarka.wydruki.isEmpty()); // the preview only, never the printer
}

TEST_F(NalezDrukTest, ReportDialogsOpenWithTheCurrentContractor)
{
    TfNalez &w = otworz();
    QStringList otwarte;
    // Replaces the report dialog and notes its title, contractor id, contractor name and whether
    // this window is its parent.
    w.PokazRapNalez = [&](cash::TFRapNalez &d) {
        otwarte << QStringLiteral("%1|%2|%3|%4").arg(d.windowTitle()).arg(d.KontrahentID()).arg(d.edKontrahent->text())
                       .arg(d.parentWidget() == &w ? 1 : 0);
    };
    w.PokazRapPlat = [&](cash::TfRapPlat &d) {
        otwarte << QStringLiteral("%1|%2|%3|%4").arg(d.windowTitle()).arg(d.KontrahentID()).arg(d.edKontrahent->text())
                       .arg(d.parentWidget() == &w ? 1 : 0);
    };
    w.gridKontrah->setCurrentIndex(w.modelKontrah->index(1, 0));
    w.btnRapNalez->click();
    w.btnRapPlat->click();
    // Emptying the list leaves no current contractor, so the reports then open with id 0 and an
    // empty name.
    exec(QStringLiteral("update nagldokrozch set resztadozaplaty = 0"));
    w.Odswiez();
    w.acRapNalezUserExecute();
    w.acPlatnosciExecute();
    EXPECT_EQ(otwarte, (QStringList{QStringLiteral("Raport należności na dzień|6|BETA|1"),
                                    QStringLiteral("Raport płatności|6|BETA|1"),
                                    QStringLiteral("Raport należności na dzień|0||1"),
                                    QStringLiteral("Raport płatności|0||1")}));
}

TEST_F(NalezDrukTest, WindowWithItsPrintMenu)
{
    TfNalez &w = otworz(true);
    EXPECT_EQ(w.btnDrukuj->text(), QStringLiteral("Drukuj"));
    EXPECT_EQ(w.btnRapNalez->text(), QStringLiteral("Rap. &należności"));
    EXPECT_EQ(w.btnRapPlat->text(), QStringLiteral("Rap. płatności"));
    w.resize(1000, 560);
    w.show();
    QApplication::processEvents();
    // The menu pops up at the button's lower right corner; drawn into the
    // window's picture where it opened.
    w.btnDrukuj->click();
    // The click returns with the menu still open, and its events are handled before the position
    // is read.
    QApplication::processEvents();
    ASSERT_TRUE(w.menuDruk->isVisible());
    const QPoint naroznik = w.btnDrukuj->mapToGlobal(QPoint(w.btnDrukuj->width(), w.btnDrukuj->height()));
    EXPECT_EQ(w.menuDruk->pos(), naroznik);
    const QPixmap okno = w.grab();
    const QPixmap menu = w.menuDruk->grab();
    // The menu is a window of its own, so its place is turned into this window's coordinates. It
    // may reach past the right or lower edge.
    const QPoint tu = w.mapFromGlobal(w.menuDruk->pos());
    // Large enough for both: a menu 200 wide starting at 950 makes the picture 1150 wide, not
    // 1000. The white fill covers the corners neither picture reaches, as a new QImage is
    // uninitialised.
    QImage obraz(qMax(okno.width(), tu.x() + menu.width()), qMax(okno.height(), tu.y() + menu.height()),
                 QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&obraz);
        painter.drawPixmap(0, 0, okno);
        painter.drawPixmap(tu, menu);
    }
    w.menuDruk->hide();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(obraz.save(folder + QStringLiteral("/fnalez_druk.png")));
}

} // namespace
} // namespace vask::test
