// The classic stocktaking: opening with book quantities and prices, the
// close into the shortage issue and the surplus receipt in one transaction,
// the sheet's filters and search, line edits, the bulk operations and the
// resolution of unknown barcodes.

#include "remanentfixture.h"

#include "db/sql/transaction.h"
#include "support/allrows.h"

namespace vask::warehouse {
namespace {

using remtest::RemanentTest;
using remtest::W;
using vask::test::C;

// Cola gets two receipts so that the choice between them shows: the first would give 30.00 / 12 =
// 2.50 per piece, the newer one gives the expected 2.40. Its pack size of 0 must not be divided
// by. The empty chocolate batch at 6.10 is passed over for the catalogue's 6.00.
TEST_F(RemanentTest, OpeningWritesOneLinePerGoodsWithBookQuantityAndPrices)
{
    partia(100, 10, "3", 0, 1);      // oldest in stock, no price: the catalogue's
    partia(101, 10, "5", 470, 2);
    partia(102, 12, "0", 610, 1);    // empty: the first batch with stock is none
    dostawa(1, 10, 1, "3000", "1", "12");   // a pack of 12 at 30.00
    dostawa(2, 10, 3, "240", "1", "0");     // the newest: per sales unit already
    dostawa(3, 12, 1, "1000", "2", "4");
    const qint32 nagl = otworz();
    ASSERT_GT(nagl, 0) << widok.pokazane.join(QLatin1Char('|')).toStdString();
    // Cola: one line for three codes, its own barcode, 8 in stock; water has
    // no own barcode, so its first code; chocolate from its only receipt
    // (10.00 x 2 / 4); no receipts: 0; no batches: the catalogue price.
    EXPECT_EQ(linie(nagl), "10 5900001 8.0000 null 0 0.0000 240.0000"
                           " | 11 5901111 0.0000 null 0 200.0000 0.0000"
                           " | 12 5900012 0.0000 null 0 600.0000 500.0000");
    EXPECT_EQ(rows(QStringLiteral("select status, grupaid, data from naglrem")), "0 0 2024-03-05T10:00:00.000");
}

// The empty group is tried first, while nothing is open, because otherwise the other refusal would
// come up instead.
TEST_F(RemanentTest, OpeningIsRefusedWhileOneIsOpenAndForAGroupWithoutGoods)
{
    exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny) values (3, 'Puste', 1)"));
    EXPECT_EQ(otworz(3), 0);
    EXPECT_EQ(widok.pokazane,
              QStringList{QStringLiteral("Ta grupa nie zawiera produktów, dla których można przeprowadzić remanent!")});
    const qint32 pierwszy = otworz(1);
    ASSERT_GT(pierwszy, 0);
    // Group 0 takes in the goods of all groups, 1 is the one already open, and 2 has no goods in
    // common with it. All three are refused alike: one open stocktaking blocks any other.
    for (qint32 grupa : {0, 1, 2}) {
        SCOPED_TRACE(grupa);
        widok.pokazane.clear();
        EXPECT_EQ(otworz(grupa), 0);
        EXPECT_EQ(widok.pokazane, QStringList{QStringLiteral("Zakończ inny otwarty remanent przed rozpoczęciem kolejnego")});
    }
    EXPECT_EQ(rows(QStringLiteral("select count(*) from naglrem")), "1");
    // Still the two lines of group 1, so the refused attempts added none.
    EXPECT_EQ(rows(QStringLiteral("select poztowid from pozrem order by 1")), "10 | 11");
}

TEST_F(RemanentTest, AFailureWhileTheLinesAreWrittenLeavesNoHeader)
{
    // A line the table refuses (a barcode longer than its column) fails the
    // opening after the header and the first line were written.
    exec(QStringLiteral("delete from kodkreskowy where kodkresk = '5901112';"
                        "update kodkreskowy set kodkresk = repeat('9', 40) where kodkresk = '5901111'"));
    // The water's other code was deleted so that the 40-digit one is taken for its line. The
    // cola's line comes before it, so there is already something to undo.
    EXPECT_EQ(otworz(), 0);
    EXPECT_EQ(widok.pokazane.value(0), QStringLiteral("Nie udało się dodać remanentu!"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from naglrem")), "0");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozrem")), "0");
}

// Each case leaves the sheet in a state the close must refuse, and checks the message, the product
// the view was pointed at and that the stocktaking stays open.
TEST_F(RemanentTest, TheCloseIsRefusedUntilTheCountIsAgreedAndPriced)
{
    struct Przypadek
    {
        const char *nazwa;
        // Gets the fixture as an argument, as the lambdas capture nothing and call its helpers
        // through it.
        std::function<void(RemanentTest &, qint32)> przygotuj;
        QString komunikat;
        // Empty where the message is not about a single product.
        QString pozycja;
    };
    // The cola has 4 on the books and the water 0. In the first case the count of 4 makes no
    // difference and is still refused, because agreement is asked of every counted line. The two
    // mixed cases swap the faults between cola and water, so the message must follow the order of
    // the lines and not a fixed order of checks.
    const Przypadek przypadki[] = {
        {"counted, not agreed, no difference", [](RemanentTest &t, qint32 n) { t.policz(n, 10, "4", 0); },
         QStringLiteral("Aby zamknąć remanent należy najpierw uzgodnić wszystkie policzone produkty!"), {}},
        {"surplus without a price",
         [](RemanentTest &t, qint32 n) {
             t.policz(n, 10, "4");
             t.policz(n, 11, "2");
             t.exec(QStringLiteral("update pozrem set cenajed = 0 where poztowid = 11"));
         },
         QStringLiteral("Nie można zamknąć remanentu bez podania ceny sprzedazy dla produktu Woda !"),
         QStringLiteral("Woda")},
        // The first line of the sheet that stops the close decides the message.
        {"an unagreed count before a surplus without a price",
         [](RemanentTest &t, qint32 n) {
             t.policz(n, 10, "4", 0);
             t.policz(n, 11, "2");
             t.exec(QStringLiteral("update pozrem set cenajed = 0 where poztowid = 11"));
         },
         QStringLiteral("Aby zamknąć remanent należy najpierw uzgodnić wszystkie policzone produkty!"), {}},
        {"a surplus without a price before an unagreed count",
         [](RemanentTest &t, qint32 n) {
             t.policz(n, 10, "5");
             t.policz(n, 11, "2", 0);
             t.exec(QStringLiteral("update pozrem set cenajed = 0 where poztowid = 10"));
         },
         QStringLiteral("Nie można zamknąć remanentu bez podania ceny sprzedazy dla produktu Coca-Cola 0,5l !"),
         QStringLiteral("Coca-Cola 0,5l")},
        {"uncounted with a negative book quantity and no price",
         [](RemanentTest &t, qint32 n) {
             // With no count and -1 on the books the line stands 1 above its book quantity, so it
             // needs a price like a counted surplus.
             t.exec(QStringLiteral("update pozrem set iloscewid = -1, cenajed = 0 where naglremid = %1 and poztowid = 11")
                        .arg(n));
         },
         QStringLiteral("Nie można zamknąć remanentu bez podania ceny sprzedazy dla produktu Woda !"),
         QStringLiteral("Woda")},
    };
    partia(100, 10, "4", 450, 1);
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The previous case leaves its stocktaking open, and otworz would be refused while it
        // exists.
        exec(QStringLiteral("delete from naglrem"));
        const qint32 nagl = otworz(1);
        ASSERT_GT(nagl, 0);
        c.przygotuj(*this, nagl);
        // Opening may have written to the view as well; what is compared below must come from the
        // close alone.
        widok.pokazane.clear();
        widok.pozycja.clear();
        EXPECT_FALSE(rem->ZamknijRemanent(nagl));
        EXPECT_EQ(widok.pokazane, QStringList{c.komunikat});
        EXPECT_EQ(widok.pozycja, c.pozycja);
        EXPECT_EQ(rows(QStringLiteral("select status from naglrem")), "0");
    }
    EXPECT_EQ(rows(QStringLiteral("select count(*) from nagldokrozch")), "0");
}

// Lines without a count are no shortages: the 4 colas on the books stay in stock and no document
// is made. The unknown code has a count of 5, yet it does not count as a counted product.
TEST_F(RemanentTest, UncountedLinesAloneCloseWithoutADocument)
{
    partia(100, 10, "4", 450, 1);
    const qint32 nagl = otworz(1);
    nieznana(nagl, "777", "5");
    ASSERT_TRUE(rem->ZamknijRemanent(nagl));
    // The question differs from the one asked when everything was counted, and so does the
    // operation named in the log.
    EXPECT_EQ(widok.pytania.value(0), QStringLiteral("Nie policzono wszystkich pozycji! Czy mimo to zamknąć remanent?"));
    EXPECT_EQ(rows(QStringLiteral("select status, nagldokrozchid from naglrem")), "1 null");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from nagldokrozch")), "0");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from nagldokprzych")), "0");
    EXPECT_EQ(dziennik, QStringList{QStringLiteral("Remanent ID: %1 | Operacja: Zatwierdź (bez zliczania wszystkich) | "
                                                   "Data: 2024.03.05 10:00:00 | ")
                                        .arg(nagl)});
    // A closed one is final: closing again and the bulk operations refuse it.
    widok.pokazane.clear();
    EXPECT_FALSE(rem->ZamknijRemanent(nagl));
    EXPECT_FALSE(rem->UzgodnijWszystkie(nagl));
    EXPECT_FALSE(rem->WyzerujNiepoliczone(nagl));
    EXPECT_FALSE(rem->UstawStanyNiepoliczonym(nagl));
    EXPECT_EQ(widok.pokazane, QStringList(4, QStringLiteral("Ten remanent jest już zamknięty!")));
    // The unknown code's line has goods id 0 and a count of its own, so it is left out of this
    // check.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozrem where iloscakt is not null and poztowid > 0")), "0");
}

// One line of each kind: cola 5 to 3 is a shortage, water 0 to 4 a surplus, chocolate is even. The
// unknown code with a count of 9 may not appear on either document.
TEST_F(RemanentTest, TheCloseBooksTheShortageIssueAndTheSurplusReceiptTogether)
{
    partia(100, 10, "5", 450, 1);
    partia(101, 12, "1", 600, 1);
    dostawa(1, 11, 1, "120", "1", "1");
    const qint32 nagl = otworz();
    policz(nagl, 10, "3");           // 2 short
    policz(nagl, 11, "4");           // 4 over, at 2.00, bought at 1.20
    policz(nagl, 12, "1");           // even
    nieznana(nagl, "777", "9");      // never on a document
    ASSERT_TRUE(rem->ZamknijRemanent(nagl)) << widok.pokazane.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(widok.pytania.value(0), QStringLiteral("Czy na pewno chcesz zamknąć remanent? Operacji nie można cofnąć!"));
    // The join to naglrem has no condition, which works because there is a single stocktaking. The
    // last column checks that it points to this very issue.
    EXPECT_EQ(rows(QStringLiteral("select n.typdok, n.typtransakcji, n.standokumentu, n.nrkartakierowca, n.kodkoszt,"
                                  " n.kasaid, n.uzytkownikid, p.poztowid, p.ilosc, n.id = r.nagldokrozchid"
                                  " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id, naglrem r")),
              "18 MN 16 I I 2 7 10 2.0000 true");
    // Deliveries are receipts as well, so the type 19 picks out the surplus document. The purchase
    // price of 120 comes from the delivery, the sale price of 200 from the line.
    EXPECT_EQ(rows(QStringLiteral("select n.typdok, n.typtransakcji, n.transdesc, n.standokumentu, p.poztowid, p.ilosc,"
                                  " p.cenajed, p.cenasprzed from nagldokprzych n join pozdokprzych p"
                                  " on p.nagldokprzychid = n.id where n.typdok = 19")),
              "19 MP I 4 11 4.0000 120.0000 200");
    // The water had no batch, so its 4 pieces are a new one; the cola's batch gave up 2.
    EXPECT_EQ(rows(QStringLiteral("select poztowid, sum(ilosc) from pozmag group by poztowid order by 1")),
              "10 3.0000 | 11 4.0000 | 12 1.0000");
    EXPECT_EQ(rows(QStringLiteral("select status from naglrem")), "1");
    EXPECT_EQ(dziennik.size(), 1);
}

// The status must be checked again after the user's answer, because it can change while the
// question is on the screen. Trusting the state read before it would book both documents twice.
TEST_F(RemanentTest, AStocktakingClosedElsewhereMeanwhileIsNotBookedTwice)
{
    partia(100, 10, "5", 450, 1);
    const qint32 nagl = otworz();
    policz(nagl, 10, "3");           // 2 short
    policz(nagl, 11, "4");           // 4 over
    // Counted as 0 with 0 on the books: even, but counted, so no line is left uncounted.
    policz(nagl, 12, "0");
    // Another workstation closes it while this one asks for the confirmation.
    remtest::Widok drugi;
    // The second workstation has its own view, so its questions and messages do not mix with those
    // checked below.
    TdmRemanent inny(db(), drugi, srodowisko());
    // Runs while rem is waiting for its answer, so the whole close of the other one fits between
    // the question and what rem does next.
    widok.wTrakcie = [&] { EXPECT_TRUE(inny.ZamknijRemanent(nagl)) << drugi.pokazane.join(QLatin1Char('|')).toStdString(); };
    EXPECT_FALSE(rem->ZamknijRemanent(nagl));
    EXPECT_EQ(widok.pokazane, QStringList{QStringLiteral("Ten remanent jest już zamknięty!")});
    // One issue and one receipt with one line each. A second booking would show as 2, and the cola
    // would fall to 1 in the next check.
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from nagldokrozch), (select count(*) from pozdokrozch),"
                                  " (select count(*) from nagldokprzych where typdok = 19), (select count(*) from pozdokprzych)")),
              "1 1 1 1");
    EXPECT_EQ(rows(QStringLiteral("select poztowid, sum(ilosc) from pozmag group by poztowid order by 1")),
              "10 3.0000 | 11 4.0000");
    EXPECT_EQ(rows(QStringLiteral("select status, nagldokrozchid = (select id from nagldokrozch) from naglrem")), "1 true");
    EXPECT_EQ(dziennik.size(), 1);
    // One that is gone is asked for again.
    widok.pokazane.clear();
    // No stocktaking has this id, which gives the same message as when none is chosen.
    EXPECT_FALSE(rem->ZamknijRemanent(nagl + 1));
    EXPECT_EQ(widok.pokazane, QStringList{QStringLiteral("Najpierw wybierz remanent!")});
}

// Each document on its own, inside a transaction of the caller: the issue
// is linked to the stocktaking, which stays open.
TEST_F(RemanentTest, EachDocumentOfTheCloseCanBeWrittenOnItsOwn)
{
    partia(100, 10, "5", 450, 1);
    const qint32 nagl = otworz();
    policz(nagl, 10, "3");           // 2 short
    policz(nagl, 11, "4");           // 4 over
    // The two methods are called outside the close here, so the caller opens the transaction first
    // and commits it once both documents are written.
    db::Transaction tx = db::Transaction::begin(db());
    ASSERT_TRUE(modul().UtworzDokumentNiedoborow(nagl));
    ASSERT_TRUE(rem->UtworzDokumentNadwyzek(nagl));
    ASSERT_TRUE(tx.commit());
    // Status 0 next to the linked issue: setting the status belongs to the close, linking the
    // issue to the method that writes it.
    EXPECT_EQ(rows(QStringLiteral("select r.status, n.typdok, p.poztowid, p.ilosc from naglrem r"
                                  " join nagldokrozch n on n.id = r.nagldokrozchid"
                                  " join pozdokrozch p on p.nagldokrozchid = n.id")),
              "0 18 10 2.0000");
    EXPECT_EQ(rows(QStringLiteral("select n.typdok, p.poztowid, p.ilosc from nagldokprzych n"
                                  " join pozdokprzych p on p.nagldokprzychid = n.id")),
              "19 11 4.0000");
}

// The cola's shortage of 2 could be issued and the water's surplus received; the chocolate's
// shortage of 4 cannot, with 1 left in stock. The good lines must disappear along with the failed
// one.
TEST_F(RemanentTest, AShortageLineThatCannotBeIssuedLeavesEverythingUnbooked)
{
    partia(100, 10, "5", 450, 1);
    partia(101, 12, "5", 600, 1);
    const qint32 nagl = otworz();
    policz(nagl, 10, "3");
    policz(nagl, 11, "1");
    // A surplus without a price would stop the close earlier, with a different message.
    exec(QStringLiteral("update pozrem set cenajed = 200 where poztowid = 11"));
    policz(nagl, 12, "1");
    // The chocolate was sold after the opening: its book quantity is more
    // than its stock, so its issue cannot be written.
    exec(QStringLiteral("update pozmag set ilosc = 1 where id = 101"));
    EXPECT_FALSE(rem->ZamknijRemanent(nagl));
    // One message, naming the product by its index, and nothing after it about the whole close.
    EXPECT_EQ(widok.pokazane,
              QStringList{QStringLiteral("Wystąpił błąd podczas dodawania rozchodu dla produktu o Indeksie \"S12\".")});
    EXPECT_EQ(rows(QStringLiteral("select status, nagldokrozchid from naglrem")), "0 null");
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from nagldokrozch), (select count(*) from nagldokprzych)")),
              "0 0");
    // The cola is back at 5. The chocolate's 1 is what the sale left, not an effect of the close.
    EXPECT_EQ(rows(QStringLiteral("select poztowid, sum(ilosc) from pozmag group by poztowid order by 1")),
              "10 5.0000 | 12 1.0000");
    // The log entry belongs to a close that succeeded, so a rolled back one leaves none.
    EXPECT_TRUE(dziennik.isEmpty());
}

// The changed purchase price of 111 and the count of 4 are there to notice a refresh that rebuilds
// the line instead of changing its book quantity.
TEST_F(RemanentTest, RefreshSetsBookQuantitiesAndKeepsTheCount)
{
    partia(100, 10, "5", 450, 1);
    const qint32 nagl = otworz(1);
    policz(nagl, 10, "4");
    exec(QStringLiteral("update pozrem set cenazak = 111 where poztowid = 10"));
    partia(101, 10, "2", 480, 2);
    partia(102, 12, "7", 600, 2);           // another group: no line
    rem->OdswiezStany(nagl);
    // The cola's 7 is 5 + 2 from the new batch. Count, agreement and both prices are as before,
    // and the chocolate, although in stock, gets no line in a stocktaking of group 1.
    EXPECT_EQ(linie(nagl), "10 5900001 7.0000 4.0000 1 450.0000 111.0000 | 11 5901111 0.0000 null 0 200.0000 0.0000");
    // "No" leaves it as it was.
    partia(103, 10, "1", 480, 3);
    widok.nie = true;
    rem->OdswiezStany(nagl);
    // The stock is 8 by now; 7 shows that the refused question stopped the update.
    EXPECT_EQ(rows(QStringLiteral("select iloscewid from pozrem where poztowid = 10")), "7.0000");
}

// One cola short gives an issue at the close. Deleting removes the header and its lines but not
// that issue, whose stock movement has already happened.
TEST_F(RemanentTest, DeletingTakesTheLinesAndLeavesTheDocuments)
{
    partia(100, 10, "5", 450, 1);
    const qint32 nagl = otworz(1);
    policz(nagl, 10, "4");
    ASSERT_TRUE(rem->ZamknijRemanent(nagl));
    ASSERT_TRUE(rem->UsunRemanent(nagl));
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from naglrem), (select count(*) from pozrem),"
                                  " (select count(*) from nagldokrozch)")),
              "0 0 1");
    // Entry 0 is the close. The section keeps the first two parts and leaves out the time; value()
    // gives an empty text if the entry is missing, so the comparison fails without stopping the
    // test.
    EXPECT_EQ(dziennik.value(1).section(QStringLiteral(" | "), 0, 1),
              QStringLiteral("Remanent ID: %1 | Operacja: Usuń").arg(nagl));
    widok.pokazane.clear();
    EXPECT_FALSE(rem->UsunRemanent(0));
    EXPECT_EQ(widok.pokazane, QStringList{QStringLiteral("Najpierw wybierz remanent!")});
}

// Four lines that the filters tell apart: cola counted and even but without a barcode, chocolate
// counted, one short and without a price, water not counted, and an unknown code with a count of
// 2.
TEST_F(RemanentTest, TheSheetFiltersSearchesAndSorts)
{
    partia(100, 10, "5", 450, 1);
    partia(101, 12, "2", 600, 1);
    const qint32 nagl = otworz();
    policz(nagl, 10, "5");                  // counted, no difference
    policz(nagl, 12, "1");                  // counted, one short
    exec(QStringLiteral("update pozrem set cenajed = 0 where poztowid = 12;"
                        "update pozrem set ean = null where poztowid = 10"));
    nieznana(nagl, "777", "2");
    struct Przypadek
    {
        TWidokArkusza widok;
        const char *wiersze;
    };
    using F = TFiltrRem;
    // The unknown line has no product name and shows this text instead. The Nieznane filter spells
    // it with a Polish letter, so its two cases below are written out in full.
    const char *const nieznany = "0 Nie wystepuje w bazie danych!";
    // The unknown line's count of 2 against 0 on the books is not taken as a difference.
    // NieskanIloscDodatnia is empty because the water has 0 on the books. The search ignores case,
    // matches part of a text and takes % as a wildcard. Code 5900003 finds the cola although its
    // line has no barcode, so the product's other codes are searched too. The quote in the group
    // text is part of the searched value and matches nothing. Under Nieznane the search text has
    // no effect.
    const Przypadek przypadki[] = {
        {W(F::Brak), "0 Nie wystepuje w bazie danych! | C10 Coca-Cola 0,5l | W11 Woda | S12 Czekolada"},
        {W(F::RoznicaRozna0), "S12 Czekolada"},
        {W(F::Nieskanowane), "W11 Woda"},
        {W(F::Nieznane), "0 Nie występuje w bazie danych!"},
        {W(F::NieskanIloscDodatnia), ""},
        {W(F::BezEANIloscDodatnia), "C10 Coca-Cola 0,5l"},
        {W(F::Policzone), "0 Nie wystepuje w bazie danych! | C10 Coca-Cola 0,5l | S12 Czekolada"},
        {W(F::PoliczoneBezCeny), "0 Nie wystepuje w bazie danych! | S12 Czekolada"},
        {W(F::Brak, QStringLiteral("cola"), TPoleSzukania::Nazwa), "C10 Coca-Cola 0,5l"},
        {W(F::Brak, QStringLiteral("S%"), TPoleSzukania::Indeks), "S12 Czekolada"},
        {W(F::Brak, QStringLiteral("5900003"), TPoleSzukania::EAN), "C10 Coca-Cola 0,5l"},
        {W(F::Brak, QStringLiteral("77"), TPoleSzukania::EAN), nieznany},
        {W(F::Brak, QStringLiteral("123456"), TPoleSzukania::EAN), ""},
        {W(F::Brak, QStringLiteral("słod' or 1=1 --"), TPoleSzukania::Grupa), ""},
        {W(F::Brak, QStringLiteral("slod"), TPoleSzukania::Grupa), "S12 Czekolada"},
        {W(F::Nieznane, QStringLiteral("zzz"), TPoleSzukania::Nazwa), "0 Nie występuje w bazie danych!"},
        {W(F::Brak, {}, TPoleSzukania::Nazwa, TSortRem::Roznicy),
         "S12 Czekolada | C10 Coca-Cola 0,5l | 0 Nie wystepuje w bazie danych! | W11 Woda"},
    };
    for (const Przypadek &c : przypadki) {
        // Filter, field and sort packed into one number, for example 2, 1 and 0 as 210; the search
        // text is traced separately, since several cases differ by it alone.
        SCOPED_TRACE(int(c.widok.Filtr) * 100 + int(c.widok.Pole) * 10 + int(c.widok.Sort));
        SCOPED_TRACE(c.widok.Szukaj.toStdString());
        EXPECT_EQ(arkusz(nagl, c.widok), c.wiersze);
    }
    const QList<TWierszRem> w = rem->Arkusz(nagl, W(F::RoznicaRozna0));
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].Grupa, QStringLiteral("Slodycze"));
    EXPECT_EQ(w[0].Miara, QStringLiteral("sztuka"));
    // Counted less book quantity: 1 - 2. A shortage is negative.
    EXPECT_EQ(w[0].Roznica, C("-1"));
    EXPECT_EQ(w[0].StanEwid, C("2"));
}

// The lines come in sheet order: the unknown code first, then cola, then water. They are copies
// read before the edits, so later calls pass values that may be out of date.
TEST_F(RemanentTest, EditingALineStoresTheCountPricesAndAgreement)
{
    partia(100, 10, "5", 450, 1);
    const qint32 nagl = otworz(1);
    nieznana(nagl, "777", "2");
    const QList<TWierszRem> w = modul().Arkusz(nagl, W(TFiltrRem::Brak));
    ASSERT_EQ(w.size(), 3);
    // The copy in w[1] still says 5; the edit has to store the 6 now in stock, not the 5 it was
    // given.
    partia(101, 10, "1", 450, 2);           // the book quantity follows the stock
    // An uncounted line confirmed as it opens: a count of 0.
    ASSERT_TRUE(rem->EdycjaPozycji(nagl, w[1], Currency(), C("4.5"), C("0"), false));
    EXPECT_EQ(widok.pozycja, QStringLiteral("Coca-Cola 0,5l"));
    // The count is rounded to two places, 2.555 to 2.56. The sale price of 2.125 is stored as
    // 212.5 hundredths, while the purchase price of 1.3333 becomes 133.33.
    ASSERT_TRUE(rem->EdycjaPozycji(nagl, w[2], C("2.555"), C("2.125"), C("1.3333"), true));
    // The purchase price of 5 given for the unknown code is not kept: its line shows 0 below.
    ASSERT_TRUE(rem->EdycjaPozycji(nagl, w[0], C("3"), C("9.99"), C("5"), true));
    EXPECT_EQ(widok.pozycja, QStringLiteral("777"));
    EXPECT_EQ(linie(nagl), "0 777 0.0000 3.0000 1 999.0000 0.0000"
                           " | 10 5900001 6.0000 0.0000 0 450.0000 0.0000"
                           " | 11 5901111 0.0000 2.5600 1 212.5000 133.3300");
    EXPECT_EQ(rows(QStringLiteral("select distinct dataodczytu from pozrem")), "2024-03-05");
    // A closed stocktaking's lines are not edited.
    ASSERT_TRUE(rem->UzgodnijWszystkie(nagl));
    ASSERT_TRUE(rem->ZamknijRemanent(nagl)) << widok.pokazane.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(rem->EdycjaPozycji(nagl, w[1], C("9"), C("4.5"), C("0"), true));
    // Still the 0 from the first edit, so the 9 was not written to the closed stocktaking.
    EXPECT_EQ(rows(QStringLiteral("select iloscakt from pozrem where poztowid = 10")), "0.0000");
}

// Each operation starts from the same four lines: cola counted as 4 and not agreed, water and
// chocolate not counted, and an unknown code without a count.
TEST_F(RemanentTest, BulkOperationsActOnGoodsLinesOnly)
{
    partia(100, 10, "5", 450, 1);
    partia(101, 12, "2", 600, 1);
    struct Przypadek
    {
        const char *nazwa;
        // A pointer to a member function, so that the three operations share one sequence of
        // steps.
        bool (TdmRemanent::*operacja)(qint32);
        const char *linie;
    };
    // The last two differ by the chocolate alone: it gets 0 in one and its book quantity of 2 in
    // the other, as the water has 0 on the books anyway. Neither touches the count of 4 or agrees
    // a line, and agreeing skips lines without a count.
    const Przypadek przypadki[] = {
        {"agree all counted", &TdmRemanent::UzgodnijWszystkie,
         "10 4.0000 1 | 11 null 0 | 12 null 0 | 777 null 0"},
        {"zero the uncounted", &TdmRemanent::WyzerujNiepoliczone,
         "10 4.0000 0 | 11 0.0000 0 | 12 0.0000 0 | 777 null 0"},
        {"book as counted", &TdmRemanent::UstawStanyNiepoliczonym,
         "10 4.0000 0 | 11 0.0000 0 | 12 2.0000 0 | 777 null 0"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        exec(QStringLiteral("delete from naglrem"));
        const qint32 nagl = otworz();
        policz(nagl, 10, "4", 0);
        // Written directly to leave the count null, which is what would betray an operation that
        // fills in unknown lines. The 0 given as pozremid does not stay: the line comes last in
        // the order by that column below.
        exec(QStringLiteral("insert into pozrem (pozremid, naglremid, poztowid, ean, iloscewid, uzgodnione)"
                            " values (0, %1, 0, '777', 0, 0)")
                 .arg(nagl));
        // Each operation asks first. An answer of no must make it return false, and the same call
        // with yes then does the work.
        widok.nie = true;
        EXPECT_FALSE((rem.get()->*c.operacja)(nagl));
        widok.nie = false;
        EXPECT_TRUE((rem.get()->*c.operacja)(nagl));
        EXPECT_EQ(rows(QStringLiteral("select case when poztowid = 0 then ean else poztowid::text end, iloscakt, uzgodnione"
                                      " from pozrem order by pozremid")),
                  c.linie);
    }
}

// Covers the outcomes for an unknown code: goods of another group, goods already on the sheet,
// goods of the group without a line, and a code that belongs to nothing.
TEST_F(RemanentTest, SynchronisingResolvesUnknownCodes)
{
    partia(100, 10, "5", 450, 1);
    const qint32 nagl = otworz(1);
    policz(nagl, 10, "2");
    nieznana(nagl, "5900012", "1");     // the chocolate: another group
    nieznana(nagl, "5900002", "3");     // the cola's second code: asked, "Dodaj"
    nieznana(nagl, "5900003", "4");     // again: "Pomiń"
    nieznana(nagl, "999", "1");         // nobody's
    // Takes the water's line away so that its code finds no line to join and has to become one
    // itself.
    exec(QStringLiteral("delete from pozrem where poztowid = 11"));
    nieznana(nagl, "5901112", "6");     // the water, now without a line
    // One answer per question, in order: 1 adds the count to the existing line, 3 leaves the
    // unknown line alone. The other codes are settled without asking.
    widok.wybory = {1, 3};
    ASSERT_TRUE(rem->Synchronizuj(nagl));
    // Two messages for four resolved codes: the cola's were put as questions, and 999 is passed
    // over silently.
    EXPECT_EQ(widok.pokazane,
              (QStringList{QStringLiteral("Produkt o kodzie 5900012 nie nalezal do wybranej grupy, zostal on usuniety!"),
                           QStringLiteral("Produkt o kodzie 5901112 zostal zidentyfikowany jako Woda")}));
    ASSERT_EQ(widok.pytania.size(), 2);
    EXPECT_EQ(widok.pytania[0], QStringLiteral("Coca-Cola 0,5l już występuje w remanencie!\nCzy chcesz starą wartość "
                                               "zastąpić, dodać do nowej, czy też ją zostawić?"));
    // The cola's count is 2 + 3 = 5, equal to its book quantity by coincidence. The skipped
    // 5900003 keeps its count of 4 as an unknown line, the chocolate's is gone, and the water's
    // line carries the scanned code with its count of 6.
    EXPECT_EQ(rows(QStringLiteral("select poztowid, ean, iloscewid, iloscakt from pozrem order by poztowid, ean")),
              "0 5900003 0.0000 4.0000 | 0 999 0.0000 1.0000 | 10 5900001 5.0000 5.0000 | 11 5901112 0.0000 6.0000");
}

// The close writes the same rows whether the documents' lines are booked one
// by one or all at once: the same stocktaking closed both ways on two fresh
// stations, every table compared. Shortages from one batch and from two
// priced apart, surpluses of goods with and without batches, receipts and
// barcodes, of kinds 2 and 4, an unknown code.
TEST_F(RemanentTest, TheCloseWritesTheSameRowsLineByLineAndAllAtOnce)
{
    // Index 0 holds the run that books line by line, index 1 the one that books all at once.
    std::map<std::string, std::string> stany[2];
    QStringList haki[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        if (k == 1) {
            // A fresh station for the other way.
            TearDown();
            // Called by hand to match the TearDown above; the framework's own TearDown at the end
            // then belongs to this second station.
            SetUp();
            // A failed ASSERT inside SetUp returns from SetUp alone, so without this check the
            // test would go on with a station that is only half built.
            ASSERT_FALSE(HasFatalFailure());
        }
        zbiorczo = k == 1;
        // Keeps the arguments of each call in order, as the two ways must agree in the calls they
        // make and not just in the rows they leave.
        hak = [&haki, k](qint32 pozMag, qint32 naglDok, Currency ilosc) {
            haki[k] << QStringLiteral("%1 %2 %3").arg(pozMag).arg(naglDok).arg(ilosc.toDecimalString(4));
        };
        towar(15, "Chipsy", "5900015", 1, 300, "P15", 4);
        towar(16, "Sok", "", 1, 350, "J16");
        partia(100, 10, "5", 450, 1);
        partia(101, 12, "1", 600, 1);
        partia(102, 15, "1", 300, 1);
        partia(103, 15, "2", 320, 2);
        dostawa(1, 11, 1, "120", "1", "1");
        dostawa(2, 12, 1, "1000", "2", "4");
        const qint32 nagl = otworz();
        policz(nagl, 10, "3");     // 2 short from one batch
        // Takes 1 piece of the batch at 3.00 and 2 of the one at 3.20, so the prices cannot be
        // merged into one without showing.
        policz(nagl, 15, "0");     // 3 short from two batches at two prices
        policz(nagl, 11, "4");     // 4 over, no batch, bought at 1.20
        policz(nagl, 12, "3");     // 2 over a batch
        policz(nagl, 16, "2");     // over, never bought
        nieznana(nagl, "777", "9");
        ASSERT_TRUE(rem->ZamknijRemanent(nagl)) << widok.pokazane.join(QLatin1Char('|')).toStdString();
        // Read before the next round replaces the station; the first run's rows survive in this
        // copy alone.
        stany[k] = test::allRows(db(), {QStringLiteral("operlog.data")});
    }
    EXPECT_EQ(haki[0], haki[1]);
    // Two empty lists would be equal as well, so the number of calls is checked on its own.
    EXPECT_EQ(haki[1].size(), 3);
    test::expectSameRows(stany[0], stany[1]);
    // Guards the comparison in the same way: the receipt lines must really be there, with the
    // water's sale price of 200 among them.
    EXPECT_NE(stany[1]["pozdokprzych"].find("200"), std::string::npos);
}

} // namespace
} // namespace vask::warehouse
