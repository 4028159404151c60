// The assortment-list report (template 76): the five kinds and their orders,
// the index filter, the leading-barcode rows, a fuel's stock, the kinds'
// head blocks, against a golden file and as a PDF; and the dialog's fill
// reaching it.

#include "reports/stock/raplisty.h"

#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// A bar with a second barcode and 7 in stock, a fuel with batches of 10 l
// and 2.50 l, crisps without a barcode, chewing gum indexed "A_B-1"; the
// list holds the bar, the fuel, a novelty and a "D07-" entry.
class RapListyTest : public test::StationDatabaseTest
{
protected:
    // Builds the fixture in a fixed order: database, print manager, report registration,
    // environment, goods, batches, barcodes, list entries. The goods refer to units by id, and
    // batches and barcodes refer to goods by id.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code would go on with no usable database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        // QTemporaryDir::path() has no trailing separator, so one is appended here.
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapListy();
        // The environment is reached through a reference shared by the report code, so what is set
        // here stays in force until TearDown replaces it.
        RapListyEnv().db = db();
        // The callbacks supply the header, the town and the person's name. The clock is passed as
        // a pointer to a member of this fixture, which must not be used once the fixture is gone.
        RapListyEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno@NIP 775-000-11-22"); },
                              [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        exec(QStringLiteral("insert into miary (id, nazwa, nazwaskr) values (1, 'sztuka', 'szt'), (2, 'litr', 'l')"));
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("Baton Mars"), .IndTow = QStringLiteral("AB-100"),
                              .KodKresk = QStringLiteral("5901"), .JednSprzedID = 1, .StanAktGlob = Currency::fromInt(7)});
        // No StanAktGlob is set for the fuel. Its printed stock comes from its batches, in
        // hundredths of a litre: 1000 + 250 = 1250, shown as 12,50.
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Olej napędowy"), .IndTow = QStringLiteral("ON-1"),
                              .KodKresk = QStringLiteral("5903"), .JednSprzedID = 2, .TypPozTow = 1});
        // The crisps get neither KodKresk here nor a row from addBarcode below, which puts them in
        // kind 3 and leaves the barcode column empty in kind 2.
        test::addGoods(db(), {.ID = 3, .Nazwa = QStringLiteral("Chipsy"), .IndTow = QStringLiteral("XAB-1"), .JednSprzedID = 1});
        test::addGoods(db(), {.ID = 4, .Nazwa = QStringLiteral("Guma A_B"), .IndTow = QStringLiteral("A_B-1"),
                              .KodKresk = QStringLiteral("5904"), .JednSprzedID = 1});
        test::addBatch(db(), {.ID = 1, .PozTowId = 1, .Ilosc = Currency::fromInt(7)});
        test::addBatch(db(), {.ID = 2, .PozTowId = 2, .Ilosc = Currency::fromInt(1000)});
        test::addBatch(db(), {.ID = 3, .PozTowId = 2, .Ilosc = Currency::fromInt(250)});
        const std::pair<qint32, const char *> kody[] = {{1, "5901"}, {1, "5902"}, {2, "5903"}, {4, "5904"}};
        for (const auto &[rec, kod] : kody)
            test::addBarcode(db(), {.RecID = rec, .KodKresk = QString::fromLatin1(kod)});
        // Entries 1 and 2 agree with goods in both index and barcode. Entries 3 and 4 have no
        // counterpart in the catalogue, so the "D07-" prefix is what separates them in kind 1.
        exec(QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean) values"
                            " (1, 'MARS BATON', 'AB-100', 'szt', '5901'), (2, 'Diesel ON', 'ON-1', 'l', '5903'),"
                            " (3, 'Nowość', 'NW-1', 'szt', '5999'), (4, 'Dostawa', 'D07-55', 'szt', '5998')"));
    }
    // GoogleTest calls TearDown even when SetUp stopped early. The environment is emptied first
    // because it holds the database and a pointer to the fixture's clock.
    void TearDown() override
    {
        RapListyEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The rows as fields 20|30|40|50|60.
    static QStringList wiersze(const TParamRapListyAso &p)
    {
        TRapListySource s(goods::kRaportListyAso, nullptr);
        // SetParams takes a non-const pointer, hence the cast. The parameters must stay alive
        // while the source is open.
        s.SetParams(const_cast<TParamRapListyAso *>(&p));
        s.Open();
        QStringList out;
        // The fields are read before the first advance, so an empty result still gives one row of
        // five blank fields, "||||". That is what the last case of the table test expects.
        do {
            QStringList pola;
            for (int nr : {20, 30, 40, 50, 60})
                pola << s.TekstPola(nr).trimmed();
            // Nastepny returns true once there are no more rows for block 101. The limit of 20
            // ends the loop should that never happen.
            out << pola.join(QLatin1Char('|'));
        } while (!s.Nastepny(101) && out.size() < 20);
        s.Close();
        return out;
    }

    QString wydruk(const TParamRapListyAso &p)
    {
        // The path is kept in a member because the PDF test converts this same file after the text
        // has been returned.
        plik = katalog.filePath(QStringLiteral("raplisty.PRT"));
        return test::WypelnijRaport(goods::kRaportListyAso, const_cast<TParamRapListyAso *>(&p), plik);
    }

    QTemporaryDir katalog;
    QString plik;
    // The fixed date is what field 13 prints as 20240603.
    test::ManualClock zegar{QDateTime(QDate(2024, 6, 3), QTime(9, 15))};
};

TEST_F(RapListyTest, KindsOrdersAndTheIndexFilter)
{
    const struct
    {
        // The meaning of sort depends on the kind. In kind 0 the value 0 orders by catalogue name,
        // and 1 gives the order of the list names, "Diesel ON" before "MARS BATON". In kind 2 the
        // value 1 orders by index, so A_B-1 comes before XAB-1 and the two rows change places. A
        // wybor of 1 turns the index filter on.
        int typ, sort, wybor;
        const char *indeks;
        // Each row reads catalogue name|list name|barcode|index|stock, and a column the kind
        // cannot fill stays empty.
        QStringList oczekiwane;
    } cases[] = {
        {0, 0, 0, "", {"Baton Mars|MARS BATON|5901|AB-100|7", "Olej napędowy|Diesel ON|5903|ON-1|12,50"}},
        {0, 1, 0, "", {"Olej napędowy|Diesel ON|5903|ON-1|12,50", "Baton Mars|MARS BATON|5901|AB-100|7"}},
        // Never a "D07-" entry; a barcode of the catalogue is not listed.
        {1, 0, 0, "", {"|Nowość|5999|NW-1|"}},
        {2, 0, 0, "", {"Chipsy|||XAB-1|0", "Guma A_B||5904|A_B-1|0"}},
        {2, 1, 0, "", {"Guma A_B||5904|A_B-1|0", "Chipsy|||XAB-1|0"}},
        {3, 0, 0, "", {"Chipsy|||XAB-1|0"}},
        // The main barcode's row carries name, index and stock; the other "-".
        {4, 0, 0, "", {"Baton Mars||5901|AB-100|7", "-||5902||"}},
        // Trimmed, upper-cased; '_' is no wildcard.
        {2, 0, 1, " xab ", {"Chipsy|||XAB-1|0"}},
        {0, 0, 1, " ab ", {"Baton Mars|MARS BATON|5901|AB-100|7"}},
        {2, 0, 1, "a_", {"Guma A_B||5904|A_B-1|0"}},
        {0, 0, 1, "a_", {"||||"}},
    };
    for (const auto &c : cases) {
        TParamRapListyAso p;
        p.TypRaportu = c.typ;
        p.Kolejnosc = c.sort;
        p.Wybor = c.wybor;
        p.Indeks = QString::fromLatin1(c.indeks);
        // Joining the rows into one string checks their number, order and content at once. In the
        // "a_" case of kind 0, a wildcard would match AB-100, so the blank row shows that the
        // underscore is taken literally.
        EXPECT_EQ(wiersze(p).join('\n').toStdString(), c.oczekiwane.join('\n').toStdString())
            << c.typ << "/" << c.sort << " '" << c.indeks << "'";
    }
}

TEST_F(RapListyTest, TheKindsHeadBlocksAndTitles)
{
    const struct
    {
        // Here a sort of 2 gives kind 0 the title "wg Indeksu", while kind 2 gets that ending with
        // 1.
        int typ, sort;
        int naglowek;
        const char *tytul;
    } cases[] = {
        {0, 2, 100, "Pozycje wystepujące w Kartotece na stacji i na Liscie Asortymentowej - wg Indeksu"},
        {1, 0, 300, "Pozycje Listy Asortmentowej niewystepujące w Kartotece - wg Nazwy "},
        {2, 1, 200, "Pozycje w Kartotece niewystepujace na Liscie Asortymentowej - wg Indeksu"},
        {3, 0, 400, "Pozycje w Kartotece nie posiadajace kodów kreskowych - wg Nazwy "},
        {4, 0, 200, "Pozycje w Kartotece w wieloma kodami kreskowymi - wg Nazwy "},
    };
    for (const auto &c : cases) {
        TParamRapListyAso p;
        p.TypRaportu = c.typ;
        p.Kolejnosc = c.sort;
        TRapListySource s(goods::kRaportListyAso, nullptr);
        s.SetParams(&p);
        s.Open();
        // Pomin tells whether a block is left out. Exactly one of the four head blocks may remain,
        // and kinds 2 and 4 share block 200.
        for (int blok : {100, 200, 300, 400})
            EXPECT_EQ(s.Pomin(blok), blok != c.naglowek) << c.typ << " block " << blok;
        EXPECT_FALSE(s.Pomin(101));
        // The comparison is exact, so the blank at the end of the "wg Nazwy " titles counts.
        EXPECT_EQ(s.TekstPola(15).toStdString(), c.tytul);
        EXPECT_EQ(s.TekstPola(13).toStdString(), "Kutno 20240603");
        EXPECT_EQ(s.TekstPola(70).toStdString(), "Anna Żak");
        s.Close();
    }
}



TEST_F(RapListyTest, GoldenFileAndPdfAndTheDialogsFill)
{
    // The untouched defaults give kind 0, the one with both a catalogue name and a list name.
    TParamRapListyAso p;
    const QString t = wydruk(p);
    test::PorownajZWzorcem(t, "76_raplisty");
    const QString pdf = katalog.filePath(QStringLiteral("raplisty.pdf"));
    // The PDF is made from the file wydruk has just written, so this must follow that call.
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/76_raplisty.pdf"));
    // Collapsing the whitespace lets a whole table row be matched with single blanks between its
    // columns.
    const QString tekst = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Nazwa w kartotece Nazwa na liście Kod kreskowy Indeks Stan", "Baton Mars MARS BATON 5901 AB-100 7",
                          "Olej napędowy Diesel ON 5903 ON-1 12,50", "Stacja Pod Lipą", "Kutno 20240603", "Sporządził: Anna Żak"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s << "\n" << tekst.toStdString();

    goods::TRapListyAso dialog(katalog.filePath(QStringLiteral("dialog.PRT")));
    // Kind 4 lists goods with several barcodes. The bar's second barcode, 5902, is in neither its
    // main barcode nor the assortment list, so finding it below shows that the chosen kind reached
    // the report.
    dialog.UstawTyp(4);
    EXPECT_EQ(dialog.Wypelnij(TemplatePrinter()), 0);
    QFile f(dialog.Plik());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The filled file is in Windows-1250 and has to be decoded before it is searched.
    EXPECT_TRUE(decodeCodePage(f.readAll(), CodePage::Windows1250).contains(QStringLiteral("5902")));
}

} // namespace
