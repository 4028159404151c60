// The receipt-return windows offscreen: the receipt list with its payment
// names, the period and rights checks of a return, its printouts, search and
// owner choice, the document-cancel list, the person-and-reason dialog and
// the module's openers.

#include "corrections/ui/fanulzwrot.h"
#include "corrections/ui/zwrotpardruk.h"

#include "core/settings/stationvars.h"
#include "core/ui/scriptedprompt.h"
#include "goods/card/dmedpoztow.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "tills/walutadok/dmgetwaluta4dok.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/shots.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// Saves a picture of the window in the test shot folder. Showing the window first lets it lay
// itself out before the grab. A failed save is an EXPECT, so it marks the test as failed but lets
// the checks after it run.
void zrzutZwrotu(QWidget &w, const char *nazwa)
{
    w.show();
    const QString katalog = ::vask::test::shotFolder(QStringLiteral("i101b")) + QLatin1Char('/');
    QDir().mkpath(katalog);
    const QString plik = katalog + QString::fromLatin1(nazwa);
    EXPECT_TRUE(w.grab().save(plik)) << plik.toStdString();
}

// Stands in for the user of the return windows. What the controller says lands in log, "i: " for a
// message and "p: " for a question, so a test can compare the exact words and their order.
class WidokOkna : public IWidokZwrotuPar
{
public:
    void Informacja(const QString &t) override { log << QStringLiteral("i: ") + t; }
    bool Pytanie(const QString &t) override
    {
        log << QStringLiteral("p: ") + t;
        // Answering no ends a return at its first question, so the tests can click the return
        // button without going through with a return.
        return false;
    }
    QStringList log;
};

// The module's templates as fakes: one line of the template's number and the
// record it got; a code set makes the print fail.
int &kodSzablonu()
{
    // One value shared by the template sources and the tests. It outlives a single print, so a
    // test sets it before each print, and the SzablonyZwrotu destructor puts it back to 0 for the
    // next test.
    static int kod = 0;
    return kod;
}

class ZrodloZwrotu : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The failure is raised on the printer as the source opens. With code 5 the print functions
    // answer 5 and nothing reaches the recording factory.
    void Open() override
    {
        if (kodSzablonu() != 0)
            Printer()->SetResultCode(quint16(kodSzablonu()));
    }
    // The record comes untyped, and the template number is the only clue to its type. Each cast
    // must match the record that the print function for that template hands over; a wrong one
    // reads foreign memory. The last branch takes any other number as a currency confirmation, so
    // a further template needs its own branch before it.
    bool SetParams(void *record) override
    {
        const quint16 t = TemplateID();
        if (t == kWydrukZwrotuParagonu) {
            const auto *r = static_cast<sales::TDokRozchShortRec *>(record);
            // For receipt return 55 with owner 0 this gives "T47 ID55 W0", which the printout test
            // compares literally.
            m_tekst = QStringLiteral("T%1 ID%2 W%3").arg(t).arg(r->ID).arg(r->Wlasciciel);
        } else if (t == kWydrukParagonu) {
            const auto *r = static_cast<goods::TParamWydrukuDok *>(record);
            m_tekst = QStringLiteral("T%1 ID%2 P%3 %4").arg(t).arg(r->ID).arg(r->Param1).arg(r->Param2);
        } else {
            const auto *r = static_cast<cash::TPotwZaplWalutRec *>(record);
            m_tekst = QStringLiteral("T%1 ID%2 TYP%3").arg(t).arg(r->DokID).arg(r->DokTyp);
        }
        return true;
    }
    // Every field gets the same text. The template image has a single placeholder, so the printed
    // line is exactly the text built in SetParams.
    void GetField(TFieldToken &token) override { token.SetString(m_tekst); }

private:
    QString m_tekst;
};

// The workstation's report printer and what was printed: "printer|title|copies|text".
class DrukarkiZwrotu : public IPrinterSetup, public IPrintFactory
{
public:
    QString ReportPrinterName() const override { return QStringLiteral("RAPORTY"); }
    std::optional<TPageFormat> PageFormatOf(const QString &) const override { return std::nullopt; }
    // Records a print instead of sending it on. The file has to be read before the erase below;
    // afterwards only the entry in druki remains. It answers true even if the file could not be
    // opened, in which case no entry is added and the comparison of druki shows it.
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        QFile f(fileName);
        // Trimming drops the line end that comes from the template image, so an entry reads like
        // "RAPORTY|Zwrot|1|T47 ID55 W0". The file text goes in last, so a percent sign in it could
        // not be taken for a further placeholder.
        if (f.open(QIODevice::ReadOnly))
            druki << QStringLiteral("%1|%2|%3|%4")
                         .arg(printerName, title)
                         .arg(copies)
                         .arg(QString::fromLatin1(f.readAll()).trimmed());
        // Closed before the removal, because Windows does not delete a file that is still open.
        f.close();
        if (erase)
            QFile::remove(fileName);
        return true;
    }
    QStringList druki;
};

// Templates 47, 90 and 111 registered for the scope of a test.
class SzablonyZwrotu
{
public:
    // Writes a minimal template into a temporary folder, starts the print manager on it and puts
    // the recording printer in place of the global one. An object of this class must live for as
    // long as a test prints.
    SzablonyZwrotu()
    {
        EXPECT_TRUE(m_dir.isValid());
        for (const auto &[nazwa, tresc] : {std::pair{"DOC.IMA", "{1}\r\n"}, std::pair{"DOC.TOK", "F 1\r\n"}}) {
            QFile f(m_dir.filePath(QLatin1String(nazwa)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(tresc);
        }
        EXPECT_TRUE(InitPrintManager(m_dir.path() + QLatin1Char('/'), m_dir.filePath(QStringLiteral("tmp"))));
        // All three numbers share one factory and one pair of template files. The number is passed
        // on to the source, which needs it to choose the record type. The new source is handed out
        // through src and is not deleted here.
        for (quint16 id : {kWydrukZwrotuParagonu, kWydrukParagonu, cash::WydrukPotwZaplWalut})
            RegisterPrintTemp(id, [](quint16 tid, const TPrintTempContext &c, TPrintSource *&src,
                                     TTextFileLines *&image, TTemplateTokens *&tokens) {
                src = new ZrodloZwrotu(tid, c.Printer);
                LoadTemplateFiles(QStringLiteral("DOC.IMA"), QStringLiteral("DOC.TOK"), src, image, tokens);
                return quint16(0);
            });
        // The earlier setup and factory are kept before they are replaced, so that the destructor
        // can put back what was there and not just clear it.
        m_setup = PrinterSetup();
        m_factory = PrintFactory();
        SetPrinterSetup(&drukarki);
        SetPrintFactory(&drukarki);
    }
    // The globals point at the drukarki member, so they are restored here, while it still exists.
    // The print manager is also closed before the temporary folder goes, since members are
    // destroyed only after this body has run.
    ~SzablonyZwrotu()
    {
        kodSzablonu() = 0;
        SetPrintFactory(m_factory);
        SetPrinterSetup(m_setup);
        DonePrintManager();
    }
    // A copy would restore the globals a second time while they might point at the other object's
    // printer.
    SzablonyZwrotu(const SzablonyZwrotu &) = delete;
    SzablonyZwrotu &operator=(const SzablonyZwrotu &) = delete;

    DrukarkiZwrotu drukarki;

private:
    QTemporaryDir m_dir;
    IPrinterSetup *m_setup = nullptr;
    IPrintFactory *m_factory = nullptr;
};

// Receipts 700 (today, cash, card and voucher) and 701 (yesterday, cash);
// 702 today without payment rows, 703 today already on an invoice.
class ZwrotParOknaTest : public test::StationDatabaseTest
{
protected:
    // Fills the database with the receipts that the tests share. A test that needs documents or
    // rows in the owner's tables adds them itself.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that method. Without this check the
        // inserts below would run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .TypPozTow = 1});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
        test::addPaymentForm(db(), {.ID = 6, .Nazwa = "Bon", .Typ = 64});
        const QDate dzis = QDate::currentDate();
        paragon(700, QDateTime(dzis, QTime(0, 5)), {1, 4, 6});
        // Only six minutes older than receipt 700, yet on the previous day. With a return period
        // of 0 this one is refused and 700 is accepted.
        paragon(701, QDateTime(dzis.addDays(-1), QTime(23, 59)), {1});
        paragon(702, QDateTime(dzis, QTime(0, 1)), {});
        // The last argument goes to DokWtornyID of both lines. Receipts 702 and 703 stay off the
        // receipt list, which is why the tests expect two rows out of four receipts.
        paragon(703, QDateTime(dzis, QTime(0, 2)), {1}, 55);
    }
    void paragon(qint32 nr, const QDateTime &data, std::initializer_list<qint32> formy, qint32 faktura = 0)
    {
        test::addSaleTransactionHeader(db(), {.NaglTrID = nr + 1000, .NrParagonu = QString::number(nr - 600),
                                              .Data = data});
        test::addTransactionLine(db(), {.ID = nr, .Numer = nr, .PozTowID = 2, .Data = data, .TypDok = 12,
                                        .Ilosc = C("2"), .CenaJedn = 1250, .DokWtornyID = faktura});
        // The fuel quantity is stored in hundredths: 1050 is 10.50, and at 6.50 that makes 68.25,
        // the 6825 of the position below.
        test::addTransactionLine(db(), {.ID = nr + 50, .Numer = nr, .PozTowID = 1, .Data = data, .TypDok = 12,
                                        .Ilosc = C("1050"), .CenaJedn = 650, .DokWtornyID = faktura});
        test::addSalesPosition(db(), {.ID = nr + 100, .PozTransakcID = nr, .PozTowID = 2, .PozTowNazwa = "Olej",
                                      .Ilosc = C("2"), .CenaJed = 1250, .Lp = 1, .Kwota = 2500, .NaglTrID = nr + 1000});
        test::addSalesPosition(db(), {.ID = nr + 150, .PozTransakcID = nr + 50, .PozTowID = 1, .PozTowNazwa = "ON",
                                      .Ilosc = C("1050"), .CenaJed = 650, .Lp = 2, .Kwota = 6825, .NaglTrID = nr + 1000});
        // Payments hang on the header key, not on the transaction number. Each is a flat 10 and
        // they do not add up to the receipt, so the total on the list cannot come from them.
        for (qint32 f : formy)
            test::addDocumentPayment(db(), {.DokID = nr + 1000, .TableDok = 104, .FormaPlID = f, .Kwota = C("10")});
    }
    // Builds a fresh controller with a return period of 0 days and a rights function that always
    // has bit 0x1000 set. It is started before it is handed out, so a window can be built on it at
    // once.
    TZwrotParCtrl &ctrl()
    {
        TZwrotParCtrlSrodowisko env;
        env.Widok = widok;
        env.OkresZwrotu = 0;
        env.Prawa27 = [] { return 0x1000u; };
        m_ctrl = std::make_unique<TZwrotParCtrl>(db(), env);
        m_ctrl->Uruchom();
        return *m_ctrl;
    }
    // Finds a row by the text of its first column, so the tests do not depend on the order of the
    // list. That column holds the transaction number, or the printed number when StacjaTerminala
    // is set. Without a match the answer is -1.
    int wiersz(QTableWidget *g, const QString &numer)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == numer)
                return r;
        return -1;
    }

    // Shared with each controller that ctrl() makes, so the log runs on across windows and a loop
    // over cases has to clear it.
    std::shared_ptr<WidokOkna> widok = std::make_shared<WidokOkna>();
    std::unique_ptr<TZwrotParCtrl> m_ctrl;
};

TEST_F(ZwrotParOknaTest, TheReceiptListShowsTwoPaymentNamesAndItsPositions)
{
    TOpcjeWyboruParagonu o;
    o.ZwrotDozwolony = o.EdycjaFormyPl = true;
    TfAnulWybParag w(&ctrl(), o);
    w.resize(760, 520);
    ASSERT_EQ(w.grNagl->rowCount(), 2);
    const int r = wiersz(w.grNagl, QStringLiteral("700"));
    ASSERT_GE(r, 0);
    // The receipt has three payments, but the cell names two and leaves out the voucher. The exact
    // text also fixes the order, card before cash, although cash was added first.
    EXPECT_EQ(w.grNagl->item(r, 2)->text(), QStringLiteral("Karta, Gotówka"));
    // The sum of the two positions, 25,00 and 68,25.
    EXPECT_EQ(w.grNagl->item(r, 3)->text(), QStringLiteral("93,25"));
    // Making the row current is what fills the positions grid checked below.
    w.grNagl->setCurrentCell(r, 0);
    ASSERT_EQ(w.grPoz->rowCount(), 2);
    // The stored 1050 is shown as 10,5000.
    EXPECT_EQ(w.grPoz->item(1, 2)->text(), QStringLiteral("10,5000"));
    EXPECT_EQ(w.grPoz->item(1, 4)->text(), QStringLiteral("68,25"));
    zrzutZwrotu(w, "tfanulwybparag.png");
}

TEST_F(ZwrotParOknaTest, AReturnChecksThePeriodAndTheRight)
{
    const struct
    {
        const char *name;
        bool prawo;
        const char *numer;
        QStringList log;
    } cases[] = {
        {"yesterday with a period of 0", true, "701",
         {QStringLiteral("i: Nie można zwrócić paragonu! Przekroczony dopuszczalny okres zwrotu!")}},
        {"today: the first question", true, "700", {QStringLiteral("p: Chcesz wykonać operację zwrotu paragonu ?")}},
        {"without bit 0x1000 nothing happens", false, "700", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        widok->log.clear();
        TOpcjeWyboruParagonu o;
        // The case's right reaches the window through this option alone; the controller's rights
        // function gives the bit in all three cases.
        o.ZwrotDozwolony = c.prawo;
        TfAnulWybParag w(&ctrl(), o);
        w.grNagl->setCurrentCell(wiersz(w.grNagl, QString::fromLatin1(c.numer)), 0);
        w.bZwrot->click();
        // Comparing the whole log also proves that nothing followed: the refusal asks no question,
        // and the answer no brings no further message.
        EXPECT_EQ(widok->log, c.log);
        // The button stays in view without the right, and its click simply does nothing.
        // Visibility is asked relative to the window because the window itself is never shown
        // here.
        EXPECT_TRUE(w.bZwrot->isVisibleTo(&w));
        EXPECT_FALSE(w.bFormaPl->isVisibleTo(&w));
    }
}

TEST_F(ZwrotParOknaTest, AtATerminalStationTheListShowsAndFindsPrintedNumbers)
{
    test::ScriptedPrompt prompt;
    TOpcjeWyboruParagonu o;
    QString szukany;
    QDateTime znaleziony;
    o.StacjaTerminala = true;
    // Stands in for the search dialog. It captures by reference, so each case only changes szukany
    // and znaleziony; an invalid date means that the dialog found nothing.
    o.Szukaj = [&](QString &numer, QDateTime &data) {
        numer = szukany;
        data = znaleziony;
        return znaleziony.isValid();
    };
    TfAnulWybParag w(&ctrl(), o);
    EXPECT_TRUE(w.bSzukaj->isVisibleTo(&w));
    ASSERT_EQ(w.grNagl->rowCount(), 2);
    // The printed numbers, not the transaction numbers.
    ASSERT_GE(wiersz(w.grNagl, QStringLiteral("100")), 0);
    ASSERT_GE(wiersz(w.grNagl, QStringLiteral("101")), 0);
    const struct
    {
        const char *name, *numer;
        // Carries the exact time of the receipt, as the dialog would hand back a real find. The
        // expected rows are looked up in the filled list and not written as constants.
        QDateTime data;
        int wiersz;
    } cases[] = {
        {"printed 101 of yesterday", "101", QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59)),
         wiersz(w.grNagl, QStringLiteral("101"))},
        {"printed 100", "100", QDateTime(QDate::currentDate(), QTime(0, 5)), wiersz(w.grNagl, QStringLiteral("100"))},
        {"not found by the dialog", "555", QDateTime(), -1},
        {"found, but not on the list", "103", QDateTime(QDate::currentDate(), QTime(0, 2)), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        prompt.captions.clear();
        szukany = QString::fromLatin1(c.numer);
        znaleziony = c.data;
        w.grNagl->clearSelection();
        // Without a current row a hit must come from this search and cannot be left over from the
        // case before.
        w.grNagl->setCurrentCell(-1, -1);
        w.SzukajNrParagonu();
        if (c.wiersz >= 0) {
            EXPECT_EQ(w.grNagl->currentRow(), c.wiersz);
            EXPECT_TRUE(prompt.texts.isEmpty());
        } else {
            // A receipt the dialog found but the list does not hold, such as 103 on an invoice,
            // gets the same message as one not found at all.
            EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie znaleziono szukanego paragonu !")});
            EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Uwaga")});
        }
    }
}

TEST_F(ZwrotParOknaTest, TheCurrencyConfirmationPrintsForTheCurrentReceipt)
{
    TOpcjeWyboruParagonu o;
    QList<qint32> drukowane;
    o.Waluty = true;
    o.DrukujPotwWalut = [&](qint32 numer) {
        drukowane << numer;
        // A code other than 0 means failure. The 5 in the message below is this code, not the
        // number of the receipt.
        return 5;
    };
    TfAnulWybParag w(&ctrl(), o);
    EXPECT_TRUE(w.bPotwWalut->isVisibleTo(&w));
    EXPECT_FALSE(w.bSzukaj->isVisibleTo(&w));
    w.grNagl->setCurrentCell(wiersz(w.grNagl, QStringLiteral("701")), 0);
    w.bPotwWalut->click();
    EXPECT_EQ(drukowane, QList<qint32>{701});
    EXPECT_EQ(widok->log, QStringList{QStringLiteral("i: Błąd wydruku dokumentu numer 5")});
    TfAnulWybParag bez(&ctrl(), {});
    EXPECT_FALSE(bez.bPotwWalut->isVisibleTo(&bez));
}

TEST_F(ZwrotParOknaTest, TheModulesPrintoutsHandTheirRecords)
{
    SzablonyZwrotu szablony;
    const struct
    {
        const char *name;
        // Kept as a function so that the print runs inside the loop, after the template code has
        // been set and the printer's record cleared.
        std::function<int()> drukuj;
        int kod, wynik;
        const char *druk; // empty: nothing printed
    } cases[] = {
        {"the return on the report printer", [] { return DrukujZwrotParagonu(55); }, 0, 0,
         "RAPORTY|Zwrot|1|T47 ID55 W0"},
        {"the receipt with its owner", [] { return DrukujParagon(700, 1); }, 0, 0, "RAPORTY|Par|1|T90 ID700 P1 0"},
        {"a failed receipt print answers its code", [] { return DrukujParagon(700, 0); }, 5, 5, ""},
        {"no currency confirmation for a receipt paid in złoty", [this] { return DrukujPotwWalutParagonu(db(), 700); },
         0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        szablony.drukarki.druki.clear();
        kodSzablonu() = c.kod;
        // Receipt 700 was paid by cash, card and voucher, so the currency confirmation answers 0
        // and still prints nothing. The record below tells that apart from a successful print.
        EXPECT_EQ(c.drukuj(), c.wynik);
        EXPECT_EQ(szablony.drukarki.druki.join(QLatin1Char('/')), QString::fromUtf8(c.druk));
    }
}

TEST_F(ZwrotParOknaTest, DrukujPrintsTheCurrentReceiptByItsTransactionNumber)
{
    SzablonyZwrotu szablony;
    TOpcjeWyboruParagonu o;
    o.StacjaTerminala = true;
    o.WyborWlasciciela = true;
    // The module's real print function, so a click runs the whole way from the grid row through
    // the template to the recording printer.
    o.DrukujParagon = DrukujParagon;
    TfAnulWybParag w(&ctrl(), o);
    EXPECT_TRUE(w.bDrukuj->isVisibleTo(&w));
    const struct
    {
        const char *name, *numer;
        // Picks the owner's radio button, which arrives in the template as P1; the other button
        // gives P0.
        bool zelto;
        int kod;
        const char *druk;
        QStringList log;
    } cases[] = {
        // The list shows the printed number; the template gets the transaction.
        {"printed 100 of transaction 700", "100", false, 0, "RAPORTY|Par|1|T90 ID700 P0 0", {}},
        {"the owner's documents chosen", "101", true, 0, "RAPORTY|Par|1|T90 ID701 P1 0", {}},
        {"a failed print is shown", "100", false, 5, "", {QStringLiteral("i: Błąd wydruku dokumentu numer 5")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        szablony.drukarki.druki.clear();
        widok->log.clear();
        kodSzablonu() = c.kod;
        (c.zelto ? w.rbZelto : w.rbAjent)->setChecked(true);
        w.grNagl->setCurrentCell(wiersz(w.grNagl, QString::fromLatin1(c.numer)), 0);
        w.bDrukuj->click();
        EXPECT_EQ(szablony.drukarki.druki.join(QLatin1Char('/')), QString::fromLatin1(c.druk));
        EXPECT_EQ(widok->log, c.log);
    }
}

TEST_F(ZwrotParOknaTest, TheSearchComboChoosesTheNumberTheListSearches)
{
    QList<TParagonListy> lista;
    // The order matters: 7010 stands before 701, and the outside numbers mix upper and lower case,
    // with the last one empty.
    for (const auto &[numer, zewn] : {std::pair{"700", "Z/15"}, std::pair{"7010", "z/7"}, std::pair{"701", ""}}) {
        TParagonListy p;
        p.Numer = QString::fromLatin1(numer);
        p.NrParZewn = QString::fromLatin1(zewn);
        lista << p;
    }
    // The first row whose number begins with the text wins, even over an exact match further down:
    // "701" stops at 7010 in row 1 and not at 701 in row 2. Outside numbers match in either case,
    // so "z/" finds Z/15. An empty text finds nothing, and one field is never searched for the
    // other's number.
    const struct
    {
        TPoleSzukaniaParagonu pole;
        const char *tekst;
        int wiersz;
    } cases[] = {
        {TPoleSzukaniaParagonu::Numer, "70", 0},      {TPoleSzukaniaParagonu::Numer, "701", 1},
        {TPoleSzukaniaParagonu::Numer, "8", -1},      {TPoleSzukaniaParagonu::Numer, "", -1},
        {TPoleSzukaniaParagonu::NrParZewn, "z/", 0},  {TPoleSzukaniaParagonu::NrParZewn, "Z/7", 1},
        {TPoleSzukaniaParagonu::NrParZewn, "700", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(SzukajWLiscieParagonow(lista, c.pole, QString::fromLatin1(c.tekst)), c.wiersz);
    }

    TfAnulWybParag w(&ctrl(), {});
    ASSERT_EQ(w.cbSzukaj->count(), 2);
    EXPECT_EQ(w.cbSzukaj->itemText(0), QStringLiteral("Szukaj paragonu"));
    EXPECT_EQ(w.cbSzukaj->itemText(1), QStringLiteral("Szukaj paragonu zewnętrznego"));
    // Real key strokes, so the search has to react to typing without any button.
    QTest::keyClicks(w.edSzukaj, QStringLiteral("701"));
    EXPECT_EQ(w.grNagl->currentRow(), wiersz(w.grNagl, QStringLiteral("701")));
    // The outside number is empty on both receipts: the row stays.
    w.cbSzukaj->setCurrentIndex(1);
    // Changing the searched field empties the text, so the old number is not looked for in the new
    // field.
    EXPECT_TRUE(w.edSzukaj->text().isEmpty());
    QTest::keyClicks(w.edSzukaj, QStringLiteral("70"));
    EXPECT_EQ(w.grNagl->currentRow(), wiersz(w.grNagl, QStringLiteral("701")));
}

TEST_F(ZwrotParOknaTest, TheOwnerChoiceShowsWithTheStationOptionAndReadsTheOwnersTables)
{
    const QDateTime dzis(QDate::currentDate(), QTime(0, 5));
    // The table name at the end sends the row to the owner's table. It uses transaction number 700
    // again, so the same receipt has one position there and two in the station's tables.
    test::addTransactionLine(db(), {.ID = 900, .Numer = 700, .PozTowID = 2, .Data = dzis, .TypDok = 12,
                                    .Ilosc = C("3"), .CenaJedn = 1000},
                             QStringLiteral("poztrsprzcpn"));
    test::addSalesPosition(db(), {.ID = 901, .PozTransakcID = 900, .PozTowID = 2, .PozTowNazwa = "Olej ZELTO",
                                  .Ilosc = C("3"), .CenaJed = 1000, .Lp = 1, .Kwota = 3000},
                           QStringLiteral("pozdokrozchcpn"));
    test::addSalesHeader(db(), {.ID = 20, .TypDok = 1, .NrDok = "FV/Z/20", .Data = QDateTime(dzis.date(), QTime(9, 0)),
                                .KontrahNazwa = "Firma Z", .DotyczyTypDok = 3},
                         QStringLiteral("nagldokrozchcpn"));

    TfAnulWybParag bez(&ctrl(), {});
    TfAnulWybDok bezDok(&ctrl());
    EXPECT_FALSE(bez.rgWlasciciel->isVisibleTo(&bez));
    EXPECT_FALSE(bezDok.rgWlasciciel->isVisibleTo(&bezDok));
    EXPECT_EQ(bez.Wlasciciel(), 0);
    // Invoice 20 exists only in the owner's table, so a list without the owner choice stays empty.
    EXPECT_EQ(bezDok.grDok->rowCount(), 0);

    TOpcjeWyboruParagonu o;
    o.WyborWlasciciela = true;
    TfAnulWybParag w(&ctrl(), o);
    EXPECT_TRUE(w.rgWlasciciel->isVisibleTo(&w));
    EXPECT_EQ(w.rbAjent->text(), QStringLiteral("Ajent"));
    EXPECT_EQ(w.rbZelto->text(), QStringLiteral("ZELTO"));
    w.rbZelto->setChecked(true);
    EXPECT_EQ(w.Wlasciciel(), 1);
    // The receipts stay the station's; their positions come from the owner's tables.
    ASSERT_EQ(w.grNagl->rowCount(), 2);
    w.grNagl->setCurrentCell(wiersz(w.grNagl, QStringLiteral("700")), 0);
    ASSERT_EQ(w.grPoz->rowCount(), 1);
    EXPECT_EQ(w.grPoz->item(0, 1)->text(), QStringLiteral("Olej ZELTO"));
    w.resize(820, 560);
    zrzutZwrotu(w, "tfanulwybparag_wlasciciel.png");

    TfAnulWybDok dok(&ctrl(), true);
    EXPECT_TRUE(dok.rgWlasciciel->isVisibleTo(&dok));
    EXPECT_EQ(dok.grDok->rowCount(), 0);
    // Switching the owner reloads the document list by itself; no other call is made before the
    // row is checked.
    dok.rbZelto->setChecked(true);
    ASSERT_EQ(dok.grDok->rowCount(), 1);
    EXPECT_EQ(dok.grDok->item(0, 0)->text(), QStringLiteral("FV/Z/20"));
    EXPECT_EQ(dok.BiezacyID(), 20);
    zrzutZwrotu(dok, "tfanulwybdok_wlasciciel.png");
}

TEST_F(ZwrotParOknaTest, TheReceiptListTakesTwoThirdsOfTheListArea)
{
    // The result is rounded to the nearest pixel. 100 gives 66.67 and so 67, which rules out
    // cutting off, and 101 gives 67.33 and also 67, which rules out rounding up.
    const struct
    {
        int obszar, lista;
    } cases[] = {{0, 0}, {3, 2}, {100, 67}, {101, 67}, {102, 68}, {450, 300}};
    for (const auto &c : cases)
        EXPECT_EQ(WysokoscListyParagonow(c.obszar), c.lista) << c.obszar;

    TfAnulWybParag w(&ctrl(), {});
    for (const QSize rozmiar : {QSize(760, 520), QSize(900, 700)}) {
        SCOPED_TRACE(rozmiar.height());
        w.resize(rozmiar);
        w.show();
        // The layout is applied through events, so the heights are final only after these have
        // been processed.
        QCoreApplication::processEvents();
        const int h = w.pnListy->height();
        EXPECT_EQ(w.grNagl->height(), WysokoscListyParagonow(h));
        // The positions grid takes exactly what is left, with no gap or overlap; the check of y
        // below proves that it starts where the receipt list ends.
        EXPECT_EQ(w.grNagl->height() + w.grPoz->height(), h);
        EXPECT_EQ(w.grPoz->y(), w.grNagl->height());
    }
}

TEST_F(ZwrotParOknaTest, TheDocumentListShowsCollectiveInvoicesOnly)
{
    const QDateTime dzis(QDate::currentDate(), QTime(9, 0));
    // Only 10 and 11 belong on the list: type 1, concerning type 3 or 12, state not set and dated
    // today. Apart from the customer name, which they leave unset, 12 to 16 each differ from 10 in
    // one thing: the type concerned, state 1, state 8, the document type, and a date 20 days back.
    test::addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/10", .Data = dzis, .KontrahNazwa = "Firma A",
                                .DotyczyTypDok = 3});
    test::addSalesHeader(db(), {.ID = 11, .TypDok = 1, .NrDok = "FV/11", .Data = dzis, .KontrahNazwa = "Firma B",
                                .DotyczyTypDok = 12});
    test::addSalesHeader(db(), {.ID = 12, .TypDok = 1, .NrDok = "FV/12", .Data = dzis, .DotyczyTypDok = 0});
    test::addSalesHeader(db(), {.ID = 13, .TypDok = 1, .NrDok = "FV/13", .Data = dzis, .DotyczyTypDok = 3,
                                .StanDokumentu = 1});
    test::addSalesHeader(db(), {.ID = 14, .TypDok = 1, .NrDok = "FV/14", .Data = dzis, .DotyczyTypDok = 3,
                                .StanDokumentu = 8});
    test::addSalesHeader(db(), {.ID = 15, .TypDok = 3, .NrDok = "WZ/15", .Data = dzis, .DotyczyTypDok = 3});
    test::addSalesHeader(db(), {.ID = 16, .TypDok = 1, .NrDok = "FV/16", .Data = dzis.addDays(-20),
                                .DotyczyTypDok = 3});
    TfAnulWybDok w(&ctrl());
    QStringList numery;
    for (int r = 0; r < w.grDok->rowCount(); ++r)
        numery << w.grDok->item(r, 0)->text();
    // Sorted because the test is about which documents appear, not about their order.
    numery.sort();
    EXPECT_EQ(numery, (QStringList{QStringLiteral("FV/10"), QStringLiteral("FV/11")}));
    zrzutZwrotu(w, "tfanulwybdok.png");
}

TEST_F(ZwrotParOknaTest, TheReasonDialogLocksAKnownCustomer)
{
    TfAnulZwrot d(db(), true);
    d.SetKontrahent(QStringLiteral("Przedsiębiorstwo Handlowe „Żuraw” Sp. z o.o."), QStringLiteral("00-950"),
                    QStringLiteral("5250001009"), QStringLiteral("ul. Świętokrzyska 12"), QStringLiteral("Warszawa"),
                    QStringLiteral("Warszawa"));
    // Locks the customer's fields after they have been filled. The reason stays to be entered by
    // the user.
    d.SetReadOnlyKontrahent(true);
    d.edPrzyczyna->setText(QStringLiteral("Reklamacja towaru"));
    EXPECT_FALSE(d.edNazwa->isEnabled());
    EXPECT_TRUE(d.pnKategoria->isVisibleTo(&d));
    TDaneZwracajacego dane;
    d.Pobierz(dane);
    EXPECT_EQ(dane.Przyczyna, QStringLiteral("Reklamacja towaru"));
    // A locked field is still read: Pobierz has to return the known customer's name together with
    // the reason.
    EXPECT_EQ(dane.Nazwa, QStringLiteral("Przedsiębiorstwo Handlowe „Żuraw” Sp. z o.o."));
    zrzutZwrotu(d, "tfanulzwrot.png");
    d.SetReadOnlyKontrahent(false);
    EXPECT_TRUE(d.edNazwa->isEnabled());
    EXPECT_FALSE(d.edNIP->isVisibleTo(&d));
}

TEST_F(ZwrotParOknaTest, TheSearchFindsByThePrintedNumberOfThatDay)
{
    test::ScriptedPrompt prompt;
    // One dialog serves all cases, so the two misses after the hits also prove that a failed
    // search clears the earlier find.
    TFSzukajNrParagonuZZuverazau d(db());
    const struct
    {
        const char *name, *numer;
        // Days from today. A printed number is searched within one day, so 101 is found with -1
        // and missed with 0.
        int dni;
        qint32 znaleziony;
    } cases[] = {
        {"today's printed 100", "100", 0, 700},
        {"yesterday's printed 101", "101", -1, 701},
        {"101 is not today's", "101", 0, 0},
        {"103 is on an invoice", "103", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        d.edNr->setText(QString::fromLatin1(c.numer));
        d.deDzien->setDate(QDate::currentDate().addDays(c.dni));
        d.Szukaj();
        // The find carries the transaction number: printed 100 comes back as 700. The 0 stands for
        // no find.
        EXPECT_EQ(d.Znaleziony() ? d.Znaleziony()->Numer : 0, c.znaleziony);
        EXPECT_EQ(prompt.texts, c.znaleziony ? QStringList()
                                             : QStringList{QStringLiteral("Nie znaleziono paragonu o podanym numerze !")});
    }
    zrzutZwrotu(d, "tfszukajnrparagonu.png");
}

TEST_F(ZwrotParOknaTest, TheModuleRegistersItsThreeActions)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    ZwrotParModule().install(s);
    // The count together with the three names below proves that exactly these actions are
    // registered, so a further action must be added here as well.
    EXPECT_EQ(openers.Names().size(), 3);
    for (const char *a : {"acZwrotParagonu", "acPrzegladParagonow", "acAnulowanieDokZbiorczych"})
        EXPECT_TRUE(openers.Has(QString::fromLatin1(a))) << a;
}

} // namespace
} // namespace vask::corrections
