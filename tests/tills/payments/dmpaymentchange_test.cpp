/*
 * Changes the payment form of a seeded invoice and a seeded receipt through TdmPaymentChange and
 * reads back the tables the change reaches: the payment rows, the document header, the sale lines,
 * the fiscal number and the cash of the D5 reports. The fixture's host() supplies the outside
 * services as callbacks: fiscal rules, ERP notice and receipt number. Tests set the fixture's
 * flags first and then call zmienFakture or zmienParagon, which build a new change object each
 * time. The refusal tests also check that a change that fails leaves the payment rows and the
 * reports as they were.
 */
#include "tills/payments/dmpaymentchange.h"

#include "devices/fiscal/fiskrestmanager.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using cash::TdmPaymentChange;
using cash::TPaymentChangeHost;

// The fiscal rules as a test sets them.
struct FiskRules
{
    bool formaWymaga = false;
    bool dokWymaga = false;
    bool zafiskalizowany = false;
    // Handed out by IsFiscalized whatever its answer is.
    int naglTrID = 0;
};

class FiskFake : public devices::TFiskRestManager
{
public:
    explicit FiskFake(const FiskRules &r) : m_r(r) {}
    bool NeedToBeFiscalizedPaymentForm(qint32, qint32, qint32) override { return m_r.formaWymaga; }
    bool NeedToBeFiscalizedDoc(qint32, qint32, qint32) override { return m_r.dokWymaga; }
    bool IsFiscalized(int, int, int &NaglTrID) override
    {
        NaglTrID = m_r.naglTrID;
        return m_r.zafiskalizowany;
    }

private:
    // A reference, not a copy: a test that changes the rules is heard at the next question, and
    // the rules have to outlive the fake.
    const FiskRules &m_r;
};

// Ids of the formplat rows seeded below, not their typ. The card form, for example, has id 3 but
// typ 4.
constexpr qint32 kGotowka = 1, kPrzelew = 2, kKarta = 3, kCzek = 4, kInna = 5;
// These come from two tables: the invoice is a nagldokrozch id, the receipt a nagltr id.
constexpr qint32 kFaktura = 100, kParagon = 301;

// An invoice of 100.00 (VAT 18.70) paid in cash at till 3 on 10.02.2026
// 10:00, with its sale transaction 500; a receipt of 40.00 (VAT 7.48) of
// transaction 501 at 11:00; three D5 reports, the first one before both.
class PaymentChangeTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into formplat (id, aktywny, nazwa, typ, typpar) values (1, 1, 'Gotówka', 1, 3), "
            "(2, 1, 'Przelew', 2, 2), (3, 1, 'Karta', 4, 3), (4, 1, 'Czek', 8, 2), (5, 1, 'Bon', 64, 3)"));
        addSalesHeader(db(), {.ID = 100, .TypDok = 1, .NrDok = "FV/1", .Data = DT("2026-02-10 10:00"), .StanDokumentu = 48,
                              .TypTransakcji = "G", .NrTransakcji = 500, .KasaID = 3});
        // Both receipt numbers start out null, so the fiscalisation test can see when one is
        // filled in.
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu) values (300, null), (301, null)"));
        exec(QStringLiteral(
            "insert into poztrsprz (id, numer, typdok, data, kasaid, typtransakcji) values "
            "(2000, 500, 1, '2026-02-10 10:00', 3, 'G'), (2001, 501, 12, '2026-02-10 11:00', 3, 'G')"));
        // These lines tie sales to documents. The receipt's line has no nagldokrozchid, so its
        // sale can be reached only through nagltr 301.
        exec(QStringLiteral(
            "insert into pozdokrozch (id, poztransakcid, nagldokrozchid, nagltrid) values (1000, 2000, 100, 300), "
            "(1001, 2001, null, 301)"));
        // The dokid alone does not say which table it belongs to; tabledok does, with 18 for the
        // invoice and 104 for the receipt.
        exec(QStringLiteral(
            "insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat) values "
            "(101, 100, 18, 1, 0, 100, 18.70), (102, 301, 104, 1, 0, 40, 7.48)"));
        // gotowkapoprz is a whole number of hundredths, so 50000 is 500.00, while kwota in kasad5
        // below is a plain amount.
        exec(QStringLiteral(
            "insert into naglrapd5 (id, dataod, gotowkapoprz) values (1, '2026-02-09 06:00', 50000), "
            "(2, '2026-02-10 10:00', 50000), (3, '2026-02-11 06:00', 50000)"));
        // Reports 2 and 3 have a row for till 3 and one for till 4, so an adjustment at the wrong
        // till would show.
        exec(QStringLiteral(
            "insert into kasad5 (id, naglid, kasaid, kwota) values (1, 1, 3, 500), (2, 2, 3, 500), (3, 3, 3, 500), "
            "(4, 2, 4, 500), (5, 3, 4, 500)"));
    }

    // The two switches are copied when this is called, so a test must set them before. The
    // callbacks capture the fixture and read rules and erpOdmawia only when they run.
    TPaymentChangeHost host()
    {
        TPaymentChangeHost h;
        h.WebServOn = webServOn;
        h.RaportyKasowe = raportyKasowe;
        h.fisk = [this] { return std::make_unique<FiskFake>(rules); };
        // The ERP's side: records each notice and refuses when told.
        h.erp = [this](qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) {
            // Recorded before the throw, so that a refused notice can be checked too. The text
            // keeps the argument order: document, type, term, card form, payment form.
            erp << QStringLiteral("%1 %2 %3 %4 %5").arg(DokID).arg(TypDok).arg(TerminPl).arg(NaKarteID).arg(FormaPlID);
            if (erpOdmawia)
                throw std::runtime_error("Dokument nie został wysłany do systemu ERP");
        };
        h.nrParagonu = [] { return QStringLiteral("PAR/14/1"); };
        return h;
    }

    // The total is fixed at 100 with VAT 18.70, and karta is the part of it paid by card. stan is
    // the state the caller claims, which need not be the stored one. minus is -1 for a document
    // with negative amounts.
    bool zmienFakture(qint32 forma, qint32 termin, qint32 kartaID = 0, const char *karta = "0", qint32 typ = 1,
                      qint32 dotyczy = 0, qint64 stan = 48, int minus = 1)
    {
        TdmPaymentChange pc(db(), host());
        const bool ok = pc.ChangePayment(kFaktura, typ, dotyczy, stan, forma, termin, kartaID, C("100"), C("18.70"),
                                         C(karta), minus);
        // Copied out because pc ends with this function.
        lastError = pc.LastError();
        return ok;
    }

    // The receipt has type 12 and no payment term; 40 and 7.48 match its seeded payment row.
    bool zmienParagon(qint32 forma, qint32 kartaID = 0, const char *karta = "0")
    {
        TdmPaymentChange pc(db(), host());
        const bool ok = pc.ChangePayment(kParagon, 12, 0, 0, forma, 0, kartaID, C("40"), C("7.48"), C(karta), 1);
        lastError = pc.LastError();
        return ok;
    }

    // Ordered by amount, so the larger part of a split payment comes first.
    std::string fplFaktury() { return rows("select formaplid, terminpl, kwota, kwotavat from fpldok where dokid = 100 "
                                           "and tabledok = 18 order by kwota desc"); }
    std::string d5() { return rows("select id, gotowkapoprz from naglrapd5 order by id"); }

    FiskRules rules;
    bool webServOn = false;
    bool raportyKasowe = false;
    bool erpOdmawia = false;
    QStringList erp;
    QString lastError;
};

// The whole 100.00 leaves the cash and becomes the amount still to pay, stored in hundredths as
// 10000.
TEST_F(PaymentChangeTest, CashToCreditOf14DaysLeavesTheFullAmountToPayAndTheCreditState)
{
    ASSERT_TRUE(zmienFakture(kPrzelew, 14)) << lastError.toStdString();
    EXPECT_EQ(fplFaktury(), "2 14 100.0000 18.7000");
    // 48 = 16 | 32: the paid bit goes, 512 comes, 32 stays for credit.
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu, typtransakcji from nagldokrozch where id = 100"),
              "10000 544 T");
    EXPECT_EQ(rows("select typtransakcji from poztrsprz where id = 2000"), "T");
    // 500.00 - 100.00 = 400.00 in reports 2 and 3. Report 2 starts at 10:00, the very time of the
    // invoice, and is lowered too, so an equal time counts as later. Report 1 is older and stays.
    EXPECT_EQ(d5(), "1 50000 | 2 40000 | 3 40000");
}

TEST_F(PaymentChangeTest, CashWithACardPartSplitsTheVatByTheCardShare)
{
    // The card takes 18.70 × 30 / 100 = 5.61 of the VAT and the cash row gets the remainder,
    // 13.09, so the two always add up to the document's VAT. The term of 7 days is not kept for
    // cash: both rows have 0. In the state 48 the credit bit 32 goes and 16 is left.
    ASSERT_TRUE(zmienFakture(kGotowka, 7, kKarta, "30")) << lastError.toStdString();
    EXPECT_EQ(fplFaktury(), "1 0 70.0000 13.0900 | 3 0 30.0000 5.6100");
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu, typtransakcji from nagldokrozch where id = 100"), "0 16 G");
    // Only the card part leaves the cash: 50000 - 3000 = 47000.
    EXPECT_EQ(d5(), "1 50000 | 2 47000 | 3 47000");

    struct Case
    {
        const char *kwota, *vat, *karta, *wynik;
    };
    // A total of 0 gives 0 rather than a division by zero. Negative amounts keep their sign. A
    // third of 18.70 is 6.2333…, which is rounded to two places, 6.23.
    for (const Case &c : {Case{"100", "18.70", "30", "5.6100"}, Case{"100", "18.70", "0", "0.0000"},
                          Case{"0", "0", "30", "0.0000"}, Case{"-100", "-18.70", "-30", "-5.6100"},
                          Case{"99.99", "18.70", "33.33", "6.2300"}}) {
        SCOPED_TRACE(std::string(c.kwota) + " " + c.vat + " " + c.karta);
        EXPECT_EQ(TdmPaymentChange::VatKarty(C(c.kwota), C(c.vat), C(c.karta)).toDecimalString().toStdString(),
                  c.wynik);
    }
}

TEST_F(PaymentChangeTest, TheTransactionLetterFollowsTheFormAndTheDocument)
{
    struct Case
    {
        qint32 typDok, dotyczy, typFormy;
        const char *litera;
    };
    // The form's typ gives the base letter: G for 1 and 8, K for 4, T for 2, nothing for 64. A
    // dotyczy of 3 puts L in its place whatever the form. Types 10, 17 and 29 append a K, but not
    // to T, so a transfer on type 10 stays plain T.
    for (const Case &c : {Case{1, 0, 1, "G"}, Case{1, 0, 8, "G"}, Case{1, 0, 4, "K"}, Case{1, 0, 2, "T"},
                          Case{1, 0, 64, ""}, Case{10, 0, 1, "GK"}, Case{17, 0, 4, "KK"}, Case{29, 0, 8, "GK"},
                          Case{10, 0, 2, "T"}, Case{1, 3, 2, "L"}, Case{1, 3, 1, "L"}, Case{10, 3, 4, "LK"},
                          Case{3, 0, 1, "G"}, Case{12, 0, 4, "K"}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.typDok).arg(c.dotyczy).arg(c.typFormy).toStdString());
        EXPECT_EQ(TdmPaymentChange::LiteraTransakcji(c.typDok, c.dotyczy, c.typFormy).toStdString(), c.litera);
    }
    // With dotyczy 3 a card payment stores L and not K, in the header and in the sale line alike.
    ASSERT_TRUE(zmienFakture(kKarta, 0, 0, "0", 1, 3));
    EXPECT_EQ(rows("select typtransakcji from nagldokrozch where id = 100"), "L");
    EXPECT_EQ(rows("select typtransakcji from poztrsprz where id = 2000"), "L");
}

TEST_F(PaymentChangeTest, AReceiptFromCashToCardLowersTheCashOfLaterD5ReportsAtTheReceiptsTill)
{
    raportyKasowe = true;
    // The receipt's 40.00 leaves the cash: 50000 - 4000 = 46000 in report 3.
    ASSERT_TRUE(zmienParagon(kKarta)) << lastError.toStdString();
    EXPECT_EQ(rows("select formaplid, terminpl, kwota, kwotavat from fpldok where dokid = 301 and tabledok = 104"),
              "3 0 40.0000 7.4800");
    EXPECT_EQ(rows("select typtransakcji from poztrsprz where id = 2001"), "K");
    // The report of 10.02 10:00 began before the receipt: only the one after it.
    EXPECT_EQ(d5(), "1 50000 | 2 50000 | 3 46000");
    // Only row 3 changes, because it alone belongs to both report 3 and till 3. Row 5 is the same
    // report at till 4.
    EXPECT_EQ(rows("select id, kwota from kasad5 order by id"), "1 500.00 | 2 500.00 | 3 460.00 | 4 500.00 | 5 500.00");
    // The invoice was not touched.
    EXPECT_EQ(fplFaktury(), "1 0 100.0000 18.7000");

    SCOPED_TRACE("and back: the cash returns, no cash desk adjustment without cash reports");
    raportyKasowe = false;
    // The receipt now has 30 in cash and 10 by card, with VAT 7.48 × 10 / 40 = 1.87 on the card.
    // The cash part was 0 before, so 3000 comes back: 46000 + 3000 = 49000. kasad5 keeps its
    // 460.00.
    ASSERT_TRUE(zmienParagon(kGotowka, kKarta, "10"));
    EXPECT_EQ(rows("select formaplid, kwota, kwotavat from fpldok where dokid = 301 order by kwota desc"),
              "1 30.0000 5.6100 | 3 10.0000 1.8700");
    EXPECT_EQ(d5(), "1 50000 | 2 50000 | 3 49000");
    EXPECT_EQ(rows("select kwota from kasad5 where id = 3"), "460.00");
}

TEST_F(PaymentChangeTest, TheCashDeskAdjustedIsTheInvoicesOwn)
{
    raportyKasowe = true;
    // The header moves to till 4 while the sale line keeps till 3, so the result shows which of
    // them decides. Rows 4 and 5, till 4 in reports 2 and 3, go from 500 to 400.
    exec(QStringLiteral("update nagldokrozch set kasaid = 4 where id = 100"));
    ASSERT_TRUE(zmienFakture(kKarta, 0));
    EXPECT_EQ(rows("select id, kwota from kasad5 order by id"), "1 500.00 | 2 500.00 | 3 500.00 | 4 400.00 | 5 400.00");
}

TEST_F(PaymentChangeTest, CorrectedDocumentsUnknownFormsAndOtherTypesAreRefusedWithNothingWritten)
{
    // Taken before the refusals and compared after them, so one check covers them all.
    const std::string fpl = rows("select id, dokid, formaplid, kwota from fpldok order by id");
    // A correction whose DotyczyDokID names the receipt's nagltr id, which is what marks receipt
    // 301 as corrected.
    addSalesHeader(db(), {.ID = 101, .TypDok = 17, .DotyczyDokID = 301});
    EXPECT_FALSE(zmienParagon(kKarta));
    // 52 is 48 with bit 4 added. The call still passes 48, so the refusal comes from the stored
    // state and not from the caller's value.
    exec(QStringLiteral("update nagldokrozch set standokumentu = 52 where id = 100"));
    EXPECT_FALSE(zmienFakture(kKarta, 0));
    exec(QStringLiteral("update nagldokrozch set standokumentu = 48 where id = 100"));
    // No formplat row has the id 99.
    EXPECT_FALSE(zmienFakture(99, 0));
    // A delivery note not paid in cash, and a kind the change does not know.
    EXPECT_FALSE(zmienFakture(kKarta, 0, 0, "0", 3, 0, 48));
    EXPECT_FALSE(zmienFakture(kKarta, 0, 0, "0", 2, 0, 48));
    EXPECT_EQ(rows("select id, dokid, formaplid, kwota from fpldok order by id"), fpl);
    EXPECT_EQ(d5(), "1 50000 | 2 50000 | 3 50000");
    // The last of these refusals carries no message: false alone tells the caller that nothing was
    // done.
    EXPECT_TRUE(lastError.isEmpty()) << lastError.toStdString();

    // The invoice counts as uncorrected again because its state is back at 48. Document 101
    // corrects another one but is not itself corrected.
    TdmPaymentChange pc(db(), host());
    EXPECT_TRUE(pc.IsCorrected(kParagon, 12));
    EXPECT_FALSE(pc.IsCorrected(300, 12));
    EXPECT_FALSE(pc.IsCorrected(kFaktura, 1));
    EXPECT_FALSE(pc.IsCorrected(101, 17));
}

// The notice is sent while the transaction is still open, so an exception from it can undo the
// payment rows, the header and the reports together.
TEST_F(PaymentChangeTest, AFailingErpNoticeRollsTheWholeChangeBack)
{
    webServOn = true;
    erpOdmawia = true;
    EXPECT_FALSE(zmienFakture(kPrzelew, 14));
    EXPECT_EQ(erp, QStringList{QStringLiteral("100 1 14 0 2")});
    EXPECT_EQ(fplFaktury(), "1 0 100.0000 18.7000");
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu, typtransakcji from nagldokrozch where id = 100"), "0 48 G");
    EXPECT_EQ(d5(), "1 50000 | 2 50000 | 3 50000");
    // A transaction left open would keep its locks and get in the way of the next change on this
    // connection.
    EXPECT_FALSE(db::inTransaction(db()));

    SCOPED_TRACE("taken: the receipt's notice names its header; off: no notice");
    erpOdmawia = false;
    // For a receipt the first number is the nagltr id 301; 3 is the form of the card part and 1
    // the main form.
    EXPECT_TRUE(zmienParagon(kGotowka, kKarta, "10"));
    EXPECT_EQ(erp.last(), QStringLiteral("301 12 0 3 1"));
    webServOn = false;
    EXPECT_TRUE(zmienFakture(kKarta, 0));
    // The refused notice and the receipt's. The last change ran with the ERP switched off and sent
    // none.
    EXPECT_EQ(erp.size(), 2);
}

TEST_F(PaymentChangeTest, WithTheErpOnAndNoNoticeInstalledTheChangeIsRefused)
{
    webServOn = true;
    TPaymentChangeHost h = host();
    // Without a callback in the host, the change falls back on the one installed globally, which
    // is emptied on the next line.
    h.erp = {};
    const cash::TZmianaFormyPlERP old = cash::SetZmianaFormyPlERP({});
    TdmPaymentChange pc(db(), h);
    EXPECT_FALSE(pc.ChangePayment(kFaktura, 1, 0, 48, kKarta, 0, 0, C("100"), C("18.70"), C("0"), 1));
    EXPECT_EQ(pc.LastError(), cash::BrakZmianyFormyPlERPTekst());
    EXPECT_EQ(fplFaktury(), "1 0 100.0000 18.7000");

    QStringList log;
    // Installed after pc was built and still used, so the global callback is looked up at the time
    // of the change.
    cash::SetZmianaFormyPlERP([&](qint32 DokID, qint32, qint32, qint32, qint32) { log << QString::number(DokID); });
    EXPECT_TRUE(pc.ChangePayment(kFaktura, 1, 0, 48, kKarta, 0, 0, C("100"), C("18.70"), C("0"), 1));
    EXPECT_EQ(log, QStringList{QStringLiteral("100")});
    // Put back because it is shared by the whole process, and because the one installed here
    // refers to the local log.
    cash::SetZmianaFormyPlERP(old);
}

TEST_F(PaymentChangeTest, ADocumentLockedByAnotherWorkstationIsShownAndNothingIsWritten)
{
    // A second connection with a transaction of its own plays the other workstation. Its row locks
    // last until the rollback: the invoice is held by its header row, the receipt by its nagltr
    // row.
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    db::SqlQuery lock(inna, QStringLiteral("select 1 from nagldokrozch where id = 100 for update"));
    ASSERT_EXEC(lock);
    db::SqlQuery lockTr(inna, QStringLiteral("select 1 from nagltr where nagltrid = 301 for update"));
    ASSERT_EXEC(lockTr);

    ScriptedPrompt prompt;
    EXPECT_FALSE(zmienFakture(kPrzelew, 14));
    EXPECT_EQ(lastError, TdmPaymentChange::BlokadaTekst());
    EXPECT_FALSE(zmienParagon(kKarta));
    // One warning for each of the two attempts.
    EXPECT_EQ(prompt.texts, QStringList(2, TdmPaymentChange::BlokadaTekst()));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Ostrzeżenie"));
    inna.rollback();

    EXPECT_EQ(fplFaktury(), "1 0 100.0000 18.7000");
    EXPECT_EQ(rows("select formaplid from fpldok where dokid = 301"), "1");
    EXPECT_EQ(d5(), "1 50000 | 2 50000 | 3 50000");
    EXPECT_FALSE(db::inTransaction(db()));
    // The same change goes through once the lock is gone, so the failed attempt left nothing in
    // its way.
    EXPECT_TRUE(zmienFakture(kPrzelew, 14));
}

TEST_F(PaymentChangeTest, AnInvoiceNeedingFiscalisationGetsItsTransactionOrANewReceiptNumber)
{
    rules.formaWymaga = true;
    // The invoice has transaction 500 in its header, and that becomes the receipt number.
    ASSERT_TRUE(zmienFakture(kKarta, 0));
    EXPECT_EQ(rows("select nrparagonu from nagltr where nagltrid = 300"), "500");

    SCOPED_TRACE("a filled number stays; without a transaction number a generated one");
    // Going back to cash also makes the later change to card a real one again.
    ASSERT_TRUE(zmienFakture(kGotowka, 0));
    EXPECT_EQ(rows("select nrparagonu from nagltr where nagltrid = 300"), "500");
    // A number of blanks counts as not filled, and a transaction number of 0 as none, which leaves
    // the host's nrParagonu as the source.
    exec(QStringLiteral("update nagltr set nrparagonu = ' ' where nagltrid = 300; "
                        "update nagldokrozch set nrtransakcji = 0 where id = 100"));
    ASSERT_TRUE(zmienFakture(kKarta, 0));
    EXPECT_EQ(rows("select nrparagonu from nagltr where nagltrid = 300"), "PAR/14/1");

    SCOPED_TRACE("a receipt that needs it gets its transaction number");
    rules.dokWymaga = true;
    ASSERT_TRUE(zmienParagon(kKarta));
    // The receipt's number comes from its sale line, poztrsprz 2001, whose numer is 501.
    EXPECT_EQ(rows("select nrparagonu from nagltr where nagltrid = 301"), "501");
}

TEST_F(PaymentChangeTest, LookupsAndTheFiscalFlag)
{
    TdmPaymentChange pc(db(), host());
    EXPECT_EQ(pc.GetNaglTrID(501), 301);
    EXPECT_EQ(pc.GetNaglTrID(999), 0);
    EXPECT_EQ(pc.GetNaglTrID4NaglDokRozchID(100), 300);
    EXPECT_EQ(pc.GetNrTr(301), 501);
    EXPECT_FALSE(pc.IsNrParagonuFilled(300));

    // Both rows start at 1, so it can be seen which one is cleared. Nothing changes while the
    // fiscal manager says no; afterwards only the row it names, 300, goes to 0. The return value
    // is false both times, so it does not tell the two cases apart.
    exec(QStringLiteral("update nagltr set fisk = 1"));
    EXPECT_FALSE(pc.ZmienFlageDokNaDoFiskalizacji(1, 100));
    EXPECT_EQ(rows("select nagltrid, fisk from nagltr order by nagltrid"), "300 1 | 301 1");
    rules.zafiskalizowany = true;
    rules.naglTrID = 300;
    TdmPaymentChange pc2(db(), host());
    EXPECT_FALSE(pc2.ZmienFlageDokNaDoFiskalizacji(1, 100));
    EXPECT_EQ(rows("select nagltrid, fisk from nagltr order by nagltrid"), "300 0 | 301 1");

    // Links invoice 100 with transaction 501. IsParFv finds the link from the transaction's side,
    // while IsFVToPar is false for the linked invoice and true for 102, which has no such row.
    exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
                        "(1, 100, 18, 103, 501)"));
    EXPECT_TRUE(pc.IsParFv(501));
    EXPECT_FALSE(pc.IsParFv(500));
    EXPECT_FALSE(pc.IsFVToPar(100));
    EXPECT_TRUE(pc.IsFVToPar(102));
}

TEST_F(PaymentChangeTest, ANegativeDocumentWritesItsRowsWithTheSign)
{
    exec(QStringLiteral("update nagldokrozch set typdok = 10 where id = 100"));
    // The amounts are passed as positive numbers and the -1 turns them: the payment row gets -100
    // and -18.70, and the amount to pay becomes -10000 hundredths.
    ASSERT_TRUE(zmienFakture(kPrzelew, 7, 0, "0", 10, 0, 48, -1));
    EXPECT_EQ(fplFaktury(), "2 7 -100.0000 -18.7000");
    EXPECT_EQ(rows("select resztadozaplaty, typtransakcji from nagldokrozch where id = 100"), "-10000 T");
    // A correction's letter is not written to the sale lines.
    EXPECT_EQ(rows("select typtransakcji from poztrsprz where id = 2000"), "G");
}

} // namespace
} // namespace vask::test
