// The stocktaking's printouts from their built-in templates: the counting
// sheet with and without book quantities, the register of a closed count on
// screen (a line per issued batch) and on paper, the surplus and shortage
// statement, the CSV, and the register as a PDF with every column whole.

#include "remanentfixture.h"

#include "core/util/codepages.h"
#include "print/printtemp.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "warehouse/stocktaking/remprint.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vask::warehouse {
namespace {

using remtest::RemanentTest;
using vask::test::C;

// Prints through the real template printer from a small fixed stock, and the tests compare the
// text. SetUp adds the stock, a test opens a count with otworz and fills it with policz, and druk
// turns a template id and its parameters into lines. The expected numbers follow from SetUp: 6
// cola in batches of 2, 1 chocolate, and no batch of water.
class RemPrintTest : public RemanentTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so the check that
        // follows stops this one from going on with a half-built database.
        RemanentTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first argument is the folder where a station's own templates are looked up, which is
        // why a test can put its RemSpis.IMA in dir. It is joined with a closing slash.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        RegisterRemanentPrint();
        // Cola: three batches of 2 bought at 1.00, 2.00 and 3.00, sold at 4.50.
        for (int i = 0; i < 3; ++i) {
            // Purchase prices are given in hundredths, as the 450 of the sale price is: "100" is
            // 1.00. The three prices differ so that a value shows which batches it was taken from.
            dostawa(1 + i, 10, 1 + i, i == 0 ? "100" : i == 1 ? "200" : "300", "1", "1");
            test::addBatch(db(), {.ID = 100 + i, .PozTowId = 10, .PozDokPrzychId = 901 + i, .Ilosc = C("2"),
                                  .DataPowstania = QDateTime(QDate(2024, 2, 1 + i), QTime(8, 0)), .MagazynId = 1,
                                  .CenaSprzedazy = 450});
        }
        // This batch names no receipt position, and the chocolate's purchase price prints as 0,00
        // in the statement.
        test::addBatch(db(), {.ID = 110, .PozTowId = 12, .Ilosc = C("1"),
                              .DataPowstania = QDateTime(QDate(2024, 2, 1), QTime(8, 0)), .MagazynId = 1,
                              .CenaSprzedazy = 600});
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the print manager first, then the base fixture
        // it was started on.
        DonePrintManager();
        RemanentTest::TearDown();
    }

    // The printout's lines, blank ones left out and blanks squeezed.
    QStringList druk(quint16 id, TPTSRem p, QString *plik = nullptr)
    {
        // The caller sets only what the case is about. Session, station, user and date are filled
        // in here, with a fixed date so that the expected text does not depend on the day of the
        // run.
        p.Sesja = db();
        // The "@" parts the name from the address; they print on two lines, the name sharing its
        // line with the town and date.
        p.DaneAjenta = [] { return QStringLiteral("Stacja Paliw Vask@ul. Długa 1, 00-001 Warszawa"); };
        p.MiastoWystawienia = [] { return QStringLiteral("Warszawa"); };
        p.Uzytkownik = [] { return QStringLiteral("Anna Kowalska"); };
        p.Dzisiaj = [] { return QDate(2024, 3, 5); };
        QString file;
        // PrintToFile returns 0 on success and hands back the path of the print file in 'file'.
        // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, &p, file, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        if (plik)
            *plik = file;
        // The print file is Windows-1250 text with CRLF line ends, so it is read as bytes and
        // decoded before splitting. As runs of blanks are squeezed, an empty column leaves no
        // trace in a line.
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linie;
        for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
            if (!l.simplified().isEmpty())
                linie << l.simplified();
        return linie;
    }
    // The lines that hold 'text'.
    static QStringList z(const QStringList &linie, const QString &text)
    {
        // With no match the list is empty, and the callers' value(0) then gives an empty string,
        // so a missing line fails the comparison instead of reading past the end.
        QStringList out;
        for (const QString &l : linie)
            if (l.contains(text))
                out << l;
        return out;
    }
    // The cola 5 short (issued from its three batches), the water 2 over,
    // the chocolate even; closed.
    qint32 zamkniety()
    {
        const qint32 nagl = otworz();
        policz(nagl, 10, "1");
        policz(nagl, 11, "2");
        policz(nagl, 12, "1");
        // Closing is what issues the shortage from the batches. If it is refused, the messages
        // shown to the operator go into the failure text.
        EXPECT_TRUE(rem->ZamknijRemanent(nagl)) << widok.pokazane.join(QLatin1Char('|')).toStdString();
        return nagl;
    }
    static QString nbsp(QString s) { return s.replace(QChar(0xA0), QLatin1Char(' ')); }

    // New for each test, as the fixture is. It holds the station's templates, the print manager's
    // tmp folder and the PDFs, and is removed with the fixture.
    QTemporaryDir dir;
};

// One count is printed twice, so the two sheets can differ only by the book column. Only the water
// is counted, which leaves the cola to show how an uncounted row prints.
TEST_F(RemPrintTest, TheCountingSheetPrintsBookQuantitiesOnlyWhenAsked)
{
    const qint32 nagl = otworz();
    policz(nagl, 11, "2");
    for (bool zEwid : {false, true}) {
        SCOPED_TRACE(zEwid);
        const QStringList l = druk(kSzablonRemArkSpis, {.NaglRemID = nagl, .DrukIloscEWID = zEwid});
        EXPECT_EQ(z(l, QStringLiteral("ARKUSZ SPISU Z NATURY")).value(0),
                  QStringLiteral("ARKUSZ SPISU Z NATURY - REMANENT NR %1 z dnia 05.03.2024").arg(nagl));
        EXPECT_EQ(l.value(0), QStringLiteral("Stacja Paliw Vask Warszawa: 05.03.2024"));
        EXPECT_EQ(l.value(1), QStringLiteral("ul. Długa 1, 00-001 Warszawa"));
        // The cola has no counted quantity, so that column is blank and vanishes in the squeezing;
        // the 6,000 is the book quantity, three batches of 2.
        EXPECT_EQ(z(l, QStringLiteral("C10")).value(0),
                  zEwid ? QStringLiteral("1 C10 Coca-Cola 0,5l 5900001 sztuka 6,000 05.03.2024 ______________")
                        : QStringLiteral("1 C10 Coca-Cola 0,5l 5900001 sztuka 05.03.2024 ______________"));
        // A book quantity of zero is printed as 0,000, unlike a count not yet made, which stays
        // blank.
        EXPECT_EQ(z(l, QStringLiteral("W11")).value(0),
                  zEwid ? QStringLiteral("2 W11 Woda 5901111 sztuka 0,000 2,000 05.03.2024 ______________")
                        : QStringLiteral("2 W11 Woda 5901111 sztuka 2,000 05.03.2024 ______________"));
        EXPECT_EQ(z(l, QStringLiteral("Wydrukował")).value(0), QStringLiteral("Wydrukował: Anna Kowalska"));
    }
}

// The same closed count is printed with and without Zamkniete. The first takes the purchase value
// from the batches issued, the second multiplies the whole difference by one price, so the
// purchase values differ: -9,00 against -15,00.
TEST_F(RemPrintTest, AClosedCountOnScreenPrintsAShortageByItsIssuedBatches)
{
    const qint32 nagl = zamkniety();
    const QStringList ekran = druk(kSzablonRemSpis, {.NaglRemID = nagl, .DrukIloscEWID = true, .Zamkniety = true});
    // Three batch lines for the cola, its name, book and count on the first;
    // the batch's price and value on each; the values add up to the sums.
    const int i = int(ekran.indexOf(z(ekran, QStringLiteral("C10")).value(0)));
    // If no line has the article, the search is for an empty string, which druk never returns, and
    // the index is -1.
    ASSERT_GE(i, 0) << ekran.join(QLatin1Char('\n')).toStdString();
    QStringList partie = ekran.mid(i, 3);
    for (QString &p : partie)
        p = nbsp(p);
    EXPECT_TRUE(partie[0].startsWith(QStringLiteral("1 C10 Coca-Cola 0,5l 5900001 sztuka 6,000 1,000 ")))
        << partie[0].toStdString();
    // Cuts each line down to difference, prices and values. On the first line eight
    // blank-separated parts come before them, as the name "Coca-Cola 0,5l" counts as two; on the
    // others three do.
    QStringList reszta = {partie[0].section(QLatin1Char(' '), 8), partie[1].section(QLatin1Char(' '), 3),
                          partie[2].section(QLatin1Char(' '), 3)};
    // Sorted because the order in which the batches are listed is not part of what is checked.
    reszta.sort();
    // The 5 missing are 2 + 2 from the batches at 1.00 and 2.00 and 1 from the batch at 3.00: 2,00
    // + 4,00 + 3,00 = 9,00 at purchase prices and 5 x 4,50 = 22,50 at sale prices.
    EXPECT_EQ(reszta, (QStringList{QStringLiteral("-1,000 4,50 -4,50 3,00 -3,00"),
                                   QStringLiteral("-2,000 4,50 -9,00 1,00 -2,00"),
                                   QStringLiteral("-2,000 4,50 -9,00 2,00 -4,00")}))
        << partie.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(partie[1].startsWith(QStringLiteral("2 C10 "))) << partie[1].toStdString();
    EXPECT_FALSE(partie[1].contains(QStringLiteral("Coca")));
    EXPECT_EQ(nbsp(z(ekran, QStringLiteral("Niedobory:")).value(0)), QStringLiteral("Niedobory: sprzedaż -22,50 zakup -9,00"));
    EXPECT_EQ(nbsp(z(ekran, QStringLiteral("Nadwyżki:")).value(0)), QStringLiteral("Nadwyżki: sprzedaż 4,00 zakup 0,00"));
    EXPECT_TRUE(z(ekran, QStringLiteral("SZACOWANA")).isEmpty());

    // On paper: one line per row at the count's own prices, with the note
    // that the issue is estimated.
    const QStringList papier = druk(kSzablonRemSpis, {.NaglRemID = nagl, .DrukIloscEWID = true});
    // Joining the matches makes a second cola line fail the test too. All 5 are valued at 3,00
    // here, giving -15,00.
    EXPECT_EQ(nbsp(z(papier, QStringLiteral("C10")).join(QLatin1Char('|'))),
              QStringLiteral("1 C10 Coca-Cola 0,5l 5900001 sztuka 6,000 1,000 -5,000 4,50 -22,50 3,00 -15,00"));
    EXPECT_EQ(z(papier, QStringLiteral("SZACOWANA")),
              QStringList{QStringLiteral("WARTOSC ROZCHODU JEST SZACOWANA NA PODSTAWIE OSTATNICH CEN SPRZEDAZY!")});
    // The sale sum sets the surplus against the shortage: 4,00 - 22,50 = -18,50. The water adds
    // nothing at purchase prices.
    EXPECT_EQ(nbsp(z(papier, QStringLiteral("Wartość różnic")).value(0)),
              QStringLiteral("Wartość różnic w cenach sprzedaży: -18,50 w cenach zakupu: -15,00"));
}

TEST_F(RemPrintTest, TheStatementListsSurplusesThenShortagesEachNumberedOnItsOwn)
{
    const qint32 nagl = otworz();
    policz(nagl, 10, "4");
    policz(nagl, 11, "3");
    // Gives the water's row in the count prices of 2.50 and 1.20, so that the surplus has a
    // purchase value to add up: 3 x 1,20 = 3,60.
    exec(QStringLiteral("update pozrem set cenajed = 250, cenazak = 120 where poztowid = 11"));
    policz(nagl, 12, "0");
    const QStringList l = druk(kSzablonRemPrzychRozch, {.NaglRemID = nagl, .DrukIloscEWID = true, .PR = true});
    const int nadwyzki = int(l.indexOf(QStringLiteral("NADWYŻKI (PRZYCHÓD)")));
    const int niedobory = int(l.indexOf(QStringLiteral("NIEDOBORY (ROZCHÓD)")));
    ASSERT_GE(nadwyzki, 0);
    // The checks below count lines from the two headings, so both must be found, and in this
    // order. Blank lines are already left out and do not count.
    ASSERT_GT(niedobory, nadwyzki);
    EXPECT_EQ(nbsp(l.value(nadwyzki + 3)), QStringLiteral("1 W11 Woda 5901111 3,000 2,50 7,50 1,20 3,60"));
    EXPECT_EQ(nbsp(l.value(nadwyzki + 5)), QStringLiteral("Razem: 7,50 3,60"));
    // The shortage keeps its minus in the quantity only; the values are positive: 2 x 4,50 = 9,00.
    // Numbering starts again at 1 in this part.
    EXPECT_EQ(nbsp(l.value(niedobory + 3)), QStringLiteral("1 C10 Coca-Cola 0,5l 5900001 -2,000 4,50 9,00 3,00 6,00"));
    EXPECT_EQ(nbsp(l.value(niedobory + 4)), QStringLiteral("2 S12 Czekolada 5900012 -1,000 6,00 6,00 0,00 0,00"));
    EXPECT_EQ(nbsp(l.value(niedobory + 6)), QStringLiteral("Razem: 15,00 6,00"));
}

TEST_F(RemPrintTest, TheCsvQuotesANameWithTheSeparator)
{
    // The name holds both the separator and quotation marks: the field must be quoted as a whole
    // and each mark inside it doubled.
    exec(QStringLiteral("update poztow set nazwa = 'Baton \"Mocny\"; 50g' where id = 12"));
    const qint32 nagl = otworz();
    policz(nagl, 12, "1");
    const QStringList l = druk(kSzablonRemSpisCSV, {.NaglRemID = nagl, .DrukIloscEWID = true});
    EXPECT_EQ(l.value(0), QStringLiteral("Remanent nr;%1;z dnia;05.03.2024").arg(nagl));
    // The row is number 3 because the uncounted cola and water are listed before it.
    EXPECT_EQ(nbsp(z(l, QStringLiteral("S12")).value(0)),
              QStringLiteral("3;S12;\"Baton \"\"Mocny\"\"; 50g\";5900012;sztuka;1,000;1,000;0,000;6,00;0,00;0,00;0,00"));
    // The two sums stand under the sale value and purchase value columns, the tenth and twelfth
    // fields. They are zero as the only article counted has no difference.
    EXPECT_EQ(nbsp(l.last()), QStringLiteral("Razem;;;;;;;;;0,00;;0,00"));
    EXPECT_EQ(NazwaPlikuCSV(nagl), QStringLiteral("RemNr%1").arg(nagl));
}

// Codes 91 and 93 give their sum and start it again: a station's own
// template printing 91 twice gets the sum, then 0.
TEST_F(RemPrintTest, ASumPrintedTwiceGivesTheSumThenZero)
{
    // Has the name of the built-in template and lies in the folder given to InitPrintManager, so
    // it is used in its place. The .TOK beside it lists the codes and the block that the .IMA
    // uses.
    QFile ima(dir.filePath(QStringLiteral("RemSpis.IMA")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    ima.write("[[1\r\n{190}\r\n]]1\r\n{91}|{91}|{96}\r\n");
    ima.close();
    QFile tok(dir.filePath(QStringLiteral("RemSpis.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    tok.write("F 190\r\nF 91\r\nF 96\r\nB 1\r\n");
    tok.close();
    const qint32 nagl = otworz();
    policz(nagl, 10, "4");
    policz(nagl, 11, "1");
    const QStringList l = druk(kSzablonRemSpis, {.NaglRemID = nagl});
    // Cola is 2 short, 2 x 4,50 = 9,00, and water 1 over at 2,00, so the sum is -7,00. The second
    // {91} on the same line already gives 0,00. The uncounted chocolate leaves no line.
    EXPECT_EQ(nbsp(l.join(QLatin1Char('/'))), QStringLiteral("-9,00/2,00/-7,00|0,00|0,00"));
}

// Each layout as the PDF of its print file: the operator, the title, the
// whole head of the columns and a whole line of the cola.
TEST_F(RemPrintTest, EachPrintoutAsPdfShowsEveryColumnWhole)
{
    const qint32 nagl = zamkniety();
    // 'tytul' is searched for as plain text, 'kolumny' and 'linia' as regular expressions, where
    // \s+ takes up however many blanks the PDF's layout puts between columns.
    struct Przypadek
    {
        quint16 id;
        bool pr;
        const char *plik, *tytul, *kolumny, *linia;
    };
    const Przypadek przypadki[] = {
        {kSzablonRemSpis, false, "remspis.pdf", "SPIS Z NATURY - REMANENT NR",
         "Lp\\s+Indeks\\s+Nazwa\\s+EAN\\s+J\\.m\\.\\s+Stan ewid\\.\\s+Policzono\\s+Różnica\\s+Cena sprz\\.\\s+"
         "Wart\\. sprz\\.\\s+Cena zak\\.\\s+Wart\\. zak\\.",
         "1 C10\\s+Coca-Cola 0,5l\\s+5900001\\s+sztuka\\s+6,000\\s+1,000\\s+-5,000\\s+4,50\\s+-22,50\\s+3,00\\s+-15,00"},
        {kSzablonRemArkSpis, false, "remarkspis.pdf", "ARKUSZ SPISU Z NATURY - REMANENT NR",
         "Lp\\s+Indeks\\s+Nazwa\\s+EAN\\s+J\\.m\\.\\s+Stan ewid\\.\\s+Policzono\\s+Odczyt\\s+Ilość spisana",
         "1 C10\\s+Coca-Cola 0,5l\\s+5900001\\s+sztuka\\s+6,000\\s+1,000\\s+05\\.03\\.2024\\s+_+"},
        {kSzablonRemPrzychRozch, true, "remprzychrozch.pdf", "PRZYCHÓD / ROZCHÓD - REMANENT NR",
         "Lp\\s+Indeks\\s+Nazwa\\s+EAN\\s+Ilość\\s+Cena sprz\\.\\s+Wart\\. sprz\\.\\s+Cena zak\\.\\s+Wart\\. zak\\.",
         "1 C10\\s+Coca-Cola 0,5l\\s+5900001\\s+-5,000\\s+4,50\\s+22,50\\s+3,00\\s+15,00"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.plik);
        QString prt;
        // Only the path of the print file is wanted here; the lines that druk returns are dropped.
        druk(c.id, {.NaglRemID = nagl, .DrukIloscEWID = true, .PR = c.pr}, &prt);
        const QString pdf = dir.filePath(QString::fromLatin1(c.plik));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        // With VASK_SHOTS set to a folder, the PDFs are also kept there for looking at. The old
        // copy is removed first because QFile::copy does not overwrite.
        const QString kopia = qEnvironmentVariable("VASK_SHOTS");
        if (!kopia.isEmpty()) {
            QFile::remove(kopia + QLatin1Char('/') + QLatin1String(c.plik));
            QFile::copy(pdf, kopia + QLatin1Char('/') + QLatin1String(c.plik));
        }
        QProcess p;
        // Needs pdftotext on the path. "-layout" keeps a table row on one text line, which the
        // patterns rely on, and "-" sends the text to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *s : {"Stacja Paliw Vask", "ul. Długa 1, 00-001 Warszawa", c.tytul})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        for (const char *wzor : {c.kolumny, c.linia})
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(wzor)).match(text).hasMatch())
                << wzor << "\n" << text.toStdString();
    }
}

} // namespace
} // namespace vask::warehouse
