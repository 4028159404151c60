/*
 * Exercises the automatic side of TdmFakturWZ, where FakturujKontrah invoices the waiting notes of
 * the given customers without an editor, and the deletion of invoices by RozwiazFaktury and
 * UsunFakture. Tests plant notes, run the module and compare the saved invoices, mostly through
 * the one-line summary from faktury(). Creating and deleting are mirror images: what the first
 * sets on notes, links, payment rows and transaction lines, the second has to clear, so that the
 * notes can be invoiced again. Messages meant for the user are collected in pytania.
 */
#include "invoicing/dmfakturwz.h"

#include "db/storage/doknrgen.h"
#include "fakturwzfixture.h"

namespace vask::test {
namespace {

using invoicing::TdmFakturWZ;

// Works as an exclusive upper limit: a note at exactly this moment is no longer taken.
const QDateTime kDoDnia(QDate(2024, 3, 6), QTime(0, 0)); // the chosen day 5 March + 1

// Adds a summary of the saved invoices to the shared fixture.
class FakturWZAutoTest : public FakturWZTest
{
protected:
    // Gives customer, state, total, VAT and the ids of the notes for each invoice. The last sort
    // key, 5, is the note list, which keeps the order stable when one customer has several
    // invoices of the same state.
    std::string faktury()
    {
        return rows("select f.kontrahid, f.standokumentu, f.razemwartosc, f.razemvat, "
                    "(select string_agg(cast(w.id as text), ',' order by w.id) from nagldokrozch w "
                    "  where w.dotyczydokid = f.id and w.typdok = 3) "
                    "from nagldokrozch f where f.typdok = 1 order by f.kontrahid, f.standokumentu, 5");
    }
};

TEST_F(FakturWZAutoTest, OneInvoicePerVehicleGroupUnlessToldOtherwise)
{
    // Vehicles 31 and 32 belong to different groups. Their notes are interleaved by date, so
    // grouping cannot be mistaken for mere date order.
    wz(50001, 5, "2024-03-01 10:00", 0, 31);
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-01 11:00", 0, 32);
    poz(60002, 50002, 11, "1000", 600);
    wz(50003, 5, "2024-03-02 10:00", 0, 31);
    poz(60003, 50003, 10, "1", 999);
    wz(50004, 5, "2024-03-02 11:00", 0, 32);
    poz(60004, 50004, 11, "500", 600);
    wz(50005, 5, "2024-03-03 10:00", 0, 33); // a vehicle without a group
    poz(60005, 50005, 11, "100", 600);
    wz(50006, 5, "2024-03-03 11:00");        // no vehicle
    poz(60006, 50006, 11, "100", 600);
    {
        TdmFakturWZ &m = utworz();
        m.FakturujKontrah({5}, false, kDoDnia);
    }
    // By group: 6000 + 999 = 6999 for vehicle 31, and 6000 + 3000 = 9000 for 32. The vehicle
    // without a group and the note without a vehicle share a third invoice, 600 + 600 = 1200.
    EXPECT_EQ(faktury(), "5 128 6999 1309 50001,50003 | 5 128 9000 1683 50002,50004 | 5 128 1200 224 50005,50006");
    EXPECT_EQ(rows("select count(*) from refdok where id_typ = 18 and id_typdotyczy = 18"), "6");
    EXPECT_EQ(rows("select formaplid, terminpl, kwota, kwotavat from fpldok f join nagldokrozch n on n.id = f.dokid "
                   "where n.typdok = 1 order by kwota"),
              "2 14 12.0000 2.2400 | 2 14 69.9900 13.0900 | 2 14 90.0000 16.8300");
    // The run stamps the customer with the test clock's current time, not with the chosen day
    // limit.
    EXPECT_EQ(rows("select datafaktajent from kontrahent where id = 5"), "2024-03-05T14:07:09.042");

    TdmFakturWZ &m = utworz();
    m.FiltrujFaktZest(QStringLiteral("id"));
    QList<qint32> wszystkie;
    for (const auto &f : m.quFaktZest())
        wszystkie << f.ID;
    // The notes have to be freed first, since notes already on an invoice are not taken again.
    m.RozwiazFaktury(wszystkie);
    // With true as the second argument the groups are ignored, and one invoice holds it all: 6999
    // + 9000 + 1200 = 17199.
    m.FakturujKontrah({5}, true, kDoDnia);
    EXPECT_EQ(faktury(), "5 128 17199 3216 50001,50002,50003,50004,50005,50006");
}

TEST_F(FakturWZAutoTest, BothKindsGiveTwoInvoicesAndTheHeadOfficeTakesCashNotes)
{
    // One credit and one cash/card note for the same customer. There is no question in the
    // automatic run; each kind gets an invoice of its own.
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-01 11:00", 16777216);
    poz(60002, 50002, 10, "1", 1000);
    fpl(50002, 1, "10.00");
    {
        TdmFakturWZ &m = utworz();
        m.FakturujKontrah({5}, false, kDoDnia);
    }
    EXPECT_EQ(faktury(), "5 128 6000 1122 50001 | 5 16777344 1000 187 50002");
    // Payment rows and positions go before the headers, because the subqueries find them through
    // the invoice headers. Clearing bit 8 alone keeps the cash/card bit on note 50002, which the
    // second run depends on.
    exec(QStringLiteral("delete from fpldok where tabledok = 18 and dokid in (select id from nagldokrozch where typdok = 1)"));
    exec(QStringLiteral("delete from refdok; delete from pozdokrozch where nagldokrozchid in "
                        "(select id from nagldokrozch where typdok = 1); delete from nagldokrozch where typdok = 1; "
                        "update nagldokrozch set dotyczydokid = 0, standokumentu = standokumentu & ~8"));
    reg->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("DoCentraliWZGotowka"), true);
    TdmFakturWZ &m = utworz();
    m.FakturujKontrah({5}, false, kDoDnia);
    // The cash/card note is now left for the head office, so the credit invoice is the only one
    // made.
    EXPECT_EQ(faktury(), "5 128 6000 1122 50001");
}

// The two notes lie one second apart on either side of midnight, which pins down the limit: the
// last second of 5 March is in, the first moment of 6 March is out.
TEST_F(FakturWZAutoTest, NotesUpToTheEndOfTheChosenDayAreInvoiced)
{
    wz(50001, 5, "2024-03-05 23:59:59");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-06 00:00:00");
    poz(60002, 50002, 11, "1000", 600);
    TdmFakturWZ &m = utworz();
    m.FakturujKontrah({5}, false, kDoDnia);
    EXPECT_EQ(faktury(), "5 128 6000 1122 50001");
}

// Form 1 gets 4.00 from the first note less 2.00 paid back, so 2.00; form 3 gets 6.00 + 20.00 =
// 26.00. Together they make 28.00, the invoice total of 10.00 + 18.00.
TEST_F(FakturWZAutoTest, CashCardPaymentRowsArePerFormSumsOfNotesAndCorrections)
{
    wz(50001, 6, "2024-03-01 10:00", 16777216);
    poz(60001, 50001, 10, "1", 1000);
    fpl(50001, 1, "4.00");
    fpl(50001, 3, "6.00");
    wz(50002, 6, "2024-03-02 10:00", 16777216);
    poz(60002, 50002, 10, "2", 1000);
    fpl(50002, 3, "20.00");
    korekta(50002, 900); // 20.00 -> 18.00, paid back in cash
    // The refund is a negative payment row on the correction document, found by its type 29.
    // Without it the sums would come to 30.00 and disagree with the total.
    exec(QStringLiteral("insert into fpldok (dokid, tabledok, formaplid, terminpl, kwota, kwotavat) "
                        "select id, 18, 1, 0, -2.00, 0 from nagldokrozch where typdok = 29"));
    TdmFakturWZ &m = utworz();
    m.FakturujKontrah({6}, false, kDoDnia);
    EXPECT_EQ(faktury(), "6 16777344 2800 524 50001,50002");
    EXPECT_EQ(rows("select formaplid, kwota from fpldok f join nagldokrozch n on n.id = f.dokid where n.typdok = 1 "
                   "order by formaplid"),
              "1 2.0000 | 3 26.0000");
}

// Customer 6 has a payment form that the setting forbids for credit invoices. That invoice is
// skipped with a warning, while the cash/card one is still made although its note was paid in form
// 1.
TEST_F(FakturWZAutoTest, ForbiddenCashFormStopsOnlyTheCreditInvoice)
{
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FVZbNaGotowke"), false);
    wz(50001, 6, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 6, "2024-03-01 11:00", 16777216);
    poz(60002, 50002, 10, "1", 1000);
    fpl(50002, 1, "10.00");
    TdmFakturWZ &m = utworz();
    m.FakturujKontrah({6}, false, kDoDnia);
    EXPECT_EQ(faktury(), "6 16777344 1000 187 50002");
    ASSERT_EQ(pytania.teksty.size(), 1);
    EXPECT_TRUE(pytania.teksty.first().startsWith(QStringLiteral(
        "Kontrahent : FirmaB: Kontrahent ma ustawioną zabronioną formę płatności dla faktur zbiorczych z WZ.")))
        << pytania.teksty.first().toStdString();
    EXPECT_EQ(pytania.ikony.first(), Prompt::Warning);
}

TEST_F(FakturWZAutoTest, DeletingInvoicesInPreparationFreesTheirNotes)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    addTransactionLine(db(), {.ID = 70001, .Numer = 1, .TypDok = 3});
    exec(QStringLiteral("update pozdokrozch set poztransakcid = 70001 where id = 60001"));
    TdmFakturWZ &m = utworz();
    // An empty selection ends in a message, which is the single prompt expected here.
    m.RozwiazFaktury({});
    ASSERT_EQ(pytania.teksty.size(), 1);
    EXPECT_EQ(pytania.teksty.first(), QStringLiteral("Faktury zbiorcze: Nie wybrano żadnych faktur do usunięcia!"));

    m.FakturujKontrah({5}, false, kDoDnia);
    // State before the deletion: the transaction line points to the invoice and the note has bit
    // 8, so the zeros checked later are a real change.
    ASSERT_EQ(rows("select dokwtornyid > 0, (select standokumentu from nagldokrozch where id = 50001) from poztrsprz"),
              "true 8");
    m.FiltrujFaktZest(QStringLiteral("nazwaskr"));
    ASSERT_EQ(m.quFaktZest().size(), 1);
    m.RozwiazFaktury({m.quFaktZest().first().ID});
    // The list is empty without another FiltrujFaktZest, so the deletion refreshes it.
    EXPECT_TRUE(m.quFaktZest().isEmpty());
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 1"), "0");
    EXPECT_EQ(rows("select count(*) from refdok"), "0");
    EXPECT_EQ(rows("select count(*) from fpldok"), "0");
    // The note is the one header left, so the query needs no condition. Its invoice number, its
    // state and the mark on the transaction line are all back to 0.
    EXPECT_EQ(rows("select dotyczydokid, standokumentu, (select dokwtornyid from poztrsprz) from nagldokrozch"), "0 0 0");

    // The note is offered again.
    widok.edytor = [](TdmFakturWZ &f, bool) {
        EXPECT_EQ(f.quWZ().size(), 1);
        return false;
    };
    m.NowaFaktura(5);
    EXPECT_EQ(widok.edytory, 1);
}

// Giving a number back is allowed just when it was the last one given; lowering the counter for an
// older number would hand out numbers already in use. A counter at 0 stays there and does not go
// negative.
TEST_F(FakturWZAutoTest, DeletingAnInvoiceLowersOnlyTheCurrentCounterAndOnlyForItsOwnNumber)
{
    struct Wiersz
    {
        const char *nazwa;
        int licznik;       // the current kind-32 counter
        const char *nrDok; // the deleted invoice's number
        int potem;
    } tabela[] = {
        {"the last number given", 7, "7/0000/24", 6},
        {"an older number", 7, "5/0000/24", 7},
        {"a number of another year", 7, "7/0000/23", 7},
        {"a counter at zero", 0, "0/0000/24", 0},
    };
    // The numbers are those of the numbering's pattern without settings.
    db::ResetDokNrSettings();
    for (const Wiersz &w : tabela) {
        SCOPED_TRACE(w.nazwa);
        exec(QStringLiteral("delete from doknrgnr; delete from nagldokrozch; delete from pozdokrozch"));
        // Row 1 is the current counter for 2024. Row 2 has the same kind but is closed and belongs
        // to 2023, and row 3 is of another kind; both are there to show that they stay untouched.
        exec(QStringLiteral("insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, stan, rok, pattern) values "
                            "(1, %1, 32, 0, 0, 2024, null), (2, 30, 32, 0, 1, 2023, null), (3, 9, 1, 0, 0, 2024, null)")
                 .arg(w.licznik));
        wz(50001, 5, "2024-03-01 10:00", 8);
        // The invoice is planted with state 512 instead of 128, and its number is set by hand to
        // suit the table row.
        addSalesHeader(db(), {.ID = 50100, .TypDok = 1, .NrDok = QString::fromLatin1(w.nrDok),
                              .Data = DT("2024-03-02 10:00"), .KontrahID = 5, .DotyczyTypDok = 3,
                              .StanDokumentu = 512});
        // Ties the note to the invoice by hand; with its state of 8 it looks as it would after
        // invoicing.
        exec(QStringLiteral("update nagldokrozch set dotyczydokid = 50100 where id = 50001"));
        TdmFakturWZ &m = utworz();
        m.UsunFakture(50100);
        // For 7/0000/24 the counter 7 matches in number and year and drops to 6. For 7/0000/23 the
        // number matches but the year does not, so 7 stays, and so does the 30 of the 2023 row.
        EXPECT_EQ(rows("select dokbasenr from doknrgnr order by id"),
                  QStringLiteral("%1 | 30 | 9").arg(w.potem).toStdString());
        // A single row shows that the invoice is gone and the note, now free, remains.
        EXPECT_EQ(rows("select dotyczydokid, standokumentu from nagldokrozch"), "0 0");
    }
}

} // namespace
} // namespace vask::test
