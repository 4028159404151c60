/*
 * Exercises TdmFakturWZ, which gathers notes into collective invoices, against a database and with
 * scripted answers in place of a user. Notes are planted with wz and poz; the module comes from
 * utworz, or from otworz when a test needs an invoice open for editing, and dodaj and usun then
 * move notes on and off it. Edits run in a transaction on the module's own session, so pending
 * results are read with rowsOn and saved ones with rows. The edytor callback of widok runs inside
 * NowaFaktura and returns true for OK, false for cancel. Header and position amounts are in
 * hundredths, while payment rows hold full units with four decimals.
 */
#include "invoicing/dmfakturwz.h"

#include "fakturwzfixture.h"
#include "sales/dmefaksprz.h"

namespace vask::test {
namespace {

using invoicing::TdmFakturWZ;
using invoicing::TWalutaFV;

// Keeps the order of the list, because the sorting test compares both orders through it.
QList<qint32> idsWZ(const QList<invoicing::TWZWiersz> &l)
{
    QList<qint32> r;
    for (const auto &w : l)
        r << w.ID;
    return r;
}

// ---------------------------------------------------------------- selection

TEST_F(FakturWZTest, NoteCorrectedToZeroIsNotOfferedAndFleetNotesNeedTheFleetModule)
{
    // Three notes of one customer, of which a single one qualifies: 50001 is worth nothing after
    // its correction, 50003 has the fleet bit and this test does not switch the fleet module on,
    // so 50002 remains.
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 10, "10", 1000);            // 100.00
    korekta(50001, 0);                            // corrected to 0.00: -100.00
    wz(50002, 5, "2024-03-02 10:00");
    poz(60002, 50002, 10, "1", 500);
    wz(50003, 5, "2024-03-02 11:00", 131072);     // a fleet note
    poz(60003, 50003, 10, "1", 500);
    // Guards the setup: the correction has to exist with a total of 0, otherwise 50001 would be
    // missing from the offer for some other reason or be offered rightly.
    ASSERT_EQ(rows("select razemwartosc from nagldokrozch where typdok = 29"), "0");

    TdmFakturWZ &m = utworz();
    widok.kontrahent = 5;
    // The offer is checked inside the callback because that is when the new invoice is open.
    // Returning false cancels it.
    widok.edytor = [](TdmFakturWZ &f, bool) {
        EXPECT_EQ(idsWZ(f.quWZ()), (QList<qint32>{50002})) << "a zero note and a fleet note are not offered";
        return false;
    };
    // With 0 as the customer the module takes the one the view answers with, here 5; other tests
    // pass the customer directly and skip that step.
    m.NowaFaktura(0);
    // Without this count the test would pass even if the editor had not opened, since the
    // expectation on the offered notes sits in the callback.
    EXPECT_EQ(widok.edytory, 1);
}

// State 16777216 marks a cash/card note and state 0 a credit note. Customer 6 gets the first kind
// alone and customer 5 gets both, so the question is due for customer 5.
TEST_F(FakturWZTest, KindOfANewInvoiceIsAskedOnlyWhenTheCustomerHasBothKinds)
{
    wz(50001, 6, "2024-03-01 10:00", 16777216);
    poz(60001, 50001, 10, "1", 500);
    wz(50002, 5, "2024-03-01 10:00", 16777216);
    poz(60002, 50002, 10, "1", 500);
    wz(50003, 5, "2024-03-01 11:00");
    poz(60003, 50003, 10, "1", 500);

    TdmFakturWZ &m = utworz();
    qint32 k = 6;
    m.UstawTypWZ(k);
    EXPECT_EQ(k, 6);
    EXPECT_TRUE(m.FWZGotowka) << "only cash/card notes: cash/card invoice";
    EXPECT_EQ(widok.pytania, 0);
    EXPECT_FALSE(m.CzyKontrahentMaDwaTypyWZ(6));
    EXPECT_TRUE(m.CzyKontrahentMaDwaTypyWZ(5));

    // Item 0 is the credit kind. FWZGotowka is still true from customer 6, so the false expected
    // below shows that the answer overwrites the earlier value.
    widok.typ = 0;
    k = 5;
    m.UstawTypWZ(k);
    EXPECT_EQ(widok.pytania, 1);
    EXPECT_FALSE(m.FWZGotowka);
    widok.typ = 1;
    m.UstawTypWZ(k);
    EXPECT_TRUE(m.FWZGotowka) << "item 1 is cash/card";

    // Cancelling the question creates nothing.
    widok.typ = -1;
    // Customer 5 is the one with both kinds, so NowaFaktura has to ask. The cancelled question
    // ends it with 0 before an invoice row is written or the editor opens.
    widok.kontrahent = 5;
    EXPECT_EQ(m.NowaFaktura(0), 0);
    EXPECT_EQ(widok.edytory, 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 1"), "0");
}

// With DoCentraliWZGotowka on, the cash/card notes are left to the head office. Customer 5 has
// both kinds, yet one kind is left to invoice here, so there is nothing to ask.
TEST_F(FakturWZTest, NotesInvoicedByTheHeadOfficeGiveACreditInvoiceWithoutAQuestion)
{
    reg->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("DoCentraliWZGotowka"), true);
    wz(50002, 5, "2024-03-01 10:00", 16777216);
    poz(60002, 50002, 10, "1", 500);
    wz(50003, 5, "2024-03-01 11:00");
    poz(60003, 50003, 10, "1", 500);
    TdmFakturWZ &m = utworz();
    // Set to true beforehand so that the false expected below must come from UstawTypWZ and not
    // from a starting value.
    m.SetWZGotowka(true);
    qint32 k = 5;
    m.UstawTypWZ(k);
    EXPECT_EQ(k, 5);
    EXPECT_FALSE(m.FWZGotowka);
    EXPECT_EQ(widok.pytania, 0);
}

// The offered payment forms depend on two things: the FVZbNaGotowke setting and the kind of the
// invoice. Type 1 is the cash form, and it drops out just when the setting is off and the invoice
// is a credit one.
TEST_F(FakturWZTest, CashFormsAreOfferedForCreditInvoicesOnlyWhenAllowed)
{
    auto typy = [](const TdmFakturWZ &m) {
        QList<qint32> l;
        for (const auto &f : m.quFormPlat())
            l << f.Typ;
        // Sorted so that the comparison checks which types are offered and not the order in which
        // they are listed.
        std::sort(l.begin(), l.end());
        return l;
    };
    {
        TdmFakturWZ &m = utworz();
        m.OtworzFormPlat();
        EXPECT_EQ(typy(m), (QList<qint32>{1, 2, 4})) << "a form not offered on invoices is never listed";
    }
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FVZbNaGotowke"), false);
    TdmFakturWZ &m = utworz();
    // The list is read here without a call to OtworzFormPlat, and again after each SetWZGotowka,
    // so a change of kind has to refresh it by itself.
    EXPECT_EQ(typy(m), (QList<qint32>{2, 4})) << "credit: no cash form";
    m.SetWZGotowka(true);
    EXPECT_EQ(typy(m), (QList<qint32>{1, 2, 4})) << "cash/card: cash forms still";
    m.SetWZGotowka(false);
    EXPECT_EQ(typy(m), (QList<qint32>{2, 4}));
}

// Collects small guarantees of a fresh module: its session, the settings it leaves in the
// registry, its texts and number formats, and its savepoints.
TEST_F(FakturWZTest, ModuleWritesItsNumberingDefaultsAndWorksOnASessionOfItsOwn)
{
    TdmFakturWZ &m = utworz();
    // A separate connection is what keeps unsaved edits out of sight of db() until ZapiszZmiany.
    EXPECT_NE(m.OraSession().connectionName(), db().connectionName());
    EXPECT_TRUE(reg->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych")));
    EXPECT_TRUE(reg->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("FVZbZmianaDaty")));
    EXPECT_EQ(m.Tekst(5), QStringLiteral("Faktura dla %s nie ma przypisanych żadnych dokumentów WZ!"));
    // Amounts are in hundredths: 123456 becomes 1 234,56, with a no-break space between the
    // thousands.
    EXPECT_EQ(TdmFakturWZ::GetText_div100(Currency::fromInt(123456)), QStringLiteral("1\u00A0234,56"));
    // The second argument selects the unit of the quantity. With 1 it is counted in hundredths, so
    // 1050 reads 10,50; with 2 it is shown as it stands to three places, so raw 15000, which is
    // 1.5, reads 1,500.
    EXPECT_EQ(m.GetTextIlosc(Currency::fromInt(1050), 1), QStringLiteral("10,50"));
    EXPECT_EQ(m.GetTextIlosc(Currency::fromRaw(15000), 2), QStringLiteral("1,500"));
    // The first argument is the discount per unit and the second the percentage. Both zero give a
    // dash, an amount alone gives the per-unit text, and a percentage takes precedence when both
    // are set.
    EXPECT_EQ(TdmFakturWZ::GetTextRabat(Currency(), Currency()), QStringLiteral("-"));
    EXPECT_EQ(TdmFakturWZ::GetTextRabat(Currency::fromInt(50), Currency()), QStringLiteral("0,50 zł/jm"));
    EXPECT_EQ(TdmFakturWZ::GetTextRabat(Currency::fromInt(500), Currency::fromInt(500)), QStringLiteral("5,00 %"));

    // The savepoints are named by the time and undo only what came after them.
    m.RozpocznijTransakcje();
    // Savepoints exist only inside a transaction, hence the start just before. The digits of the
    // name are the test clock's 14:07:09.042.
    m.UstawPunktZapisu();
    EXPECT_EQ(m.slSavePoints, QStringList{QStringLiteral("FWZ140709042")});
    db::SqlQuery q(m.OraSession(), QStringLiteral("update kontrahent set nazwaskr = 'X' where id = 5"));
    ASSERT_EXEC(q);
    // Rolling back to the savepoint also takes its name off slSavePoints, but leaves the
    // transaction open. The save that follows therefore commits with the name change already
    // undone.
    m.WrocDoPunktuZapisu();
    EXPECT_TRUE(m.slSavePoints.isEmpty());
    m.ZapiszZmiany();
    EXPECT_EQ(rows("select nazwaskr from kontrahent where id = 5"), "FirmaA");
}

TEST_F(FakturWZTest, EditorListsCurrenciesNotesAndNotesInBothOrders)
{
    // The euro is active and the franc is not, so quWaluty has to return the euro alone.
    exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values "
                        "(2, 'Euro', 'EUR', 4.2100, 4.3050, 1), (3, 'Frank', 'CHF', 4.5, 4.6, 0)"));
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (50001, 'u')"));
    exec(QStringLiteral("update dodnagrozch set uwagi1 = 'linia 1' where id = 50001"));
    // The vehicles run against the dates: the earlier note has vehicle 32 and the later one 31.
    // Sorting by date and by registration therefore gives opposite orders.
    wz(50001, 5, "2024-03-01 10:00", 0, 32);
    poz(60001, 50001, 10, "1", 500);
    wz(50002, 5, "2024-03-02 10:00", 0, 31);
    poz(60002, 50002, 10, "1", 500);
    TdmFakturWZ &m = utworz();
    const auto waluty = m.quWaluty();
    ASSERT_EQ(waluty.size(), 1);
    EXPECT_EQ(waluty.first().Skrot, QStringLiteral("EUR"));
    // Raw values carry four decimals, so the rate 4.3050 is 43050.
    EXPECT_EQ(waluty.first().KursRozch, Currency::fromRaw(43050));
    EXPECT_EQ(m.quDodNagRozch(50001).Uwagi1, QStringLiteral("linia 1"));
    // Note 50002 has no row in dodnagrozch; that is reported through Jest being false and not as
    // an error.
    EXPECT_FALSE(m.quDodNagRozch(50002).Jest);
    widok.edytor = [](TdmFakturWZ &f, bool) {
        EXPECT_EQ(idsWZ(f.quWZ()), (QList<qint32>{50001, 50002}));
        f.SortujWZ(true);
        EXPECT_EQ(idsWZ(f.quWZ()), (QList<qint32>{50002, 50001})) << "KR 3333 before KR 7777";
        return false;
    };
    m.NowaFaktura(5);
    EXPECT_EQ(widok.edytory, 1);
}

// ---------------------------------------------------------------- editing

TEST_F(FakturWZEdycjaTest, TwoNotesOfOneFuelAtOnePriceMakeOnePositionWithTwoLinks)
{
    // Both notes carry article 11 at the same price, which is the condition for merging. Its
    // quantity is in hundredths: 2000 stands for 20.00, and 20.00 x 6.00 = 120.00, shown as 12000.
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-02 10:00");
    poz(60002, 50002, 11, "1000", 600);
    // Ties the first note's position to a transaction line, so that the test can see the invoice
    // being recorded on that line too.
    addTransactionLine(db(), {.ID = 70001, .Numer = 1, .TypDok = 3});
    exec(QStringLiteral("update pozdokrozch set poztransakcid = 70001 where id = 60001"));
    TdmFakturWZ &m = otworz();
    dodaj(m, 50001);
    dodaj(m, 50002);
    EXPECT_EQ(pozycje(m), "1 11 2000.0000 600 600 12000");
    EXPECT_EQ(m.quFakPoz().size(), 1);
    EXPECT_EQ(idsWZ(m.quFakWZ()), (QList<qint32>{50001, 50002}));
    EXPECT_TRUE(m.quWZ().isEmpty());
    // Links come on two levels: type 9 ties the invoice position to each note position, type 18
    // ties the invoice to each note. One merged position thus still has two type 9 links, which is
    // what lets a note be taken off again.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select id_typdotyczy, id_recdotyczy, id_typ from refdok where id_rec = %1 "
                                       "or id_rec = %2 order by id_typ, id_recdotyczy")
                            .arg(m_id).arg(m.quFakPoz().first().ID)),
              "9 60001 9 | 9 60002 9 | 18 50001 18 | 18 50002 18");
    // A note on an invoice points to it through dotyczydokid and has bit 8 set in its state.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select id, dotyczydokid = %1, standokumentu & 8 from nagldokrozch where typdok = 3 "
                                       "order by id").arg(m_id)),
              "50001 true 8 | 50002 true 8");
    EXPECT_EQ(rowsOn(m, QStringLiteral("select dokwtornyid = %1 from poztrsprz").arg(m_id)), "true");
    // The VAT is contained in the total: 12000 x 23 / 123 = 2243.9, rounded to 2244.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select razemwartosc, razemvat, razemrabat from nagldokrozch where id = %1").arg(m_id)),
              "12000 2244 0");
    m.ZapiszZmiany();
    m.ZamknijFakture();
    // Read through the other session, so the links count here only because ZapiszZmiany committed
    // them.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from refdok where id_typ = 9").toUtf8().constData()), "2");
}

// Taking a note off is the reverse of adding it: the merged quantity falls by the note's share,
// and the position goes when nothing is left of it. The notes are taken off in mixed order to hit
// both cases.
TEST_F(FakturWZEdycjaTest, TakingNotesOffLowersTheMergedPositionThenDeletesIt)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "400", 600);
    wz(50002, 5, "2024-03-02 10:00");
    poz(60002, 50002, 11, "600", 600);
    wz(50003, 5, "2024-03-02 11:00");
    // Here the quantity is in whole units: 1.5 + 1 = 2.5, and 2.5 x 999 = 2497.5, rounded to 2498.
    poz(60003, 50003, 10, "1.5", 999);
    wz(50004, 5, "2024-03-02 12:00");
    poz(60004, 50004, 10, "1", 999);
    TdmFakturWZ &m = otworz();
    for (int w : {50001, 50002, 50003, 50004})
        dodaj(m, w);
    // A new position takes number 0 and so comes first when renumbered.
    EXPECT_EQ(pozycje(m), "1 10 2.5000 999 999 2498 | 2 11 1000.0000 600 600 6000");
    usun(m, 50001);
    EXPECT_EQ(pozycje(m), "1 10 2.5000 999 999 2498 | 2 11 600.0000 600 600 3600");
    // 2.5 less 1.5 leaves 1.0, and the value is 999 again, so it follows the remaining quantity
    // with no trace of the earlier rounding.
    usun(m, 50003);
    EXPECT_EQ(pozycje(m), "1 10 1.0000 999 999 999 | 2 11 600.0000 600 600 3600");
    // The fuel position held 400 from 50001 and 600 from this note. With both gone it has to
    // disappear rather than stay with quantity 0.
    usun(m, 50002);
    EXPECT_EQ(pozycje(m), "1 10 1.0000 999 999 999");
    EXPECT_EQ(idsWZ(m.quWZ()), (QList<qint32>{50001, 50002, 50003})) << "taken-off notes are free again";
    // A freed note loses both marks, the invoice number and bit 8. Leaving either behind would
    // contradict its return to the offer.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select id, dotyczydokid, standokumentu from nagldokrozch where id in (50001, 50002) "
                                       "order by id")),
              "50001 0 0 | 50002 0 0");
    EXPECT_EQ(rowsOn(m, QStringLiteral("select count(*) from refdok where id_recdotyczy in (50001, 50002, 60001, 60002)")),
              "0");
}

// The note was issued at 5.00 and corrected to 4.50. The list shows 10.00 x 4.50 = 45.00 as PoKor,
// and the invoice position must take the corrected price as well.
TEST_F(FakturWZEdycjaTest, CorrectedNoteEntersAtItsPriceAfterCorrection)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 500);
    korekta(50001, 450);
    TdmFakturWZ &m = otworz();
    ASSERT_EQ(m.quWZ().size(), 1);
    EXPECT_EQ(m.quWZ().first().PoKor, Currency::fromInt(4500));
    dodaj(m, 50001);
    EXPECT_EQ(pozycje(m), "1 11 1000.0000 450 450 4500");
}

// Positions are told apart by article and price data, so an edit that makes two of them equal has
// to fold one into the other. The position that already had the data survives.
TEST_F(FakturWZEdycjaTest, PriceEditToAnotherPositionsDataMergesThemAndMovesTheLinks)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-02 10:00");
    poz(60002, 50002, 11, "500", 580);
    TdmFakturWZ &m = otworz();
    dodaj(m, 50001);
    dodaj(m, 50002);
    ASSERT_EQ(m.quFakPoz().size(), 2);
    qint32 pierwsza = 0, druga = 0;
    for (const auto &p : m.quFakPoz())
        (p.CenaJed == Currency::fromInt(600) ? pierwsza : druga) = p.ID;
    // EdytujPozFak works on the current position, so one has to be selected first.
    ASSERT_TRUE(m.UstawBiezacaPozFak(druga));
    m.EdytujPozFak(Currency::fromInt(600), Currency::fromInt(600), TWalutaFV(), Currency(), Currency());
    EXPECT_EQ(pozycje(m), "1 11 1500.0000 600 600 9000");
    // Both type 9 links must now start from the surviving position. A link left on the deleted one
    // would lose the way back to its note.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select id_rec = %1 from refdok where id_typ = 9 order by id_recdotyczy").arg(pierwsza)),
              "true | true");
    EXPECT_EQ(rowsOn(m, QStringLiteral("select razemwartosc from nagldokrozch where id = %1").arg(m_id)), "9000");

    // The same data again changes nothing; a new price is written in place.
    ASSERT_TRUE(m.UstawBiezacaPozFak(pierwsza));
    m.EdytujPozFak(Currency::fromInt(600), Currency::fromInt(600), TWalutaFV(), Currency(), Currency());
    // New price 5.50, price before discount 6.00, discount 0.50 per unit. For 15.00 units that
    // gives 82.50 in value and 7.50 in discount, the 8250 and 750 expected below.
    m.EdytujPozFak(Currency::fromInt(550), Currency::fromInt(600), TWalutaFV(), Currency::fromInt(50), Currency());
    EXPECT_EQ(pozycje(m), "1 11 1500.0000 550 600 8250");
    EXPECT_EQ(rowsOn(m, QStringLiteral("select razemrabat from nagldokrozch where id = %1").arg(m_id)), "750");

    // Undo goes back to the last savepoint: the price edit is gone, the merge stays.
    m.EdycjaFakturyUndo();
    EXPECT_EQ(pozycje(m), "1 11 1500.0000 600 600 9000");
}

// Foreign amounts are filled in while FVWalutaOn is set. The first note is added with the panel
// off and the second with it on, which leaves one invoice with both sorts of position.
TEST_F(FakturWZEdycjaTest, ForeignCurrencyPriceOnlyWithThePanelOn)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-01 11:00");
    poz(60002, 50002, 10, "2", 999);
    TdmFakturWZ &m = otworz();
    dodaj(m, 50001);
    EXPECT_EQ(rowsOn(m, QStringLiteral("select walutacenajed from pozdokrozch where nagldokrozchid = %1").arg(m_id)), "0");
    EXPECT_EQ(rowsOn(m, QStringLiteral("select walutarazemwartosc, walutaid, walutakurs, walutaon from nagldokrozch "
                                       "where id = %1").arg(m_id)),
              "0 0 0.0000 0");
    TWalutaFV eur;
    eur.FVWalutaOn = true;
    eur.FVWalutaID = 2;
    // At a rate of 4 the price 9.99 becomes 2.4975, stored as the whole number 24975.
    eur.FVWalutaKurs = Currency::fromInt(4);
    dodaj(m, 50002, eur);
    // The newest position comes first when renumbered, hence 24975 before 0. Adding a note with
    // the panel on does not fill in the positions that were there before.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select walutacenajed from pozdokrozch where nagldokrozchid = %1 order by lp").arg(m_id)),
              "24975 | 0");
    // 2 x 2.4975 = 4.99 EUR; the fuel position has no foreign price yet.
    EXPECT_EQ(rowsOn(m, QStringLiteral("select walutarazemwartosc, walutaid, walutakurs, walutaon from nagldokrozch "
                                       "where id = %1").arg(m_id)),
              "499 2 4.0000 1");
}

// Runs one note with two kinds of goods through CzySplitPayment, 20000.00 in total each time. The
// first two rows bracket the limit for split-payment goods, the third lifts the share condition
// through a setting, and the last shows that payment by card rules it out.
TEST_F(FakturWZEdycjaTest, SplitPaymentByTheGoodsShareOfACreditInvoice)
{
    struct Wiersz
    {
        const char *nazwa;
        const char *stal;      // split-payment goods, units of 1.00
        const char *kawa;      // other goods, units of 9.99... kept at 1.00 here
        // Value of the WszystkieFVWZSplitPayment setting for the row.
        bool wszystkie;
        // Payment form put on the invoice; the rows use 2 for credit and 3 for card.
        int forma;
        bool oczekiwane;
    } tabela[] = {
        {"16000 of 20000 on credit", "16000", "4000", false, 2, true},
        {"14000 of 20000 on credit", "14000", "6000", false, 2, false},
        {"14000 with every invoice a candidate", "14000", "6000", true, 2, true},
        {"16000 paid by card", "16000", "4000", false, 3, false},
    };
    for (const Wiersz &w : tabela) {
        SCOPED_TRACE(w.nazwa);
        // The rows reuse the same ids, so the tables are emptied before each one.
        exec(QStringLiteral("delete from pozdokrozch; delete from nagldokrozch; delete from fpldok; delete from refdok"));
        reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WszystkieFVWZSplitPayment"), w.wszystkie);
        wz(50001, 5, "2024-03-01 10:00");
        poz(60001, 50001, 16, w.stal, 100);
        poz(60002, 50001, 10, w.kawa, 100);
        TdmFakturWZ &m = otworz();
        dodaj(m, 50001);
        // Set after the note is added, as CzySplitPayment goes by the form held in the module.
        m.FVFormaPl = w.forma;
        EXPECT_EQ(m.CzySplitPayment(m_id), w.oczekiwane);
        // The pending edit holds a lock on the note's row. It has to be dropped before the next
        // round deletes that row from the other session.
        m.OdrzucZmiany();
        m.ZamknijFakture();
    }
}

// NowaFaktura writes the invoice before the editor opens, so cancelling must remove the header,
// the payment row and the positions, and free the notes added meanwhile.
TEST_F(FakturWZEdycjaTest, CancellingTheEditorAfterANewInvoiceLeavesNothing)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    TdmFakturWZ &m = utworz();
    widok.edytor = [this](TdmFakturWZ &f, bool) {
        // The payment row is there as soon as the editor opens, with form 2 and term 14.
        EXPECT_EQ(rowsOn(f, QStringLiteral("select formaplid, terminpl from fpldok where dokid = %1").arg(f.quFaktura().ID)),
                  "2 14");
        EXPECT_TRUE(f.UstawBiezacyWZ(50001));
        f.DodajWZ();
        return false;
    };
    const qint32 id = m.NowaFaktura(5);
    // The number is returned even though the invoice has been cancelled, so a positive result does
    // not prove that the invoice exists. A cancelled question about the kind gives 0 instead.
    EXPECT_GT(id, 0);
    EXPECT_EQ(widok.edytory, 1);
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 1"), "0");
    EXPECT_EQ(rows("select count(*) from fpldok"), "0");
    // The note's own position has to survive, so it is left out of the count.
    EXPECT_EQ(rows("select count(*) from pozdokrozch where nagldokrozchid <> 50001"), "0");
    EXPECT_EQ(rows("select dotyczydokid, standokumentu from nagldokrozch where id = 50001"), "0 0");

    // With OK the invoice stays, in preparation.
    widok.edytor = [](TdmFakturWZ &f, bool) {
        f.UstawBiezacyWZ(50001);
        f.DodajWZ();
        return true;
    };
    const qint32 id2 = m.NowaFaktura(5);
    // State 128 means in preparation. The value is 10.00 x 6.00 = 60.00, kept as 6000.
    EXPECT_EQ(rows(QStringLiteral("select typdok, dotyczytypdok, standokumentu, typtransakcji, razemwartosc from "
                                  "nagldokrozch where id = %1").arg(id2).toUtf8().constData()),
              "1 3 128 L 6000");
    m.FiltrujFaktZest(QStringLiteral("nazwaskr"));
    ASSERT_EQ(m.quFaktZest().size(), 1);
    // The list of invoices gives War in full units, 60, where the header has 6000.
    EXPECT_EQ(m.quFaktZest().first().War, Currency::fromInt(60));
}

// An edit that meets a locked note must fail at once, undo just itself and leave the transaction
// usable.
TEST_F(FakturWZEdycjaTest, HeldNoteFailsItsEditWhichIsUndoneToItsSavepoint)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    wz(50002, 5, "2024-03-02 10:00");
    poz(60002, 50002, 10, "1", 999);
    TdmFakturWZ &m = otworz();
    dodaj(m, 50001);
    QSqlDatabase inna = database().openConnection(QStringLiteral("inna"));
    ASSERT_TRUE(inna.transaction());
    // A second connection takes the row lock and keeps it until its rollback, as another
    // workstation would.
    db::SqlQuery lock(inna, QStringLiteral("select id from nagldokrozch where id = 50002 for update"));
    ASSERT_EXEC(lock);
    try {
        dodaj(m, 50002);
        ADD_FAILURE() << "the held row did not fail the edit";
    } catch (const db::DbException &e) {
        // 55P03 is PostgreSQL's lock_not_available: the edit gave up on the lock instead of
        // waiting. The error makes the transaction refuse further statements until it is rolled
        // back to a savepoint.
        EXPECT_EQ(e.error().sqlState, QStringLiteral("55P03"));
    }
    inna.rollback();
    EXPECT_EQ(pozycje(m), "1 11 1000.0000 600 600 6000") << "the earlier edit stays, the failed one is gone";
    EXPECT_EQ(idsWZ(m.quFakWZ()), (QList<qint32>{50001}));
    // One savepoint is left, that of the first successful edit; the failed edit has removed its
    // own.
    EXPECT_EQ(m.slSavePoints.size(), 1);
    // The same edit succeeds once the lock is released, which shows that the transaction and the
    // module's lists survived the failure.
    dodaj(m, 50002);
    EXPECT_EQ(m.quFakPoz().size(), 2);
    m.ZapiszZmiany();
    EXPECT_EQ(rows("select dotyczydokid > 0 from nagldokrozch where id in (50001, 50002) order by id"), "true | true");
}

// ZapiszEdycjeFaktury stores the editor's fields and commits, so the results are read through the
// other session.
TEST_F(FakturWZEdycjaTest, SavingTheEditWritesOnePaymentRowTheSplitFlagAndTheNotes)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 11, "1000", 600);
    TdmFakturWZ &m = otworz();
    dodaj(m, 50001);
    invoicing::TEdycjaFakturyWZ e;
    e.FormaPl = 2;
    e.TerminPl = 21;
    e.SplitPayment = true;
    e.Info1 = QStringLiteral(" uwaga ");
    m.ZapiszEdycjeFaktury(e);
    EXPECT_EQ(m.FVFormaPl, 2);
    EXPECT_EQ(m.FVTerminPl, 21);
    // A second save replaces the row.
    m.OtworzDoEdycji(m_id);
    e.TerminPl = 30;
    m.ZapiszEdycjeFaktury(e);
    // One row with term 30 shows that the earlier one with 21 was replaced and not joined by
    // another. Amounts here are in full units, 60.0000 against 6000 in the header.
    EXPECT_EQ(rows(QStringLiteral("select formaplid, terminpl, kwota, kwotavat from fpldok where tabledok = 18 and "
                                  "dokid = %1").arg(m_id)),
              "2 30 60.0000 11.2200");
    EXPECT_EQ(rows(QStringLiteral("select splitpayment, razemwartosc, razemvat from nagldokrozch where id = %1").arg(m_id)),
              "1 6000 1122");
    // Trimmed, and an empty line stays no line.
    EXPECT_EQ(rows(QStringLiteral("select uwagi1, uwagi2 is null from dodnagrozch where id = %1").arg(m_id)),
              "uwaga true");
}

// The cash/card note was paid 4.00 in form 1 and 6.00 in form 3, together its value of 10.00. The
// invoice has to repeat that split instead of getting a single row.
TEST_F(FakturWZEdycjaTest, CashCardInvoiceCarriesItsNotesPaymentRows)
{
    wz(50001, 6, "2024-03-01 10:00", 16777216);
    poz(60001, 50001, 10, "1", 1000);
    fpl(50001, 1, "4.00");
    fpl(50001, 3, "6.00");
    TdmFakturWZ &m = utworz();
    qint32 k = 6;
    m.UstawTypWZ(k);
    ASSERT_TRUE(m.FWZGotowka);
    widok.edytor = [](TdmFakturWZ &f, bool) {
        f.UstawBiezacyWZ(50001);
        f.DodajWZ();
        // ZapiszFormPl takes the VAT first and then the total, both in full units, hence the
        // division of the header's hundredths by 100.
        f.ZapiszFormPl(f.quFaktura().ID, f.quFaktura().RazemVAT.dividedBy(Currency::fromInt(100)),
                       f.quFaktura().RazemWartosc.dividedBy(Currency::fromInt(100)));
        return true;
    };
    const qint32 id = m.NowaFaktura(6);
    // 16777344 = 16777216 + 128: the cash/card bit and the in-preparation bit together.
    EXPECT_EQ(rows(QStringLiteral("select standokumentu from nagldokrozch where id = %1").arg(id).toUtf8().constData()),
              "16777344");
    EXPECT_EQ(rows(QStringLiteral("select formaplid, kwota from fpldok where dokid = %1 order by formaplid")
                       .arg(id).toUtf8().constData()),
              "1 4.0000 | 3 6.0000");
}

} // namespace
} // namespace vask::test
