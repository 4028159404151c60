/*
 * Prints cash reports through the template printer into files and compares the text with totals
 * worked out by hand. A test writes a small template with szablon() or leaves the built-in one,
 * inserts cash documents, sales and receipts with the helper methods, and lets drukuj() print and
 * read back the result. The print manager must be running on the test's folder before that, which
 * SetUp() sees to. A clock that stands still ends the open period, and StanKasyWaluty() is checked
 * on the same rows as the printed balance table.
 */
#include "tills/dmrapkas.h"
#include "tills/eprzesmk.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::test;

namespace {

class TdmRapKasTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base's SetUp() only returns from that function, so without the
        // check below the inserts would go on without the database they need.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The first argument is the folder where szablon() puts its templates, so a test's own
        // RapKasowyTmp is found there.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        cash::RegisterWydrukiRapKas();
        // Later totals rest on these rows: payment form 1 counts as cash and 2 as non-cash. The
        // doubled quote stores the name as O'Brien, so the printed contractor also shows that a
        // quote comes through unharmed.
        exec(QStringLiteral(
            "insert into kasa (id, nazwa, kwota) values (1, 'Kasa 1', 0), (2, 'Sejf', 0);"
            "insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (2, 1, 'Karta', 4);"
            "insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR'), (2, 'Dolar', 'USD');"
            "insert into uzytkownik (id, imie, nazwisko) values (4, 'Anna', 'Nowak');"
            "insert into kontrahent (id, nazwa, nip) values (7, 'Firma O''Brien', '123-45-67-890')"));
    }

    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // A template of the station's own in the template folder (UTF-8 here,
    // code page 1250 there).
    void szablon(const QString &nazwa, const QString &ima, const QString &tok)
    {
        // A template is a pair of files with one base name: .IMA holds the layout with its {n}
        // fields and [[n ... ]]n blocks, .TOK the list of the fields. A failed ASSERT leaves this
        // helper only, not the test that called it.
        for (const auto &[ext, text] : {std::pair{QStringLiteral(".IMA"), ima}, std::pair{QStringLiteral(".TOK"), tok}}) {
            QFile f(dir.filePath(nazwa + ext));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(text, CodePage::Windows1250));
        }
    }

    // Takes the parameters by value, so the session and clock set here do not reach the caller's
    // copy and one set of parameters can be varied and printed again.
    QString drukuj(quint16 id, cash::TRapKasowyParams p)
    {
        p.Sesja = db();
        p.Zegar = &clock;
        QString plik;
        const int wynik = TemplatePrinter()->PrintToFile(id, &p, plik, QStringLiteral("PLIK"));
        EXPECT_EQ(wynik, 0) << TemplatePrinter()->LastError().toStdString();
        QFile f(plik);
        const QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        // Line ends become plain \n and the blanks at both ends of the whole text go, so expected
        // texts need no final line end. Blanks inside the text stay and count in the comparison.
        return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    }

    // Sets all six detail flags alike. ID keeps its default, with which the tests print what the
    // till did since its last stored report; a stored report is chosen by setting ID.
    cash::TRapKasowyParams tmp(bool det = false)
    {
        cash::TRapKasowyParams p;
        p.KasaID = 1;
        p.KasaNazwa = QStringLiteral("Kasa 1");
        p.UzytkownikID = 4;
        p.KPDet = p.KWDet = p.DokDet = p.ParDet = p.MKMinusDet = p.MKPlusDet = det;
        return p;
    }

    // A cash document at till 1: header total and positions in hundredths.
    void dokKasa(int id, int typ, const char *rodzaj, int razem, std::initializer_list<int> pozycje,
                 const char *data = "2024-03-05 10:00", int stan = 0)
    {
        // The header total comes from 'razem' and is not worked out from the positions, so a test
        // can make the two differ and see which one a report uses. A null 'rodzaj' gives a null
        // string and "" an empty one, two cases the reports must treat alike.
        addCashHeader(db(), {.ID = id, .NrDok = QStringLiteral("D/%1").arg(id), .TypDok = qint16(typ),
                             .Data = DT(QLatin1String(data)), .KontrahNazwa = "Jan", .NIP = "555", .StanDok = stan,
                             .KwotaRazem = razem, .RodzajTransakcji = rodzaj ? QString::fromLatin1(rodzaj) : QString(),
                             .KasaID = 1});
        int n = 0;
        for (int kwota : pozycje) {
            // Position ids are derived from the document's: document 1 with two positions gets 10
            // and 11, document 2 starts at 20. More than ten positions would run into the ids of
            // the next document.
            addCashPosition(db(), {.ID = id * 10 + n, .NaglDokID = id, .Nazwa = QStringLiteral("Poz %1").arg(n + 1),
                                   .Kwota = kwota});
            ++n;
        }
    }

    // A sales document of 'typ' at till 1 paid 'kwota' złoty with 'forma'.
    void dokument(int id, int typ, const char *kwota, int forma, const char *data = "2024-03-05 10:00")
    {
        // Header, position and payment share one id. paragon() numbers its position and payment
        // the same way, so an id must not be used by both helpers in one test.
        addSalesHeader(db(), {.ID = id, .TypDok = qint16(typ), .NrDok = QStringLiteral("F/%1").arg(id),
                              .Data = DT(QLatin1String(data)), .KontrahID = 7, .KasaID = 1});
        addSalesPosition(db(), {.ID = id, .NaglDokRozchID = id, .PozTowID = 20, .Ilosc = C("1")});
        addDocumentPayment(db(), {.ID = id, .DokID = id, .FormaPlID = forma, .Kwota = C(kwota)});
    }

    // A till receipt of 'kwota' złoty paid with 'forma'.
    void paragon(int id, const char *kwota, int forma, const char *data)
    {
        // Each arg() fills the lowest number still open, so the calls must keep the order %1 to
        // %5. The amount goes in twice: as written into fpldok, and in hundredths into
        // pozdokrozch. The added 0.5 rounds before the cut to an integer, so "12.30" gives 1230
        // even if the double lies just below it.
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) values (%1, 'P%1', '%3');"
                            "insert into poztrsprz (id, numer, data, typdok, kasaid) values (%1, %1, '%3', 12, 1);"
                            "insert into pozdokrozch (id, poztransakcid, nagltrid, kwota, ilosc) values (%1, %1, %1, %5, 1);"
                            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (%1, %1, 104, %4, %2, 0)")
                 .arg(id).arg(QLatin1String(kwota)).arg(QLatin1String(data)).arg(forma)
                 .arg(qint64(QString::fromLatin1(kwota).toDouble() * 100 + 0.5)));
    }

    QTemporaryDir dir;
    // The morning after the default document date, 2024-03-05 10:00, so those documents fall into
    // a period that ends now.
    ManualClock clock{QDateTime(QDate(2024, 3, 6), QTime(8, 0))};
};

// Each total after the lines of its own block, as the built-in templates have it.
const QString kSumyIMA = QStringLiteral(
    "[[100\n[[10\n{120}\n]]10\n]]100\nKP {110}\n[[101\n[[11\n{121}\n]]11\n]]101\nKP karta {111}\n"
    "[[200\n[[20\n{220}\n]]20\n]]200\nKW {210}\n[[201\n[[21\n{221}\n]]21\n]]201\nKW cash-back {211}\n"
    "MK {810}|{910} = {400} {410} {420}\n");
// The same thirteen fields that kSumyIMA prints, in number order. 110 to 211 belong to the cash
// documents, 810 and 910 to transfers out and in, and 400, 410 and 420 are the total, its cash and
// its non-cash part.
const QString kSumyTOK = QStringLiteral(
    "F 110\nF 111\nF 120\nF 121\nF 210\nF 211\nF 220\nF 221\nF 400\nF 410\nF 420\nF 810\nF 910\n");

} // namespace

// Without details the header totals count: 100 + 25 - 30 - 15 - 20 + 5.50 = 65.50. With details
// the KP total is the sum of its printed positions, 60 + 30 = 90, so the report's total falls by
// 10 to 55.50.
TEST_F(TdmRapKasTest, CashDocumentSumsFollowTheDetailFlagsAndKinds)
{
    szablon(QStringLiteral("RapKasowyTmp"), kSumyIMA, kSumyTOK);
    // The KP header says 100.00 but its positions hold 90.00.
    dokKasa(1, 9, nullptr, 10000, {6000, 3000});
    // Kind "Z" goes to the KP by card and "C" to the KW cash-back. The null kind of document 1 and
    // the empty one of document 4 both count as plain documents.
    dokKasa(2, 9, "Z", 2500, {2500});
    dokKasa(3, 8, "C", 1500, {1500});
    dokKasa(4, 8, "", 3000, {3000});
    // Bit 1 of the state leaves a document out.
    dokKasa(5, 9, nullptr, 70000, {70000}, "2024-03-05 11:00", 1);
    exec(QStringLiteral("insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values "
                        "(1, '2024-03-05 12:00', 'MK/1', 1, 2, 20.00), (2, '2024-03-05 13:00', 'MK/2', 2, 1, 5.50)"));

    struct Case
    {
        bool det;
        const char *expected;
    } cases[] = {
        {false, "KP 100,00\nKP karta 25,00\nKW 30,00\nKW cash-back 15,00\nMK 20,00|5,50 = 65,50 65,50 0,00"},
        {true, "60,00\n30,00\nKP 90,00\n25,00\nKP karta 25,00\n30,00\nKW 30,00\n15,00\nKW cash-back 15,00\n"
               "MK 20,00|5,50 = 55,50 55,50 0,00"},
    };
    for (const Case &c : cases) {
        // Only the KP and KW flags change between the cases. A block without rows leaves no empty
        // line behind, so the first expected text starts right with the KP total.
        cash::TRapKasowyParams p = tmp(false);
        p.KPDet = p.KWDet = c.det;
        EXPECT_EQ(drukuj(cash::WydrukRapKasowyTmp, p).toStdString(), c.expected) << "det " << c.det;
    }
}

// The euro row can be checked in two ways: 10 in the last report plus 5 bought less 2 paid out is
// 13, and so is the sum of what is left of the batches, 8 + 5.
TEST_F(TdmRapKasTest, TheBalanceTableKeepsForeignCurrencyOutOfThePlnCash)
{
    // In a row of the table {1} is its number, {710} the currency, and {715}, {720} and {725} are
    // the start, the change and the end. Here the last is the sum of the two before it: 460 + 87 =
    // 547.
    szablon(QStringLiteral("RapKasowyTmp"),
            QStringLiteral("{110}\n[[500\n[[5\n[[51\n]]51\n]]5\n]]500\n[[600\n[[6\n[[61\n]]61\n]]6\n]]600\n"
                           "[[700\n[[7\n{1} {710} {715} {720} {725}\n]]7\n]]700\n"),
            QStringLiteral("F 1\nF 110\nF 710\nF 715\nF 720\nF 725\n"));
    exec(QStringLiteral(
        "insert into naglrapkas (naglrapkasid, kasaid, dataod, datado, gotowka, nrdok) values "
        "(1, 1, '2024-03-01 00:00', '2024-03-04 00:00', 500.00, 'RK/1');"
        "insert into pozrapkaswal (pozrapkaswalid, naglrapkasid, walutaid, kurs, ilosc) values (1, 1, 1, 4.0, 10);"
        // Held since before the report, one bought since, one paid out since;
        // USD was spent before the report and has not moved since.
        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid) values "
        "(1, '2024-03-02 10:00', 1, 4.0000, 10, 8, 1), (2, '2024-03-05 10:00', 1, 4.2000, 5, 5, 1),"
        "(3, '2024-03-02 10:00', 2, 3.9000, 4, 0, 1);"
        "insert into walutarozch (walutarozchid, data, walutaid, kurs, ilosc, kasaid) values "
        "(1, '2024-03-05 11:00', 1, 4.0000, 2, 1)"));
    dokKasa(1, 9, nullptr, 10000, {10000});
    // PLN: 500 - 40 at the start; 100 in, 21 spent on EUR, 8 back from EUR
    // paid out; the cash flows 100 on 500, less 8 x 4.0 + 5 x 4.2 held.
    EXPECT_EQ(drukuj(cash::WydrukRapKasowyTmp, tmp()).toStdString(),
              "100,00\n"
              "1 PLN 460,0000 87,0000 547,0000\n"
              "2 EUR 10,0000 3,0000 13,0000");

    Currency ilosc;
    // The second argument is the currency, with 0 for PLN. The answers must agree with the last
    // column of the table printed above.
    ASSERT_TRUE(cash::StanKasyWaluty(1, 1, ilosc, db(), &clock));
    EXPECT_EQ(ilosc.toDecimalString(4), QStringLiteral("13.0000"));
    ASSERT_TRUE(cash::StanKasyWaluty(1, 0, ilosc, db(), &clock));
    EXPECT_EQ(ilosc.toDecimalString(2), QStringLiteral("547.00"));
    // USD has a row with nothing left; a currency the till never had has none.
    ASSERT_TRUE(cash::StanKasyWaluty(1, 2, ilosc, db(), &clock));
    EXPECT_EQ(ilosc, Currency());
    // A value no query here would give, so the check after the call shows that a false answer
    // leaves the caller's amount as it was.
    ilosc = Currency::fromInt(9);
    EXPECT_FALSE(cash::StanKasyWaluty(1, 3, ilosc, db(), &clock));
    EXPECT_EQ(ilosc, Currency::fromInt(9));
    // A session that cannot answer is an error, and an error is false.
    exec(QStringLiteral("alter table walutaprzych rename to walutaprzych_x"));
    EXPECT_FALSE(cash::StanKasyWaluty(1, 1, ilosc, db(), &clock));
    exec(QStringLiteral("alter table walutaprzych_x rename to walutaprzych"));
}

// With no row in naglrapkas the period starts at the zero date, 1899-12-30, which is how documents
// of 2001 come in, and it ends at the clock's time. Fields 20 and 30 print these two ends.
TEST_F(TdmRapKasTest, ATillWithoutAReportCoversItsWholeHistory)
{
    szablon(QStringLiteral("RapKasowyTmp"), QStringLiteral("{20} {30} {110}\n"), QStringLiteral("F 20\nF 30\nF 110\n"));
    dokKasa(1, 9, nullptr, 1234, {1234}, "2001-01-02 09:00");
    exec(QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid) values "
                        "(1, '2001-01-02 10:00', 1, 4.1000, 3, 3, 1), (2, '2001-01-03 10:00', 1, 4.3000, 7, 7, 1)"));
    EXPECT_EQ(drukuj(cash::WydrukRapKasowyTmp, tmp()).toStdString(), "1899.12.30 00:00 2024.03.06 08:00 12,34");

    Currency ilosc;
    ASSERT_TRUE(cash::StanKasyWaluty(1, 1, ilosc, db(), &clock));
    EXPECT_EQ(ilosc.toDecimalString(4), QStringLiteral("10.0000"));
    // PLN may come out below zero: the value of all currency held is taken off the cash, whether
    // or not enough cash documents stand against it.
    ASSERT_TRUE(cash::StanKasyWaluty(1, 0, ilosc, db(), &clock));
    EXPECT_EQ(ilosc.toDecimalString(2), QStringLiteral("-30.06")); // 12.34 less 3 x 4.10 and 7 x 4.30 held
}

// The outer block repeats for each payment form, with its name in {320} and its total in {310};
// the inner one lists what was paid that way. Cash is 100 + 10 + 2.50 = 112.50 and card 50, which
// makes the 162.50 of field 400.
TEST_F(TdmRapKasTest, PaymentFormsAreListedByFormWithTheirDocumentsOrReceiptsPerDay)
{
    szablon(QStringLiteral("RapKasowyTmp"),
            QStringLiteral("[[1\n<{320}>\n[[300\n[[30\n{340} {350} {360} {330}\n]]30\n]]300\n= {310}\n]]1\n"
                           "{400}|{410}|{420}\n"),
            QStringLiteral("F 310\nF 320\nF 330\nF 340\nF 350\nF 360\nF 400\nF 410\nF 420\n"));
    dokument(1, 1, "100.00", 1);
    dokument(2, 1, "50.00", 2, "2024-03-05 11:00");
    // Both receipts fall on one day, so without receipt details they become a single line, "PA
    // Zbiorczo", of 10 + 2.50 = 12.50.
    paragon(3, "10.00", 1, "2024-03-05 12:00");
    paragon(4, "2.50", 1, "2024-03-05 13:00");

    struct Case
    {
        bool dokDet, parDet;
        const char *expected;
    } cases[] = {
        // Receipts carry no contractor: its name and NIP print as blanks.
        {false, false, "<Gotówka>\n= 112,50\n<Karta>\n= 50,00\n162,50|112,50|50,00"},
        {true, true,
         "<Gotówka>\n2024.03.05 FV F/1 Firma O'Brien 123-45-67-890 100,00\n2024.03.05 PA P3   10,00\n"
         "2024.03.05 PA P4   2,50\n= 112,50\n<Karta>\n2024.03.05 FV F/2 Firma O'Brien 123-45-67-890 50,00\n= 50,00\n"
         "162,50|112,50|50,00"},
        {true, false,
         "<Gotówka>\n2024.03.05 FV F/1 Firma O'Brien 123-45-67-890 100,00\n2024.03.05 PA Zbiorczo   12,50\n= 112,50\n"
         "<Karta>\n2024.03.05 FV F/2 Firma O'Brien 123-45-67-890 50,00\n= 50,00\n162,50|112,50|50,00"},
    };
    for (const Case &c : cases) {
        // DokDet opens the list of documents under each form; ParDet decides only whether the
        // receipts in it stand one by one or summed by day. The form totals and the closing line
        // are the same in all three cases.
        cash::TRapKasowyParams p = tmp();
        p.DokDet = c.dokDet;
        p.ParDet = c.parDet;
        EXPECT_EQ(drukuj(cash::WydrukRapKasowyTmp, p).toStdString(), c.expected) << c.dokDet << c.parDet;
    }
    // Only cash forms.
    cash::TRapKasowyParams p = tmp();
    // The restriction reaches the totals too: the card's 50.00 leaves field 400 as well as 420, so
    // the sum drops from 162.50 to 112.50.
    p.TylkoGotowka = true;
    EXPECT_EQ(drukuj(cash::WydrukRapKasowyTmp, p).toStdString(), "<Gotówka>\n= 112,50\n112,50|112,50|0,00");
}

// The movements of the stored report are 150 of sales, 100 of KP, 20 out and 5.50 in, together
// 235.50; without the card's 50 that leaves 185.50 in cash. Buying 5 EUR for 21 reduces the PLN
// change to 164.50.
TEST_F(TdmRapKasTest, TheBuiltInTemplatesPrintAStoredReportAndTheTillSinceIt)
{
    // Report 2 stores a cash amount that does not follow from report 1 and the movements. The PLN
    // end must therefore come from the stored row, 279 - 21 = 258, and not from 200 + 164.50 =
    // 364.50.
    exec(QStringLiteral(
        "insert into naglrapkas (naglrapkasid, kasaid, dataod, datado, gotowka, nrdok, uzytkownikid) values "
        "(1, 1, '2024-03-01 00:00', '2024-03-04 00:00', 200.00, 'RK/6', 4),"
        "(2, 1, '2024-03-04 00:00', '2024-03-06 00:00', 279.00, 'RK/7', 4);"
        "insert into pozrapkaswal (pozrapkaswalid, naglrapkasid, walutaid, kurs, ilosc) values (1, 2, 1, 4.2, 5);"
        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid) values "
        "(1, '2024-03-05 10:00', 1, 4.2000, 5, 5, 1);"
        "insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) values (1, '2024-03-05 12:00', 'MK/1', 1, 2, 20.00),"
        "(2, '2024-03-05 13:00', 'MK/2', 2, 1, 5.50)"));
    dokKasa(1, 9, nullptr, 10000, {6000, 4000});
    dokument(2, 1, "100.00", 1);
    dokument(3, 1, "50.00", 2, "2024-03-05 11:00");

    cash::TRapKasowyParams p = tmp(true);
    // Selects the stored report 2. Its period and closing amounts come from its own row, the
    // opening amounts from report 1, where the till held 200 and no currency.
    p.ID = 2;
    // contains() compares whole lines, so leading blanks and column widths are checked; the order
    // of the lines and any further ones are not.
    const QStringList linie = drukuj(cash::WydrukRaportKasowy, p).split(QLatin1Char('\n'));
    // No KP by card: its total is 0, not the sum of the KP block before it.
    for (const char *linia :
         {"                      RAPORT KASOWY NR RK/7", "Kasa:       Kasa 1",
          "Okres od:   2024.03.04 00:00 do: 2024.03.06 00:00", "Sporządził: Anna Nowak", "Gotówka",
          "  2024.03.05 FV F/2               Firma O'Brien 123-45-67-890        100,00",
          "  Razem Gotówka                                100,00",
          "   1 2024.03.05 KP D/1           Poz 1                Jan 555                         60,00",
          "   2 2024.03.05 KP D/1           Poz 2                Jan 555                         40,00",
          "Wpłaty KP                                                               100,00",
          "Wpłaty KP kartą                                                           0,00",
          "   3 2024.03.05 MK/1             do kasy: Sejf                        20,00",
          "Przesunięcia z kasy                                                      20,00",
          "   4 2024.03.05 MK/2             z kasy:  Sejf                         5,50",
          "Przesunięcia do kasy                                                      5,50",
          "RAZEM                                                                   235,50",
          "  w tym gotówka                                                         185,50",
          "  w tym bezgotówkowo                                                     50,00",
          "   1 EUR          5,0000 x       4,2000 =        21,0000",
          // The stored cash less the 5 EUR at 4.20 it holds.
          "   1 PLN            200,0000         164,5000         258,0000",
          "   2 EUR              0,0000           5,0000           5,0000"})
        EXPECT_TRUE(linie.contains(QString::fromUtf8(linia))) << linia << "\n" << linie.join(QLatin1Char('\n')).toStdString();

    // Since report 2 nothing moved: the till holds what it ended with.
    const QStringList stan = drukuj(cash::WydrukRapKasowyStan, tmp()).split(QLatin1Char('\n'));
    // The period now opens where report 2 ended, at midnight, and closes at the clock's 08:00. The
    // closing amounts of that report, 258 PLN and 5 EUR, have become the opening ones.
    for (const char *linia : {"                             STAN KASY", "Okres od:   2024.03.06 00:00 do: 2024.03.06 08:00",
                              "RAZEM                                                                     0,00",
                              "   1 PLN            258,0000           0,0000         258,0000",
                              "   2 EUR              5,0000           0,0000           5,0000"})
        EXPECT_TRUE(stan.contains(QString::fromUtf8(linia))) << linia << "\n" << stan.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(drukuj(cash::WydrukRapKasowyTmp, tmp(true)).contains(QStringLiteral("RAPORT KASOWY OD OSTATNIEGO RAPORTU")));
}

// The expected sum is receipt 1 with 12.30 and invoice 3 with 40.00. The 7.00 without a receipt
// number and the 60.00 of till 2 stay out.
TEST_F(TdmRapKasTest, TheFiscalSumCountsOnlyTransactionsWithAReceiptNumber)
{
    szablon(QStringLiteral("RapKasowyTmp"), QStringLiteral("{800}\n"), QStringLiteral("F 800\n"));
    paragon(1, "12.30", 1, "2024-03-05 10:00");
    paragon(2, "7.00", 1, "2024-03-05 11:00");
    exec(QStringLiteral("update nagltr set nrparagonu = null where nagltrid = 2"));
    // An invoice for a receipt's transaction counts too; one of another till does not.
    dokument(3, 1, "40.00", 1);
    dokument(4, 1, "60.00", 1);
    // Ties both invoices to transaction 1, which has a receipt number, so that only the till tells
    // them apart. The amounts in pozdokrozch are in hundredths: 4000 is 40.00.
    exec(QStringLiteral("update nagldokrozch set kasaid = 2 where id = 4;"
                        "update pozdokrozch set nagltrid = 1, kwota = 4000 where id = 3;"
                        "update pozdokrozch set nagltrid = 1, kwota = 6000 where id = 4"));
    EXPECT_EQ(drukuj(cash::WydrukRapKasowyTmp, tmp()).toStdString(), "52,30");
}
