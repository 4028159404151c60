// The demo station on paper, read back with pdftotext: the invoice of two
// receipts written by "Zapisz do PDF"'s path (TPDFsupport::ZapiszPlik through
// the issue documents' template), and a station's day (an invoice from
// receipts, a collective invoice of a credit customer's WZ, a KP, a fuel
// delivery PZ) printed on a workstation with no printer configured, each
// through the program's preview and its PDF export.
#include "demo/demostation.h"

#include "demoinvoice.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/settings/sessionprovider.h"
#include "core/util/currency.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "invoicing/pdfsupport.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "cash/ckpkw.h"
#include "printouts/fvkor.h"
#include "printouts/kpkw.h"
#include "printouts/ptdrozch.h"
#include "printouts/pz.h"
#include "print/printers.h"
#include "print/printfactory.h"
#include "print/txtprndocument.h"
#include "print/ui/txtprnpreview.h"
#include "fuel/fakedostawa.h"
#include "support/builders.h"

#include "core/log/debugut.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "invoicing/dmfakturwz.h"
#include "sales/dokrozchdruk.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// The "-" sends the text to standard output, and "-layout" keeps columns side by side as on the
// page. If the tool is missing or gives nothing, the result is empty and the caller's contains()
// checks fail.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Sets up the program's global state that printing relies on: registry access, database manager,
// print manager and the templates' sessions and clocks. These globals refer to members of the
// fixture and to its database, so TearDown clears them before either goes away. A test that needs
// another template adds it itself, as the correction test does.
class DemoPdfTest : public test::NewStationDatabaseTest
{
protected:
    void SetUp() override
    {
        NewStationDatabaseTest::SetUp();
        // A failed ASSERT in the base class leaves just that function, so without this check the
        // set-up would go on without a database.
        if (HasFatalFailure())
            return;
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before the move hands ownership to the global. It stays
        // usable until TearDown sets the global to null.
        reg = r.get();
        SetGlobalRegAccess(std::move(r));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(dir.isValid());
        // Has to come before the templates are added: they go into TemplateFactory(), which is
        // checked for null right after this.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        ASSERT_NE(TemplateFactory(), nullptr);
        printouts::DodajWzorcePTDRozch(*TemplateFactory());
        printouts::UstawSrodowiskoPTDRozch(db(), &clock);
        printouts::DodajWzorceKPKW(*TemplateFactory());
        printouts::SetKPKWSession(db());
        printouts::SetKPKWClock(&clock);
        printouts::DodajWzorcePZ(*TemplateFactory());
        printouts::SetPZSession(db());
        printouts::SetPZClock(&clock);
    }
    void TearDown() override
    {
        // The sessions and clocks are detached first, then the print manager, the database manager
        // and the registry go, and the base class's database comes last, after what uses it.
        printouts::UstawSrodowiskoPTDRozch(QSqlDatabase(), nullptr);
        printouts::SetKPKWSession(QSqlDatabase());
        printouts::SetKPKWClock(nullptr);
        printouts::SetPZSession(QSqlDatabase());
        printouts::SetPZClock(nullptr);
        DonePrintManager();
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        NewStationDatabaseTest::TearDown();
    }

    // Five days of 60 transactions up to 16 December 2026.
    bool fill(demo::DemoSummary &s, QString &error)
    {
        demo::DemoOptions o;
        // A fixed seed, number of days and last day keep the generated station the same from run
        // to run.
        o.seed = 63;
        o.days = 5;
        o.transactionsPerDay = 60;
        o.lastDay = QDate(2026, 12, 16);
        o.clock = &clock;
        return demo::FillDemoStation(db(), o, s, error);
    }

    TRegAccess *reg = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Noon on the day after the last generated day, so documents made by the tests carry a date of
    // their own, 17 December, after the filled days.
    test::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};
};

} // namespace

// Goes through the whole path: fill the station, invoice two receipts, save the PDF, read it back.
// The expected values come from the database row and from the receipts, not from the PDF code.
TEST_F(DemoPdfTest, TheInvoiceOfTwoReceiptsIsSavedAsAPdfWithTheBuyersNipAndItsGrossTotal)
{
    demo::DemoSummary s;
    QString error;
    ASSERT_TRUE(fill(s, error)) << error.toStdString();
    test::DemoInvoice inv;
    ASSERT_TRUE(test::InvoiceTwoDemoReceipts(db(), s.from, s.to, clock, inv, error)) << error.toStdString();

    db::SqlQuery q(db(), QStringLiteral("select nrdok, typtransakcji, razemwartosc from nagldokrozch where id = :id"));
    q.bind(QStringLiteral(":id"), inv.id);
    ASSERT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
    const QString nrDok = q.text(0);
    const Currency gross = Currency::fromHundredths(q.integer(2));
    // The invoice must come to exactly the sum of its receipts; a grosz gained or lost in
    // recomputing VAT would fail here.
    EXPECT_EQ(gross, inv.firstValue + inv.secondValue);

    invoicing::TPDFsupport pdf(reg, reg);
    const QString cel = dir.filePath(QStringLiteral("pdf"));
    const QStringList pliki = pdf.ZapiszPlik(inv.id, nrDok, q.text(1), 0, 0, 0, false, false, QString(), cel,
                                             QStringLiteral("admin"), 1, 0);
    // Checked before pliki[0] is used, since indexing an empty list is not allowed.
    ASSERT_EQ(pliki.size(), 1);
    // pdftotext gives the no-break space of the thousands as a blank.
    const QString t = pdfText(pliki[0]).replace(QChar(0x00A0), QLatin1Char(' '));
    EXPECT_TRUE(t.contains(inv.nip)) << inv.nip.toStdString() << " not in:\n" << t.toStdString();
    // The expected amount gets the same replacement as the page text. Otherwise a total of a
    // thousand or more, such as 1 234,50, could differ in the kind of blank alone.
    const QString total = FormatGroszeAsZl(Currency::fromInt(q.integer(2))).replace(QChar(0x00A0), QLatin1Char(' '));
    EXPECT_TRUE(t.contains(total)) << total.toStdString() << " not in:\n" << t.toStdString();
}

namespace {

// Runs of blanks as one, so that a line of the print file is found in
// pdftotext's layout whatever the spacing it gives.
QString collapsed(QString t)
{
    // simplified() treats line ends as blanks too and trims both ends, so a whole page becomes one
    // line: "  1  ON   12,50" turns into "1 ON 12,50". A text broken over two lines of one column
    // is therefore found as well.
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    return t.simplified();
}

// A printout as the user got it: the print file the preview showed and the
// text of the PDF it saved.
struct Paper
{
    QString notice;
    // Kept with its line ends and spacing, because positionsWhole splits it into lines and
    // recognises rows by their indent. The PDF text beside it is already collapsed.
    QString prt;
    QString pdf;
};

} // namespace

// Prints four documents in a row: the invoice from receipts, the collective invoice, the KP and
// the PZ. The order matters, as the KP pays the collective invoice. Each printout reaches the test
// through the replaced preview shower, which appends it to papers; the lambdas then compare it
// with values read from the database.
TEST_F(DemoPdfTest, TheStationsDayIsPrintedWithItsSellerBuyersAndTotalsEveryColumnWhole)
{
    demo::DemoSummary s;
    QString error;
    ASSERT_TRUE(fill(s, error)) << error.toStdString();
    // Every printout is checked for the seller's name and NIP, so a station without them would
    // fail at each document instead of once here.
    ASSERT_TRUE(s.sellerFilled);
    const QString seller = QStringLiteral("Stacja Paliw Pod Wawelem Sp. z o.o.");
    const QString sellerNip = QStringLiteral("677-312-45-81");

    // No printer configured: what is printed goes to the program's preview,
    // which is told why and saves it as a PDF with "Zapisz jako PDF".
    TVaskPrinters none;
    // The factory holds the address of the local printer set-up, and globals point at both. They
    // are reset at the end of the test, before these objects are destroyed.
    TVaskPrintFactory factory(&none);
    factory.SetLog([](const QString &) {});
    SetPrinterSetup(&none);
    SetPrintFactory(&factory);
    // Clears the handler and keeps the previous one, which is put back at the end;
    // InstallUnprintedPreview then sets the one under test.
    const TUnprintedHandler handler = SetUnprintedHandler({});
    InstallUnprintedPreview();
    QList<Paper> papers;
    // Replaces the showing of the preview window, so nothing waits for a user. The preview object
    // is still the program's own, built with the same title, file and printer and asked to save
    // the PDF itself.
    const TTxtPrnPreviewShower shower = SetTxtPrnPreviewShower(
        [&](const QString &title, const QString &file, const TTxtPrnOptions &options, const QString &printer) {
            TfTxtPrnPreview preview(nullptr, title, file, printer);
            preview.PokazKomunikat(options.Komunikat);
            // The count of papers so far names the file: 0.pdf for the first printout, 1.pdf for
            // the next, so none overwrites another.
            const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(papers.size()));
            EXPECT_TRUE(preview.ZapiszJakoPDF(pdf));
            papers.append({options.Komunikat, ReadTxtPrn(file), collapsed(pdfText(pdf))});
        });
    // Prints one document and returns what the preview received. WinPrint gives back a status, 0
    // for success; the paper itself arrives as a side effect in papers.
    auto print = [&](quint16 id, void *record, const char *title) -> Paper {
        // Exactly one new paper is expected. Without the comparison a document that never reached
        // the preview would be judged by the previous one's text, or back() would be called on an
        // empty list.
        const qsizetype before = papers.size();
        EXPECT_EQ(TemplatePrinter()->WinPrint(id, record, 1, QString(), QString::fromUtf8(title)), 0)
            << title << ": " << TemplatePrinter()->LastError().toStdString();
        if (papers.size() != before + 1) {
            // ASSERT_* cannot be used in a function that returns a value, so the failure is
            // recorded by hand and an empty Paper is returned.
            ADD_FAILURE() << title << ": not shown";
            return {};
        }
        const Paper p = papers.back();
        EXPECT_TRUE(p.notice.startsWith(QStringLiteral("Nie skonfigurowano drukarki wydruków."))) << p.notice.toStdString();
        for (const QString &t : {seller, sellerNip})
            EXPECT_TRUE(p.pdf.contains(t)) << title << ": " << t.toStdString() << " not in:\n" << p.pdf.toStdString();
        return p;
    };
    // The text is collapsed in the same way as the page, so rows padded with blanks in the print
    // file can be compared with it.
    auto has = [](const Paper &p, const QString &text, const char *what) {
        EXPECT_TRUE(p.pdf.contains(collapsed(text))) << what << ": " << text.toStdString() << " not in:\n"
                                                     << p.pdf.toStdString();
    };
    auto money = [](qint64 hundredths) { return FormatGroszeAsZl(Currency::fromInt(hundredths)); };
    // Every position row of an invoice and its net line, as the print file
    // has them, whole on the page: the net value and the discount with them.
    auto positionsWhole = [&](const Paper &p, const char *what) {
        int rows = 0;
        // The first pattern takes a number after one to three blanks and followed by a blank, the
        // second an indented "nt.j.". So "  1 Olej" is a position row, while a number behind four
        // blanks is not.
        static const QRegularExpression row(QStringLiteral("^\\s{1,3}\\d+ |^\\s+nt\\.j\\."));
        for (const QString &line : p.prt.split(QLatin1Char('\n')))
            if (row.match(line).hasMatch()) {
                ++rows;
                has(p, line, what);
            }
        // Without this a print file in which no row matched would pass with nothing compared.
        EXPECT_GT(rows, 0) << what << ": no positions in\n" << p.prt.toStdString();
    };
    // Returns the query standing on the document's row. The callers read it by position: 0 to 2
    // choose the template, 3 to 5 are the buyer's name, NIP and gross total.
    auto header = [&](qint32 id) {
        db::SqlQuery q(db(), QStringLiteral("select typdok, typtransakcji, standokumentu, kontrahnazwa, nip, razemwartosc "
                                            "from nagldokrozch where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        EXPECT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
        return q;
    };
    auto invoice = [&](qint32 id, const char *what) {
        db::SqlQuery h = header(id);
        // The template follows from the document's own type, transaction and state, as stored, so
        // the test does not fix its number.
        const quint16 tpl = sales::RodzajWydrukuDokRozch(qint32(h.integer(0)), h.text(1), h.integer(2), false, false);
        sales::TPTDRozchParams params;
        params.DokID = id;
        const Paper p = print(tpl, &params, what);
        has(p, h.text(3), what);
        has(p, h.text(4), what);
        has(p, money(h.integer(5)), what);
        positionsWhole(p, what);
    };

    // An invoice of two receipts given one firm's NIP.
    test::DemoInvoice fromReceipts;
    ASSERT_TRUE(test::InvoiceTwoDemoReceipts(db(), s.from, s.to, clock, fromReceipts, error)) << error.toStdString();
    invoice(fromReceipts.id, "faktura do paragonów");

    // "Fakturowanie WZ" today: a credit customer's WZ of the run on one invoice.
    db::SqlQuery credit(db(), QStringLiteral("select k.id, count(*) from kontrahent k join nagldokrozch n on n.kontrahid = k.id "
                                             "where n.typdok = 3 and coalesce(n.standokumentu, 0) = 0 group by 1 order by 2 desc, 1 "
                                             "limit 1"));
    // The customer with the most WZ in state 0 comes first, then the lowest id. With customer 4
    // having two such WZ, and 7 and 9 three each, 7 is taken. A customer with several makes the
    // invoice truly collective.
    ASSERT_TRUE(credit.exec() && credit.next()) << "no credit customer's WZ";
    const qint32 customer = qint32(credit.integer(0));
    auto count = [this](const QString &sql) {
        db::SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
        return q.integer(0);
    };
    const qint32 admin = qint32(count(QStringLiteral("select id from uzytkownik where identyfikator = 'admin'")));
    {
        invoicing::TFakturWZSrodowisko e;
        e.GlownaSesja = db();
        e.Parametry = database().params();
        e.Zegar = &clock;
        e.VeloxFlotaWlaczona = false;
        e.FakturowacNaStacji = false;
        e.DoCentraliWZTylkoKontrahVeloxFlota = false;
        e.UzytkownikID = admin;
        e.KasaID = 1;
        invoicing::TdmFakturWZ wz(e);
        // The date passed is the midnight that ends today, 18 December 00:00 on this clock. The
        // result 1 is the one invoice expected for the one customer.
        EXPECT_EQ(wz.FakturujKontrah({customer}, false, QDateTime(clock.now().date().addDays(1), QTime(0, 0))), 1);
    }
    db::SqlQuery made(db(), QStringLiteral("select max(id) from nagldokrozch where typdok = 1 and kontrahid = :k"));
    made.bind(QStringLiteral(":k"), customer);
    // max() returns a row even when there is no invoice, so the value itself has to be above zero.
    ASSERT_TRUE(made.exec() && made.next() && made.integer(0) > 0) << "no invoice of the WZ";
    // After invoicing, no WZ of this customer may be left without bit 8 in standokumentu.
    EXPECT_EQ(count(QStringLiteral("select count(*) from nagldokrozch where typdok = 3 and kontrahid = %1 and "
                                   "standokumentu & 8 = 0").arg(customer)),
              0);
    const qint32 collective = qint32(made.integer(0));
    invoice(collective, "faktura zbiorcza do WZ");
    // Read back from the invoice, so the KP's header, its position and the expected text on paper
    // share one amount.
    const qint64 collectiveGross = count(QStringLiteral("select razemwartosc from nagldokrozch where id = %1").arg(collective));

    // A KP: the credit customer pays the invoice in cash.
    db::SqlQuery firm(db(), QStringLiteral("select nazwa, nip, kodpoczt, miejscowosc, ulicanumer from kontrahent where id = :k"));
    firm.bind(QStringLiteral(":k"), customer);
    ASSERT_TRUE(firm.exec() && firm.next());
    const db::TRecNaglDokKasa kp = test::addCashHeader(
        db(), {.NrDok = QStringLiteral("KP/1/2026"), .TypDok = 9, .Data = clock.now(), .KontrahID = customer,
               .KontrahNazwa = firm.text(0), .NIP = firm.text(1), .KodPoczt = firm.text(2), .Miejscowosc = firm.text(3),
               .UlicaNr = firm.text(4), .UzytkownikId = admin, .KwotaRazem = qint32(collectiveGross),
               .RodzajTransakcji = QStringLiteral("K"), .KasaID = 1});
    // The position names the collective invoice as the document it settles, by id and by type 1.
    test::addCashPosition(db(), {.NaglDokID = kp.ID, .Nazwa = QStringLiteral("Wpłata za fakturę"),
                                 .Kwota = qint32(collectiveGross), .DotyczyDokID = collective, .DotyczyTypDokID = 1});
    cash::TParamWydrukuKPKW kpParams{kp.ID, true, 57};
    const Paper kpPaper = print(39, &kpParams, "KP");
    // Just the first 30 characters of the name are required, so a longer name need not appear in
    // full on the KP. The amount is looked for without its " zł".
    has(kpPaper, firm.text(0).left(30), "KP");
    has(kpPaper, money(collectiveGross).remove(QStringLiteral(" zł")), "KP");

    // A fuel delivery into the first tank from the fuel supplier, printed on
    // the manager's wide receipt.
    db::SqlQuery tank(db(), QStringLiteral("select z.id, z.magazynid, z.poztowid, z.stanakt, z.stanmax from zbiornik z "
                                           "order by z.id limit 1"));
    ASSERT_TRUE(tank.exec() && tank.next());
    db::SqlQuery supplier(db(), QStringLiteral("select id, nazwa, nip from kontrahent where rodzaj = 1 order by id limit 1"));
    ASSERT_TRUE(supplier.exec() && supplier.next());
    qint32 pzId = 0;
    {
        ScopedLogState logState(&clock);
        db::ResetDokNrSettings();
        db::TManagerStorageAccess pool(&manager);
        auto gen = db::TDokNrGen::CreateSession(db(), &clock);
        // What the environment points to is declared before delivery, so it is destroyed after it,
        // when the block ends.
        fuel::FakeCentrala centrala;
        fuel::TDostawaPaliwaSrodowisko e;
        e.Manager = &manager;
        e.Pool = &pool;
        e.Sesja = db();
        e.Globalne = reg;
        e.Zegar = &clock;
        e.NrGen = gen.get();
        e.Centrala = &centrala;
        e.TerminalID = 1;
        e.UzytkownikID = admin;
        // Called by the delivery logic with the id of the written PZ, so the printing happens
        // inside Zatwierdz and not after it. It uses the wide form whatever template is asked for,
        // and returns 0 to report success.
        e.Drukuj = [&](quint16 szablon, qint32 id) {
            printouts::TParamWydrukuPZ p{id, 0, printouts::WydrukPZ2};
            (void)szablon;
            const Paper pz = print(printouts::WydrukPZ2, &p, "PZ");
            has(pz, supplier.text(1), "PZ");
            has(pz, supplier.text(2), "PZ");
            return 0;
        };
        auto widok = std::make_unique<fuel::FakeWidok>();
        widok->dostawca = qint32(supplier.integer(0));
        widok->wpisy.push_back({true, "5000", "5,10", {}});
        // Taken before the move, since delivery owns the window from then on. It is good for as
        // long as delivery lives and is used to show the logic's messages if approval fails.
        fuel::FakeWidok *w = widok.get();
        fuel::TModDostawaPaliwa delivery(e, std::move(widok), 0);
        delivery.Uruchom();
        fuel::TZbiornikDostawy z;
        z.ZbiornikID = qint32(tank.integer(0));
        z.MagazynID = qint32(tank.integer(1));
        z.PozTowID = qint32(tank.integer(2));
        // Amounts come from the database as whole numbers and are turned into Currency without
        // passing through floating point.
        z.StanAkt = Currency::fromInt(tank.integer(3));
        z.StanMax = Currency::fromInt(tank.integer(4));
        delivery.DodajNapelnienie(z, {}, {});
        fuel::TDaneNaglowka n;
        n.Rodzaj = fuel::RodzajDost::Dostawa;
        n.NrWzDost = QStringLiteral("WZ/5512/2026");
        n.NrZap = QStringLiteral("SENT20261217123456");
        n.DataWyst = clock.now().date();
        n.TerminPl = clock.now().date().addDays(14);
        ASSERT_TRUE(delivery.Zatwierdz(n)) << w->komunikaty.join(QStringLiteral(" / ")).toStdString();
        // Has to be read here, because delivery ends with this block, while pzId is declared
        // outside it.
        pzId = delivery.ZapisanyNaglID();
        db::ResetDokNrSettings();
    }
    ASSERT_GT(pzId, 0);
    // Two invoices, a KP and a PZ. This also proves that the print callback ran, as pzId alone
    // would not show it.
    ASSERT_EQ(papers.size(), 4);
    // 5,10 zł a litre net: 25 500,00 net, at 23 % VAT 31 365,00 gross.
    has(papers.back(), QStringLiteral("31 365,00"), "PZ");

    // The globals get back their former shower and handler, and let go of the factory and printer
    // set-up, which are locals of this test.
    SetTxtPrnPreviewShower(shower);
    SetUnprintedHandler(handler);
    SetPrintFactory(nullptr);
    SetPrinterSetup(nullptr);
}

// The morning's price correction of a credit customer's WZ printed through
// the correction's template: the one changed line, seller and buyer, whole
// on the page.
TEST_F(DemoPdfTest, TheWzsPriceCorrectionPrintsItsChangedLineWithSellerAndBuyer)
{
    demo::DemoSummary s;
    QString error;
    ASSERT_TRUE(fill(s, error)) << error.toStdString();
    // Guards the test's input: without a correction in the filled station there would be nothing
    // to print.
    ASSERT_GE(s.corrections, 1);
    printouts::DodajWzorceFVKor(*TemplateFactory());
    // k is the correction (typdok 29) and w the WZ it refers to through dotyczydokid, whose number
    // the printout must quote. The lowest id makes the choice repeatable.
    db::SqlQuery q(db(), QStringLiteral("select k.id, k.kontrahnazwa, w.nrdok from nagldokrozch k "
                                        "join nagldokrozch w on w.id = k.dotyczydokid where k.typdok = 29 "
                                        "order by k.id limit 1"));
    ASSERT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
    sales::TPTDRozchParams params;
    params.DokID = qint32(q.integer(QStringLiteral("id")));
    QString file = dir.filePath(QStringLiteral("korekta.prt"));
    // Written straight to a print file, so this test needs neither a printer set-up nor the
    // preview.
    ASSERT_EQ(TemplatePrinter()->PrintToFile(42, &params, file, QString()), 0) << TemplatePrinter()->LastError().toStdString();
    const QString prt = ReadTxtPrn(file);
    // One "przed:" stands for one changed line. More of them would mean that unchanged lines were
    // printed as well.
    EXPECT_EQ(prt.count(QStringLiteral("przed:")), 1) << prt.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("korekta.pdf"));
    ASSERT_TRUE(PDFNoWindow(file, pdf));
    // The layout is not collapsed here, so each part below has to stand on one line with single
    // blanks, just as written.
    const QString t = pdfText(pdf).replace(QChar(0x00A0), QLatin1Char(' '));
    for (const QString &part : {QStringLiteral("Stacja Paliw Pod Wawelem Sp. z o.o."), q.text(QStringLiteral("kontrahnazwa")),
                                QStringLiteral("Korekta dotyczy nr ") + q.text(QStringLiteral("nrdok")),
                                QStringLiteral("Do zwrotu:")})
        EXPECT_TRUE(t.contains(part)) << part.toStdString() << " not in:\n" << t.toStdString();
}
