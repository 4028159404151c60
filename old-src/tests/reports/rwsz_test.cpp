// The detailed RW statement (template 94): which documents and positions
// it lists, their values at the batches' unit cost, the chosen order, the
// criterion kinds, the distance per article and the saved choice.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/rwsz.h"

#include "print/printpaths.h"
#include "print/report/dmfastreportset.h"
#include "print/report/reporttestsupport.h"
#include "core/ui/vxlquery.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Prints the detailed RW statement from seeded documents and checks its two blocks: the positions,
// and the summary by article with the distance driven. Tests start from the record marzec returns,
// change the order or the criterion in it and pass it to wydruk; szczegoly and podsumowanie then
// cut the two blocks out of the text. One test sends the same lines on into a spreadsheet, and the
// last, which needs no database, covers the text form of the saved choice. The environment is
// shared with other stock reports, so the fixture clears it after each test.
QDateTime rwszChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// March: RW/1 (WX1 of make Volvo, Jan Kowalski, department Transport,
// customer Trans) with 10 + 5 l of ON from two batches at 5 zł and 2 pieces
// of oil at 20 zł (a batch without a value by sale units); RW/2 of WX1 with
// no driver, department or customer, 20 l at 5 zł, state bit 2 only;
// RW/3 cancelled and RW/4 corrected (bits 1 and 4 beside 2); RW/5 of WX2
// without a reading, its transaction took no batch; a WZ. April: RW/6 of
// WX1, the reading after RW/2.
class RapRWSZTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapRWSZ();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // Batch 1 costs 500 / 100 = 5 a litre. Batch 2 has neither zakupnetto nor iloscpoksprz, so
        // its cenajed counts: 2000 hundredths, 20 zł a piece. Fuel is taken in hundredths of a
        // litre, and the 1000 and 500 of transaction 101 join into one line of 15,000 worth 75.
        // Transaction 105 has no row in poztrpozmag, which is why RW/5 is never listed. In
        // standokumentu 3 is 2 + 1 and 6 is 2 + 4, so RW/3 and RW/4 drop out while RW/2 with a
        // plain 2 stays.
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, indtow, typpoztow) values (10, 'ON', 'P-ON', 1), (20, 'Olej 5W30', 'O-1', 0);"
            "insert into miary (id, nazwa) values (1, 'litr'), (2, 'szt');"
            "insert into bomarka (id, markanazwa) values (1, 'Volvo');"
            "insert into auto (id, nrrej, nrinw, markaid) values (1, 'WX1', 'I-1', 1), (2, 'WX2', 'I-2', null);"
            "insert into bokierowca (id, nazwisko, imie, nrewid) values (1, 'Kowalski', 'Jan', 'E1');"
            "insert into bodzial (id, nr, nazwa) values (1, 'D1', 'Transport');"
            "insert into kontrahent (id, nazwa, nip) values (1, 'Trans', '111');"
            "insert into pozdokprzych (id, zakupnetto, iloscpoksprz, cenajed, ilosc, iloscsprz) values "
            "(1, 500, 100, 0, 0, 0), (2, 0, 0, 2000, 1, 1);"
            "insert into pozmag (id, pozdokprzychid) values (1, 1), (2, 1), (3, 2);"
            "insert into nagldokrozch (id, typdok, nrdok, data, idauto, idkierowca, kontoid, kontrahid, licznikkm, mpk,"
            " standokumentu) values "
            "(1, 4, 'RW/1', '2024-03-05 10:00', 1, 1, 1, 1, 10000, 'M1', 0),"
            "(2, 4, 'RW/2', '2024-03-10 11:30', 1, null, null, null, 10400, null, 2),"
            "(3, 4, 'RW/3', '2024-03-12 10:00', 1, 1, 1, 1, 10500, null, 3),"
            "(4, 4, 'RW/4', '2024-03-15 10:00', 1, 1, 1, 1, 10600, null, 6),"
            "(5, 4, 'RW/5', '2024-03-20 10:00', 2, null, null, null, null, null, 0),"
            "(6, 4, 'RW/6', '2024-04-02 10:00', 1, 1, 1, 1, 10700, null, 0),"
            "(7, 3, 'WZ/1', '2024-03-21 10:00', 1, 1, 1, 1, 10650, null, 0);"
            "insert into poztrsprz (id, typdok) values (101, 4), (102, 4), (103, 4), (104, 4), (105, 4), (106, 4), (107, 3),"
            " (108, 4);"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztransakcid, jedsprzedid) values "
            "(1, 1, 10, 101, 1), (2, 1, 20, 102, 2), (3, 2, 10, 103, 1), (4, 3, 10, 104, 1), (5, 5, 10, 105, 1),"
            " (6, 6, 10, 106, 1), (7, 7, 10, 107, 1), (8, 4, 10, 108, 1);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
            "(1, 101, 1, 1000), (2, 101, 2, 500), (3, 102, 3, 2), (4, 103, 1, 2000), (5, 104, 1, 100), (6, 106, 1, 100),"
            " (7, 107, 1, 100), (8, 108, 1, 100)"));
    }
    void TearDown() override
    {
        // Done while zegar still exists, because pola holds its address.
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The starting record of these tests: March, no criterion and the lower three sort levels set.
    // It is built anew on each call, so a test may change its copy freely.
    TPSRWSZ marzec() const
    {
        TPSRWSZ p;
        p.DataOd = rwszChwila("2024-03-01T00:00:00");
        p.DataDo = rwszChwila("2024-03-31T23:59:00");
        p.Sort2 = 5;
        p.Sort3 = 6;
        p.Sort4 = 7;
        return p;
    }

    QString wydruk(TPSRWSZ p)
    {
        // One name is enough, since each test has its own temporary directory; a second print in
        // the same test writes to the same path.
        plik = katalog.filePath(QStringLiteral("rwsz.PRT"));
        return test::WypelnijRaport(kRapRWSZ, &p, plik);
    }

    // The lines of block 1 (number, document, article, quantity, value) and
    // of block 2, blanks made single.
    static QStringList linie(const QString &t, const char *od, const char *do_)
    {
        QStringList out;
        // Takes the text between the two markers. If the first is missing the result is empty, so
        // a changed heading shows up as a failed comparison and not as wrong lines.
        const QString c = t.section(QString::fromUtf8(od), 1).section(QString::fromUtf8(do_), 0, 0);
        for (const QString &l : c.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty() && !l.startsWith(QStringLiteral("---")))
                out << l.simplified();
        return out;
    }
    // The opening marker is the end of the column heading, blanks and line break included, so it
    // has to match the template's spacing exactly. The same holds for the summary's marker below.
    static QStringList szczegoly(const QString &t) { return linie(t, "Ilość        Wartość\n", "PODSUMOWANIE"); }
    static QStringList podsumowanie(const QString &t) { return linie(t, "Przebieg km\n", "Razem wartość"); }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(RapRWSZTest, LinesValuesAndDistance)
{
    const QString t = wydruk(marzec());
    // Cancelled, corrected, without batches, a WZ and April are left out;
    // the missing driver, department and customer read "BRAK".
    EXPECT_EQ(szczegoly(t).join('\n').toStdString(),
              "1 WX1 I-1 10 000 Kowalski Jan RW/1 05.03.2024 10:00 M1 ON 15,000 75,0000\n"
              "Kontrahent: Trans\n"
              "2 WX1 I-1 10 000 Kowalski Jan RW/1 05.03.2024 10:00 M1 Olej 5W30 2,000 40,0000\n"
              "Kontrahent: Trans\n"
              "3 WX1 I-1 10 400 BRAK RW/2 10.03.2024 11:30 ON 20,000 100,0000\n"
              "Kontrahent: BRAK")
        << t.toStdString();
    // ON: 10000 to 10400 and on to April's 10700 (the cancelled and the
    // corrected readings between do not count); the oil's only reading is
    // its last. By name, as the collation compares.
    EXPECT_EQ(podsumowanie(t).join('\n').toStdString(), "1 Olej 5W30 2,000 40,0000 0\n2 ON 35,000 175,0000 700")
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Razem wartość:"))) << t.toStdString();
    // 75 + 40 + 100, the three positions of the first block; the summary reaches the same sum as
    // 40 + 175.
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Razem wartość: 215,0000"))) << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("za okres od 01.03.2024 00:00 do 31.03.2024 23:59")));
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Zestawienie bez ograniczeń"))) << t.toStdString();
    test::PorownajZWzorcem(t, "94_rwsz");
}

TEST_F(RapRWSZTest, TheFirstSortLevelLeads)
{
    // By driver first: "BRAK" sorts before "Kowalski Jan".
    TPSRWSZ p = marzec();
    p.Sort1 = 8;
    // The levels now read 8, 0, 6, 7, so none of them appears twice.
    p.Sort2 = 0;
    const QStringList l = szczegoly(wydruk(p));
    // Each position takes two lines, its own and the customer's, so three positions give six and
    // the second one starts at l[2]. The size is asserted before anything is indexed.
    ASSERT_EQ(l.size(), 6);
    EXPECT_TRUE(l[0].contains(QStringLiteral("RW/2"))) << l.join('\n').toStdString();
    EXPECT_TRUE(l[2].contains(QStringLiteral("RW/1"))) << l.join('\n').toStdString();
}

TEST_F(RapRWSZTest, CriterionKinds)
{
    // RW/2 has a vehicle and, through it, a make, but no driver, department or customer, so it
    // appears under kinds 3 and 5 only. The second vehicle has just RW/5, which took no batch, and
    // its list stays empty. In the last case the missing department of RW/2 is null, which does
    // not equal 0, so that document is not picked up either.
    const struct
    {
        int kind;
        qint32 id;
        const char *name, *line, *documents; // the documents of block 1, in order
    } cases[] = {
        {1, 1, "Trans", "Zestawienie dla jednego kontrahenta Trans", "RW/1 RW/1"},
        {2, 1, "Transport", "Zestawienie dla jednego działu Transport", "RW/1 RW/1"},
        {3, 1, "WX1", "Zestawienie dla jednego pojazdu WX1", "RW/1 RW/1 RW/2"},
        {3, 2, "WX2", "Zestawienie dla jednego pojazdu WX2", ""},
        {4, 1, "Kowalski Jan", "Zestawienie dla jednego kierowcy Kowalski Jan", "RW/1 RW/1"},
        {5, 1, "Volvo", "Zestawienie dla jednej marki Volvo", "RW/1 RW/1 RW/2"},
        // Checked without a pick: only documents whose ID is 0.
        {2, 0, "", "Zestawienie dla jednego działu", ""},
    };
    for (const auto &c : cases) {
        TPSRWSZ p = marzec();
        p.Kryterium = c.kind;
        p.KryteriumData = c.id;
        p.KryteriumString = QString::fromUtf8(c.name);
        const QString t = wydruk(p);
        QStringList docs;
        // Collects the document numbers alone. The empty line printed when nothing matches holds
        // no "RW/" word, so it leaves docs empty. A document with two positions is named twice.
        for (const QString &l : szczegoly(t))
            if (!l.startsWith(QStringLiteral("Kontrahent")))
                for (const QString &w : l.split(QLatin1Char(' ')))
                    if (w.startsWith(QStringLiteral("RW/")))
                        docs << w;
        EXPECT_EQ(docs.join(' ').toStdString(), c.documents) << c.kind << "/" << c.id << "\n" << t.toStdString();
        EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(c.line))) << c.line << "\n" << t.toStdString();
    }
}

TEST_F(RapRWSZTest, NoDocumentPrintsBothBlocksOnce)
{
    TPSRWSZ p = marzec();
    // January lies before the first seeded document, so both queries find nothing.
    p.DataOd = rwszChwila("2024-01-01T00:00:00");
    p.DataDo = rwszChwila("2024-01-31T23:59:00");
    const QString t = wydruk(p);
    // One empty line each: its number, empty texts, zero numbers; no date.
    EXPECT_EQ(szczegoly(t).join('\n').toStdString(), "1 0 0,000 0,0000\nKontrahent:") << t.toStdString();
    EXPECT_EQ(podsumowanie(t).join('\n').toStdString(), "1 0,000 0,0000 0") << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Razem wartość: 0,0000"))) << t.toStdString();
}

TEST_F(RapRWSZTest, AsPdf)
{
    // Run for the file it leaves in plik, which is converted next.
    wydruk(marzec());
    const QString pdf = katalog.filePath(QStringLiteral("rwsz.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/94_rwsz.pdf"));
    // The searched line of RW/2 runs from the document number to the value, so both outer columns
    // have to be in the PDF in full.
    const QString s = test::TekstPdf(pdf).simplified();
    for (const char *w : {"SZCZEGÓŁOWE ZESTAWIENIE RW", "Nazwisko i imię", "RW/2 10.03.2024 11:30 ON 20,000 100,0000",
                          "Stacja Pod Lipą", "Sporządził: Anna Żak", "Razem wartość: 215,0000"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(w))) << w << "\n" << s.toStdString();
}

TEST_F(RapRWSZTest, DetailLinesIntoTheSpreadsheet)
{
    TPSRWSZ p = marzec();
    p.Kryterium = 3;
    p.KryteriumData = 1;
    p.Sort1 = 8; // by driver first: RW/2 leads
    p.Sort2 = 0;
    TdmFastReportSet_Dokument set(db());
    // Emptied first, so that the query text found after printing can only have come from that
    // print.
    set.qRaport->setSQL(QString());
    {
        // While this scope is open the print also hands its detail query to the set. It closes
        // before the spreadsheet is made.
        report::ReportCollectionScope zbieranie;
        wydruk(p);
    }
    ASSERT_FALSE(set.qRaport->SQL().isEmpty());
    test::ScriptedReportUi ui;
    // The answer to the file question has to be in place before DrukujZestawienie asks it.
    ui.fileToChoose = katalog.filePath(QStringLiteral("rw.xlsx"));
    ASSERT_TRUE(set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport)) << set.LastError().toStdString();
    QString error;
    const auto csv = test::runTool(QStringLiteral("xlsx2csv"), {ui.fileToChoose}, &error);
    ASSERT_TRUE(csv) << error.toStdString();
    // Line ends are made uniform and empty parts dropped, so a newline at the end does not count
    // as a row.
    const QStringList rows = QString(*csv).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split('\n', Qt::SkipEmptyParts);
    // The heading and three positions: one of RW/2 and two of RW/1.
    ASSERT_EQ(rows.size(), 4) << csv->toStdString();
    EXPECT_EQ(rows[0].toStdString(), " Lp., NR REJ, NR INW, LICZNIK, NAZWISKO I IMIĘ , NR DOK, DATA , PRODUKT, ILOŚĆ , WARTOŚĆ ");
    // The cells hold plain numbers, 10400 and not the printed "10 400", and likewise 20 and 100 at
    // the end of the row. The date between them is left unchecked.
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("1,WX1,I-1,10400,BRAK,RW/2,"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",ON,20,100"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("2,WX1,I-1,10000,Kowalski Jan,RW/1,"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("3,"))) << rows[3].toStdString();
}

TEST(RapRWSZOpcje, SavedChoice)
{
    // The text is 20 hexadecimal digits: four for the kind, eight for the ID and two for each of
    // the four sort levels. "0003 0000002A 08 00 05 06", written without blanks, gives kind 3, ID
    // 42 and levels 8, 0, 5, 6. What cannot be used becomes 0 field by field: levels 0A and FF
    // fall away while their neighbours stay, and a damaged ID leaves the kind intact. A kind of 0,
    // read or substituted, also clears the ID.
    const struct
    {
        const char *name, *text;
        int kind;
        qint32 id;
        std::array<int, 4> sorts;
    } cases[] = {
        {"a vehicle and four levels", "00030000002A08000506", 3, 42, {8, 0, 5, 6}},
        {"none saved", "", 0, 0, {0, 0, 0, 0}},
        {"all kinds keeps no ID", "00000000000501020304", 0, 0, {1, 2, 3, 4}},
        {"a kind outside the list", "0009000000050102030A", 0, 0, {1, 2, 3, 0}},
        {"a level outside the list", "0005000000010009FF07", 5, 1, {0, 9, 0, 7}},
        {"damaged digits", "0004zzzzzzzz01020304", 4, 0, {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        const TOpcjeRWSZ o = CzytajOpcjeRWSZ(QString::fromLatin1(c.text));
        EXPECT_EQ(o.Kryterium, c.kind) << c.name;
        EXPECT_EQ(o.ID, c.id) << c.name;
        EXPECT_EQ(o.Sorty, c.sorts) << c.name;
    }
    // Writing pads each field to its width: 4 gives "0004", 0x1234 gives "00001234" and the levels
    // "09080100".
    const TOpcjeRWSZ o{4, 0x1234, {9, 8, 1, 0}};
    EXPECT_EQ(ZapiszOpcjeRWSZ(o).toStdString(), "00040000123409080100");
    // The ID 77 is dropped on writing too, as kind 0 has nothing for it to point at.
    EXPECT_EQ(ZapiszOpcjeRWSZ({0, 77, {0, 1, 2, 3}}).toStdString(), "00000000000000010203");

    // All four levels have to differ. The second case repeats a value only in the first and last
    // places, so comparing neighbours would miss it.
    EXPECT_FALSE(RozneSortowaniaRWSZ({0, 0, 0, 0}));
    EXPECT_FALSE(RozneSortowaniaRWSZ({1, 2, 3, 1}));
    EXPECT_TRUE(RozneSortowaniaRWSZ({8, 0, 5, 6}));
}

} // namespace
