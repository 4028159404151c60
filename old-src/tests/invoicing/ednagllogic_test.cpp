// The buyer-data correction of issued documents: what the editor allows per
// document, and a save that writes everything or nothing.

#include "invoicing/ednagllogic.h"
#include "invoicing/modyfikacjadok.h"
#include "invoicing/nagldoklogic.h"

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/uzytkownikdesc.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

// Ten days after the issue date that dok() writes, so the documents under test lie in the current
// month.
const QDateTime kTerazNagl(QDate(2024, 3, 20), QTime(12, 30, 15));

// Tests follow one path: dok() inserts a document, edytor() loads it, bezZmian() fills a change
// set equal to what was loaded, the test alters a few fields and Zapisz writes them. dokument()
// and wpisy() then read the header and the log. Starting from an unchanged set matters, because a
// field left empty by mistake would count as a change.
class EdNaglTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The log state holds the address of the fixture's clock, which is why TearDown releases
        // it while the clock still exists.
        m_logState = std::make_unique<ScopedLogState>(&clock);
        // The numbering settings are kept outside the fixture. They are reset here and in TearDown
        // so that values read in one test do not reach the next.
        db::ResetDokNrSettings();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        operLog = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        TRecUzytkownikDesc u;
        // The signed-in user is global state too; user rights are taken from it, and TearDown
        // clears it again.
        u.ID = 7;
        SetUzytkownikDesc(u);
        // Empty texts, not NULLs, and no date of the last change: what the card
        // leaves as it was.
        exec(QStringLiteral(
            "insert into kontrahent (id, nazwa, nip, regon, miejscowosc, kodpoczt, ulicanumer, poczta, typodbiorcy) "
            "values (5, 'Kupiec', '5260250274', '123', 'Radom', '26-600', 'Lipowa 1', 'Radom', 1), "
            "(6, 'Terminowy', '', '', 'Kielce', '25-001', 'Sienna 3', 'Kielce', 4), (8, 'Obcy', '', '', '', '', '', '', 1)"));
        // Vehicle 3 carries the registration that dok() writes into documents. Vehicle 4 belongs
        // to customer 8 so that a test can take it over.
        exec(QStringLiteral("insert into auto (id, aktywny, kontrahid, nrrej, odbiorcadok) values "
                            "(3, 1, 5, 'WR 1', 'Jan'), (4, 1, 8, 'KR 77', 'Obcy kierowca')"));
        // Rows of the tests take low keys by hand; the table's own start above them.
        exec(QStringLiteral("select setval('seq_nagldokrozch', 5000)"));
        // Driver 9 is inactive and must not appear among the drivers offered.
        exec(QStringLiteral("insert into bokierowca (id, aktywny, kontrahid, nazwisko, imie) values "
                            "(1, 1, 5, 'Nowak', 'Adam'), (2, 1, 5, 'Kowalski', 'Piotr'), (9, 0, 5, 'Stary', 'Ktoś')"));
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        ClearUzytkownikDesc();
        m_logState.reset();
    }
    // Copies the buyer data from the customer's card, so document and card agree until a test
    // changes one of them. The number is built from the id, D/1 for document 1. With a customer
    // that does not exist the select yields no row and nothing is inserted, without an error.
    void dok(int id, int typ, int kontrah = 5, int platnik = 0, int dotyczyTyp = 0, int kierowca = 0, int ksef = 0)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, kontrahnazwa, nip, regon, "
            "miejscowosc, kodpoczt, ulicanumer, poczta, odbiorcadok, numerrej, mpk, idauto, idkierowca, standokumentu, "
            "platnikid, dotyczytypdok, ksef) select :id, :typ, 'D/' || :id, '2024-03-10 10:00', '2024-03-09 08:00', k.id, "
            "k.nazwa, k.nip, k.regon, k.miejscowosc, k.kodpoczt, k.ulicanumer, k.poczta, 'Jan', 'WR 1', 'M1', 3, "
            ":kierowca, 0, :platnik, :dt, :ksef from kontrahent k where k.id = :k"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":k"), kontrah);
        q.bind(QStringLiteral(":platnik"), platnik).bind(QStringLiteral(":dt"), dotyczyTyp);
        q.bind(QStringLiteral(":kierowca"), kierowca).bind(QStringLiteral(":ksef"), ksef);
        ASSERT_EXEC(q);
    }
    std::unique_ptr<TEdNaglLogic> edytor(int id)
    {
        // The editor receives plain pointers to the fixture's settings, log and clock, so it must
        // not outlive the test body.
        auto e = std::make_unique<TEdNaglLogic>(db(), reg.get(), operLog.get(), &clock);
        EXPECT_TRUE(e->SetDokRozchID(id));
        return e;
    }
    // What the window hands over when the user changed nothing.
    static TEdNaglZmiany bezZmian(const TEdNaglLogic &e)
    {
        // WystawNote and ZmienKartoteke keep their defaults, which mean a direct correction that
        // also updates the customer's card. Tests wanting a note or an untouched card set them
        // explicitly.
        TEdNaglZmiany z;
        const TNotaKorDane &d = e.Dok();
        z.DataSprzedazy = d.DataSprzedazy.date();
        z.Poczta = d.Poczta;
        z.Nazwa = d.KontrahNazwa;
        z.NIP = d.NIP;
        z.Regon = d.Regon;
        z.KodPoczt = d.KodPoczt;
        z.Miejscowosc = d.Miejscowosc;
        z.UlicaNumer = d.UlicaNumer;
        // The registration is asked of the editor itself, unlike the neighbouring fields, which
        // come from the loaded document.
        z.NumerRej = e.NrRej();
        z.OdbiorcaDok = d.OdbiorcaDok;
        z.KierowcaID = d.IDKierowca;
        z.MPK = d.MPK;
        z.Info1 = d.Info1;
        z.Info2 = d.Info2;
        return z;
    }
    std::string dokument(int id)
    {
        // The last column turns the modification date into true or false, so a test can tell a
        // saved header from an untouched one without knowing the time.
        return rows(QStringLiteral("select kontrahnazwa, kodpoczt, ulicanumer, poczta, numerrej, idauto, odbiorcadok, "
                                   "idkierowca, mpk, datamod is not null from nagldokrozch where id = %1")
                        .arg(id));
    }
    std::string wpisy()
    {
        // Sorted by description, so the expected text does not depend on the order in which the
        // entries were written.
        return rows("select kategoria, gdzie, opis, stara_wartosc, nowa_wartosc from operlog order by opis");
    }

    test::ManualClock clock{kTerazNagl};
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<TdmOperLog> operLog;

private:
    std::unique_ptr<ScopedLogState> m_logState;
};

TEST_F(EdNaglTest, WhatTheEditorAllowsDependsOnTheDocument)
{
    // The last three columns are the expected answers. A correction note needs an invoice of kind
    // 1 or 10 without a separate payer. Buyer data are closed on a delivery note and its
    // correction, and the registration is read-only on the invoice that refers to kind 3.
    struct Wiersz
    {
        const char *nazwa;
        int typ, platnik, dotyczyTyp;
        bool nota, nabywca, rejTylkoOdczyt;
    };
    const Wiersz wiersze[] = {
        {"invoice", 1, 0, 0, true, true, false},
        {"invoice with a payer", 1, 8, 0, false, true, false},
        {"receipt invoice kind 10", 10, 0, 0, true, true, false},
        {"collective invoice from WZ", 1, 0, 3, true, true, true},
        {"WZ", 3, 0, 0, false, false, false},
        {"WZ correction", 29, 0, 0, false, false, false},
        {"RW", 4, 0, 0, false, true, false},
    };
    int id = 300;
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        dok(++id, w.typ, 5, w.platnik, w.dotyczyTyp);
        auto e = edytor(id);
        EXPECT_EQ(e->NotaDostepna(), w.nota);
        EXPECT_EQ(e->DaneNabywcyEdytowalne(), w.nabywca);
        EXPECT_EQ(e->NrRejTylkoDoOdczytu(), w.rejTylkoOdczyt);
        // Both depend on settings that are not made here, so they are off for every kind in the
        // table.
        EXPECT_FALSE(e->DataSprzedazyWidoczna());
        EXPECT_FALSE(e->NIPEdytowalny());
    }
    EXPECT_FALSE(TEdNaglLogic(db(), reg.get(), operLog.get(), &clock).SetDokRozchID(999));
}

TEST_F(EdNaglTest, TheSaleDateMayLieUpToTheSetNumberOfDaysBeforeTheIssue)
{
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("EdycjaDatySprzedazy"), true);
    // The setting is given as a negative number of days: 10 March minus 3 makes 7 March the
    // earliest date. Both ends of the range are allowed, the 6th and the 11th are not.
    reg->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("MaxIloscDniEdycjiDatySprz"), -3);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaDanychOdbiorcy_EdNIP"), true);
    dok(1, 1);
    dok(2, 10);
    auto e = edytor(1);
    EXPECT_TRUE(e->DataSprzedazyWidoczna());
    EXPECT_TRUE(e->NIPEdytowalny());
    EXPECT_EQ(e->MinDate(), QDate(2024, 3, 7));
    EXPECT_EQ(e->MaxDate(), QDate(2024, 3, 10));
    EXPECT_FALSE(e->DataWZakresie(QDate(2024, 3, 6)));
    EXPECT_TRUE(e->DataWZakresie(QDate(2024, 3, 7)));
    EXPECT_TRUE(e->DataWZakresie(QDate(2024, 3, 10)));
    EXPECT_FALSE(e->DataWZakresie(QDate(2024, 3, 11)));
    EXPECT_EQ(e->TekstDataZOkresu(), QStringLiteral("Data może być z okresu 2024-03-07 - 2024-03-10 !"));
    EXPECT_EQ(e->Naglowek(), QStringLiteral("FAKTURA  D/1   Wystawiona : 2024-03-10"));
    // Kind 10 offers no sale date although the same switch is on.
    EXPECT_FALSE(edytor(2)->DataSprzedazyWidoczna());

    TEdNaglZmiany z = bezZmian(*e);
    z.DataSprzedazy = QDate(2024, 3, 8);
    e->Zapisz(z);
    // The window hands over a day without a time. The day is replaced and the time kept, so 9
    // March 08:00 becomes 8 March 08:00.
    EXPECT_EQ(rows("select datasprzedazy from nagldokrozch where id = 1"), "2024-03-08T08:00:00.000");
    EXPECT_EQ(rows("select opis, stara_wartosc, nowa_wartosc from operlog"),
              "Zmiana  DATA SPRZEDAZY. 2024-03-09 08:00:00 2024-03-08 08:00:00");
}

TEST_F(EdNaglTest, ADirectCorrectionWritesTheDocumentTheCardTheVehicleAndTheLog)
{
    dok(1, 1);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.Nazwa = QStringLiteral("Kupiec SA");
    z.KodPoczt = QStringLiteral("26-601");
    // Another customer's vehicle, typed in another case, is moved to this one.
    z.NumerRej = QStringLiteral(" kr 77 ");
    z.MPK = QStringLiteral("M9");
    const TEdNaglWynik w = e->Zapisz(z);
    EXPECT_FALSE(w.BrakUprawnien);
    EXPECT_TRUE(w.KontrahentZmieniony);
    // Name, postal code, registration and cost centre make four entries; updating the card and
    // moving the vehicle add none of their own.
    EXPECT_EQ(w.WpisyLogu, 4);
    // The typed registration is trimmed but keeps its lower case in the document, while vehicle 4
    // is found regardless of case.
    EXPECT_EQ(dokument(1), "Kupiec SA 26-601 Lipowa 1 Radom kr 77 4 Jan 0 M9 true");
    EXPECT_EQ(rows("select nazwa, kodpoczt, ostatniamodyfik is not null from kontrahent where id = 5"),
              "Kupiec SA 26-601 true");
    // Moving the vehicle also replaces its recipient: Jan from the document takes the place of the
    // previous customer's driver.
    EXPECT_EQ(rows("select kontrahid, odbiorcadok from auto where id = 4"), "5 Jan");
    EXPECT_EQ(wpisy(),
              "MODYFIKACJA DANYCH DOK. ROZCHODU  FAKTURA D/1 Zmiana  KODPOCZT. 26-600 26-601 | "
              "MODYFIKACJA DANYCH DOK. ROZCHODU  FAKTURA D/1 Zmiana  MPK. M1 M9 | "
              "MODYFIKACJA DANYCH DOK. ROZCHODU  FAKTURA D/1 Zmiana  NAZWA. Kupiec Kupiec SA | "
              "MODYFIKACJA DANYCH DOK. ROZCHODU  FAKTURA D/1 Zmiana  NUMER REJ. WR 1 kr 77");
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 13"), "0");
}

TEST_F(EdNaglTest, AMissingVehicleIsAddedAndTheCardStaysWhenNotAsked)
{
    dok(1, 1);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.NumerRej = QStringLiteral("WW 5");
    z.Miejscowosc = QStringLiteral("Płock");
    // Concerns the customer's card alone. The vehicle is still added, because the document has to
    // refer to one.
    z.ZmienKartoteke = false;
    e->Zapisz(z);
    EXPECT_EQ(rows("select aktywny, kontrahid, nrrej, odbiorcadok, dzialid, zbiornik from auto where nrrej = 'WW 5'"),
              "1 5 WW 5 Jan 0 0");
    // The new vehicle's key comes from the database, so the reference is checked by comparing the
    // two ids instead of a fixed number.
    EXPECT_EQ(rows("select n.idauto = a.id, n.miejscowosc from nagldokrozch n, auto a where n.id = 1 and a.nrrej = 'WW 5'"),
              "true Płock");
    EXPECT_EQ(rows("select miejscowosc, ostatniamodyfik from kontrahent where id = 5"), "Radom null");
}

TEST_F(EdNaglTest, InformationLinesAloneLogOneEntryAndLeaveTheModificationDate)
{
    dok(1, 1);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.Info1 = QStringLiteral(" Info ");
    z.Info2 = QStringLiteral("druga");
    const TEdNaglWynik w = e->Zapisz(z);
    EXPECT_TRUE(w.InfoZmienione);
    // The information lines live in dodnagrozch under the document's id, so a change to them does
    // not count as a change of the header, and datamod stays empty.
    EXPECT_FALSE(w.DokumentZmieniony);
    EXPECT_EQ(rows("select uwagi1, uwagi2 from dodnagrozch where id = 1"), "Info druga");
    EXPECT_EQ(rows("select datamod from nagldokrozch where id = 1"), "null");
    // Both lines share one entry. The new value is the two trimmed texts joined without a
    // separator, and the old one is null because no row existed yet.
    EXPECT_EQ(rows("select opis, stara_wartosc, nowa_wartosc from operlog"), "Zmiana  INFO1 INFO2. null Infodruga");

    // A second correction updates the row it finds.
    auto e2 = edytor(1);
    // Taken from a newly loaded editor, so Info1 already holds the saved text and emptying Info2
    // is the single difference. The emptied line is stored as null.
    z = bezZmian(*e2);
    z.Info2 = QString();
    e2->Zapisz(z);
    EXPECT_EQ(rows("select uwagi1, uwagi2 from dodnagrozch where id = 1"), "Info null");

    // Nothing changed: nothing written.
    auto e3 = edytor(1);
    EXPECT_EQ(e3->Zapisz(bezZmian(*e3)).WpisyLogu, 0);
    EXPECT_EQ(rows("select count(*) from operlog"), "2");
}

TEST_F(EdNaglTest, WithTheNoteTheInvoiceKeepsItsBuyerDataAndTheNoteCarriesTheNewOnes)
{
    dok(1, 1);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.WystawNote = true;
    z.Nazwa = QStringLiteral("Kupiec SA");
    z.Info1 = QStringLiteral("uwaga");
    z.ZmienKartoteke = false;
    const TEdNaglWynik w = e->Zapisz(z);
    ASSERT_GT(w.NotaID, 0);
    // The buyer fields are as before, yet the last column is true: issuing the note does touch the
    // invoice.
    EXPECT_EQ(dokument(1), "Kupiec 26-600 Lipowa 1 Radom WR 1 3 Jan 0 M1 true");
    // dok() writes state 0, so the 2 was added by the save; it is the bit that the document list
    // shows as N.
    EXPECT_EQ(rows("select standokumentu from nagldokrozch where id = 1"), "2");
    EXPECT_EQ(rows(QStringLiteral("select n.typdok, n.dotyczydokid, n.kontrahnazwa, d.uwagi1 from nagldokrozch n "
                                  "join dodnagrozch d on d.id = n.id where n.id = %1")
                       .arg(w.NotaID)),
              "13 1 Kupiec SA uwaga");
    // The information line went with the note, and the invoice gets no row of its own.
    EXPECT_EQ(rows("select count(*) from dodnagrozch where id = 1"), "0");
}

// The cost centre is not among the data a note can correct, so the save is refused although the
// change set differs from the document.
TEST_F(EdNaglTest, ANoteChangingOnlyTheCostCentreIsRefusedAndNothingIsWritten)
{
    dok(1, 1);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.WystawNote = true;
    z.MPK = QStringLiteral("M2");
    try {
        e->Zapisz(z);
        // Reached when Zapisz returns normally. The exception is caught by hand because its text
        // is compared as well.
        ADD_FAILURE() << "saved";
    } catch (const ENotaKor &ex) {
        EXPECT_EQ(ex.text(), QStringLiteral("Nie zmieniono danych nagłówka dokumentu"));
    }
    EXPECT_EQ(dokument(1), "Kupiec 26-600 Lipowa 1 Radom WR 1 3 Jan 0 M1 false");
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 13"), "0");
}

TEST_F(EdNaglTest, WithoutTheRightForTermCustomersOnlyTheInformationLinesAreWritten)
{
    dok(1, 1, 6);
    // The pass without the right goes first, since it expects the street still to be Sienna 3; the
    // second pass overwrites it.
    for (const qint32 prawa : {0, 4096}) {
        SCOPED_TRACE(prawa);
        TRecUzytkownikDesc u = UzytkownikDesc();
        // Bit 4096 of entry 18 is the right in question. Customer 6 has recipient type 4 on the
        // card, unlike customer 5, whose corrections in the other tests go through without it.
        u.Uprawnienia[18] = prawa;
        SetUzytkownikDesc(u);
        auto e = edytor(1);
        TEdNaglZmiany z = bezZmian(*e);
        z.UlicaNumer = QStringLiteral("Nowa %1").arg(prawa);
        z.Info1 = QStringLiteral("i%1").arg(prawa);
        const TEdNaglWynik w = e->Zapisz(z);
        // A missing right is reported in the result and does not throw, so the information line is
        // saved in both passes.
        EXPECT_EQ(w.BrakUprawnien, prawa == 0);
        EXPECT_EQ(rows("select uwagi1 from dodnagrozch where id = 1"), QStringLiteral("i%1").arg(prawa).toStdString());
        if (prawa == 0) {
            EXPECT_EQ(rows("select ulicanumer, datamod from nagldokrozch where id = 1"), "Sienna 3 null");
            EXPECT_EQ(rows("select ulicanumer, ostatniamodyfik from kontrahent where id = 6"), "Sienna 3 null");
        } else {
            EXPECT_EQ(rows("select ulicanumer from nagldokrozch where id = 1"), "Nowa 4096");
            EXPECT_EQ(rows("select ulicanumer from kontrahent where id = 6"), "Nowa 4096");
        }
    }
}

TEST_F(EdNaglTest, OnADeliveryNoteOnlyPostOfficeRegistrationRecipientCostCentreAndLinesChange)
{
    dok(1, 3);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.Nazwa = QStringLiteral("Inna nazwa");
    z.NIP = QStringLiteral("1234563218");
    z.Miejscowosc = QStringLiteral("Inne");
    z.Poczta = QStringLiteral("Skaryszew");
    z.OdbiorcaDok = QStringLiteral("Ewa");
    e->Zapisz(z);
    // Name, tax number and town were changed in the set but are dropped without an error; the post
    // office and the recipient are taken.
    EXPECT_EQ(rows("select kontrahnazwa, nip, miejscowosc, poczta, odbiorcadok from nagldokrozch where id = 1"),
              "Kupiec 5260250274 Radom Skaryszew Ewa");
}

TEST_F(EdNaglTest, ADifferentDriverBecomesTheRecipient)
{
    dok(1, 1, 5, 0, 0, 1);
    auto e = edytor(1);
    ASSERT_TRUE(e->ZKierowca());
    // The inactive driver is left out and the others are sorted by surname, which puts Kowalski
    // before Nowak.
    ASSERT_EQ(e->Kierowcy().size(), 2);
    EXPECT_EQ(e->Kierowcy()[0].NazwiskoImie, QStringLiteral("Kowalski Piotr"));
    TEdNaglZmiany z = bezZmian(*e);
    z.KierowcaID = 2;
    e->Zapisz(z);
    // The list shows surname first, but the recipient is written with the given name first. The
    // two changed columns make a single log entry.
    EXPECT_EQ(rows("select idkierowca, odbiorcadok from nagldokrozch where id = 1"), "2 Piotr Kowalski");
    EXPECT_EQ(rows("select opis from operlog"), "Zmiana  ODBIORCA DOK. KIEROWCA.");
}

TEST_F(EdNaglTest, AFailingSaveLeavesNothing)
{
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa'; end $$"));
    // The failure is placed in the update of the customer's card, which the default of
    // ZmienKartoteke makes part of the save. Whatever else the save writes has to vanish with it.
    exec(QStringLiteral("create trigger odmowa before update on kontrahent for each row execute function odmowa()"));
    dok(1, 1);
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.Nazwa = QStringLiteral("Kupiec SA");
    z.NumerRej = QStringLiteral("NOWY 1");
    z.Info1 = QStringLiteral("linia");
    z.WystawNote = true;
    EXPECT_THROW(e->Zapisz(z), db::DbException);
    EXPECT_EQ(dokument(1), "Kupiec 26-600 Lipowa 1 Radom WR 1 3 Jan 0 M1 false");
    // Looks in turn for the note, the information lines, the new vehicle, the log and the number
    // counter of the notes. The last one matters because a number lost here would leave a gap.
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch where typdok = 13), (select count(*) from dodnagrozch), "
                   "(select count(*) from auto where nrrej = 'NOWY 1'), (select count(*) from operlog), "
                   "(select count(*) from doknrgnr where doktyp = 13 and dokbasenr > 0)"),
              "0 0 0 0 0");
}

TEST_F(EdNaglTest, ADocumentLockedElsewhereIsNotSaved)
{
    dok(1, 1);
    QSqlDatabase inna = database().openConnection(QStringLiteral("inna"));
    // The explicit transaction keeps the row lock; without it the lock would end together with the
    // select.
    db::SqlQuery(inna).exec(QStringLiteral("begin"));
    db::SqlQuery lock(inna);
    ASSERT_TRUE(lock.exec(QStringLiteral("select id from nagldokrozch where id = 1 for update")));
    auto e = edytor(1);
    TEdNaglZmiany z = bezZmian(*e);
    z.Nazwa = QStringLiteral("Kupiec SA");
    try {
        e->Zapisz(z);
        ADD_FAILURE() << "saved";
    } catch (const db::DbException &ex) {
        // PostgreSQL's code for a lock that could not be obtained: the save reports the conflict
        // instead of waiting for the other station.
        EXPECT_EQ(ex.error().sqlState, QStringLiteral("55P03"));
    }
    db::SqlQuery(inna).exec(QStringLiteral("rollback"));
    EXPECT_EQ(dokument(1), "Kupiec 26-600 Lipowa 1 Radom WR 1 3 Jan 0 M1 false");
}

// State 1 blocks the note when the argument is true but leaves editing open, while state 2 closes
// editing. With KSeF switched off even state 2 locks nothing.
TEST_F(EdNaglTest, KsefStatesLockEditingAndNotes)
{
    dok(1, 1, 5, 0, 0, 0, 1);
    dok(2, 1, 5, 0, 0, 0, 2);
    EXPECT_FALSE(edytor(2)->KsefBlokujeEdycje());
    reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
    reg->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(edytor(1)->KsefBlokujeEdycje());
    EXPECT_TRUE(edytor(1)->KsefBlokujeNote(true));
    EXPECT_FALSE(edytor(1)->KsefBlokujeNote(false));
    EXPECT_TRUE(edytor(2)->KsefBlokujeEdycje());
}

TEST(ModyfikacjaDokTest, ThePreviousMonthStaysOpenForTheSetNumberOfDays)
{
    const QDateTime luty(QDate(2024, 2, 20), QTime(10, 0));
    // With 5 days, a February document is open on 5 March at 23:00 and closed on the 6th at 00:01.
    // The grace covers just the month before: a January document is closed even on 1 March. With 0
    // the current month stays open, and -1 lifts the limit altogether.
    struct Wiersz
    {
        QDateTime x, teraz;
        qint32 dni;
        bool wynik;
    };
    const Wiersz wiersze[] = {
        {luty, QDateTime(QDate(2024, 3, 5), QTime(23, 0)), 5, true},
        {luty, QDateTime(QDate(2024, 3, 6), QTime(0, 1)), 5, false},
        {QDateTime(QDate(2024, 1, 31), QTime(23, 59)), QDateTime(QDate(2024, 3, 1), QTime(0, 1)), 5, false},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 30), QTime(0, 0)), 0, true},
        {QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 30), QTime(0, 0)), -1, true},
    };
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.x.toString(Qt::ISODate).toStdString() + " at " + w.teraz.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(CzyMoznaModyfikowacDokumentDlaDni(w.x, w.dni, w.teraz), w.wynik);
    }
}

TEST_F(EdNaglTest, TheRuleReadsItsSettingOncePerRun)
{
    // The value read is remembered beyond a single test, so it is dropped before the first call
    // and again at the end.
    ResetModyfikacjaDokSettings();
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), 5);
    const QDateTime luty(QDate(2024, 2, 20), QTime(10, 0));
    EXPECT_FALSE(CzyMoznaModyfikowacDokument(luty, reg.get(), clock));
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), -1);
    // On 20 March the limit of 5 days is long past. The new value -1 would allow the change, but
    // the remembered one still decides until the reset.
    EXPECT_FALSE(CzyMoznaModyfikowacDokument(luty, reg.get(), clock));
    ResetModyfikacjaDokSettings();
    EXPECT_TRUE(CzyMoznaModyfikowacDokument(luty, reg.get(), clock));
    ResetModyfikacjaDokSettings();
}

TEST_F(EdNaglTest, TheListShowsUncancelledNumberedDocumentsOfTheChosenKind)
{
    // Each left-out row fails for its own reason: 2 has the cancelled bit 1, 3 is of type FFO, 4
    // has a number of just "F", and 7 is a delivery note that already refers to another document.
    // Row 5 stays, as its state 22 is 16 + 4 + 2, without bit 1.
    const struct
    {
        qint32 id;
        qint16 typ;
        const char *nr, *data;
        qint32 stan;
        const char *nazwa, *tt;
        qint32 dotyczy;
    } naglowki[] = {{1, 1, "F1", "2024-03-01", 0, "Beta", "", 0},   {2, 1, "F2", "2024-03-03", 1, "Alfa", "", 0},
                    {3, 1, "F3", "2024-03-02", 0, "Alfa", "FFO", 0}, {4, 1, "F", "2024-03-02", 0, "Alfa", "", 0},
                    {5, 1, "F5", "2024-03-04", 22, "Alfa", "X", 0},  {6, 3, "W6", "2024-03-01", 0, "C", "W", 0},
                    {7, 3, "W7", "2024-03-01", 0, "C", "W", 9},      {8, 4, "R8", "2024-02-01", 0, "D", "", 0}};
    for (const auto &n : naglowki)
        vask::test::addSalesHeader(db(), {.ID = n.id, .TypDok = n.typ, .NrDok = n.nr, .Data = vask::test::DT(n.data),
                                          .KontrahNazwa = QString::fromUtf8(n.nazwa), .DotyczyDokID = n.dotyczy,
                                          .StanDokumentu = n.stan, .TypTransakcji = n.tt});
    TNaglDokLogic l(db());
    // Joins the ids in the order received, so the comparisons check the sorting too. By number F5
    // precedes F1, by name Alfa precedes Beta.
    auto ids = [](const QList<TNaglDokWiersz> &w) {
        QStringList s;
        for (const auto &r : w)
            s << QString::number(r.ID);
        return s.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(ids(l.Czytaj(TNaglDokLogic::tdFakturyVat, TNaglDokLogic::poNumer, false, {})), "5 1");
    EXPECT_EQ(ids(l.Czytaj(TNaglDokLogic::tdFakturyVat, TNaglDokLogic::poNazwa, false, {})), "5 1");
    EXPECT_EQ(ids(l.Czytaj(TNaglDokLogic::tdWZ, TNaglDokLogic::poNumer, false, {})), "6");
    EXPECT_EQ(ids(l.Czytaj(TNaglDokLogic::tdRW, TNaglDokLogic::poNumer, false, {})), "8");
    // With the date filter on from 2 March, invoice 1 of 1 March drops out.
    EXPECT_EQ(ids(l.Czytaj(TNaglDokLogic::tdFakturyVat, TNaglDokLogic::poNumer, true,
                           QDateTime(QDate(2024, 3, 2), QTime(0, 0)))),
              "5");

    struct Stan
    {
        int typ;
        qint64 stan;
        const char *tekst;
    };
    // For kinds 1 and 2 the text has three fixed places, and an unset flag leaves a space: 16 | 2
    // gives "U N". For kind 3 the text has no padding, and "Zes" for bit 8 takes precedence over
    // the "A" of bit 1.
    for (const Stan &s : std::initializer_list<Stan>{{1, 0, "   "}, {1, 1 | 4 | 2, "AKN"}, {1, 16 | 2, "U N"},
                                                     {2, 512 | 4, "PK "}, {3, 8 | 1, "Zes"}, {3, 1, "A"}, {3, 0, ""},
                                                     {4, 1, "A"}}) {
        SCOPED_TRACE(s.tekst);
        EXPECT_EQ(TNaglDokLogic::StanTekst(s.typ, s.stan).toStdString(), s.tekst);
    }

    TNaglDokLogic::ZapiszDomyslneUstawienia(reg.get());
    EXPECT_TRUE(reg->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("KorektaDanychOdbiorcy_EdNIP")));
}

} // namespace
} // namespace vask::invoicing
