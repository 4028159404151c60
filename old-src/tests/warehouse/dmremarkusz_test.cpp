/*
 * Drives the stocktaking sheet, its lists and its balance through TRem and compares the results as
 * flat text. The fixture opens one stocktaking over stocked goods and books four counts; a test
 * then sets a filter, sort, search or group on m_rem, and arkusz() reopens the query and hands the
 * rows to wiersze(). Those settings stay on m_rem until set again, so a test that changes one of
 * them has to mind what the earlier calls left. The balance test works the other way round: it
 * writes document lines straight into the tables, links them to the header and reopens the three
 * balance lists.
 */
#include "core/ui/vxlquery.h"
#include "warehouse/nonstop/remlisty.h"
#include "warehouse/remfixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace vask::warehouse {
namespace {

// The rows of a list as text: the named columns joined by blanks, rows by
// " | ", NULL as "null".
std::string wiersze(const TVxlQuery &q, const QStringList &kolumny, int rola = Qt::EditRole)
{
    // No rows give an empty string, which is how the tests below express "nothing found". The role
    // decides between stored values (EditRole) and the words shown to the user (DisplayRole).
    QStringList wynik;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList wiersz;
        for (const QString &k : kolumny) {
            const QVariant v = q.data(q.index(r, q.fieldIndex(k)), rola);
            wiersz << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        wynik << wiersz.join(QLatin1Char(' '));
    }
    return wynik.join(QStringLiteral(" | ")).toStdString();
}

// Two articles and a PPN with batches, barcodes and counts: Cola
// (Napoje, 6 in stock, three counts summing to 5), Woda (Napoje, nothing in
// stock, counted 0), Baton (PPN of Slodycze, 3 in stock, not counted); an
// inactive article and a service that the sheet never lists.
class ArkuszTest : public RemTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because db() and m_rem are used from here on.
        RemTest::SetUp();
        test::User anna;
        anna.ID = 5;
        anna.LogName = QStringLiteral("anna");
        // User 5 gives the login "anna" that the sheet shows beside each count.
        test::addUser(db(), anna);
        cola = towar(1, QStringLiteral("Cola"), QStringLiteral("Z1"));
        woda = towar(1, QStringLiteral("Woda"), QStringLiteral("A1"));
        baton = towar(2, QStringLiteral("Baton"), QStringLiteral("K1"), 4);
        towar(1, QStringLiteral("Stary"), QStringLiteral("S1"), 2, false);
        towar(1, QStringLiteral("Mycie"), QStringLiteral("M1"), 8);
        // Three barcodes for one article, but the sheet has one ean column: the latest dated one,
        // 5901, is expected there, and neither the older 111 nor the undated 222 may replace it or
        // multiply the rows.
        kod(cola, "111", QDate(2024, 1, 1));
        kod(cola, "5901", QDate(2024, 2, 1));
        kod(cola, "222", {});
        kod(baton, "777", QDate(2024, 1, 1));
        // Two batches, 4 + 2, make the expected stock of 6.0000; the sheet must add them up and
        // not list Cola once per batch.
        partia(cola, "4");
        partia(cola, "2", 2);
        partia(baton, "3");
        partia(woda, "0");
        // Group 0 stands for all groups, so goods of both groups are on this sheet.
        id = otworz(0);
        // The counts sum to 1 + 2 + 2 = 5 against 6. The zero sale price in Bar and the zero
        // purchase price in Kasa are there for filter modes 6 and 7.
        liczenie(cola, "1", "1", "2", "Sklep");
        liczenie(cola, "2", "3", "0", "Bar");
        liczenie(cola, "2", "0", "5", "Kasa");
        liczenie(woda, "0", "1", "1", "Zaplecze");
        m_rem->SetArkuszSpisowy_RemanentID(id);
    }

    qint32 towar(qint32 grupa, const QString &nazwa, const QString &indeks, qint16 typ = 2, bool aktywny = true)
    {
        test::Goods g;
        g.GrupaId = grupa;
        g.TypPozTow = typ;
        g.Nazwa = nazwa;
        g.IndTow = indeks;
        g.Aktywny = aktywny;
        return test::addGoods(db(), g).ID;
    }

    // TableID 2 ties the code to an article. The date is written by a separate update, and only
    // when valid, so a code given {} keeps whatever addCode stored.
    void kod(qint32 towarID, const char *kod, const QDate &data)
    {
        test::Code c;
        c.TableID = 2;
        c.RecID = towarID;
        c.KodKresk = QString::fromLatin1(kod);
        const qint32 kodID = test::addCode(db(), c).ID;
        if (data.isValid())
            exec(QStringLiteral("update kodkreskowy set data = '%1' where id = %2").arg(data.toString(Qt::ISODate)).arg(kodID));
    }

    // Books one count into the fixture's stocktaking; calling it again for the same article adds a
    // further entry and does not replace the first.
    void liczenie(qint32 towarID, const char *ilosc, const char *zak, const char *sprz, const char *strefa)
    {
        m_rem->AddIloscPoliczonaByPozTowID(towarID, 2, QStringLiteral("wpis"), Q(ilosc), Q(zak), Q(sprz),
                                           QString::fromLatin1(strefa), id);
    }

    // Reopens the sheet with the settings now on m_rem and returns its rows, so each call sees the
    // latest filter and order. EXPECT is used because a gtest ASSERT cannot leave a function that
    // returns a value.
    std::string arkusz(const QStringList &kolumny = {QStringLiteral("poztownazwa"), QStringLiteral("stanpoliczony")})
    {
        EXPECT_TRUE(m_rem->ArkuszSpisowySortujSzukaj()) << m_rem->oqRemStanPoliczonyEwid()->lastDbError().message.toStdString();
        TVxlQuery &q = *m_rem->oqRemStanPoliczonyEwid();
        return wiersze(q, kolumny);
    }

    qint32 cola = 0, woda = 0, baton = 0, id = 0;
};

// Sum and difference belong to the article and repeat on each of its rows, while quantity, prices,
// workstation, login and zone belong to the count. The value is the absolute difference times that
// count's purchase price: in Bar 1 x 3 = 3.0000, not 2 x 3. Baton has no count, so its quantity
// and prices read 0 while the sum, the difference and the value stay null.
TEST_F(ArkuszTest, SheetListsEveryArticleOncePerCount)
{
    EXPECT_EQ(arkusz({"poztownazwa", "indtow", "grupanazwa", "ean", "stanewid", "stanpoliczony", "policzonasuma",
                      "roznicabzw", "wartosczakup", "cenazak", "cenasprz", "workstationid", "login", "strefa",
                      "poztowtyp"}),
              "Baton K1 Slodycze 777 3.0000 0.0000 null null null 0.0000 0.0000 null null null 4 | "
              "Cola Z1 Napoje 5901 6.0000 1.0000 5.0000 1.0000 1.0000 1.0000 2.0000 3 anna Sklep 2 | "
              "Cola Z1 Napoje 5901 6.0000 2.0000 5.0000 1.0000 3.0000 3.0000 0.0000 3 anna Bar 2 | "
              "Cola Z1 Napoje 5901 6.0000 2.0000 5.0000 1.0000 0.0000 0.0000 5.0000 3 anna Kasa 2 | "
              "Woda A1 Napoje null 0.0000 0.0000 0.0000 0.0000 0.0000 1.0000 1.0000 3 anna Zaplecze 2");
    // Baton sorts first, so the text begins with its id and then its count id. The 0 there says
    // that no count entry stands behind the row.
    const std::string ids = arkusz({"poztowid", "stanpoliczonyid"});
    EXPECT_EQ(ids.substr(0, std::to_string(baton).size() + 2), std::to_string(baton) + " 0");
    // Listing Baton must not create a count for it: the table still holds the three of Cola and
    // the one of Woda.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from remstanpoliczony where naglid = %1").arg(id)), "4");
}

TEST_F(ArkuszTest, ExtraFiltersNarrowTheSheet)
{
    // Modes 2 to 4 part the two kinds of zero: 2 lists both, 3 only Baton, which was never
    // counted, and 4 only Woda, which was counted as 0. The numbers 8 and 42 act like 0 and filter
    // nothing.
    const struct
    {
        int mode;
        const char *wiersze;
    } przypadki[] = {
        {0, "Baton 0.0000 | Cola 1.0000 | Cola 2.0000 | Cola 2.0000 | Woda 0.0000"},
        {1, "Cola 1.0000 | Cola 2.0000 | Cola 2.0000"},
        {2, "Baton 0.0000 | Woda 0.0000"},
        {3, "Baton 0.0000"},
        {4, "Woda 0.0000"},
        {5, "Cola 1.0000 | Cola 2.0000 | Cola 2.0000"},
        {6, "Cola 2.0000"},
        {7, "Cola 2.0000"},
        {8, "Baton 0.0000 | Cola 1.0000 | Cola 2.0000 | Cola 2.0000 | Woda 0.0000"},
        {42, "Baton 0.0000 | Cola 1.0000 | Cola 2.0000 | Cola 2.0000 | Woda 0.0000"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.mode);
        m_rem->SetArkuszSpisowy_FilterMode(c.mode);
        EXPECT_EQ(arkusz(), c.wiersze);
    }
    // Modes 6 and 7 both leave "Cola 2.0000", so only the zone tells which count was kept: Bar has
    // sale price 0, Kasa purchase price 0.
    m_rem->SetArkuszSpisowy_FilterMode(6);
    EXPECT_EQ(arkusz({"strefa"}), "Bar");
    m_rem->SetArkuszSpisowy_FilterMode(7);
    EXPECT_EQ(arkusz({"strefa"}), "Kasa");
}

// Each sort mode orders the sheet by its own column, either way; values
// compared as numbers or texts, NULLs last ascending and first descending.
TEST_F(ArkuszTest, SortModesOrderByTheirColumn)
{
    // The flag says whether the column is compared as a number. Modes 0 and 99 fall back to the
    // article name.
    const struct
    {
        int mode;
        const char *kolumna;
        bool liczba;
    } przypadki[] = {
        {1, "poztownazwa", false}, {2, "grupanazwa", false}, {3, "ean", false},       {4, "stanpoliczony", true},
        {5, "cenazak", true},      {6, "cenasprz", true},    {7, "login", false},     {8, "strefa", false},
        {9, "stanewid", true},     {10, "roznicabzw", true}, {11, "policzonasuma", true}, {12, "indtow", false},
        {13, "wartosczakup", true}, {0, "poztownazwa", false}, {99, "poztownazwa", false},
    };
    // Returns -1, 0 or 1 for ascending order. A null counts as greater than any value and equal to
    // another null, which puts nulls last ascending and, with the sign read the other way, first
    // descending.
    const auto porownaj = [](const QVariant &a, const QVariant &b, bool liczba) {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? 1 : -1);
        if (liczba) {
            // Parsed as amounts, since as text "10.0000" would come before "9.0000". The
            // dereference needs a valid decimal, so nulls must have been dealt with above.
            const Currency x = *Currency::fromDecimalString(a.toString()), y = *Currency::fromDecimalString(b.toString());
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return a.toString().compare(b.toString());
    };
    for (const auto &c : przypadki) {
        for (const bool rosnaco : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.mode << (rosnaco ? " asc" : " desc"));
            m_rem->SetArkuszSpisowy_SortMode(c.mode);
            m_rem->SetArkuszSpisowy_SortAsc(rosnaco);
            // This call reopens the sheet under the new mode; the rows read below are the ones it
            // loaded.
            const std::string widok = arkusz({QString::fromLatin1(c.kolumna)});
            const TVxlQuery &q = *m_rem->oqRemStanPoliczonyEwid();
            // With an empty sheet the loop below would compare nothing and pass.
            ASSERT_EQ(q.rowCount(), 5);
            const int k = q.fieldIndex(QString::fromLatin1(c.kolumna));
            for (int r = 1; r < q.rowCount(); ++r) {
                // Neighbours may be equal, as the two counts of 2.0000 are, so ties pass in both
                // directions.
                const int w = porownaj(q.data(q.index(r - 1, k), Qt::EditRole), q.data(q.index(r, k), Qt::EditRole), c.liczba);
                EXPECT_TRUE(rosnaco ? w <= 0 : w >= 0) << widok;
            }
        }
    }
}

TEST_F(ArkuszTest, SearchMatchesTheWordsInOrderInNameBarcodeAndIndex)
{
    EXPECT_EQ(TRem::WzorzecSzukania(QStringLiteral("a b")), QStringLiteral("%a%b%"));
    // The searched text is name, barcode, index. "co 59" becomes %co%59% and fits Cola followed by
    // 5901, while "59 co" asks for the reverse order and finds nothing. Woda has no barcode and
    // must still be found by "ODA": a null barcode may not void the whole text.
    const struct
    {
        const char *tekst;
        const char *wiersze;
    } przypadki[] = {
        {"co 59", "Cola 1.0000 | Cola 2.0000 | Cola 2.0000"},
        {"59 co", ""},
        {"ODA", "Woda 0.0000"},
        {"k1", "Baton 0.0000"},
        {"77", "Baton 0.0000"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.tekst);
        m_rem->SetArkuszSpisowy_SzukajTxt(QString::fromLatin1(c.tekst));
        EXPECT_EQ(arkusz(), c.wiersze);
    }
    // With an extra filter both hold.
    m_rem->SetArkuszSpisowy_SzukajTxt(QStringLiteral("o"));
    // Baton, Cola and Woda all contain an "o", so it is the filter that drops Cola here.
    m_rem->SetArkuszSpisowy_FilterMode(2);
    EXPECT_EQ(arkusz(), "Baton 0.0000 | Woda 0.0000");
}

// The group filter takes the name as the chooser lists it (trimmed), in
// any case, and as a bound value: a quote in it is only a character.
TEST_F(ArkuszTest, GroupNameFilterIsTrimmedBoundAndCaseBlind)
{
    exec(QStringLiteral("update grupypoztow set nazwa = 'Napoje ' where id = 1"));
    // An empty name switches the group filter off; it does not look for a group without a name.
    const struct
    {
        const char *grupa;
        const char *wiersze;
    } przypadki[] = {
        {"napoje", "Cola 1.0000 | Cola 2.0000 | Cola 2.0000 | Woda 0.0000"},
        {"SLODYCZE", "Baton 0.0000"},
        {"x' or '1' = '1", ""},
        {"", "Baton 0.0000 | Cola 1.0000 | Cola 2.0000 | Cola 2.0000 | Woda 0.0000"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.grupa);
        m_rem->SetArkuszSpisowy_FilterGrupy(QString::fromLatin1(c.grupa));
        EXPECT_EQ(arkusz(), c.wiersze);
    }
}

TEST_F(ArkuszTest, StocktakingOfAGroupListsItsGoodsOnly)
{
    // The stocktaking of all groups is closed before one for group 2 is opened.
    m_rem->StopRemanent(id);
    const qint32 slodycze = otworz(2);
    // Group and stocktaking are two separate settings and are changed together, here and when
    // going back to the first one.
    m_rem->SetArkuszSpisowy_GrupaID(2);
    m_rem->SetArkuszSpisowy_RemanentID(slodycze);
    EXPECT_EQ(arkusz({"poztownazwa", "stanewid", "stanpoliczony"}), "Baton 3.0000 0.0000");
    // The closed one keeps its sheet.
    m_rem->SetArkuszSpisowy_GrupaID(0);
    m_rem->SetArkuszSpisowy_RemanentID(id);
    EXPECT_EQ(arkusz({"poztownazwa", "stanewid"}),
              "Baton 3.0000 | Cola 6.0000 | Cola 6.0000 | Cola 6.0000 | Woda 0.0000");
}

// The controls wait while the sheet is reopened, and are given back also
// when the query fails.
TEST_F(ArkuszTest, ReopeningIsAnnouncedAndEndedAlsoOnFailure)
{
    QList<bool> sygnaly;
    // Without a receiver object Qt calls the lambda directly on emission, so the list keeps the
    // exact order of the signals.
    QObject::connect(m_rem.get(), &TRem::ArkuszSpisowyBlokada, [&](bool b) { sygnaly << b; });
    EXPECT_TRUE(m_rem->ArkuszSpisowySortujSzukaj());
    // With its table renamed the query must fail; the second pair of true and false in the list
    // comes from that attempt.
    exec(QStringLiteral("alter table remstanpoliczony rename to remstanpoliczony_x"));
    EXPECT_FALSE(m_rem->ArkuszSpisowySortujSzukaj());
    EXPECT_EQ(sygnaly, QList<bool>({true, false, true, false}));
}

TEST_F(ArkuszTest, SessionMovesEveryListAndAnEmptyOneIsIgnored)
{
    const QSqlDatabase inna = database().openConnection(QStringLiteral("inna"));
    // The pointers are taken before the session changes; the last check compares one of them
    // again, as a holder of a list must not be left with a replaced object.
    TVxlQuery *listy[] = {m_rem->oqRemanent(), m_rem->oqGrupa(), m_rem->oqRemPlikNagl(), m_rem->oqRemPlikPozByNaglID(),
                          m_rem->oqRemStanPoliczonyEwid()};
    m_rem->SetSession(inna);
    // An invalid connection must not overwrite the good one set just before.
    m_rem->SetSession(QSqlDatabase());
    EXPECT_EQ(m_rem->GetSession().connectionName(), QStringLiteral("inna"));
    for (TVxlQuery *q : listy)
        EXPECT_EQ(q->Session().connectionName(), QStringLiteral("inna"));
    EXPECT_EQ(m_rem->oqRemanent(), listy[0]);
}

TEST_F(ArkuszTest, ListsShowStatesAndTheEmptyGroupInWords)
{
    m_rem->StopRemanent(id);
    m_rem->StartRemanent(1);
    // Alkohole is inactive and must be missing from the group list; Chemia is active and takes its
    // place by name.
    exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny) values (3, 'Alkohole', 0), (4, 'Chemia', 1)"));

    TRemLista &remanenty = *m_rem->oqRemanent();
    ASSERT_TRUE(remanenty.Open());
    EXPECT_EQ(wiersze(remanenty, {"lp", "stan", "grupanazwa"}, Qt::DisplayRole),
              "1 Otwarty Napoje | 2 Zamknięty Wszystkie grupy");
    // The same rows under EditRole keep the numbers: state 1 is open, 2 closed, and group 0 is
    // what the display calls "Wszystkie grupy".
    EXPECT_EQ(wiersze(remanenty, {"lp", "stan", "grupaid", "uzytkownikid"}), "1 1 1 5 | 2 2 0 5");
    EXPECT_FALSE(remanenty.flags(remanenty.index(0, remanenty.fieldIndex(QStringLiteral("stan")))) & Qt::ItemIsEditable);

    ASSERT_TRUE(m_rem->oqGrupa()->Open());
    EXPECT_EQ(wiersze(*m_rem->oqGrupa(), {"nazwa"}), "Chemia | Napoje | Slodycze");

    // A header made this way has state 0. It is shown as "Użyty" just like state 2, since only
    // state 1 reads "Nowy".
    const qint32 nowy = m_rem->AddNaglToPoczekalnia(QStringLiteral("zero.txt"));
    exec(QStringLiteral("insert into rempliknagl (id, data, stan, nazwa) values"
                        " (0, '2024-01-01', 1, 'styczen.txt'), (0, '2024-02-01', 1, 'luty.txt'),"
                        " (0, '2024-03-01', 2, 'marzec.txt')"));
    TRemLista &pliki = *m_rem->oqRemPlikNagl();
    // Files are ordered by state and, within a state, newest first: luty.txt comes before
    // styczen.txt.
    ASSERT_TRUE(pliki.Open());
    EXPECT_EQ(wiersze(pliki, {"nazwa", "stan"}, Qt::DisplayRole),
              "zero.txt Użyty | luty.txt Nowy | styczen.txt Nowy | marzec.txt Użyty");
    // The list is editable in its state: the row stays on its file.
    ASSERT_TRUE(pliki.setData(pliki.index(1, pliki.fieldIndex(QStringLiteral("stan"))), 2));
    // The zero.txt file is not among these: it is stored with state 0 although it shows the same
    // word as state 2.
    EXPECT_EQ(rows("select nazwa from rempliknagl where stan = 2 order by nazwa"), "luty.txt | marzec.txt");
    EXPECT_EQ(pliki.data(pliki.index(pliki.currentRow(), pliki.fieldIndex(QStringLiteral("nazwa")))).toString(),
              QStringLiteral("luty.txt"));
    // Only the state may be edited; a write to the name is refused and the stored name stays.
    EXPECT_FALSE(pliki.setData(pliki.index(0, pliki.fieldIndex(QStringLiteral("nazwa"))), QStringLiteral("x")));
    EXPECT_EQ(rows(QStringLiteral("select nazwa from rempliknagl where id = %1").arg(nowy)), "zero.txt");
}

// The balance of the same stocktaking, closed with a surplus receipt (77)
// and a shortage issue (88) whose one line took from two batches.
TEST_F(ArkuszTest, BalanceListsItemsTheReceiptAndEachBatchOfTheIssue)
{
    exec(QStringLiteral("update grupypoztow set nazwa = 'Napoje ' where id = 1"));
    const qint32 stary = std::stoi(rows("select id from poztow where nazwa = 'Stary'"));
    // Blanks and an equals sign go into the name to show that the balance lists it cleaned, as
    // "Stary".
    exec(QStringLiteral("update poztow set nazwa = ' St=ary ' where id = %1").arg(stary));
    // Open, the stocktaking has no documents (0): lines of documents 0 stay out.
    test::Batch inna;
    inna.PozTowId = cola;
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, zakupnetto)"
                        " values (0, 0, %1, 1, 1, 1)").arg(cola));
    test::SalesPosition bezDokumentu;
    bezDokumentu.PozTransakcID = 501;
    bezDokumentu.PozTowID = cola;
    test::addSalesPosition(db(), bezDokumentu);
    exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (3, %1, 501, 1)")
             .arg(test::addBatch(db(), inna).ID));
    ASSERT_TRUE(m_rem->OtworzBilanse(id));
    EXPECT_EQ(m_rem->oqBilansPrzychodow()->rowCount() + m_rem->oqBilansRozchodow()->rowCount(), 0);
    // The average prices are plain means over the counts, not weighted by quantity: (1 + 3 + 0) /
    // 3 = 1.33 and (2 + 0 + 5) / 3 = 2.33, where weighting would give 1.40 and 2.40. The
    // difference of -1 times these gives the two balances. Uncounted Baton has difference 0 and no
    // prices.
    EXPECT_EQ(wiersze(*m_rem->oqBilansKompletny(),
                      {"poztownazwa", "grupanazwa", "ean", "stanewid", "policzonasuma", "roznica", "cenazaksrednia",
                       "cenasprzsrednia", "bilanszakup", "bilanssprzedaz"}),
              "Baton Slodycze 777 3.0000 null 0.0000 null null null null | "
              "Cola Napoje 5901 6.0000 5.0000 -1.0000 1.33 2.33 -1.33 -2.33 | "
              "Woda Napoje null 0.0000 0.0000 0.0000 1.00 1.00 0.00 0.00");

    // Sale prices are stored in hundredths and net value for the whole line: Cola costs 3 / 2 =
    // 1.5000 and sells at 250 / 100 = 2.5000, so 2 pieces give 3.0000 and 5.00.
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, zakupnetto, cenasprzed)"
                        " values (0, 77, %1, 2, 2, 3, 250), (0, 77, %2, 1, 1, 1, 100)")
             .arg(cola)
             .arg(stary));
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz, zakupnetto,"
                        " cenajed) values (9001, 5, %1, 4, 4, 4, 8, 200), (9002, 5, %1, 1, 4, 0, 9, 1000)")
             .arg(cola));
    test::Batch b;
    b.PozTowId = cola;
    b.PozDokPrzychId = 9001;
    const qint32 b1 = test::addBatch(db(), b).ID;
    b.PozDokPrzychId = 9002;
    const qint32 b2 = test::addBatch(db(), b).ID;
    test::SalesPosition l;
    l.NaglDokRozchID = 88;
    l.PozTransakcID = 500;
    l.PozTowID = cola;
    l.CenaJed = 300;
    test::addSalesPosition(db(), l);
    // One issue line of 1.5 pieces is split over both batches, so the balance needs a row per
    // batch, each with its own purchase price.
    exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (1, %1, 500, 1), (2, %2, 500, 0.5)")
             .arg(b1)
             .arg(b2));
    m_rem->StopRemanent(id);
    // The header's two links choose the lines: until they are set, the lines of 77 and 88 belong
    // to no balance of this stocktaking.
    exec(QStringLiteral("update remnagl set przychdokid = 77, rozchdokid = 88 where id = %1").arg(id));

    ASSERT_TRUE(m_rem->OtworzBilanse(id));
    // Stary is inactive and was never on the sheet, so its expected stock and count are null, yet
    // its receipt line is listed.
    EXPECT_EQ(wiersze(*m_rem->oqBilansPrzychodow(),
                      {"poztownazwa", "stanewid", "policzonasuma", "iloscprzychod", "cenazak", "cenasprz", "bilanszakup",
                       "bilanssprzedaz"}),
              "Cola 6.0000 5.0000 2.0000 1.5000 2.5000 3.0000 5.00 | Stary null null 1.0000 1.0000 1.0000 1.0000 1.00");
    // Quantities of an issue are negative and carry the sign into the balances: -0.5 x 2.5 =
    // -1.2500 and -0.5 x 3 = -1.5000.
    EXPECT_EQ(wiersze(*m_rem->oqBilansRozchodow(),
                      {"poztownazwa", "indeks", "ean", "stanewid", "iloscrozchod", "cenazak", "cenasprz", "bilanszakup",
                       "bilanssprzedaz"}),
              "Cola Z1 5901 6.0000 -1.0000 2.0000 3.0000 -2.0000 -3.0000 | "
              "Cola Z1 5901 6.0000 -0.5000 2.5000 3.0000 -1.2500 -1.5000");
}

} // namespace
} // namespace vask::warehouse
