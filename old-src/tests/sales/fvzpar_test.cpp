// The invoice for receipts, alone and issued by the save of a receipt.

#include "sales/fvzpar.h"

#include "db/sql/transaction.h"
#include "enginefixture.h"
#include "sales/dmdokrozch.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// Receipts are written straight into the tables by paragon, and modul hands out the invoice
// builder under test. The usual course is to add receipts by number with DodajParagon and then
// call WystawFakture, which returns the new invoice's ID.
class FVZParTest : public EngineTest
{
protected:
    // A receipt: its transaction header, lines and positions (price in
    // hundredths, quantity as stored), and its payment rows.
    void paragon(int numer, int naglTr, const QList<std::tuple<int, int, const char *, int, int>> &linie,
                 const QList<std::pair<int, const char *>> &platnosci)
    {
        addSaleTransactionHeader(db(), {.NaglTrID = naglTr});
        for (const auto &[id, tow, ilosc, cena, vat] : linie) {
            // The date comes from the receipt number: 500 gives 500 % 9 + 1 = 6 and so 2026-03-06,
            // while 501 gives 2026-03-07.
            addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = tow,
                                      .Data = DT(QStringLiteral("2026-03-0%1").arg(numer % 9 + 1)), .TypDok = 12,
                                      .Ilosc = C(ilosc)});
            // A position of a receipt has nagldokrozchid 0, as no document owns it, and points to
            // its line through poztransakcid. Goods 11 carry their quantity in hundredths: 4567 at
            // 600 makes 4567 × 600 / 100 = 27402, that is 274.02.
            exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, nagltrid, poztowid, "
                                "poztownazwa, ilosc, cenajed, cenajednprzedrabatem, kwota, vatwartproc, vatsymbol, "
                                "jedsprzedid) values (1000 + %1, 0, %1, %2, %3, 'T', %4, %5, %5, "
                                "round(%4 * %5 / case when %3 = 11 then 100 else 1 end), %6, %6, 1)")
                     .arg(id).arg(naglTr).arg(tow).arg(QLatin1String(ilosc)).arg(cena).arg(vat));
        }
        for (const auto &[forma, kwota] : platnosci)
            exec(QStringLiteral("insert into fpldok (dokid, tabledok, formaplid, terminpl, kwota, kwotavat) "
                                "values (%1, 104, %2, null, %3, 0)").arg(naglTr).arg(forma).arg(QLatin1String(kwota)));
    }
    TFVZPar modul()
    {
        TFVZPar fv(db());
        fv.KontrahentID = 5;
        fv.UzytkownikID = 1;
        fv.TerminalNr = 3;
        return fv;
    }
};

} // namespace

TEST_F(FVZParTest, TwoReceiptsOfThreeLinesGiveSixPositionsWithTheirLinksAndTotals)
{
    // Receipt 501 is stored and added first, yet the invoice lists the lines of 500 before its
    // lines; the expected order does not follow the calls of DodajParagon.
    paragon(501, 71, {{11, 10, "1", 12300, 2300}, {12, 15, "1", 1080, 800}, {13, 11, "4567", 600, 2300}},
            {{1, "100.00"}, {3, "50.20"}});
    paragon(500, 70, {{1, 10, "2", 999, 2300}, {2, 15, "3", 300, 800}, {3, 10, "1", 999, 2300}}, {{1, "37.95"}});
    addTransactionLine(db(), {.ID = 99, .Numer = 502, .TypDok = 12});
    TFVZPar fv = modul();
    fv.DodajParagon(501);
    fv.DodajParagon(500);
    const qint32 id = fv.WystawFakture();
    ASSERT_GT(id, 0);

    EXPECT_EQ(rows(QStringLiteral("select lp, poztowid, ilosc from pozdokrozch where nagldokrozchid = %1 order by lp")
                       .arg(id).toUtf8().constData()),
              "1 10 2.0000 | 2 15 3.0000 | 3 10 1.0000 | 4 10 1.0000 | 5 15 1.0000 | 6 11 4567.0000");
    // Two kinds of link: type 9 ties each new position to the receipt position it was copied from,
    // 3 + 3 = 6, and type 18 ties the invoice to each of its 2 receipts.
    EXPECT_EQ(rows("select id_typ, id_typdotyczy, count(*) from refdok group by 1, 2 order by 1"), "9 9 6 | 18 103 2");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from refdok r join pozdokrozch d on d.id = r.id_rec "
                                  "join pozdokrozch s on s.id = r.id_recdotyczy where r.id_typ = 9 "
                                  "and d.nagldokrozchid = %1 and s.nagldokrozchid = 0 and d.poztowid = s.poztowid")
                       .arg(id).toUtf8().constData()), "6");
    EXPECT_EQ(rows("select numer, dokwtornyid > 0 from poztrsprz order by id"),
              "500 true | 500 true | 500 true | 501 true | 501 true | 501 true | 502 false");
    EXPECT_EQ(rows(QStringLiteral("select typdok, dotyczytypdok, standokumentu, kontrahid, kontrahnazwa, nrdok is not null, "
                                  "datasprzedazy from nagldokrozch where id = %1").arg(id).toUtf8().constData()),
              "1 12 16 5 Firma A true 2026-03-07T00:00:00.000");
    // Payments are summed by form: 100.00 + 37.95 = 137.95 for form 1, while form 3 occurs once.
    EXPECT_EQ(rows(QStringLiteral("select formaplid, kwota from fpldok where tabledok = 18 and dokid = %1 "
                                  "order by formaplid").arg(id).toUtf8().constData()), "1 137.9500 | 3 50.2000");
    EXPECT_EQ(rows(QStringLiteral("select typtransakcji from nagldokrozch where id = %1").arg(id).toUtf8().constData()),
              fv.FormaPlatnosci == 1 ? "G" : "K");
}

// VAT is contained in the gross and worked out rate by rate: 12300 × 23 / 123 = 2300 and 1080 × 8
// / 108 = 80, together 2380. Taking 23 % for the whole 13380 would give 2502.
TEST_F(FVZParTest, TheVatIsTakenFromEachRatesGross)
{
    paragon(600, 80, {{1, 10, "1", 12300, 2300}, {2, 15, "1", 1080, 800}}, {{1, "133.80"}});
    TFVZPar fv = modul();
    fv.DodajParagon(600);
    const qint32 id = fv.WystawFakture();
    EXPECT_EQ(rows(QStringLiteral("select razemwartosc, razemvat, razemrabat from nagldokrozch where id = %1").arg(id)
                       .toUtf8().constData()), "13380 2380 0");
}

TEST_F(FVZParTest, ARegistrationFindsItsVehicleWhateverTheSeparatorsAndCase)
{
    exec(QStringLiteral("insert into auto (id, nrrej) values (8, 'ab-12'), (9, 'AB-13')"));
    paragon(600, 80, {{1, 10, "1", 999, 2300}}, {{1, "9.99"}});
    TFVZPar fv = modul();
    fv.NrRej = QStringLiteral("AB 12");
    fv.DodajParagon(600);
    const qint32 id = fv.WystawFakture();
    // The vehicle is found by letters and digits alone, so AB 12 meets ab-12, but the invoice
    // keeps the registration as typed.
    EXPECT_EQ(rows(QStringLiteral("select idauto, numerrej from nagldokrozch where id = %1").arg(id).toUtf8().constData()),
              "8 AB 12");
    // Header 80 is the receipt's own; the other one came with the invoice and must carry the
    // vehicle too.
    EXPECT_EQ(rows("select autoid from nagltr where nagltrid <> 80"), "8");
}

// Two links are expected for the doubled receipt, but two positions rather than four and a payment
// of 19.98 rather than 39.96.
TEST_F(FVZParTest, AReceiptAddedTwiceIsLinkedTwiceButCopiedAndPaidOnce)
{
    paragon(600, 80, {{1, 10, "1", 999, 2300}, {2, 10, "1", 999, 2300}}, {{1, "19.98"}});
    TFVZPar fv = modul();
    fv.DodajParagon(600);
    fv.DodajParagon(600);
    const qint32 id = fv.WystawFakture();
    EXPECT_EQ(rows("select count(*) from refdok where id_typ = 18"), "2");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozdokrozch where nagldokrozchid = %1").arg(id)
                       .toUtf8().constData()), "2");
    EXPECT_EQ(rows("select kwota from fpldok where tabledok = 18"), "19.9800");
}

TEST_F(FVZParTest, MergingIsRefusedAndACoveredReceiptIsNeverInvoicedAgain)
{
    paragon(600, 80, {{1, 10, "1", 999, 2300}}, {{1, "9.99"}});
    {
        TFVZPar fv = modul();
        fv.PozycjeOddzielnie = false;
        fv.DodajParagon(600);
        try {
            fv.WystawFakture();
            FAIL();
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), "Brak obsługi agregowania pozycji");
        }
        // The refusal must leave nothing behind: no invoice, no links and no line marked as
        // covered. The invoice issued below for the same receipt depends on that.
        EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from refdok) "
                       "+ (select count(*) from poztrsprz where dokwtornyid <> 0)"), "0");
    }
    TFVZPar pierwsza = modul();
    pierwsza.DodajParagon(600);
    ASSERT_GT(pierwsza.WystawFakture(), 0);
    TFVZPar druga = modul();
    druga.DodajParagon(600);
    // A covered receipt can still be added; it is WystawFakture that throws. With no receipts at
    // all it returns 0 instead of throwing.
    EXPECT_THROW(druga.WystawFakture(), EDokRozch);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
    TFVZPar pusta = modul();
    EXPECT_EQ(pusta.WystawFakture(), 0);
}

TEST_F(FVZParTest, TheSaveOfAReceiptIssuesItsInvoiceAndAFailingInvoiceKeepsTheReceipt)
{
    partia(1, 10, "10", 999, "2026-01-01");
    // The undisturbed pass has to go first, because the trigger stays on the table once created
    // and breaks any later insert of a document with typdok 1.
    for (bool psuj : {false, true}) {
        SCOPED_TRACE(psuj);
        if (psuj)
            exec(QStringLiteral(
                "create function test_psuj() returns trigger language plpgsql as $$ begin "
                "if new.typdok = 1 then raise exception 'zepsute'; end if; return new; end $$; "
                "create trigger test_psuj before insert on nagldokrozch for each row execute function test_psuj()"));
        auto d = nowyDokument(12);
        d->SetUzytkownikID(1);
        d->SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        d->UstawKontrah(5, false);
        d->SetUtworzFVZPar(true);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
        d->DodajFormaPl(1, 0, C("9.99"));
        db::Transaction tx(db());
        d->Zapisz(false);
        // In PostgreSQL a failed statement blocks the rest of its transaction until a rollback to
        // a savepoint, so the receipt can be committed in the second pass only if the invoice
        // attempt is undone on its own.
        ASSERT_TRUE(tx.commit());
        const std::string pozycje = rows(QStringLiteral("select count(*) from poztrsprz where numer = %1")
                                             .arg(d->NrTrans()).toUtf8().constData());
        EXPECT_EQ(pozycje, "1");
        if (psuj) {
            EXPECT_EQ(d->FVZParID(), 0);
            EXPECT_EQ(rows("select count(*) from operlog where opis like 'TdmDokRozch.Zapisz - WystawFVZParagonu%'"), "1");
        } else {
            ASSERT_GT(d->FVZParID(), 0);
            EXPECT_EQ(rows(QStringLiteral("select dokwtornyid from poztrsprz where numer = %1").arg(d->NrTrans())
                               .toUtf8().constData()), QString::number(d->FVZParID()).toStdString());
        }
    }
    // Only the first pass leaves an invoice; the receipts themselves add no row here.
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
}
