// The sales-document engine: session, owner, new and opened documents, the
// header setters, the payment list, split payment and released documents.

#include "sales/dmdokrozch.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "enginefixture.h"
#include "salesfakes.h"
#include "sales/zapnagltr.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

class DokRozchTest : public EngineTest
{
protected:
    // A stored header of kind 'typ' with ID 'id'.
    void naglowek(int id, int typ, const char *tabela = "nagldokrozch", int stan = 0, int dotyczy = 0)
    {
        // The customer 5, user 7, sale number 321 and cash desk 2 are fixed, and the opening test
        // reads them back. The table name lets the same ID be stored once for each owner.
        addSalesHeader(db(), {.ID = id, .TypDok = qint16(typ), .NrDok = QStringLiteral("FV/%1").arg(id),
                              .Data = DT("2026-02-03 10:00"), .KontrahID = 5, .UzytkownikId = 7,
                              .DotyczyDokID = dotyczy, .StanDokumentu = stan, .DataSprzedazy = DT("2026-02-01"),
                              .TypTransakcji = "F", .NrTransakcji = 321, .KasaID = 2}, QString::fromLatin1(tabela));
    }
    void pozycja(int id, int naglId, int tow, const char *ilosc, int kwota, const char *tabela = "pozdokrozch")
    {
        // The line number follows the ID, so positions of one document keep the order of their
        // IDs. The amount is a whole number in hundredths: 1000 stands for 10.00.
        addSalesPosition(db(), {.ID = id, .NaglDokRozchID = naglId, .PozTowID = tow, .Ilosc = C(ilosc),
                                .Lp = qint16(id), .Kwota = kwota}, QString::fromLatin1(tabela));
    }
};

} // namespace

TEST_F(DokRozchTest, SessionOwnerAndTheRefusalOfAnEmptySession)
{
    TdmDokRozch d(db(), srodowisko());
    EXPECT_EQ(d.GetSession().connectionName(), db().connectionName());
    try {
        // A default-constructed QSqlDatabase is not valid. The engine has to refuse it before
        // letting go of the session it holds, which the check after the catch confirms.
        d.SetSession(QSqlDatabase());
        // FAIL ends the test at once, so a call that doesn't throw can't pass unnoticed.
        FAIL() << "no exception";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.Code(), drcInny);
        EXPECT_EQ(e.message(), QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"));
    }
    EXPECT_EQ(d.GetSession().connectionName(), db().connectionName());
    EXPECT_EQ(d.Tabele().NaglDokRozch, QStringLiteral("nagldokrozch"));
    // The owner decides which tables the engine works on: 0 uses the plain names, 1 the ones
    // ending in "cpn".
    auto w = TdmDokRozch::CreateWlasc(1, db(), srodowisko());
    EXPECT_EQ(w->Wlasciciel(), 1);
    EXPECT_EQ(w->Tabele().NaglDokRozch, QStringLiteral("nagldokrozchcpn"));
    EXPECT_EQ(w->Tabele().PozTrSprz, QStringLiteral("poztrsprzcpn"));
}

TEST_F(DokRozchTest, ANewDocumentHasAnEmptyHeaderRowAndSaleNumberMinusOne)
{
    TdmDokRozch d(db(), srodowisko());
    // The sale number and a payment are set first so that Nowy has something to clear.
    d.SetNrTrans(55);
    d.DodajFormaPl(1, 0, C("5.00"));
    d.Nowy();
    EXPECT_EQ(d.NrTrans(), -1);
    // A new document does have a header row, marked as new. Its sums start at 0, while the
    // document number stays null until it is given.
    EXPECT_FALSE(d.Naglowek().isEmpty());
    EXPECT_TRUE(d.Naglowek().isNew());
    EXPECT_EQ(d.Naglowek().value(QStringLiteral("razemvat")).toInt(), 0);
    EXPECT_TRUE(d.Naglowek().value(QStringLiteral("nrdok")).isNull());
    EXPECT_TRUE(d.IsEmptyFormaPl());
    d.SetTypDok(3);
    EXPECT_EQ(d.Naglowek().integer(QStringLiteral("typdok")), 3);
    // The ID remains 0 after the setters, because nothing has been saved yet.
    EXPECT_EQ(d.DokID(), 0);
}

TEST_F(DokRozchTest, ANewDocumentWhoseReadFailsCarriesNothingOfTheLastOne)
{
    naglowek(40, 1);
    pozycja(401, 40, 10, "1", 1000);
    TdmDokRozch d(db(), srodowisko());
    // The engine is filled with a header, a position, a payment and a sale number, so each of them
    // could be left over if Nowy stopped halfway.
    d.Otworz(40);
    d.DodajFormaPl(1, 0, C("10.00"));
    d.SetNrTrans(321);
    ASSERT_EQ(d.DokID(), 40);

    // A session in a failed transaction: every read of Nowy fails.
    db::Transaction tx(db());
    // The open transaction matters: the error must leave the session refusing further reads.
    // Without it the failed select would stand alone and Nowy would read as usual.
    ASSERT_TRUE(tx.isActive());
    db::SqlQuery zly(db(), QStringLiteral("select 1 / 0"));
    ASSERT_FALSE(zly.exec());
    d.Nowy();
    // Saved now, the old header would be written over with the new data.
    EXPECT_EQ(d.DokID(), 0);
    // Unlike after a successful Nowy, there is no header row at all, so the engine holds neither
    // the old document nor a half-made new one.
    EXPECT_TRUE(d.Naglowek().isEmpty());
    EXPECT_TRUE(d.Pozycje().isEmpty());
    EXPECT_TRUE(d.vtPozSprz().isEmpty());
    EXPECT_TRUE(d.IsEmptyFormaPl());
    EXPECT_EQ(d.NrTrans(), -1);
}

TEST_F(DokRozchTest, TheCustomerPayerAndVehicleGoIntoTheHeader)
{
    exec(QStringLiteral("insert into auto (id, nrrej, odbiorcadok) values (9, 'KR 1234', 'Jan Kowalski')"));
    auto d = nowyDokument(1);
    try {
        // The customer is looked up before the header is touched: after the exception the ID is
        // still 0 and the name still null.
        d->UstawKontrah(99, false);
        FAIL() << "no exception";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.Code(), drcZlyKontrah);
        EXPECT_EQ(e.message(), QStringLiteral("Kontrahent o podanym identyfikatorze nie istnieje!"));
    }
    EXPECT_EQ(d->KontrahentID(), 0);
    EXPECT_EQ(d->Naglowek().integer(QStringLiteral("kontrahid")), 0);
    EXPECT_TRUE(d->Naglowek().value(QStringLiteral("kontrahnazwa")).isNull());

    d->UstawKontrah(5, false);
    EXPECT_EQ(d->KontrahentID(), 5);
    // This reference follows the engine's own header, so each check below sees the latest setter
    // without fetching the header again.
    const TDokRekord &n = d->Naglowek();
    EXPECT_EQ(n.text(QStringLiteral("kontrahnazwa")), QStringLiteral("Firma A"));
    EXPECT_EQ(n.text(QStringLiteral("nip")), QStringLiteral("1234563218"));
    EXPECT_EQ(n.text(QStringLiteral("miejscowosc")), QStringLiteral("Kraków"));
    EXPECT_EQ(n.text(QStringLiteral("kontrahkodkraju")), QStringLiteral("PL"));
    EXPECT_EQ(n.integer(QStringLiteral("kontrahtp")), 1);
    EXPECT_EQ(n.integer(QStringLiteral("kontrahjst")), 1);
    // The second customer has both flags off. They have to be written as 0 as well, or the 1 of
    // the customer before would stay in the header.
    d->UstawKontrah(6, false);
    EXPECT_EQ(n.integer(QStringLiteral("kontrahtp")), 0);
    EXPECT_EQ(n.integer(QStringLiteral("kontrahjst")), 0);

    d->UstawPlatnika(5);
    EXPECT_EQ(n.text(QStringLiteral("platniknazwa")), QStringLiteral("Firma A"));
    EXPECT_EQ(n.integer(QStringLiteral("platniktp")), 1);
    // UstawPlatnika fills the payer's data in the header but leaves the payer ID alone, so it
    // still reads 0.
    EXPECT_EQ(d->PlatnikID(), 0);
    // An unknown payer raises no exception, in contrast to an unknown customer: the payer's name
    // and flags are cleared instead.
    d->UstawPlatnika(99);
    EXPECT_EQ(n.text(QStringLiteral("platniknazwa")), QString());
    EXPECT_EQ(n.integer(QStringLiteral("platnikjst")), 0);

    d->UstawAuto(9);
    EXPECT_EQ(n.integer(QStringLiteral("idauto")), 9);
    EXPECT_EQ(n.text(QStringLiteral("numerrej")), QStringLiteral("KR 1234"));
    EXPECT_EQ(n.text(QStringLiteral("odbiorcadok")), QStringLiteral("Jan Kowalski"));
    try {
        d->UstawAuto(10);
        FAIL() << "no exception";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.Code(), drcZleAuto);
        EXPECT_EQ(e.message(), QStringLiteral("Pojazd o podanym identyfikatorze nie istnieje!"));
    }
    // The refused vehicle leaves the one set before it in place.
    EXPECT_EQ(n.integer(QStringLiteral("idauto")), 9);
}

TEST_F(DokRozchTest, ThePaymentListKeepsOneRowPerFormAndTerm)
{
    auto d = nowyDokument(1);
    d->DodajFormaPl(2, 14, C("10.00"));
    // The same form and term replaces the amount and doesn't add to it: 10.00 and then 30.00 leave
    // one row of 30.00.
    d->DodajFormaPl(2, 14, C("30.00"));
    EXPECT_EQ(d->GetDataFormaPlCount(), 1);
    // Another term makes a row of its own, though the form is the same.
    d->DodajFormaPl(2, 30, C("5.00"));
    d->DodajFormaPl(4, 0, C("1.00"));
    d->DodajFormaPl(77, 0, C("2.00"));
    ASSERT_EQ(d->GetDataFormaPlCount(), 4);
    EXPECT_EQ(d->FormaPL()[0].Kwota, C("30.00"));
    // A form ID and its type are different numbers: form 4 is of type 1. Form 77 has no known type
    // and gives 0, but its row is kept.
    EXPECT_EQ(d->GetTypFormaPl(4), 1);
    EXPECT_EQ(d->GetTypFormaPl(77), 0);
    // Form 2 has rows with terms 14 and 30; the first one in the list answers.
    EXPECT_EQ(d->GetTerminPl(2), 14);
    EXPECT_EQ(d->GetTerminPlByTyp(2), 14);
    EXPECT_EQ(d->GetTerminPlByTyp(4), 0);
    EXPECT_TRUE(d->TypFormaPLExists(1));
    // The argument is a type, so the listed form with ID 4 doesn't count. For the same reason the
    // term looked up by type 4 above is 0.
    EXPECT_FALSE(d->TypFormaPLExists(4));
    EXPECT_EQ(d->FindFormaPl(4), 4);
    EXPECT_EQ(d->FindFormaPl(3), 0);
    // The sum runs over all rows of the type: 30.00 with term 14 and 5.00 with term 30.
    EXPECT_EQ(d->GetKwota4TypFormaPl(2), C("35.00"));

    qint32 f = 0, t = 0;
    Currency k;
    QStringList seen;
    // The engine remembers the place in the list between calls: true starts at the first row and
    // false goes on to the next. Two walks at once on one engine would disturb each other.
    for (bool first = true; d->GetDataFormaPl(first, f, t, k); first = false)
        seen << QStringLiteral("%1/%2/%3").arg(f).arg(t).arg(k.toDecimalString(2));
    EXPECT_EQ(seen, QStringList({"2/14/30.00", "2/30/5.00", "4/0/1.00", "77/0/2.00"}));
    // The call that finds no more rows also clears its outputs, so the values of the last row must
    // be used before asking again.
    EXPECT_EQ(f, 0);
    EXPECT_EQ(k, Currency());
    d->ClearFormaPl();
    EXPECT_TRUE(d->IsEmptyFormaPl());
    EXPECT_FALSE(d->GetDataFormaPl(true, f, t, k));
}

TEST_F(DokRozchTest, ByDefaultTheCurrencyModulesAreTheDatabaseRecords)
{
    naglowek(40, 1, "nagldokrozch", 0x1000008);
    // Both currency rows belong to document 40 and differ in typdokid. An invoice in the plain
    // tables reads those with 18, so the quantity is 10 and the value 10 * 4.3 = 43; the row of 99
    // under code 104 must not be added.
    exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot) values (2, 'Euro', 'EUR'); "
                        "insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, dokid, typdokid, "
                        "pozdokid, kasaid, data) values (0, 2, 4.3, 10, 10, 40, 18, 401, 2, '2026-02-01'), "
                        "(0, 2, 4.3, 99, 99, 40, 104, 401, 2, '2026-02-01')"));
    TdmDokRozch d(db(), srodowisko());
    d.Otworz(40);
    ASSERT_EQ(d.WalutaPrzych()->vtPozWaluty().size(), 1);
    EXPECT_EQ(d.WalutaPrzych()->vtPozWaluty()[0].Ilosc, C("10"));
    EXPECT_EQ(d.WalutaPrzych()->GetWartoscWaluty(), C("43"));
    EXPECT_TRUE(d.WalutaRozch()->vtPozWaluty().isEmpty());
}

TEST_F(DokRozchTest, OpeningAStoredDocumentLoadsItsHeaderPaymentsAndCurrencyModules)
{
    // The log is shared because each fake made by the lambda writes to it, and the engines below
    // make several.
    auto log = std::make_shared<QStringList>();
    TDokRozchSrodowisko s = srodowisko();
    s.WalutaObca = [log] { return std::make_unique<WalutaObcaFake>(log); };
    naglowek(40, 1, "nagldokrozch", 0x1000008);
    pozycja(401, 40, 10, "1", 1000);
    addDocumentPayment(db(), {.DokID = 40, .FormaPlID = 2, .Kwota = C("6"), .KwotaVAT = C("1"), .TerminPl = 14});
    addDocumentPayment(db(), {.DokID = 40, .FormaPlID = 1, .Kwota = C("4")});
    naglowek(41, 12);
    // ID 41 exists in both header tables with the same kind, so a wrong table would still find a
    // document; the currency code is what tells them apart.
    naglowek(41, 12, "nagldokrozchcpn");
    naglowek(42, 3, "nagldokrozchcpn");

    TdmDokRozch d(db(), s);
    d.Otworz(40);
    EXPECT_EQ(d.DokID(), 40);
    EXPECT_EQ(d.TypDok(), 1);
    EXPECT_EQ(d.NrDok(), QStringLiteral("FV/40"));
    EXPECT_EQ(d.NrTrans(), 321);
    EXPECT_EQ(d.UzytkownikID(), 7);
    EXPECT_EQ(d.KasaID(), 2);
    EXPECT_EQ(d.TypTransakcji(), QStringLiteral("F"));
    EXPECT_EQ(d.DataSprz().date(), QDate(2026, 2, 1));
    EXPECT_EQ(d.DataWystawienia(), QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
    // This is read from the stored state of the document, not from its payments.
    EXPECT_TRUE(d.WZGotowka());
    ASSERT_EQ(d.Pozycje().size(), 1);
    EXPECT_EQ(d.Pozycje()[0].integer(QStringLiteral("kwota")), 1000);
    ASSERT_EQ(d.GetDataFormaPlCount(), 2);
    EXPECT_EQ(d.GetTerminPl(2), 14);
    EXPECT_EQ(d.GetKwota4TypFormaPl(1), C("4.00"));
    EXPECT_EQ(d.WalutaPrzych()->TypDokID(), 18);
    EXPECT_TRUE(log->contains(QStringLiteral("WczytajWalutePrzych")));
    EXPECT_TRUE(log->contains(QStringLiteral("WczytajWaluteRozch")));

    const struct
    {
        // The code depends on the owner and on the kind: kind 12 gives 104 for owner 0 and 105 for
        // owner 1, and kind 3 of owner 1 gives 44.
        int wlasciciel, id, kod;
    } kody[] = {{0, 41, 104}, {1, 41, 105}, {1, 42, 44}};
    for (const auto &k : kody) {
        SCOPED_TRACE(k.id);
        auto w = TdmDokRozch::CreateWlasc(k.wlasciciel, db(), s);
        w->Otworz(k.id);
        EXPECT_EQ(w->WalutaPrzych()->TypDokID(), k.kod);
        EXPECT_EQ(w->WalutaRozch()->TypDokID(), k.kod);
        EXPECT_EQ(w->WalutaRozch()->DokID(), k.id);
    }

    // A document that does not exist: no header, no payments, modules started anew.
    log->clear();
    // The same engine still holds document 40 here, so its header and two payments have to go. The
    // log was emptied just before, which proves that the modules were started anew by this call
    // and read nothing.
    d.Otworz(999);
    EXPECT_TRUE(d.Naglowek().isEmpty());
    EXPECT_TRUE(d.IsEmptyFormaPl());
    EXPECT_TRUE(log->contains(QStringLiteral("Nowy")));
    EXPECT_FALSE(log->contains(QStringLiteral("WczytajWalutePrzych")));
}

TEST_F(DokRozchTest, SplitPaymentNeedsBothSumsAtTheThresholdOrTheSwitch)
{
    // Goods 10 fall under split payment, goods 15 don't.
    exec(QStringLiteral("update poztow set splitpayment = 1 where id = 10"));
    naglowek(50, 1);
    pozycja(501, 50, 10, "1", 1499999);
    // All positions of document 50 come to 1599999, above the threshold, but the marked goods
    // alone stop at 1499999, one short. The other goods must not help to reach it.
    pozycja(502, 50, 15, "1", 100000);
    naglowek(51, 1);
    pozycja(511, 51, 10, "1", 1500000);
    naglowek(52, 1);
    pozycja(521, 52, 15, "1", 100);
    addDocumentPayment(db(), {.DokID = 50, .FormaPlID = 2, .Kwota = C("15000"), .TerminPl = 14});
    // Document 51 is paid 15000 in all, but 1000 of it by form 1. The part paid by form 2 is
    // 14000, too little, although its goods reach the threshold.
    addDocumentPayment(db(), {.DokID = 51, .FormaPlID = 2, .Kwota = C("14000"), .TerminPl = 14});
    addDocumentPayment(db(), {.DokID = 51, .FormaPlID = 1, .Kwota = C("1000")});
    addDocumentPayment(db(), {.DokID = 52, .FormaPlID = 2, .Kwota = C("1"), .TerminPl = 14});
    auto d = nowyDokument(1);
    d->UstawSpliPayment(50);
    d->UstawSpliPayment(51);
    d->UstawSpliPayment(52);
    EXPECT_EQ(rows("select id, splitpayment from nagldokrozch order by id"), "50 0 | 51 0 | 52 0");
    // Each update brings one document exactly to the threshold, 1500000 in positions and 15000 in
    // the payment. Reaching it is enough; it doesn't have to be passed.
    exec(QStringLiteral("update pozdokrozch set kwota = 1500000 where id = 501"));
    exec(QStringLiteral("update fpldok set kwota = 15000 where dokid = 51 and formaplid = 2"));
    d->UstawSpliPayment(50);
    d->UstawSpliPayment(51);
    EXPECT_EQ(rows("select id, splitpayment from nagldokrozch order by id"), "50 1 | 51 1 | 52 0");

    // The switches are kept after the first read. They have to be reset before the setting is
    // written and a new engine made, or the engine would go on with the old value.
    ResetDokRozchPrzelaczniki();
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WszystkieFVWZSplitPayment"), true);
    auto z = nowyDokument(1);
    EXPECT_TRUE(DokRozchPrzelaczniki().WszystkieFVWZSplitPayment);
    // With the switch on, neither sum counts: document 52 has one unmarked position of 100 and is
    // still set.
    z->UstawSpliPayment(52);
    EXPECT_EQ(rows("select splitpayment from nagldokrozch where id = 52"), "1");
}

TEST_F(DokRozchTest, SwitchesAreReadOnceByTheFirstEngine)
{
    reg->WriteBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), true);
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("LockPozMagForUpdate"), false);
    TdmDokRozch a(db(), srodowisko());
    // The setting changes between the two engines. The second engine must not read it again, so
    // Myjnia remains true for both.
    reg->WriteBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), false);
    TdmDokRozch b(db(), srodowisko());
    const TDokRozchPrzelaczniki p = DokRozchPrzelaczniki();
    EXPECT_TRUE(p.Myjnia);
    EXPECT_FALSE(p.LockPozMagForUpdate);
    // The last two switches aren't written in this test and show their defaults, one true and one
    // false.
    EXPECT_TRUE(p.DrukPotwPrzyjWaluty);
    EXPECT_FALSE(p.DrukujWZCenaZak);
}

TEST_F(DokRozchTest, ReleasingAnInvoicesDeliveryNotesAndReceipts)
{
    // Note 61 has bit 8 and belongs to 60, 62 belongs to 60 without the bit, and 63 has the bit
    // but belongs to 70. So just 61 meets both conditions.
    naglowek(60, 1);
    naglowek(61, 3, "nagldokrozch", 8 | 16, 60);
    naglowek(62, 3, "nagldokrozch", 16, 60);
    naglowek(63, 3, "nagldokrozch", 8, 70);
    addTransactionLine(db(), {.ID = 1, .Numer = 1, .TypDok = 3, .DokWtornyID = 60});
    addTransactionLine(db(), {.ID = 2, .Numer = 2, .TypDok = 12, .DokWtornyID = 60});
    addTransactionLine(db(), {.ID = 3, .Numer = 3, .TypDok = 12, .DokWtornyID = 70});
    addTransactionLine(db(), {.ID = 4, .Numer = 4, .TypDok = 1, .DokWtornyID = 60});
    auto d = nowyDokument(1);
    // A new document has ID 0, and releasing from it must change nothing.
    d->RozwiazWZ();
    d->RozwiazParagony();
    EXPECT_EQ(rows("select id, dotyczydokid, standokumentu from nagldokrozch where id > 60 order by id"),
              "61 60 24 | 62 60 16 | 63 70 8");
    d->Otworz(60);
    // The released note loses its link and bit 8 but keeps the rest of its state: 24 becomes 16.
    d->RozwiazWZ();
    EXPECT_EQ(rows("select id, dotyczydokid, standokumentu from nagldokrozch where id > 60 order by id"),
              "61 0 16 | 62 60 16 | 63 70 8");
    // The transaction line of kind 3 is released together with the notes. Lines of kind 12 wait
    // for RozwiazParagony, and the line of kind 1 is touched by neither call.
    EXPECT_EQ(rows("select id, dokwtornyid from poztrsprz order by id"), "1 0 | 2 60 | 3 70 | 4 60");
    d->RozwiazParagony();
    EXPECT_EQ(rows("select id, dokwtornyid from poztrsprz order by id"), "1 0 | 2 0 | 3 70 | 4 60");
}

TEST_F(DokRozchTest, SmallLookUpsAndTheModulesItHolds)
{
    exec(QStringLiteral("update kontrahent set opcje = 512, typdokwy = 12, firma = 4 where id = 6"));
    auto log = std::make_shared<QStringList>();
    TDokRozchSrodowisko s = srodowisko();
    s.BarMagazyn = [log] { return std::make_unique<BarMagazynFake>(log); };
    TdmDokRozch d(db(), s);
    d.Nowy();
    // With no customer set the answer is no; it turns to yes with customer 6, whose options were
    // changed above.
    EXPECT_FALSE(d.CzyDrukPotwPar());
    d.UstawKontrah(6, false);
    EXPECT_TRUE(d.CzyDrukPotwPar());
    EXPECT_EQ(d.GetFirma(6), 4);
    // An unknown customer gives 0, not an exception.
    EXPECT_EQ(d.GetFirma(99), 0);
    EXPECT_EQ(d.GetPolkaID(), 2);
    exec(QStringLiteral("delete from magazyny where id = 2"));
    EXPECT_EQ(d.GetMagPolkaID(), 2);
    // The first entry in the log is the session being handed over, so the module has the engine's
    // connection before its other logged calls.
    EXPECT_EQ(log->value(0), QStringLiteral("BarMagazyn.SetSession ") + db().connectionName());

    // The engine keeps a copy of its own, made once: a second confirmation
    // lands in the same object and the engine's ID stays.
    devices::TPaymentConfirmationPrintout potw;
    // The ID 7 is set to show that it isn't copied: the engine's copy keeps 0 while the other data
    // comes across.
    potw.ID = 7;
    potw.AuthorizationCode = QStringLiteral("AUTH 123");
    d.SetPayTermData(&potw);
    ASSERT_NE(d.PayTermData(), nullptr);
    EXPECT_NE(d.PayTermData(), &potw);
    EXPECT_EQ(d.PayTermData()->AuthorizationCode, QStringLiteral("AUTH 123"));
    EXPECT_EQ(d.PayTermData()->ID, 0);
    // The address is kept to compare the objects. Code holding the pointer sees new data after the
    // second call, but it must ask again once nullptr has been passed.
    const devices::TPaymentConfirmationPrintout *pierwsza = d.PayTermData();
    potw.AuthorizationCode = QStringLiteral("AUTH 456");
    d.SetPayTermData(&potw);
    EXPECT_EQ(d.PayTermData(), pierwsza);
    EXPECT_EQ(d.PayTermData()->AuthorizationCode, QStringLiteral("AUTH 456"));
    d.SetPayTermData(nullptr);
    EXPECT_EQ(d.PayTermData(), nullptr);

    // The receipt number of the written transaction header is cleared.
    qint32 id = 0;
    // The call writes the new header's ID into id, and the queries below depend on it, so a
    // failure has to stop the test here.
    ASSERT_TRUE(d.dm_NaglTR().ZapiszNaglTr(0, true, QStringLiteral("12"), {}, {}, 0, 0, {}, {}, id, 0, {}, {}, {}, {},
                                           {}));
    // The engine doesn't know the written header yet, so the receipt number 12 stays. It is
    // cleared after SetNaglTrID has named the header.
    d.KasujNaglTR();
    EXPECT_EQ(rows(QStringLiteral("select nrparagonu, terminalnr from nagltr where nagltrid = %1").arg(id)), "12 3");
    d.SetNaglTrID(id);
    d.KasujNaglTR();
    // The cleared number is null in the table; coalesce turns it into "-" so that the comparison
    // sees a definite text.
    EXPECT_EQ(rows(QStringLiteral("select coalesce(nrparagonu, '-') from nagltr where nagltrid = %1").arg(id)), "-");
}
