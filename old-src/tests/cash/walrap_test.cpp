/*
 * Checks the currency printouts by filling them to files and comparing the text, and the lookup
 * that finds the document behind a currency movement. The fixture seeds the documents; each test
 * adds movements with przych and rozch, which point to a document by its id and the number of its
 * table, then prints through drukuj. That helper evens out the blanks, so the expected lines hold
 * content and not column widths. The derived fixture adds a common set of movements for the
 * document lists.
 */
#include "cash/receivables/doklookup.h"
#include "cash/receivables/ptrapdokwal.h"
#include "cash/receivables/ptwalroznicekursowe.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::test;

namespace {

// The currency printouts filled to files from a small station: receipts,
// cash documents and sales documents that took in or paid out euro.
class WalutyWydrukiTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The template directory must be known to the print manager before the printouts are
        // registered and used.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        cash::RegisterWydrukWalRozK();
        cash::RegisterWydrukiDokWal();
        // Receipt PAR/7 gets its value from its payments, 150.00 + 43.50 = 193.50. PARC/3 has no
        // payments and is worth zero.
        exec(QStringLiteral(
            "insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR'); "
            "insert into uzytkownik (id, aktywny, imie, nazwisko) values (4, 1, 'Anna', 'Nowak'), (5, 1, 'Jan', 'Kos'); "
            "insert into nagltr (nagltrid, nrparagonu, data) values (1, 'PAR/7', '2024-03-05 10:00'); "
            "insert into nagltrcpn (nagltrid, nrparagonu, data) values (3, 'PARC/3', '2024-03-05 10:00'); "
            "insert into pozdokrozch (id, nagltrid, kwota) values (1, 1, 15000), (2, 1, 4350)"));
        // Amounts are in hundredths. FVK/11 corrects FV/10 from 100.00 to 80.00, so it is worth
        // -20.00 in the lists.
        addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/10", .RazemWartosc = 10000});
        addSalesHeader(db(), {.ID = 11, .TypDok = 10, .NrDok = "FVK/11", .DotyczyDokID = 10, .RazemWartosc = 8000});
        addSalesHeader(db(), {.ID = 12, .TypDok = 17, .NrDok = "ZWP/12", .RazemWartosc = 3000});
        addCashHeader(db(), {.ID = 1, .NrDok = "KP/1", .TypDok = 9, .Data = DT("2024-03-01 09:00"), .KwotaRazem = 4960});
        addCashHeader(db(), {.ID = 2, .NrDok = "KW/1", .TypDok = 8, .Data = DT("2024-03-05 12:00"), .KwotaRazem = 2000});
        addCashHeader(db(), {.ID = 3, .NrDok = "KP/2", .TypDok = 9, .Data = DT("2024-03-02 09:00"), .KwotaRazem = 17000});
    }

    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Records euro taken in. typ is the number of the table that holds dok, not the kind of
    // document: 59 finds cash documents, 104 and 105 the two receipt tables, 18 sales documents.
    // %4 stands twice, so the whole quantity is also what remains of the batch.
    void przych(qint32 id, const char *data, const char *kurs, const char *ilosc, qint32 dok, qint32 typ, qint32 user)
    {
        exec(QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid, "
                            "dokid, typdokid, userid) values (%1, '%2', 1, %3, %4, %4, 1, %5, %6, %7)")
                 .arg(id).arg(QLatin1String(data), QLatin1String(kurs), QLatin1String(ilosc)).arg(dok).arg(typ).arg(user));
    }
    // Records euro paid out. It takes nothing from any batch; a test that needs allocations
    // inserts them into walutaprzychrozch itself.
    void rozch(qint32 id, const char *data, const char *kurs, const char *ilosc, qint32 dok, qint32 typ, qint32 user)
    {
        exec(QStringLiteral("insert into walutarozch (walutarozchid, data, walutaid, kurs, ilosc, kasaid, dokid, "
                            "typdokid, userid) values (%1, '%2', 1, %3, %4, 1, %5, %6, %7)")
                 .arg(id).arg(QLatin1String(data), QLatin1String(kurs), QLatin1String(ilosc)).arg(dok).arg(typ).arg(user));
    }

    // The lines of the printed file, each with its runs of blanks made one.
    QStringList drukuj(quint16 id, void *params)
    {
        // params travels as a bare pointer, so the caller must pass the parameter type that
        // belongs to this printout. Zero means success, and file receives the path of the result.
        QString file;
        EXPECT_EQ(TemplatePrinter()->PrintToFile(id, params, file, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The printout is written in Windows-1250, and the Polish letters in the expected lines
        // depend on decoding it as such.
        const QString text = decodeCodePage(f.readAll(), CodePage::Windows1250);
        QStringList lines;
        for (const QString &l : text.split(QStringLiteral("\r\n")))
            lines << l.simplified();
        return lines;
    }

    static std::string pokaz(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

    // A moment in March 2024, the month of all the movements.
    static QDateTime t(int day, int h) { return QDateTime(QDate(2024, 3, day), QTime(h, 0)); }

    QTemporaryDir dir;
    // The date of printing in the report heading, 20.03.2024.
    ManualClock clock{QDateTime(QDate(2024, 3, 20), QTime(8, 0))};
};

// An issue of 100 EUR at 4.30 is worth 430; its batches cost 60 x 4.20 = 252 and 40 x 4.25 = 170.
// The difference, 430 - 422 = 8, stands once, on the line of the first batch, and the second batch
// has a line without the issue.
TEST_F(WalutyWydrukiTest, AnIssueStandsBesideTheBatchesItTookFromWithItsDifference)
{
    przych(1, "2024-03-01 09:00", "4.20", "60", 1, 59, 4);
    przych(2, "2024-03-02 09:00", "4.25", "40", 3, 59, 4);
    rozch(1, "2024-03-05 10:00", "4.30", "100", 1, 104, 4);
    exec(QStringLiteral("insert into walutaprzychrozch (walutaprzychrozchid, walutaprzychid, walutarozchid, ilosc) "
                        "values (1, 1, 1, 60), (2, 2, 1, 40)"));
    // Without allocations, of a table the report does not know; and one of the owner's receipts.
    rozch(2, "2024-03-06 10:00", "4.00", "10", 5, 999, 4);
    rozch(3, "2024-03-07 10:00", "4.00", "1", 3, 105, 4);

    // The totals add up as 430 + 40 + 4 = 474 issued against 422 received, so the final 52 is the
    // 8 from above plus the 44 of the two issues without batches.
    cash::TPTSRozK p{t(1, 0), t(31, 0), db(), &clock};
    const QStringList l = drukuj(cash::WydrukWalRozK, &p);
    const QStringList oczekiwane = {
        QStringLiteral(": 20.03.2024"),
        QStringLiteral("w okresie: 2024.03.01 00:00 - 2024.03.31 00:00"),
        QStringLiteral("PAR EUR 2024.03.05 10:00 PAR/7 100,00 4,3000 430,0000 | KP EUR 2024.03.01 09:00 KP/1 60,00 "
                       "4,2000 252,0000 8,0000"),
        QStringLiteral("| KP EUR 2024.03.02 09:00 KP/2 40,00 4,2500 170,0000"),
        QStringLiteral("EUR 2024.03.06 10:00 10,00 4,0000 40,0000 |"),
        QStringLiteral("PAR EUR 2024.03.07 10:00 PARC/3 1,00 4,0000 4,0000 |"),
        QStringLiteral("Razem rozchód: 474,0000"),
        QStringLiteral("Razem przychód: 422,0000"),
        // The issues without batches count whole.
        QStringLiteral("Różnica kursowa: 52,0000"),
    };
    // Looks for whole lines in the given order; other lines may stand between them.
    int od = 0;
    for (const QString &o : oczekiwane) {
        const int i = int(l.indexOf(o, od));
        EXPECT_GE(i, od) << o.toStdString() << "\n" << pokaz(l);
        // A missing line gives -1 and leaves the position where it was, so the search for the
        // later ones still starts after the last hit.
        od = std::max(od, i + 1);
    }
}

// Without movements a block is still printed once with its fields blank instead of being dropped,
// and the totals read as zero.
TEST_F(WalutyWydrukiTest, AnEmptyPeriodPrintsEachBlockOnceWithZeroTotals)
{
    cash::TPTSRozK p{t(1, 0), t(31, 0), db(), &clock};
    const QStringList l = drukuj(cash::WydrukWalRozK, &p);
    // This counts lines that are nothing but the bar, that is, the one blank line of issues beside
    // batches.
    EXPECT_EQ(l.count(QStringLiteral("|")), 1) << pokaz(l);
    EXPECT_TRUE(l.contains(QStringLiteral("Razem rozchód: 0,0000"))) << pokaz(l);
    EXPECT_TRUE(l.contains(QStringLiteral("Różnica kursowa: 0,0000"))) << pokaz(l);

    cash::TPTSDokWal d{t(1, 0), t(31, 0), 0, db(), &clock};
    const QStringList n = drukuj(cash::WydrukWalDok, &d);
    // The document line once, its value 0; trailing blanks are not printed.
    EXPECT_EQ(n.count(QStringLiteral("1 0,00 | |")), 1) << pokaz(n);
    EXPECT_TRUE(n.contains(QStringLiteral("Razem wartość przyjęta: 0,0000"))) << pokaz(n);
}

// A pair of files in the directory given to InitPrintManager takes precedence: the .ima holds the
// text with a numbered placeholder, the .TOK describes that field. The period is empty, so the
// field prints 0,0000.
TEST_F(WalutyWydrukiTest, ATemplateFileOfTheStationReplacesTheBuiltInOne)
{
    QFile ima(dir.filePath(QStringLiteral("walrozk.ima")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    ima.write("Moj raport {350}\r\n");
    // Closing writes the buffered text out; the printout reads the file by name.
    ima.close();
    QFile tok(dir.filePath(QStringLiteral("WALROZK.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    tok.write("F 350\r\n");
    tok.close();
    cash::TPTSRozK p{t(1, 0), t(31, 0), db(), &clock};
    EXPECT_EQ(drukuj(cash::WydrukWalRozK, &p).first(), QStringLiteral("Moj raport 0,0000"));
}

// Extends the station with seven movements of five documents, split between users 4 and 5, for the
// full and the short document list.
class WalutyDokumentowTest : public WalutyWydrukiTest
{
protected:
    void SetUp() override
    {
        WalutyWydrukiTest::SetUp();
        if (HasFatalFailure())
            return;
        // A receipt paid with 50 EUR and 5 EUR given back; a KP and a KW at the
        // same moment; 12.40 EUR in; a correction and a kind-17 document.
        przych(1, "2024-03-05 10:00", "4.30", "50", 1, 104, 4);
        rozch(1, "2024-03-05 10:00", "4.30", "5", 1, 104, 4);
        przych(2, "2024-03-05 12:00", "4.00", "12.40", 1, 59, 5);
        rozch(2, "2024-03-05 12:00", "4.00", "5", 2, 59, 5);
        przych(3, "2024-03-05 13:00", "4.00", "5", 11, 18, 4);
        rozch(3, "2024-03-05 14:00", "4.00", "2", 12, 18, 5);
    }
};

// Documents are numbered in order of time, with euro taken in left of the second bar and euro paid
// out right of it. The sums are 215 + 49.60 + 20 = 284.60 in and 21.50 + 20 + 8 = 49.50 out; the
// quantity in is 50 + 12 + 5 = 67.
TEST_F(WalutyDokumentowTest, TheNormalListShowsEachDocumentWithItsMovementsSideBySide)
{
    // User 0 means no limit to one user, and then the heading with the cashier is missing, as
    // checked at the end.
    cash::TPTSDokWal p{t(1, 0), t(31, 0), 0, db(), &clock};
    const QStringList l = drukuj(cash::WydrukWalDok, &p);
    const QStringList oczekiwane = {
        QStringLiteral("1 PAR 2024.03.05 10:00 PAR/7 193,50 | EUR 50,00 4,3000 215,0000 | EUR 5,00 4,3000 21,5000"),
        // On equal moments the document paying out comes first.
        QStringLiteral("2 KW 2024.03.05 12:00 KW/1 20,00 | | EUR 5,00 4,0000 20,0000"),
        QStringLiteral("3 KP 2024.03.05 12:00 KP/1 49,60 | EUR 12,40 4,0000 49,6000 |"),
        // A correction is worth its difference, kind 17 the negated value.
        QStringLiteral("4 FVK 2024.03.05 13:00 FVK/11 -20,00 | EUR 5,00 4,0000 20,0000 |"),
        QStringLiteral("5 ZWP 2024.03.05 14:00 ZWP/12 -30,00 | | EUR 2,00 4,0000 8,0000"),
        // 12.40 EUR enters the sums as 12, its value exact.
        QStringLiteral("1 EUR 67,0000 284,6000 12,0000 49,5000"),
        QStringLiteral("Razem wartość przyjęta: 284,6000"),
        QStringLiteral("Razem wartość wydana: 49,5000"),
    };
    int od = 0;
    for (const QString &o : oczekiwane) {
        const int i = int(l.indexOf(o, od));
        EXPECT_GE(i, od) << o.toStdString() << "\n" << pokaz(l);
        od = std::max(od, i + 1);
    }
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("KASJERA"))) << pokaz(l);
}

// The limit goes by the user of the movement. User 4 has only those of PAR/7 and FVK/11, so the
// numbering closes up and the correction becomes number 2.
TEST_F(WalutyDokumentowTest, AChosenUserLimitsTheListAndNamesTheCashier)
{
    cash::TPTSDokWal p{t(1, 0), t(31, 0), 4, db(), &clock};
    const QStringList l = drukuj(cash::WydrukWalDok, &p);
    const QString all = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("DLA TRANSAKCJI KASJERA: Anna Nowak"))) << pokaz(l);
    EXPECT_TRUE(all.contains(QStringLiteral("PAR/7")));
    EXPECT_TRUE(all.contains(QStringLiteral("2 FVK 2024.03.05 13:00 FVK/11"))) << pokaz(l);
    for (const char *nie : {"KW/1", "KP/1", "ZWP/12"})
        EXPECT_FALSE(all.contains(QLatin1String(nie))) << nie;
    // In: 50 + 5 = 55 EUR worth 215 + 20 = 235. Out: the 5 EUR given back, worth 21.50.
    EXPECT_TRUE(l.contains(QStringLiteral("1 EUR 55,0000 235,0000 5,0000 21,5000"))) << pokaz(l);
}

// The added movement equals one of the fixture in everything but its id. The line keeps the
// quantity of a single movement, 2,00, while its value is that of both: 2 x 2 x 4.00 = 16.
TEST_F(WalutyDokumentowTest, IdenticalMovementsAreOneLineWithTheValueOfBoth)
{
    rozch(4, "2024-03-05 14:00", "4.00", "2", 12, 18, 5);
    cash::TPTSDokWal p{t(1, 0), t(31, 0), 0, db(), &clock};
    const QStringList l = drukuj(cash::WydrukWalDok, &p);
    EXPECT_TRUE(l.contains(QStringLiteral("5 ZWP 2024.03.05 14:00 ZWP/12 -30,00 | | EUR 2,00 4,0000 16,0000")))
        << pokaz(l);
}

// Cash documents are listed singly and numbered; the rest is gathered by kind, with a total line
// and then its movements. The kinds follow in the order FVK, PAR, ZWP, after all the cash
// documents.
TEST_F(WalutyDokumentowTest, TheShortListDetailsCashDocumentsAndSumsTheOthersByKind)
{
    cash::TPTSDokWal p{t(1, 0), t(31, 0), 0, db(), &clock};
    const QStringList l = drukuj(cash::WydrukWalDokSkr, &p);
    const QStringList oczekiwane = {
        QStringLiteral("1 KW 2024.03.05 12:00 KW/1 20,00 | | EUR 5,00 4,0000 20,0000"),
        QStringLiteral("2 KP 2024.03.05 12:00 KP/1 49,60 | EUR 12,40 4,0000 49,6000 |"),
        QStringLiteral("FVK RAZEM -20,00"),
        QStringLiteral("FVK EUR 5,00 4,0000 20,0000 |"),
        QStringLiteral("PAR RAZEM 193,50"),
        QStringLiteral("PAR EUR 50,00 4,3000 215,0000 | EUR 5,00 4,3000 21,5000"),
        QStringLiteral("ZWP RAZEM -30,00"),
        QStringLiteral("ZWP | EUR 2,00 4,0000 8,0000"),
        // Quantities of the kinds enter exact: 12 + 50 + 5 in, 5 + 5 + 2 out.
        QStringLiteral("1 EUR 67,00 284,6000 12,00 49,5000"),
        QStringLiteral("Razem wartość przyjęta: 284,6000"),
        QStringLiteral("Razem wartość wydana: 49,5000"),
    };
    int od = 0;
    for (const QString &o : oczekiwane) {
        const int i = int(l.indexOf(o, od));
        EXPECT_GE(i, od) << o.toStdString() << "\n" << pokaz(l);
        od = std::max(od, i + 1);
    }
    const QString all = l.join(QLatin1Char('\n'));
    // Documents gathered by kind must not appear under their own numbers.
    EXPECT_FALSE(all.contains(QStringLiteral("PAR/7"))) << pokaz(l);
    EXPECT_FALSE(all.contains(QStringLiteral("FVK/11"))) << pokaz(l);

    // A chosen user limits the kinds too: of hers only the kind-17 document.
    cash::TPTSDokWal u{t(1, 0), t(31, 0), 5, db(), &clock};
    const QString kos = drukuj(cash::WydrukWalDokSkr, &u).join(QLatin1Char('\n'));
    EXPECT_TRUE(kos.contains(QStringLiteral("DLA TRANSAKCJI KASJERA: Jan Kos"))) << kos.toStdString();
    EXPECT_TRUE(kos.contains(QStringLiteral("ZWP RAZEM -30,00"))) << kos.toStdString();
    EXPECT_FALSE(kos.contains(QStringLiteral("PAR RAZEM"))) << kos.toStdString();
    EXPECT_FALSE(kos.contains(QStringLiteral("FVK RAZEM"))) << kos.toStdString();
    // User 5 took in 12.40 EUR, counted as 12 but worth 49.60, and paid out 5 + 2 = 7 EUR worth 20
    // + 8 = 28.
    EXPECT_TRUE(kos.contains(QStringLiteral("1 EUR 12,00 49,6000 7,00 28,0000"))) << kos.toStdString();
}

// The same id can exist in several tables, so only the pair of id and table number identifies a
// document: id 1 is PAR/7 under 104 but KP/1 under 59.
TEST_F(WalutyWydrukiTest, DocumentsAreLookedUpByTheirTable)
{
    // The last argument sends the document to another table than the default; table number 61
    // finds it there.
    addCashHeader(db(), {.ID = 7, .NrDok = "KWC/7", .TypDok = 8, .KwotaRazem = 1234}, QStringLiteral("nagldokkasacpn"));
    exec(QStringLiteral("insert into nagldokrozchcpn (id, typdok, nrdok, razemwartosc) values (8, 38, 'WN/8', 500)"));
    struct Case
    {
        qint32 dok, typ;
        const char *nr;
        qint32 kind;
        const char *value;
        const char *rozK, *wal;
    };
    // An unknown table (999) and an unknown id (99) both give an empty number, kind 0 and zero
    // value instead of an error. The two code columns differ because the report on differences has
    // no code for FVK and WN, while the document lists do.
    const Case cases[] = {
        {1, 104, "PAR/7", 12, "193.50", "PAR", "PAR"},
        {3, 105, "PARC/3", 12, "0.00", "PAR", "PAR"},
        {2, 59, "KW/1", 8, "20.00", "KW", "KW"},
        {7, 61, "KWC/7", 8, "12.34", "KW", "KW"},
        {11, 18, "FVK/11", 10, "-20.00", "", "FVK"},
        {8, 44, "WN/8", 38, "5.00", "", "WN"},
        {1, 999, "", 0, "0.00", "", ""},
        {99, 59, "", 0, "0.00", "", ""},
    };
    for (const Case &c : cases) {
        const cash::TDokWalInfo i = cash::SzukajDokumentu(db(), c.dok, c.typ, true);
        EXPECT_EQ(i.NrDok, QLatin1String(c.nr)) << c.dok << " " << c.typ;
        EXPECT_EQ(i.TypDok, c.kind) << c.dok << " " << c.typ;
        EXPECT_EQ(i.Wartosc.toDecimalString(2), QLatin1String(c.value)) << c.dok << " " << c.typ;
        // The codes are derived from the kind just found, so an unsuccessful lookup, kind 0, has
        // to give an empty code in both.
        EXPECT_EQ(cash::KodTypuDokRozK(i.TypDok), QLatin1String(c.rozK));
        EXPECT_EQ(cash::KodTypuDokWal(i.TypDok), QLatin1String(c.wal));
    }
}

} // namespace
