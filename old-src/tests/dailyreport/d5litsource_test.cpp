// The daily report on the fiscal printer's roll, filled from a generated
// report over one small station's day.
#include "d5printouttest.h"

#include <QFile>

namespace vask::test {

namespace {

// (2026-01-01 06:00, 2026-01-02 06:00]. Tanks 1 and 2 hold ON, tank 3 PB95 and
// takes the only delivery. Sales: ON for cash at the till over tank 1, PB95
// by card, coffee for cash, ON on a transfer invoice with a discount, a
// coffee receipt returned the next day (sold in the period).
const char *const kDzien = R"SQL(
insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00');
insert into poztow (id, nazwa, nazwaskr, typpoztow) values (10, 'Olej napędowy', 'ON', 1), (20, 'Benzyna 95', 'PB95', 1),
  (30, 'Kawa', 'KAWA', 2);
insert into magazyny (id, nazwa) values (1, 'Z1'), (2, 'Z2'), (3, 'Z3');
insert into zbiornik (id, magazynid, poztowid) values (1, 1, 10), (2, 2, 10), (3, 3, 20);
insert into odczytyzbiorniki (id, odczytid, zbiornikid, poztowid, poztownazwa, zbiorniknr, stanewidencyjny, stanfaktyczny) values
  (1, 1, 1, 10, 'ON', '1', 500000, 500000), (2, 1, 2, 10, 'ON', '2', 300000, 300000), (3, 1, 3, 20, 'PB95', '3', 200000, 200000),
  (4, 2, 1, 10, 'ON', '1', 450000, 450000), (5, 2, 2, 10, 'ON', '2', 300000, 300000), (6, 2, 3, 20, 'PB95', '3', 290000, 290000);
insert into odczytyliczniki (id, odczytid, paliwoid, poztownazwa, dystrybutorid, dystrnruzytk, wazid, licznik) values
  (1, 1, 10, 'ON', 1, 1, 1, 100000), (2, 1, 20, 'PB95', 1, 1, 2, 200000),
  (11, 2, 10, 'ON', 1, 1, 1, 101000), (12, 2, 20, 'PB95', 1, 1, 2, 200500);
insert into nagldokprzych (id, data, typdok, typtransakcji) values (1, '2026-01-01 08:00', 5, 'D'), (2, '2026-01-01 06:00', 5, 'D');
insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values (1, 1, 20, 100000), (2, 2, 20, 700000);
insert into pozmag (id, poztowid, pozdokprzychid, magazynid, iloscpoczatkowa) values (1, 20, 1, 3, 100000), (2, 10, null, 1, 0),
  (3, 20, 2, 3, 700000);
insert into formplat (id, nazwa, typ) values (1, 'Gotówka', 1), (2, 'Przelew', 2), (4, 'Karta', 4);
insert into nagltr (nagltrid, nrparagonu, data) values (500, 'P1', '2026-01-01 10:00'), (501, 'P2', '2026-01-01 11:00');
insert into poztrsprz (id, numer, poztowid, data, typdok, formapl, ilosc) values
  (1, 1, 10, '2026-01-01 10:00', 12, 1, 1000), (2, 2, 20, '2026-01-01 11:00', 12, 4, 2000),
  (3, 3, 30, '2026-01-01 10:00', 12, 1, 2), (4, 4, 10, '2026-01-02 06:00:01', 12, 1, 99900);
insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, 2, 1, 1000);
insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, datasprzedazy, razemwartosc) values
  (10, 1, 'FV 1', '2026-01-01 12:00', 0, '2026-01-01 12:00', 2900),
  (11, 17, 'ZW 1', '2026-01-02 08:00', 0, '2026-01-01 10:00', 1234);
insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (1, 10, 18, 2, 29, 14), (2, 11, 18, 1, 12.34, 0);
insert into pozdokrozch (id, poztransakcid, nagldokrozchid, nagltrid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, kwota,
  rabatwartosc, vatwartproc, vatsymbol) values
  (1, 1, null, 500, 10, 'ON', 1000, 600, 6000, 0, 2300, 1), (2, 2, null, 501, 20, 'PB95', 2000, 650, 13000, 0, 2300, 1),
  (3, 3, null, 500, 30, 'Kawa', 2, 500, 1000, 0, 800, 2), (4, null, 10, null, 10, 'ON', 500, 600, 2900, 100, 2300, 1),
  (5, null, 11, null, 30, 'Kawa', 1, 1234, 1234, 0, 2300, 1), (6, 4, null, 501, 10, 'ON', 99900, 600, 599400, 0, 2300, 1);
insert into nagldokkasa (id, nrdok, typdok, data, standok, kwotarazem) values
  (1, 'KP 1', 9, '2026-01-01 10:00', 0, 10000), (2, 'KW 1', 8, '2026-01-01 11:00', 0, 5000),
  (3, 'KW 2', 8, '2026-01-01 18:00', 8, 30000), (4, 'KP 2', 9, '2026-01-01 06:00', 0, 777700);
insert into waluta (walutaid, nazwa, skrot, aktywny) values (1, 'Euro', 'EUR', 1);
insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, typdokid) values
  (1, '2026-01-01 10:00', 1, 4.5, 50, 104), (2, '2026-01-01 10:00', 1, 4.5, 7, 59);
)SQL";

class D5LitSourceTest : public D5PrintoutTest
{
protected:
    const char *Dzien() const override { return kDzien; }

    QString drukuj(const QString &pierwszy = {}, const QString &ostatni = {})
    {
        return Drukuj(dailyreport::WydrukD5Lit, pierwszy, ostatni);
    }

    void uklad(const QList<int> &pola, const QList<int> &bloki, const char *ima) { Uklad("D540", pola, bloki, ima); }

    // The printed lines with their runs of blanks made one.
    QStringList wiersze(const QString &pierwszy = {}, const QString &ostatni = {})
    {
        QStringList out;
        for (const QString &l : drukuj(pierwszy, ostatni).split(QLatin1Char('\n')))
            out << l.simplified();
        return out;
    }
};

} // namespace

// The summary figures over (DataOd, DataDo]: a sale just after DataDo and a
// cash document at DataOd stay out, a foreign-currency row of another kind
// too; the returned receipt counts by its sale date.
TEST_F(D5LitSourceTest, SummaryFiguresTakeThePeriodsDocuments)
{
    struct Case { int pole; const char *tekst; };
    const Case cases[] = {
        {340, "60,00"},  {430, "130,00"}, {410, "29,00"},  {420, "0,00"},   {440, "0,00"},   {350, "159,00"},
        {330, "219,00"}, {360, "40,95"},  {710, "-2,34"},  {720, "0,00"},   {700, "-2,34"},  {760, "-1,57"},
        {800, "216,66"}, {810, "39,38"},  {880, "2"},      {930, "1,00"},   {940, "1"},      {970, "12,34"},
        {980, "1"},      {990, "100,00"}, {991, "50,00"},  {992, "300,00"}, {450, "0,00"},   {960, "0"},
        {1010, "0,00"},  {9999, ""},
    };
    QList<int> pola;
    QByteArray ima;
    for (const Case &c : cases) {
        pola << c.pole;
        ima += QByteArray::number(c.pole) + "={" + QByteArray::number(c.pole) + "}\n";
    }
    uklad(pola, {}, ima.constData());
    const QStringList l = wiersze();
    for (const Case &c : cases)
        EXPECT_TRUE(l.contains(QString::number(c.pole) + QLatin1Char('=') + QString::fromUtf8(c.tekst)))
            << c.pole << " " << c.tekst << "\n" << l.join(QLatin1Char('\n')).toStdString();
}

// Each tank's delivery and sale stand on its own row only: the first tank,
// which has no delivery, prints 0,00 while the list waits on tank 3.
TEST_F(D5LitSourceTest, TankWithoutDeliveriesPrintsZero)
{
    uklad({116, 140, 145}, {2}, "[[2\n{116}|{140}|{145}|\n]]2\n");
    const QStringList l = wiersze();
    EXPECT_EQ(l.mid(0, 3), (QStringList{QStringLiteral("1 |0,00 |10,00 |"), QStringLiteral("2 |0,00 |0,00 |"),
                                        QStringLiteral("3 |1 000,00 |0,00 |")}))
        << l.join(QLatin1Char('\n')).toStdString();
}

// The VAT rate's letter and percent while the list stands on a row; empty
// once it ran out.
TEST_F(D5LitSourceTest, RateFieldIsEmptyAfterTheLastRate)
{
    uklad({840, 850, 860}, {14}, "[[14\n{840}|{850}|{860}|\n]]14\npo:{840}|\n");
    const QStringList l = wiersze();
    EXPECT_EQ(l.mid(0, 3), (QStringList{QStringLiteral("A 23 |206,66 |38,64 |"), QStringLiteral("B 08 |10,00 |0,74 |"),
                                        QStringLiteral("po: |")}))
        << l.join(QLatin1Char('\n')).toStdString();
}

// The title by the report's kind, a blank and the number (another kind has
// no title, and the engine's wrapping drops the lone blank); the range with
// the caller's numbers.
TEST_F(D5LitSourceTest, TitleFollowsTheReportsKind)
{
    EXPECT_EQ(dailyreport::TytulD5Lit(7), QString());
    uklad({10, 20, 21}, {}, "{10}|\n{20}|\n{21}|\n");
    struct Case { int typ; const char *tekst; };
    const Case cases[] = {{0, "Rap. tymczasowy R1"}, {1, "Rap. dobowy R1"}, {2, "Rap. zbiorczy R1"},
                          {3, "Rap. inwentaryzacyjny R1"}, {7, "R1"}};
    for (const Case &c : cases) {
        exec(QStringLiteral("update naglrapd5 set typrap = %1 where id = 1").arg(c.typ));
        const QString t = drukuj(QStringLiteral("R0"), QStringLiteral("R9"));
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(c.tekst) + QLatin1Char(' '))) << c.typ << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("OD: R0 2026.01.01 06:00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("DO: R9 2026.01.02 06:00"))) << t.toStdString();
    }
}

// The built-in layout over the day, as the golden file shows it.
TEST_F(D5LitSourceTest, BuiltInLayoutPrintsAsTheGoldenFileShows)
{
    JakWzorzec(drukuj(), QStringLiteral("d5_133.txt"));
}

// A block token that is no number: the engine refuses the token list, no
// crash.
TEST_F(D5LitSourceTest, BlockTokenThatIsNoNumberEndsWithTheEnginesError)
{
    uklad({10}, {}, "[[X\n{10}\n]]X\n");
    QFile tok(dir.filePath(QStringLiteral("D540.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::Append));
    tok.write("B X\r\n");
    tok.close();
    dailyreport::TParamWydrukuD5 p;
    p.ReportId = 1;
    p.Sesja = db();
    QString blad;
    EXPECT_FALSE(dailyreport::TekstSzablonuD5(p, dailyreport::WydrukD5Lit, &blad).has_value());
    EXPECT_TRUE(blad.contains(QStringLiteral("D540.TOK"))) << blad.toStdString();
}

} // namespace vask::test
