#include "purchases/orders/analizastanow.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

TEST(AnalizaStanow, TheMarkupOverTheNetSalePrice)
{
    EXPECT_EQ(MarzaArtykulu(C("2"), C("3.69"), 23), C("50"));
    EXPECT_EQ(MarzaArtykulu(C("0"), C("3.69"), 23), C("0"));
    EXPECT_EQ(MarzaArtykulu(C("3"), C("3.24"), 8), C("0"));
    EXPECT_EQ(MarzaArtykulu(C("4.5"), C("4.99"), 23), C("-9.78"));
}

// Run on 2024-05-03 10:15. Article 1 "Woda" of group "Napoje" sold 10
// within 21 days and 4 more within 28, its stock in one batch of a receipt
// from "Hurtownia"; the other articles as each case sets them.
class AnalizaStanowTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia <Bałtyk>", .Rodzaj = 1});
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        exec("insert into grupypoztow (id, nazwa) values (1, 'Napoje'), (2, 'Chemia');"
             "insert into miary (id, nazwaskr) values (2, 'szt');"
             "insert into nagldokprzych (id, typdok, data, kontrahid) values (1, 5, '2024-04-01', 5);"
             "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed) values (1, 1, 1, 200), (2, 1, 2, 0),"
             " (3, 1, 3, 350)");
        dodaj(1, "Woda & co", 1);
        sprzedaj(1, 1, 3, "10");
        sprzedaj(2, 1, 25, "4");
        sprzedaj(3, 1, 40, "100"); // outside both windows
    }
    void TearDown() override { logState.reset(); }
    void dodaj(qint32 id, const char *nazwa, qint32 grupa, bool aktywny = true)
    {
        test::addGoods(db(), {.ID = id, .Aktywny = aktywny, .Nazwa = QString::fromUtf8(nazwa), .IndTow = "IND;1",
                              .KodKresk = QStringLiteral("59012341234%1").arg(id, 2, 10, QLatin1Char('0')),
                              .JednZakupuID = 2, .VATID = 91, .GrupaId = grupa});
    }
    void sprzedaj(qint32 id, qint32 towar, int dniTemu, const char *ilosc)
    {
        test::addTransactionLine(db(), {.ID = id, .PozTowID = towar, .Data = clock.now().addDays(-dniTemu), .TypDok = 1});
        test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = towar, .Ilosc = C(ilosc)});
    }
    void stan(qint32 batch, qint32 towar, const char *ilosc, qint32 pozDokPrzych, qint32 cenaSprz)
    {
        test::addBatch(db(), {.ID = batch, .PozTowId = towar, .PozDokPrzychId = pozDokPrzych, .Ilosc = C(ilosc),
                              .DataPowstania = clock.now().addDays(-batch), .CenaSprzedazy = cenaSprz});
    }
    TAnalizaStanow analiza(bool wlasne = false)
    {
        TUstawieniaAnalizy u;
        u.UzyjWymuszoneStanyMinMax = wlasne;
        u.StacjaID = 12;
        return TAnalizaStanow(db(), u, &clock);
    }

    test::ManualClock clock{QDateTime(QDate(2024, 5, 3), QTime(10, 15))};
    std::unique_ptr<ScopedLogState> logState;
};

// The figures: the windows' sales, the stock, the quantity to order, with
// and without the article's own levels.
TEST_F(AnalizaStanowTest, TheFiguresOfAnArticle)
{
    struct Case
    {
        const char *stan;
        bool wlasne;
        const char *stanMin, *stanMax;
        const char *min, *max, *zamowic;
        GrupaAnalizy grupa;
    };
    const std::vector<Case> cases = {
        {"4", false, "0", "0", "10", "14", "10", GrupaAnalizy::Zamawiane},
        {"12", false, "0", "0", "10", "14", "0", GrupaAnalizy::BrakKoniecznosci},
        {"4", true, "20", "12", "20", "12", "16", GrupaAnalizy::Zamawiane},
        {"4", false, "20", "12", "10", "14", "10", GrupaAnalizy::Zamawiane},
        {"4", true, "5", "0", "10", "14", "10", GrupaAnalizy::Zamawiane},
    };
    for (const Case &c : cases) {
        exec("delete from pozmag");
        stan(1, 1, c.stan, 1, 369);
        exec(QStringLiteral("update poztow set stanmin = %1, stanmax = %2 where id = 1")
                 .arg(QString::fromLatin1(c.stanMin), QString::fromLatin1(c.stanMax)));
        const TFiguryArtykulu f = analiza(c.wlasne).Figury(1);
        EXPECT_EQ(f.IloscSprzMin, C("10"));
        EXPECT_EQ(f.IloscSprzMax, C("14"));
        EXPECT_EQ(f.StanMag, C(c.stan));
        EXPECT_EQ(f.IloscMin, C(c.min)) << c.stan << c.wlasne << c.stanMin;
        EXPECT_EQ(f.IloscMax, C(c.max)) << c.stan << c.wlasne << c.stanMin;
        EXPECT_EQ(f.IloscBrakujaca, C(c.zamowic)) << c.stan << c.wlasne << c.stanMin;
        EXPECT_EQ(GrupaArtykulu(f), c.grupa) << c.stan << c.wlasne << c.stanMin;
    }
    const TFiguryArtykulu f = analiza().Figury(1);
    EXPECT_EQ(f.CenaZakupuNetto, C("2"));
    EXPECT_EQ(f.CenaSprzedazyBrutto, C("3.69"));
    EXPECT_EQ(f.Vat, 23);
    EXPECT_EQ(f.Marza, C("50"));
    EXPECT_EQ(f.Dostawca, QStringLiteral("Hurtownia <Bałtyk>"));
    EXPECT_EQ(f.IndTowaru, QStringLiteral("IND,1"));
    EXPECT_EQ(f.Jednostka, QStringLiteral("szt"));
}

// The run: one row of kind 1 per article with anything to say (updated on
// the next run), none for an article with nothing; the groups, two headings
// for two groups to order with their numbers restarting, names escaped; the
// export lines of the articles to order; an inactive article with nothing
// goes nowhere.
TEST_F(AnalizaStanowTest, TheRunWritesItsRowsAndSortsTheArticlesIntoGroups)
{
    stan(1, 1, "4", 1, 369);
    dodaj(2, "Płyn", 2);
    sprzedaj(4, 2, 1, "3");
    stan(2, 2, "1", 2, 500);
    dodaj(3, "Sól", 1);
    stan(3, 3, "7", 3, 600); // in stock, not selling
    dodaj(4, "Cukier", 1);   // nothing at all, active
    dodaj(5, "Mąka", 1, false);
    TAnalizaStanow a = analiza();
    const TWynikAnalizy w = a.Analizuj(false);
    EXPECT_EQ(w.Liczba[0], 2);
    EXPECT_EQ(w.Liczba[1], 0);
    EXPECT_EQ(w.Liczba[2], 1);
    EXPECT_EQ(w.Liczba[3], 1);
    EXPECT_EQ(w.Zapisane, 3);
    EXPECT_EQ(rows("select poztowid, stanmin, stanmax, stanakt, stanzam, iloscsprz, cenazakupnetto, cenasprzbrutto,"
                   " vatprocent, marza, datah from analitykapoztow where rodzaj = 1 order by poztowid"),
              "1 10.0000 14.0000 4.0000 10.0000 14.0000 2.0000 3.6900 23.0000 50.0000 2024-05-03T10:15:00.000 | "
              "2 3.0000 3.0000 1.0000 2.0000 3.0000 0.0000 5.0000 23.0000 0.0000 2024-05-03T10:15:00.000 | "
              "3 0.0000 0.0000 7.0000 0.0000 0.0000 3.5000 6.0000 23.0000 39.4300 2024-05-03T10:15:00.000");
    const QString &zam = w.Html[0];
    EXPECT_TRUE(zam.startsWith(QStringLiteral("Artykuły zostały pogrupowane wg grup asortymentowych<br />")));
    // Chemia first, then Napoje: each with its heading and its numbers from 1.
    const qsizetype chemia = zam.indexOf(QStringLiteral("<B><I>Chemia</I></B>"));
    const qsizetype napoje = zam.indexOf(QStringLiteral("<B><I>Napoje</I></B>"));
    ASSERT_GE(chemia, 0);
    ASSERT_GT(napoje, chemia);
    EXPECT_EQ(zam.count(QStringLiteral("<td align=\"left\">1</td>")), 2);
    EXPECT_EQ(zam.count(QStringLiteral("</tbody></table>")), 1);
    EXPECT_FALSE(zam.contains(QStringLiteral("<th>Grupa</th>")));
    EXPECT_TRUE(zam.contains(QStringLiteral("Woda &amp; co")));
    EXPECT_TRUE(zam.contains(QStringLiteral("Hurtownia &lt;Bałtyk&gt;")));
    EXPECT_TRUE(zam.contains(QStringLiteral("<td align=\"right\">2,00</td>")));
    EXPECT_TRUE(w.Html[2].contains(QStringLiteral("<th>Grupa</th>")));
    EXPECT_TRUE(w.Html[2].contains(QStringLiteral("Sól")));
    EXPECT_TRUE(w.Html[3].contains(QStringLiteral("Cukier")));
    EXPECT_FALSE(w.Html[3].contains(QStringLiteral("Mąka")));
    ASSERT_EQ(w.LinieEksportu.size(), 2);
    EXPECT_TRUE(w.LinieEksportu[1].contains(QStringLiteral("Woda & co;"))) << w.LinieEksportu[1].toStdString();
    EXPECT_TRUE(w.LinieEksportu[1].contains(QStringLiteral("5901234123401"))) << w.LinieEksportu[1].toStdString();

    // The next run updates the rows; only articles with stock when asked.
    clock.setNow(QDateTime(QDate(2024, 5, 3), QTime(11, 0)));
    const TWynikAnalizy zeStanem = analiza().Analizuj(true);
    EXPECT_EQ(zeStanem.Liczba[3], 0);
    EXPECT_EQ(rows("select count(*), min(datah) from analitykapoztow"), "3 2024-05-03T11:00:00.000");
}

// The windows of every article at once: each article's sum takes only its
// own till lines of kinds 1, 3 and 12, a line exactly 21 or 28 days old
// inside its window; the stock sums every batch, the prices come from the
// latest one. Expected sums counted here from the table.
TEST_F(AnalizaStanowTest, EveryArticlesWindowsInOneRun)
{
    struct Linia
    {
        qint32 towar;
        int dniTemu;
        qint16 typ;
        int ilosc;
    };
    const std::vector<Linia> linie = {
        {2, 21, 1, 2}, {2, 22, 3, 5}, {2, 28, 12, 7}, {2, 29, 1, 100}, {2, 1, 2, 50},
        {3, 0, 3, 4},  {3, 27, 1, 6}, {4, 30, 1, 9},
    };
    exec("delete from pozdokrozch; delete from poztrsprz");
    dodaj(2, "Płyn", 2);
    dodaj(3, "Sól", 1);
    dodaj(4, "Cukier", 1);
    qint32 id = 10;
    for (const Linia &l : linie) {
        test::addTransactionLine(db(), {.ID = id, .PozTowID = l.towar, .Data = clock.now().addDays(-l.dniTemu), .TypDok = l.typ});
        test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = l.towar, .Ilosc = Currency::fromInt(l.ilosc)});
        ++id;
    }
    stan(1, 1, "4", 1, 369);
    stan(3, 2, "1", 2, 500); // older of article 2
    stan(2, 2, "2", 3, 700); // its latest
    const TWynikAnalizy w = analiza().Analizuj(false);
    for (const qint32 towar : {1, 2, 3, 4}) {
        int krotkie = 0, dlugie = 0;
        for (const Linia &l : linie) {
            if (l.towar != towar || (l.typ != 1 && l.typ != 3 && l.typ != 12))
                continue;
            krotkie += l.dniTemu <= 21 ? l.ilosc : 0;
            dlugie += l.dniTemu <= 28 ? l.ilosc : 0;
        }
        const TFiguryArtykulu f = analiza().Figury(towar);
        EXPECT_EQ(f.IloscSprzMin, Currency::fromInt(krotkie)) << towar;
        EXPECT_EQ(f.IloscSprzMax, Currency::fromInt(dlugie)) << towar;
    }
    EXPECT_EQ(rows("select poztowid, stanmin, iloscsprz, stanakt, cenazakupnetto, cenasprzbrutto from analitykapoztow"
                   " where rodzaj = 1 order by poztowid"),
              "1 0.0000 0.0000 4.0000 2.0000 3.6900 | 2 2.0000 14.0000 3.0000 3.5000 7.0000 | "
              "3 4.0000 10.0000 0.0000 0.0000 0.0000");
    EXPECT_EQ(w.Zapisane, 3);
}

// An article's row kept under its key, new rows under keys past every
// existing one (a row of another kind above the sequence); and when the
// rows cannot be written together, each goes on its own: only the refused
// one is lost.
TEST_F(AnalizaStanowTest, TheRowsKeepTheirKeysAndARefusedOneIsLostAlone)
{
    stan(1, 1, "4", 1, 369);
    dodaj(2, "Płyn", 2);
    sprzedaj(4, 2, 1, "3");
    exec("insert into analitykapoztow (id, rodzaj, poztowid, stanmin) values (7, 1, 1, 99), (500, 2, 1, 5)");
    EXPECT_EQ(analiza().Analizuj(false).Zapisane, 2);
    EXPECT_EQ(rows("select (id > 500)::int, rodzaj, poztowid, stanmin from analitykapoztow where id <> 7 order by rodzaj, poztowid"),
              "1 1 2 3.0000 | 0 2 1 5.0000");
    EXPECT_EQ(rows("select id, stanmin from analitykapoztow where rodzaj = 1 and poztowid = 1"), "7 10.0000");

    exec("delete from analitykapoztow;"
         "create function test_odmowa_apt() returns trigger language plpgsql as"
         " $$ begin if new.poztowid = 2 then raise exception 'odmowa zapisu'; end if; return new; end $$;"
         "create trigger test_odmowa_apt before insert on analitykapoztow for each row execute function test_odmowa_apt()");
    const TWynikAnalizy w = analiza().Analizuj(false);
    EXPECT_EQ(w.Zapisane, 1);
    EXPECT_EQ(w.Liczba[0], 2);
    EXPECT_EQ(rows("select poztowid, stanmin from analitykapoztow"), "1 10.0000");
}

TEST_F(AnalizaStanowTest, TheSettingsAreWrittenWithTheirDefaults)
{
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    reg.WriteInteger(QStringLiteral("Komunikaty\\InteligentneDostawy"), QStringLiteral("DzienMin"), 7);
    const TUstawieniaAnalizy u = CzytajUstawieniaAnalizy(reg);
    EXPECT_EQ(u.DzienMin, 7);
    EXPECT_EQ(u.DzienMax, 28);
    EXPECT_TRUE(u.GrupowaniePoGrupach);
    EXPECT_FALSE(u.UzyjWymuszoneStanyMinMax);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Komunikaty\\InteligentneDostawy"), QStringLiteral("FuncZamawiane"), false));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("Komunikaty\\InteligentneDostawy"), QStringLiteral("FuncNiepotrzebna")));
}

} // namespace
} // namespace vask::purchases
