// The documents that close a non-stop stocktaking: the shortage issue and
// the surplus receipt of the differences, their links, and the approval as
// one transaction.

#include "warehouse/nonstop/dmremdoc.h"

#include "corrections/dokprzych.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "remfixture.h"
#include "sales/dmdokrozch.h"
#include "seams/purchases/dmdokprzych.h"
#include "seams/warehouse/modiloscoczekiwana.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::warehouse {
namespace {

// Goods of group 1 with batches on the shelf (warehouse 2, type 4); the
// program's stock-movement hook is this store's while a test runs.
class RemDocTest : public RemTest
{
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside the base SetUp returns only from that function, so without
        // this check the inserts below would run on a half-prepared fixture.
        RemTest::SetUp();
        if (HasFatalFailure())
            return;
        // Reset here and again in TearDown, so that document numbering settings from one test do
        // not reach the next.
        db::ResetDokNrSettings();
        test::addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        test::addWarehouse(db(), {.ID = 1, .Nazwa = "Sklep", .Typ = 1});
        test::addWarehouse(db(), {.ID = 2, .Nazwa = "Półka", .Typ = 4});
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt')"));
        ASSERT_TRUE(m_manager.Attach(db()));
        m_pula = std::make_unique<db::TManagerStorageAccess>(&m_manager);
        // The hook and the method take their arguments in a different order: the hook gets batch,
        // stocktaking, quantity, while ModIloscOczekiwana wants the quantity second. The lambda
        // captures this fixture, so it must not stay installed after the test.
        m_staryHook = SetModIloscOczekiwanaRem(
            [this](qint32 pozMag, qint32 nagl, Currency ilosc) { m_rem->ModIloscOczekiwana(pozMag, ilosc, nagl); });
    }
    void TearDown() override
    {
        // Goes first, while m_rem and the fixture that the lambda uses are still there. The pool
        // follows before the manager, because it was built on a pointer to it.
        SetModIloscOczekiwanaRem(m_staryHook);
        m_pula.reset();
        m_manager.Done();
        db::ResetDokNrSettings();
        RemTest::TearDown();
    }

    // The VAT rate, the unit and the group refer to rows that must exist already; SetUp adds rate
    // 21 and unit 1. The selling price of 500 differs on purpose from the batch's 450, so a
    // receipt line shows which of the two it took.
    qint32 artykul(const char *nazwa, const char *ean)
    {
        test::Goods g;
        g.Nazwa = QString::fromUtf8(nazwa);
        g.KodKresk = QString::fromLatin1(ean);
        g.CenaSprzedazy = 500;
        g.VATID = 21;
        g.JednZakupuID = 1;
        g.JednSprzedID = 1;
        g.GrupaId = 1;
        return test::addGoods(db(), g).ID;
    }
    qint32 naPolce(qint32 towar, const char *ilosc)
    {
        test::Batch b;
        b.PozTowId = towar;
        b.Ilosc = C(ilosc);
        b.DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
        b.MagazynId = 2;
        b.CenaSprzedazy = 450;
        return test::addBatch(db(), b).ID;
    }
    // Each call adds one more count for warehouse 2, and counts of the same item add up: 2 and
    // then 3 make 5. The selling price is the same 5 for all of them.
    void policz(qint32 nagl, qint32 towar, const char *ilosc, const char *cenaZak)
    {
        m_rem->AddIloscPoliczonaByPozTowID(towar, 2, QStringLiteral("x"), Q(ilosc), Q(cenaZak), Q("5"),
                                           QStringLiteral("S"), nagl);
    }
    // Without an argument the receipts go through the real engine, on the connection passed to the
    // factory; a test can pass its own factory to make that step fail. The lambdas capture the
    // fixture, so the returned object must not outlive it. User 5 and cash desk 1 come back in the
    // header checks.
    TRemDoc dokumenty(std::function<std::unique_ptr<purchases::TdmDokPrzych>(const QSqlDatabase &)> przych = {})
    {
        TRemDocSrodowisko env;
        env.UzytkownikID = [] { return 5; };
        env.KasaID = [] { return 1; };
        env.Zegar = &m_zegar;
        env.UstawTytul = [this](const QString &t) { m_tytuly << t; };
        env.NowyDokPrzych = przych ? std::move(przych) : [this](const QSqlDatabase &s) {
            corrections::TDokPrzychSrodowisko e;
            e.Pool = m_pula.get();
            e.Zegar = &m_zegar;
            e.UzytkownikID = 5;
            return std::unique_ptr<purchases::TdmDokPrzych>(std::make_unique<corrections::TdmDokPrzychEngine>(s, e));
        };
        return TRemDoc(db(), std::move(env));
    }
    // State, issue id and receipt id, separated by spaces. "1 0 0" is an open stocktaking with no
    // documents linked.
    std::string naglowek(qint32 nagl)
    {
        return rows(QStringLiteral("select stan, rozchdokid, przychdokid from remnagl where id = %1").arg(nagl));
    }

    test::ManualClock m_zegar{QDateTime(QDate(2024, 3, 5), QTime(12, 0))};
    QStringList m_tytuly;
    TModIloscOczekiwanaRem m_staryHook;
    db::TOraDBManager m_manager;
    std::unique_ptr<db::TManagerStorageAccess> m_pula;
};

// Counts of one item against an expected 5 on the shelf; 'stan' is the
// shelf's stock at closing (sales the stocktaking no longer followed).
struct Przypadek
{
    const char *nazwa;
    std::vector<std::pair<const char *, const char *>> liczenia; // quantity, purchase price
    const char *stan;
    std::string rozchod;   // the issue's line: quantity (empty: no issue)
    std::string przychod;  // the receipt's line: quantity, prices in hundredths, net value
};

TEST_F(RemDocTest, DifferencesBecomeIssueAndReceiptLinkedToTheStocktaking)
{
    // In the second case the shortage is 5, but only 3 are left in stock, so the issue stops at 3.
    // In the surplus case 17 / 7 gives 2.4286: the unit price is stored as 243 hundredths, while
    // the net value comes from the four-place price, 2 x 2.4286 = 4.8572.
    const Przypadek przypadki[] = {
        {"all counts match", {{"2", "3"}, {"3", "3"}}, "5", "", ""},
        {"counted 0, expected 5, stock 3: issue of 3", {{"0", "3"}}, "3", "3.0000", ""},
        {"counted 2 of 5: issue of 3", {{"2", "3"}}, "5", "3.0000", ""},
        // (4 x 2 + 3 x 3) / 7; the count of 0 and the older stocktaking's do
        // not weigh in.
        {"counted 7 of 5: receipt of 2 at this stocktaking's weighted price", {{"4", "2"}, {"3", "3"}, {"0", "9"}},
         "5", "", "2.0000 243.0000 450 4.8572"},
        {"never counted: nothing", {}, "5", "", ""},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // All cases share one database, and the checks below count whole tables, so each case
        // starts by emptying them, with the goods deleted last.
        exec(QStringLiteral("delete from remstanpoliczony; delete from remstanewid; delete from remnagl;"
                            " delete from pozdokrozch; delete from poztrpozmag; delete from poztrsprz;"
                            " delete from nagldokrozch; delete from pozdokprzych; delete from nagldokprzych;"
                            " delete from pozmag; delete from kodkreskowy; delete from poztow"));
        const qint32 towar = artykul("Woda", "5901");
        const qint32 partia = naPolce(towar, "5");
        // A closed stocktaking with a count of 1 at price 100. If it leaked into the new one, the
        // surplus case would weigh 117 / 8 instead of 17 / 7.
        const qint32 stary = otworz(0);
        policz(stary, towar, "1", "100");
        m_rem->StopRemanent(stary);
        const qint32 nagl = otworz(1);
        for (const auto &[ilosc, cena] : p.liczenia)
            policz(nagl, towar, ilosc, cena);
        // Written straight to the table, past the stock-movement hook, so the expected quantity
        // stays at 5 while the stock changes.
        exec(QStringLiteral("update pozmag set ilosc = %1 where id = %2").arg(QString::fromLatin1(p.stan)).arg(partia));
        const std::string oczekiwaneDawniej = oczekiwane(nagl);

        TRemDoc doc = dokumenty();
        ASSERT_NO_THROW(doc.ZatwierdzRemanent(*m_rem, nagl));

        // The header conditions sit in the query, so one wrong header field leaves the result
        // empty and fails the cases that expect a line.
        EXPECT_EQ(rows(QStringLiteral("select p.ilosc from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid"
                                      " where n.typdok = 18 and n.typtransakcji = 'MN' and n.nrkartakierowca = 'I'"
                                      " and n.kodkoszt = 'I' and n.standokumentu = 16 and n.uzytkownikid = 5"
                                      " and n.kasaid = 1 and n.id = %1")
                           .arg(doc.RozchDokID())),
                  p.rozchod);
        // The join to pozmag also requires that the receipt line created a batch in warehouse 2.
        EXPECT_EQ(rows(QStringLiteral("select p.iloscsprz, p.cenajed, p.cenasprzed, p.zakupnetto from pozdokprzych p"
                                      " join nagldokprzych n on n.id = p.nagldokprzychid"
                                      " join pozmag m on m.pozdokprzychid = p.id and m.magazynid = 2"
                                      " where n.typdok = 19 and n.typtransakcji = 'MP' and n.transdesc = 'I'"
                                      " and n.kontrahid = 0 and n.uzytkownikid = 5 and n.id = %1")
                           .arg(doc.PrzychDokID())),
                  p.przychod);
        // An empty result above could also mean a document with a wrong header; the counts prove
        // that none was written.
        EXPECT_EQ(rows("select count(*) from nagldokrozch"), p.rozchod.empty() ? "0" : "1");
        EXPECT_EQ(rows("select count(*) from nagldokprzych"), p.przychod.empty() ? "0" : "1");
        EXPECT_EQ(naglowek(nagl), "2 " + std::to_string(doc.RozchDokID()) + " " + std::to_string(doc.PrzychDokID()));
        EXPECT_EQ(p.rozchod.empty(), doc.RozchDokID() == 0);
        EXPECT_EQ(p.przychod.empty(), doc.PrzychDokID() == 0);
        // Closed before its documents: their own moves are not tracked.
        EXPECT_EQ(oczekiwane(nagl), oczekiwaneDawniej);
    }
}

// A receipt writer that refuses to book, after the issue was saved.
class OdmowaPrzychodu : public purchases::TdmDokPrzych
{
public:
    void Nowy() override {}
    void Otworz(qint32) override {}
    void UstawNaglowek(qint32, qint32, qint32, qint32, qint32, const QString &, const QString &, const QString &,
                       const QString &, qint32, const QDateTime &, Currency, qint32, const QDateTime &,
                       const QDateTime &, const QDateTime &, const QString &) override
    {
    }
    void DodajPozDost(qint32, qint32, qint32, qint32, qint32, Currency, Currency, Currency, Currency, const QString &,
                      qint32, Currency, const QDateTime &) override
    {
    }
    void SetKorekta(qint32, const QString &, const QString &) override {}
    void NadajNumer() override {}
    db::TRecNaglDokPrzych GetNaglowek() const override { return {}; }
    QList<db::TRecPozDokPrzych> GetPozycje() const override { return {}; }
    // The only step that fails; the others do nothing, so the work gets as far as booking the
    // receipt.
    void PrzyjmijDostawe() override { throw std::runtime_error("brak miejsca"); }
    void CloseQuery() override {}
};

// Two items force both documents: 5 expected and 1 counted is a shortage of 4, 1 expected and 4
// counted a surplus of 3.
TEST_F(RemDocTest, FailingDocumentBooksNothingAndLeavesTheStocktakingOpen)
{
    const qint32 brak = artykul("Woda", "5901");
    const qint32 nadwyzka = artykul("Sok", "5902");
    naPolce(brak, "5");
    naPolce(nadwyzka, "1");
    const qint32 nagl = otworz(1);
    policz(nagl, brak, "1", "2");
    policz(nagl, nadwyzka, "4", "2");

    TRemDoc doc = dokumenty([](const QSqlDatabase &) { return std::make_unique<OdmowaPrzychodu>(); });
    try {
        doc.ZatwierdzRemanent(*m_rem, nagl);
        FAIL() << "no refusal";
    } catch (const ERemDoc &e) {
        // The cause's own text is appended directly to the fixed message, with no space between.
        EXPECT_EQ(e.text(), QStringLiteral("Błąd zapisu dokumentów inwentaryzacyjnych.brak miejsca"));
    }
    // Closing comes before the documents, so the rollback has to restore the state as well as
    // remove the issue.
    EXPECT_EQ(naglowek(nagl), "1 0 0");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(rows("select count(*) from pozdokrozch"), "0");
    // 5 + 1 as at the start; an issue of 4 left behind would give 2.
    EXPECT_EQ(rows("select sum(ilosc) from pozmag"), "6.0000");
    EXPECT_TRUE(m_rem->CzyRemanentOtwartyDoEdycji(nagl));
}

TEST_F(RemDocTest, TitleCountsProcessedItemsEveryHundredAndAtTheEnd)
{
    // 201 items give two full hundreds and a remainder of one, so both the periodic and the final
    // title appear.
    exec(QStringLiteral("insert into poztow (id, nazwa, typpoztow, grupaid, aktywny, vatid)"
                        " select 1000 + i, 'T' || i, 2, 1, 1, 21 from generate_series(1, 201) i"));
    const qint32 nagl = otworz(1);
    // Counts of 0 for goods that have no batches, so there is no stock to issue and no surplus to
    // receive.
    for (int i = 1; i <= 201; ++i)
        exec(QStringLiteral("insert into remstanpoliczony (id, naglid, poztowid, ilosc, cenazak, cenasprz)"
                            " values (0, %1, %2, 0, 0, 0)").arg(nagl).arg(1000 + i));
    TRemDoc doc = dokumenty();
    ASSERT_NO_THROW(doc.GenerujDokumentyRoznic(nagl));
    // The whole list is compared, so an extra or repeated title fails too.
    EXPECT_EQ(m_tytuly, QStringList({QStringLiteral("Przetworzone towary: 100"),
                                     QStringLiteral("Przetworzone towary: 200"),
                                     QStringLiteral("Przetworzone towary: 201")}));
}

} // namespace
} // namespace vask::warehouse
