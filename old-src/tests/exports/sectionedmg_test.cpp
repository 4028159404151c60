// The warehouse sections of the sectioned file on a throwaway database:
// receipts and their corrections, internal issues and their corrections,
// stock decreases and increases.
#include "exports/sectioned/sagemg.h"

#include "sectionedfixture.h"
#include "support/testvalues.h"

namespace vask::exports::sectioned {
namespace {

// Litres and pieces, the oil of group OLEJE, a fuel, a supplier 5; the
// settings of the warehouse kinds.
class MagazynSekcjeTest : public SekcjeTest
{
protected:
    // Units go in before the goods that name them through JednSprzedID, and contractor 5 is the
    // one that naglowek writes into every receipt header.
    void SetUp() override
    {
        SekcjeTest::SetUp();
        // A fatal assertion in the base set-up leaves only that function, so this check keeps the
        // rows and settings below from being written to a station that was not fully built.
        if (HasFatalFailure())
            return;
        jednostka(3, "l");
        jednostka(4, "szt");
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny, nr) values (4, 'OLEJE', 1, 'G4')"));
        // Goods 11 and 12 differ in letter case only, which lets a test tell joining by name from
        // joining by id. TypPozTow is 1 for the fuel and 2 for the others.
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Olej 5W30"), .JednSprzedID = 3, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("OLEJ 5w30"), .JednSprzedID = 3, .TypPozTow = 2});
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("ON"), .JednSprzedID = 3, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 14, .Nazwa = QStringLiteral("Płyn"), .JednSprzedID = 4, .TypPozTow = 2});
        test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Dostawca")});
        // The series and the station code return in the expected numbers: header 1 is document
        // 1/24, and with series PZ and station 7 the line reads 1/24/PZ/7. The register "MG 1" is
        // expected without its blank, as MG1.
        const std::pair<const char *, const char *> ustawienia[] = {
            {"TypDokPZ", "PZ"},   {"SeriaDokPZ", "PZ"},     {"RejDokPZ", "MG 1"},  {"SeriaDokPW", "PW"},
            {"TypDokPZKor", "PK"}, {"SeriaDokPZKor", "PZK"}, {"SeriaDokRW", "RW"},  {"SeriaDokRWKor", "RWK"},
            {"SeriaDokInwMinus", "IN-"}, {"SeriaDokInwPlus", "IN+"}, {"SeriaDokMMMinus", "MM-"},
            {"SeriaDokMMPlus", "MM+"}, {"SeriaDokRN", "RN"}, {"SeriaDokPN", "PN"}, {"KodStacji", "7"}};
        for (const auto &[n, w] : ustawienia)
            ustaw(kDokumenty, n, QString::fromUtf8(w));
    }
    // A receipt header of kind 'typ'.
    void naglowek(qint32 id, qint16 typ, const QDateTime &data, const char *transDesc = "",
                  const char *typTrans = "")
    {
        // Both numbers derive from the id: header 1 becomes document 1/24 with the delivery paper
        // FZ-1, which the receipt section writes out as "opis =FZ-1".
        db::SqlQuery q(db(), QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok, data, kontrahid,"
                                            " transdesc, typtransakcji) values (:id, :typ, :nr, :wz, :data, 5, :td, :tt)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ);
        q.bind(QStringLiteral(":nr"), QStringLiteral("%1/24").arg(id)).bind(QStringLiteral(":wz"), QStringLiteral("FZ-%1").arg(id));
        q.bind(QStringLiteral(":data"), data).bind(QStringLiteral(":td"), QString::fromUtf8(transDesc));
        q.bind(QStringLiteral(":tt"), QString::fromUtf8(typTrans));
        ASSERT_EXEC(q);
    }
    // A receipt position: quantities in sale units (fuel in hundredths),
    // the purchase-unit quantity equal unless given, the value.
    void pozycja(qint32 id, qint32 naglowek, qint32 towar, const char *iloscSprz, const char *wart, qint16 lp = 1,
                 const char *iloscJZ = nullptr, const char *iloscPoK = nullptr, qint32 dodID = 0)
    {
        // QString::arg fills the lowest marker still open, so the order of the calls must follow
        // the numbering. Marker 4 stands twice, so ilosc and iloscpok get the same purchase-unit
        // quantity, while iloscsprz and iloscpoksprz take the sale quantity unless iloscPoK is
        // given. With iloscSprz "3" and iloscJZ "0" the row holds 0, 3, 0 and 3.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
                            " iloscpok, iloscpoksprz, vatprocent, vatsymbol, jedsprzid, lp, dodid)"
                            " values (%1, %2, %3, %4, %5, 0, %6, %4, %7, 2300, 1, %8, %9, %10)")
                 .arg(id)
                 .arg(naglowek)
                 .arg(towar)
                 .arg(QString::fromLatin1(iloscJZ ? iloscJZ : iloscSprz), QString::fromLatin1(iloscSprz),
                      QString::fromLatin1(wart), QString::fromLatin1(iloscPoK ? iloscPoK : iloscSprz))
                 .arg(towar == 14 ? 4 : 3)
                 .arg(lp)
                 .arg(dodID));
    }
    void korekta(qint32 id, qint32 naglowek, const char *numer, const QDateTime &data)
    {
        // This is only the correction's header, tied to the receipt it corrects. The amounts come
        // from przedKorekta, and a position without such a row counts as unchanged by this
        // correction.
        db::SqlQuery q(db(), QStringLiteral("insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data)"
                                            " values (:id, :n, :nr, :d)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":n"), naglowek);
        q.bind(QStringLiteral(":nr"), QString::fromLatin1(numer)).bind(QStringLiteral(":d"), data);
        ASSERT_EXEC(q);
    }
    // The position's values before correction 'kor': its value and purchase-unit quantity.
    void przedKorekta(qint32 kor, qint32 poz, const char *zakupNetto, const char *iloscJZ)
    {
        // Only the state before the correction is stored. The state after it has to be found
        // elsewhere: in the next correction's row for the same position, or in the position itself
        // when no later one exists.
        exec(QStringLiteral("insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, zakupnetto, iloscprzedk)"
                            " values (0, %1, %2, %3, %4)")
                 .arg(kor)
                 .arg(poz)
                 .arg(QString::fromLatin1(zakupNetto), QString::fromLatin1(iloscJZ)));
    }
    // An issue of 'typ' with one position on sale line 'linia', drawing the
    // given batches.
    void rozchod(qint32 id, qint16 typ, const QDateTime &data, qint32 towar, qint32 linia,
                 const std::vector<std::pair<qint32, const char *>> &partie, const char *typTrans = "",
                 const char *kodKoszt = "", qint32 dotyczy = 0, const char *nrRej = "")
    {
        // The header alone carries the link to another document (dotyczydokid), the cost code and
        // the registration number, so a correcting issue needs nothing more than this row.
        db::SqlQuery q(db(), QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, typtransakcji,"
                                            " kodkoszt, dotyczydokid, numerrej, dotyczytypdok)"
                                            " values (:id, :typ, :nr, :data, 0, :tt, :kk, :dot, :rej, 0)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ);
        q.bind(QStringLiteral(":nr"), QStringLiteral("R%1").arg(id)).bind(QStringLiteral(":data"), data);
        q.bind(QStringLiteral(":tt"), QString::fromUtf8(typTrans)).bind(QStringLiteral(":kk"), QString::fromUtf8(kodKoszt));
        q.bind(QStringLiteral(":dot"), dotyczy).bind(QStringLiteral(":rej"), QString::fromUtf8(nrRej));
        ASSERT_EXEC(q);
        if (!linia)
            return;
        // The receipt line, its sales position and the batch draws below are tied together by the
        // same number 'linia', so it must be unique within a test.
        liniaParagonu({.ID = linia, .Numer = linia, .PozTowID = towar, .Data = data, .TypDok = typ, .JedSprzedID = 3});
        // The quantity here is 1 whatever the batches add up to. The expected quantities follow
        // the draws, such as 10 and 3 for an issue that takes 1, 2 and 10 from three batches.
        test::addSalesPosition(db(), {.PozTransakcID = linia, .NaglDokRozchID = id, .PozTowID = towar,
                                      .Ilosc = C("1"), .VatWartProc = 2300, .VatSymbol = 1, .JedSprzedId = 3});
        for (const auto &[partia, ilosc] : partie)
            exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (0, %1, %2, %3)")
                     .arg(linia)
                     .arg(partia)
                     .arg(QString::fromLatin1(ilosc)));
    }
    void partia(qint32 id, qint32 pozycja, qint32 towar)
    {
        // The batch leads from an issue back to the receipt position that gives its purchase
        // price: a draw from a batch of position 101, worth 30 for 10 litres, costs 3.00 a litre.
        test::addBatch(db(), {.ID = id, .PozTowId = towar, .PozDokPrzychId = pozycja,
                              .DataPowstania = test::DT(QStringLiteral("2024-03-01")), .MagazynId = 1});
    }
    template <class S>
    QStringList sekcja()
    {
        // Each call builds a new section over the same period, 5 March 06:00 to 6 March 06:00, so
        // calls in one test share only the database and see the rows changed between them.
        S s(env);
        s.DataOd = kOd;
        s.DataDo = kDo;
        s.ZbiorczoPozTow = poztow;
        return linie(s);
    }
    static QStringList zaczynajace(const QStringList &l, const char *poczatek)
    {
        // The order of the lines is kept, so comparing the joined result checks count, order and
        // values at once. The prefix is case-sensitive and must include the blank and the equals
        // sign to keep longer keys out.
        QStringList w;
        for (const QString &x : l)
            if (x.startsWith(QString::fromUtf8(poczatek)))
                w << x;
        return w;
    }
};

TEST_F(MagazynSekcjeTest, ReceiptsAsFirstReceivedJoinedByNameAndPrice)
{
    // Positions 101 and 102 both cost 12.3456 a litre (37.0368 / 3 and 12.3456 / 1) and become one
    // of 4 litres worth 49.3824. Position 104 has the same name but costs 13, so it stays apart.
    naglowek(1, 5, kWOkresie);
    pozycja(101, 1, 11, "3", "37.0368", 1);   // 12.3456 a litre
    pozycja(102, 1, 12, "1", "12.3456", 2);   // the same name, case ignored
    pozycja(103, 1, 14, "2", "10", 3);
    pozycja(104, 1, 11, "1", "13", 4);        // another price
    // Corrected later: the value from before its first correction counts.
    korekta(70, 1, "K1", kPoOkresie);
    korekta(71, 1, "K2", kPoOkresie.addDays(1));
    przedKorekta(70, 103, "12", "2");
    przedKorekta(71, 103, "11", "2");
    // Position 103 now has three candidate values for 2 pieces: 12 before the first correction, 11
    // before the second and 8 at present. They would give 6.00, 5.50 and 4.00, so the expected
    // 6.000000 proves which one is read.
    exec(QStringLiteral("update pozdokprzych set zakupnetto = 8 where id = 103"));
    const QStringList l = sekcja<TSagePZ>();
    EXPECT_TRUE(l.contains(QStringLiteral("numer =1/24/PZ/7")));
    EXPECT_TRUE(l.contains(QStringLiteral("nazwa =Przychód zewnętrzny")));
    EXPECT_TRUE(l.contains(QStringLiteral("dataRejestr =MG1")));
    // The joined position carries the name of its first member, "Olej 5W30". The spelling of goods
    // 12 must not appear.
    EXPECT_EQ(zaczynajace(l, "kod =").join('|').toStdString(), "kod =|kod = dokumenty magazynowe|kod =|kod =Admin|kod =Olej 5W30|kod =Olej 5W30|kod =Płyn");
    EXPECT_EQ(zaczynajace(l, "cena =").join('|').toStdString(),
              "cena =12.345600|cena =13.000000|cena =6.000000");
    EXPECT_EQ(zaczynajace(l, "ilosc =").join('|').toStdString(), "ilosc =4.000000|ilosc =1.000000|ilosc =2.000000");
    // The first line is the document's total, 49.3824 + 13 + 12 = 74.3824, and the position values
    // follow it.
    EXPECT_EQ(zaczynajace(l, "przychod =").join('|').toStdString(),
              "przychod =74.382400|przychod =49.382400|przychod =13.000000|przychod =12.000000");
    EXPECT_TRUE(l.contains(QStringLiteral("opis =FZ-1")));
    // The section's lines carry no indentation yet, so they must pass through Wciecia before the
    // reader can judge the two blanks per level and the closing of every section.
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

TEST_F(MagazynSekcjeTest, InternalReceiptOnlyForExactlyPW)
{
    struct Przypadek
    {
        const char *transDesc, *nazwa, *numer;
    };
    // Both kinds of receipt share document type 5, so transDesc alone decides between them. The
    // comparison is exact: "pw" in small letters and an empty text both stay external receipts,
    // with series PZ in the number.
    for (const Przypadek &p : {Przypadek{"PW", "nazwa =Przychód wewnętrzny", "numer =1/24/PW/7"},
                               Przypadek{"pw", "nazwa =Przychód zewnętrzny", "numer =1/24/PZ/7"},
                               Przypadek{"", "nazwa =Przychód zewnętrzny", "numer =1/24/PZ/7"}}) {
        SCOPED_TRACE(p.transDesc);
        // The cases reuse ids 1 and 101. A header left from the case before would still lie in the
        // period, and its lines could satisfy the checks of the next case.
        exec(QStringLiteral("delete from nagldokprzych; delete from pozdokprzych"));
        naglowek(1, 5, kWOkresie, p.transDesc);
        pozycja(101, 1, 11, "1", "5");
        const QStringList l = sekcja<TSagePZ>();
        EXPECT_TRUE(l.contains(QString::fromUtf8(p.nazwa)));
        EXPECT_TRUE(l.contains(QString::fromUtf8(p.numer)));
    }
}

// A correction of one position of five; the position corrected twice; the
// before price to 2 decimals, the after price to 4.
TEST_F(MagazynSekcjeTest, CorrectionsWriteEveryPositionBeforeAndAfter)
{
    // The receipt is dated ten days before the period and only its corrections fall inside, so the
    // section has to select by the correction's date.
    naglowek(1, 5, kOd.addDays(-10));
    const char *wartosci[] = {"10", "12", "14", "16"};
    for (qint16 i = 1; i <= 4; ++i)
        pozycja(100 + i, 1, 14, "2", wartosci[i - 1], i);
    // Position 105: 3 at 10.00 first; then corrected to 3 at 20.50; then to 3 at 10.00.
    pozycja(105, 1, 11, "3", "10", 5);
    korekta(70, 1, "K1", kWOkresie);
    przedKorekta(70, 105, "10", "3");
    // One minute is enough to order the corrections, and the order matters: K1's after state is
    // K2's before state, while K2's after state is the position's present value.
    korekta(71, 1, "K2", kWOkresie.addSecs(60));
    przedKorekta(71, 105, "20.5", "3");
    const QStringList l = sekcja<TSagePZKor>();
    // The split below relies on exactly two documents, so a different count has to stop the test
    // here.
    ASSERT_EQ(l.count(QStringLiteral("DokumentMg_oddział{")), 2);
    const qsizetype druga = l.lastIndexOf(QStringLiteral("DokumentMg_oddział{"));
    const QStringList k1 = l.mid(0, druga), k2 = l.mid(druga);
    EXPECT_EQ(k1[1], QStringLiteral("kodDokKoryg =1/24/PZ/7"));
    EXPECT_EQ(k1[2], QStringLiteral("numer =K1/PZK/7"));
    EXPECT_TRUE(k1.contains(QStringLiteral("nazwa =Przychód zewnętrzny korekta")));
    // The document's amount is after less before: 20.50 - 10.00 = 10.50 for K1 and 10.00 - 20.50 =
    // -10.50 for K2. The four unchanged positions add nothing.
    EXPECT_TRUE(k1.contains(QStringLiteral("przychod =10.5000")));
    EXPECT_TRUE(k2.contains(QStringLiteral("przychod =-10.5000")));
    EXPECT_EQ(k1.count(QStringLiteral("pozycja{")), 5 * 3);
    // The oil comes first by name: before 10.00 for 3 gives 3.33, after is
    // the second correction's before, 20.50 for 3 (6.8333).
    EXPECT_EQ(zaczynajace(k1, "cena =").mid(0, 2).join('|').toStdString(), "cena =3.330000|cena =6.833300");
    // The rounding belongs to the side and not to the amount: 20.50 / 3 was 6.8333 as K1's after
    // price and is 6.83 as K2's before price.
    EXPECT_EQ(zaczynajace(k2, "cena =").mid(0, 2).join('|').toStdString(), "cena =6.830000|cena =3.333300");
    // The four untouched positions keep equal halves.
    EXPECT_EQ(zaczynajace(k1, "przychod =").mid(1).join('|').toStdString(),
              "przychod =10.0000|przychod =20.5000|przychod =10.0000|przychod =10.0000|przychod =12.0000|"
              "przychod =12.0000|przychod =14.0000|przychod =14.0000|przychod =16.0000|przychod =16.0000");
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

// An issue of one position over three batches at two prices: two positions;
// values unrounded; no vehicle: an empty description and customer code.
TEST_F(MagazynSekcjeTest, InternalIssueBatchByBatch)
{
    naglowek(1, 5, kOd.addDays(-10));
    pozycja(101, 1, 11, "10", "30", 1);          // 3.00 a litre
    pozycja(102, 1, 11, "10", "30", 2);          // 3.00 a litre
    pozycja(103, 1, 11, "81", "1", 3);           // 0.012345679...
    partia(1, 101, 11);
    partia(2, 102, 11);
    partia(3, 103, 11);
    // Batches 1 and 2 share the price 3.00 and join into 3 litres worth 9.00. Batch 3 gives 10
    // litres at 1/81, worth 0.123457; multiplying the written price 0.0123 would give only 0.123.
    rozchod(40, 4, kWOkresie, 11, 501, {{1, "1"}, {2, "2"}, {3, "10"}});
    const QStringList l = sekcja<TSageRW>();
    EXPECT_TRUE(l.contains(QStringLiteral("numer =R40/RW/7")));
    EXPECT_TRUE(l.contains(QStringLiteral("nazwa =Rozchód wewnętrzny")));
    EXPECT_EQ(zaczynajace(l, "ilosc =").join('|').toStdString(), "ilosc =10.000000|ilosc =3.000000");
    EXPECT_EQ(zaczynajace(l, "cena =").join('|').toStdString(), "cena =0.012300|cena =3.000000");
    EXPECT_EQ(zaczynajace(l, "wartosc =").join('|').toStdString(), "wartosc =0.123457|wartosc =9.000000");
    EXPECT_TRUE(l.contains(QStringLiteral("rozchod =9.123457")));
    EXPECT_EQ(zaczynajace(l, "opis =").mid(0, 2).join('|').toStdString(), "opis =|opis =");
    EXPECT_TRUE(l.contains(QStringLiteral("Khkod =")));
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
}

TEST_F(MagazynSekcjeTest, IssueCorrectionCancelsTheWholeIssue)
{
    naglowek(1, 5, kOd.addDays(-10));
    pozycja(101, 1, 11, "10", "30", 1);
    partia(1, 101, 11);
    rozchod(40, 4, kOd.addDays(-2), 11, 501, {{1, "4"}}, "", "", 0, "WA123");
    // The correction has no lines of its own and points to issue 40, so its amounts must come from
    // there: 4 litres at 3.00 make 12.00 before and 0 after.
    rozchod(41, 30, kWOkresie, 11, 0, {}, "", "", 40, "WA123");
    const QStringList l = sekcja<TSageRWKor>();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l[1], QStringLiteral("kodDokKoryg =R40/RW/7"));
    EXPECT_EQ(l[2], QStringLiteral("numer =R41/RWK/7"));
    EXPECT_TRUE(l.contains(QStringLiteral("rozchod =12.0000")));
    EXPECT_TRUE(l.contains(QStringLiteral("opis =WA123")));
    EXPECT_TRUE(l.contains(QStringLiteral("Khkod =0")));
    EXPECT_EQ(zaczynajace(l, "ilosc =").join('|').toStdString(), "ilosc =4.000000|ilosc =0.000000");
    EXPECT_EQ(zaczynajace(l, "wartosc =").join('|').toStdString(), "wartosc =12.000000|wartosc =0.000000");
    EXPECT_EQ(test::BledyBudowy(BajtyPliku(Wciecia(l))).toStdString(), "");
    // Issue 40 lies before the period and document 41 is of type 30, so the section of plain
    // issues has nothing to write.
    EXPECT_TRUE(sekcja<TSageRW>().isEmpty());
}

TEST_F(MagazynSekcjeTest, StockDecreaseAndIncreaseKinds)
{
    naglowek(1, 5, kOd.addDays(-10));
    pozycja(101, 1, 11, "10", "30", 1);
    partia(1, 101, 11);
    struct Przypadek
    {
        const char *kod, *rn, *pn;
    };
    // "I" names both directions an inventory, "MI" counts only for decreases and "PL" only for
    // increases. Everything else, "mi" in small letters included, falls back to a stock
    // correction.
    const Przypadek przypadki[] = {
        {"I", "nazwa = Inwentaryzacja - rozchód", "nazwa = Inwentaryzacja - przychód"},
        {"MI", "nazwa = Przesunięcie międzymagazynowe MM-", "nazwa = Korekta magazynowa - przychód"},
        {"PL", "nazwa = Korekta magazynowa - rozchód", "nazwa = Przesunięcie międzymagazynowe MM+"},
        {"mi", "nazwa = Korekta magazynowa - rozchód", "nazwa = Korekta magazynowa - przychód"},
    };
    qint32 id = 50;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.kod);
        // Receipt 1 and its position must survive, since batch 1 takes its price of 3.00 from
        // them. The sales lines and draws of earlier cases stay too.
        exec(QStringLiteral("delete from nagldokrozch where typdok = 18; delete from nagldokprzych where typdok = 19;"
                            " delete from pozdokprzych where nagldokprzychid <> 1"));
        id += 2;
        // The tested code sits in a different column on each side: kodkoszt for the decrease,
        // transdesc for the increase.
        rozchod(id - 1, 18, kWOkresie, 11, 600 + id, {{1, "1"}}, "MN", p.kod);
        naglowek(id, 19, kWOkresie, p.kod, "IP");
        pozycja(900 + id, id, 14, "1", "7.5");
        const QStringList rn = sekcja<TSageRN>(), pn = sekcja<TSagePN>();
        EXPECT_TRUE(rn.contains(QString::fromUtf8(p.rn))) << rn.join('|').toStdString();
        EXPECT_TRUE(pn.contains(QString::fromUtf8(p.pn)));
        EXPECT_TRUE(pn.contains(QStringLiteral("przychod =7.5000")));
        EXPECT_TRUE(pn.contains(QStringLiteral("wartosc =7.500000")));
        EXPECT_TRUE(pn.contains(QStringLiteral("przychod =7.500000")));
        EXPECT_TRUE(rn.contains(QStringLiteral("rozchod =3.000000")));
    }
}

// A zero sale quantity or purchase-unit quantity gives 0, not a division.
TEST_F(MagazynSekcjeTest, ZeroQuantitiesGiveZeroPrices)
{
    naglowek(1, 5, kWOkresie);
    pozycja(101, 1, 11, "0", "5", 1);
    EXPECT_TRUE(sekcja<TSagePZ>().contains(QStringLiteral("cena =0.000000")));
    // Receipt 2 lies outside the period, so only its correction is exported. Its position has 3 in
    // sale units but 0 in purchase units, which leaves no ratio to convert the earlier 3 by, and
    // the quantity is expected as 0.
    naglowek(2, 5, kOd.addDays(-10));
    pozycja(201, 2, 11, "3", "9", 1, "0");
    korekta(70, 2, "K1", kWOkresie);
    przedKorekta(70, 201, "9", "3");
    const QStringList k = sekcja<TSagePZKor>();
    EXPECT_EQ(zaczynajace(k, "ilosc =").mid(0, 1).join('|').toStdString(), "ilosc =0.000000");
}

} // namespace
} // namespace vask::exports::sectioned
