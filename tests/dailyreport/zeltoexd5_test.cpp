/*
 * The tests run the named queries of TdmZELTOExD5 over one fixed period and compare their rows,
 * turned into text, with results worked out by hand. Sales go in through wstaw, which replaces the
 * previous set, while cash documents, currencies and reports are inserted with plain SQL. Two
 * helpers open a component by name and flatten its result: wynik sorts one column and so ignores
 * row order, tabela keeps the order as part of the check. Another test opens nearly the whole
 * catalogue just to see that the statements run.
 */
#include "dailyreport/zeltoexd5.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::test {

namespace {

// The period runs a day and a minute, open at its start and closed at its end, so a row exactly on
// kOd is outside and one exactly on kDo is inside.
const QDateTime kOd(QDate(2026, 12, 17), QTime(23, 55));
const QDateTime kDo(QDate(2026, 12, 18), QTime(23, 56));

// One sale together with its payment. The cases fill it by position, so a new member belongs at
// the end; put in the middle, it would shift the values of existing cases.
struct Wiersz
{
    const char *typ;
    double ilosc;
    double wartosc = 0;
    int typdok = 1;
    // Stored as danedod1, which squKartyPlat compares with pKod regardless of case: VISA and Visa
    // both answer to visa.
    const char *dod1 = "";
    // Chooses form 81, whose type is 8, for the payment; otherwise form 82 of type 2 is used.
    bool forma8 = false;
    QDateTime data = kOd.addSecs(3600);
    int poztow = 501;
    int dok = 0; // the transaction's document: 0 the next one, -1 none
    int tabledok = 104; // of its payment
};

} // namespace

class KatalogD5Test : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Goods 501 (typpoztow 1) are what the fuel queries count, while 504 (typpoztow 2) shows
        // up in the queries by group. Form 81 is the one that moves a sale from cash to cheques.
        exec(QStringLiteral("insert into poztow (id, nazwa, typpoztow, aktywny, grupaid) values (501, 'Olej napędowy', 1, 1, 7), "
                            "(504, 'Płyn', 2, 1, 8); insert into grupypoztow (id, nazwa) values (7, 'Paliwa'), (8, 'Chemia');"
                            "insert into formplat (id, nazwa, typ) values (81, 'Czek', 8), (82, 'Karta', 2);"));
    }
    void wstaw(const std::vector<Wiersz> &rows)
    {
        // Replacing the rows lets a test call this again for each case without sums piling up.
        exec(QStringLiteral("delete from transakcje; delete from fpldok"));
        int nastepny = 1000;
        for (const Wiersz &w : rows) {
            // Automatic document numbers begin at 1001 and rise by one for each row that leaves
            // dok at 0; a number given by the row is used as it is and does not move the counter.
            const int dok = w.dok == 0 ? ++nastepny : w.dok;
            db::SqlQuery q(db(), QStringLiteral("insert into transakcje (transakcjeid, typtransakcji, typdok, data, poztowid, ilosc, "
                                                "cenabrutto, wartoscbrutto, wartoscnetto, vat, ean, idzrt, poztownazwa, danedod1, "
                                                "primarydokid) values (0, :t, :td, :d, :p, :i, 6.59, :w, :w, 23, '5901', 'ON1', "
                                                "'Olej napędowy', :d1, :dok)"));
            // Price, VAT rate and goods name are the same in every row, and the net value takes
            // the gross one, so expectations should rest only on the values bound here.
            q.bind(QStringLiteral(":t"), w.typ).bind(QStringLiteral(":td"), w.typdok).bind(QStringLiteral(":d"), w.data);
            q.bind(QStringLiteral(":p"), w.poztow).bind(QStringLiteral(":i"), w.ilosc).bind(QStringLiteral(":w"), w.wartosc);
            q.bind(QStringLiteral(":d1"), w.dod1).bind(QStringLiteral(":dok"), dok < 0 ? QVariant() : QVariant(dok));
            ASSERT_EXEC(q);
            // A sale without a document has nothing a payment could refer to, so the payment
            // insert is skipped.
            if (dok < 0)
                continue;
            db::SqlQuery f(db(), QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota) values (0, :d, :t, :f, :w)"));
            // A payment belongs to a document only by dokid and tabledok together; the same number
            // under another tabledok is a different document.
            f.bind(QStringLiteral(":d"), dok).bind(QStringLiteral(":t"), w.tabledok).bind(QStringLiteral(":f"), w.forma8 ? 81 : 82);
            f.bind(QStringLiteral(":w"), w.wartosc);
            ASSERT_EXEC(f);
        }
    }
    // The column's values of every row, sorted, two decimals, ";" between.
    std::string wynik(const QString &komponent, const QString &kolumna, QVariantMap params = {})
    {
        dailyreport::TdmZELTOExD5 d5(db());
        // The fixed period is written over whatever the caller passed under these names.
        params[QStringLiteral("pDataOd")] = kOd;
        params[QStringLiteral("pDataDo")] = kDo;
        db::SqlQuery &q = d5.Otworz(komponent, params);
        QStringList v;
        while (q.next())
            v << QString::number(q.value(kolumna).toString().toDouble(), 'f', 2);
        // The sort compares text, not numbers, so 10.00 would come before 7.00; expected strings
        // with several values must follow that. A query without rows gives an empty string, which
        // differs from a row holding 0.00.
        v.sort();
        return v.join(QLatin1Char(';')).toStdString();
    }
    // The named columns of every row as text, " | " between rows.
    std::string tabela(const QString &komponent, const QStringList &kolumny, QVariantMap params = {})
    {
        dailyreport::TdmZELTOExD5 d5(db());
        params.insert(QStringLiteral("pDataOd"), kOd);
        params.insert(QStringLiteral("pDataDo"), kDo);
        // The period is given under both spellings, so a component gets it whichever of the two it
        // uses.
        params.insert(QStringLiteral("DataOd"), kOd);
        params.insert(QStringLiteral("DataDo"), kDo);
        db::SqlQuery &q = d5.Otworz(komponent, params);
        QStringList w;
        while (q.next()) {
            QStringList c;
            for (const QString &k : kolumny)
                c << q.value(k).toString();
            // Rows stay in the order the query returned them, so the expected text also fixes the
            // sorting.
            w << c.join(QLatin1Char(' '));
        }
        return w.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(KatalogD5Test, QueriesOverOnePeriod)
{
    struct Case
    {
        const char *komponent;
        const char *kolumna;
        std::vector<Wiersz> rows;
        const char *expected;
        QVariantMap params = {};
    };
    // The signs show in the sums: squSprzDokZb gives 30 + 10 - 5 = 35, squPozostale 50 - 12.5 =
    // 37.5, and squGotowka 200 + 50 - 30 = 220 with the 40 paid by a type-8 form left out. A K row
    // on document kind 3 gives no fuel row alone, but beside a G row it is added, 10 + 5 = 15; the
    // correction query takes it off likewise, -(2 + 5) = -7.
    const std::vector<Case> cases = {
        {"squSprzDokZb", "ilosc", {{"G", 30}, {"X", 10}, {"GK", 5}}, "35.00"},
        {"squDostPal", "ilosc", {{"D", 1000}, {"C", 500}, {"G", 7}}, "1500.00"},
        {"squPozostale", "ilosc", {{"IP", 50}, {"MN", 12.5}}, "37.50"},
        {"squSprzFiskPal", "ilosc", {{"K", 5, 32.95, 3}}, ""},
        {"squSprzFiskPal", "ilosc", {{"G", 10, 65.9}, {"K", 5, 32.95, 3}}, "15.00"},
        {"squSprzFiskPalKor", "ilosc", {{"KK", 5, 32.95, 3}}, ""},
        {"squSprzFiskPalKor", "ilosc", {{"GK", 2, 13.18}, {"KK", 5, 32.95, 3}}, "-7.00"},
        {"squSprzFiskGr", "ilosc", {{"K", 5, 32.95, 29, "", false, kOd.addSecs(60), 504}}, ""},
        {"squSprzNFiskPal", "ilosc", {{"T", 10, 65.9}, {"K", 10, 65.9, 3}}, "10.00"},
        {"squKartyPlat", "wartosc", {{"K", 15.17, 100, 1, "VISA"}, {"KK", 1.51, 10, 1, "Visa"}, {"K", 1, 7, 1, "MC"}}, "90.00",
         {{QStringLiteral("pKod"), QStringLiteral("visa")}}},
        {"squGotowka", "gotowka", {{"G", 1, 200}, {"KP", 0, 50}, {"KW", 0, 30}, {"G", 1, 40, 1, "", true}}, "220.00"},
        // The start reading's moment belongs to the report before, the end's to this one.
        {"squSprzDokZb", "ilosc", {{"G", 3, 0, 1, "", false, kOd}, {"G", 4, 0, 1, "", false, kDo}, {"G", 9, 0, 1, "", false, kDo.addSecs(1)}},
         "4.00"},
        // A shop row never counts as fuel, and goes to its group.
        {"squSprzFiskPal", "ilosc", {{"G", 2, 13.18, 1, "", false, kOd.addSecs(60), 504}}, ""},
        {"squSprzFiskGr", "bruttoporab", {{"G", 2, 13.18, 1, "", false, kOd.addSecs(60), 504}, {"GK", 1, 6.59, 1, "", false, kOd.addSecs(60), 504}},
         "13.18"},
        {"squSprzFiskGrKor", "bruttoporab", {{"G", 2, 13.18, 1, "", false, kOd.addSecs(60), 504}, {"GK", 1, 6.59, 1, "", false, kOd.addSecs(60), 504}},
         "-6.59"},
        {"squCzeki", "wartosc", {{"G", 1, 200}, {"G", 1, 40, 1, "", true}, {"GK", 1, 5, 1, "", true}}, "35.00"},
        {"squSprzRazem", "wartosc", {{"G", 1, 200}, {"W", 1, 40}, {"WK", 1, 5}, {"D", 1, 1000}}, "235.00"},
        // A card sale on a document of another kind is fiscal: nothing to take away.
        {"squSprzFiskPal", "ilosc", {{"K", 5, 32.95, 1}}, "5.00"},
        // Each selection of a union keeps its own signs; a group of the second alone is there too.
        {"squSprzNFiskPalAll", "ilosc", {{"T", 10, 65.9}, {"TK", 3, 19.77}, {"KK", 2, 13.18, 3}}, "-2.00;7.00"},
        {"squSprzNFiskPal", "ilosc", {{"K", 10, 65.9, 29}}, "10.00"},
    };
    for (const Case &c : cases) {
        // The same component stands in several cases, so the trace adds the expected value to tell
        // them apart.
        SCOPED_TRACE(c.komponent + std::string(" -> ") + c.expected);
        wstaw(c.rows);
        EXPECT_EQ(wynik(QString::fromLatin1(c.komponent), QString::fromLatin1(c.kolumna), c.params), c.expected);
    }
}

// Every statement of the catalogue runs against the station's schema.
TEST_F(KatalogD5Test, EveryComponentRuns)
{
    const QVariantMap params = {
        {QStringLiteral("pDataOd"), kOd}, {QStringLiteral("pDataDo"), kDo}, {QStringLiteral("DataOd"), kOd}, {QStringLiteral("DataDo"), kDo},
        {QStringLiteral("pKod"), QStringLiteral("VISA")},
        {QStringLiteral("pKodBank"), QStringLiteral("BANK")}, {QStringLiteral("pTypDok"), 3},
        {QStringLiteral("pTypTransakcji"), QStringLiteral("G")}, {QStringLiteral("pTypTr"), QStringLiteral("L")},
        {QStringLiteral("pStan"), 4}, {QStringLiteral("pID"), 1}, {QStringLiteral("pRapID"), 1}, {QStringLiteral("pNumer"), QStringLiteral("1")},
        {QStringLiteral("pUzytkownikID"), 1}, {QStringLiteral("pUtarg"), 100}, {QStringLiteral("pZaok"), 1},
    };
    const QStringList pomin = {QStringLiteral("spCreateD5"), QStringLiteral("spZapiszStany"), QStringLiteral("spDelD5")};
    const QStringList names = dailyreport::TdmZELTOExD5::Komponenty();
    // The loop below would pass over an empty list without checking anything. A lower bound
    // catches that and still lets the catalogue grow.
    EXPECT_GE(names.size(), 70);
    for (const QString &k : names) {
        if (pomin.contains(k))
            continue;
        SCOPED_TRACE(k.toStdString());
        // Some components change data. Each runs in its own transaction that is rolled back, so
        // none sees what an earlier one did.
        db::Transaction tr(db());
        dailyreport::TdmZELTOExD5 d5(db());
        QVariantMap p = params;
        // Parameters without a value in the common set get 1. They go into a copy, so a filler for
        // one component does not reach the next.
        for (const QString &n : dailyreport::TdmZELTOExD5::Parametry(k))
            if (!p.contains(n))
                p[n] = 1;
        EXPECT_NO_THROW(d5.Otworz(k, p));
        d5.CloseAllQuery();
        tr.rollback();
    }
    dailyreport::TdmZELTOExD5 d5(db());
    EXPECT_THROW(d5.Otworz(QStringLiteral("squNieMa")), std::invalid_argument);
}

// A receipt of 100 EUR at 4.30 in the period, 20 EUR paid out at 4.40
// from an older batch at 4.00, the report's closing 30 at 4.00 and 100 at 4.30.
TEST_F(KatalogD5Test, CashDocumentsAndCurrencies)
{
    const QString w = QStringLiteral("timestamp '2026-12-18 10:00'");
    // One document stands for each way out: kind 9 is read by squKP, kind 8 by squKW, kind 8 in
    // state 8 by squInkaso, and kind 8 with transaction kind C by oqCashBack. KP/0 lies exactly on
    // the start and must appear nowhere. Position amounts are in hundredths, so 43000 is 430.00,
    // which equals 100 at 4.30.
    exec(QStringLiteral(
             "insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR');"
             "insert into nagldokkasa (id, nrdok, typdok, data, standok, rodzajtransakcji) values "
             "(11, 'KP/1', 9, %1, 0, null), (12, 'KW/1', 8, %1, 0, null), (13, 'KW/2', 8, %1, 8, null), "
             "(14, 'KW/3', 8, %1, 0, 'C'), (15, 'KP/0', 9, timestamp '2026-12-17 23:55', 0, null);"
             "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (111, 11, 'Wpłata', 43000), (121, 12, 'Wypłata', 8800), "
             "(131, 13, 'Inkaso', 7000), (141, 14, 'Cashback', 2000), (151, 15, 'Wczoraj', 100);"
             "insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, dokid, typdokid, pozdokid, data) values "
             "(1, 1, 4.00, 50, 30, 9, 59, 99, timestamp '2026-12-01 10:00'), (2, 1, 4.30, 100, 100, 11, 59, 111, %1);"
             "insert into walutarozch (walutarozchid, walutaid, kurs, ilosc, dokid, typdokid, pozdokid, data) values "
             "(1, 1, 4.40, 20, 12, 59, 121, %1);"
             "insert into walutaprzychrozch (walutaprzychrozchid, walutaprzychid, walutarozchid, ilosc) values (1, 1, 1, 20);"
             "insert into naglrapd5 (id, typrap) values (7, 1);"
             "insert into pozd5wal (pozd5walid, nagld5id, walutaid, konilosc, konkurs) values (1, 7, 1, 30, 4.00), (2, 7, 1, 100, 4.30);")
             .arg(w));
    const QStringList poz = {QStringLiteral("nrdok"), QStringLiteral("kwota"), QStringLiteral("walutailosc"), QStringLiteral("walutakod")};
    EXPECT_EQ(tabela(QStringLiteral("squKP"), poz), "KP/1 430.00 100.0000 EUR");
    EXPECT_EQ(tabela(QStringLiteral("squKW"), poz), "KW/1 88.00 20.0000 EUR");
    // A position without a currency row comes back as PLN, with its amount repeated as the
    // currency quantity.
    EXPECT_EQ(tabela(QStringLiteral("squInkaso"), poz), "KW/2 70.00 70.00 PLN");
    EXPECT_EQ(tabela(QStringLiteral("oqCashBack"), poz), "KW/3 20.00 20.00 PLN");
    const QStringList wal = {QStringLiteral("kod"), QStringLiteral("ilosc"), QStringLiteral("wartosc")};
    const QVariantMap r7 = {{QStringLiteral("ND5ID"), 7}};
    // The closing state is 30 x 4.00 + 100 x 4.30 = 550.00.
    EXPECT_EQ(tabela(QStringLiteral("squWalKon"), wal, r7), "EUR 130.0000 550.00");
    // The opening state agrees with the closing one worked backwards: 130 - 100 + 20 = 50 pieces
    // and 550 - 430 + 80 = 200.00. The 20 paid out count here at their batch's rate of 4.00, not
    // at the 4.40 of the payment.
    EXPECT_EQ(tabela(QStringLiteral("squWalPocz"), wal, r7), "EUR 50.0000 200.00");
    EXPECT_EQ(tabela(QStringLiteral("squWalKP"), wal), "EUR 100.0000 430.00");
    EXPECT_EQ(tabela(QStringLiteral("squWalSprz"), wal), "");
    EXPECT_EQ(tabela(QStringLiteral("squWalKW"), wal), "EUR 20.0000 88.00");
    EXPECT_EQ(tabela(QStringLiteral("squWalInkaso"), wal), "");
    // Turnover does use the payment's rate: 100 - 20 = 80 pieces, 430 - 88 = 342.00.
    EXPECT_EQ(tabela(QStringLiteral("squWalObrot"), wal), "EUR 80.0000 342.00");
}

// Cash documents come by currency id, the złoty (none) first, then by date:
// a receipt in euro after the złoty ones, whatever their names.
TEST_F(KatalogD5Test, CashDocumentsByCurrencyIdThenDate)
{
    // Ids, dates and currencies disagree on purpose. KP/C is the earliest of all yet comes last
    // with currency 2, and KP/1 has a higher id than KP/2 but an earlier date.
    exec(QStringLiteral(
        "insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR'), (2, 'Korona', 'CZK');"
        "insert into nagldokkasa (id, nrdok, typdok, data, standok) values (21, 'KP/E', 9, timestamp '2026-12-18 07:00', 0), "
        "(22, 'KP/2', 9, timestamp '2026-12-18 09:00', 0), (23, 'KP/1', 9, timestamp '2026-12-18 08:00', 0), "
        "(24, 'KP/C', 9, timestamp '2026-12-18 06:30', 0);"
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (211, 21, 'E', 43000), (221, 22, 'B', 100), (231, 23, 'A', 200), "
        "(241, 24, 'C', 300);"
        "insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, dokid, typdokid, pozdokid, data) values "
        "(1, 1, 4.30, 100, 100, 21, 59, 211, timestamp '2026-12-18 07:00'), (2, 2, 0.17, 10, 10, 24, 59, 241, timestamp '2026-12-18 06:30');"));
    EXPECT_EQ(tabela(QStringLiteral("squKP"), {QStringLiteral("nrdok"), QStringLiteral("walutakod")}), "KP/1 PLN | KP/2 PLN | KP/E EUR | KP/C CZK");
}

// The cash documents' number range of one kind in the period, compared
// right-aligned; the goods group written by its own number.
TEST_F(KatalogD5Test, CashNumberRangeAndGroupNumber)
{
    // As plain text KP 10/12 would sort before KP 9/12; aligned to the right, the shorter number
    // is the smaller. KP 11/12 is dated before the period and would otherwise become the upper
    // end.
    exec(QStringLiteral(
        "insert into nagldokkasa (id, nrdok, typdok, data, standok) values (31, 'KP 9/12', 9, timestamp '2026-12-18 07:00', 0), "
        "(32, 'KP 10/12', 9, timestamp '2026-12-18 08:00', 0), (33, 'KW 1/12', 8, timestamp '2026-12-18 08:00', 0), "
        "(34, 'KP 11/12', 9, timestamp '2026-12-17 23:00', 0);"
        "update grupypoztow set nr = 'CH-01' where id = 8;"));
    const QStringList nr = {QStringLiteral("nrod"), QStringLiteral("nrdo")};
    // The numbers may come back padded with blanks, which simplified() reduces to single ones.
    EXPECT_EQ(QString::fromStdString(tabela(QStringLiteral("squNrTypDokDod1"), nr, {{QStringLiteral("pTypDok"), 9}})).simplified(),
              QStringLiteral("KP 9/12 KP 10/12"));
    EXPECT_EQ(QString::fromStdString(tabela(QStringLiteral("squNrTypDokDod1"), nr, {{QStringLiteral("pTypDok"), 8}})).simplified(),
              QStringLiteral("KW 1/12 KW 1/12"));
    wstaw({{"G", 2, 13.18, 1, "", false, kOd.addSecs(60), 504}});
    EXPECT_EQ(tabela(QStringLiteral("squSprzFiskGr"), {QStringLiteral("nrgrupy"), QStringLiteral("nazwagrupy")}), "CH-01 Chemia");
}

// The previous report's cash: the daily report ending on the reading, not a
// temporary one on the same reading.
TEST_F(KatalogD5Test, CashOfThePreviousDailyReport)
{
    // Both reports end on reading 900. The temporary one (typrap 0) spans both sales and would
    // give 130.00, while the daily one covers only the 100.00 sold an hour before kOd.
    exec(QStringLiteral("insert into naglrapd5 (id, typrap, nagodczytydoid, dataod, datado) values "
                        "(3, 0, 900, timestamp '2026-12-17 12:00', timestamp '2026-12-18 12:00'), "
                        "(4, 1, 900, timestamp '2026-12-16 23:55', timestamp '2026-12-17 23:55')"));
    wstaw({{"G", 1, 100, 1, "", false, kOd.addSecs(-3600)}, {"G", 1, 30, 1, "", false, kOd.addSecs(3600)}});
    EXPECT_EQ(wynik(QStringLiteral("squGotPoprzD5"), QStringLiteral("gotowka"), {{QStringLiteral("pOdczytyOdID"), 900}}), "100.00");
    EXPECT_EQ(wynik(QStringLiteral("squGotowka"), QStringLiteral("gotowka")), "30.00");
}

// Cash leaves out the sales paid with a type-8 form (cheques), and the
// cheques are those sales, whether the day's documents lie close together
// (their payments read as one range) or far apart (each looked up): a
// type-8 payment of another kind of document, or a sale without a document,
// changes nothing.
TEST_F(KatalogD5Test, CashAndChequesWhereverTheDocumentsLie)
{
    for (const int odstep : {1, 100000}) {
        SCOPED_TRACE(odstep);
        int dok = 2000;
        // Each call moves the number on and returns it. Braced lists are evaluated from left to
        // right, so the numbers rise with the rows, either side by side or 100000 apart.
        const auto nastepny = [&] { return dok += odstep; };
        wstaw({{"G", 1, 200, 1, "", false, kOd.addSecs(60), 501, nastepny()},
               {"G", 1, 40, 1, "", true, kOd.addSecs(60), 501, nastepny()},
               {"GK", 1, 5, 1, "", true, kOd.addSecs(60), 501, nastepny()},
               {"KP", 0, 50, 1, "", false, kOd.addSecs(60), 501, nastepny()},
               {"KW", 0, 30, 1, "", false, kOd.addSecs(60), 501, nastepny()},
               {"G", 1, 10, 1, "", false, kOd.addSecs(60), 501, -1},
               {"G", 1, 7, 1, "", true, kOd.addSecs(60), 501, nastepny(), 18},
               {"X", 1, 3, 1, "", true, kOd.addSecs(-60), 501, nastepny()}});
        // 200 + 50 - 30 + 10 + 7 = 237. The 40 and the 5 are cheques, the 3 lies a minute before
        // the period, and the 7 stays in because its type-8 payment belongs to tabledok 18.
        EXPECT_EQ(wynik(QStringLiteral("squGotowka"), QStringLiteral("gotowka")), "237.00");
        EXPECT_EQ(tabela(QStringLiteral("squCzeki"), {QStringLiteral("wartosc"), QStringLiteral("ilosctrans")}), "35.00 2");
    }
}

TEST_F(KatalogD5Test, StateBitsChangeOnlyWhenNeeded)
{
    exec(QStringLiteral("insert into naglrapd5 (id, typrap, stan, gotowkapoprz) values (5, 1, 1, 1000), (6, 0, 0, 0);"
                        "insert into zuverazagotowka (d5gotowka) values (12.50), (7.50)"));
    dailyreport::TdmZELTOExD5 d5(db());
    // The affected row count tells whether the statement touched the report or found the bit
    // already as wanted.
    const auto bit = [&](const char *k, int stan) {
        return d5.Otworz(QString::fromLatin1(k), {{QStringLiteral("pID"), 5}, {QStringLiteral("pStan"), stan}}).numRowsAffected();
    };
    // State 1 becomes 5 with bit 4 added, and a repeat finds nothing to change. Clearing bit 1
    // then leaves 4, which is read back below.
    EXPECT_EQ(bit("osUpdateNaglRapD5StanSet", 4), 1);
    EXPECT_EQ(bit("osUpdateNaglRapD5StanSet", 4), 0);
    EXPECT_EQ(bit("osUpdateNaglRapD5StanClear", 1), 1);
    EXPECT_EQ(bit("osUpdateNaglRapD5StanClear", 1), 0);
    // pUtarg replaces the takings, while pZaok is taken off the previous cash: 1000 - 3 = 997.
    d5.Otworz(QStringLiteral("osUpdateUtarg"), {{QStringLiteral("pID"), 5}, {QStringLiteral("pUtarg"), 900}, {QStringLiteral("pZaok"), 3}});
    db::SqlQuery &q = d5.Otworz(QStringLiteral("squNaglRapD5"), {{QStringLiteral("pD5ID"), 5}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(QStringLiteral("stan")), 4);
    EXPECT_EQ(q.integer(QStringLiteral("utarg")), 900);
    EXPECT_EQ(q.integer(QStringLiteral("gotowkapoprz")), 997);
    db::SqlQuery &z = d5.Otworz(QStringLiteral("squZuverazaGot"));
    ASSERT_TRUE(z.next());
    EXPECT_EQ(z.text(0), QStringLiteral("20.00"));
    d5.Otworz(QStringLiteral("osClearD5Got"));
    d5.Otworz(QStringLiteral("osqlDelD5Temp"));
    // One number checks both statements: the suspended cash sums to 0 and only the report with
    // typrap 1 is left, 0 + 1 = 1.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select sum(d5gotowka) + (select count(*) from naglrapd5) from zuverazagotowka"))
                  ->toString().toDouble(),
              1.0);
}

} // namespace vask::test
