// The sales ranking (template 162): its query's four parts, both orders,
// the fields and totals, against a golden file and as a PDF; the dialog and
// its opener.

#include "reports/ranking/rankingmat.h"
#include "reports/ranking/ui/frankingsprzmat.h"

#include "core/ui/actionopeners.h"
#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/report/reportui.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QTimeEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Expects ISO text with date and time; text that does not parse gives an invalid QDateTime.
QDateTime chwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// March 2024: diesel at cost, coffee with a margin (besides an invoice
// corrected to nothing and a receipt cancelled in April for its March sale),
// water from a batch of no cost, a hot dog without any batch; outside:
// an invoice to receipts (no position) and a sale in April.
class RankingTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // Stops here when the base SetUp failed, since its ASSERTs do not leave this function.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRankingMat();
        RankingEnv().db = db();
        RankingEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno@NIP 775-000-11-22"); },
                             [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // The sale units 1 and 2 given to the goods are the miary rows inserted below.
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ON"), .JednSprzedID = 1, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa latte"), .JednSprzedID = 2, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Hot-dog"), .JednSprzedID = 2, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("Woda mineralna"), .JednSprzedID = 2, .TypPozTow = 2});
        // Diesel quantities and all amounts are in hundredths: 5000 is 50 l and 30750 gross at 23
        // % is 250.00 net. Row 21 brings invoice row 11 down to zero, and document 4 cancels
        // receipt 777 of 8 March although it is dated April. Row 22 refers to a row 999 that does
        // not exist and adds nothing. Of the coffee only transaction 6 is left: 3 pieces, 18.45
        // gross, 15.00 net. Its batch costs 24 / 12 = 2.00 a piece; a cost taken from cenajed 9900
        // would stand out at once.
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'litr', 'l'), (2, 'sztuka', 'szt');"
            // Diesel 5.00 a litre, coffee 2.00 a piece by the corrected value,
            // water of no cost.
            "insert into pozdokprzych (id, poztowid, zakupnetto, iloscpoksprz, cenajed, ilosc, iloscsprz) values "
            "(1, 10, 5000, 1000, 0, 0, 0), (2, 11, 24, 12, 9900, 1, 12), (3, 13, 0, 0, 0, 0, 0);"
            "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 10, 1), (201, 11, 2), (301, 13, 3);"
            "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values "
            "(1, 1, 11, '2024-03-05 10:00', 1, 2), (2, 2, 10, '2024-03-06 07:00', 12, 5000),"
            "(3, 3, 12, '2024-03-06 07:05', 12, 1), (4, 777, 11, '2024-03-08 09:00', 31, 2),"
            "(5, 5, 13, '2024-03-09 12:00', 12, 4), (6, 6, 11, '2024-03-09 12:30', 12, 3),"
            "(7, 7, 11, '2024-04-01 08:00', 12, 5);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
            "(1, 1, 201, 2), (2, 2, 101, 5000), (3, 4, 201, 2), (4, 5, 301, 4), (5, 6, 201, 3), (6, 7, 201, 5);"
            "insert into nagldokrozch (id, typdok, dotyczytypdok, data, datasprzedazy, nrtransakcji) values "
            "(1, 1, 0, '2024-03-05 10:00', '2024-03-05 10:00', 1), (2, 10, 0, '2024-03-07 11:00', null, 0),"
            "(3, 1, 12, '2024-03-09 13:00', null, 0), (4, 17, 0, '2024-04-02 08:00', '2024-03-08 09:00', 777);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, kwota, vatwartproc, dodid) values "
            "(11, 1, 1, 11, 2, 1230, 2300, 0), (21, 2, 0, 11, 0, 0, 2300, 11), (22, 2, 0, 11, 1, 615, 2300, 999),"
            "(31, 0, 2, 10, 5000, 30750, 2300, 0), (32, 0, 3, 12, 1, 615, 2300, 0), (33, 0, 4, 11, 2, 1230, 2300, 0),"
            "(34, 0, 5, 13, 4, 492, 2300, 0), (35, 0, 6, 11, 3, 1845, 2300, 0),"
            "(37, 0, 7, 11, 5, 3075, 2300, 0)"));
    }
    void TearDown() override
    {
        // Cleared first, because the global environment keeps the database and a pointer to the
        // fixture's clock.
        RankingEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QString wydruk(int sort, const char *od = "2024-03-01T00:00:00", const char *do_ = "2024-03-31T23:59:59")
    {
        TPTSRankingSprzMat p{chwila(od), chwila(do_), sort};
        plik = katalog.filePath(QStringLiteral("ranking%1.PRT").arg(sort));
        // Removes the result of an earlier run with the same order, so that a failed print cannot
        // pass by being read from an old file.
        QFile::remove(plik);
        EXPECT_EQ(TemplatePrinter()->PrintToFile(kRankingMat, &p, plik, QString()), 0) << TemplatePrinter()->LastError().toStdString();
        QFile f(plik);
        QString t = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        // The file has Windows line ends; with plain ones it can be split into lines and compared
        // with the golden text. If it could not be opened, the text is empty.
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    // The ranking lines: name, quantity, net, cost, margin, mark-up.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        // Counts the rules passed. The ranking stands between the first and the second; after the
        // second only the line starting with "Razem" is taken. The column heads come before the
        // first rule and the footer after the second, so neither gets in.
        int kreski = 0;
        for (const QString &l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----"))) {
                ++kreski;
                continue;
            }
            if ((kreski == 1 || (kreski == 2 && l.startsWith(QStringLiteral("Razem")))) && !l.trimmed().isEmpty())
                out << l.simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

void porownaj(const QString &tekst, const char *nazwa)
{
    const QString sciezka = QStringLiteral(VASK_REPORTS_GOLDEN "/") + QString::fromLatin1(nazwa) + QStringLiteral(".txt");
    QFile f(sciezka);
    // It is enough that the variable is set, even to nothing: the golden file is then rewritten
    // from the present printout and nothing is compared.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tekst.toUtf8());
        return;
    }
    // An ASSERT ends only this function, so the calling test goes on with its next case.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    EXPECT_EQ(tekst.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

TEST_F(RankingTest, ByQuantityAndByMarkUp)
{
    // Order 0 goes by quantity, from 50 down to 1, whatever the unit. Order 1 goes by mark-up:
    // coffee has (15 - 6) / 6 = 150 %, water without cost 100 % and diesel 0 %. The hot dog prints
    // 100 % as well but stands above the coffee, so the printed figure alone does not give the
    // order.
    const struct
    {
        int sort;
        const char *golden;
        QStringList lines;
    } cases[] = {
        {0, "162_ranking_ilosc",
         {QStringLiteral("1 Olej napędowy ON 50,0000 l 250,00 250,0000 0,0000 0,0000"),
          QStringLiteral("2 Woda mineralna 4,0000 szt 4,00 0,0000 4,0000 100,0000"),
          QStringLiteral("3 Kawa latte 3,0000 szt 15,00 6,0000 9,0000 150,0000"),
          QStringLiteral("4 Hot-dog 1,0000 szt 5,00 0,0000 5,0000 100,0000")}},
        // No batch at all ranks first, cost 0 as 100 %.
        {1, "162_ranking_narzut",
         {QStringLiteral("1 Hot-dog 1,0000 szt 5,00 0,0000 5,0000 100,0000"),
          QStringLiteral("2 Kawa latte 3,0000 szt 15,00 6,0000 9,0000 150,0000"),
          QStringLiteral("3 Woda mineralna 4,0000 szt 4,00 0,0000 4,0000 100,0000"),
          QStringLiteral("4 Olej napędowy ON 50,0000 l 250,00 250,0000 0,0000 0,0000")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sort);
        const QString t = wydruk(c.sort);
        // The first four lines are the goods and the fifth is the total: 250 + 4 + 15 + 5 = 274
        // net, 250 + 6 = 256 cost, 18 margin. The total must not depend on the order. value(4)
        // gives an empty text when the line is missing, so the test fails instead of crashing.
        EXPECT_EQ(linie(t).mid(0, 4).join('\n').toStdString(), c.lines.join('\n').toStdString()) << t.toStdString();
        EXPECT_EQ(linie(t).value(4).toStdString(), "Razem: 274,00 256,0000 18,0000");
        EXPECT_TRUE(t.contains(QStringLiteral("Stacja Pod Lipą"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 03.04.2024")));
        EXPECT_TRUE(t.contains(QStringLiteral("od 2024.03.01 00:00")));
        EXPECT_TRUE(t.contains(QStringLiteral("do 2024.03.31 23:59")));
        EXPECT_TRUE(t.contains(QStringLiteral("Sporządził: Anna Żak")));
        porownaj(t, c.golden);
    }
}

TEST_F(RankingTest, NoSalesPrintOneEmptyLine)
{
    // A period before all sales. One numbered line is still printed, with name and unit blank and
    // so swallowed by simplified(). Its mark-up is 100 because a cost of 0 counts as 100 %.
    const QString t = wydruk(0, "2023-01-01T00:00:00", "2023-01-31T23:59:59");
    EXPECT_EQ(linie(t).join('\n').toStdString(), "1 0,0000 0,00 0,0000 0,0000 100,0000\nRazem: 0,00 0,0000 0,0000")
        << t.toStdString();
}

QString pdfTekst(const QString &file)
{
    QProcess p;
    // Runs the external pdftotext: -layout keeps the columns of a row on one line and the last "-"
    // sends the text to standard output. If the tool is not installed the result is empty and the
    // searches in the test fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(RankingTest, AsPdfEveryColumnWhole)
{
    // Called for the file it leaves in plik, which is then turned into the PDF; the text is not
    // needed.
    wydruk(0);
    const QString pdf = katalog.filePath(QStringLiteral("ranking.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/162_ranking.pdf"));
    const QString t = pdfTekst(pdf).simplified();
    for (const char *s : {"Narzut %", "Olej napędowy ON 50,0000 l 250,00 250,0000 0,0000 0,0000",
                          "Razem: 274,00 256,0000 18,0000", "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Stands in for the main window and catches the dialog that the opener would show, so the test can
// work on it without anything on the screen.
class RankingHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &) override { return false; }
    // The cast gives null for a window of another class, which the test then reports as no window
    // at all.
    void showWindow(QObject *w, const QString &, bool) override { okno = qobject_cast<TfRankingSprzMat *>(w); }
    QWidget main;
    TfRankingSprzMat *okno = nullptr;
};

TEST_F(RankingTest, DialogHandsThePeriodAndTheOrder)
{
    test::RecordedOpeners openers;
    RegisterRankingOpeners(openers);
    ASSERT_TRUE(openers.Has(QStringLiteral("acRankingSprzMat")));
    RankingHost host;
    ActionCall call{QStringLiteral("acRankingSprzMat"), 0, host};
    // Looks up the opener recorded for the action and runs it as the menu would; it must hand its
    // window to host.showWindow before it returns.
    openers.Of(call.action)(call);
    ASSERT_NE(host.okno, nullptr);
    TfRankingSprzMat &d = *host.okno;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ranking sprzedaży"));
    EXPECT_EQ(d.rgSort->checkedId(), 0);
    // The button ids are the order values themselves, so a click on button 1 must come back as
    // Sort 1 in the record.
    d.rgSort->button(1)->click();
    d.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/ranking_dialog.png"));
    void *rec = nullptr;
    quint16 id = 0;
    // The record is filled from the dialog's present state, so the click has to come before this
    // call.
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kRankingMat);
    const auto *p = static_cast<const TPTSRankingSprzMat *>(rec);
    EXPECT_EQ(p->Sort, 1);
    EXPECT_EQ(p->DataOd, d.DataOd());
    EXPECT_EQ(p->DataDo, d.DataDo());
    // The host only keeps a plain pointer and does not delete the dialog, so the test does.
    delete host.okno;
}

} // namespace

namespace {

// Answers the listing's file dialog with a file of the test's folder.
class ZapisXlsx : public report::ReportUi
{
public:
    // Installs itself as the global report interface and remembers the one before, which the
    // destructor puts back. Objects of this class must therefore end in the reverse order of their
    // creation, as local variables do.
    explicit ZapisXlsx(QString plik) : m_plik(std::move(plik)) { m_old = report::setReportUi(this); }
    ~ZapisXlsx() override { report::setReportUi(m_old); }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return m_plik;
    }
    void preview(const report::PreparedReport &) override {}
    // Refuses to print; only the file name and the messages matter in this test.
    bool print(const report::PreparedReport &, bool) override { return false; }
    // Collects the text instead of opening a message box, which would wait for a user and hold up
    // the test.
    void information(const QString &, const QString &text) override { teksty << text; }
    QStringList teksty;

private:
    QString m_plik;
    report::ReportUi *m_old = nullptr;
};

// "Do XLSX" hands the ranking's statement to the listing, which writes the
// same lines as the printout.
TEST_F(RankingTest, ToXlsxTheRankingsLines)
{
    const QString xlsx = katalog.filePath(QStringLiteral("Zestawienie.xlsx"));
    // Has to exist before the export is triggered, or the file dialog would go to the previous
    // interface.
    ZapisXlsx ui(xlsx);
    TfRankingSprzMat d;
    // The dialog is never shown, so isVisible() would be false for any button; isHidden() tells
    // whether this one was hidden on purpose.
    EXPECT_FALSE(d.btnXLSX->isHidden());
    // The same period as the default of wydruk, so the listing has to hold the same four goods.
    d.deDataOd->setDate(QDate(2024, 3, 1));
    d.teCzasOd->setTime(QTime(0, 0));
    d.deDataDo->setDate(QDate(2024, 3, 31));
    d.teCzasDo->setTime(QTime(23, 59, 59));
    // Triggering calls the connected slots directly, so the messages can be checked on the next
    // line.
    d.acDrukXLSX->trigger();
    EXPECT_EQ(ui.teksty, QStringList{QStringLiteral("Gotowe")});
    ASSERT_TRUE(QFile::exists(xlsx));
    QProcess unzip;
    // An xlsx file is a zip archive of XML parts. With -p all of them go to standard output, so
    // the names are found whichever part holds the cell texts.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx});
    unzip.waitForFinished(30000);
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *s : {"Olej napędowy ON", "Woda mineralna", "Kawa latte", "Hot-dog"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(s))) << s;
}

} // namespace
