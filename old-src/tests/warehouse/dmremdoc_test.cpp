// The documents that close a non-stop stocktaking: the shortage issue and
// the surplus receipt of the differences, their links, and the approval as
// one transaction.

#include "warehouse/nonstop/dmremdoc.h"

#include "remdocfixture.h"
#include "seams/purchases/dmdokprzych.h"

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// Counts of one item against an expected 5 on the shelf; 'stan' is the
// shelf's stock at closing (sales the stocktaking no longer followed).
struct Przypadek
{
    const char *nazwa;
    // Each pair is booked as a count of its own, so an empty list means never counted, which
    // differs from one count of 0.
    std::vector<std::pair<const char *, const char *>> liczenia; // quantity, purchase price
    const char *stan;
    std::string rozchod;   // the issue's line: quantity (empty: no issue)
    std::string przychod;  // the receipt's line: quantity, prices in hundredths, net value
};

// Runs each case from opening to approval and checks the documents, their links in the header and
// the expected stock afterwards.
TEST_F(RemDocTest, DifferencesBecomeIssueAndReceiptLinkedToTheStocktaking)
{
    // An issue cannot take more than the shelf holds: counted 0 of 5 with 3 left gives 3. For the
    // surplus, 17 / 7 is rounded to 2.4286 before it is multiplied by 2, hence 4.8572 and not
    // 4.8571; the unit price is kept as 243 hundredths.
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
        // The cases share one database, and the counts of document headers below expect at most
        // one, so each case starts from empty tables. Lines are deleted before their headers.
        exec(QStringLiteral("delete from remstanpoliczony; delete from remstanewid; delete from remnagl;"
                            " delete from pozdokrozch; delete from poztrpozmag; delete from poztrsprz;"
                            " delete from nagldokrozch; delete from pozdokprzych; delete from nagldokprzych;"
                            " delete from pozmag; delete from kodkreskowy; delete from poztow"));
        const qint32 towar = artykul("Woda", "5901");
        const qint32 partia = naPolce(towar, "5");
        // An earlier, closed stocktaking with a count at price 100. If it leaked into the weighted
        // price, the surplus case would get (17 + 100) / 8 instead of 17 / 7.
        const qint32 stary = otworz(0);
        policz(stary, towar, "1", "100");
        m_rem->StopRemanent(stary);
        const qint32 nagl = otworz(1);
        for (const auto &[ilosc, cena] : p.liczenia)
            policz(nagl, towar, ilosc, cena);
        // Written straight into the batch after opening, so the expected quantity stays 5 while
        // the shelf says otherwise.
        exec(QStringLiteral("update pozmag set ilosc = %1 where id = %2").arg(QString::fromLatin1(p.stan)).arg(partia));
        // Read before approval, to be compared once the documents have moved the stock.
        const std::string oczekiwaneDawniej = oczekiwane(nagl);

        TRemDoc doc = dokumenty();
        ASSERT_NO_THROW(doc.ZatwierdzRemanent(*m_rem, nagl));

        // The header's fields are part of the condition, so a wrong type, user or state yields no
        // row and fails the cases that expect a quantity.
        EXPECT_EQ(rows(QStringLiteral("select p.ilosc from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid"
                                      " where n.typdok = 18 and n.typtransakcji = 'MN' and n.nrkartakierowca = 'I'"
                                      " and n.kodkoszt = 'I' and n.standokumentu = 16 and n.uzytkownikid = 5"
                                      " and n.kasaid = 1 and n.id = %1")
                           .arg(doc.RozchDokID())),
                  p.rozchod);
        // The join with pozmag also demands that the receipt line has put a batch into warehouse
        // 2.
        EXPECT_EQ(rows(QStringLiteral("select p.iloscsprz, p.cenajed, p.cenasprzed, p.zakupnetto from pozdokprzych p"
                                      " join nagldokprzych n on n.id = p.nagldokprzychid"
                                      " join pozmag m on m.pozdokprzychid = p.id and m.magazynid = 2"
                                      " where n.typdok = 19 and n.typtransakcji = 'MP' and n.transdesc = 'I'"
                                      " and n.kontrahid = 0 and n.uzytkownikid = 5 and n.id = %1")
                           .arg(doc.PrzychDokID())),
                  p.przychod);
        // A document that should not exist would slip through the queries above, because they look
        // only for the id the object reports; counting the tables closes that gap.
        EXPECT_EQ(rows("select count(*) from nagldokrozch"), p.rozchod.empty() ? "0" : "1");
        EXPECT_EQ(rows("select count(*) from nagldokprzych"), p.przychod.empty() ? "0" : "1");
        // The header text is state, issue id, receipt id. State 2 is closed, and a document that
        // was not needed leaves 0.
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
    // The only call that does anything. It throws a plain standard exception, so the test also
    // sees that foreign errors are turned into ERemDoc.
    void PrzyjmijDostawe() override { throw std::runtime_error("brak miejsca"); }
    void CloseQuery() override {}
};

TEST_F(RemDocTest, FailingDocumentBooksNothingAndLeavesTheStocktakingOpen)
{
    const qint32 brak = artykul("Woda", "5901");
    const qint32 nadwyzka = artykul("Sok", "5902");
    naPolce(brak, "5");
    naPolce(nadwyzka, "1");
    const qint32 nagl = otworz(1);
    // Counted 1 of 5 calls for an issue and 4 of 1 for a receipt; both are needed, as the refusal
    // has to strike when the issue is already written.
    policz(nagl, brak, "1", "2");
    policz(nagl, nadwyzka, "4", "2");

    // The factory replaces the receipt writer and ignores the connection it is given.
    TRemDoc doc = dokumenty([](const QSqlDatabase &) { return std::make_unique<OdmowaPrzychodu>(); });
    try {
        doc.ZatwierdzRemanent(*m_rem, nagl);
        FAIL() << "no refusal";
    } catch (const ERemDoc &e) {
        // The cause is appended directly to the program's own sentence, with no blank between
        // them.
        EXPECT_EQ(e.text(), QStringLiteral("Błąd zapisu dokumentów inwentaryzacyjnych.brak miejsca"));
    }
    // State 1 with both links 0: closing, links and issue are undone together.
    EXPECT_EQ(naglowek(nagl), "1 0 0");
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(rows("select count(*) from pozdokrozch"), "0");
    // The 5 and 1 pieces from the start, so the stock taken by the issue is back on the shelf.
    EXPECT_EQ(rows("select sum(ilosc) from pozmag"), "6.0000");
    EXPECT_TRUE(m_rem->CzyRemanentOtwartyDoEdycji(nagl));
}

TEST_F(RemDocTest, TitleCountsProcessedItemsEveryHundredAndAtTheEnd)
{
    // 201 is two full hundreds and one more, so the last title can only come from the end of the
    // run, not from the step of a hundred.
    exec(QStringLiteral("insert into poztow (id, nazwa, typpoztow, grupaid, aktywny, vatid)"
                        " select 1000 + i, 'T' || i, 2, 1, 1, 21 from generate_series(1, 201) i"));
    const qint32 nagl = otworz(1);
    // Items need a count to be processed. Quantity 0 for goods without stock leaves no difference,
    // so the run is about the titles alone.
    for (int i = 1; i <= 201; ++i)
        exec(QStringLiteral("insert into remstanpoliczony (id, naglid, poztowid, ilosc, cenazak, cenasprz)"
                            " values (0, %1, %2, 0, 0, 0)").arg(nagl).arg(1000 + i));
    TRemDoc doc = dokumenty();
    // Called directly, without the approval around it, so the stocktaking is not closed first.
    ASSERT_NO_THROW(doc.GenerujDokumentyRoznic(nagl));
    EXPECT_EQ(m_tytuly, QStringList({QStringLiteral("Przetworzone towary: 100"),
                                     QStringLiteral("Przetworzone towary: 200"),
                                     QStringLiteral("Przetworzone towary: 201")}));
}

} // namespace
} // namespace vask::warehouse
