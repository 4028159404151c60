/*
 * Saves corrections of fuel stock through TModKorStPal against a test database and reads back with
 * SQL what the save left in documents, batches, tanks, goods, numbering and locks. The fixture
 * seeds goods and warehouses; a test then adds batches and tanks, and only after that builds the
 * module, because its start already recounts stock from those rows. A position states the stock a
 * tank should have, and the save turns the difference into an issue (RN) or a receipt (PN). The
 * failure tests provoke a missing VAT rate, a held row and a deadlock, and expect no documents and
 * the positions still in the module. Time comes from a manual clock and printing from a recording
 * callback, while the last test calls TdmKorekty directly.
 */
#include "fuel/dmkorekty.h"
#include "fuel/korstpal.h"
#include "fuel/pndruk.h"

#include "core/util/codepages.h"
#include "print/vorbenk.h"

#include "core/log/debugut.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

// Takes a quantity in hundredths of a litre: H(50000) is 500 litres, which the PN prints as
// 500,00.
Currency H(qint64 setne)
{
    return Currency::fromInt(setne);
}

// The parse result is dereferenced directly, so t must be valid decimal text.
Currency C4(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// Goods 10 fuel of the station, 20 fuel of an owner, 30 a fuel kept as an
// article (the recount leaves its stock fields as the save wrote them);
// warehouses 101, 102 and 4 (the sales warehouse) with tanks 1, 2 and 4.
class KorStPalZapisTest : public test::StationDatabaseTest
{
protected:
    // Seeds what the tests share; batches and tanks are left to each test, since their amounts and
    // dates decide the result.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would go on with a database that was not set up.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // The numbering settings are not held by the fixture, so they are reset here and again in
        // TearDown to keep one test from influencing the next.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        // The fixed time lies after the January 2026 dates that partia gives its batches.
        clock.setNow(QDate(2026, 3, 5), QTime(10, 0));
        // The expectations lean on these values: the sale price 589 of goods 10 gives the issue
        // amounts, and the VAT value 2300 turns up on the receipt line. Goods 20 differ from 10 in
        // having the owner 7, which sends them to separate documents. Unit 5 (1000 litres) is not
        // used by the goods as seeded, because reljedzjedspid is 0; the unit test switches it on.
        exec(QStringLiteral(
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
            "insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (5, 2, 1, 'm3', 1000);"
            "insert into poztow (id, nazwa, kodkresk, sww, vatid, typpoztow, wlascicielid, jednzakupuid, jednsprzedid, "
            "reljedzjedspid, cenazakupu, cenasprzedazy, stanaktmagsp, stanaktglob) values "
            "(10, 'ON', '5900001', '19.20', 91, 1, 0, 1, 1, 0, 450, 589, 0, 0),"
            "(20, 'ON obcy', '5900002', '', 91, 1, 7, 1, 1, 0, 450, 599, 0, 0),"
            "(30, 'LPG', '5900003', '', 91, 0, 0, 1, 1, 0, 300, 320, 500000, 600000);"
            "insert into magazyny (id, nazwa, typ) values (101, 'Zbiornik 1', 1), (102, 'Zbiornik 2', 1), "
            "(4, 'Zbiornik LPG', 1);"));
    }
    // The log state was given a pointer to the clock, so it is dropped here while the clock still
    // exists.
    void TearDown() override
    {
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }

    // Inserts an active tank with its book stock. pozmag is the batch the tank points at, and 0
    // stands for a tank that has none yet.
    void zbiornik(qint32 id, qint32 mag, qint32 towar, qint64 stan, qint32 pozmag = 1)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into zbiornik (id, magazynid, poztowid, stanakt, pozmagid, aktywny) "
                                            "values (:id, :m, :t, :s, :p, 1)"));
        q.bind(":id", id).bind(":m", mag).bind(":t", towar).bind(":s", H(stan)).bind(":p", pozmag);
        ASSERT_EXEC(q);
    }
    // Inserts a batch whose current and initial quantities are equal. dzien is a day of January
    // 2026 and sets the batch's age, which decides the order in which an issue uses batches up.
    void partia(qint32 id, qint32 towar, qint32 mag, qint64 ilosc, int dzien, qint32 cena = 589)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc, iloscpoczatkowa, "
                                            "cenasprzedazy, jedsprzedid, datapowstania) values (:id, :t, :m, :i, :i, "
                                            ":c, 1, :d)"));
        q.bind(":id", id).bind(":t", towar).bind(":m", mag).bind(":i", H(ilosc)).bind(":c", cena);
        q.bind(":d", QDateTime(QDate(2026, 1, dzien), QTime(8, 0)));
        ASSERT_EXEC(q);
    }

    // Returns a module that has already run its start, including the recount of stock, so call it
    // after the batches and tanks are inserted. The module keeps pointers to the fixture's manager
    // and clock, and its print callback captures the fixture, so it must not outlive the test
    // body.
    std::unique_ptr<TModKorStPal> modul()
    {
        TKorStPalSrodowisko s;
        s.Sesja = db();
        s.Blokady = &manager;
        s.TerminalID = 3;
        s.UzytkownikID = 77;
        s.Zegar = &clock;
        // The cash desk 5 and the user 77 reappear in the issue header that the first parameter
        // case reads.
        s.KasaID = [] { return 5; };
        // Records each print request as template, code and variant, for example "6 RN 1", and
        // reports success, so tests can check which documents went to print and in which order.
        s.Drukuj = [this](const TWydrukDokumentu &d, QString &) {
            wydruki << QStringLiteral("%1 %2 %3").arg(d.Szablon).arg(d.Kod).arg(d.Wariant);
            return true;
        };
        s.Ustawienia = TKorStPalUstawienia{};
        auto m = std::make_unique<TModKorStPal>(std::move(s));
        m->Run();
        return m;
    }

    // Declared before logState, so that the clock is destroyed after the log state that points to
    // it.
    test::ManualClock clock;
    db::TOraDBManager manager;
    std::unique_ptr<ScopedLogState> logState;
    QStringList wydruki;
};

// The save of one position, by what it leaves in the tables.
struct PrzypadekZapisu
{
    const char *nazwa;
    qint32 towar, magazyn;
    std::vector<qint64> partie; // oldest first
    // Book stock and wanted stock, in hundredths of a litre. 250000 against 180000 gives an issue
    // of 70000. Equal values still make a document: the case with 40000 twice expects no issue
    // header but a receipt line and a new batch, both with quantity 0.
    qint64 jest, maByc;
    // The query yields a single row, with several values glued into one text, so that a case can
    // compare many tables with one string.
    const char *zapytanie;
    const char *oczekiwane;
};

class KorStPalPrzypadki : public KorStPalZapisTest, public ::testing::WithParamInterface<PrzypadekZapisu>
{
};

TEST_P(KorStPalPrzypadki, Zapis)
{
    const PrzypadekZapisu &c = GetParam();
    // Batch i gets the id 500 + i and the date 1 + i January, so the order by id in the queries is
    // also the order by age.
    for (size_t i = 0; i < c.partie.size(); ++i)
        partia(qint32(500 + i), c.towar, c.magazyn, c.partie[i], int(1 + i));
    zbiornik(1, c.magazyn, c.towar, c.jest, c.partie.empty() ? 0 : 500);
    // The module has to start before the update below, because its recount would overwrite the
    // book stock with the sum of the batches. The over-issue case needs the two to differ: 300000
    // in the books but 250000 in batches, so the issue line shows 300000 while the batch links add
    // up to 250000 only.
    auto m = modul();
    // The tank's book stock as the position reads it (the start's recount
    // took it from the batches).
    exec(QStringLiteral("update zbiornik set stanakt = %1").arg(c.jest));
    ASSERT_TRUE(m->DodajPozycje(1, H(c.maByc)));
    ASSERT_NO_THROW(m->Zapisz());
    EXPECT_EQ(rows(c.zapytanie), c.oczekiwane) << c.nazwa;
    // A successful save empties the position list and gives back its application locks; after a
    // failed one the positions stay for another try.
    EXPECT_TRUE(m->Pozycje().isEmpty());
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

// In the first case the issue of 70000 takes all 50000 of the older batch and 20000 of the next,
// and the tank then points at batch 501. The amount is 70000 × 589 / 100 = 412300. In the fraction
// case 12345 × 589 / 100 = 72712.05 is stored as 72712. For goods 30 an issue of 10000 lowers the
// global stock from 600000 to 590000 in both cases, but the sales warehouse stock drops from
// 500000 to 490000 only when the tank is in warehouse 4.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, KorStPalPrzypadki,
    ::testing::Values(
        PrzypadekZapisu{"issue over two", 10, 101, {50000, 200000}, 250000, 180000,
                        "select (select string_agg(l.ilosc::bigint::text, '+' order by l.pozmagid) from poztrpozmag l)"
                        " || ' ' || (select string_agg(ilosc::bigint::text, ',' order by id) from pozmag)"
                        " || ' ' || (select ilosc::bigint || ' ' || kwota || ' ' || cenajed from pozdokrozch)"
                        " || ' ' || (select stanakt::bigint || ' ' || pozmagid from zbiornik)"
                        " || ' ' || (select typdok || ' ' || standokumentu || ' ' || typtransakcji || ' ' || mpk || "
                        "' ' || nrkartakierowca || ' ' || kasaid || ' ' || razemwartosc || ' ' || uzytkownikid "
                        "from nagldokrozch)",
                        "50000+20000 0,180000 70000 412300 589 180000 501 18 16 MN . D 5 412300 77"},
        PrzypadekZapisu{"fraction", 10, 101, {200000}, 200000, 187655, "select kwota from pozdokrozch", "72712"},
        PrzypadekZapisu{"over-issue", 10, 101, {100000, 150000}, 300000, 0,
                        "select (select ilosc::bigint from pozdokrozch) || ' ' || (select ilosc::bigint from poztrsprz)"
                        " || ' ' || (select sum(ilosc)::bigint from poztrpozmag)",
                        "300000 300000 250000"},
        PrzypadekZapisu{"warehouse 4", 30, 4, {20000}, 20000, 10000,
                        "select stanaktmagsp::bigint || ' ' || stanaktglob::bigint from poztow where id = 30",
                        "490000 590000"},
        PrzypadekZapisu{"elsewhere", 30, 101, {20000}, 20000, 10000,
                        "select stanaktmagsp::bigint || ' ' || stanaktglob::bigint from poztow where id = 30",
                        "500000 590000"},
        PrzypadekZapisu{"equal", 10, 101, {}, 40000, 40000,
                        "select (select count(*) from nagldokrozch) || ' ' || (select iloscsprz::bigint from "
                        "pozdokprzych) || ' ' || (select ilosc::bigint || ' ' || iloscpoczatkowa::bigint from pozmag)",
                        "0 0 0 0"}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must be unique, so "over-issue" becomes "over_issue".
        std::string n = info.param.nazwa;
        for (char &ch : n)
            if (ch == ' ' || ch == '-')
                ch = '_';
        return n;
    });

TEST_F(KorStPalZapisTest, PrzychodZRelacjaJednostek)
{
    // Links goods 10 to the unit m3 of 1000 litres, which makes the receipt convert between sale
    // and purchase units.
    exec("update poztow set reljedzjedspid = 5 where id = 10");
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(150000), 460, C4("230.0000")));
    m->ZnakPrzychodu = "I";
    m->NrDecyzji = "PROT/7";
    ASSERT_NO_THROW(m->Zapisz());
    // The receipt is 150000 - 100000 = 50000, or 500 litres. Divided by the unit size of 1000 that
    // is 50 in the purchase quantity, shown as 0.5000 m3 beside 500.0000 litres. The net purchase
    // of 230.0000 is the value passed to DodajPozycje and agrees with 0.5 × 460.
    EXPECT_EQ(rows("select iloscsprz::bigint, ilosc::bigint, iloscpok, iloscpoksprz, cenajed, zakupnetto, lp, "
                   "vatprocent from pozdokprzych"),
              "50000 50 0.5000 500.0000 460.0000 230.0000 1 2300");
    EXPECT_EQ(rows("select ilosc::bigint, iloscpoczatkowa::bigint, magazynid from pozmag where id <> 500"),
              "50000 50000 101");
    EXPECT_EQ(rows("select stanakt::bigint from zbiornik"), "150000");
    EXPECT_EQ(rows("select typdok, standokumentu, typtransakcji, transdesc, odbiorcadok, nrdok <> ' ', dodid > 0 "
                   "from nagldokprzych"),
              "19 4 MP I PROT/7 true true");
    EXPECT_EQ(wydruki.join('|').toStdString(), "185 PN 0");

    // The PN from its built-in template.
    QTemporaryDir dir;
    // The print manager must be up before the template is registered and used. The temporary
    // directory has to live until the printed file has been read.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    RegisterWydrukPN();
    // The save made exactly one receipt, so the query without a condition returns its id.
    TWydrukPNParams p{qint32(QString::fromStdString(rows("select id from nagldokprzych")).toInt()), db()};
    QString file;
    ASSERT_EQ(TemplatePrinter()->PrintToFile(kSzablonPN, &p, file, QStringLiteral("brak")), 0)
        << TemplatePrinter()->LastError().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linie;
    // The printout is in Windows-1250 with CRLF line ends. Column padding is collapsed and blank
    // lines are dropped, so the indexes below count only lines with text and do not depend on the
    // layout's spacing.
    for (const QString &l : decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n")))
        if (!l.simplified().isEmpty())
            linie << l.simplified();
    DonePrintManager();
    ASSERT_GE(linie.size(), 9);
    EXPECT_TRUE(linie.at(0).startsWith("DOKUMENT PRZYJĘCIA PN NR ")) << linie.at(0).toStdString();
    EXPECT_EQ(linie.at(2).toStdString(), "Transakcja: MP Rodzaj: I");
    EXPECT_EQ(linie.at(3).toStdString(), "Nr dokumentu/decyzji: PROT/7");
    EXPECT_EQ(linie.at(5).toStdString(), "Lp Paliwo Ilość [l] Cena zak. Zakup netto");
    EXPECT_EQ(linie.at(7).toStdString(), "1 ON 500,00 4,60 230,0000");
    EXPECT_EQ(linie.at(9).toStdString(), "Razem: 230,0000");
}

// The save writes the stock columns of the goods, the tank and the batch, not
// the whole rows: the columns their records read rounded (the ordered
// quantity, the tank's levels) or not at all keep their stored values.
TEST_F(KorStPalZapisTest, ZapisZmieniaTylkoKolumnyStanow)
{
    partia(500, 10, 101, 200000, 1);
    zbiornik(1, 101, 10, 200000, 500);
    exec(QStringLiteral("update poztow set ilosczamowiona = 12.3456 where id = 10;"
                        "update zbiornik set stanmin = 100.5, stanmax = 5000.25, monitstanmin = 7 where id = 1;"
                        "update pozmag set cenasprzedazyeuro = 131 where id = 500"));
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(150000)));
    ASSERT_NO_THROW(m->Zapisz());
    // The issue of 50000 moves the stock from 200000 to 150000 in goods, tank and batch alike,
    // while the columns set above must come back digit for digit.
    EXPECT_EQ(rows("select ilosczamowiona, stanaktglob::bigint from poztow where id = 10"), "12.3456 150000");
    EXPECT_EQ(rows("select stanmin, stanmax, monitstanmin, stanakt::bigint from zbiornik"),
              "100.5000 5000.2500 7 150000");
    EXPECT_EQ(rows("select ilosc::bigint, cenasprzedazyeuro from pozmag where id = 500"), "150000 131");
}

// Batch 501 is older than 500 despite its higher id, so the issue of 210000 - 180000 = 30000
// empties it first (10000) and takes the other 20000 from batch 500. This shows that age and not
// id sets the order.
TEST_F(KorStPalZapisTest, PrzeliczenieOdejmujeTankowaniaPoZapisie)
{
    partia(500, 10, 101, 200000, 2);
    partia(501, 10, 101, 10000, 1);
    zbiornik(1, 101, 10, 210000, 500);
    exec("insert into tankowania (id, ilosc, paliwoid, zbiornikid, state) values (1, 3000, 10, 1, 1)");
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(180000)));
    ASSERT_NO_THROW(m->Zapisz());
    EXPECT_EQ(rows("select string_agg(ilosc::bigint::text, ',' order by id) from pozmag"), "180000,0");
    // The recount after the save subtracts the fuelling of 3000 from the tank only: 180000 - 3000
    // = 177000. Batches and goods keep 180000.
    EXPECT_EQ(rows("select stanakt::bigint from zbiornik"), "177000");
    EXPECT_EQ(rows("select stanaktmagsp::bigint, stanaktglob::bigint from poztow where id = 10"), "180000 180000");
}

TEST_F(KorStPalZapisTest, TowaryWlasneIWlascicielaNaDwochRN)
{
    partia(500, 10, 101, 100000, 1);
    partia(600, 20, 102, 100000, 1);
    partia(601, 10, 4, 50000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    zbiornik(2, 102, 20, 100000, 600);
    zbiornik(4, 4, 10, 50000, 601);
    exec("insert into corr_dict (id, active, name, code) values (3, 1, 'Ubytki', 'UB')");
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    ASSERT_TRUE(m->DodajPozycje(2, H(80000)));
    ASSERT_TRUE(m->DodajPozycje(4, H(40000)));
    m->KategoriaID = 3;
    m->KategoriaNazwa = "Ubytki";
    m->KategoriaKod = "UB";
    m->Uwagi = "pomiar";
    const TWynikZapisu w = m->Zapisz();
    ASSERT_GT(w.RNID, 0);
    ASSERT_GT(w.RNWlascicielaID, 0);
    EXPECT_EQ(w.PNID, 0);
    EXPECT_EQ(rows("select string_agg(lp::text, ',' order by id) from pozdokrozch"), "1,2");
    EXPECT_EQ(rows("select lp from pozdokrozchcpn"), "1");
    // The inner select also demands a single own header, since a scalar subquery that returns more
    // than one row is an error.
    EXPECT_EQ(rows("select count(*) from pozdokrozch where nagldokrozchid <> (select id from nagldokrozch)"), "0");
    // Own and owner transactions numbered apart, on the lines as on the headers.
    EXPECT_EQ(rows("select (select string_agg(distinct numer::text, ',') from poztrsprz) = "
                   "(select nrtransakcji::text from nagldokrozch), (select numer from poztrsprzcpn) = "
                   "(select nrtransakcji from nagldokrozchcpn)"),
              "true true");
    // The owner's documents and transactions draw from subtype 1, the own ones from subtype 0, so
    // each kind has two counters. No counter of type 19 appears because nothing was received.
    EXPECT_EQ(rows("select string_agg(doktyp || '/' || doksubtyp, ',' order by doktyp, doksubtyp) from doknrgnr "
                   "where doktyp in (14, 18, 19)"),
              "14/0,14/1,18/0,18/1");
    EXPECT_EQ(rows("select doc_id = (select id from nagldokrozch), doc_type, doc_dict_id, dict_name, dict_code "
                   "from doc_out_corr_dict"),
              "true 18 3 Ubytki UB");
    EXPECT_EQ(rows("select count(*) from doc_in_corr_dict"), "0");
    EXPECT_EQ(rows("select uwagi from dodnagrozch"), "pomiar");
    // Two own lines of 10000 at 589 give 2 × 58900 = 117800; the owner's issue is not part of this
    // header.
    EXPECT_EQ(rows("select razemwartosc from nagldokrozch"), "117800");
    EXPECT_EQ(rows("select count(*) from poztrpozmagcpn"), "1");
    EXPECT_EQ(wydruki.join('|').toStdString(), "6 RN 0|6 RN 1");
}

// Both tanks hold own goods 10, so here subtype 1 of the document numbers comes from the
// transaction types IW and IP and not from an owner.
TEST_F(KorStPalZapisTest, TypyTransakcjiPrzesuniecWybierajaPodrodzajNumeru)
{
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    zbiornik(2, 102, 10, 0, 0);
    auto m = modul();
    m->TypTransakcjiRozchodu = "IW";
    m->TypTransakcjiPrzychodu = "IP";
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    ASSERT_TRUE(m->DodajPozycje(2, H(10000), 455));
    ASSERT_NO_THROW(m->Zapisz());
    EXPECT_EQ(rows("select string_agg(doktyp || '/' || doksubtyp, ',' order by doktyp, doksubtyp) from doknrgnr "
                   "where doktyp in (14, 18, 19)"),
              "14/0,14/1,18/1,19/1");
    // A first delivery takes its prices into the goods and its batch into the tank.
    EXPECT_EQ(rows("select cenazakupu, cenasprzedazy from poztow where id = 10"), "455.0000 589");
    // No batch was inserted for warehouse 102, so the join can only find the one this receipt
    // created.
    EXPECT_EQ(rows("select z.pozmagid = b.id from zbiornik z join pozmag b on b.magazynid = 102 where z.id = 2"), "true");
}

TEST_F(KorStPalZapisTest, NieudaneWyszukanieWycofujeZapis)
{
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    partia(600, 20, 102, 100000, 1);
    zbiornik(2, 102, 20, 100000, 600);
    // No VAT row has the id 99. Only the second position is affected, so the test shows that one
    // bad position also takes the valid first one back.
    exec("update poztow set vatid = 99 where id = 20");
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    ASSERT_TRUE(m->DodajPozycje(2, H(90000)));
    try {
        m->Zapisz();
        FAIL() << "saved";
    } catch (const EZapisKorekty &e) {
        EXPECT_EQ(e.text(), "Zapis:  Brak stawki VAT o identyfikatorze 99.");
    }
    // The counters are checked as well: numbers drawn during the save must be rolled back with the
    // documents, or a failed save would leave a gap.
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from poztrsprz) + "
                   "(select count(*) from nagldokrozchcpn) + (select count(*) from doknrgnr where doktyp in (14, 18, 19))"),
              "0");
    EXPECT_EQ(rows("select string_agg(ilosc::bigint::text, ',' order by id) from pozmag"), "100000,100000");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    EXPECT_EQ(m->Pozycje().size(), 2);
    EXPECT_TRUE(wydruki.isEmpty());
}

// A second workstation holds a batch row: fifty attempts a tenth of a second
// apart, then the save gives up and leaves nothing.
TEST_F(KorStPalZapisTest, WierszPartiiZajetyPrzezInnaSesje)
{
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    // Row locks only conflict between sessions, so the lock has to be taken on a connection of its
    // own.
    QSqlDatabase inna = database().openConnection(QStringLiteral("druga"));
    // Opened before the select, because FOR UPDATE holds its row lock only until the transaction
    // ends.
    db::Transaction obca(inna);
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 500 for update"));
    ASSERT_EXEC(lock);
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    try {
        m->Zapisz();
        FAIL() << "saved";
    } catch (const EZapisKorekty &e) {
        EXPECT_EQ(e.text(),
                  "Zapis:  Pozycje magazynowe - przekroczono czas oczekiwania na zapis. Spróbój ponownie.");
    }
    // There is no wait after the last attempt: 50 attempts leave 49 pauses, and 49 × 100 ms = 4900
    // ms.
    EXPECT_EQ(m->ProbyBlokady(), 50);
    EXPECT_EQ(clock.waits(), 49);
    EXPECT_EQ(clock.waitedMs(), 4900);
    EXPECT_EQ(m->Pozycje().size(), 1);
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from semafory)"), "0");
    obca.rollback();
}

TEST_F(KorStPalZapisTest, BlokadaZwolnionaPoKilkuProbach)
{
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    QSqlDatabase inna = database().openConnection(QStringLiteral("druga"));
    auto obca = std::make_unique<db::Transaction>(inna);
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 500 for update"));
    ASSERT_EXEC(lock);
    // Gives the row free during the third wait, so attempts one to three fail and the fourth gets
    // the lock. The hook must be set before the save, which does the waiting.
    clock.onWait = [&](int n) {
        if (n == 3)
            obca->rollback();
    };
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    ASSERT_NO_THROW(m->Zapisz());
    EXPECT_EQ(m->ProbyBlokady(), 4);
    EXPECT_EQ(rows("select ilosc::bigint from pozmag"), "90000");
}

TEST_F(KorStPalZapisTest, ZakleszczenieKonczyOdRazu)
{
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    // The server reports a deadlock for the batches' lock.
    auto m = modul();
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    // Replaces the batch table with a view whose condition raises SQLSTATE 40P01 for a row it
    // reads, so the one batch is needed to set it off. It comes after the module's start and
    // DodajPozycje, as the start reads the batches for its recount and would meet the error too
    // early.
    exec("create function vask_test_deadlock() returns boolean language plpgsql as "
         "$$ begin raise exception 'deadlock detected' using errcode = '40P01'; end $$;"
         "alter table pozmag rename to pozmag_t;"
         "create view pozmag as select * from pozmag_t where vask_test_deadlock()");
    try {
        m->Zapisz();
        FAIL() << "saved";
    } catch (const EZapisKorekty &e) {
        EXPECT_EQ(e.text(), "Zapis:  Pozycje magazynowe - zablokowanew zasoby. Spróbój ponownie.");
    }
    // Unlike a row held by another session, a deadlock is not retried: one attempt, no wait.
    EXPECT_EQ(m->ProbyBlokady(), 1);
    EXPECT_EQ(clock.waits(), 0);
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from semafory)"), "0");
    EXPECT_EQ(m->Pozycje().size(), 1);
}

// Another workstation's application lock on the goods: the save waits with
// the user's confirmation, then goes on once it is gone.
TEST_F(KorStPalZapisTest, BlokadaAplikacyjnaInnegoStanowiska)
{
    partia(500, 10, 101, 100000, 1);
    zbiornik(1, 101, 10, 100000, 500);
    // Taken under 1009 while the module runs as terminal 3, so the save sees the lock as belonging
    // to someone else.
    ASSERT_TRUE(manager.LockRecord(kTabelaPozTow, 10, 1009));
    // A view that answers without a user. It is declared before the module, so it still exists
    // when the module that points to it is destroyed.
    struct Widok : IKorStPalWidok
    {
        db::TOraDBManager *m = nullptr;
        QStringList info;
        qint32 WybierzZbiornik() override { return 0; }
        qint32 WybierzStanZbiornika(Currency &) override { return 0; }
        bool EdytujStan(const TPozKorStPal &, Currency &) override { return false; }
        bool EdytujCeny(TKorStMagCenyArgs &) override { return false; }
        void Informacja(const QString &t, const QString &) override
        {
            info << t;
            // The lock goes away only during the second message. The first confirmation therefore
            // finds the goods still locked, which proves that the save checks again each time;
            // with no release the save would keep meeting the same lock.
            if (info.size() == 2)
                m->UnlockRecord(kTabelaPozTow, 10, 1009);
        }
        bool Pytanie(const QString &) override { return true; }
        void PokazCzekaj(bool) override {}
        void Odswiez() override {}
    } widok;
    widok.m = &manager;
    auto m = modul();
    m->SetWidok(&widok);
    ASSERT_TRUE(m->DodajPozycje(1, H(90000)));
    ASSERT_NO_THROW(m->Zapisz());
    ASSERT_EQ(widok.info.size(), 2);
    EXPECT_EQ(widok.info.at(0).toStdString(), "Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego "
                                              "użytkownika. Proszę chwilę poczekać i potwierdzić.");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

// The warehouse's re-booking checks: the articles travel as one bound array.
TEST_F(KorStPalZapisTest, ArtykulyZeStanem)
{
    partia(500, 10, 101, 100, 1);
    partia(501, 20, 101, 0, 1);
    TdmKorekty dm(db());
    // One article with stock is enough: goods 10 have 100, goods 20 only an empty batch. The pair
    // 20 and 30 fails because neither has stock in a batch, and an empty list gives false as well.
    EXPECT_TRUE(dm.CheckPozTow({20, 10}));
    EXPECT_FALSE(dm.CheckPozTow({20, 30}));
    EXPECT_FALSE(dm.CheckPozTow({}));
    EXPECT_FALSE(dm.PozTowForUpdate({10, 20}).isError());
    ASSERT_EQ(dm.GetPozMag(10, 101).size(), 1);
    // The batch of goods 20 exists but holds 0, and GetPozMag leaves such batches out.
    EXPECT_TRUE(dm.GetPozMag(20, 101).isEmpty());
}

} // namespace
} // namespace vask::fuel
