// Shelf labels: the list and its copies, the period prices, the CSV file,
// the label records and the PDF of the labels.

#include "goods/dmprintlabel.h"

#include "core/log/debugut.h"
#include "print/report/vxlreport.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// The last day of the price period; the clock below stands at 5 March, one day later. With the
// sales seeded in SetUp the period starts on 24 December 2025, 70 days before this date: the sale
// at 00:00 that day counts, the one a minute earlier does not.
const QDate kKoniec(2026, 3, 4);

class PrintLabelTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so it has to be
        // checked here; otherwise the statements below would run without a ready database. In that
        // case m_dm stays null.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        // Batch 11 of item 1 has the smaller ID but the later date, batch 12 the larger ID but the
        // earlier date. The price therefore tells which rule picked the batch: 240 for the
        // smallest ID, 260 for the oldest. Keep the two crossed when changing these rows.
        exec(QStringLiteral(
            "insert into dzialypoztow (id, nazwa) values (1, 'Spożywczy');"
            "insert into grupypoztow (id, nazwa) values (2, 'Napoje');"
            "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, cenasprzedazy, dzialid, grupaid, kodkresk, "
            "przelcenytypjedn, przelcenyiloscwopak) values "
            "(1, 1, 'Woda mineralna 1,5 l', 'W15', 2, 250, 1, 2, 'ABC123', 1, 1.5),"
            "(2, 1, 'Kawa', 'K1', 2, 1999, null, 2, null, 0, 0),"
            "(3, 0, 'Stara', 'S1', 2, 100, null, null, null, 0, 0);"
            "insert into kodkreskowy (id, tableid, recid, kodkresk, data) values (1, 2, 2, '5900001', '2026-01-01'),"
            "(2, 2, 2, '5900002', '2026-02-01');"
            "insert into pozmag (id, poztowid, ilosc, cenasprzedazy, datapowstania) values "
            "(11, 1, 5, 240, '2026-01-02'), (12, 1, 5, 260, '2026-01-01');"
            // Retail sales of Kawa: the lowest 1899 in the period, the latest 1999; one with a NIP,
            // one a prize, one before the period, one after it.
            "insert into nagltr (nagltrid, datafisk, nip) values (1, '2025-12-24 00:00', null), (2, '2026-01-10', null),"
            "(3, '2026-02-01', '123'), (4, '2026-03-04 23:59:59', ''), (5, '2026-03-05 00:00', null),"
            "(6, '2025-12-23 23:59', null);"
            "insert into pozdokrozch (id, nagltrid, poztowid, cenajed) values (1, 1, 2, 1899), (2, 2, 2, 1950),"
            "(3, 3, 2, 1000), (4, 4, 2, 1999), (5, 5, 2, 1500), (6, 6, 2, 1200), (7, 2, 2, 900);"
            "insert into prizepozdokrozch (pozdokrozchid) values (7)"));
        // User 4 and workstation 7: the same numbers come back as userid and workstationid in the
        // printlabels rows.
        m_dm = std::make_unique<TdmPrintLabel>(db(), 4, 7);
    }
    void TearDown() override
    {
        // Reverse order of SetUp, so the log state outlives the module created under it.
        m_dm.reset();
        m_log.reset();
    }

    // ScopedLogState receives the address of this clock, so the clock is declared before m_log and
    // is destroyed after it.
    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    std::unique_ptr<TdmPrintLabel> m_dm;
    TdmPrintLabel &dm_() { return *m_dm; }

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(PrintLabelTest, PeriodPricesCopiesAndRemoval)
{
    // The result is left in Price30Days and RegularPrice. For Kawa the sales 1899, 1950 and 1999
    // remain: 1000 has a NIP, 900 is a prize, 1500 and 1200 lie outside the period. An empty NIP
    // counts as none, so the sale of 4 March at 23:59:59 gives the regular price.
    dm_().ObliczCeny(2, kKoniec);
    EXPECT_EQ(dm_().Price30Days, 1899);
    EXPECT_EQ(dm_().RegularPrice, 1999);
    // An item without sales gets 0, which also replaces the 1899 left over from Kawa.
    dm_().ObliczCeny(1, kKoniec);
    EXPECT_EQ(dm_().Price30Days, 0);

    // Adding an item again raises the quantity of its row: one call and three more give 4. The row
    // holds Kawa's prices although ObliczCeny last ran for item 1, so adding works the prices out
    // for its own item.
    dm_().addOneToPrintLabels(2, 1, kKoniec);
    for (int i = 0; i < 3; ++i)
        dm_().addOneToPrintLabels(2, 1, kKoniec);
    EXPECT_EQ(rows("select poztowid, quantity, userid, workstationid, price30days, regularprice from printlabels"),
              "2 4 4 7 1899.0000 1999.0000");
    // The accepted range is 1 to 999 with both ends included. A refused number returns false and
    // leaves the quantity at 4.
    EXPECT_FALSE(dm_().UstawIlosc(2, 0));
    EXPECT_FALSE(dm_().UstawIlosc(2, 1000));
    EXPECT_EQ(rows("select quantity from printlabels"), "4");
    EXPECT_TRUE(dm_().UstawIlosc(2, 999));
    EXPECT_EQ(rows("select quantity from printlabels"), "999");
    EXPECT_EQ(TdmPrintLabel::TekstZakresKopii(), QStringLiteral("Wprowadź liczbę z zakresu \"1 - 999\""));
    // DeleteProduct takes off one copy at a time: 2 becomes 1, and the next call removes the row.
    // The item then stands in printlabelsquantitydef with quantity 0.
    dm_().UstawIlosc(2, 2);
    dm_().DeleteProduct(2);
    EXPECT_EQ(rows("select quantity from printlabels"), "1");
    dm_().DeleteProduct(2);
    EXPECT_EQ(rows("select count(*) from printlabels"), "0");
    EXPECT_EQ(rows("select poztowid, quantity from printlabelsquantitydef"), "2 0");

    // Codes: the leading one (any case), a goods barcode, none.
    EXPECT_TRUE(dm_().CheckBarCode(QStringLiteral("abc123"), kKoniec));
    // This is the older of Kawa's two barcodes, so a match is not limited to the latest one. A
    // code that is found also puts its item on the list, which is where the two entries below come
    // from.
    EXPECT_TRUE(dm_().CheckBarCode(QStringLiteral("5900001"), kKoniec));
    EXPECT_FALSE(dm_().CheckBarCode(QStringLiteral("000"), kKoniec));
    const auto lista = dm_().ShowLabelsToPrint();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].Nazwa, QStringLiteral("Woda mineralna 1,5 l"));
    EXPECT_EQ(lista[1].CenaSprzedazy, 240); // the batch with the smallest ID
    // Both items already have one copy from CheckBarCode, so one more each makes 2 and 2.
    dm_().AddAllToPrintLabels({1, 2}, kKoniec);
    EXPECT_EQ(rows("select poztowid, quantity from printlabels order by poztowid"), "1 2 | 2 2");
    dm_().ClearTablePrintLabels();
    EXPECT_EQ(rows("select count(*) from printlabels"), "0");
}

TEST_F(PrintLabelTest, CsvFileSkipsLinesOfNoActiveItemOrCopiesOutOfRange)
{
    QTemporaryDir tmp;
    const QString plik = tmp.filePath(QStringLiteral("lista.csv"));
    dm_().addOneToPrintLabels(1, 1, kKoniec);
    dm_().UstawIlosc(1, 3);
    ASSERT_TRUE(dm_().SaveToFile(plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line per item, ID and copies, ended by CR LF; the user, the station and the prices are
    // not written to the file.
    EXPECT_EQ(f.readAll(), QByteArray("1;3\r\n"));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("2;5\r\n3;1\r\n1;0\r\n1;1000\r\nx;2\r\n99;1\r\n1;999\r\n");
    // Closing flushes the buffered lines; InsertFromFile opens the file by its name and would
    // otherwise miss them.
    f.close();
    // Only "2;5" and "1;999" are taken. Item 3 is inactive, 0 and 1000 are out of range, "x" is no
    // number and 99 is no item. The file's quantity replaces the listed one: item 1 goes from 3 to
    // 999, not to 1002.
    EXPECT_EQ(dm_().InsertFromFile(plik), 2);
    EXPECT_EQ(rows("select poztowid, quantity, userid, workstationid from printlabels order by poztowid"),
              "1 999 4 7 | 2 5 4 7");
    // A file that cannot be opened gives -1, distinct from a count of lines taken, and the list
    // keeps its two rows.
    EXPECT_EQ(dm_().InsertFromFile(tmp.filePath(QStringLiteral("brak.csv"))), -1);
    EXPECT_EQ(rows("select count(*) from printlabels"), "2");
}

TEST_F(PrintLabelTest, RecordsAndAPdfWithTheLowestPriceAndCode39)
{
    dm_().addOneToPrintLabels(1, 1, kKoniec);
    dm_().addOneToPrintLabels(2, 1, kKoniec);
    dm_().addOneToPrintLabels(2, 1, kKoniec);
    // Item 1 loses its leading code and has no goods barcode, so its label must fall back to the
    // text "BRAK KODU".
    exec(QStringLiteral("update poztow set kodkresk = null where id = 1; delete from kodkreskowy where recid = 1"));
    const auto rekordy = dm_().Rekordy();
    // There is one record per copy, so two of Kawa and one of Woda make 3.
    ASSERT_EQ(rekordy.size(), 3u); // Kawa twice
    EXPECT_EQ(rekordy[0].NazwaDluga, QStringLiteral("Kawa"));
    EXPECT_EQ(rekordy[0].KodWiodacy, QStringLiteral("5900002")); // the latest goods barcode
    EXPECT_EQ(rekordy[0].Dzial, QStringLiteral(" "));
    EXPECT_EQ(rekordy[0].Cena, QStringLiteral("19,99"));
    // Raw Currency values have four decimals, so 199900 is 19.99, while the tables hold the same
    // price as 1999.
    EXPECT_EQ(rekordy[0].wynik, Currency::fromRaw(199900)); // pack quantity 0: the label price
    EXPECT_EQ(rekordy[0].price30days, Currency::fromRaw(189900));
    const TEtykietaRekord &woda = rekordy[2];
    EXPECT_EQ(woda.KodWiodacy, QStringLiteral("BRAK KODU"));
    EXPECT_EQ(woda.Cena, QStringLiteral("2,60"));            // the oldest batch
    // 2.60 / 1.5 = 1.7333, rounded to 1.73, which is 17300 raw.
    EXPECT_EQ(woda.wynik, Currency::fromRaw(17300));         // 2.60 / 1.5
    EXPECT_EQ(woda.dodinfo, QStringLiteral(" / l"));
    EXPECT_EQ(woda.Grupa, QStringLiteral("GRUPA: Napoje"));
    EXPECT_EQ(woda.IndTow, QStringLiteral("INDEKS : W15"));
    // No sales: the item's own price.
    EXPECT_EQ(woda.price30days, Currency::fromRaw(25000));
    EXPECT_EQ(woda.regularprice, Currency::fromRaw(25000));

    // Every format and type prepares.
    for (int f = 0; f < 4; ++f)
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(TdmPrintLabel::NazwaSzablonu(TdmPrintLabel::Format(f), TdmPrintLabel::Typ(t)).toStdString());
            // A fresh report for each of the 12 combinations, so nothing prepared for one template
            // carries over to the next.
            TVxlReport r;
            EXPECT_NO_THROW(dm_().PrzygotujRaport(r, TdmPrintLabel::Format(f), TdmPrintLabel::Typ(t)));
            EXPECT_NO_THROW(r.PrepareReport());
        }

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("etykiety.pdf"));
    TVxlReport ind;
    dm_().PrzygotujRaport(ind, TdmPrintLabel::Indywidualny, TdmPrintLabel::Rozszerzony);
    ASSERT_TRUE(ind.ExportToPDF(pdf)) << ind.LastError().toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // waitForFinished also returns false when the program could not be started, so the test needs
    // pdfinfo, and further down pdftotext, pdftoppm and zbarimg, on the path.
    ASSERT_TRUE(info.waitForFinished());
    const QString opis = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(opis.contains(QStringLiteral("(A4)"))) << opis.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString t = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Najniższa cena z 30 dni: 18,99"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cena regularna: 19,99")));
    EXPECT_TRUE(t.contains(QStringLiteral("19,99 zł")));
    EXPECT_TRUE(t.contains(QStringLiteral("KOD : BRAK KODU")));

    const QString pdfKod = tmp.filePath(QStringLiteral("kod.pdf"));
    TVxlReport kod;
    dm_().PrzygotujRaport(kod, TdmPrintLabel::F8x36, TdmPrintLabel::UproszczonyZKodem);
    ASSERT_TRUE(kod.ExportToPDF(pdfKod)) << kod.LastError().toStdString();
    QProcess png;
    // The barcodes are checked by reading them back from a 300 dpi picture of the page. With
    // -singlefile the output is named exactly kod.png, without a page number, and that is the name
    // zbarimg is given.
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdfKod, tmp.filePath(QStringLiteral("kod"))});
    ASSERT_TRUE(png.waitForFinished(60000));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), tmp.filePath(QStringLiteral("kod.png"))});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    const QString kody = QString::fromUtf8(zbar.readAllStandardOutput());
    EXPECT_TRUE(kody.contains(QStringLiteral("5900002"))) << kody.toStdString();
    // The replacement text is itself printed as a barcode; Code 39 can hold capitals and the
    // space.
    EXPECT_TRUE(kody.contains(QStringLiteral("BRAK KODU"))) << kody.toStdString();

    // A long price takes a smaller size than a short one.
    TEtykietaRekord krotka = woda, dluga = woda;
    krotka.Cena = QStringLiteral("2,60");
    dluga.Cena = QStringLiteral("12345678,90");
    const QStringList pola = TdmPrintLabel::PolaRaportu(TdmPrintLabel::F8x25);
    const auto wiersze = TdmPrintLabel::WierszeRaportu({krotka, dluga}, TdmPrintLabel::F8x25, TdmPrintLabel::Rozszerzony);
    // Each label position has one price field per font size, and only the field of the chosen size
    // is filled. The scan returns the first filled size, or 0 if there is none. Both labels share
    // row 0, as positions 1 and 2. Scanning other sizes needs fields of those names, since indexOf
    // gives -1 for an absent one.
    auto rozmiar = [&](int kol) {
        for (int s = 4; s <= 24; ++s)
            if (!wiersze[0][pola.indexOf(QStringLiteral("Cena_%1_%2").arg(kol).arg(s))].toString().isEmpty())
                return s;
        return 0;
    };
    EXPECT_EQ(rozmiar(1), 20);
    // "2,60" fits at size 20; the 11 characters of "12345678,90" need a smaller one. The lower
    // limit of 12 also catches the 0 of an empty price.
    EXPECT_LT(rozmiar(2), 20);
    EXPECT_GE(rozmiar(2), 12);

    // Showing changes nothing; a completed print remembers the copies and empties the list.
    dm_().PoWydruku();
    EXPECT_EQ(rows("select poztowid, quantity from printlabelsquantitydef order by poztowid"), "1 1 | 2 2");
    EXPECT_EQ(rows("select count(*) from printlabels"), "0");
}

TEST_F(PrintLabelTest, TreeGoodsListAndSearch)
{
    exec(QStringLiteral("update grupypoztow set dzialid = 1;"
                        "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, grupaid, dzialid) values "
                        "(4, 1, 'Mycie', '10', 8, 2, 1), (5, 1, 'ON', '9', 1, 2, 1), (6, 1, 'Skrzynka', '2', 32, 2, 1)"));
    auto tree = dm_().ShowTree();
    // ShowTree sets Isdzial as a side effect, so it describes the latest call: true here with a
    // department as the root, false at the end of the test.
    EXPECT_TRUE(dm_().Isdzial);
    ASSERT_EQ(tree.size(), 1u);
    ASSERT_EQ(tree[0].Grupy.size(), 1u);
    EXPECT_EQ(tree[0].Grupy[0].Nazwa, QStringLiteral("Napoje"));
    auto ids = [](const std::vector<TTowarEtykiety> &l) {
        QStringList out;
        for (const auto &t : l)
            out << QString::number(t.ID);
        return out.join(QLatin1Char(' ')).toStdString();
    };
    TFiltrEtykiet f;
    EXPECT_EQ(ids(dm_().ShowProducts(f)), "4 2 1"); // by index: 10, K1, W15; no fuel, packaging or inactive
    f.Uslugi = false;
    EXPECT_EQ(ids(dm_().ShowProducts(f)), "2 1");
    f.GrupaID = 2;
    f.WgNazwy = true;
    EXPECT_EQ(ids(dm_().ShowProducts(f)), "2 1");
    EXPECT_EQ(ids(dm_().SearchIndexOrNameProd(QStringLiteral("mineral"), TdmPrintLabel::SzukajNazwa)), "1");
    // Digit-only indexes first, in numeric order.
    EXPECT_EQ(ids(dm_().SearchIndexOrNameProd(QString(), TdmPrintLabel::SzukajIndeks)), "6 5 4 2 1");
    // Both barcodes of Kawa begin with 59, yet the item is listed once.
    EXPECT_EQ(ids(dm_().SearchIndexOrNameProd(QStringLiteral("59"), TdmPrintLabel::SzukajKod)), "2");
    // Without departments the groups hang under the root.
    exec(QStringLiteral("delete from dzialypoztow"));
    tree = dm_().ShowTree();
    EXPECT_FALSE(dm_().Isdzial);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].ID, 2);
}

} // namespace
