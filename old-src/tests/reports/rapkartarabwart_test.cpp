// The transactions on discount cards (templates 108, 109, 222 to 224):
// which documents count, the discount values per transaction and per card,
// the goods and customer-group filters, the positions' blocks, the CSV
// files read back by Python's csv module.

#include "reports/cash/rapkartarabwart.h"
#include "reports/cash/ui/frapkartarabwart.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "reports/common/opcjehex.h"
#include "support/recordedopeners.h"

#include "print/printpaths.h"
#include "print/reportfiles.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// March 2024. An invoice on card K-1 (diesel with a discount of 0.20 a
// litre, coffee with 10 %), a WZ on K-2 without its own discount value (the
// card price counts), a receipt on K-1 likewise; never: a cancelled, a
// corrected and a receipt-based invoice, a receipt without a card number.
class RapKartaRabWartTest : public test::StationDatabaseTest
{
protected:
    // Puts the stock, the documents and the environment in place that the tests below print from.
    // The report reads the database and its heading texts through RapKartaRabWartEnv(), so that
    // must be filled before wydruk() is called.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves that function alone, not this one. Without
        // the check the inserts below would run on a database that may not be there.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        // Both print paths lie inside the temporary directory, so the files of a run go away
        // together with katalog.
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapKartaRabWart();
        RapKartaRabWartEnv().db = db();
        // The heading texts: the station with its address after the @, the town, the person who
        // prints and the clock. The clock is passed as a pointer to a member of this fixture, so
        // the environment must not outlive the fixture.
        RapKartaRabWartEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                                     [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); },
                                     &zegar};
        // Goods of type 1 are fuel and are stored in hundredths of a litre, so an ilosc of 4000
        // prints as 40,00. The coffee counts whole pieces: an ilosc of 2 prints as 2,00.
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa latte"), .TypPozTow = 2, .GrupaId = 1});
        // The semicolon in the short name is also the column separator of the CSV files. Unless
        // the field is quoted there, the reader splits it and the CSV test fails.
        test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Alfa Sp. z o.o."), .NazwaSkr = QStringLiteral("ALFA; Kutno")});
        test::addContractor(db(), {.ID = 6, .Nazwa = QStringLiteral("Beta S.A."), .NazwaSkr = QStringLiteral("BETA")});
        // Invoices 2, 3 and 4 hang on the same card header as FV/1 and differ by standokumentu 1,
        // standokumentu 4 and dotyczytypdok 12, so those fields alone keep them out. A receipt has
        // no row in nagldokrozch: its position has nagldokrozchid 0 and points through
        // poztransakcid to poztrsprz, whose numer is printed as the document number. Receipt 78
        // stays out because header 3 has an empty card number. Kwota and the two unit prices are
        // in hundredths, cenakart is in whole złoty with a fraction.
        exec(QStringLiteral(
            "update kontrahent set gk_id = case id when 5 then 2 else 3 end;"
            "insert into grupypoztow (id, nazwa, dzialid) values (1, 'Napoje', 7);"
            "insert into nagltr (nagltrid, loyaltycardnr, kontrahid) values (1, 'K-1', 5), (2, 'K-2', 6), (3, '', 5), (4, 'K-1', 5);"
            "insert into nagldokrozch (id, typdok, nrdok, data, standokumentu, dotyczytypdok) values"
            " (1, 1, 'FV/1', '2024-03-02 10:00', 0, 0), (2, 1, 'FV/2', '2024-03-02 11:00', 1, 0),"
            " (3, 1, 'FV/3', '2024-03-02 12:00', 4, 0), (4, 1, 'FV/4', '2024-03-02 13:00', 0, 12),"
            " (5, 3, 'WZ/5', '2024-03-04 09:00', 0, 0);"
            "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values"
            " (9, 77, 10, '2024-03-05 08:00', 12, 1000), (8, 78, 10, '2024-03-05 09:00', 12, 1000);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, nagltrid, poztowid, ilosc, kwota, cenajed,"
            " cenajednprzedrabatem, rabatwartosc, rabatproc, cenakart) values"
            " (11, 1, 0, 1, 10, 4000, 24000, 600, 620, 20, 0, 0), (12, 1, 0, 1, 11, 2, 1000, 500, 550, 10, 1, 0),"
            " (21, 2, 0, 1, 11, 1, 500, 500, 500, 0, 0, 5.5), (31, 3, 0, 1, 11, 1, 500, 500, 500, 0, 0, 5.5),"
            " (41, 4, 0, 1, 11, 1, 500, 500, 500, 0, 0, 5.5), (51, 5, 0, 2, 11, 1, 500, 500, 500, 0, 0, 5.5),"
            " (91, 0, 9, 4, 10, 1000, 6000, 600, 600, 0, 0, 6.1), (81, 0, 8, 3, 10, 1000, 6000, 600, 600, 0, 0, 6.1)"));
    }
    // Runs in the reverse order of SetUp(). The environment goes first, because it holds the
    // database and the pointer to zegar, and the database of the base class goes last.
    void TearDown() override
    {
        RapKartaRabWartEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The choice that the tests start from: all of March 2024, one row per card with zbiorczy,
    // otherwise one row per document. The end of 23:59 also appears in the heading of the
    // printout.
    static TPTSRapKartaRabWart parametry(bool zbiorczy)
    {
        TPTSRapKartaRabWart p;
        p.DataOd = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        p.DataDo = QDateTime(QDate(2024, 3, 31), QTime(23, 59));
        p.Zbiorczy = zbiorczy;
        p.Sortowanie = zbiorczy ? 0 : 1;
        return p;
    }

    // Fills template id and returns the text. The record comes by value because the template gets
    // a plain pointer to it, and the copy lives until the call is over. The path stays in plik for
    // the CSV test, which works on the file itself.
    QString wydruk(TPTSRapKartaRabWart p, quint16 id)
    {
        plik = katalog.filePath(QStringLiteral("rkrab%1.PRT").arg(id));
        return test::WypelnijRaport(id, &p, plik);
    }

    // Picks the data rows out of a printout by counting the ruled lines: between the first and the
    // second rule every line that is not blank, after the second the total alone. The headings
    // above the first rule and the footer drop out, and simplified() squeezes the padding, so
    // column widths don't matter here.
    static QStringList wiersze(const QString &t)
    {
        QStringList out;
        int kreski = 0;
        for (const QString &l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----")))
                ++kreski;
            else if (kreski == 1 && !l.trimmed().isEmpty())
                out << l.simplified();
            else if (kreski == 2 && l.startsWith(QStringLiteral("Razem")))
                out << l.simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 2), QTime(9, 0))};
};

TEST_F(RapKartaRabWartTest, PerTransactionAndPerCard)
{
    // Builds the record of a case in one expression: the March choice with the changes of f
    // applied to it.
    auto z = [](bool zbiorczy, auto f) {
        TPTSRapKartaRabWart p = parametry(zbiorczy);
        f(p);
        return p;
    };
    // FV/1 gives 0,20 x 40 litres = 8,00 for the diesel and (5,50 - 5,00) x 2 = 1,00 for the
    // coffee, together 9,00. WZ/5 and receipt 77 have equal prices before and after, so per
    // transaction the card price counts: 5,50 - 5,00 = 0,50 and (6,10 - 6,00) x 10 litres = 1,00.
    // Per card these two add 0,00, hence 9,00 in total against 10,50. TypPozTow of the record is
    // the kind of filter (1 group, 2 department, 4 types), not the TypPozTow of the goods. A
    // filter on goods also cuts the sums: with the coffee group FV/1 shows 10,00 of its 250,00.
    const struct
    {
        const char *opis;
        TPTSRapKartaRabWart p;
        quint16 id;
        QStringList linie;
    } cases[] = {
        // Per transaction a position without its own discount takes the card
        // price; per card the value before less after.
        {"per transaction", z(false, [](TPTSRapKartaRabWart &) {}), kRapKartaRabWart,
         {QStringLiteral("1 FV FV/1 2024.03.02 10:00 K-1 ALFA; Kutno 250,00 9,00"),
          QStringLiteral("2 WZ WZ/5 2024.03.04 09:00 K-2 BETA 5,00 0,50"),
          QStringLiteral("3 PAR 77 2024.03.05 08:00 K-1 ALFA; Kutno 60,00 1,00"), QStringLiteral("Razem: 315,00 10,50")}},
        {"by card number", z(false, [](TPTSRapKartaRabWart &p) { p.Sortowanie = 2; }), kRapKartaRabWart,
         {QStringLiteral("1 FV FV/1 2024.03.02 10:00 K-1 ALFA; Kutno 250,00 9,00"),
          QStringLiteral("2 PAR 77 2024.03.05 08:00 K-1 ALFA; Kutno 60,00 1,00"),
          QStringLiteral("3 WZ WZ/5 2024.03.04 09:00 K-2 BETA 5,00 0,50"), QStringLiteral("Razem: 315,00 10,50")}},
        {"per card", z(true, [](TPTSRapKartaRabWart &) {}), kRapKartaRabWartZ,
         {QStringLiteral("1 K-1 ALFA; Kutno 310,00 9,00"), QStringLiteral("2 K-2 BETA 5,00 0,00"),
          QStringLiteral("Razem: 315,00 9,00")}},
        {"customer group", z(true, [](TPTSRapKartaRabWart &p) { p.IdGrupaKontr = 3; }), kRapKartaRabWartZ,
         {QStringLiteral("1 K-2 BETA 5,00 0,00"), QStringLiteral("Razem: 5,00 0,00")}},
        {"every customer group", z(true, [](TPTSRapKartaRabWart &p) { p.IdGrupaKontr = 0; }), kRapKartaRabWartZ,
         {QStringLiteral("1 K-1 ALFA; Kutno 310,00 9,00"), QStringLiteral("2 K-2 BETA 5,00 0,00"),
          QStringLiteral("Razem: 315,00 9,00")}},
        {"one customer", z(false, [](TPTSRapKartaRabWart &p) { p.KontrahID = 6; }), kRapKartaRabWart,
         {QStringLiteral("1 WZ WZ/5 2024.03.04 09:00 K-2 BETA 5,00 0,50"), QStringLiteral("Razem: 5,00 0,50")}},
        {"goods group", z(false, [](TPTSRapKartaRabWart &p) { p.TypPozTow = 1, p.WybranyID = 1; }), kRapKartaRabWart,
         {QStringLiteral("1 FV FV/1 2024.03.02 10:00 K-1 ALFA; Kutno 10,00 1,00"),
          QStringLiteral("2 WZ WZ/5 2024.03.04 09:00 K-2 BETA 5,00 0,50"), QStringLiteral("Razem: 15,00 1,50")}},
        {"department", z(false, [](TPTSRapKartaRabWart &p) { p.TypPozTow = 2, p.WybranyID = 7; }), kRapKartaRabWart,
         {QStringLiteral("1 FV FV/1 2024.03.02 10:00 K-1 ALFA; Kutno 10,00 1,00"),
          QStringLiteral("2 WZ WZ/5 2024.03.04 09:00 K-2 BETA 5,00 0,50"), QStringLiteral("Razem: 15,00 1,50")}},
        {"fuels", z(false, [](TPTSRapKartaRabWart &p) { p.TypPozTow = 4, p.WybranyTyp = KartaRabPaliwo; }), kRapKartaRabWart,
         {QStringLiteral("1 FV FV/1 2024.03.02 10:00 K-1 ALFA; Kutno 240,00 8,00"),
          QStringLiteral("2 PAR 77 2024.03.05 08:00 K-1 ALFA; Kutno 60,00 1,00"), QStringLiteral("Razem: 300,00 9,00")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        const QString t = wydruk(c.p, c.id);
        // The whole printout is added to a failure, since wiersze() has already dropped the parts
        // around the rows.
        EXPECT_EQ(wiersze(t), c.linie) << t.toStdString();
    }
}

// The heading must name the choice in words. The long texts are looked for one by one, while the
// layout as a whole is held against the stored pattern.
TEST_F(RapKartaRabWartTest, CaptionsOfTheChoice)
{
    TPTSRapKartaRabWart p = parametry(true);
    // 0 stands for all customer groups and is printed as "Wszystkie".
    p.IdGrupaKontr = 0;
    QString t = wydruk(p, kRapKartaRabWartZ);
    // Simplified first, so that padding inside a caption doesn't break the search. The date is
    // that of the manual clock, 2 April, not a date from the period.
    for (const char *s : {"Wszystkie pozycje towarowe", "Wszyscy kontrahenci", "Grupa kontrahentów: Wszystkie",
                          "Kutno: 02.04.2024", "za okres od 01.03.2024 00:00 do 31.03.2024 23:59", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    test::PorownajZWzorcem(t, "108_rkrabwartz");
    p = parametry(false);
    // Kind 4 filters by a set of type flags, and the caption lists the name of each flag that is
    // set.
    p.TypPozTow = 4;
    p.WybranyTyp = KartaRabPaliwo | KartaRabPPN | KartaRabUsluga;
    p.KontrahID = 6;
    p.IdGrupaKontr = 3;
    // The name of the customer group is taken from the record: this fixture has no rows in
    // grupykontrah. The customer is given by number alone, and BETA comes from the database.
    p.NazwaGrupaKontr = QStringLiteral("Hurt");
    t = wydruk(p, kRapKartaRabWart);
    for (const char *s : {"Typ pozycji towarowej Paliwa Usługi PPN", "Kontrahent BETA", "Grupa kontrahentów: Hurt"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // With kind 1 the record carries just the group number, so "Napoje" must be looked up in
    // grupypoztow.
    p.TypPozTow = 1;
    p.WybranyID = 1;
    EXPECT_TRUE(wydruk(p, kRapKartaRabWart).contains(QStringLiteral("Grupa Napoje")));
}

// The rows of the documents are the same as without positions, with a block of goods after each of
// them. The position discounts add up to that of the document, as 8,00 + 1,00 = 9,00 for FV/1.
TEST_F(RapKartaRabWartTest, PositionsOfEachDocument)
{
    TPTSRapKartaRabWart p = parametry(false);
    p.Pozycje = true;
    const QString t = wydruk(p, kRapKartaRabWart);
    // The discount column shows zł/jm or, where rabatproc is 1, %. Positions without a discount of
    // their own show the difference to the card price, 0,50 for the coffee of WZ/5. The numbering
    // of positions starts again at 1 in each block.
    EXPECT_EQ(wiersze(t).join(QLatin1Char('\n')).toStdString(),
              "1 FV FV/1 2024.03.02 10:00 K-1 ALFA; Kutno 250,00 9,00\n"
              "Pozycje dokumentu:\n"
              "Lp Nazwa Rabat Ilość Wartość brutto Rabat\n"
              "1 Olej napędowy ON 0,20 zł/jm 40,00 240,00 8,00\n"
              "2 Kawa latte 0,10 % 2,00 10,00 1,00\n"
              "2 WZ WZ/5 2024.03.04 09:00 K-2 BETA 5,00 0,50\n"
              "Pozycje dokumentu:\n"
              "Lp Nazwa Rabat Ilość Wartość brutto Rabat\n"
              "1 Kawa latte 0,50 zł/jm 1,00 5,00 0,50\n"
              "3 PAR 77 2024.03.05 08:00 K-1 ALFA; Kutno 60,00 1,00\n"
              "Pozycje dokumentu:\n"
              "Lp Nazwa Rabat Ilość Wartość brutto Rabat\n"
              "1 Olej napędowy ON 0,10 zł/jm 10,00 60,00 1,00\n"
              "Razem: 315,00 10,50")
        << t.toStdString();
    test::PorownajZWzorcem(t, "109_rkrabwart");
}

// Reads the file with a CSV parser that isn't part of the program and returns the fields joined by
// |. A field with a semicolon inside therefore stays one field only if the file quotes it
// properly. The file is read as cp1250, so a wrong encoding shows up in the Polish letters.
QString csvKartaRab(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv,sys\n"
                            "rows = list(csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'))\n"
                            "print('\\n'.join('|'.join(c.strip() for c in r) for r in rows))"),
             plik});
    p.waitForFinished(30000);
    // The error output is appended, so a Python exception appears in the failed comparison instead
    // of an empty string.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// The CSV templates carry the same sums as the printed ones; the total row keeps empty fields, so
// its amounts stand under the right columns.
TEST_F(RapKartaRabWartTest, CsvFilesReadBack)
{
    const struct
    {
        bool zbiorczy, pozycje;
        quint16 id;
        const char *wiersze;
    } cases[] = {
        {true, false, kRapKartaRabWartZCSV,
         "Od|01.03.2024 00:00|Do|31.03.2024 23:59\nLp|Nr karty|Kontrahent|Wartość brutto|Rabat\n"
         "1|K-1|ALFA; Kutno|310,00|9,00\n2|K-2|BETA|5,00|0,00\nRazem|||315,00|9,00"},
        {false, false, kRapKartaRabWartCSV,
         "Od|01.03.2024 00:00|Do|31.03.2024 23:59\nLp|Rodzaj|Nr dokumentu|Data|Nr karty|Kontrahent|Wartość brutto|Rabat\n"
         "1|FV|FV/1|2024.03.02 10:00|K-1|ALFA; Kutno|250,00|9,00\n2|WZ|WZ/5|2024.03.04 09:00|K-2|BETA|5,00|0,50\n"
         "3|PAR|77|2024.03.05 08:00|K-1|ALFA; Kutno|60,00|1,00\nRazem||||||315,00|10,50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TPTSRapKartaRabWart p = parametry(c.zbiorczy);
        p.Pozycje = c.pozycje;
        wydruk(p, c.id);
        const QString csv = katalog.filePath(QStringLiteral("karty%1.csv").arg(c.id));
        // The filled template is only the raw form. This step turns plik into the file that the
        // reader gets.
        OczyscPlikCSV(plik, csv);
        EXPECT_EQ(csvKartaRab(csv).trimmed().toStdString(), c.wiersze);
    }
}

// The options are kept as one string of hex digits with fixed widths, so a field is known by its
// place alone. Changing a width or the order would make strings that are already stored read
// wrongly.
TEST_F(RapKartaRabWartTest, OptionStringRoundTrip)
{
    TOpcjeKartaRab o;
    o.NrKart = false;
    o.Pozycje = true;
    o.Sortowanie = 2;
    o.WszyscyKontrah = false;
    o.KontrahID = 0x1F;
    o.PozTow = 3;
    o.DzialID = 7;
    o.GrupaID = 1;
    o.PozTowID = 11;
    o.Typy = KartaRabPaliwo | KartaRabUsluga;
    const QString t = ZapiszOpcjeKartaRab(o);
    // In the order of the fields above: one digit each for 0, 1, 2 and 0, then 0000001F for the
    // customer, 03 for the kind of goods, 00000007, 00000001 and 0000000B for department, group
    // and article, and 0009 for the types. That makes 42 characters.
    EXPECT_EQ(t.toStdString(), "01200000001F0300000007000000010000000B0009");
    const TOpcjeKartaRab b = CzytajOpcjeKartaRab(t);
    EXPECT_EQ(ZapiszOpcjeKartaRab(b), t);
    // A field that is no hex number reads 0.
    const TOpcjeKartaRab z = CzytajOpcjeKartaRab(QStringLiteral("1001ZZZZZZZZ0100000007000000010000000B0009"));
    // The unreadable customer takes up its eight places all the same, so the fields behind it
    // still read correctly.
    EXPECT_EQ(z.KontrahID, 0);
    EXPECT_EQ(z.PozTow, 1);
    EXPECT_EQ(z.DzialID, 7);
}

// Adds what the dialog needs to the data of the report tests: a settings store for the saved
// options and the customer groups of its list.
class RapKartaRabWartOknoTest : public RapKartaRabWartTest
{
protected:
    void SetUp() override
    {
        RapKartaRabWartTest::SetUp();
        if (HasFatalFailure())
            return;
        user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        user->SetDefaultPath(QStringLiteral("\\USERS\\KARTARAB"), false);
        // Group 4 is not active and must not appear in the list of the dialog.
        exec(QStringLiteral("insert into grupykontrah (gk_id, gk_aktywny, gk_nazwa) values (3, 1, 'Hurt'), (4, 0, 'Stara')"));
    }

    std::unique_ptr<TfRapKartaRabWart> okno()
    {
        auto f = std::make_unique<TfRapKartaRabWart>(db(), user.get());
        // The unique_ptr owns the dialog. With this attribute left on, closing the dialog would
        // delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->deDataOd->setDate(QDate(2024, 3, 1));
        f->deDataDo->setDate(QDate(2024, 3, 31));
        return f;
    }

    std::unique_ptr<TRegAccess> user;
};

TEST_F(RapKartaRabWartOknoTest, ChoiceHandsTheRecordAndTheTemplate)
{
    auto f = okno();
    // The state of a dialog without saved options. The tests ask isHidden() because the dialog is
    // never shown, and isVisible() would be false for all its widgets.
    EXPECT_TRUE(f->rbNrKart->isChecked());
    EXPECT_TRUE(f->cbPozycje->isHidden());
    EXPECT_TRUE(f->bKontrah->isHidden());
    EXPECT_TRUE(f->lcGrupaKontr->isHidden());
    EXPECT_TRUE(f->gbTypy->isHidden());
    ASSERT_EQ(f->lcGrupaKontr->count(), 2);
    EXPECT_EQ(f->lcGrupaKontr->itemText(0), QStringLiteral("Wszystkie"));
    EXPECT_EQ(f->lcGrupaKontr->itemText(1), QStringLiteral("Hurt"));
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(f->GetPrnSource(rec, id));
    // The reference is taken once and read again after the later calls, so the dialog must go on
    // filling the same record.
    const auto &p = *static_cast<const TPTSRapKartaRabWart *>(rec);
    EXPECT_EQ(id, kRapKartaRabWartZ);
    EXPECT_TRUE(p.Zbiorczy);
    // -1 means that no customer group was chosen, as opposed to 0, which means all groups.
    EXPECT_EQ(p.IdGrupaKontr, -1);

    f->rbGrupaKontrah->setChecked(true);
    EXPECT_FALSE(f->lcGrupaKontr->isHidden());
    ASSERT_TRUE(f->GetPrnSource(rec, id));
    EXPECT_EQ(p.IdGrupaKontr, 0);
    EXPECT_EQ(p.NazwaGrupaKontr, QStringLiteral("Wszystkie"));

    // Positions exist only in the report per transaction, so the check box appears with this
    // choice.
    f->rbTransakcje->setChecked(true);
    EXPECT_FALSE(f->cbPozycje->isHidden());
    f->cbPozycje->setChecked(true);
    f->rgSort->button(2)->click();
    f->isCsv = true;
    ASSERT_TRUE(f->GetPrnSource(rec, id));
    // Three choices together pick the template: per transaction, with positions and as CSV.
    EXPECT_EQ(id, kRapKartaRabWartCSVPoz);
    EXPECT_FALSE(p.Zbiorczy);
    EXPECT_TRUE(p.Pozycje);
    EXPECT_EQ(p.Sortowanie, 2);

    // Stands in for the window that picks a group and answers with group 1, whose name the dialog
    // then shows.
    f->WybierzGrupe = [](qint32) { return std::optional<qint32>(1); };
    f->rgPozTow->button(1)->click();
    f->bWybierz->click();
    EXPECT_EQ(f->pWybrany->text(), QStringLiteral("Napoje"));
    f->rgPozTow->button(4)->click();
    EXPECT_FALSE(f->gbTypy->isHidden());
    // With these two cleared, the flags for fuel and services are left.
    f->cbArtykul->setChecked(false);
    f->cbPPN->setChecked(false);
    ASSERT_TRUE(f->GetPrnSource(rec, id));
    EXPECT_EQ(p.TypPozTow, 4);
    EXPECT_EQ(p.WybranyTyp, KartaRabPaliwo | KartaRabUsluga);
    f->adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        f->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rkrabwart_dialog.png"));

    // Saved with every print and read back by the next dialog; the group
    // choice comes back as the chosen customer.
    const QString zapisany = CzytajOpcjeRaportu(user.get(), QStringLiteral("KartaRabatowa"));
    // The same 42 characters that the option string test spells out.
    EXPECT_EQ(zapisany.size(), 42);
    auto g = okno();
    EXPECT_TRUE(g->rbTransakcje->isChecked());
    EXPECT_TRUE(g->cbPozycje->isChecked());
    EXPECT_EQ(g->rgSort->checkedId(), 2);
    // The string has one digit for all customers or not, and no place for a customer group. "Not
    // all" can therefore only come back as the chosen customer.
    EXPECT_TRUE(g->rbWybranyKontrah->isChecked());
    EXPECT_EQ(g->rgPozTow->checkedId(), 4);
    // The group number is saved even though the kind is now 4, so the name is there again if the
    // user goes back to groups.
    EXPECT_EQ(g->GrupaStr, QStringLiteral("Napoje"));
    EXPECT_FALSE(g->cbArtykul->isChecked());
}

// A damaged string in the store must not keep the dialog from opening. The customer becomes 0,
// while the fields around it keep their values: 0 in front means per transaction, 03 the kind and
// 0000000B article 11.
TEST_F(RapKartaRabWartOknoTest, NonHexOptionsStillOpenTheDialog)
{
    ZapiszOpcjeRaportu(user.get(), QStringLiteral("KartaRabatowa"), QStringLiteral("0101ZZZZZZZZ0300000007000000010000000B000F"));
    auto f = okno();
    EXPECT_TRUE(f->rbTransakcje->isChecked());
    EXPECT_EQ(f->KontrahID, 0);
    EXPECT_EQ(f->rgPozTow->checkedId(), 3);
    EXPECT_EQ(f->PozTowID, 11);
}

TEST_F(RapKartaRabWartOknoTest, CsvGoesToTheChosenFile)
{
    auto f = okno();
    QStringList nazwy;
    const QString csv = katalog.filePath(QStringLiteral("karty"));
    // Replaces the file window: it notes the proposed name and answers with a path that has no
    // extension.
    f->ZapiszJako = [&](const QString &, const QString &nazwa) {
        nazwy << nazwa;
        return csv;
    };
    f->acDrukCSV->trigger();
    // The proposed name is made from the two dates of the period.
    EXPECT_EQ(nazwy, QStringList{QStringLiteral("Zest01-03-2024_31-03-2024")});
    EXPECT_TRUE(f->isCsv);
    // The extension was added by the dialog, since the answer above had none.
    ASSERT_TRUE(QFile::exists(csv + QStringLiteral(".csv")));
    EXPECT_TRUE(csvKartaRab(csv + QStringLiteral(".csv")).contains(QStringLiteral("1|K-1|ALFA; Kutno|310,00|9,00")));

    test::RecordedOpeners openers;
    RegisterRapKartaRabWartOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acRapKartaRab")));
}

} // namespace
