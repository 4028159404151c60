/*
 * Checks how carwash sales documents are read from a database, filtered, summed and printed. Two
 * tests need no database and call the text and statement builders directly. The others share one
 * small data set, seeded anew for each test, whose March period takes in three of its four listed
 * documents; the printing fixture reads those rows once and hands them to the templates. The
 * expected amounts follow from that data, so changing one seeded row can move the results of the
 * list, filter, report and CSV tests together.
 */
#include "invoicing/myjniadokrozch.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

TEST(MyjniaTexts, StateLettersAndFilterDescription)
{
    // The state is a set of bits: 1 gives "A " and 2 or 4 gives "K ", so 5 = 4 + 1 yields "A K "
    // while 8 adds no letter. Each letter brings its own trailing blank.
    EXPECT_EQ(StanMyjni(0), QString());
    EXPECT_EQ(StanMyjni(1), QStringLiteral("A "));
    EXPECT_EQ(StanMyjni(2), QStringLiteral("K "));
    EXPECT_EQ(StanMyjni(5), QStringLiteral("A K "));
    EXPECT_EQ(StanMyjni(8), QString());
    TFiltrMyjni f;
    EXPECT_EQ(OpisFiltruMyjni(f), QString());
    f.NumerDok = QStringLiteral("FV  ");
    // Blanks are cut only at the end: " 2 " becomes " 2", which after "Hala: " makes the two
    // blanks expected below.
    f.Hala = QStringLiteral(" 2 ");
    EXPECT_EQ(OpisFiltruMyjni(f), QStringLiteral(" Nr dok:FV Hala:  2"));
    // Set last, yet described between number and hall: the order of the parts is fixed and does
    // not follow the assignments.
    f.Kontrahent = QStringLiteral("Kos");
    EXPECT_EQ(OpisFiltruMyjni(f), QStringLiteral(" Nr dok:FV Kontrahent: Kos Hala:  2"));
}

// Typed texts must travel as bound values, so the statement is searched for fragments of them and
// the binds for the whole text. The quote in the bind stays single, because a bound value needs no
// escaping.
TEST(MyjniaTexts, TypedTextsNeverReachTheStatement)
{
    TFiltrMyjni f;
    f.NumerDok = QStringLiteral("x' or '1'='1");
    f.Kontrahent = QStringLiteral("O'Brien");
    f.Hala = QStringLiteral("7;");
    QVariantMap binds;
    const QString sql = ZapytanieMyjni(f, binds);
    EXPECT_FALSE(sql.contains(QLatin1String("O'Brien")));
    EXPECT_FALSE(sql.contains(QLatin1String("or '1'")));
    EXPECT_FALSE(sql.contains(QLatin1String("7;")));
    EXPECT_EQ(binds.value(QStringLiteral(":kontrah")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(binds.value(QStringLiteral(":nrdok")).toString(), QStringLiteral("x' or '1'='1"));
}

// Seeds invoice FV/10 with two corrections and the transactions 55, 56 and 57. A document without
// an invoice is listed under its transaction number.
class MyjniaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the seeding would go on without a working database.
        if (HasFatalFailure())
            return;
        using vask::test::C;
        using vask::test::DT;
        // The quote in the name serves the contractor filter, the semicolon serves the CSV output,
        // where it is also the field separator.
        vask::test::addContractor(db(), {.ID = 2, .Nazwa = "O'Brien; Syn", .NIP = "1234563218"});
        // Positions 1 and 2 point both to this header and to invoice 10, which ties voucher B1 to
        // the FV/10 row.
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 100, .Data = DT("2024-03-10 12:00"), .KontrahID = 1,
                                                    .NrRej = "KR 1", .WydBonNr = "B1", .WydBonKwota = C("5")});
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 200, .Data = DT("2024-03-11 10:00"), .NrRej = "WA 5"});
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 300, .Data = DT("2024-03-31 18:00"), .KontrahID = 2,
                                                    .NrRej = "GD 9", .WydBonNr = "B7", .WydBonKwota = C("3")});
        // Lies eight hours past the end of marzec, so it appears only once a test moves the end
        // date into April.
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 400, .Data = DT("2024-04-01 08:00"), .KontrahID = 2,
                                                    .NrRej = "GD 9"});
        // An invoice made from receipts, corrected twice.
        vask::test::addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/10", .Data = DT("2024-03-10 12:00"),
                                          .KontrahNazwa = "Kowalski", .NIP = "5260250274", .DotyczyTypDok = 12,
                                          .StanDokumentu = 4, .RazemWartosc = 10000, .NumerRej = "KR 1"});
        // Both corrections refer to invoice 10 and carry the new total, not a difference: 10000
        // becomes 8000, then 6000, so the later one makes the row show 60,00.
        vask::test::addSalesHeader(db(), {.ID = 11, .TypDok = 10, .NrDok = "KFV/11", .Data = DT("2024-03-12 09:00"),
                                          .KontrahNazwa = "Kowalski", .DotyczyTypDok = 1, .DotyczyDokID = 10,
                                          .RazemWartosc = 8000});
        vask::test::addSalesHeader(db(), {.ID = 12, .TypDok = 29, .NrDok = "KFV/12", .Data = DT("2024-03-15 09:00"),
                                          .KontrahNazwa = "Kowalski", .DotyczyTypDok = 1, .DotyczyDokID = 10,
                                          .RazemWartosc = 6000});
        // id, transaction number, date, kind, wash bay
        for (const auto &[id, numer, data, typ, hala] :
             {std::tuple{1000, 10, "2024-03-10 12:00", 1, "1"}, {1001, 10, "2024-03-10 12:00", 1, "2"},
              {2000, 55, "2024-03-11 10:00", 31, "3"}, {3000, 56, "2024-03-31 18:00", 12, "12"},
              {3001, 56, "2024-03-31 18:00", 12, "12"}, {4000, 57, "2024-04-01 08:00", 12, "1"}})
            vask::test::addTransactionLine(db(), {.ID = id, .Numer = numer, .Data = DT(data), .TypDok = qint16(typ),
                                                  .HalaNr = hala});
        // id, invoice (0 a receipt's line), transaction line, receipt header, name, amount
        for (const auto &[id, nagl, linia, naglTr, nazwa, kwota] :
             {std::tuple{1, 10, 1000, 100, "Mycie", 6000}, {2, 10, 1001, 100, "Wosk", 4000},
              {20, 0, 2000, 200, "Mycie", 2500}, {30, 0, 3000, 300, "Mycie", 1500}, {31, 0, 3001, 300, "Piana", 1000},
              {40, 0, 4000, 400, "Mycie", 700}})
            vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = linia, .NaglDokRozchID = nagl,
                                                .PozTowNazwa = nazwa, .Kwota = kwota, .NaglTrID = naglTr});
        marzec.Od = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        // The end reaches the last millisecond of the day. With midnight of the 31st as the end,
        // transaction 56 at 18:00 would drop out.
        marzec.Do = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999));
    }
    // Keeps the order in which the reader returns the rows, so comparing the joined numbers checks
    // the sorting as well as the selection.
    QStringList numery(const TFiltrMyjni &f)
    {
        QStringList l;
        for (const TWierszMyjni &w : CzytajMyjnie(db(), f))
            l << w.NrDok;
        return l;
    }
    TFiltrMyjni marzec;
};

TEST_F(MyjniaTest, RowsPerDocumentWithCorrectionsVouchersAndHalls)
{
    // Five transaction lines fall in March but fold into three rows, one per document. The
    // corrections are dated in March too, yet get no rows of their own.
    const QList<TWierszMyjni> rows = CzytajMyjnie(db(), marzec);
    ASSERT_EQ(rows.size(), 3);
    const TWierszMyjni &fv = rows[0];
    EXPECT_EQ(fv.NrDok, QStringLiteral("FV/10"));
    // Halls and position names are joined with commas and repeats are kept: transaction 56 below
    // gives "12,12", not "12".
    EXPECT_EQ(fv.HalaNr, QStringLiteral("1,2"));
    EXPECT_EQ(fv.Pozycja, QStringLiteral("Mycie,Wosk"));
    EXPECT_EQ(fv.ZParagonu, QStringLiteral("TAK"));
    EXPECT_EQ(fv.DotyczyTypDok, 12);
    // The later of the two corrections, and no voucher for a corrected document.
    EXPECT_EQ(fv.Kwota, Currency::fromInt(60));
    EXPECT_EQ(fv.KwotaBonu, Currency());
    // Only the amount is dropped for the corrected invoice. The voucher number stays, and the
    // voucher filter still finds the row.
    EXPECT_EQ(fv.NrBonu, QStringLiteral("B1"));
    EXPECT_EQ(StanMyjni(fv.StanDokumentu), QStringLiteral("K "));
    EXPECT_EQ(fv.RepNIP, QStringLiteral("5260250274"));

    const TWierszMyjni &anul = rows[1];
    EXPECT_EQ(anul.NrDok, QStringLiteral("55"));
    EXPECT_EQ(anul.TypDok, 31);
    EXPECT_EQ(StanMyjni(anul.StanDokumentu), QStringLiteral("A "));
    // The position behind this row holds 2500, but a document in state "A " counts as zero here
    // and therefore in the total.
    EXPECT_EQ(anul.Kwota, Currency());
    EXPECT_EQ(anul.NumerRej, QStringLiteral("WA 5"));

    const TWierszMyjni &par = rows[2];
    EXPECT_EQ(par.NrDok, QStringLiteral("56"));
    // The two positions are stored in hundredths: 1500 + 1000 = 2500, which is 25,00.
    EXPECT_EQ(par.Kwota, Currency::fromInt(25));
    EXPECT_EQ(par.KwotaBonu, Currency::fromInt(3));
    EXPECT_EQ(par.HalaNr, QStringLiteral("12,12"));
    EXPECT_EQ(par.Pozycja, QStringLiteral("Mycie,Piana"));
    EXPECT_EQ(par.KontrahNazwa, QStringLiteral("O'Brien; Syn"));
    EXPECT_EQ(par.DotyczyTypDok, 0);

    const TSumyMyjni s = SumujMyjnie(rows);
    // The row with the zero amount still counts as a document. The amounts add up as 60 + 0 + 25 =
    // 85 and the vouchers as 0 + 0 + 3 = 3.
    EXPECT_EQ(s.Ilosc, 3);
    EXPECT_EQ(s.Kwota, Currency::fromInt(85));
    EXPECT_EQ(s.KwotaBonow, Currency::fromInt(3));
}

TEST_F(MyjniaTest, FiltersAreBoundAndMatchAsTheWindowSays)
{
    struct Row { const char *name; const char *nr, *kontrah, *hala; bool bony, fv; const char *expected; };
    // The hall filter compares the end of the joined list, so "2" finds both "1,2" and "12,12"
    // while "12" finds only the second. The contractor text is tried against the name, the NIP and
    // the registration, ignoring case. The NIP is compared as stored, so typed dashes prevent a
    // match.
    const Row cases[] = {
        {"all", "", "", "", false, false, "FV/10,55,56"},
        {"number contains", "V/1", "", "", false, false, "FV/10"},
        {"number with trailing blanks", "5  ", "", "", false, false, "55,56"},
        {"a quote matches the name", "", "o'brien", "", false, false, "56"},
        {"a quote alone", "'", "", "", false, false, ""},
        {"NIP as stored", "", "5260", "", false, false, "FV/10"},
        {"NIP typed with dashes", "", "526-025", "", false, false, ""},
        {"registration upper-cased", "", "wa 5", "", false, false, "55"},
        {"hall list ends with", "", "", "2", false, false, "FV/10,56"},
        {"hall list ends with 12", "", "", "12", false, false, "56"},
        {"vouchers, not from receipts", "", "", "", true, false, "56"},
        {"vouchers, invoices from receipts", "", "", "", true, true, "FV/10"},
        {"the box counts only with vouchers", "", "", "", false, true, "FV/10,55,56"},
    };
    for (const Row &c : cases) {
        // Names the case in a failure message, since all cases share the one EXPECT below and the
        // loop goes on after a mismatch.
        SCOPED_TRACE(c.name);
        TFiltrMyjni f = marzec;
        f.NumerDok = QString::fromUtf8(c.nr);
        f.Kontrahent = QString::fromUtf8(c.kontrah);
        f.Hala = QString::fromUtf8(c.hala);
        f.TylkoZBonami = c.bony;
        // The second flag is passed only together with the first, so the last case runs with both
        // off and lists the whole month. With vouchers on, the flag chooses between two separate
        // groups: off gives 56, on gives FV/10, whose DotyczyTypDok of 12 marks it as made from
        // receipts.
        f.TylkoFVZParagonow = c.bony && c.fv;
        EXPECT_EQ(numery(f).join(QLatin1Char(',')), QString::fromUtf8(c.expected));
    }
    TFiltrMyjni kwiecien = marzec;
    // Moving only the end date adds transaction 57 behind the March rows and leaves those as they
    // were.
    kwiecien.Do = QDateTime(QDate(2024, 4, 1), QTime(23, 59, 59, 999));
    EXPECT_EQ(numery(kwiecien).join(QLatin1Char(',')), QStringLiteral("FV/10,55,56,57"));
}

// Adds what printing needs: settings read through the test database, a temporary folder for the
// output, and the parameter record p filled from the March rows.
class MyjniaPrintTest : public MyjniaTest
{
protected:
    void SetUp() override
    {
        MyjniaTest::SetUp();
        if (HasFatalFailure())
            return;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        RegisterMyjniaWydruki();
        rows = CzytajMyjnie(db(), marzec);
        // p holds just the address of the list, so rows has to outlive each print and is a member
        // of the fixture for that reason.
        p.OQ = &rows;
        p.dOD = marzec.Od;
        p.dDO = marzec.Do;
        p.opis = QStringLiteral(" Hala: 1");
    }
    void TearDown() override
    {
        // Both globals were given sessions on this test's database, so they are cleared before the
        // base fixture ends, in the reverse order of their setting. GoogleTest calls TearDown even
        // after a fatal failure in SetUp, so this also runs when only some of them were set.
        SetGlobalRegAccess(nullptr);
        SetMainSettingsSession(nullptr);
        MyjniaTest::TearDown();
    }
    // Deletes the previous output first, so a second call in one test cannot read the text of the
    // first. A print error is reported with EXPECT because ASSERT needs a void function. The bytes
    // are decoded as Windows-1250, or words such as "bonów" would not match.
    QString print(quint16 id, const QString &printerName = QString())
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(id, &p, file, printerName), 0);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    QTemporaryDir dir;
    // printer is built from the address of factory, so factory must stay declared before it:
    // members are created in this order and destroyed in reverse.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    QList<TWierszMyjni> rows;
    TPSDokRozchM p;
};

TEST_F(MyjniaPrintTest, ReportShowsThePeriodEndTheRowsAndTheTotals)
{
    p.ZestBonow = true;
    const QString a = print(WydrukMyjnia);
    EXPECT_TRUE(a.contains(QStringLiteral("Okres od: 2024.03.01 00:00   do: 2024.03.31 23:59"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("Hala: 1"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("24.03.31 18:00"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("FV/10"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("85,00"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("Razem kwota bonów:"))) << a.toStdString();
    // The value's ";" prints as a blank.
    EXPECT_TRUE(a.contains(QStringLiteral("O'Brien Syn"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QLatin1Char(';'))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("PAZW"))) << a.toStdString();
    // The flag governs the line with the voucher total: the second print loses that line but keeps
    // the document total of 85,00.
    p.ZestBonow = false;
    const QString b = print(WydrukMyjnia);
    EXPECT_FALSE(b.contains(QStringLiteral("Razem kwota bonów"))) << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("85,00"))) << b.toStdString();
}

TEST_F(MyjniaPrintTest, CsvHasOneLineADocument)
{
    p.ZestBonow = true;
    QStringList lines = print(WydrukMyjniaCSV, QStringLiteral("CSV")).split(QStringLiteral("\r\n"));
    // Blank lines at the end would spoil the count below, which must be exact: one heading, three
    // documents and one total make 5.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Data;Hala;St;Typ;Numer")));
    const QStringList fv = lines[1].split(QLatin1Char(';'));
    // Fatal on a mismatch, because the checks that follow index the fields up to number 11.
    ASSERT_EQ(fv.size(), 13) << lines[1].toStdString();
    EXPECT_EQ(fv[0].trimmed(), QStringLiteral("24.03.10 12:00"));
    EXPECT_EQ(fv[1].trimmed(), QStringLiteral("1,2"));
    EXPECT_EQ(fv[2].trimmed(), QStringLiteral("K"));
    EXPECT_EQ(fv[4].trimmed(), QStringLiteral("FV/10"));
    EXPECT_EQ(fv[8].trimmed(), QStringLiteral("60,00"));
    EXPECT_EQ(fv[9].trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(fv[11].trimmed(), QStringLiteral("TAK"));
    EXPECT_EQ(lines[2].split(QLatin1Char(';'))[2].trimmed(), QStringLiteral("A"));
    // This row carries the contractor name with a semicolon in it. Still finding 13 fields shows
    // that the value does not split into two columns.
    EXPECT_EQ(lines[3].split(QLatin1Char(';')).size(), 13) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].contains(QStringLiteral("Razem;85,00;3,00"))) << lines[4].toStdString();
}

} // namespace
} // namespace vask::invoicing
