// Correction notes: what a note copies, corrects and refuses, and that it is
// written whole or not at all.

#include "invoicing/notakor.h"

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

// The ManualClock stands at this moment for the whole test. It lies 19 days after invoice 100's
// own date and has odd seconds, so a stored date shows whether it came from the clock or was
// copied.
const QDateTime kTeraz(QDate(2024, 3, 20), QTime(12, 30, 15));

class NotaKorTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // inserts below would run with no database behind them.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        TRecUzytkownikDesc u;
        u.ID = 7;
        SetUzytkownikDesc(u);
        // Invoice 100: cancelled-bit clear, corrected (4) and with a delivery-note bit (8) and bit 1 set.
        db::TRecNaglDokRozch faktura = vask::test::salesHeaderRow(
            {.ID = 100, .TypDok = 1, .NrDok = "FV/1/2024", .Data = vask::test::DT("2024-03-01 10:00"), .KontrahID = 5,
             .KontrahNazwa = "Kupiec", .NIP = "5260250274", .REGON = "123", .Miejscowosc = "Radom",
             .KodPoczt = "26-600", .UlicaNumer = "Lipowa 1", .OdbiorcaDok = "Jan", .StanDokumentu = 13, .IdAuto = 3,
             .RazemWartosc = 12300, .DataSprzedazy = vask::test::DT("2024-02-28 09:00"), .NumerRej = "WR 1",
             .Poczta = "Radom"});
        // The cost centre is set on the invoice so that the tests can see it copied into the note
        // and see that changing it alone is no correction.
        faktura.MPK = "M1";
        vask::test::insertRow(db(), db::TNaglDokRozchDAccess::Desc(), QStringLiteral("nagldokrozch"), faktura);
        exec(QStringLiteral("insert into dodnagrozch (id, uwagi1, uwagi2) values (100, 'a', 'b')"));
        // The rows here have hand-set IDs, 100 and 200. Moving the sequence to 5000 keeps the IDs
        // drawn for new notes clear of them.
        exec(QStringLiteral("select setval('seq_nagldokrozch', 5000)"));
        // Invoice 200 has no tax number and no row in dodnagrozch, so setting a tax number is
        // enough to make its note a correction.
        vask::test::addSalesHeader(db(), {.ID = 200, .TypDok = 1, .NrDok = "FV/2/2024",
                                          .Data = vask::test::DT("2024-03-02 10:00"), .KontrahID = 5,
                                          .KontrahNazwa = "Kupiec"});
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        ClearUzytkownikDesc();
        m_log.reset();
    }
    std::string notes()
    {
        return rows("select typdok, dotyczydokid, kontrahnazwa, mpk, idkierowca from nagldokrozch where typdok = 13");
    }
    // Puts into one line the number of notes, the information rows not belonging to invoice 100,
    // that invoice's state and the highest number used for type 13. "0 0 13 0" means an untouched
    // database: coalesce turns the null maximum of an empty counter table into 0, and 13 is the
    // state SetUp gave the invoice.
    std::string nothingWritten()
    {
        return rows("select (select count(*) from nagldokrozch where typdok = 13), "
                    "(select count(*) from dodnagrozch where id not in (100)), "
                    "(select standokumentu from nagldokrozch where id = 100), "
                    "(select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 13)");
    }

    test::ManualClock clock{kTeraz};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(NotaKorTest, ANoteCarriesTheCorrectedBuyerAndIsDatedWhenSaved)
{
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    EXPECT_EQ(n.OldKontrahNazwa(), QStringLiteral("Kupiec"));
    EXPECT_EQ(n.OldInfo1(), QStringLiteral("a"));
    EXPECT_EQ(n.Oldinfo2(), QStringLiteral("b"));
    // Information lines are not copied.
    EXPECT_EQ(n.Info1(), QString());
    EXPECT_EQ(n.KontrahNazwa(), QStringLiteral("Kupiec"));
    // Until it is saved the note shows the invoice's date; the clock's time comes in with Zapisz.
    EXPECT_EQ(n.Data(), n.OldData());
    n.SetKontrahNazwa(QStringLiteral("Kupiec Sp. z o.o."));
    // NowaNota leaves these lines blank, so they are filled with the invoice's own "a" and "b" to
    // leave the name as the sole correction.
    n.SetInfo1(QStringLiteral("a"));
    n.SetInfo2(QStringLiteral("b"));
    n.Zapisz();

    EXPECT_FALSE(n.Pending());
    EXPECT_GT(n.ID(), 0);
    // Besides the copied buyer data, the row must hold values of its own: type 13, the link to
    // 100, the clock's date and user 7 from SetUp. State and total are 0 although the invoice has
    // 13 and 12300.
    EXPECT_EQ(rows(QStringLiteral(
                  "select typdok, dotyczydokid, data, datasprzedazy, kontrahid, kontrahnazwa, nip, regon, miejscowosc, "
                  "kodpoczt, ulicanumer, poczta, odbiorcadok, numerrej, mpk, idauto, idkierowca, uzytkownikid, "
                  "standokumentu, razemwartosc from nagldokrozch where id = %1")
                  .arg(n.ID())),
              "13 100 2024-03-20T12:30:15.000 2024-02-28T09:00:00.000 5 Kupiec Sp. z o.o. 5260250274 123 Radom "
              "26-600 Lipowa 1 Radom Jan WR 1 M1 3 0 7 0 0");
    EXPECT_FALSE(n.Nota().NrDok.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select nrdok from nagldokrozch where id = %1").arg(n.ID())), n.Nota().NrDok.toStdString());
    EXPECT_EQ(rows(QStringLiteral("select uwagi1, uwagi2 from dodnagrozch where id = %1").arg(n.ID())), "a b");
    EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 13 and doksubtyp = 0 and stan = 0"), "1");
    // Bit 2 joins bits 1, 4 and 8; the invoice's own data stays.
    EXPECT_EQ(rows("select standokumentu, kontrahnazwa from nagldokrozch where id = 100"), "15 Kupiec");
}

TEST_F(NotaKorTest, ACorrectedSaleDateReplacesTheInvoicesAndNoInformationLinesWriteNoRow)
{
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    n.SetDataSprzedazy(QDateTime(QDate(2024, 2, 27), QTime(9, 0)));
    // The line was already blank after NowaNota; setting it to an empty string must not count as
    // text worth storing.
    n.SetInfo1(QString());
    n.Zapisz();
    EXPECT_EQ(rows(QStringLiteral("select datasprzedazy, data from nagldokrozch where id = %1").arg(n.ID())),
              "2024-02-27T09:00:00.000 2024-03-20T12:30:15.000");
    // The invoice had "a"/"b"; the note's empty lines differ and are the correction, yet no row is stored.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from dodnagrozch where id = %1").arg(n.ID())), "0");
}

TEST_F(NotaKorTest, ANoteChangingOnlyTheCostCentreOrTheDriverIsRefusedAndWritesNothing)
{
    // Case 0 changes the cost centre, case 1 the driver, and case 2 changes nothing at all. All
    // three must end in the same refusal.
    for (int przypadek = 0; przypadek < 3; ++przypadek) {
        SCOPED_TRACE(przypadek);
        TNotaKor n(db(), &clock);
        n.NowaNota(100);
        // A blank line against the invoice's "a" would itself be a correction, and the save would
        // then go through, so both lines are made equal first.
        n.SetInfo1(QStringLiteral("a"));
        n.SetInfo2(QStringLiteral("b"));
        if (przypadek == 0)
            n.SetMPK(QStringLiteral("M2"));
        else if (przypadek == 1)
            n.SetIDKierowca(4);
        try {
            n.Zapisz();
            ADD_FAILURE() << "saved";
        } catch (const ENotaKor &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Nie zmieniono danych nagłówka dokumentu"));
        }
        // A refusal for want of changes closes the note, whereas a failed number leaves it pending
        // (see AFailingNumberLeavesNoNoteNoRowAndNoStateChange).
        EXPECT_FALSE(n.Pending());
        EXPECT_EQ(nothingWritten(), "0 0 13 0");
    }
}

TEST_F(NotaKorTest, SavingWithoutANewNoteIsRefused)
{
    TNotaKor n(db(), &clock);
    try {
        n.Zapisz();
        ADD_FAILURE() << "saved";
    } catch (const ENotaKor &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Dokument noty niepopranie zainicjowany. Brak trybu dodawania"));
    }
    n.NowaNota(200);
    n.SetNIP(QStringLiteral("1"));
    n.Zapisz();
    // A saved note is not saved twice.
    EXPECT_THROW(n.Zapisz(), ENotaKor);
    n.NowaNota(200);
    n.Anuluj();
    EXPECT_THROW(n.Zapisz(), ENotaKor);
    // Of the three attempts on invoice 200, the first save alone leaves a row; the repeated save
    // and the cancelled note add none.
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 13"), "1");
    EXPECT_THROW(n.NowaNota(999), ENotaKor);
    // A default-constructed QSqlDatabase is not valid, and such a session is refused with the same
    // exception type as a missing invoice.
    EXPECT_THROW(n.SetSession(QSqlDatabase()), ENotaKor);
}

// The fixed text of the pattern alone has 24 characters, so the limit of 20 is passed whatever %n
// and %r expand to.
TEST_F(NotaKorTest, AFailingNumberLeavesNoNoteNoRowAndNoStateChange)
{
    // A counter pattern that expands past 20 characters cannot give a number.
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan, rodzaj, pattern) values "
                        "(0, 13, 0, 4, 2024, 0, 0, 'NOTA/%n/BARDZO/DLUGI/WZOR/%r')"));
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    n.SetKontrahNazwa(QStringLiteral("Inny"));
    n.SetInfo1(QStringLiteral("x"));
    EXPECT_THROW(n.Zapisz(), db::EDokNrGenerator);
    // The last value is the 4 that was seeded, which shows that the counter did not move on to 5.
    EXPECT_EQ(nothingWritten(), "0 0 13 4");
    EXPECT_TRUE(n.Pending());
}

TEST_F(NotaKorTest, AFailureAfterTheNumberRollsTheNumberAndTheNoteBack)
{
    // The trigger rejects updates and lets inserts pass, so the note's own insert succeeds and the
    // failure comes at an update of nagldokrozch, such as the one that adds bit 2 to the invoice.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa'; end $$"));
    exec(QStringLiteral("create trigger odmowa before update on nagldokrozch for each row execute function odmowa()"));
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    n.SetRegon(QStringLiteral("999"));
    n.SetInfo1(QStringLiteral("x"));
    EXPECT_THROW(n.Zapisz(), db::DbException);
    EXPECT_EQ(nothingWritten(), "0 0 13 0");
}

TEST_F(NotaKorTest, InsideTheCallersTransactionTheNoteGoesWithIt)
{
    {
        // The transaction is never committed, so leaving the block rolls it back. The note is
        // visible inside the block and gone after it, which holds only if Zapisz does not commit
        // on its own.
        db::Transaction t(db());
        ASSERT_TRUE(t.isActive());
        TNotaKor n(db(), &clock);
        n.NowaNota(100);
        n.SetUlicaNumer(QStringLiteral("Nowa 2"));
        n.Zapisz();
        EXPECT_EQ(notes(), "13 100 Kupiec M1 0");
    }
    EXPECT_EQ(nothingWritten(), "0 0 13 0");
}

TEST_F(NotaKorTest, AStoredNoteOpensWithTheDocumentItCorrects)
{
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    n.SetPoczta(QStringLiteral("Kielce"));
    n.SetInfo2(QStringLiteral("druga"));
    n.Zapisz();
    const qint32 id = n.ID();

    // A second object is used so that the values must come from the database and not from what the
    // first one still holds.
    TNotaKor r(db(), &clock);
    ASSERT_TRUE(r.GetNotaKor(id));
    EXPECT_EQ(r.Poczta(), QStringLiteral("Kielce"));
    EXPECT_EQ(r.OldPoczta(), QStringLiteral("Radom"));
    EXPECT_EQ(r.Info2(), QStringLiteral("druga"));
    // This is the invoice's state as it stands now: 13 with bit 2 added by the save gives 15.
    EXPECT_EQ(r.OldStanDokumentu(), 15);
    EXPECT_EQ(r.DotyczyDokID(), 100);
    EXPECT_FALSE(r.Pending());
    // An unknown note gives false here, while NowaNota throws for an unknown invoice.
    EXPECT_FALSE(r.GetNotaKor(424242));
}

} // namespace
} // namespace vask::invoicing
