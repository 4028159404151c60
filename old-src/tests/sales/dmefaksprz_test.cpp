// Payment rows of documents and receipts and the payment list of an invoice.

#include "sales/dmefaksprz.h"

#include "enginefixture.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// Flattens the payment list to one string so that a whole list can be compared at once: form ID,
// name, term, amount and VAT per row, rows joined by " | ". An empty list gives an empty string,
// which the tests use to check that nothing is left.
std::string lista(const TdmeFakSprz &m)
{
    std::string out;
    for (const TFPlPozycja &r : m.vtFPl()) {
        if (!out.empty())
            out += " | ";
        out += QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.vtFPlID)
                   .arg(r.vtFPlNazwa)
                   .arg(r.vtFPlTerminPl)
                   .arg(r.vtFPlKwota.toDecimalString(2), r.vtFPlKwotaVAT.toDecimalString(2))
                   .toStdString();
    }
    return out;
}

using FakSprzTest = EngineTest;

} // namespace

TEST_F(FakSprzTest, TheListHoldsOneRowPerFormWithItsFirstTermAndDropsEmptiedRows)
{
    TdmeFakSprz m(db());
    m.AddFormPlat(1, C("100.00"), 0);
    m.AddFormPlat(3, C("50.00"), 0);
    m.AddFormPlat(1, C("-100.00"), 0);
    // Form 1 got 100.00 and then -100.00, so its sum is 0 and its row is gone; only the 50.00 by
    // card remains.
    EXPECT_EQ(lista(m), "3 Karta płatnicza VISA 0 50.00 0.00");

    m.ClearFormPlat();
    m.AddFormPlat(2, C("30.00"), 14);
    m.AddFormPlat(2, C("20.00"), 30);
    // 30.00 + 20.00 merge into one row of 50.00. The term stays at 14 from the first call; the 30
    // of the second is not taken.
    EXPECT_EQ(lista(m), "2 Przelew 14 50.00 0.00");
    // Taking out more than there is, or what was never there, leaves no row.
    m.AddFormPlat(2, C("-60.00"), 14);
    m.AddFormPlat(1, C("-5.00"), 0);
    // Form 2 would stand at 50.00 - 60.00 = -10.00 and form 1 at -5.00; neither is kept as a
    // negative row.
    EXPECT_EQ(lista(m), "");
    // A form missing from the dictionary: no name, kind 0.
    m.AddFormPlat(99, C("1.00"), 0);
    // Has to stop the test on failure, because the next checks index row 0.
    ASSERT_EQ(m.vtFPl().size(), 1);
    EXPECT_EQ(m.vtFPl()[0].vtFPlTyp, 0);
    EXPECT_EQ(m.vtFPl()[0].vtFPlNazwa, QString());
}

TEST_F(FakSprzTest, WritingSplitsTheVatAndPutsTheRemaindersOnTheFirstCashRow)
{
    TdmeFakSprz m(db());
    // The sums entered need not match the totals: 10.00 by card alone is written as 123.00 with
    // 23.00 VAT. In the 123.01 cases the entries cover 123.00 and each row gets 11.50 VAT, so 0.01
    // of both totals is left over for one row.
    struct Row
    {
        const char *name;
        QList<QPair<int, const char *>> forms;
        const char *gross;
        const char *vat;
        // Rows as document, form, term, amount and VAT. With gross 0 the entries are 15.00 too
        // high, so cash ends at 5.00 - 15.00 = -10.00 and carries the whole VAT of 2.00.
        const char *expected;
    } przypadki[] = {
        {"one row takes both totals", {{3, "10.00"}}, "123.00", "23.00", "3 3 0 123.0000 23.0000"},
        {"even split", {{1, "61.50"}, {3, "61.50"}}, "123.00", "23.00",
         "3 1 0 61.5000 11.5000 | 3 3 0 61.5000 11.5000"},
        {"remainders to cash", {{3, "61.50"}, {1, "61.50"}}, "123.01", "23.01",
         "3 1 0 61.5100 11.5100 | 3 3 0 61.5000 11.5000"},
        {"no cash: the first form", {{3, "61.50"}, {2, "61.50"}}, "123.01", "23.01",
         "3 2 0 61.5000 11.5000 | 3 3 0 61.5100 11.5100"},
        {"flagged cash is cash", {{3, "61.50"}, {4, "61.50"}}, "123.01", "23.01",
         "3 3 0 61.5000 11.5000 | 3 4 0 61.5100 11.5100"},
        {"gross 0 with several forms", {{3, "10.00"}, {1, "5.00"}}, "0.00", "2.00",
         "3 1 0 -10.0000 2.0000 | 3 3 0 10.0000 0.0000"},
    };
    for (const Row &r : przypadki) {
        SCOPED_TRACE(r.name);
        m.ClearFormPlat();
        // The order of entry counts: without cash the first form entered takes the remainders,
        // although the query below sorts by form ID.
        for (const auto &f : r.forms)
            m.AddFormPlat(f.first, C(f.second), 0);
        // Every case writes to document 3 of table 104, so each write has to clear the rows of the
        // case before it.
        m.ZapiszFormPl(3, 104, C(r.gross), C(r.vat));
        EXPECT_EQ(rows("select dokid, formaplid, terminpl, kwota, kwotavat from fpldok where tabledok = 104 "
                       "order by formaplid"),
                  r.expected);
    }
    // The rows of another record stay.
    m.ClearFormPlat();
    m.AddFormPlat(1, C("7.00"), 0);
    m.ZapiszFormPl(3, 18, C("7.00"), C("0.00"));
    // Two rows of the last case under 104 and the new one under 18: the table number is part of
    // the key.
    EXPECT_EQ(rows("select count(*) from fpldok where dokid = 3"), "3");
}

TEST_F(FakSprzTest, DocumentsCorrectionsAndReceiptsGoInAndComeOut)
{
    // Invoice 40 (credit 100.00 at 14 days, cash 20.00), its WZ correction 41
    // (credit -30.00), and receipt number 777 (card 15.00).
    addSalesHeader(db(), {.ID = 40, .TypDok = 3, .Data = DT("2026-01-02"), .KontrahID = 5, .UzytkownikId = 1});
    addSalesHeader(db(), {.ID = 41, .TypDok = 29, .Data = DT("2026-01-05"), .KontrahID = 5, .UzytkownikId = 1,
                          .DotyczyTypDok = 3, .DotyczyDokID = 40});
    addDocumentPayment(db(), {.DokID = 40, .FormaPlID = 2, .Kwota = C("100"), .TerminPl = 14});
    addDocumentPayment(db(), {.DokID = 40, .FormaPlID = 1, .Kwota = C("20")});
    addDocumentPayment(db(), {.DokID = 41, .FormaPlID = 2, .Kwota = C("-30"), .TerminPl = 30});
    addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 3, .Kwota = C("15")});
    addSaleTransactionHeader(db(), {.NaglTrID = 900});
    addTransactionLine(db(), {.ID = 800, .Numer = 777, .PozTowID = 10, .Data = DT("2026-01-03"), .TypDok = 12});
    addSalesPosition(db(), {.ID = 700, .PozTransakcID = 800, .PozTowID = 10, .Lp = 1, .NaglTrID = 900});
    addSalesPosition(db(), {.ID = 701, .NaglDokRozchID = 40, .PozTowID = 10, .Lp = 1});
    addSalesPosition(db(), {.ID = 702, .NaglDokRozchID = 41, .PozTowID = 10, .Lp = 1});

    TdmeFakSprz m(db());
    m.AddFormPlDokWithKor(40, 29);
    // The transfer is 100.00 - 30.00 = 70.00 and keeps the 14 days of the invoice, not the 30 of
    // the correction.
    EXPECT_EQ(lista(m), "1 Gotówka 0 20.00 0.00 | 2 Przelew 14 70.00 0.00");
    m.AddFormPlParagon(777);
    EXPECT_EQ(lista(m), "1 Gotówka 0 20.00 0.00 | 2 Przelew 14 70.00 0.00 | 3 Karta płatnicza VISA 0 15.00 0.00");
    m.UsunFormPlDok(40);
    EXPECT_EQ(lista(m), "3 Karta płatnicza VISA 0 15.00 0.00");
    m.UsunFormPlParagon(777);
    EXPECT_EQ(lista(m), "");

    m.OpenformPlat_dokRozch(40);
    EXPECT_EQ(m.FormyPlatOtwarte().size(), 2);
    EXPECT_EQ(m.GetTerminPl(), 14);
    // The argument is a kind of payment, not a form ID. A hit also moves the current row, which
    // the next check reads.
    EXPECT_EQ(m.FindTypFP(2), 2);
    EXPECT_EQ(m.FormyPlatOtwarte().at(m.BiezacyWiersz()).FormaPlID, 2);
    EXPECT_EQ(m.FindTypFP(4), 0);
    // Takes the header ID 900, where AddFormPlParagon took the receipt number. The one payment has
    // form 3 but is found under its kind, 4.
    m.OpenformPlat_Paragon(900);
    EXPECT_EQ(m.FindTypFP(1), 0);
    EXPECT_EQ(m.FindTypFP(4), 4);
    // No payment belongs to 901, and an empty set gives term 0.
    m.OpenformPlat_Paragon(901);
    EXPECT_EQ(m.GetTerminPl(), 0);

    // Position 702 belongs to correction 41 and stays out.
    EXPECT_EQ(m.SetQuery(40), QList<qint32>{701});
    EXPECT_TRUE(m.SetQueryCPN(40).isEmpty());
}

TEST_F(FakSprzTest, WritingAgainReplacesTheRecordsRowsInTheCallersTransaction)
{
    TdmeFakSprz m(db());
    m.AddFormPlat(1, C("61.50"), 0);
    m.AddFormPlat(3, C("61.50"), 7);
    m.ZapiszFormPl(12, 18, C("123.00"), C("23.00"));
    // The same key again must leave two rows, not four. VAT follows the share of the gross: 23.00
    // * 61.50 / 123.00 = 11.50.
    m.ZapiszFormPl(12, 18, C("123.00"), C("23.00"));
    EXPECT_EQ(rows("select formaplid, terminpl, kwota, kwotavat from fpldok where dokid = 12 order by formaplid"),
              "1 0 61.5000 11.5000 | 3 7 61.5000 11.5000");

    exec(QStringLiteral("begin"));
    m.ClearFormPlat();
    m.AddFormPlat(2, C("123.00"), 30);
    m.ZapiszFormPl(12, 18, C("123.00"), C("23.00"));
    exec(QStringLiteral("rollback"));
    // Had the write committed on its own, one transfer row would be left; the rollback brings back
    // the two earlier rows.
    EXPECT_EQ(rows("select count(*) from fpldok where dokid = 12"), "2");
}
