/*
 * Checks the stock correction module: a list of positions, each with the stock found and the stock
 * wanted, is confirmed and becomes a receipt for the surpluses and issues for the shortages. The
 * first test works on the totals alone; the others build a module with modul() or from
 * srodowisko(), fill its list and compare the tables as text through rows(). What the module
 * prints, reports and asks passes through the fixture's wydruki, remanent and ui, scripted before
 * a call and read after it. Several tests count semafory too, because a lock left there would
 * block later confirmations. The last test runs confirmations and sales in parallel threads.
 */
#include "stockmovesfixture.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"


#include <atomic>
#include <mutex>
#include <thread>

namespace vask::warehouse::test {
namespace {

// Prices are whole hundredths, so 1500 is 15.00, while quantities, the rate and the net purchase
// value are decimal texts parsed by Q. The lp is also used as the article id, so two positions
// with different lp are two articles. VATSymbol is the same throughout; the rates differ by
// VATProcent alone.
TKorPoz recznie(qint32 lp, const char *jest, const char *maByc, qint32 cenaZak, qint32 cenaSprz, const char *vat,
                const char *zakupNetto = "0")
{
    TKorPoz p;
    p.Rec.Lp = lp;
    p.Rec.PozTowID = lp;
    p.Rec.Jest = Q(jest);
    p.Rec.MaByc = Q(maByc);
    p.Rec.CenaZakPN = cenaZak;
    p.Rec.CenaSprzPN = cenaSprz;
    p.VATSymbol = 1;
    p.VATProcent = Q(vat);
    p.ZakupNetto = Q(zakupNetto);
    return p;
}

std::string sumy(const TSumyKorekty &s)
{
    // Three groups of net, VAT and gross: the purchase, the sale value of the receipts, the sale
    // value of the issues. The first number keeps the default of four places, the others are asked
    // for with two.
    return QStringList{s.ZakupNetto.toDecimalString(), s.ZakupVAT.toDecimalString(2),
                       s.ZakupBrutto().toDecimalString(2), s.SprzPrzychNetto().toDecimalString(2),
                       s.SprzPrzychVAT.toDecimalString(2), s.SprzPrzychBrutto.toDecimalString(2),
                       s.SprzRozchNetto().toDecimalString(2), s.SprzRozchVAT.toDecimalString(2),
                       s.SprzRozchBrutto.toDecimalString(2)}
        .join(QLatin1Char(' '))
        .toStdString();
}

// The window's totals: the receipts' VAT per line, the issues' once per rate.
TEST(KorStMagSumy, PerRateAsTheWindowShowsThem)
{
    struct Przypadek
    {
        const char *nazwa;
        std::vector<TKorPoz> pozycje;
        const char *oczekiwane;
    };
    // The surplus: 20.00 net at 23% gives 4.60 VAT, but the sale value starts from the gross, 2 x
    // 15.00 = 30.00, of which 30 x 23/123 = 5.61 is VAT. Two shortages of 1.00 at one rate give
    // 2.00 x 23/123 = 0.37; rounded per line it would be 0.19 twice, 0.38. At 23 and 8 it is 0.19
    // + 0.07 = 0.26. The balanced line carries a purchase value of 5, which must not reach the
    // totals.
    const Przypadek przypadki[] = {
        {"surplus of 2",
         {recznie(1, "0", "2", 1000, 1500, "23", "20")},
         "20.0000 4.60 24.60 24.39 5.61 30.00 0.00 0.00 0.00"},
        {"two shortages of one rate, VAT from their sum",
         {recznie(1, "5", "4", 0, 100, "23"), recznie(2, "3", "2", 0, 100, "23")},
         "0.0000 0.00 0.00 0.00 0.00 0.00 1.63 0.37 2.00"},
        {"shortages of two rates apart",
         {recznie(1, "5", "4", 0, 100, "23"), recznie(2, "3", "2", 0, 100, "8")},
         "0.0000 0.00 0.00 0.00 0.00 0.00 1.74 0.26 2.00"},
        {"balanced counts nowhere", {recznie(1, "2", "2", 1000, 1500, "23", "5")},
         "0.0000 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // A new module for each case, because positions stay in its list and would add to the next
        // case's totals.
        TModKorStMag m;
        for (const TKorPoz &p : c.pozycje)
            m.Pozycje().Wstaw(p);
        EXPECT_EQ(sumy(m.PodsumujPozycje()), c.oczekiwane);
    }
}

// Article 1 starts with 10 in batch 9011, so wanting 12 makes a receipt of 2. RodzajPrzych ends up
// in transdesc, and Uwagi in a separate dodnagldokprzych row reached through dodid.
TEST_F(StockMovesTest, SurplusBecomesANumberedPNWithItsBatch)
{
    auto m = modul();
    m->RodzajPrzych = QStringLiteral("I");
    m->Uwagi = QStringLiteral("spis z natury");
    pozycja(*m, 1, "12");
    ASSERT_TRUE(m->Zatwierdz());
    EXPECT_EQ(rows("select typdok, standokumentu, typtransakcji, transdesc, odbiorcadok, nrdok <> ' ', uzytkownikid, "
                   "(select uwagi from dodnagldokprzych d where d.id = h.dodid) from nagldokprzych h"),
              "19 4 MP I PROT/7 true 77 spis z natury");
    // The purchase price goes to cenajed and the sale price to cenasprzed, both in hundredths; the
    // rate is stored the same way, 23% as 2300.
    EXPECT_EQ(rows("select lp, ilosc, iloscsprz, iloscpok, iloscpoksprz, cenajed, cenasprzed, zakupnetto, vatprocent "
                   "from pozdokprzych"),
              "1 2.0000 2.0000 2.0000 2.0000 100.0000 250 0.0000 2300");
    // Leaving out 9011 leaves the batch the receipt created. Its quantity is the surplus of 2, not
    // the wanted stock of 12.
    EXPECT_EQ(rows("select ilosc, iloscpoczatkowa, magazynid, cenasprzedazy from pozmag where poztowid = 1 and id <> 9011"),
              "2.0000 2.0000 1 250");
    // Without UstawCeny the article keeps its prices and its last batch.
    EXPECT_EQ(rows("select stanaktglob, stanaktmagsp, pozmagid, cenasprzedazy from poztow where id = 1"),
              "12.0000 12.0000 9011 250");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(wydruki.join('|').toStdString(), "185 PN 0");
    // The new batch's id is not known beforehand, so it is read from the table. The quantity is
    // signed: +2 for a surplus here, -3 for the shortages of the next test.
    EXPECT_EQ(remanent.join('|').toStdString(), rows("select id from pozmag where poztowid = 1 and id <> 9011") + " 0 2");
    // Success empties the list, so the same positions are not booked again by another
    // confirmation. After a failure it is kept.
    EXPECT_TRUE(m->Pozycje().IsEmpty());
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

// Three shortages of 3: article 2 goes from 4 to 1, article 1 from 10 to 7, article 4 from 5 to 2.
// Article 1 belongs on the station's own issue, the other two on the one in nagldokrozchcpn. The
// entry order 2, 1, 4 puts the station's article between them, so the split cannot rely on
// neighbouring lines.
TEST_F(StockMovesTest, ShortagesOfStationAndOwnerGoOnTwoRN)
{
    artykul(4, "Płyn do spryskiwaczy", "5900000000046", 1200, 600);
    exec("update poztow set wlascicielid = 8 where id = 4");
    partia(9014, 4, "5", 2, 1200);
    auto m = modul();
    m->RodzajRozch = QStringLiteral("N");
    pozycja(*m, 2, "1");
    pozycja(*m, 1, "7");
    pozycja(*m, 4, "2");
    ASSERT_TRUE(m->Zatwierdz());
    // The total is 3 x 250 = 750, article 1 alone. The N of RodzajRozch is expected in both
    // nrkartakierowca and kodkoszt.
    EXPECT_EQ(rows("select typdok, standokumentu, typtransakcji, mpk, nrkartakierowca, kodkoszt, kasaid, nrdok <> ' ', "
                   "razemwartosc from nagldokrozch"),
              "18 16 MN PROT/7 N N 5 true 750");
    // Article 4 gives 3 x 1200 = 3600 of this total, article 2 the remaining 13500.
    EXPECT_EQ(rows("select typdok, standokumentu, typtransakcji, mpk, razemwartosc from nagldokrozchcpn"),
              "18 16 MN PROT/7 17100");
    EXPECT_EQ(rows("select string_agg(poztowid || ':' || ilosc, ' ' order by lp) from pozdokrozchcpn"),
              "2:3.0000 4:3.0000");
    EXPECT_EQ(rows("select string_agg(id || ':' || ilosc, ' ' order by id) from pozmag"),
              "9011:7.0000 9012:1.0000 9014:2.0000");
    EXPECT_EQ(rows("select string_agg(id || ':' || stanaktglob, ' ' order by id) from poztow where id in (1, 2)"),
              "1:7.0000 2:1.0000");
    EXPECT_EQ(wydruki.join('|').toStdString(), "6 RN 0|6 RN 1");
    // The calls follow the entry order of the list, not the documents: batch 9011 of the station's
    // issue comes between the two batches of the other one.
    EXPECT_EQ(remanent.join('|').toStdString(), "9012 0 -3|9011 0 -3|9014 0 -3");
}

// The article's own price is 250. Setting 199 on the position shows which of the two is used when
// Zatwierdz gets true: 2 missing x 199 = 398.
TEST_F(StockMovesTest, PricedIssueCarriesThePositionsSalePrice)
{
    auto m = modul();
    TKorPoz p = m->NowaPozycja(1, Q("8"));
    p.Rec.CenaSprzPN = 199;
    m->Dodaj(p);
    ASSERT_TRUE(m->Zatwierdz(true));
    EXPECT_EQ(rows("select cenajed, kwota from pozdokrozch"), "199 398");
}

// A position wanting exactly the 10 in stock is no error: the confirmation succeeds and clears the
// list, but leaves no header, no additional header row and no print.
TEST_F(StockMovesTest, BalancedListWritesNothingAndEmpties)
{
    auto m = modul();
    pozycja(*m, 1, "10");
    ASSERT_TRUE(m->Zatwierdz());
    EXPECT_EQ(rows("select (select count(*) from nagldokprzych) + (select count(*) from nagldokrozch) "
                   "+ (select count(*) from dodnagldokprzych)"),
              "0");
    EXPECT_TRUE(m->Pozycje().IsEmpty());
    EXPECT_TRUE(wydruki.isEmpty());
}

TEST_F(StockMovesTest, UstawCenyWritesPricesAndBatchBack)
{
    auto m = modul();
    TKorPoz p = m->NowaPozycja(3, Q("6"));
    p.Rec.UstawCeny = true;
    p.Rec.CenaZakPN = 180;
    p.Rec.CenaSprzPN = 320;
    m->Dodaj(p);
    ASSERT_TRUE(m->Zatwierdz());
    // The join returns a row per batch of article 3, so a single row also shows that one batch was
    // made. With UstawCeny the article takes over both prices and points to this batch, unlike in
    // SurplusBecomesANumberedPNWithItsBatch.
    EXPECT_EQ(rows("select t.cenasprzedazy, t.cenazakupu, t.pozmagid = b.id, t.stanaktglob from poztow t "
                   "join pozmag b on b.poztowid = t.id where t.id = 3"),
              "320 180.0000 true 6.0000");
}

TEST_F(StockMovesTest, WaitsWhileAnotherOwnerHoldsTheArticle)
{
    // The lock is taken under another owner number before the module starts, so the first attempt
    // to lock article 1 has to fail.
    ASSERT_TRUE(manager.LockRecord(fuel::kTabelaPozTow, 1, 1003));
    int razy = 0;
    ui.przyKomunikacie = [&](const QString &t) {
        // The counter moves for the lock message alone, as && stops at any other text. The lock is
        // released at the second message, not the first, which proves that the module goes on
        // retrying after a failed retry.
        if (t == TModKorStMag::kZajeteBlokady && ++razy == 2)
            manager.UnlockRecord(fuel::kTabelaPozTow, 1, 1003);
    };
    auto m = modul();
    pozycja(*m, 1, "9");
    ASSERT_TRUE(m->Zatwierdz());
    EXPECT_EQ(razy, 2);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
    // Covers both the foreign lock, released above, and the locks the module took for itself.
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

// A failure part way: nothing of the documents stays, neither do the locks;
// the list is kept for another try and the error is shown.
TEST_F(StockMovesTest, FailedWriteRollsBackAndReleasesEveryLock)
{
    auto m = modul();
    pozycja(*m, 1, "12");
    pozycja(*m, 2, "3");
    TKorPoz brak = m->NowaPozycja(3, Q("1"));
    // The position is built for an existing article and redirected afterwards, so the missing
    // article is first noticed while confirming. It is last in the list, behind a good surplus and
    // a good shortage.
    brak.Rec.PozTowID = 999;
    m->Dodaj(brak);
    EXPECT_FALSE(m->Zatwierdz());
    // The shortage of article 2 would go to nagldokrozchcpn, as in the test of the two RN, so that
    // table is counted here. The stock of article 1 must be back at 10, not 12.
    EXPECT_EQ(rows("select (select count(*) from nagldokprzych) || ' ' || (select count(*) from nagldokrozchcpn) || ' '"
                   " || (select count(*) from semafory) || ' ' || (select stanaktglob from poztow where id = 1)"),
              "0 0 0 10.0000");
    EXPECT_EQ(m->Pozycje().Count(), 3);
    EXPECT_EQ(ui.czekaj, 0);
    ASSERT_FALSE(ui.komunikaty.isEmpty());
    EXPECT_EQ(ui.komunikaty.last().toStdString(), "Błąd: Brak artykułu o identyfikatorze 999.");
    EXPECT_TRUE(wydruki.isEmpty());
}

TEST_F(StockMovesTest, ChecksOfTheConfirmation)
{
    auto m = modul();
    m->NrDecyzji = QString();
    EXPECT_FALSE(m->SprawdzNrDecyzji());
    // A single character is enough: the check wants the number filled in and sets no format.
    m->NrDecyzji = QStringLiteral(".");
    EXPECT_TRUE(m->SprawdzNrDecyzji());
    TKorPoz p = m->NowaPozycja(3, Q("2"));
    EXPECT_EQ(p.Rec.CenaZakPN, 0); // never received
    m->Dodaj(p);
    // The answer is worked out from the list on each call, so the edit through At(0) below changes
    // it without adding the position again.
    EXPECT_TRUE(m->BrakCenyZakupu());
    m->Pozycje().At(0).Rec.MaByc = Q("0");
    EXPECT_FALSE(m->BrakCenyZakupu()); // a shortage needs no purchase price
}

TEST_F(StockMovesTest, AddingByChooserQuantityAndPriceDialogs)
{
    auto m = modul();
    // The three queues run in step: article 1 with 13, article 3 with 4, article 1 again with 11.
    // The answers of ui.ceny decide what is kept: true accepts the line, false drops it.
    ui.artykuly = {1, 3, 1};
    ui.ilosci = {Q("13"), Q("4"), Q("11")};
    ui.ceny = {[](TKorStMagCenyDane &d) {
                   // 13 wanted less 10 in stock. The dialog is given the difference, not the
                   // wanted quantity, and 3 x 1.20 is the 3.60 entered as the net value.
                   EXPECT_EQ(d.Ilosc, Q("3"));
                   EXPECT_EQ(d.ZakupNetto, Q("0")); // never received: no last price
                   d.CenaZakPN = 120;
                   d.ZakupNetto = Q("3.6");
                   return true;
               },
               [](TKorStMagCenyDane &) { return false; }, // the second surplus dropped
               [](TKorStMagCenyDane &d) { return true; }};
    m->DodajPozycje();
    ASSERT_EQ(m->Pozycje().Count(), 1);
    const TKorPoz &p = m->Pozycje().At(0);
    EXPECT_EQ(p.Rec.Lp, 1);
    EXPECT_EQ(p.Rec.MaByc, Q("11")); // edited on its second choice
    // The third dialog changes nothing and still leaves 120, so editing a line keeps the price
    // given the first time.
    EXPECT_EQ(p.Rec.CenaZakPN, 120);
    EXPECT_EQ(m->Stan(), 1);
}

TEST_F(StockMovesTest, ScannedCodeOfAnArticleStartsTheChooser)
{
    vask::test::addCode(db(), {.TableID = 1, .RecID = 5, .KodKresk = QStringLiteral("7777")});
    auto m = modul();
    // The chooser's answers are queued after this call, so a code that is refused must return
    // false without asking for an article.
    EXPECT_FALSE(m->OdczytanoKod(QStringLiteral("7777")));
    ui.artykuly = {3};
    ui.ilosci = {Q("0")};
    EXPECT_TRUE(m->OdczytanoKod(QStringLiteral("5900000000039")));
    EXPECT_TRUE(m->Pozycje().IsEmpty()); // Ma być equal to Jest adds nothing
}

// Workstations 1-8 confirm corrections on the same articles while two tills
// sell them: the batches and the article stock stay whole.
TEST_F(StockMovesTest, ConcurrentCorrectionsAndSalesKeepStockWhole)
{
    // The 500 pieces per article cannot run out: even if all 8 x 25 corrections took 2 and the 10
    // sales of an article took 1 each, that is 410.
    constexpr int kStanowiska = 8, kKorekty = 25, kKasy = 2, kSprzedaze = 25;
    for (qint32 t = 21; t <= 25; ++t) {
        artykul(t, "Artykuł", QByteArray::number(5900000000100 + t).constData(), 500, 300);
        partia(0, t, "500", 1, 500);
        exec(QStringLiteral("update poztow set stanaktglob = 500, stanaktmagsp = 500 where id = %1").arg(t));
    }
    std::vector<QSqlDatabase> sesje;
    // One session per thread: the first eight belong to the workstations, the last two to the
    // tills at kStanowiska + k.
    for (int s = 0; s < kStanowiska + kKasy; ++s)
        sesje.push_back(database().openConnection(QStringLiteral("stanowisko%1").arg(s)));
    std::atomic<int> bledy{0};
    std::mutex mutex;
    std::string pierwszy;
    const auto zapamietaj = [&](const QString &e) {
        std::lock_guard lock(mutex);
        // Failures from all threads are counted but the first text alone is kept, since later ones
        // are often its consequences. The mutex covers the string; the main thread reads it after
        // the joins.
        if (bledy++ == 0)
            pierwszy = e.toStdString();
    };
    std::vector<std::thread> watki;
    for (int s = 0; s < kStanowiska; ++s) {
        // The loop variable is copied, as it changes while the thread runs. The rest is captured
        // by reference and has to outlive the joins below.
        watki.emplace_back([&, s] {
            const QSqlDatabase sesja = sesje[size_t(s)];
            db::TOraDBManager blokady;
            blokady.Attach(sesja);
            TKorStMagSrodowisko e = srodowisko();
            e.Sesja = sesja;
            e.Blokady = &blokady;
            // Numbers 1 to 8 keep the lock owners apart. The printing and Remanent callbacks are
            // replaced too, so that the threads do not write to the fixture's shared lists.
            e.TerminalID = s + 1;
            e.Zegar = nullptr; // the batch-lock retries wait for real
            e.Drukuj = [](const fuel::TWydrukDokumentu &, QString &) { return true; };
            e.Remanent = {};
            for (int n = 0; n < kKorekty; ++n) {
                TModKorStMag m(e);
                m.Uruchom();
                m.NrDecyzji = QStringLiteral("K%1/%2").arg(s).arg(n);
                for (qint32 t = 21; t <= 25; ++t) {
                    // The remainder less 2 gives -2, -1, 0 or 1, and 0 is turned into 1, so no
                    // line is balanced. For s = 0 and n = 0 article 21 gives 21 % 4 - 2 = -1 and
                    // article 22 gives 0, so 1. Five consecutive articles cover all four
                    // remainders: each confirmation has both a surplus and a shortage.
                    TKorPoz p = m.NowaPozycja(t, Currency());
                    // Surpluses and shortages of one or two, around the stock read.
                    const qint64 d = ((s + n + t) % 4) - 2;
                    p.Rec.MaByc = p.Rec.Jest + Currency::fromInt(d == 0 ? 1 : d);
                    p.Rec.CenaZakPN = 300;
                    m.Dodaj(p);
                }
                struct Bledy : SkryptUI
                {
                    std::function<void(const QString &)> zglos;
                    void Informacja(const QString &text, const QString &caption) override
                    {
                        if (text != TModKorStMag::kZajeteBlokady)
                            zglos(caption + QStringLiteral(": ") + text);
                        else if (text == TModKorStMag::kZajeteBlokady) {
                            // The user's confirmation, a moment later. Each wait ends in
                            // a look at every article's lock: at 2 ms that asking took a
                            // third of the test's processor time, and at 20 ms the
                            // workstations still wait thousands of times.
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        }
                    }
                } u;
                u.zglos = zapamietaj;
                // Has to be set before Zatwierdz, because returning from Informacja is what lets
                // the module try the locks again.
                m.SetUI(&u);
                if (!m.Zatwierdz())
                    zapamietaj(QStringLiteral("niezapisana"));
            }
            blokady.Done();
        });
    }
    for (int k = 0; k < kKasy; ++k) {
        watki.emplace_back([&, k] {
            const QSqlDatabase sesja = sesje[size_t(kStanowiska + k)];
            for (int n = 0; n < kSprzedaze; ++n) {
                // An exception leaving a std::thread function ends the whole program, so it is
                // turned into a recorded failure here.
                try {
                    db::Transaction tx = db::Transaction::begin(sesja);
                    const qint32 towar = 21 + (n + k) % 5;
                    db::SqlQuery q(sesja, QStringLiteral("select zdejmijpozmag(:tr, :t, 2, 1) as brak"));
                    // The transaction number differs for each sale: till 1 at n = 3 uses 901003.
                    // One piece leaves the batches, and the same piece leaves the article's stock
                    // in the update below, within one transaction.
                    q.bind(QStringLiteral(":tr"), 900000 + k * 1000 + n).bind(QStringLiteral(":t"), towar).run();
                    db::SqlQuery u(sesja, QStringLiteral("update poztow set stanaktglob = stanaktglob - 1, "
                                                         "stanaktmagsp = stanaktmagsp - 1 where id = :t"));
                    u.bind(QStringLiteral(":t"), towar).run();
                    tx.commitOrThrow();
                } catch (const std::exception &e) {
                    zapamietaj(QString::fromUtf8(e.what()));
                }
            }
        });
    }
    for (std::thread &w : watki)
        w.join();

    EXPECT_EQ(bledy.load(), 0) << pierwszy;
    EXPECT_EQ(rows("select count(*) from pozmag where ilosc < 0"), "0");
    // The coalesce makes an article without batches compare as 0; a null sum would drop it from
    // the count and hide a difference.
    EXPECT_EQ(rows("select count(*) from poztow t where t.id between 21 and 25 and t.stanaktglob <> "
                   "(select coalesce(sum(b.ilosc), 0) from pozmag b where b.poztowid = t.id)"),
              "0");
    // Every document whole: numbered, with lines, each line's batches its quantity.
    EXPECT_EQ(rows("select count(*) from nagldokprzych h where h.nrdok = ' ' or not exists "
                   "(select 1 from pozdokprzych p where p.nagldokprzychid = h.id)"),
              "0");
    EXPECT_EQ(rows("select count(*) from nagldokrozch h where h.nrdok = ' ' or not exists "
                   "(select 1 from pozdokrozch p where p.nagldokrozchid = h.id)"),
              "0");
    // The links to batches are summed per line, so a line partly covered, or covered twice, shows
    // up here.
    EXPECT_EQ(rows("select count(*) from pozdokrozch p where p.ilosc <> (select coalesce(sum(l.ilosc), 0) "
                   "from poztrpozmag l where l.poztrid = p.poztransakcid)"),
              "0");
    // 8 x 25 = 200: each confirmation contains a surplus, so each must have written exactly one
    // receipt.
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), std::to_string(kStanowiska * kKorekty));
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

} // namespace
} // namespace vask::warehouse::test
