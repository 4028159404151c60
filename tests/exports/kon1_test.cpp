// The dBase emissions: the table writer, the shared codes, an emission's
// tables read back with Python's dbfread, and the automatic daily emission.

#include "exports/accounting/autoemisje.h"
#include "exports/accounting/dmkon1.h"
#include "exports/common/zapisdbf.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/qtprint.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "ksiegowafixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports;
using namespace vask::exports::accounting;

namespace {

// A table as dbfread reads it: the header's version and language bytes, the
// fields as "NAME T width decimals", the rows' raw values without blanks.
struct TabelaKon1
{
    // -1 can't be read from a byte of the file, so it marks a table that was not read.
    int wersja = -1, jezyk = -1;
    QStringList pola;
    std::vector<QStringList> wiersze;
    QString blad;
};

TabelaKon1 czytajKon1(const QString &sciezka)
{
    QProcess p;
    // An independent reader, so the writer isn't checked by its own code; it needs python3 with
    // the dbfread module. raw=True keeps the bytes of each field, so a number is compared as the
    // text in the file, "0.0000" and not 0, once decoded and stripped. The path is passed as an
    // argument and needs no quoting inside the script. json.dumps escapes letters outside ASCII,
    // so the output doesn't depend on the console's encoding.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import dbfread, json, sys\n"
                            "t = dbfread.DBF(sys.argv[1], raw=True, load=True)\n"
                            "h = open(sys.argv[1], 'rb').read(32)\n"
                            "print(json.dumps({'v': h[0], 'ld': h[29],"
                            " 'f': ['%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields],"
                            " 'r': [[v.decode('cp1250').strip() for v in r.values()] for r in t.records]}))"),
             sciezka});
    TabelaKon1 t;
    // A script that takes over 30 seconds or exits with an error returns early, with no fields or
    // rows and with whatever Python wrote to its error output.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        t.blad = QString::fromUtf8(p.readAllStandardError());
        return t;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    t.wersja = o.value(QLatin1String("v")).toInt();
    t.jezyk = o.value(QLatin1String("ld")).toInt();
    for (const QJsonValue &f : o.value(QLatin1String("f")).toArray())
        t.pola << f.toString();
    for (const QJsonValue &r : o.value(QLatin1String("r")).toArray()) {
        QStringList w;
        for (const QJsonValue &v : r.toArray())
            w << v.toString();
        t.wiersze.push_back(w);
    }
    return t;
}

QStringList opisPol(const std::vector<TPoleDbf> &pola)
{
    // Must give the same form as the script in czytajKon1(), since the tests compare the two lists
    // as strings: {"KWOTA", 'N', 12, 2} becomes "KWOTA N 12 2". A field declared without decimals
    // shows 0.
    QStringList w;
    for (const TPoleDbf &p : pola)
        w << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(p.nazwa)).arg(QLatin1Char(p.typ)).arg(p.szerokosc).arg(p.dziesietne);
    return w;
}

QDateTime kon1Chwila(const char *t)
{
    return QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

TEST(Kon1KodyTest, DocumentKindsPaymentLettersAndVatRates)
{
    // The last pair is a kind without a code: it gives an empty text.
    const std::pair<int, const char *> rodzaje[] = {{1, "FV"}, {10, "KV"}, {12, "PA"}, {29, "KW"}, {38, "WN"}, {39, "KN"}, {5, ""}};
    for (const auto &[r, k] : rodzaje)
        EXPECT_EQ(TdmKon1::KodTypuDok(r), QString::fromLatin1(k)) << r;
    // A payment type without a letter gives one blank, unlike a document kind without a code.
    const std::pair<int, const char *> formy[] = {{1, "G"}, {2, "P"}, {4, "K"}, {8, "C"}, {16, " "}};
    for (const auto &[t, l] : formy)
        EXPECT_EQ(TdmKon1::LiteraZaplaty(t), QString::fromLatin1(l)) << t;
    // Symbol 64 gives -1 whatever rate stands beside it. For the other symbols here the rate comes
    // in hundredths of a percent and loses its fraction: 2300 gives 23 and 850 gives 8.
    EXPECT_EQ(TdmKon1::StawkaVAT(64, 2300), -1);
    EXPECT_EQ(TdmKon1::StawkaVAT(1, 2300), 23);
    EXPECT_EQ(TdmKon1::StawkaVAT(2, 850), 8);
    // A default database object is enough, because setting and reading the folder needs no query.
    TdmKon1 k{QSqlDatabase()};
    // A folder gets one closing slash, and one that already has it isn't given a second. The empty
    // text, "." and ".." stay as they are.
    const std::pair<const char *, const char *> foldery[] = {{"", ""}, {".", "."}, {"..", ".."}, {"/tmp/x", "/tmp/x/"}, {"/tmp/x/", "/tmp/x/"}};
    for (const auto &[f, w] : foldery) {
        k.SetDBFDir(QString::fromLatin1(f));
        EXPECT_EQ(k.DBFDir(), QString::fromLatin1(w)) << f;
    }
}

// Fields made from exact values into their widths, texts in code page 1250
// cut to their fields, the header's version and language bytes.
TEST(Kon1ZapisTest, TableReadsBackWithItsFieldsAndValues)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("T.DBF"));
    {
        // The block ends the writer's life before Python opens the file.
        TZapisDbf t(plik, {{"TEKST", 'C', 20}, {"KROTKI", 'C', 4}, {"KWOTA", 'N', 12, 2}, {"CENA", 'N', 12, 4}, {"ILE", 'N', 3, 0}, {"DATA", 'D', 8}});
        // The first text has 17 characters and fits its 20 bytes because the code page takes one
        // byte a letter; in UTF-8 it would need 26. The second is cut to "abcd", and 1234567.805
        // is rounded to 1234567.81 for two decimals.
        t.Dodaj({QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("abcdefgh"), *Currency::fromDecimalString(QStringLiteral("1234567.805")),
                 *Currency::fromDecimalString(QStringLiteral("0.1235")), qint64(-1), QDate(2024, 3, 5)});
        // The kind of the value decides how an empty field looks: a null text leaves even the
        // numeric KWOTA blank and an invalid date leaves DATA blank, while a zero amount is
        // written as "0.0000".
        t.Dodaj({QString(), QString(), QString(), Currency(), qint64(0), QDate()});
        // 1000 needs four places and ILE has three. A number that doesn't fit throws, where a text
        // is cut, because a cut number would be a different number.
        EXPECT_THROW(t.Dodaj({QString(), QString(), Currency(), Currency(), qint64(1000), QDate()}), std::runtime_error);
        // A second writer of the same table is refused while it is open.
        EXPECT_THROW(TZapisDbf(plik, {{"X", 'C', 1}}), std::runtime_error);
        // The table is closed before it is read back, so its header and rows are complete on disk.
        t.Zamknij();
    }
    const TabelaKon1 t = czytajKon1(plik);
    ASSERT_TRUE(t.blad.isEmpty()) << t.blad.toStdString();
    EXPECT_EQ(t.wersja, 3);
    EXPECT_EQ(t.jezyk, 0xC8);
    EXPECT_EQ(t.pola, (QStringList{"TEKST C 20 0", "KROTKI C 4 0", "KWOTA N 12 2", "CENA N 12 4", "ILE N 3 0", "DATA D 8 0"}))
        << t.pola.join(QLatin1Char('|')).toStdString();
    // The refused row left nothing.
    ASSERT_EQ(t.wiersze.size(), 2u);
    EXPECT_EQ(t.wiersze[0], (QStringList{"Zażółć gęślą jaźń", "abcd", "1234567.81", "0.1235", "-1", "20240305"}));
    EXPECT_EQ(t.wiersze[1], (QStringList{"", "", "", "0.0000", "0", ""}));
}

class Kon1EmisjaTest : public test::KsiegowaStacjaTest
{
protected:
    void SetUp() override
    {
        KsiegowaStacjaTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two emissions that meet at midnight. Number 7 covers March 5, the day on which the tests
        // date what they expect to find; the documents dated March 4 lie before it.
        exec(QStringLiteral("insert into emisje (emisje_id, nr_emisji, data_od, data_do) values"
                            " (0, '6', timestamp '2024-03-04 00:00', timestamp '2024-03-05 00:00'),"
                            " (0, '7', timestamp '2024-03-05 00:00', timestamp '2024-03-06 00:00')"));
    }
    TabelaKon1 tabela(const char *prefiks, const char *nr = "7")
    {
        // Tables are named by prefix and number, such as NR7.DBF. EMISJE has no number in its
        // name, because one file lists all the emissions.
        const QString n = QString::fromLatin1(prefiks) == QLatin1String("EMISJE") ? QStringLiteral("EMISJE.DBF")
                                                                                  : QString::fromLatin1(prefiks) + QString::fromLatin1(nr) + QStringLiteral(".DBF");
        TabelaKon1 t = czytajKon1(katalog.filePath(n));
        EXPECT_TRUE(t.blad.isEmpty()) << prefiks << " " << t.blad.toStdString();
        return t;
    }
    void uruchom(const char *nr = "7")
    {
        // A fresh module for each run, with number and folder set before RunExport(). Exceptions
        // pass through to the caller, which the failure test relies on.
        TdmKon1 k(db());
        k.SetNrEmisji(QString::fromLatin1(nr));
        k.SetDBFDir(katalog.path());
        k.RunExport();
    }
};

// KONTR isn't in the list: RunKontrah() writes it, not the emission's own run.
const char *const kTabeleKon1[] = {"NR", "PR", "WP", "AN", "NK", "PK", "KS", "PZ", "ZK", "PN", "KA", "PV", "EMISJE"};

// Every table of emission 7 with the Parts' fields; the emissions copied.
TEST_F(Kon1EmisjaTest, EmissionWritesEveryTableWithItsFields)
{
    // The day has no documents yet, so this also shows that a table without rows is still created
    // with its header and fields.
    uruchom();
    for (const char *p : kTabeleKon1) {
        const TabelaKon1 t = tabela(p);
        EXPECT_EQ(t.wersja, 3) << p;
        EXPECT_EQ(t.jezyk, 0xC8) << p;
        EXPECT_EQ(t.pola, opisPol(TdmKon1::PolaTabeli(QString::fromLatin1(p)))) << p;
    }
    // Both emissions are listed although only number 7 was exported. A timestamp is split into a
    // date field and a time field.
    EXPECT_EQ(tabela("EMISJE").wiersze,
              (std::vector<QStringList>{{"6", "20240304", "00:00", "20240305", "00:00"}, {"7", "20240305", "00:00", "20240306", "00:00"}}));
    // The loop above compares the files with the declared fields, so a change to the declaration
    // would pass there. These literals fix the start of ZK by themselves.
    EXPECT_EQ(opisPol(TdmKon1::PolaTabeli(QStringLiteral("ZK"))).mid(0, 4),
              (QStringList{"NRDOK C 10 0", "DONRDOK C 10 0", "DODATA C 8 0", "MAGAZYN C 20 0"}));

    test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Zażółć gęślą jaźń Spółka"), .Logo = QStringLiteral("ZGJ"),
                               .NIP = QStringLiteral("5260001234")});
    TdmKon1 k(db());
    k.SetNrEmisji(QStringLiteral("7"));
    k.SetDBFDir(katalog.path());
    k.RunKontrah();
    const TabelaKon1 kontr = tabela("KONTR");
    EXPECT_EQ(kontr.pola, opisPol(TdmKon1::PolaTabeli(QStringLiteral("KONTR"))));
    ASSERT_EQ(kontr.wiersze.size(), 1u);
    EXPECT_EQ(kontr.wiersze[0].mid(0, 3), (QStringList{"ZGJ", "", "Zażółć gęślą jaźń Spółka"}));
}

namespace {

// Amounts are in hundredths and the quantity is fixed at 2, so the unit price is half the amount:
// 2460 means two at 12.30. The amount should be even, as the division drops a remainder. The id
// matters only where another row has to point to this position.
test::SalesDocumentLine kon1Linia(qint32 kwota, qint16 symbol = 1, qint32 id = 0)
{
    return {.ID = id, .PozTowID = 11, .PozTowNazwa = QStringLiteral("Kawa"), .Ilosc = Currency::fromInt(2), .VatWartProc = 2300, .VatSymbol = symbol, .CenaJed = kwota / 2,
            .Kwota = kwota};
}

} // namespace

// Documents, receipts and a correction of one emission's day.
TEST_F(Kon1EmisjaTest, SalesPassWritesHeadersPositionsLinksAndCorrections)
{
    test::addContractor(db(), {.ID = 5, .Logo = QStringLiteral("ODB")});
    test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .IndTow = QStringLiteral("K1")});
    test::addDriver(db(), {.ID = 3, .NrEwid = QStringLiteral("E7"), .Nazwisko = QStringLiteral("Nowak"), .Imie = QStringLiteral("Jan")});
    test::addPaymentForm(db(), {.ID = 1, .Typ = 1});
    test::addPaymentForm(db(), {.ID = 2, .Typ = 2});
    // Documents made here belong to contractor 5 and are paid with form 2 in 14 days, which is
    // where the "P" and the "14" in the header table come from.
    auto dok = [&](qint32 id, qint16 typ, const char *nr, const char *data, std::vector<test::SalesDocumentLine> pozycje,
                   qint16 dotyczyTyp = 0, qint32 dotyczyId = 0) {
        test::SalesHeader h{.ID = id, .TypDok = typ, .NrDok = QString::fromLatin1(nr), .Data = kon1Chwila(data), .KontrahID = 5,
                            .DotyczyTypDok = dotyczyTyp, .DotyczyDokID = dotyczyId};
        return test::addSalesDocument(db(), {.Naglowek = h, .Pozycje = std::move(pozycje), .Platnosci = {{.FormaPlID = 2, .TerminPl = 14}}});
    };
    // State 1 takes the document out of the headers: A/1 is expected in AN and is missing from NR.
    test::SalesHeader anulowana{.ID = 20, .TypDok = 1, .NrDok = QStringLiteral("A/1"), .Data = kon1Chwila("2024-03-05 08:00"), .StanDokumentu = 1};
    test::addSalesDocument(db(), {.Naglowek = anulowana, .Pozycje = {kon1Linia(1000)}});
    // The invoice names only the kind it refers to, 3, and no document. The link runs the other
    // way: the update below points both notes at document 21, so one invoice can have several.
    const test::StoredSalesDocument f2 = dok(21, 1, "F/2", "2024-03-05 09:00", {kon1Linia(2460, 1, 2101)}, 3);
    exec(QStringLiteral("update nagldokrozch set idkierowca = 3, nrkartakierowca = 'KK1' where id = 21"));
    dok(22, 3, "W/1", "2024-03-05 07:00", {kon1Linia(1230)}, 0, 0);
    dok(23, 3, "W/2", "2024-03-05 07:30", {kon1Linia(1230)}, 0, 0);
    exec(QStringLiteral("update nagldokrozch set dotyczydokid = 21 where id in (22, 23)"));
    // This invoice refers to receipts. Their lines carry its id in DokWtornyID, and receipt 300
    // has two of them but gives a single row in WP, so the links are by receipt, not by line.
    dok(24, 1, "F/3", "2024-03-05 12:00", {kon1Linia(500)}, 12);
    for (const auto &[numer, id] : {std::pair{300, 3001}, std::pair{300, 3002}, std::pair{301, 3011}})
        test::addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = 11, .Data = kon1Chwila("2024-03-05 11:00"), .TypDok = 12,
                                        .DokWtornyID = 24});
    // An invoice without positions still gets its header, with a value of 0.00, and adds nothing
    // to PR.
    dok(25, 1, "F/4", "2024-03-05 13:00", {});
    // A correction leaving the quantity: its position points to the corrected one by DodID.
    test::SalesHeader k{.ID = 26, .TypDok = 10, .NrDok = QStringLiteral("K/1"), .Data = kon1Chwila("2024-03-05 14:00"), .KontrahID = 5,
                        .DotyczyTypDok = 1, .DotyczyDokID = 21, .RazemWartosc = 2000};
    test::addSalesHeader(db(), k);
    // DodID 2101 is the position of F/2 given that id above. The price falls from 12.30 to 10.00
    // and the value from 24.60 to 20.00, hence -2.30 and -4.60 in PK, while the quantity stays at
    // 2.00.
    test::addSalesPosition(db(), {.NaglDokRozchID = 26, .PozTowID = 11, .Ilosc = Currency::fromInt(2), .VatWartProc = 2300, .VatSymbol = 1,
                                  .CenaJed = 1000, .DodID = 2101, .Lp = 1, .Kwota = 2000});
    // Receipt 100: a line at 10:00 and an exempt one at 10:05, paid in cash.
    test::addSalesDocument(db(), {.Naglowek = {.TypDok = 12, .Data = kon1Chwila("2024-03-05 10:00"), .NrTransakcji = 100},
                                  .Pozycje = {kon1Linia(1000), kon1Linia(2300, 64)},
                                  .NaglTr = test::SaleTransactionHeader{.NaglTrID = 900, .Data = kon1Chwila("2024-03-05 10:00")}});
    // The two lines are told apart by their VAT symbol, and the exempt one is moved five minutes
    // on. The receipt then gives two header rows under the number 100, the second with the time
    // 10:05.
    exec(QStringLiteral("update poztrsprz set data = timestamp '2024-03-05 10:05' where numer = 100 and vatsymbol = 64"));
    // The payment hangs on the till header, id 900 in table 104, not on a line. Form 1 is of type
    // 1, which gives the letter "G".
    test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 1});
    (void)f2;
    uruchom();

    EXPECT_EQ(tabela("AN").wiersze, (std::vector<QStringList>{{"A/1", "1"}}));
    const TabelaKon1 nr = tabela("NR");
    std::vector<QStringList> naglowki;
    // Picks number, kind, kind referred to, payment letter, value and exempt value, so a change in
    // another column doesn't disturb this comparison.
    for (const QStringList &w : nr.wiersze)
        naglowki.push_back({w[0], w[1], w[2], w[8], w[10], w[11]});
    // Documents come first by time and the receipt follows them, although its 10:00 is earlier
    // than the 12:00 of F/3. The correction K/1 isn't here; it goes to NK and PK.
    EXPECT_EQ(naglowki, (std::vector<QStringList>{{"W/1", "WZ", "", "P", "12.30", "0.00"},
                                                  {"W/2", "WZ", "", "P", "12.30", "0.00"},
                                                  {"F/2", "FV", "WZ", "P", "24.60", "0.00"},
                                                  {"F/3", "FV", "PA", "P", "5.00", "0.00"},
                                                  {"F/4", "FV", "", "P", "0.00", "0.00"},
                                                  {"100", "PA", "", "G", "10.00", "0.00"},
                                                  {"100", "PA", "", "G", "23.00", "23.00"}}));
    EXPECT_EQ(nr.wiersze[2][3], QStringLiteral("ODB"));
    EXPECT_EQ(nr.wiersze[2][9], QStringLiteral("14"));
    EXPECT_EQ(nr.wiersze[6][5], QStringLiteral("10:05"));
    const TabelaKon1 pr = tabela("PR");
    // Six positions: one each for W/1, W/2, F/2 and F/3 and two for the receipt. The correction's
    // position isn't counted among them.
    ASSERT_EQ(pr.wiersze.size(), 6u);
    // The exempt line: 23.00 for two gives 11.50 each, and the rate is -1 because of symbol 64,
    // although 2300 is stored with it.
    EXPECT_EQ(pr.wiersze[5].mid(0, 10), (QStringList{"100", "PA", "", "Kawa", "K1", "", "2.00", "11.50", "-1", "23.00"}));
    // A sale line that drew no batch: a purchase price of 0.
    EXPECT_EQ(pr.wiersze[0][11], QStringLiteral("0.0000"));
    EXPECT_EQ(tabela("WP").wiersze, (std::vector<QStringList>{{"F/2", "FV", "W/1", "WZ"}, {"F/2", "FV", "W/2", "WZ"},
                                                              {"F/3", "FV", "300", "PA"}, {"F/3", "FV", "301", "PA"}}));
    const TabelaKon1 ks = tabela("KS");
    // F/2 is the one document with a driver, so it alone gives a row. The name is joined with the
    // surname first.
    ASSERT_EQ(ks.wiersze.size(), 1u);
    EXPECT_EQ((QStringList{ks.wiersze[0][0], ks.wiersze[0][8], ks.wiersze[0][9], ks.wiersze[0][10]}),
              (QStringList{"F/2", "E7", "Nowak Jan", "KK1"}));
    EXPECT_EQ(tabela("NK").wiersze.size(), 1u);
    const TabelaKon1 pk = tabela("PK");
    ASSERT_EQ(pk.wiersze.size(), 1u);
    EXPECT_EQ((QStringList{pk.wiersze[0][0], pk.wiersze[0][1], pk.wiersze[0][6], pk.wiersze[0][7], pk.wiersze[0][9]}),
              (QStringList{"K/1", "KV", "2.00", "-2.30", "-4.60"}));
    EXPECT_EQ(tabela("NK").wiersze[0].mid(0, 4), (QStringList{"K/1", "KV", "F/2", "20240305"}));
    // The difference of the two totals: 20.00 - 24.60.
    EXPECT_EQ(tabela("NK").wiersze[0][11], QStringLiteral("-4.60"));
}

// Receipts of goods by stock batch, an internal receipt and a receipt
// corrected twice, in units of purchase.
TEST_F(Kon1EmisjaTest, PurchasePassWritesABatchARowAndTheCorrectedPrices)
{
    test::addContractor(db(), {.ID = 5, .Logo = QStringLiteral("DOST")});
    test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("ON"), .TypPozTow = 1});
    test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .IndTow = QStringLiteral("K1")});
    test::addWarehouse(db(), {.ID = 1, .Nazwa = QStringLiteral("Paliwa")});
    test::addWarehouse(db(), {.ID = 2, .Nazwa = QStringLiteral("Sklep")});
    // Position 701 is fuel with its quantity in hundredths: 200000 is 2000.00 litres, and 8000 net
    // over 2000 gives 4.0000. Position 702 now costs 50 / 10 = 5.0000, while the corrections keep
    // what it cost before each of them, 6 and then 5.5. Position 703 has no quantity to divide by,
    // so its price comes from cenajed, 250 hundredths. PZ/1 is exported with the supplier's
    // document date, March 4 at 12:00; PN/1 has none and shows its own.
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok, data, kontrahid, odbiorcadok, typdok, datawystdokzak, dodid) values"
        " (20, 'PZ/1', timestamp '2024-03-05 08:00', 5, 'FZ1', 5, timestamp '2024-03-04 12:00', 0),"
        " (21, 'PN/1', timestamp '2024-03-05 09:00', 5, 'WEW', 19, null, 8);"
        "insert into dodnagldokprzych (id, uwagi) values (8, 'Z magazynu');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, zakupnetto, iloscpok, vatprocent, vatsymbol) values"
        " (701, 20, 10, 1, 200000, 200000, 500, 8000, 200000, 2300, 1),"
        " (702, 20, 11, 2, 10, 10, 600, 50, 10, 2300, 1),"
        " (703, 20, 11, 3, 0, 5, 250, 0, 0, 800, 2),"
        " (711, 21, 11, 1, 4, 4, 300, 12, 4, 2300, 1);"
        "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data) values"
        " (41, 20, 'K1', timestamp '2024-03-05 10:00'), (42, 20, 'K2', timestamp '2024-03-05 11:00');"
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, zakupnetto, iloscprzedk, cenazakupu) values"
        " (411, 41, 702, 60, 10, 6), (421, 42, 702, 55, 10, 5.5);"));
    // Each entry is receipt position, article, quantity and warehouse. The ten units of 702 lie as
    // 6 in one warehouse and 4 in the other, so that position gives two rows.
    const std::tuple<qint32, qint32, const char *, qint32> partie[] = {{701, 10, "200000", 1}, {702, 11, "6", 2}, {702, 11, "4", 1},
                                                                       {703, 11, "5", 2},      {711, 11, "4", 2}};
    for (const auto &[pdp, towar, ilosc, magazyn] : partie)
        test::addBatch(db(), {.PozTowId = towar, .PozDokPrzychId = pdp, .Ilosc = *Currency::fromDecimalString(QString::fromLatin1(ilosc)),
                              .MagazynId = magazyn, .IloscPoczatkowa = *Currency::fromDecimalString(QString::fromLatin1(ilosc))});
    uruchom();
    const TabelaKon1 pz = tabela("PZ");
    std::vector<QStringList> wiersze;
    for (const QStringList &w : pz.wiersze)
        wiersze.push_back({w[0], w[1], w[2], w[3], w[4], w[5], w[8], w[9], w[10], w[11], w[12]});
    // Fuel in litres; two warehouses, two rows, priced by the first correction; no quantity: CenaJed.
    EXPECT_EQ(wiersze, (std::vector<QStringList>{{"PZ/1", "Paliwa", "20240304", "12:00", "FZ1", "ON", "2000.00", "4.0000", "23", "8000.0000", "DOST"},
                                                 {"PZ/1", "Sklep", "20240304", "12:00", "FZ1", "Kawa", "6.00", "6.0000", "23", "36.0000", "DOST"},
                                                 {"PZ/1", "Paliwa", "20240304", "12:00", "FZ1", "Kawa", "4.00", "6.0000", "23", "24.0000", "DOST"},
                                                 {"PZ/1", "Sklep", "20240304", "12:00", "FZ1", "Kawa", "0.00", "2.5000", "8", "0.0000", "DOST"}}));
    const TabelaKon1 pn = tabela("PN");
    ASSERT_EQ(pn.wiersze.size(), 1u);
    // The price is 12 / 4 = 3.0000, and the remark is found through dodid 8.
    EXPECT_EQ((QStringList{pn.wiersze[0][0], pn.wiersze[0][1], pn.wiersze[0][2], pn.wiersze[0][8], pn.wiersze[0][9], pn.wiersze[0][13]}),
              (QStringList{"PN/1", "", "20240305", "4.00", "3.0000", "Z magazynu"}));
    // The first correction at the second's "before", the second at today's price.
    const TabelaKon1 zk = tabela("ZK");
    std::vector<QStringList> korekty;
    for (const QStringList &w : zk.wiersze)
        korekty.push_back({w[0], w[1], w[2], w[3], w[4], w[6], w[10], w[11], w[13]});
    // Two corrections over two batches give four rows. K1 leads to the 5.5 that K2 found, so 6 *
    // 5.5 = 33 and 4 * 5.5 = 22; K2 leads to today's 5, so 30 and 20.
    EXPECT_EQ(korekty, (std::vector<QStringList>{{"K1", "PZ/1", "", "Sklep", "20240305", "FZ1", "6.00", "5.5000", "33.0000"},
                                                 {"K1", "PZ/1", "", "Paliwa", "20240305", "FZ1", "4.00", "5.5000", "22.0000"},
                                                 {"K2", "PZ/1", "", "Sklep", "20240305", "FZ1", "6.00", "5.0000", "30.0000"},
                                                 {"K2", "PZ/1", "", "Paliwa", "20240305", "FZ1", "4.00", "5.0000", "20.0000"}}));
}

// A run that fails leaves no table of its emission, the sale lines'
// included; a second run of a number replaces its tables; a number without
// its EMISJE row exports an empty period.
TEST_F(Kon1EmisjaTest, FailedRunDeletesEveryTableAndARunReplacesThem)
{
    test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa")});
    test::addSalesDocument(db(), {.Naglowek = {.TypDok = 12, .Data = kon1Chwila("2024-03-05 10:00"), .NrTransakcji = 100},
                                  .Pozycje = {kon1Linia(1000)}});
    uruchom();
    EXPECT_EQ(tabela("PV").wiersze.size(), 1u);
    // The same number again: one row and not two shows that the table is written anew, not
    // appended to.
    uruchom();
    EXPECT_EQ(tabela("PV").wiersze.size(), 1u);
    // Number 8 has no row in emisje. Its tables are created but stay empty, instead of taking in
    // the sale that is there.
    uruchom("8");
    EXPECT_TRUE(tabela("PV", "8").wiersze.empty());
    EXPECT_TRUE(tabela("NR", "8").wiersze.empty());

    // With the table renamed, the queries for goods receipts fail in the middle of the run.
    exec(QStringLiteral("alter table nagldokprzych rename to nagldokprzych_x"));
    EXPECT_THROW(uruchom(), std::exception);
    for (const char *p : kTabeleKon1) {
        // The earlier runs had written these files successfully, so the failed run takes away the
        // older tables of number 7 and EMISJE too.
        const QString n = QString::fromLatin1(p) == QLatin1String("EMISJE") ? QStringLiteral("EMISJE.DBF") : QString::fromLatin1(p) + QStringLiteral("7.DBF");
        EXPECT_FALSE(QFile::exists(katalog.filePath(n))) << p;
    }
    // The tables of another number stay: what is deleted goes by the number of the run.
    EXPECT_TRUE(QFile::exists(katalog.filePath(QStringLiteral("PV8.DBF"))));
}

class Kon1AutoTest : public Kon1EmisjaTest
{
protected:
    void SetUp() override
    {
        Kon1EmisjaTest::SetUp();
        if (HasFatalFailure())
            return;
        // The rows of the base fixture are removed so that the numbering and the first period
        // start from nothing.
        exec(QStringLiteral("delete from emisje"));
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("ExpPrzyBoRozch"), true));
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("OutputDir"), katalog.path()));
        // env holds plain pointers to reg and zegar, both owned by the fixture, so moving the
        // clock in a test is seen by the next call.
        env.db = db();
        env.reg = reg.get();
        env.clock = &zegar;
    }
    std::string emisje()
    {
        // Gives the columns separated by blanks and the rows by " | ", the form in which the tests
        // write their expected lists.
        return rows("select nr_emisji, to_char(data_od, 'YYYY-MM-DD HH24:MI'), to_char(data_do, 'YYYY-MM-DD HH24:MI')"
                    "  from emisje order by emisje_id");
    }
    // The default of -1 tells a number that was never stored from one that was.
    qint32 numer() { return reg->ReadInteger(QStringLiteral("Kontur1"), QStringLiteral("NrEmisji"), -1); }
    test::ManualClock zegar{QDateTime(QDate(2024, 3, 6), QTime(7, 30))};
    TAutoEmisjaSrodowisko env;
};

TEST_F(Kon1AutoTest, OncePerDayOverTheDaysSinceTheLast)
{
    // With no earlier emission the period is the whole day before: at 07:30 on March 6 it runs
    // from March 5 to March 6, midnight to midnight.
    EXPECT_TRUE(AutoEmisjaKon1(env));
    EXPECT_EQ(emisje(), "1 2024-03-05 00:00 2024-03-06 00:00");
    EXPECT_EQ(numer(), 1);
    EXPECT_TRUE(QFile::exists(katalog.filePath(QStringLiteral("NR1.DBF"))));
    // The midnight that ends the period is stored, not the 07:30 of the run. The next period
    // starts there, so no hours are lost or taken twice.
    EXPECT_EQ(reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("DataOstatniejEmisji"), QDateTime()),
              QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    // Later on the same day there is no new midnight to reach, so the call returns false and adds
    // no row.
    zegar.setNow(QDate(2024, 3, 6), QTime(20, 0));
    EXPECT_FALSE(AutoEmisjaKon1(env));
    // After a gap of three days there is one emission for all of them, March 6 to March 9, and the
    // number rises by one only.
    zegar.setNow(QDate(2024, 3, 9), QTime(6, 0));
    EXPECT_TRUE(AutoEmisjaKon1(env));
    EXPECT_EQ(emisje(), "1 2024-03-05 00:00 2024-03-06 00:00 | 2 2024-03-06 00:00 2024-03-09 00:00");
    EXPECT_EQ(numer(), 2);
}

TEST_F(Kon1AutoTest, OffEmptyFolderOrAFailedInsertMoveNothing)
{
    // Without a folder the call stops before it adds a row or stores a number.
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("OutputDir"), QString()));
    EXPECT_FALSE(AutoEmisjaKon1(env));
    EXPECT_EQ(emisje(), "");
    EXPECT_EQ(numer(), -1);

    ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("OutputDir"), katalog.path()));
    // The trigger makes the insert itself fail. The call returns false instead of throwing, and
    // number, date and files all stay untouched, so the same period can be tried again.
    exec(QStringLiteral("create function kon1_odmowa() returns trigger language plpgsql as $$ begin raise exception 'odmowa'; end $$;"
                        "create trigger kon1_odmowa before insert on emisje for each row execute function kon1_odmowa()"));
    EXPECT_FALSE(AutoEmisjaKon1(env));
    EXPECT_EQ(numer(), -1);
    EXPECT_FALSE(reg->ReadDateTime(QStringLiteral("Kontur1"), QStringLiteral("DataOstatniejEmisji"), QDateTime()).isValid());
    EXPECT_FALSE(QFile::exists(katalog.filePath(QStringLiteral("NR1.DBF"))));

    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("ExpPrzyBoRozch"), false));
    EXPECT_FALSE(AutoEmisjaKon1(env));
    // Read with a default of true, so false can only be the stored value.
    EXPECT_FALSE(reg->ReadBool(QStringLiteral("Kontur1"), QStringLiteral("ExpPrzyBoRozch"), true));
    EXPECT_EQ(numer(), -1);
}

// The sale lines with cashier and group, the cash receipts that pay
// documents, and an invoice's purchase price from its delivery notes.
TEST_F(Kon1EmisjaTest, SaleLinesCashReceiptsAndPricesFromNotes)
{
    test::addUser(db(), {.ID = 1, .Nazwisko = QStringLiteral("Kowalski")});
    exec(QStringLiteral("insert into grupypoztow (id, nazwa, nr) values (7, 'Napoje', 'N')"));
    test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .GrupaId = 7});
    // 2.5 units at 400 hundredths make the value of 10.00. The quantity column in PV holds whole
    // numbers, so 2.5 is written as 3.
    test::addTransactionLine(db(), {.ID = 801, .Numer = 100, .PozTowID = 11, .Data = kon1Chwila("2024-03-05 10:15"), .TypDok = 12,
                                    .VatWartProc = 2300, .UzytkownikID = 1, .Ilosc = *Currency::fromDecimalString(QStringLiteral("2.5")),
                                    .CenaJedn = 400});
    exec(QStringLiteral("update poztrsprz set rabatwartosc = 10 where id = 801"));

    // The invoice is dated a day before the emission. KA goes by the date of the cash receipt that
    // pays it, so F/9 is still listed.
    test::addSalesHeader(db(), {.ID = 30, .TypDok = 1, .NrDok = QStringLiteral("F/9"), .Data = kon1Chwila("2024-03-04 10:00")});
    test::addCashHeader(db(), {.ID = 40, .NrDok = QStringLiteral("KP1"), .TypDok = 9, .Data = kon1Chwila("2024-03-05 16:00"),
                               .RodzajTransakcji = QStringLiteral("X")});
    test::addCashPosition(db(), {.NaglDokID = 40, .Kwota = 5000, .DotyczyDokID = 30});
    // Both cash receipts point to the same invoice, but only the one with the transaction kind X
    // is expected in KA.
    test::addCashHeader(db(), {.ID = 41, .NrDok = QStringLiteral("KP2"), .TypDok = 9, .Data = kon1Chwila("2024-03-05 16:30"),
                               .RodzajTransakcji = QStringLiteral("Y")});
    test::addCashPosition(db(), {.NaglDokID = 41, .Kwota = 700, .DotyczyDokID = 30});

    // Two notes at 15.00 and 50.00 a unit; the second corrected before the invoice.
    auto nota = [&](qint32 id, const char *nr, int cena) {
        const test::StoredSalesDocument w = test::addSalesDocument(
            db(), {.Naglowek = {.ID = id, .TypDok = 3, .NrDok = QString::fromLatin1(nr), .Data = kon1Chwila("2024-03-04 09:00")},
                   .Pozycje = {kon1Linia(0)}});
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, cenajed, iloscsprz) values (%1, 0, 11, 1, %2, 1)")
                 .arg(id + 9000)
                 .arg(cena));
        const db::TRecPozMag b = test::addBatch(db(), {.PozTowId = 11, .PozDokPrzychId = id + 9000, .Ilosc = Currency::fromInt(2)});
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, %1, %2, 2)").arg(b.ID).arg(w.Transakcje[0].ID));
        // The id of the document's position is returned, not that of its till line, because refdok
        // links positions.
        return w.Pozycje[0].ID;
    };
    const qint32 p5 = nota(50, "W/5", 1500), p6 = nota(51, "W/6", 5000);
    // Corrects W/6 an hour before the invoice is issued, which takes that note out of the price.
    test::addSalesHeader(db(), {.ID = 52, .TypDok = 29, .NrDok = QStringLiteral("WK/6"), .Data = kon1Chwila("2024-03-05 11:00"), .DotyczyDokID = 51});
    test::addSalesHeader(db(), {.ID = 53, .TypDok = 1, .NrDok = QStringLiteral("F/5"), .Data = kon1Chwila("2024-03-05 12:00"), .DotyczyTypDok = 3});
    test::addSalesPosition(db(), {.ID = 5501, .NaglDokRozchID = 53, .PozTowID = 11, .Ilosc = Currency::fromInt(2), .Lp = 1, .Kwota = 4000});
    // The invoice's position refers to the positions of both notes.
    exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values (0, 5501, 9, 9, %1), (0, 5501, 9, 9, %2)")
             .arg(p5)
             .arg(p6));
    uruchom();

    EXPECT_EQ(tabela("PV").wiersze,
              (std::vector<QStringList>{{"20240305", "10:15", "Kowalski", "Kawa", "3", "10.00", "100", "10.00", "2300", "400", "Napoje"}}));
    EXPECT_EQ(tabela("KA").wiersze, (std::vector<QStringList>{{"F/9", "FV", "KP1", "50.00"}}));
    const TabelaKon1 pr = tabela("PR");
    ASSERT_FALSE(pr.wiersze.empty());
    EXPECT_EQ(pr.wiersze.back().mid(0, 2), (QStringList{"F/5", "FV"}));
    // Both notes together would average (2 * 15 + 2 * 50) / 4 = 32.50. With the corrected W/6 left
    // out, the 15.00 of W/5 remains.
    EXPECT_EQ(pr.wiersze.back()[11], QStringLiteral("15.0000"));
}

// The sale lines of an invoice, of its correction (the differences, or the
// value itself where it stayed) and of a return (negated).
TEST_F(Kon1EmisjaTest, SaleLinesOfCorrectionsAreTheirDifferences)
{
    test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa")});
    // The sale date differs from the document date on purpose: PV shows 08:30, so the sale date is
    // used where there is one. The other two documents have none and show their own time.
    test::addSalesHeader(db(), {.ID = 60, .TypDok = 1, .NrDok = QStringLiteral("F/1"), .Data = kon1Chwila("2024-03-05 09:00"),
                                .DataSprzedazy = kon1Chwila("2024-03-05 08:30"), .NrTransakcji = 500});
    test::addSalesPosition(db(), {.ID = 601, .NaglDokRozchID = 60, .PozTowID = 11, .Ilosc = Currency::fromInt(2), .VatWartProc = 2300,
                                  .CenaJed = 1230, .Lp = 1, .Kwota = 2460});
    test::addSalesHeader(db(), {.ID = 61, .TypDok = 10, .NrDok = QStringLiteral("K/1"), .Data = kon1Chwila("2024-03-05 10:00"),
                                .DotyczyDokID = 60, .NrTransakcji = 501});
    // DotyczyPozID leads to the corrected position. The quantity is 1 - 2 = -1 and the value 12.30
    // - 24.60 = -12.30. The price did not change, so it is written as 1230 and not as a difference
    // of 0.
    test::addSalesPosition(db(), {.NaglDokRozchID = 61, .PozTowID = 11, .Ilosc = Currency::fromInt(1), .VatWartProc = 2300, .CenaJed = 1230,
                                  .Lp = 1, .Kwota = 1230, .DotyczyPozID = 601});
    // A return has no position to compare with, so its own quantity and value are negated, to -1
    // and -5.00. The price stays positive.
    test::addSalesHeader(db(), {.ID = 62, .TypDok = 17, .NrDok = QStringLiteral("Z/1"), .Data = kon1Chwila("2024-03-05 11:00"),
                                .NrTransakcji = 502});
    test::addSalesPosition(db(), {.NaglDokRozchID = 62, .PozTowID = 11, .Ilosc = Currency::fromInt(1), .VatWartProc = 800, .CenaJed = 500,
                                  .Lp = 1, .Kwota = 500});
    uruchom();
    EXPECT_EQ(tabela("PV").wiersze,
              (std::vector<QStringList>{{"20240305", "08:30", "", "Kawa", "2", "24.60", "500", "0.00", "2300", "1230", ""},
                                        {"20240305", "10:00", "", "Kawa", "-1", "-12.30", "501", "0.00", "2300", "1230", ""},
                                        {"20240305", "11:00", "", "Kawa", "-1", "-5.00", "502", "0.00", "800", "500", ""}}));
}
