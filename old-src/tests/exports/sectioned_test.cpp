// The sectioned accounting file on a throwaway database: the whole file of
// an empty period against its golden file, the customer blocks, the
// dictionaries, the goods, the warehouse issue, and the runs that must leave
// no file.
#include "exports/sectioned/sagekontrahdet.h"
#include "exports/sectioned/sageslowniki.h"
#include "exports/sectioned/sagetow.h"
#include "exports/sectioned/sagewz.h"
#include "exports/sectioned/tessel3export.h"

#include "sectionedfixture.h"
#include "support/tempenv.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vask::exports::sectioned {
namespace {

// A period without documents: the dictionaries only, in Windows-1250 with
// CR LF, byte for byte as the golden file.
TEST_F(SekcjeTest, EmptyPeriodWritesTheDictionariesAsTheGoldenFile)
{
    forma("GOTÓWKA", 1);
    forma("Przelew", 2);
    forma("Karta kredytowa", 4);
    forma("Bon", 8);
    ustaw(kOddzial, "Nazwa", QStringLiteral("Stacja Łódź"));
    TeTessel3Export e(env);
    e.DataOd = kOd;
    e.DataDo = kDo;
    e.SetDir(katalog.path());
    e.FileName = QStringLiteral("STACJA1_2024-03-05_06-00-00.txt");
    e.RunDokEksport();
    const QByteArray plik = zPliku(katalog.filePath(e.FileName));
    EXPECT_EQ(plik.toStdString(), zGolden("STACJA1_2024-03-05_06-00-00.txt").toStdString());
    // The bytes A3 F3 and 9F are "Łó" and "ź" in Windows-1250. The literal is split before the "d"
    // because that letter is a hex digit and would otherwise be read as part of the escape before
    // it.
    EXPECT_TRUE(plik.contains(QByteArray("nazwa =Stacja \xA3\xF3" "d\x9F\r\n")));
    // EF BB BF is the UTF-8 byte order mark, which has no place in a Windows-1250 file.
    EXPECT_FALSE(plik.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(test::BledyBudowy(plik).toStdString(), "");
    // Nothing in this test turns the remote purchase price on, so after the run the flag must be
    // off.
    EXPECT_FALSE(e.CenaZakupuZdalnie);
}

// Checks how the folder and the file name are joined. A folder gets a closing delimiter only if it
// lacks one, and a folder of blanks is kept as it is. A file name must be a bare name: anything
// with a separator of either kind, an absolute path, ".." or an empty name makes the run throw.
TEST_F(SekcjeTest, DirGetsItsDelimiterAndBadFileNamesAreRefused)
{
    TeTessel3Export e(env);
    e.SetDir(QStringLiteral("C:\\EXPORT"));
    EXPECT_EQ(e.Dir(), QStringLiteral("C:\\EXPORT\\"));
    e.SetDir(QStringLiteral("   "));
    EXPECT_EQ(e.Dir(), QStringLiteral("   "));
    // Already closed by a slash, so no second delimiter may be added. This is also the folder that
    // the refused runs below would write to.
    e.SetDir(katalog.path() + QLatin1Char('/'));
    EXPECT_EQ(e.Dir(), katalog.path() + QLatin1Char('/'));
    e.FileName = QStringLiteral("a.txt");
    EXPECT_EQ(e.Sciezka(), katalog.filePath(QStringLiteral("a.txt")));
    for (const char *zla : {"../a.txt", "x/a.txt", "x\\a.txt", "..", "", "/tmp/a.txt"}) {
        SCOPED_TRACE(zla);
        e.FileName = QString::fromLatin1(zla);
        EXPECT_THROW(e.RunDokEksport(), std::runtime_error);
    }
    // After all six refusals the folder must still be empty, so the name has to be refused before
    // a file is created.
    EXPECT_TRUE(QDir(katalog.path()).entryList(QDir::Files).isEmpty());
}

// An empty or relative folder lies under the installation root, where the
// run writes its file.
TEST_F(SekcjeTest, EmptyOrRelativeDirLiesUnderTheInstallationRoot)
{
    // Supplies the installation root that the expected paths are built on.
    test::ScopedInstallation instalacja;
    TeTessel3Export e(env);
    e.FileName = QStringLiteral("a.txt");
    e.DataOd = kOd;
    e.DataDo = kDo;
    e.SetDir(QString());
    EXPECT_EQ(e.Sciezka(), instalacja.root() + QStringLiteral("/a.txt"));
    e.SetDir(QStringLiteral("eksport"));
    EXPECT_EQ(e.Sciezka(), instalacja.root() + QStringLiteral("/eksport/a.txt"));
    // Nothing in this test creates the "eksport" folder, so the run itself has to.
    e.RunDokEksport();
    EXPECT_TRUE(instalacja.files().contains(QStringLiteral("eksport/a.txt")));
}

// A failing section or an unreachable head office: no file, an older file
// of the name as it was.
TEST_F(SekcjeTest, FailedRunLeavesNoFileAndTheOlderOneUntouched)
{
    // The export below is given this same name, so a run that opened its target before it
    // succeeded would lose the old content.
    const QString sciezka = katalog.filePath(QStringLiteral("stary.txt"));
    {
        // The inner block closes the file, which flushes it, before an export starts.
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("poprzedni\r\n");
    }
    TeTessel3Export e(env);
    e.SetDir(katalog.path());
    e.FileName = QStringLiteral("stary.txt");
    e.DataOd = kOd;
    e.DataDo = kDo;

    // With this switch on, the run needs the head office connection, which the test does not
    // provide.
    ASSERT_TRUE(reg->WriteBool(kRedu3, QStringLiteral("CenaZakupuZdalnie"), true));
    QStringList log;
    e.LogCentrali = [&log](const QString &t) { log << t; };
    // A try block rather than EXPECT_THROW, so that the message can be compared as well;
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        e.RunDokEksport();
        ADD_FAILURE() << "no error without the head office";
    } catch (const std::runtime_error &err) {
        EXPECT_EQ(QString::fromUtf8(err.what()), QStringLiteral("Brak połączenia z bazą danych w centrali"));
    }
    // The failed attempt leaves no connection behind in the export object.
    EXPECT_EQ(e.Centrala(), nullptr);
    EXPECT_EQ(zPliku(sciezka), QByteArray("poprzedni\r\n"));

    // With the switch off again the run gets past the head office and fails in a different place,
    // on the table dropped next.
    ASSERT_TRUE(reg->WriteBool(kRedu3, QStringLiteral("CenaZakupuZdalnie"), false));
    exec(QStringLiteral("drop table formplat cascade"));
    EXPECT_ANY_THROW(e.RunDokEksport());
    EXPECT_EQ(zPliku(sciezka), QByteArray("poprzedni\r\n"));
    // The folder listing also catches a half-written file left under some other name.
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files), QStringList{QStringLiteral("stary.txt")});
}

// Runs one customer block through its variants. The customer's number appears with a 1 in front,
// so customer 7 becomes 17, and a vehicle adds its id times 100000: vehicle 3 gives 3 * 100000 +
// 17 = 300017. A code of its own replaces Khkod but leaves KhID alone.
TEST_F(SekcjeTest, CustomerBlockForms)
{
    // The name is stored with a blank at both ends and is expected without them.
    test::addContractor(db(), {.ID = 7, .Nazwa = QStringLiteral(" Hurtownia Łódź "), .NIP = QStringLiteral("5260001234"),
                               .Miejscowosc = QStringLiteral("Łódź"), .KodPoczt = QStringLiteral("90-001"),
                               .UlicaNumer = QStringLiteral("Piotrkowska 1")});
    struct Przypadek
    {
        const char *nazwa;
        qint32 id, autoID;
        const char *kodRW;
        bool incydentalny;
        const char *khkod, *khid, *khtyp;
    };
    // Without a customer id KhID is 0 in every case. KhTyp tells the incidental customer, 1, from
    // no customer at all, empty, and a code given without a customer turns Khkod into 0 instead of
    // showing that code.
    const Przypadek przypadki[] = {
        {"customer 7", 7, 0, "", false, "Khkod =17", "KhID =17", "KhTyp =1"},
        {"with a vehicle", 7, 3, "", false, "Khkod =17", "KhID =300017", "KhTyp =1"},
        {"with its code", 7, 0, "K001", false, "Khkod =K001", "KhID =17", "KhTyp =1"},
        {"incidental", 0, 0, "", true, "Khkod =", "KhID =0", "KhTyp =1"},
        {"none", 0, 0, "", false, "Khkod =", "KhID =0", "KhTyp ="},
        {"none with a code", 0, 0, "K001", false, "Khkod =0", "KhID =0", "KhTyp ="},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TSageKontrahDet kh(env);
        kh.SectionName = QStringLiteral("DaneOd");
        kh.KH = true;
        kh.ID = p.id;
        kh.AutoID = p.autoID;
        kh.KodRW = QString::fromLatin1(p.kodRW);
        kh.Incydentalny = p.incydentalny;
        const QStringList l = linie(kh);
        // The block has the same 18 lines in every variant, so the fixed positions below hold; an
        // assertion, because the indexing would otherwise run past a shorter list.
        ASSERT_EQ(l.size(), 18);
        EXPECT_EQ(l[0], QStringLiteral("DaneOd{"));
        EXPECT_EQ(l[1].toStdString(), p.khkod);
        EXPECT_EQ(l[2].toStdString(), p.khid);
        EXPECT_EQ(l[3].toStdString(), p.khtyp);
        // The last five lines: the character and the nested country block, the same for every row.
        EXPECT_EQ(l.mid(13), (QStringList{QStringLiteral("KhCharakter =2"), QStringLiteral("kraj{"),
                                          QStringLiteral("symbol =PL"), QStringLiteral("}"), QStringLiteral("}")}))
            << l.join('|').toStdString();
        if (p.id > 0)
            EXPECT_EQ(l.mid(4, 8), (QStringList{QStringLiteral("KhNazwa =Hurtownia Łódź"), QStringLiteral("KhAdres ="),
                                                QStringLiteral("KhUlica =Piotrkowska 1"), QStringLiteral("KhDomu ="),
                                                QStringLiteral("KhLokal ="), QStringLiteral("KhMiasto =Łódź"),
                                                QStringLiteral("KhPoczta =90-001"), QStringLiteral("KhNIP =5260001234")}));
        else
            EXPECT_EQ(l[4], QStringLiteral("KhNazwa ="));
    }
}

// Register names are compared after their blanks are removed and without regard to case, and the
// first spelling met is the one written. So " mg1 " and "MG 1" give one entry, mg1, while MG2
// gives another.
TEST_F(SekcjeTest, RegistersOnceEachWithoutCase)
{
    {
        // With no register names set the section writes nothing, not even an empty block.
        TSageRejMg pusty(env);
        EXPECT_TRUE(linie(pusty).isEmpty());
    }
    ustaw(kDokumenty, "RejDokRW", QStringLiteral(" mg1 "));
    ustaw(kDokumenty, "RejDokWZ", QStringLiteral("MG 1"));
    ustaw(kDokumenty, "RejDokPN", QStringLiteral("MG2"));
    // "Sp 1" and "SP1" fall together in the same way, and the spelling of the first is kept
    // without its blank.
    ustaw(kDokumenty, "RejDokFV", QStringLiteral("Sp 1"));
    ustaw(kDokumenty, "RejDokPar", QStringLiteral("SP1"));
    TSageRejMg mg(env);
    EXPECT_EQ(linie(mg), (QStringList{QStringLiteral("RejestrMg{"), QStringLiteral("skrot =mg1"), QStringLiteral("}"),
                                      QStringLiteral("RejestrMg{"), QStringLiteral("skrot =MG2"), QStringLiteral("}")}));
    TSageRejSp sp(env);
    EXPECT_EQ(linie(sp), (QStringList{QStringLiteral("RejestrSp{"), QStringLiteral("skrot =Sp1"), QStringLiteral("}")}));
}

// Fleet documents name a customer once per vehicle, beside its plain entry;
// documents outside the period name nobody.
TEST_F(SekcjeTest, CustomersOfThePeriodOncePerVehicle)
{
    // Four customers exist, but only those named by a document of the period may appear; customer
    // 6 has just a later sale and must be missing.
    for (qint32 id : {5, 6, 8, 9})
        test::addContractor(db(), {.ID = id, .Nazwa = QStringLiteral("K%1").arg(id)});
    // Vehicle 2 of customer 5 gives the entry 2 * 100000 + 15 = 200015, with the registration
    // number as its code; the next document does the same for vehicle 5.
    test::addSalesHeader(db(), {.TypDok = 4, .NrDok = QStringLiteral("1"), .Data = kWOkresie, .KontrahID = 5,
                                .IdAuto = 2, .NumerRej = QStringLiteral("WA123")});
    test::addSalesHeader(db(), {.TypDok = 30, .NrDok = QStringLiteral("2"), .Data = kWOkresie, .KontrahID = 5,
                                .IdAuto = 5, .NumerRej = QStringLiteral("WA456")});
    // A document without a vehicle gives customer 5 the plain entry 15.
    test::addSalesHeader(db(), {.TypDok = 1, .NrDok = QStringLiteral("3"), .Data = kWOkresie, .KontrahID = 5});
    test::addSalesHeader(db(), {.TypDok = 1, .NrDok = QStringLiteral("4"), .Data = kPoOkresie, .KontrahID = 6});
    // Inserts a goods receipt for the given customer. Date and time go into separate fields, so
    // both are derived from the one moment passed in.
    const auto przyjecie = [this](qint32 id, qint32 kontrah, const QDateTime &data) {
        db::TRecNaglDokPrzych h{};
        h.ID = id;
        h.NrDok = QStringLiteral("PZ/%1").arg(id);
        h.Data = db::DateTimeToData(data);
        h.Czas = db::DateTimeToCzas(data);
        h.KontrahID = kontrah;
        h.TypDok = 1;
        test::insertRow(db(), db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), h);
    };
    przyjecie(1, 8, kWOkresie);
    przyjecie(2, 9, kPoOkresie.addDays(-30));
    // The correction is dated inside the period and refers to receipt 2, whose customer is 9; that
    // is how entry 19 gets into the list.
    db::SqlQuery k(db(), QStringLiteral("insert into naglkorprzych (nagldokprzychid, data) values (2, :d)"));
    k.bind(QStringLiteral(":d"), kWOkresie);
    ASSERT_EXEC(k);

    TSageKontrahent s(env);
    s.DataOd = kOd;
    s.DataDo = kDo;
    const QStringList l = linie(s);
    // Collects the entry ids and codes in file order. An entry holds other "kod =" lines too, the
    // empty one and those for Admin and kontrahenci, which are left out so that one code per entry
    // remains.
    QStringList idy, kody;
    for (const QString &x : l) {
        if (x.startsWith(QLatin1String("id =")))
            idy << x;
        if (x.startsWith(QLatin1String("kod =")) && !x.startsWith(QLatin1String("kod =Admin"))
            && x != QLatin1String("kod =") && x != QLatin1String("kod =kontrahenci"))
            kody << x;
    }
    EXPECT_EQ(idy.join('|').toStdString(), "id =15|id =200015|id =500015|id =18|id =19");
    EXPECT_EQ(kody.join('|').toStdString(), "kod =15|kod =WA123|kod =WA456|kod =18|kod =19");
    // Five entries for three customers: 5 has its plain one and two for vehicles, 8 and 9 have one
    // each.
    EXPECT_EQ(l.count(QStringLiteral("Kontrahent{")), 5);
    EXPECT_EQ(l.count(QStringLiteral("parametrFK =Krajowy")), 5);
    // BledyBudowy describes faults in the block structure, so an empty string means it found none.
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

// Checks which series are written for the payment forms used in the period. The series is the
// configured one with the payment form appended after a slash, and both lose their blanks, as in
// PAR/Kartakredytowa.
TEST_F(SekcjeTest, DocumentTypesGetThePaymentFormSeries)
{
    const qint32 karta = forma("Karta kredytowa", 4);
    const qint32 gotowka = forma("GOTÓWKA", 1);
    // Two receipts paid by the same form must lead to one entry, not two.
    liniaParagonu({.Numer = 1, .Data = kWOkresie, .TypDok = 12}, karta);
    liniaParagonu({.Numer = 2, .Data = kWOkresie, .TypDok = 12}, karta);
    // Paid in cash but outside the period, so no PAR/GOTÓWKA may appear.
    liniaParagonu({.Numer = 3, .Data = kPoOkresie, .TypDok = 12}, gotowka);
    // The receipt correction is the only cash document within the period. No series is configured
    // for it, so its entries start with the bare slash: /GOTÓWKA and /PK/GOTÓWKA.
    const db::TRecNaglDokRozch kor =
        test::addSalesHeader(db(), {.TypDok = 17, .NrDok = QStringLiteral("K1"), .Data = kWOkresie});
    test::addDocumentPayment(db(), {.DokID = kor.ID, .FormaPlID = gotowka});
    ustaw(kDokumenty, "SeriaDokPar", QStringLiteral("PAR"));
    ustaw(kDokumenty, "SeriaDokWZ", QStringLiteral("W Z"));
    ustaw(kDokumenty, "TypDokFV", QStringLiteral("FV"));
    // Differs from FV only in case, and the expected list has FV once and no "fv".
    ustaw(kDokumenty, "TypDokFVKor", QStringLiteral("fv"));
    TSageTypDok t(env);
    t.DataOd = kOd;
    t.DataDo = kDo;
    QStringList serie;
    // Keeps the opening line, the type and the series of each entry, which is enough to compare
    // their order and content.
    for (const QString &x : linie(t))
        if (x.startsWith(QLatin1String("seria =")) || x.startsWith(QLatin1String("TypDokumentu"))
            || x.startsWith(QLatin1String("typDk =")))
            serie << x;
    EXPECT_EQ(serie.join('|').toStdString(),
              "TypDokumentuSp{|typDk =FV|seria =|"
              "TypDokumentuSp{|typDk =|seria =|"
              "TypDokumentuSp{|typDk =|seria =PAR/Kartakredytowa|"
              "TypDokumentuSp{|typDk =|seria =/GOTÓWKA|"
              "TypDokumentuMg{|typDk =|seria =WZ/F|"
              "TypDokumentuMg{|typDk =|seria =/FK|"
              "TypDokumentuMg{|typDk =|seria =WZ/P/Kartakredytowa|"
              "TypDokumentuMg{|typDk =|seria =/PK/GOTÓWKA|"
              "TypDokumentuMg{|typDk =|seria =");
}

// One entry per rate used in the period. The id is the VAT symbol times 100 plus the whole
// percent: symbol 1 at 2300 gives 123, symbol 4 at 500 gives 405. The rate is stored in hundredths
// of a percent, so 2300 is written as 23.00.
TEST_F(SekcjeTest, VatRatesOfThePeriod)
{
    liniaParagonu({.Numer = 1, .Data = kWOkresie, .TypDok = 12, .VatWartProc = 2300, .VatSymbol = 1});
    liniaParagonu({.Numer = 2, .Data = kWOkresie, .TypDok = 12, .VatWartProc = 500, .VatSymbol = 4});
    // This and the next line both have a rate of 0; only the symbols 64 and 8 tell the exempt rate
    // from the zero rate. They are inserted in this order, yet the section must write 800 before
    // 6400.
    liniaParagonu({.Numer = 3, .Data = kWOkresie, .TypDok = 12, .VatWartProc = 0, .VatSymbol = 64});
    liniaParagonu({.Numer = 4, .Data = kWOkresie, .TypDok = 12, .VatWartProc = 0, .VatSymbol = 8});
    // Repeats the first rate and must not add a second entry.
    liniaParagonu({.Numer = 5, .Data = kWOkresie, .TypDok = 12, .VatWartProc = 2300, .VatSymbol = 1});
    // The 8% rate is used only outside the period, so it has no entry.
    liniaParagonu({.Numer = 6, .Data = kPoOkresie, .TypDok = 12, .VatWartProc = 800, .VatSymbol = 2});
    TSageStawkiVAT s(env);
    s.DataOd = kOd;
    s.DataDo = kDo;
    // A no-break space in UTF-8, which pads rates of one digit. Written in the same literal as the
    // digit after it, that digit would be read as part of the hex escape.
    const std::string nbsp = "\xC2\xA0";
    EXPECT_EQ(linie(s).join('|').toStdString(),
              "StawkaVAT{|id =123|aktywny =1|typ =1|wartosc =23.00|nazwa =23%|opis =Stawka podstawowa|}|"
              "StawkaVAT{|id =405|aktywny =1|typ =2|wartosc =5.00|nazwa =" + nbsp + "5%|opis =Stawka obniżona|}|"
              "StawkaVAT{|id =800|aktywny =1|typ =3|wartosc =0.00|nazwa =" + nbsp + "0%|opis =Stawka zerowa|}|"
              "StawkaVAT{|id =6400|aktywny =1|typ =4|wartosc =0.00|nazwa =zwolniona|opis =Stawka zwolniona|}");
}

// Goods collected per group, rate and unit, fuel one by one, and a goods
// item without a group.
class TowarySekcjeTest : public SekcjeTest
{
protected:
    void SetUp() override
    {
        SekcjeTest::SetUp();
        if (HasFatalFailure())
            return;
        jednostka(3, "l");
        // The trailing blank is deliberate data: the collected name must come out as "OLEJE 23 l"
        // with a single blank.
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny, nr) values (4, 'OLEJE ', 1, 'G4')"));
        // Goods 11 has a group and is sold at two rates, goods 12 has no group, and goods 13 is
        // fuel, marked by TypPozTow 1, in the same group as 11.
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Olej {5W30}"), .SWW = QStringLiteral("19.20"),
                              .JednSprzedID = 3, .TypPozTow = 2, .GrupaId = 4});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Płyn"), .JednSprzedID = 3, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("ON"), .SWW = QStringLiteral("PN"), .JednSprzedID = 3,
                              .TypPozTow = 1, .GrupaId = 4});
        const auto l = [this](qint32 nr, qint32 towar, qint16 typ, qint16 proc, qint16 symbol, const QDateTime &d) {
            liniaParagonu({.Numer = nr, .PozTowID = towar, .Data = d, .TypDok = typ, .VatWartProc = proc,
                           .VatSymbol = symbol, .JedSprzedID = 3});
        };
        // Goods 11 at 23% and then exempt: two entries whether the goods are collected or listed
        // one by one.
        l(1, 11, 12, 2300, 1, kWOkresie);
        l(2, 11, 12, 0, 64, kWOkresie);
        l(3, 12, 12, 2300, 1, kWOkresie);
        l(4, 13, 12, 2300, 1, kWOkresie);
        l(5, 13, 3, 2300, 1, kWOkresie);  // not a receipt: counts only collected
        l(6, 12, 12, 800, 2, kPoOkresie); // outside the period
    }
    // Runs the section with the given grouping, the first argument for ordinary goods and the
    // second for fuel, and returns one short string per entry.
    QStringList wpisy(TZbiorczoPozTow towary, TZbiorczoPozTow paliwa)
    {
        TSageTow t(env);
        t.DataOd = kOd;
        t.DataDo = kDo;
        t.ZbiorczoPozTow = towary;
        t.ZbiorczoPaliwo = paliwa;
        QStringList w;
        const QStringList l = linie(t);
        // Within an entry the name stands 4 lines after the opening, the id 5 and the PKWiU 9, so
        // those three are picked by position.
        for (qsizetype i = 0; i + 4 < l.size(); ++i)
            if (l[i] == QLatin1String("towar{"))
                w << l[i + 4] + QLatin1Char(' ') + l[i + 5] + QLatin1Char(' ') + l[i + 9];
        return w;
    }
};

TEST_F(TowarySekcjeTest, CollectiveEntriesMatchTheGoldenEntryAndThePositionNames)
{
    // The collected ids agree with group * 10000 + unit * 10 + VAT symbol: group 4, unit 3 and
    // symbol 1 give 40031, symbol 64 gives 40094. Goods without a group get id 0 and a name that
    // starts with the blank after the missing group name.
    EXPECT_EQ(wpisy(grupy, poztow).join('|').toStdString(),
              "nazwa =OLEJE 23 l id =40031 PKWiU =|"
              "nazwa =OLEJE ZW l id =40094 PKWiU =|"
              "nazwa =ON id =50130000 PKWiU =PN|"
              "nazwa = 23 l id =0 PKWiU =");
    TSageTow t(env);
    t.DataOd = kOd;
    t.DataDo = kDo;
    t.ZbiorczoPozTow = grupy;
    const QStringList l = linie(t);
    // The name is the fifth line of its entry, so four lines back is the opening.
    const qsizetype od = l.indexOf(QStringLiteral("nazwa =OLEJE 23 l")) - 4;
    // A missing name makes indexOf return -1 and od -5, so this check also covers an entry that
    // was not found.
    ASSERT_GE(od, 0);
    EXPECT_EQ(BajtyPliku(Wciecia(l.mid(od, 148))).toStdString(), zGolden("towar_oleje.txt").toStdString());
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
    // The name is the one a collected position gets.
    EXPECT_EQ(NazwaPozycji(poztow, grupy, 2, QStringLiteral("Olej {5W30}"), QStringLiteral("OLEJE "),
                           QStringLiteral("l"), 64, 0),
              QStringLiteral("OLEJE ZW l"));
}

TEST_F(TowarySekcjeTest, OneByOneAndCollectedFuel)
{
    // One by one, equal ids for the two rates of one goods item; the goods
    // name with its braces stays a value.
    EXPECT_EQ(wpisy(poztow, poztow).join('|').toStdString(),
              "nazwa =Olej {5W30} id =50110000 PKWiU =19.20|"
              "nazwa =Olej {5W30} id =50110000 PKWiU =19.20|"
              "nazwa =Płyn id =50120000 PKWiU =|"
              "nazwa =ON id =50130000 PKWiU =PN");
    // With fuel collected, goods 13 takes its group's name and the id 40031 but keeps its PKWiU,
    // while ordinary goods keep their own names.
    EXPECT_EQ(wpisy(poztow, grupy).join('|').toStdString(),
              "nazwa =OLEJE 23 l id =40031 PKWiU =PN|"
              "nazwa =Olej {5W30} id =50110000 PKWiU =19.20|"
              "nazwa =Olej {5W30} id =50110000 PKWiU =19.20|"
              "nazwa =Płyn id =50120000 PKWiU =");
    TSageTow t(env);
    // A period after the last document: goods exist in the database, but none was used, so the
    // section is empty.
    t.DataOd = kPoOkresie.addDays(1);
    t.DataDo = kPoOkresie.addDays(2);
    EXPECT_TRUE(linie(t).isEmpty());
}

// Writes single warehouse issues. The series, registers and station code set here are the parts
// from which the document number is put together, for example 15/WZ/F/7 for number 15, series WZ,
// kind F and station 7.
class WZSekcjeTest : public SekcjeTest
{
protected:
    void SetUp() override
    {
        SekcjeTest::SetUp();
        if (HasFatalFailure())
            return;
        ustaw(kDokumenty, "TypDokWZ", QStringLiteral("WZ"));
        ustaw(kDokumenty, "CharakterDokWZ", QStringLiteral("W Z"));
        ustaw(kDokumenty, "RejDokWZ", QStringLiteral("MG 1"));
        ustaw(kDokumenty, "DekretDokWZ", QStringLiteral("D 1"));
        ustaw(kDokumenty, "SeriaDokWZ", QStringLiteral("WZ"));
        ustaw(kDokumenty, "SeriaDokWZKor", QStringLiteral("WZK"));
        ustaw(kDokumenty, "RejDokWZKor", QStringLiteral("MGK"));
        ustaw(kDokumenty, "KodStacji", QStringLiteral("7"));
        ustaw(kOddzial, "Kod", QStringLiteral("STACJA1"));
        ustaw(kOddzial, "Nazwa", QStringLiteral("Stacja Łódź"));
    }
    QStringList wz(int typ, const char *nr, const std::vector<TPozZak> *poz, const char *forma = "GOTÓWKA")
    {
        TSageWZ w(env);
        w.TypDok = typ;
        w.NrDokSprz = QString::fromUtf8(nr);
        // The number of the corrected document; the correction test finds it in kodDokKoryg as
        // 14/WZ/F/7.
        w.NrDokPrev = QStringLiteral("14");
        w.FormaPl = QString::fromUtf8(forma);
        w.Data = kWOkresie;
        // Only a pointer is handed over, so the caller's vector has to live until linie() has run.
        w.vtPoz = poz;
        return linie(w);
    }
};

TEST_F(WZSekcjeTest, ReceiptIssueMatchesTheGoldenFile)
{
    // Each value is quantity times price, 3 * 12.5 = 37.5 and 40 * 4.5 = 180, so the amounts of
    // the document agree with each other.
    const std::vector<TPozZak> poz = {
        {.Towar = QStringLiteral("OLEJE 23 l"), .JM = QStringLiteral("l"), .Ilosc = C("3"), .Cena = C("12.5"),
         .Wart = C("37.5")},
        {.Towar = QStringLiteral("ON"), .JM = QStringLiteral("l"), .Ilosc = C("40"), .Cena = C("4.5"), .Wart = C("180")}};
    const QByteArray b = BajtyPliku(Wciecia(wz(12, "15", &poz)));
    EXPECT_EQ(b.toStdString(), zGolden("wz_paragon.txt").toStdString());
    EXPECT_EQ(test::BledyBudowy(b).toStdString(), "");
}

// Checks how the document type selects the series and the kind. Types 12 and 1 use WZ with P or F,
// types 17 and 10 use WZK with PK or FK, and only 12 and 17 add the payment form. The number is
// the document number, that series part and the station code, joined by slashes.
TEST_F(WZSekcjeTest, NumbersSeriesAndKinds)
{
    // No positions: the document is still written, with a zero total and no pozycja block.
    const std::vector<TPozZak> brak;
    struct Przypadek
    {
        int typ;
        const char *numer, *seria;
    };
    for (const Przypadek &p : {Przypadek{12, "numer =15/WZ/P/GOTÓWKA/7", "seria =WZ/P/GOTÓWKA"},
                               Przypadek{1, "numer =15/WZ/F/7", "seria =WZ/F"},
                               Przypadek{17, "numer =15/WZK/PK/GOTÓWKA/7", "seria =WZK/PK/GOTÓWKA"},
                               Przypadek{10, "numer =15/WZK/FK/7", "seria =WZK/FK"}}) {
        SCOPED_TRACE(p.typ);
        const QStringList l = wz(p.typ, "15", &brak);
        EXPECT_TRUE(l.contains(QString::fromUtf8(p.numer))) << l.join('|').toStdString();
        EXPECT_TRUE(l.contains(QString::fromUtf8(p.seria)));
        EXPECT_TRUE(l.contains(QStringLiteral("numerWSerii =15")));
        EXPECT_FALSE(l.contains(QStringLiteral("pozycja{")));
        // An issue writes its total with six decimals, a correction with four.
        EXPECT_TRUE(l.contains(p.typ == 1 || p.typ == 12 ? QStringLiteral("rozchod =0.000000")
                                                         : QStringLiteral("rozchod =0.0000")));
    }
    // A payment form with a blank keeps it in the number, not in the series.
    const QStringList karta = wz(12, "15", &brak, "Karta kredytowa");
    EXPECT_TRUE(karta.contains(QStringLiteral("numer =15/WZ/P/Karta kredytowa/7")));
    EXPECT_TRUE(karta.contains(QStringLiteral("seria =WZ/P/Kartakredytowa")));
    // A document type outside those four yields no issue at all.
    EXPECT_TRUE(wz(5, "15", &brak).isEmpty());
    // An empty series leaves its place empty, hence the two slashes in a row; a document number
    // that holds a slash and leading zeros is passed on unchanged.
    ustaw(kDokumenty, "SeriaDokWZ", QString());
    EXPECT_TRUE(wz(1, "0012/24", &brak).contains(QStringLiteral("numer =0012/24//F/7")));
}

TEST_F(WZSekcjeTest, IssueCorrectionHasBothHalvesAndFourDecimalHeader)
{
    // The quantity falls from 40 to 30 and the value from 180 to 135.25. The value after is
    // deliberately not 30 * 4.5 = 135, so the test shows that the given value is written and not
    // one worked out from the price.
    const std::vector<TPozZak> poz = {{.Towar = QStringLiteral("ON"), .JM = QStringLiteral("l"), .IloscPrzed = C("40"),
                                       .IloscPo = C("30"), .CenaPrzed = C("4.5"), .CenaPo = C("4.5"),
                                       .WartPrzed = C("180"), .WartPo = C("135.25")}};
    const QStringList l = wz(10, "3", &poz);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l[0], QStringLiteral("DokumentMg_oddział{"));
    // The corrected document is named with the issue series WZ and kind F, while the correction's
    // own number uses WZK and FK.
    EXPECT_EQ(l[1], QStringLiteral("kodDokKoryg =14/WZ/F/7"));
    EXPECT_EQ(l[2], QStringLiteral("numer =3/WZK/FK/7"));
    EXPECT_TRUE(l.contains(QStringLiteral("nazwa =Wydanie zewnętrzne korekta")));
    // The lines after it are read by offset, so it must be found first; index 0 is the block's
    // opening line and would be wrong too.
    const qsizetype przychod = l.indexOf(QStringLiteral("przychod =0.0000"));
    ASSERT_GT(przychod, 0);
    // The total is the value after less the value before: 135.25 - 180 = -44.75, so a reduction is
    // written as a negative issue.
    EXPECT_EQ(l[przychod + 1], QStringLiteral("rozchod =-44.7500"));
    EXPECT_EQ(l[przychod + 2], QStringLiteral("wartk =0.0000"));
    EXPECT_EQ(l[przychod + 3], QStringLiteral("dataRejestr =MGK"));
    const qsizetype przed = l.indexOf(QStringLiteral("przedKorekta{"));
    const qsizetype po = l.indexOf(QStringLiteral("poKorekcie{"));
    ASSERT_GT(przed, 0);
    // Fixes the order, before and then after, and keeps the length of the slice taken between the
    // two positive.
    ASSERT_GT(po, przed);
    EXPECT_EQ(l[przed - 1], QStringLiteral("pozycja{"));
    EXPECT_EQ(l.mid(przed + 6, 2), (QStringList{QStringLiteral("lpsuper =1"), QStringLiteral("idPozKoryg =1")}));
    // Searches only the lines between the two halves, so that a 40 in the second half could not
    // satisfy the check.
    EXPECT_TRUE(l.mid(przed, po - przed).contains(QStringLiteral("ilosc =40.000000")));
    EXPECT_TRUE(l.mid(po).contains(QStringLiteral("ilosc =30.000000")));
    EXPECT_TRUE(l.mid(po).contains(QStringLiteral("wartosc =135.250000")));
    EXPECT_EQ(l.count(QStringLiteral("idPozKoryg =0")), 2);
    EXPECT_EQ(l.count(QStringLiteral("skrot =MGK")), 3);
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

// An amount beyond the money range fails the section instead of writing a
// wrong total.
TEST_F(WZSekcjeTest, OverflowingTotalFailsTheSection)
{
    // Half the largest raw value plus one is 2^62. One such amount fits, but two add up to 2^63,
    // exactly one more than a qint64 can hold.
    const Currency polowa = Currency::fromRaw(std::numeric_limits<qint64>::max() / 2 + 1);
    const std::vector<TPozZak> poz = {{.Towar = QStringLiteral("A"), .Wart = polowa},
                                      {.Towar = QStringLiteral("B"), .Wart = polowa}};
    EXPECT_ANY_THROW(wz(12, "1", &poz));
}

} // namespace
} // namespace vask::exports::sectioned
