// The windows of the receipt printouts: the document view of a stored fuel
// receipt, the print call after a save answered through the printout-type
// dialog, and every receipt printout as a PDF with its columns whole and
// both parties on it.

#include "purchases/receipts/ui/fdokprzych.h"
#include "purchases/receipts/ui/widokwydrukuprzych.h"

#include "fuel/ui/fpztyp.h"
#include "print/txtprndocument.h"
#include "sales/edostawa.h"
#include "db/storage/managerstorageaccess.h"
#include "wydrukfixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

namespace vask::purchases::test {
namespace {

// The text is read back through the external pdftotext tool: -layout keeps the words of a row on
// one line, and the final dash sends the result to standard output. Non-breaking spaces become
// plain ones, so amounts compare with ordinary text. A tool that does not start gives an empty
// string, on which the contains checks fail.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
}

class OknaWydrukuPrzychTest : public WydrukPrzychTest
{
protected:
    void SetUp() override
    {
        WydrukPrzychTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that method, so without this check
        // the inserts would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // The fuel line of the view: 1000 l sold at 6.50.
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .IndTow = "ON", .TypPozTow = 1});
        exec(QStringLiteral(
            "insert into miary (id, nazwaskr) values (1, 'l');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, zakupnetto,"
            " vatprocent, vatsymbol, cenasprzed, jedsprzid, jedzakupuid) values"
            " (4, 1, 2, 3, 100000, 100000, 450, 4500, 2300, 1, 650, 1, 1);"
            "insert into pozmag (id, poztowid, pozdokprzychid, magazynid, iloscpoczatkowa) values (6, 2, 4, 3, 100000)"));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
    }
    void TearDown() override
    {
        // The pool was built on the address of the fixture's manager, so it goes before the base
        // class takes its own state down.
        pool.reset();
        WydrukPrzychTest::TearDown();
    }

    static void zdjecie(QWidget &w, const char *nazwa)
    {
        // Pending events are processed after show so that layout and painting are done before grab
        // copies the window.
        w.show();
        QApplication::processEvents();
        const QString path = QStringLiteral("/tmp/i109v_%1.png").arg(QString::fromLatin1(nazwa));
        EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
    }

    std::unique_ptr<db::TManagerStorageAccess> pool;
};

TEST_F(OknaWydrukuPrzychTest, TheDocumentViewShowsTheStoredReceiptReadOnly)
{
    OldObjectPtr<sales::TeDostawa> dok(new sales::TeDostawa(*pool));
    dok->InitID(kPZ);
    TfDokPrzych okno(DaneDokPrzych(*dok, db(), 0));
    zdjecie(okno, "fdokprzych");
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Przychód zewnętrzny - D"));

    QStringList pola;
    for (QLineEdit *e : okno.findChildren<QLineEdit *>()) {
        // findChildren goes through the whole tree, so line edits inside composite widgets turn up
        // too; the check is for the window's direct children.
        if (e->parent() == &okno) {
            EXPECT_TRUE(e->isReadOnly()) << e->text().toStdString();
            pola << e->text();
        }
    }
    for (const char *t : {"Hurtownia Mazur", "PZ/12/2026", "WZ/77/2026"})
        EXPECT_TRUE(pola.contains(QString::fromUtf8(t))) << t;

    QTableWidget *g = okno.Pozycje();
    ASSERT_EQ(g->rowCount(), 3);
    ASSERT_EQ(g->columnCount(), kdpLiczba);
    EXPECT_EQ(g->horizontalHeaderItem(kdpWartSprzBrutto)->text(), QStringLiteral("Wart. cenie w sprz. brutto"));
    // defaultAlignment also carries the vertical flag, so the mask leaves just the horizontal part
    // to compare.
    EXPECT_EQ(g->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Quantity 100000 and price 650 are stored in hundredths: 1000.00 times 6.50 gives 6500.00,
    // shown with a non-breaking space after the thousands. Row 2 is the position with lp 3.
    EXPECT_EQ(g->item(2, kdpWartSprzBrutto)->text(), QStringLiteral("6") + QChar(0x00A0) + QStringLiteral("500,00"));
    EXPECT_EQ(g->item(2, kdpIlosc)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(g->item(2, kdpJednMiary)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Every column is wide enough for its texts.
    for (int k = 0; k < kdpLiczba; ++k)
        for (int w = 0; w < g->rowCount(); ++w)
            EXPECT_GE(g->columnWidth(k), g->fontMetrics().horizontalAdvance(g->item(w, k)->text()))
                << k << "/" << w;

    const QList<QPushButton *> przyciski = okno.findChildren<QPushButton *>();
    ASSERT_EQ(przyciski.size(), 1);
    EXPECT_EQ(przyciski[0]->text(), QStringLiteral("Zamknij"));
    przyciski[0]->click();
    // zdjecie has shown the window before, so being invisible here is the work of the click.
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(OknaWydrukuPrzychTest, ThePrintAfterTheSaveAsksTheTypeAndPrintsOnTheProgramsPrinter)
{
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    printouts::DodajWzorcePZ(*TemplateFactory());
    int typow = 0;
    QTimer t;
    t.setInterval(10);
    int kroki = 0;
    // The print call does not return while its modal dialog is open, so the answer has to come
    // from a timer ticking in the dialog's own event loop, started before the call.
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto *dlg = dynamic_cast<TfPzTyp *>(QApplication::activeModalWidget());
        if (!dlg) {
            // Ticks without the dialog are counted over the whole test; the 501st, after about
            // five seconds at 10 ms, stops the timer.
            if (++kroki > 500)
                t.stop();
            return;
        }
        ++typow;
        const QList<QRadioButton *> r = dlg->findChildren<QRadioButton *>();
        if (r.size() == 3)
            r[2]->setChecked(true); // "księgowość"
        dlg->accept();
    });
    t.start();
    EXPECT_EQ(DrukujDokumentPrzychodu(nullptr, kPZ, 5, false), 0) << TemplatePrinter()->LastError().toStdString();
    // A PN is printed without the dialog (its rows are read from the main
    // session, which this test has not).
    EXPECT_EQ(DrukujDokumentPrzychodu(nullptr, kPN, 19), 0);
    t.stop();
    DonePrintManager();
    // Two print calls but one dialog: a PN that asked for the type would make it 2.
    EXPECT_EQ(typow, 1);
    ASSERT_EQ(druk.Wydruki.size(), 2u);
    // The accounting layout: purchase prices and VAT columns per position.
    EXPECT_TRUE(druk.Wydruki[0].Tekst.contains(QStringLiteral("Kwota VAT"))) << druk.Wydruki[0].Tekst.toStdString();
    EXPECT_FALSE(druk.Wydruki[0].Tekst.contains(QStringLiteral("DUPLIKAT")));
}

TEST_F(OknaWydrukuPrzychTest, EveryReceiptPrintoutKeepsItsColumnsAndBothPartiesInItsPdf)
{
    struct Przypadek
    {
        const char *nazwa;
        int typ;
        qint32 dok;
        int typDok;
    };
    for (const Przypadek &p : {Przypadek{"pz33", 0, kPZ, 5}, Przypadek{"pz34", 1, kPZ, 5}, Przypadek{"pz35", 2, kPZ, 5},
                               Przypadek{"pn185", 0, kPN, 19}}) {
        SCOPED_TRACE(p.nazwa);
        // The list is emptied for each case so that the size check and index 0 below refer to this
        // printout alone.
        druk.Wydruki.clear();
        struct Widok : IWidokWydrukuPrzych
        {
            int typ = 0;
            // The answer comes straight from the case table, so no dialog opens and no timer is
            // needed.
            int WybierzTypWydruku() override { return typ; }
            void PokazPodglad(const QString &, const QString &) override {}
        } widok;
        widok.typ = p.typ;
        TWydrukDokPrzych(widok, srodowisko()).DrukujDokument(p.dok, p.typDok);
        ASSERT_EQ(druk.Wydruki.size(), 1u);
        const QString prt = dir.filePath(QString::fromLatin1(p.nazwa) + QStringLiteral(".PRT"));
        {
            // The inner block closes the file before the conversion opens it; otherwise buffered
            // text could be missing from the PDF.
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(druk.Wydruki[0].Tekst, CodePage::Windows1250));
        }
        const QString pdf = QStringLiteral("/tmp/i109v_%1.pdf").arg(QString::fromLatin1(p.nazwa));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        const QString tekst = pdfText(pdf);
        // The issuing station, and the supplier on a receipt from one.
        EXPECT_TRUE(tekst.contains(QStringLiteral("Stacja Kos"))) << tekst.toStdString();
        if (p.typDok == 5) {
            EXPECT_TRUE(tekst.contains(QStringLiteral("Hurtownia Mazur"))) << tekst.toStdString();
        }
        // The last word of every line of the printout is on the page.
        for (const QString &linia : druk.Wydruki[0].Tekst.split(QLatin1Char('\n'))) {
            // The last word stands furthest right and is the first to go when a line is cut.
            // Non-breaking spaces are split as in pdfText, so an amount such as 6 500,00 is looked
            // for as 500,00. The copy is needed since replace changes the string in place.
            const QStringList slowa = QString(linia).replace(QChar(0x00A0), QLatin1Char(' '))
                                          .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (!slowa.isEmpty()) {
                EXPECT_TRUE(tekst.contains(slowa.back())) << slowa.back().toStdString();
            }
        }
    }
}

} // namespace
} // namespace vask::purchases::test
