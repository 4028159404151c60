/*
 * Checks the queries behind the cash document lists, and the rights that decide what the list
 * window offers, against a small fixed set of documents. SetUp inserts headers, positions,
 * terminal transactions and one voucher, and the tests pass filters to the list functions and
 * compare the rows that come back. The expected values depend on how these records are linked, so
 * a change to one seeded row can affect several tests.
 */
#include "cash/fwybkpkwlogika.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;
using vask::test::DT;

namespace vask::cash {
namespace {

// By default the filter lets through both kind groups and searches by contractor name; poNumerze
// switches the search to the document number.
TFiltrKPKW filtr(qint32 typ, bool inkaso = true, bool inne = true, bool poNumerze = false, const char *szukaj = "")
{
    TFiltrKPKW f;
    f.TypDok = typ;
    f.Inkaso = inkaso;
    f.Inne = inne;
    f.PoNumerze = poNumerze;
    f.Szukaj = QString::fromUtf8(szukaj);
    return f;
}

// KW 1 "I" with two positions, KW 2 "K", KW 3 without positions, KP 4, KW 5
// "X" of the self-service terminal's transaction 70 with its voucher, KP 6
// paid in at transaction 71 without a voucher.
class ListaKPKWTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        const struct
        {
            qint32 id;
            const char *nr;
            qint16 typ;
            const char *data, *kontrah, *rodzaj;
        } naglowki[] = {
            {1, "KW/1", 8, "2026-03-01 08:00", "Bank Śląski", "I"}, {2, "KW/2", 8, "2026-03-02 08:00", "Adam", "K"},
            {3, "KW/3", 8, "2026-03-03 08:00", "Pusty", "K"},       {4, "KP/1", 9, "2026-03-04 08:00", "Bogdan", "K"},
            {5, "KW/4", 8, "2026-03-05 08:00", "Automat", "X"},     {6, "KP/2", 9, "2026-03-06 08:00", "Automat", "K"},
        };
        for (const auto &n : naglowki)
            vask::test::addCashHeader(db(), {.ID = n.id, .NrDok = n.nr, .TypDok = n.typ, .Data = DT(n.data),
                                       .KontrahNazwa = QString::fromUtf8(n.kontrah), .RodzajTransakcji = n.rodzaj});
        // Position amounts are in hundredths and are summed per header: KW/1 has 1000 + 250,
        // listed as 12.50.
        const vask::test::CashPosition pozycje[] = {
            {1, 1, "a", 1000}, {2, 1, "b", 250}, {3, 2, "c", 500}, {4, 4, "d", 700}, {5, 5, "e", 2000, 70, 68},
            {6, 6, "f", 900},
        };
        for (const vask::test::CashPosition &p : pozycje)
            vask::test::addCashPosition(db(), p);
        // Transaction 71 names its KP through dok_kpid, while 70 leaves that at 0 and is tied to
        // KW 5 by the document's position. The voucher points to transaction 70 through
        // wydanyprzeztagid, and its amount is in whole units, 20 against 2000 in the position.
        exec(QStringLiteral(
            "insert into tank_tr (trid, data_start, dok_kpid) values (70, '2026-03-05 07:55', 0), (71, '2026-03-06 07:50', 6);"
            "insert into vxlbony (bonyid, datawydania, datawaznydo, kodbonu, kwota, wydanyprzeztagid, "
            "wydanyprzezstanowiskoid, wydanyprzezuserid, uzytywtagid, status, numer, wydanyprzezapp) "
            "values (9, now(), now(), 'B9', 20, 70, 1, 1, 0, 2, 456, 1)"));
    }
    // Joins the rows in the order received, so comparing the text also checks the sorting.
    std::string nry(const std::vector<TWierszKPKW> &w)
    {
        std::string s;
        for (const TWierszKPKW &x : w)
            s += (s.empty() ? "" : " ") + x.NrDok.toStdString() + "=" + x.Kwota.toDecimalString(2).toStdString();
        return s;
    }
};

TEST_F(ListaKPKWTest, EachDocumentWithPositionsOnceByTypeKindAndSearch)
{
    struct Case
    {
        TFiltrKPKW f;
        const char *oczekiwane;
    };
    // Newest documents come first, and KW/3 is absent because it has no positions. Inkaso and Inne
    // split only the KW documents: with both off type 8 is empty, yet type 9 still lists
    // everything. The search ignores case, also for Polish letters, and takes its text literally,
    // so a percent sign or a quote matches nothing here.
    const Case cases[] = {
        {filtr(8), "KW/4=20.00 KW/2=5.00 KW/1=12.50"},
        {filtr(8, true, false), "KW/1=12.50"},
        {filtr(8, false, true), "KW/4=20.00 KW/2=5.00"},
        {filtr(8, false, false), ""},
        {filtr(9, false, false), "KP/2=9.00 KP/1=7.00"},
        {filtr(8, true, true, false, "bank ś"), "KW/1=12.50"},
        {filtr(8, true, true, false, "%"), ""},
        {filtr(8, true, true, true, "kw/2"), "KW/2=5.00"},
        {filtr(8, true, true, false, "' or 1=1 --"), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nry(ListaKPKW(db(), c.f)), c.oczekiwane) << c.f.Szukaj.toStdString() << " " << c.f.TypDok;
}

TEST_F(ListaKPKWTest, TheTerminalListCarriesTheVoucherAndAnEmptyStatusWithoutOne)
{
    // Four KW documents pass this filter in the plain list, but only the one linked to a terminal
    // transaction may appear here.
    const auto kw = ListaKPKWTerminala(db(), filtr(8));
    ASSERT_EQ(kw.size(), 1u);
    EXPECT_EQ(kw[0].TrID, 70);
    EXPECT_EQ(kw[0].NrBonu, QStringLiteral("456"));
    EXPECT_EQ(kw[0].BonKwota, C("20"));
    EXPECT_EQ(TekstStatusuBonu(kw[0].BonID, kw[0].BonStatus), QStringLiteral("Użyty"));
    const auto kp = ListaKPKWTerminala(db(), filtr(9, false, false));
    ASSERT_EQ(kp.size(), 1u);
    EXPECT_EQ(kp[0].NrDok, QStringLiteral("KP/2"));
    // A missing voucher is reported as status -2, which stays distinct from the cancelled status
    // -1 and has no text.
    EXPECT_EQ(kp[0].BonStatus, -2);
    EXPECT_EQ(TekstStatusuBonu(kp[0].BonID, kp[0].BonStatus), QString());
    for (const auto &[s, t] : std::vector<std::pair<int, const char *>>{
             {-1, "Anulowany"}, {0, "Blokada"}, {1, "Akt."}, {2, "Użyty"}, {-2, ""}, {5, ""}})
        EXPECT_EQ(TekstStatusuBonu(1, s), QString::fromUtf8(t));
}

TEST_F(ListaKPKWTest, PositionsPlainOrWithTheirCurrency)
{
    // The currency row belongs to position 1 only. Its amount becomes 2 * 4.1 = 8.2 from the rate
    // stored in that row, not the 10.00 of the position or the rate 4 of the currency. Position 2
    // has no such row and falls back to PLN with its own 2.50.
    exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch) values (1, 'Euro', 'EUR', 4, 4);"
                        "insert into walutarozch (walutarozchid, data, walutaid, kurs, ilosc, kasaid, dokid, typdokid, pozdokid) "
                        "values (1, now(), 1, 4.1, 2, 1, 1, 59, 1)"));
    const auto plain = PozycjeKPKW(db(), 1, false);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].Kwota, C("10"));
    const auto wal = PozycjeKPKW(db(), 1, true);
    ASSERT_EQ(wal.size(), 2u);
    EXPECT_EQ(wal[0].KodWaluty, QStringLiteral("EUR"));
    EXPECT_EQ(wal[0].Kwota, C("8.2"));
    EXPECT_EQ(wal[1].KodWaluty, QStringLiteral("PLN"));
    EXPECT_EQ(wal[1].KwotaWal, C("2.5"));
}

TEST(PrawaListyKPKW, TheTypeAndTheActionsFollowSection29)
{
    // A single right fixes the document type: bit 0x2 gives KW and bit 0x1 gives KP. With both,
    // the list starts on KW and the type can be chosen. DlaKasy needs more than bit 0x4, since 0x7
    // with a false second argument leaves it off.
    const TPrawaListyKPKW kw = PrawaListyKPKW(0x2, true);
    EXPECT_EQ(kw.TypDok, 8);
    EXPECT_FALSE(kw.WyborTypu);
    EXPECT_FALSE(kw.NowyKP);
    EXPECT_TRUE(kw.NowyKW);
    const TPrawaListyKPKW kp = PrawaListyKPKW(0x1 | 0x4, true);
    EXPECT_EQ(kp.TypDok, 9);
    EXPECT_TRUE(kp.DlaKasy);
    const TPrawaListyKPKW oba = PrawaListyKPKW(0x7, false);
    EXPECT_EQ(oba.TypDok, 8);
    EXPECT_TRUE(oba.WyborTypu);
    EXPECT_FALSE(oba.DlaKasy);
}

} // namespace
} // namespace vask::cash
