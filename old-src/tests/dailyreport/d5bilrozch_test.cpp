// The balance of outgoings, filled from the first daily report of a small
// station's day with a previous report's stock snapshot.
#include "d5printouttest.h"

#include <QRegularExpression>
#include <QStringList>

namespace vask::test {

namespace {

// (2026-01-01 06:00, 2026-01-02 06:00]. ON: stock, a delivery and its
// correction, stock corrections both ways, a sale with a discount, a value
// correction and a quantity correction of it, a receipt return, an internal
// issue, a price change. PB95: stock, delivery notes (one to a contractor
// that is gone, one paid at once, one for the fleet). LPG, no longer active:
// stock only. Goods: coffee (Napoje), a car wash (Myjnia), a bar without a
// group.
const char *const kBilDzien = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00');
insert into grupypoztow (id, nr, nazwa) values (1, '1', 'Napoje'), (2, '2', 'Myjnia');
insert into poztow (id, nazwa, typpoztow, aktywny, grupaid) values (10, 'ON', 1, 1, null), (20, 'PB95', 1, 1, null),
  (25, 'LPG', 1, 0, null), (30, 'Kawa', 2, 1, 1), (40, 'Mycie', 8, 1, 2), (50, 'Baton', 2, 1, null);
insert into vat (id, aktywna, wartosc, symbol) values (901, 1, 2300, 1), (902, 1, 800, 2);
update poztow set vatid = case when id = 30 then 902 else 901 end;
insert into kontrahent (id, nazwa) values (1, 'Firma');
insert into nagstanmag (id, data, typrap, rapid) values (1, '2026-01-01 06:00', 1, 100), (2, '2026-01-02 06:00', 1, 1);
insert into stany (stanyid, naglid, poztowid, brutto) values (1, 1, 10, 1000), (2, 1, 20, 500), (3, 1, 25, 300),
  (4, 2, 10, 900), (5, 2, 20, 500), (6, 2, 25, 300);
insert into nagldokprzych (id, nrdok, data, typdok, typtransakcji) values (1, 'PZ 1', '2026-01-01 08:00', 5, 'D'),
  (2, 'PW 1', '2026-01-01 09:00', 19, 'IP'), (3, 'PZ 0', '2026-01-01 06:00', 5, 'D');
insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, cenasprzed) values (1, 1, 10, 10000, 600),
  (2, 2, 10, 500, 600), (3, 3, 10, 99900, 600);
insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, nagldokrozchid) values (1, 1, 'PZK 1', '2026-01-01 09:30', 95);
insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid) values (1, 1, 1, 90);
insert into poztrsprz (id, numer, poztowid, data, typdok, typtransakcji) values
  (1, 1, 10, '2026-01-01 10:00', 12, 'G'), (2, 2, 10, '2026-01-01 10:30', 18, 'IW'), (3, 3, 10, '2026-01-01 11:00', 4, 'Z'),
  (4, 4, 20, '2026-01-01 12:00', 3, 'F'), (5, 5, 20, '2026-01-01 12:10', 3, 'F'), (6, 6, 20, '2026-01-01 12:20', 3, 'F'),
  (7, 7, 20, '2026-01-01 12:30', 3, 'F'), (8, 8, 30, '2026-01-01 13:00', 12, 'G'), (9, 9, 50, '2026-01-01 13:00', 12, 'G'),
  (10, 10, 40, '2026-01-01 13:00', 12, 'G');
insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, typtransakcji, dotyczytypdok, standokumentu, kontrahid,
  kontrahnazwa, razemwartosc, razemvat) values
  (20, 3, 'WZ 1', '2026-01-01 12:00', null, 'F', 0, 0, 1, 'Firma', 6500, 1215),
  (21, 3, 'WZ 2', '2026-01-01 12:10', null, 'F', 0, 0, 999, 'Znikła', 6500, 1215),
  (22, 3, 'WZ 3', '2026-01-01 12:20', null, 'F', 0, 16777216, 1, 'Firma', 1300, 243),
  (23, 3, 'WZ 4', '2026-01-01 12:30', null, 'F', 0, 131072, 1, 'Firma', 2600, 486),
  (24, 3, 'WZ 5', '2026-01-01 12:40', null, 'F', 1, 0, 1, 'Firma', 100, 19),
  (30, 10, 'KF 1', '2026-01-01 14:00', null, 'GK', 0, 0, null, null, 0, 0),
  (31, 10, 'KF 2', '2026-01-01 15:00', null, 'GK', 0, 2048, null, null, 0, 0),
  (32, 17, 'ZW 1', '2026-01-02 08:00', '2026-01-01 10:00', null, 0, 0, null, null, 590, 110);
insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, ilosc, cenajed, cenajednprzedrabatem,
  kwota, vatwartproc, vatsymbol, dodid) values
  (1, 1, null, 10, 'ON', 1000, 590, 600, 5900, 2300, 1, null), (2, 2, null, 10, 'ON', 200, 600, 600, 1200, 2300, 1, null),
  (3, 3, null, 10, 'ON', 300, 600, 600, 1800, 2300, 1, null), (4, 4, 20, 20, 'PB95', 1000, 650, 650, 6500, 2300, 1, null),
  (5, 5, 21, 20, 'PB95', 1000, 650, 650, 6500, 2300, 1, null), (6, 6, 22, 20, 'PB95', 200, 650, 650, 1300, 2300, 1, null),
  (7, 7, 23, 20, 'PB95', 400, 650, 650, 2600, 2300, 1, null), (8, 8, null, 30, 'Kawa', 2, 500, 500, 1000, 800, 2, null),
  (9, 9, null, 50, 'Baton', 1, 300, 300, 300, 2300, 1, null), (10, 10, null, 40, 'Mycie', 1, 2000, 2000, 2000, 2300, 1, null),
  (30, null, 30, 10, 'ON', 1000, 580, 600, 5800, 2300, 1, 1), (31, null, 31, 10, 'ON', 500, 590, 600, 2950, 2300, 1, 1),
  (32, null, 32, 10, 'ON', 100, 590, 600, 590, 2300, 1, null), (90, null, 95, 10, 'ON', 1000, 600, 600, 6000, 2300, 1, null);
insert into naglprzec (id, nrdok, data) values (1, 'PR 1', '2026-01-01 16:00');
insert into pozprzec (id, naglid, poztowid, cenaold, cenanew, ilosc) values (1, 1, 10, 600, 610, 100000);
)SQL";

class BilRozchTest : public D5PrintoutTest
{
protected:
    const char *Dzien() const override { return kBilDzien; }

    void SetUp() override
    {
        D5PrintoutTest::SetUp();
        if (HasFatalFailure())
            return;
        // The report before: its closing readings open this one.
        exec(QStringLiteral("insert into naglrapd5 (id, typrap, numer, nagodczytyodid, nagodczytydoid, dataod, datado) values "
                            "(100, 1, 'R0', 0, 1, '2025-12-31 06:00', '2026-01-01 06:00')"));
    }

    QStringList wiersze()
    {
        QStringList out;
        for (const QString &l : Drukuj(dailyreport::WydrukBilRozch).split(QLatin1Char('\n')))
            out << l.simplified();
        return out;
    }

    // A layout of the fuel rows (140/1 outgoings, 141/11 stock): every
    // measure of a row, then the block sums.
    void ukladPaliw()
    {
        QList<int> pola;
        QByteArray wiersz, sumy;
        for (int n = 210; n <= 340; n += 10) {
            pola << n << n + 200;
            wiersz += "{" + QByteArray::number(n) + "}|";
            if (n > 210)
                sumy += "{" + QByteArray::number(n + 200) + "}|";
        }
        for (int n = 2020; n <= 2130; n += 10) {
            pola << n;
            sumy += "{" + QByteArray::number(n) + "}|";
        }
        const QByteArray ima = "[[140\n[[1\nW|" + wiersz + "\n]]1\nS|" + sumy + "\n]]140\n[[141\n[[11\nZ|" + wiersz
                             + "\n]]11\nT|" + sumy + "\n]]141\n";
        Uklad("BilRozch", pola, {140, 1, 141, 11}, ima.constData());
    }
};

// The fields of one printed line "X|a|b|...", trimmed.
QStringList Pola(const QString &linia)
{
    QStringList p = linia.split(QLatin1Char('|'));
    for (QString &s : p)
        s = s.trimmed();
    return p;
}

// The first line whose leading fields are those of 'klucz' ("W|ON", "S").
QStringList Linia(const QStringList &l, const QString &klucz)
{
    const QStringList k = klucz.split(QLatin1Char('|'));
    for (const QString &w : l)
        if (const QStringList p = Pola(w); p.mid(0, k.size()) == k)
            return p;
    return {};
}

} // namespace

// Each of the twelve measures of a fuel row from its own documents (the
// ordering of the fields: 210 name, then 220 ... 340).
TEST_F(BilRozchTest, FuelRowsTakeEachMeasureFromItsDocuments)
{
    ukladPaliw();
    const QStringList l = wiersze();
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    struct Case { const char *wiersz; int pole; const char *wartosc; };
    const Case cases[] = {
        // Sales less the value correction; a quantity correction and the return only under sales corrections.
        {"W|ON", 220, "58,00"}, {"W|ON", 240, "-35,40"}, {"W|ON", 250, "18,00"}, {"W|ON", 260, "100,00"},
        // The discount over sales, corrections and issues: 1,00 + 1,00 - 0,50 - 0,10.
        {"W|ON", 270, "1,40"}, {"W|ON", 280, "600,00"}, {"W|ON", 290, "18,00"}, {"W|ON", 300, "-60,00"},
        {"W|ON", 310, "1 000,00"}, {"W|ON", 320, "900,00"}, {"W|ON", 230, "0,00"},
        // A delivery note to a contractor that is gone is not counted; paid at once and fleet apart.
        {"W|PB95", 230, "65,00"}, {"W|PB95", 340, "13,00"}, {"W|PB95", 330, "26,00"}, {"W|PB95", 310, "500,00"},
        {"W|PB95", 220, "0,00"},
        // The inactive fuel with stock only: under the stock filter.
        {"Z|LPG", 310, "300,00"}, {"Z|LPG", 320, "300,00"},
    };
    for (const Case &c : cases) {
        const QStringList p = Linia(l, QString::fromLatin1(c.wiersz));
        ASSERT_FALSE(p.isEmpty()) << c.wiersz << "\n" << all;
        EXPECT_EQ(p.value((c.pole - 210) / 10 + 1), QString::fromUtf8(c.wartosc)) << c.wiersz << " " << c.pole << "\n" << all;
    }
}

// A fuel with stock and no outgoings is not a row of the outgoings block but
// is in its sums (480-520) and the totals; the stock block the other way
// round holds every fuel with stock, and its sums again.
TEST_F(BilRozchTest, FiltersLeaveRowsOutButKeepTheirSums)
{
    ukladPaliw();
    const QStringList l = wiersze();
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Linia(l, QStringLiteral("W|LPG")).isEmpty()) << all;
    EXPECT_FALSE(Linia(l, QStringLiteral("Z|LPG")).isEmpty()) << all;
    const QStringList s = Linia(l, QStringLiteral("S"));
    ASSERT_FALSE(s.isEmpty()) << all;
    // Sums 420 ... 540: Begin and End of all three fuels.
    EXPECT_EQ(s.value((510 - 420) / 10 + 1), QStringLiteral("1 800,00")) << all;
    EXPECT_EQ(s.value((520 - 420) / 10 + 1), QStringLiteral("1 700,00")) << all;
    EXPECT_EQ(s.value((420 - 420) / 10 + 1), QStringLiteral("58,00")) << all;
    // The running totals after block 1 (2110 Begin) and after 11 (added again).
    EXPECT_EQ(s.value(13 + (2110 - 2020) / 10 + 1), QStringLiteral("1 800,00")) << all;
    EXPECT_EQ(Linia(l, QStringLiteral("T")).value(13 + (2110 - 2020) / 10 + 1), QStringLiteral("3 600,00")) << all;
}

// Groups: goods without a group under "BEZ NAZWY" (group 0), services by
// their own kind.
TEST_F(BilRozchTest, GroupRowsIncludeGoodsWithoutAGroup)
{
    Uklad("BilRozch", {610, 620, 1010, 1020}, {142, 2, 144, 3},
          "[[142\n[[2\nU|{610}|{620}|\n]]2\n]]142\n[[144\n[[3\nA|{1010}|{1020}|\n]]3\n]]144\n");
    const QStringList l = wiersze();
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^[UA]\\|"))),
              (QStringList{QStringLiteral("U|Myjnia |20,00 |"), QStringLiteral("A|BEZ NAZWY |3,00 |"),
                           QStringLiteral("A|Napoje |10,00 |")}))
        << all;
}

// Block 116: the first list has rows, so one begin runs, the block prints,
// and the three end actions set and then twice add the totals as they stand.
// Block 100 is always left out; 146 and 147 test the totals as they stand.
TEST_F(BilRozchTest, CombinedBlockRunsOneBeginAndThreeEnds)
{
    Uklad("BilRozch", {4000, 4030, 4511, 4531}, {116, 101, 15, 100, 146, 147},
          "[[116\nK\n]]116\nP|{4511}|{4531}|\n[[100\nnigdy\n]]100\n[[146\nR146\n]]146\n[[147\nR147\n]]147\n");
    const QStringList l = wiersze();
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("K"))) << all;
    EXPECT_FALSE(l.contains(QStringLiteral("nigdy"))) << all;
    // The WZ positions of fuel: 10 l of PB95 for 65,00, taken three times.
    EXPECT_EQ(Linia(l, QStringLiteral("P")), (QStringList{QStringLiteral("P"), QStringLiteral("30,000"),
                                                          QStringLiteral("195,00"), QString()}))
        << all;
    EXPECT_TRUE(l.contains(QStringLiteral("R146"))) << all;
    EXPECT_FALSE(l.contains(QStringLiteral("R147"))) << all;
}

// The first block of a positions triple sets the totals, the next two add.
TEST_F(BilRozchTest, PositionsTripleTotalsAreTheTriples)
{
    Uklad("BilRozch", {5800, 5830, 6311, 6331}, {110, 24, 111, 25, 112, 26},
          "[[110\n[[24\nR|{5800}|{5830}|\n]]24\n]]110\n[[111\n-\n]]111\n[[112\n-\n]]112\nP|{6311}|{6331}|\n");
    const QStringList l = wiersze();
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Linia(l, QStringLiteral("R")).value(2), QStringLiteral("18,00")) << all;
    EXPECT_EQ(Linia(l, QStringLiteral("P")).value(2), QStringLiteral("18,00")) << all;
}

// The document lists by kind: an invoiced delivery note counts in its
// heading but is not listed; one whose contractor is gone is not counted in
// the heading but listed; an empty list prints once with 0.
TEST_F(BilRozchTest, DocumentListsByKind)
{
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, typtransakcji, dotyczytypdok) values "
                        "(40, 4, 'RW 1', '2026-01-01 18:00', 'ZK', 0)"));
    Uklad("BilRozch", {10100, 10110, 10160, 10260, 10000, 10030}, {41, 42, 40},
          "[[40\nN|{10000}|{10030}|\n]]40\n[[41\nH|{10100}|\n[[42\nD|{10110}|{10160}|\n]]42\nS|{10260}|\n]]41\n");
    const QStringList l = wiersze();
    const std::string all = l.join(QLatin1Char('\n')).toStdString();
    const qsizetype wz = l.indexOf(QStringLiteral("H|Wydania na WZ |"));
    ASSERT_GE(wz, 0) << all;
    EXPECT_EQ(l.mid(wz + 1, 3), (QStringList{QStringLiteral("D|WZ 1 |65,00 |"), QStringLiteral("D|WZ 2 |65,00 |"),
                                             QStringLiteral("S|130,00 |")}))
        << all;
    EXPECT_TRUE(l.contains(QStringLiteral("N|Wydania na WZ |2 |"))) << all;
    const qsizetype pr = l.indexOf(QStringLiteral("H|Przeceny |"));
    ASSERT_GE(pr, 0) << all;
    EXPECT_EQ(l.mid(pr + 1, 2), (QStringList{QStringLiteral("D|PR 1 |100,00 |"), QStringLiteral("S|100,00 |")})) << all;
    // Kind 4 "ZK" counts in the heading of internal issues; the list takes "Z" only.
    const qsizetype rw = l.indexOf(QString::fromUtf8("H|Rozchody wewnętrzne - zużycie |"));
    ASSERT_GE(rw, 0) << all;
    EXPECT_EQ(l.mid(rw + 1, 2), (QStringList{QStringLiteral("D| | |"), QStringLiteral("S|0,00 |")})) << all;
}

TEST(KindTitleTest, EveryPairOfTheTable)
{
    struct Case { qint64 typ, sub; const char *tytul; };
    const Case cases[] = {
        {1, 0, "Faktury"}, {1, 3, "Faktury z WZ"}, {1, 12, "Faktury z paragonów"}, {1, 16777216, "Faktury z WZ gotówka/karta"},
        {10, 0, "Korekty faktur"}, {10, 3, "Korekty faktur z WZ"}, {10, 12, "Korekty faktur z paragonów"},
        {10, 16777216, "Korekty faktur z WZ gotówka/karta"}, {65, 0, "Anulowania faktur"}, {65, 3, "Anulowania faktur z WZ"},
        {65, 12, "Anulowania faktur z paragonów"}, {65, 16777216, "Anulowania faktur z WZ gotówka/karta"},
        {3, 0, "Wydania na WZ"}, {3, 3, "Wydania na WZ Flota"}, {3, 12, ""}, {3, 16777216, "Wydania na WZ gotówka/karta"},
        {29, 0, "Korekty wydań na WZ"}, {29, 3, "Korekty wydań na WZ Flota"}, {29, 12, ""},
        {29, 16777216, "Korekty wydań na WZ gotówka/karta"}, {4, 0, "Rozchody wewnętrzne - zużycie"},
        {4, 1, "Rozchody wewnętrzne - wydania nagród"}, {4, 2, "Rozchody wewnętrzne - zniszczenie"},
        {4, 3, "Rozchody wewnętrzne - bon"}, {4, 4, ""}, {5, 7, "Przyjęcia zewnętrzne"}, {12, 0, "Paragony"},
        {17, 0, "Zwroty paragonów"}, {18, 0, "Korekty stanu magazynu - rozchody"}, {19, 0, "Korekty stanu magazynu - przychody"},
        {22, 0, "Korekty przyjęć zewnętrznych"}, {27, 0, "Przeceny"}, {30, 5, "Korekty rozchodów wewnętrznych"},
        {1, 1, ""}, {2, 0, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(dailyreport::KindTitle(c.typ, c.sub), QString::fromUtf8(c.tytul)) << c.typ << "/" << c.sub;
}

// The built-in layout, as the golden file shows it.
TEST_F(BilRozchTest, BuiltInLayoutPrintsAsTheGoldenFileShows)
{
    JakWzorzec(Drukuj(dailyreport::WydrukBilRozch), QStringLiteral("d5_166.txt"));
}

} // namespace vask::test
