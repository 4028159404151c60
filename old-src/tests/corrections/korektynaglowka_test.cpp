// Corrections of header data: the correction row with its copied positions
// and payment rows, the chain of corrections, the buyer, the vehicle, the
// split payment and the payment forms, the reason row, and a failure inside a
// caller's transaction.

#include "corrections/korektarozch.h"

#include "core/ui/scriptedprompt.h"
#include "corrections/korektatestowa.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/transaction.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "tills/payments/fakeedformyplat.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// The dialogs as a test answers them.
class SkryptOkien : public IWidokKorektNaglowka
{
public:
    // Each dialog logs its name with the DokID it got, so a test can check which document of a
    // chain was asked about. The outputs are filled even when ok is false, so an engine that
    // ignored the refusal would write them.
    bool KorektaKontrahenta(qint32 DokID, TKorektaKontrahentaDane &d) override
    {
        log << QStringLiteral("kontrahent %1").arg(DokID);
        // The whole structure is replaced, including anything the engine filled in beforehand. A
        // test that accepts this dialog must therefore set each field it relies on, such as NrRej.
        d = kontrahent;
        return ok;
    }
    bool KorektaPojazdu(qint32 DokID, QString &nr, QString &przyczyna, QString &osoba) override
    {
        log << QStringLiteral("pojazd %1").arg(DokID);
        nr = nrRej;
        przyczyna = QStringLiteral("Zmiana numeru rejestracyjnego");
        osoba = QStringLiteral("Jan");
        return ok;
    }
    bool KorektaPrzyczyny(qint32 DokID, QString &p, QString &o) override
    {
        log << QStringLiteral("przyczyna %1").arg(DokID);
        p = przyczyna;
        o = QStringLiteral("Ewa");
        return ok;
    }
    bool KorektaSplitPayment(qint32 DokID, bool &s, QString &p, QString &o) override
    {
        log << QStringLiteral("mpp %1").arg(DokID);
        s = split;
        p = QStringLiteral("Zmiana statusu Split payment");
        o = QStringLiteral("Jan");
        return ok;
    }
    // One flag answers all four dialogs, so a single assignment cancels each of them.
    bool ok = true, split = false;
    QString nrRej, przyczyna;
    TKorektaKontrahentaDane kontrahent;
    QStringList log;
};

// Invoice 1 of 123.00 (VAT 23.00) for customer 3 with vehicle 7 "KR1",
// two positions and two payment rows.
class KorektaNaglowkaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the inserts below would still run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The fixed time ends up in the correction's data column, which is why a test can expect
        // 2024-05-06T09:30 to the second.
        clock.setNow(QDate(2024, 5, 6), QTime(9, 30));
        // The previous view is kept for TearDown. The engine and the test share the okna object,
        // so answers changed later in a test still reach the engine.
        m_stare = SetWidokKorektNaglowka(okna);
        // User 12 is expected again as uzytkownikid on the correction.
        TRecUzytkownikDesc u;
        u.ID = 12;
        SetUzytkownikDesc(u);
        // After setval to 99 the next value is 100, so the first correction gets ID 100, above the
        // IDs inserted by hand. The test of a failing writer depends on that number.
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt');"
                            "select setval('seq_nagldokrozch', 99); select setval('seq_pozdokrozch', 99)"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .CenaSprzedazy = 5000, .JednSprzedID = 1, .TypPozTow = 2});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
        test::addVehicle(db(), {.ID = 7, .KontrahID = 3, .NrRej = "KR1"});
        test::addSalesHeader(db(), {.ID = 1, .TypDok = 1, .NrDok = "FV/1", .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)),
                                    .KontrahID = 3, .KontrahNazwa = "Firma", .NIP = "111", .KodKraju = "PL",
                                    .IdAuto = 7, .RazemWartosc = 12300, .RazemVAT = 2300,
                                    .TypTransakcji = "K1", .NumerRej = "KR1"});
        // The positions add up to the invoice: 2 x 50.00 + 1 x 23.00 = 123.00. PozTransakcID and
        // NaglTrID are non-zero here so that the zeros expected on the copied position prove they
        // were reset.
        test::addSalesPosition(db(), {.ID = 11, .PozTransakcID = 501, .NaglDokRozchID = 1, .PozTowID = 1,
                                      .PozTowNazwa = "Olej", .Ilosc = C("2"), .CenaJed = 5000, .JedSprzedId = 1, .Lp = 1,
                                      .NaglTrID = 9});
        test::addSalesPosition(db(), {.ID = 12, .PozTransakcID = 502, .NaglDokRozchID = 1, .PozTowID = 1,
                                      .PozTowNazwa = "Olej", .Ilosc = C("1"), .CenaJed = 2300, .JedSprzedId = 1, .Lp = 2});
        test::addDocumentPayment(db(), {.DokID = 1, .FormaPlID = 1, .Kwota = C("100"), .KwotaVAT = C("18.70")});
        // The two rows give 100 + 23 = 123.00 and VAT 18.70 + 4.30 = 23.00. The term of 3 shows
        // that a correction copies the term although it clears the amounts.
        test::addDocumentPayment(db(), {.DokID = 1, .FormaPlID = 4, .Kwota = C("23"), .KwotaVAT = C("4.30"), .TerminPl = 3});
    }
    void TearDown() override
    {
        // The view and the user are set through free functions and would outlive the fixture, so
        // both are put back before the next test.
        SetWidokKorektNaglowka(m_stare);
        ClearUzytkownikDesc();
        StationDatabaseTest::TearDown();
    }

    // The engine's surroundings keep a pointer to the fixture's clock, so an engine must not
    // outlive the test. Tests take a new engine for each correction they write.
    std::unique_ptr<TdmKorektaRozchEngine> silnik()
    {
        return std::make_unique<TdmKorektaRozchEngine>(0, db(), SrodowiskoTestowe(&clock));
    }
    // The newest correction's columns.
    std::string korekta(const char *kolumny)
    {
        // The highest ID is the newest correction because the sequence starts above the fixture's
        // own IDs. If nothing was written, this reads the last header inserted by hand instead.
        return rows(QStringLiteral("select %1 from nagldokrozch where id = (select max(id) from nagldokrozch)")
                        .arg(QString::fromLatin1(kolumny)));
    }
    std::string formyKorekty()
    {
        // Ordering by id shows the rows as they were inserted, and the casts fix the text at two
        // decimals.
        return rows("select formaplid, terminpl, kwota::numeric(12, 2), kwotavat::numeric(12, 2) from fpldok "
                    "where dokid = (select max(id) from nagldokrozch) order by id");
    }

    test::ManualClock clock;
    test::ScriptedPrompt prompt;
    std::shared_ptr<SkryptOkien> okna = std::make_shared<SkryptOkien>();

private:
    std::shared_ptr<IWidokKorektNaglowka> m_stare;
};

TEST_F(KorektaNaglowkaTest, AReasonCorrectionRepeatsThePositionsWithZeroPayments)
{
    okna->przyczyna = QStringLiteral("Błędny opis");
    auto k = silnik();
    ASSERT_TRUE(k->KorektaPrzyczyny(1));
    EXPECT_EQ(okna->log, QStringList{QStringLiteral("przyczyna 1")});
    // For a first correction dotyczydokid and previd are both the invoice, 1. The transaction type
    // goes from K1 to K2, odbiorcadok is the person named in the dialog, and customer and vehicle
    // are copied.
    EXPECT_EQ(korekta("typdok, standokumentu, dotyczydokid, previd, typtransakcji, odbiorcadok, uzytkownikid, "
                      "kontrahid, idauto, numerrej, data"),
              "10 4194304 1 1 K2 Ewa 12 3 7 KR1 2024-05-06T09:30:00.000");
    EXPECT_EQ(korekta("id"), std::to_string(k->IDKor));
    // Quantities and prices are repeated in full. Both links, dodid and dotyczypozid, name the
    // invoice's position, while 501 and 9 from position 11 are expected as 0.
    EXPECT_EQ(rows("select lp, poztowid, ilosc, cenajed, dodid, dotyczypozid, poztransakcid, coalesce(nagltrid, 0) "
                   "from pozdokrozch where nagldokrozchid = (select max(id) from nagldokrozch) order by lp"),
              "1 1 2.0000 5000 11 11 0 0 | 2 1 1.0000 2300 12 12 0 0");
    // The forms 1 and 4 and their terms are kept, but the amounts are zero, since a changed reason
    // moves no money.
    EXPECT_EQ(formyKorekty(), "1 0 0.00 0.00 | 4 3 0.00 0.00");
    // Writing the correction also changes the invoice, whose state goes from 0 to 4.
    EXPECT_EQ(rows("select standokumentu from nagldokrozch where id = 1"), "4");
    // The reason row has no ID of its own: it shares the ID of the correction's header.
    EXPECT_EQ(rows("select uwagi from dodnagrozch where id = (select max(id) from nagldokrozch)"), "Błędny opis");
}

TEST_F(KorektaNaglowkaTest, AnEmptyReasonWritesNoAdditionalHeader)
{
    // Blanks alone count as an empty reason. The correction itself is still written and reported
    // as true; just the row in dodnagrozch is left out.
    okna->przyczyna = QStringLiteral("   ");
    auto k = silnik();
    ASSERT_TRUE(k->KorektaPrzyczyny(1));
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");
}

TEST_F(KorektaNaglowkaTest, ACancelledDialogWritesNothing)
{
    okna->ok = false;
    auto k = silnik();
    EXPECT_FALSE(k->KorektaPrzyczyny(1));
    EXPECT_FALSE(k->KorektaPojazdu(1));
    EXPECT_FALSE(k->KorektaKontrahenta(1));
    EXPECT_FALSE(k->KorektaSplitPayment(1));
    // The one header left is the invoice from SetUp.
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
}

TEST_F(KorektaNaglowkaTest, ACorrectionOfACorrectedInvoiceChainsOnTheLatest)
{
    // State 4 is what a correction leaves on the document it corrects; here it is set by hand
    // because correction 5 is inserted directly.
    exec(QStringLiteral("update nagldokrozch set standokumentu = 4 where id = 1"));
    test::addSalesHeader(db(), {.ID = 5, .TypDok = 10, .NrDok = "FK/1", .Data = QDateTime(QDate(2024, 5, 2), QTime(8, 0)),
                                .KontrahID = 3, .DotyczyTypDok = 0, .DotyczyDokID = 1, .IdAuto = 7, .TypTransakcji = "K2",
                                .NumerRej = "KR1", .PrevID = 1});
    // Position 51 points back to 11. The two IDs differ, so the test can tell the link to the
    // previous position from the link to the invoice's position.
    test::addSalesPosition(db(), {.ID = 51, .NaglDokRozchID = 5, .PozTowID = 1, .Ilosc = C("2"), .CenaJed = 4000,
                                  .JedSprzedId = 1, .Lp = 1, .DotyczyPozID = 11});
    test::addContractor(db(), {.ID = 8, .Nazwa = "Nowy"});
    test::addContractor(db(), {.ID = 9, .Nazwa = "Płatnik"});
    okna->kontrahent.Kontrahent = {.ID = 8, .Nazwa = "Nowy", .NIP = "222", .Regon = "R", .KodPoczt = "00-001",
                                   .Miasto = "Kraków", .UlicaNr = "Długa 1", .Poczta = "Kraków", .KodKraju = "DE"};
    // Each payer field differs from the buyer's, so a value written to the wrong group of columns
    // would show. Miasto and Poczta differ as well, which the buyer's data would not reveal.
    okna->kontrahent.Platnik = {.ID = 9, .Nazwa = "Płatnik", .NIP = "333", .Regon = "P", .KodPoczt = "01-002",
                                .Miasto = "Gdańsk", .UlicaNr = "Krótka 2", .Poczta = "Gdynia", .KodKraju = "CZ"};
    okna->kontrahent.OdbiorcaDok = QStringLiteral("Adam");
    okna->kontrahent.NrRej = QStringLiteral("KR1");
    auto k = silnik();
    ASSERT_TRUE(k->KorektaKontrahenta(1));
    // The call names invoice 1, yet the dialog gets 5: the engine looks up the latest correction
    // before it asks.
    EXPECT_EQ(okna->log, QStringList{QStringLiteral("kontrahent 5")});
    // dotyczydokid stays at the root invoice 1, while previd moves along the chain to 5.
    EXPECT_EQ(korekta("typdok, dotyczydokid, previd, kontrahid, kontrahnazwa, nip, regon, kodpoczt, miejscowosc, "
                      "ulicanumer, poczta, kontrahkodkraju, odbiorcadok"),
              "10 1 5 8 Nowy 222 R 00-001 Kraków Długa 1 Kraków DE Adam");
    // The new payer's data go with its ID.
    EXPECT_EQ(korekta("platnikid, platniknazwa, platniknip, platnikregon, platnikkodpoczt, platnikmiejscowosc, "
                      "platnikulicanumer, platnikpoczta, platnikkodkraju"),
              "9 Płatnik 333 P 01-002 Gdańsk Krótka 2 Gdynia CZ");
    EXPECT_EQ(rows("select id, standokumentu from nagldokrozch where id in (1, 5) order by id"), "1 4 | 5 4");
    // The same split holds for positions: dodid names the previous document's position 51,
    // dotyczypozid stays at the invoice's position 11.
    EXPECT_EQ(rows("select dodid, dotyczypozid from pozdokrozch where nagldokrozchid = (select max(id) from nagldokrozch)"),
              "51 11");
    // An unchanged number leaves the vehicle where it was.
    EXPECT_EQ(rows("select id, kontrahid from auto"), "7 3");
    EXPECT_EQ(korekta("idauto, numerrej"), "7 KR1");
}

TEST_F(KorektaNaglowkaTest, TheVehicleStep)
{
    test::addVehicle(db(), {.ID = 8, .KontrahID = 4, .NrRej = "GD55"});
    struct Case
    {
        const char *name;
        QString nr;
        std::string korekta, auta;
    } cases[] = {
        {"an unknown number adds a vehicle of the customer", "WA 77", "21 WA 77 Jan", "7 3 KR1 | 8 4 GD55 | 21 3 WA 77"},
        {"a known number in any case moves it to the customer", "gd55", "8 gd55 Jan", "7 3 KR1 | 8 3 GD55"},
        {"no number names no vehicle", "", "0 null Jan", "7 3 KR1 | 8 4 GD55"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Added vehicles are removed, vehicle 8 goes back to customer 4, and the next vehicle ID
        // becomes 21. The corrections stay, so each later case corrects the one before it.
        exec(QStringLiteral("delete from auto where id > 8; update auto set kontrahid = 4 where id = 8;"
                            "select setval('seq_auto', 20)"));
        okna->nrRej = c.nr;
        auto k = silnik();
        ASSERT_TRUE(k->KorektaPojazdu(1));
        // The number is stored as typed, hence "gd55" in lower case. An empty number gives idauto
        // 0 and a null numerrej instead of falling back to the invoice's vehicle.
        EXPECT_EQ(korekta("idauto, numerrej, odbiorcadok"), c.korekta);
        // The known vehicle keeps its own spelling GD55 and changes just its owner, from 4 to 3,
        // the customer of the document.
        EXPECT_EQ(rows("select id, kontrahid, nrrej from auto order by id"), c.auta);
    }
}

TEST_F(KorektaNaglowkaTest, ReasonSplitAndPaymentCorrectionsLeaveTheVehicleAlone)
{
    // The document's vehicle now belongs to another customer.
    exec(QStringLiteral("update auto set kontrahid = 4 where id = 7"));
    auto k = silnik();
    ASSERT_TRUE(k->KorektaPrzyczyny(1));
    k = silnik();
    ASSERT_TRUE(k->KorektaSplitPayment(1));
    k = silnik();
    // The writer is called directly here, without the payment window.
    k->ZapiszKorektaFormaPL(1, QStringLiteral("Zmiana Formy płatności"), QString(), 0, 0, 2, Currency(), C("123"), C("23"));
    // Had one of the three corrections run the vehicle step, vehicle 7 would be back with customer
    // 3.
    EXPECT_EQ(rows("select id, kontrahid from auto"), "7 4");
    // Four headers carry the vehicle: the invoice and its three corrections.
    EXPECT_EQ(rows("select count(*) from nagldokrozch where idauto = 7 and numerrej = 'KR1'"), "4");
}

TEST_F(KorektaNaglowkaTest, SplitPaymentStoresOneWhenTickedAndTwoWhenCleared)
{
    // A cleared tick is stored as 2, not as 0. The second pass corrects the first pass's
    // correction, so it also covers switching the flag off again.
    for (bool split : {true, false}) {
        SCOPED_TRACE(split);
        okna->split = split;
        auto k = silnik();
        ASSERT_TRUE(k->KorektaSplitPayment(1));
        EXPECT_EQ(korekta("splitpayment, odbiorcadok"), split ? "1 Jan" : "2 Jan");
        EXPECT_EQ(rows("select uwagi from dodnagrozch where id = (select max(id) from nagldokrozch)"),
                  "Zmiana statusu Split payment");
    }
}

// The VAT follows the amounts: 23.00 x 50 / 123 gives 9.35 for the card, and 13.65 stays with the
// transfer. The term of 14 days goes to the transfer row, the card row gets 0. With nothing on the
// card there is no card row, although its form ID is given.
TEST_F(KorektaNaglowkaTest, ThePaymentFormCorrectionSplitsTheVatOverTheCard)
{
    struct Case
    {
        const char *name;
        const char *naKarte;
        qint32 naKarteID;
        std::string formy;
    } cases[] = {
        {"a transfer with 50.00 on a card", "50", 4, "2 14 73.00 13.65 | 4 0 50.00 9.35"},
        {"no card part", "0", 4, "2 14 123.00 23.00"},
        {"a card part without a card form", "50", 0, "2 14 73.00 13.65"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted window must be in place before TFEdFormyPlat::Create runs below. It lives
        // for one pass, so each case starts from a new script.
        cash::test::FakeEdFormyPlatInstalacja platnosci;
        platnosci.skrypt.formaPlID = 2;
        platnosci.skrypt.terminPlat = 14;
        platnosci.skrypt.naKarteID = c.naKarteID;
        platnosci.skrypt.naKarte = C(c.naKarte);
        auto k = silnik();
        // The other dialogs return the recipient; for this correction the caller sets it on the
        // engine beforehand.
        k->OdbiorcaDok = QStringLiteral("Ola");
        ASSERT_TRUE(k->KorektaFormaPL(1, cash::TFEdFormyPlat::Create(nullptr, db()), C("123"), C("23")));
        EXPECT_EQ(formyKorekty(), c.formy);
        EXPECT_EQ(korekta("odbiorcadok"), "Ola");
        EXPECT_EQ(rows("select uwagi from dodnagrozch where id = (select max(id) from nagldokrozch)"),
                  "Zmiana Formy płatności");
    }
}

TEST_F(KorektaNaglowkaTest, ATerminalFailureWritesNoPaymentFormCorrection)
{
    cash::test::FakeEdFormyPlatInstalacja platnosci;
    // The script asks for the terminal and lets it fail. KorektaFormaPL must then tell the user,
    // return false and leave no header behind.
    platnosci.skrypt.wyslijNaTerminal = true;
    platnosci.skrypt.terminalOK = false;
    auto k = silnik();
    EXPECT_FALSE(k->KorektaFormaPL(1, cash::TFEdFormyPlat::Create(nullptr, db()), C("123"), C("23")));
    EXPECT_EQ(prompt.texts,
              QStringList{QStringLiteral("Nie udało się zmienić formy płatności ze względu na błąd terminala")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Błąd")});
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
}

TEST_F(KorektaNaglowkaTest, ALetterOutsideTheTableIsRefused)
{
    // The invoice's K1 has a counterpart, K2, for its correction; Q has none, so the engine cannot
    // choose a type for the new header.
    exec(QStringLiteral("update nagldokrozch set typtransakcji = 'Q' where id = 1"));
    auto k = silnik();
    try {
        k->ZapiszKorektaPrzyczyny(1, QStringLiteral("x"), QString());
        // Reached if the writer did not throw. The try block is used instead of EXPECT_THROW
        // because the message text is checked too.
        FAIL() << "no refusal";
    } catch (const EKorektaRozch &e) {
        EXPECT_STREQ(e.what(), "dmKorektaRozch: Nieznany typ transakcji Q.");
    }
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
}

TEST_F(KorektaNaglowkaTest, AFailingWriterTakesBackOnlyItsOwnPartOfTheCallersTransaction)
{
    // The correction will get ID 100, whose reason row is already taken.
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (100, 'zajęte')"));
    db::Transaction tx = db::Transaction::begin(db());
    // This row belongs to the caller and must survive the writer's failure.
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (200, 'wywołujący')"));
    auto k = silnik();
    // In PostgreSQL a failed statement blocks the whole transaction until a rollback, at least to
    // a savepoint. The commit below can keep row 200 only if the writer undid its own part that
    // way.
    EXPECT_THROW(k->ZapiszKorektaPrzyczyny(1, QStringLiteral("Powód"), QString()), db::DbException);
    ASSERT_TRUE(db::inTransaction(db()));
    tx.commitOrThrow();
    EXPECT_EQ(rows("select id from dodnagrozch order by id"), "100 | 200");
    // State 0 shows that the mark on the invoice was taken back together with the new header.
    EXPECT_EQ(rows("select id, standokumentu from nagldokrozch"), "1 0");
    EXPECT_EQ(rows("select count(*) from pozdokrozch"), "2");
}

TEST_F(KorektaNaglowkaTest, TheCustomerCardIsUpdatedOnlyForAnID)
{
    test::addContractor(db(), {.ID = 8, .Nazwa = "Stary"});
    auto k = silnik();
    // ID 0 returns 0 and adds no customer: the query at the end has no condition and still finds a
    // single row.
    EXPECT_EQ(k->ZapiszKontrahenta({.ID = 0, .Nazwa = "Nikt"}), 0);
    EXPECT_EQ(k->ZapiszKontrahenta({.ID = 8, .Nazwa = "Nowy", .NIP = "1", .Regon = "2", .KodPoczt = "3", .Miasto = "4",
                                    .UlicaNr = "5", .Poczta = "6", .KodKraju = "DE", .Firma = 3}),
              8);
    EXPECT_EQ(rows("select nazwa, nip, regon, kodpoczt, miejscowosc, ulicanumer, poczta, kodkraju, firma from kontrahent"),
              "Nowy 1 2 3 4 5 6 DE 3");
}

} // namespace
} // namespace vask::corrections
