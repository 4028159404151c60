/*
 * Runs the approval of collective invoices against a test database and reads the outcome back with
 * SQL. A typical test prepares unapproved invoices with faktura(contractor, note id), sets
 * switches in reg, then calls zatwierdz(), which hands the list to ZatwierdzFaktury and turns an
 * exception into text. The outcome shows in the tables, the prompts in pytania, the printouts in
 * druk and the receipts in fisk. The clock is fixed and the counters start at zero, so dates and
 * numbers compare literally. Settings and triggers must be in place before the approval they are
 * meant to affect.
 */
#include "invoicing/dmfakturwz.h"

#include "fakturwzfixture.h"

namespace vask::test {
namespace {

using invoicing::TdmFakturWZ;
using invoicing::TWalutaFV;

// Adds to the base fixture one more contractor, two number counters and the helpers of the
// approval tests. In the states compared below, 128 is an invoice not yet approved and 512 one
// approved with an amount left to pay.
class FakturWZZatwTest : public FakturWZTest
{
protected:
    void SetUp() override
    {
        FakturWZTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function but not this one; without the
        // check the inserts below would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        clock.setNow(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
        addContractor(db(), {.ID = 8, .Nazwa = "Firma C", .NazwaSkr = "FirmaC", .NIP = "7740001454", .TerminPl = 21,
                             .FormaPl = 2, .KodKraju = "PL"});
        // dokbasenr holds the last number given out, so with 0 here the first invoice approved
        // becomes 1/24. Kind 1 is the ordinary invoice counter, kind 32 the one used when
        // collective invoices are numbered separately.
        exec(QStringLiteral("insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, stan, rok, pattern) values "
                            "(901, 0, 1, 0, 0, 2024, '%n/%r'), (902, 0, 32, 0, 0, 2024, '%n/%r')"));
    }
    void ksefWlaczony()
    {
        // The switch and the start date go together: the date lies before the fixed clock of March
        // 2024, so KSeF is active for the invoices approved afterwards.
        reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
        reg->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    }
    void odmowaNaglTr(int kontrah)
    {
        // Refusing the row inside the database makes the approval fail halfway, after earlier
        // steps have already written. The trigger looks at the contractor, so other invoices of
        // the same run pass. Plain create means that a second call in one test would collide with
        // the existing function.
        db::SqlQuery f(db(), QStringLiteral("create function nagltr_odmowa() returns trigger language plpgsql as $$ "
                                            "begin if new.kontrahid = %1 then raise exception 'odmowa zapisu'; end if; "
                                            "return new; end $$").arg(kontrah));
        ASSERT_EXEC(f);
        db::SqlQuery t(db(), QStringLiteral("create trigger nagltr_odmowa before insert on nagltr for each row "
                                            "execute function nagltr_odmowa()"));
        ASSERT_EXEC(t);
    }
    // Approves and gives the message of the failure, empty when none.
    QString zatwierdz(const QList<qint32> &f, const QDateTime &dzien, bool zest = false)
    {
        TdmFakturWZ &m = utworz();
        try {
            m.ZatwierdzFaktury(f, QString(), dzien, zest);
        } catch (const invoicing::EFakturWZ &e) {
            // Failures of the module carry their text in Tekst(); other exceptions come back
            // through what(), so an unexpected one shows up as a differing text in the comparison.
            return e.Tekst();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    // Gives state, number and remaining amount parted by spaces, for example "512 1/24 6000". A
    // missing number reads "-", while a missing amount is not replaced and reads "null".
    std::string stan(qint32 id)
    {
        return rows(QStringLiteral("select standokumentu, coalesce(nrdok, '-'), resztadozaplaty from nagldokrozch "
                                   "where id = %1").arg(id));
    }
    const QDateTime dzis = QDateTime(QDate(2024, 3, 12), QTime(0, 0));
};

// One run over three invoices whose middle one fails: the first stays approved, the second is
// rolled back as a whole, the third is not reached.
TEST_F(FakturWZZatwTest, FailedApprovalLeavesNoStampUuidOrNoteCorrectionBehind)
{
    ksefWlaczony();
    const qint32 a = faktura(5, 50001);
    const qint32 b = faktura(7, 50002);
    const qint32 c = faktura(8, 50003);
    {
        // The second invoice's price differs from its note's: approval would correct the note.
        TdmFakturWZ &m = utworz();
        m.OtworzDoEdycji(b);
        // EdytujPozFak takes no position id, so the invoice must have exactly one position for the
        // edit below to be unambiguous.
        ASSERT_EQ(m.quFakPoz().size(), 1);
        m.EdytujPozFak(Currency::fromInt(550), Currency::fromInt(550), TWalutaFV(), Currency(), Currency());
        m.ZapiszZmiany();
        m.ZamknijFakture();
    }
    // Contractor 7 owns the second invoice alone, so the run gets through the first before the
    // trigger stops it.
    odmowaNaglTr(7);
    const QString blad = zatwierdz({a, b, c}, dzis);
    EXPECT_EQ(blad, QStringLiteral("Zatwierdzanie faktury - błąd zapisu NaglTr!"));

    EXPECT_EQ(stan(a), "512 1/24 6000");
    // The smallest nagltrid being above zero proves that no position of the invoice was left
    // without its transaction stamp.
    EXPECT_EQ(rows(QStringLiteral("select ksef, (select count(*) from ksefnagldokrozch k where k.nagldokrozchid = n.id), "
                                  "(select min(nagltrid) > 0 from pozdokrozch where nagldokrozchid = n.id) "
                                  "from nagldokrozch n where id = %1").arg(a)),
              "1 1 true");
    EXPECT_EQ(druk.ksef, (QList<qint32>{a})) << "the approved one is printed";
    EXPECT_EQ(stan(b), "128 - 0");
    EXPECT_EQ(stan(c), "128 - 0");
    // Here the largest nagltrid is taken: 0 proves that not a single position kept a stamp.
    EXPECT_EQ(rows(QStringLiteral("select coalesce(ksef, 0), (select count(*) from ksefnagldokrozch k where "
                                  "k.nagldokrozchid = n.id), (select max(nagltrid) from pozdokrozch where "
                                  "nagldokrozchid = n.id) from nagldokrozch n where id = %1").arg(b)),
              "0 0 0") << "no KSeF state, UUID or transaction stamp of the failed invoice";
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 29"), "0") << "no correction of its note";
    // The failed invoice had already been given 2/24, as the message below shows, yet the counter
    // is back at 1, so the number is free for the next approval.
    EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 1"), "1");

    const QString tekst = QStringLiteral("Wystąpił błąd przy wystawianiu faktury nr 2/24 !\n"
                                         "Opis: Zatwierdzanie faktury - błąd zapisu NaglTr!");
    ASSERT_FALSE(pytania.teksty.isEmpty());
    // The prompt has the window title in front; the log is searched for the bare text. The
    // exception itself carried just the part after "Opis:".
    EXPECT_EQ(pytania.teksty.last(), QStringLiteral("Faktury zbiorcze: ") + tekst);
    EXPECT_EQ(pytania.ikony.last(), Prompt::Critical);
    EXPECT_TRUE(logFakturyZPar().contains(tekst)) << logFakturyZPar().toStdString();
}

TEST_F(FakturWZZatwTest, PriceChangedOnTheInvoiceCorrectsTheNoteInTheApproval)
{
    const qint32 a = faktura(5, 50001);
    {
        TdmFakturWZ &m = utworz();
        m.OtworzDoEdycji(a);
        // The amounts must agree with each other: 580 before the discount less 30 gives the price
        // 550. The correction of the note is expected to carry the same three figures.
        m.EdytujPozFak(Currency::fromInt(550), Currency::fromInt(580), TWalutaFV(), Currency::fromInt(30), Currency());
        m.ZapiszZmiany();
        m.ZamknijFakture();
    }
    EXPECT_EQ(zatwierdz({a}, dzis), QString());
    EXPECT_EQ(rows("select h.dotyczydokid, h.previd, p.dotyczypozid, p.cenajednprzedrabatem, p.rabatwartosc, p.cenajed "
                   "from nagldokrozch h join pozdokrozch p on p.nagldokrozchid = h.id where h.typdok = 29"),
              "50001 50001 60001 580 30 550");
    // The note's value after correction is the invoice's.
    EXPECT_EQ(rows("select razemwartosc from nagldokrozch where typdok = 29"), "5500");
}

// The caller passes a bare day and the approval finds the time. On the last invoice's day that is
// one second after it, 14:00:00 giving 14:00:01. At 23:59:59.500 another second would fall into
// the next day, so the time is repeated. A later past day gets midnight, today gets the clock's
// 9:00, and an earlier day is refused.
TEST_F(FakturWZZatwTest, IssueDateWithDateChoiceNeverGoesBackBehindTheLastInvoice)
{
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), true);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FVZbZmianaDaty"), true);
    struct Wiersz
    {
        const char *nazwa;
        QDateTime ostatnia;
        QDate wybrany;
        QDateTime oczekiwana; // invalid: refused
    } tabela[] = {
        {"the day of the last one", QDateTime(QDate(2024, 3, 10), QTime(14, 0)), QDate(2024, 3, 10),
         QDateTime(QDate(2024, 3, 10), QTime(14, 0, 1))},
        {"the last one at the day's end", QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59, 500)), QDate(2024, 3, 10),
         QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59, 500))},
        {"a later day", QDateTime(QDate(2024, 3, 10), QTime(14, 0)), QDate(2024, 3, 11),
         QDateTime(QDate(2024, 3, 11), QTime(0, 0))},
        {"today", QDateTime(QDate(2024, 3, 10), QTime(14, 0)), QDate(2024, 3, 12),
         QDateTime(QDate(2024, 3, 12), QTime(9, 0))},
        {"before the last one", QDateTime(QDate(2024, 3, 10), QTime(14, 0)), QDate(2024, 3, 9), QDateTime()},
    };
    // Numbers the notes 51001, 51002 and so on; the clean-up in the loop removes invoices but not
    // notes, so a repeated id would clash.
    int n = 0;
    for (const Wiersz &w : tabela) {
        SCOPED_TRACE(w.nazwa);
        // Removes the invoice approved in the previous pass and the hand-made row 59999; otherwise
        // the former could count as the last invoice and the latter would block the insert below.
        exec(QStringLiteral("delete from nagldokrozch where typdok = 1 and nrdok is not null"));
        db::SqlQuery o(db(), QStringLiteral("insert into nagldokrozch (id, typdok, dotyczytypdok, nrdok, data, standokumentu) "
                                            "values (59999, 1, 3, 'X', :d, 512)"));
        o.bind(QStringLiteral(":d"), w.ostatnia);
        ASSERT_EXEC(o);
        const qint32 f = faktura(5, 51000 + ++n);
        const QString blad = zatwierdz({f}, QDateTime(w.wybrany, QTime(0, 0)));
        if (!w.oczekiwana.isValid()) {
            EXPECT_EQ(blad, QStringLiteral("Nie można wystawić faktury z datą wcześniejszą niż  10.03.2024 !!!"));
            EXPECT_EQ(stan(f), "128 - 0");
            continue;
        }
        EXPECT_EQ(blad, QString());
        db::SqlQuery d(db(), QStringLiteral("select data from nagldokrozch where id = :id"));
        d.bind(QStringLiteral(":id"), f);
        ASSERT_EXEC(d);
        ASSERT_TRUE(d.next());
        // Milliseconds are put in the message because one row of the table differs from its
        // neighbours by half a second.
        EXPECT_EQ(d.dateTime(0), w.oczekiwana) << d.dateTime(0).toString(Qt::ISODateWithMs).toStdString();
        // Choosing an issue date must leave the sale date as it was.
        EXPECT_EQ(rows(QStringLiteral("select to_char(datasprzedazy, 'YYYY-MM-DD HH24:MI') from nagldokrozch where id = %1")
                           .arg(f)),
                  "2024-03-01 10:00");
    }
}

// The counters start at different values, 9 and 3, so the number itself tells which one was used:
// 4/24 comes from kind 32, 10/24 from kind 1. After each approval the other counter must stand
// still.
TEST_F(FakturWZZatwTest, SeparateNumberingMovesOnlyTheCollectiveCounter)
{
    exec(QStringLiteral("update doknrgnr set dokbasenr = case doktyp when 1 then 9 else 3 end where id in (901, 902)"));
    const qint32 a = faktura(5, 50001);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), true);
    EXPECT_EQ(zatwierdz({a}, dzis), QString());
    EXPECT_EQ(stan(a), "512 4/24 6000");
    EXPECT_EQ(rows("select doktyp, dokbasenr from doknrgnr where doktyp in (1, 32) order by doktyp"), "1 9 | 32 4");
    const qint32 b = faktura(8, 50002);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), false);
    EXPECT_EQ(zatwierdz({b}, dzis), QString());
    EXPECT_EQ(stan(b), "512 10/24 6000");
    EXPECT_EQ(rows("select doktyp, dokbasenr from doknrgnr where doktyp in (1, 32) order by doktyp"), "1 10 | 32 4");
    // The stamp in the positions has to point at a transaction header that really exists; a count
    // of 0 would mean a dangling id.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from nagltr t where t.nagltrid = (select max(nagltrid) from pozdokrozch "
                                  "where nagldokrozchid = %1)").arg(b)),
              "1");
}

// Payment form and term together decide the state. Form 1 with term 0 ends at 16 with nothing
// left, but the same form with 14 days ends at 512 with 6000 left. In the last row the flag
// 16777216 survives and 16 is added to it, which makes 16777232.
TEST_F(FakturWZZatwTest, PaymentStateFollowsTheFormAndTerm)
{
    struct Wiersz
    {
        const char *nazwa;
        int forma;
        int termin;
        bool gotowka;
        const char *oczekiwany;
    } tabela[] = {
        {"credit form", 2, 14, false, "512 1/24 6000"},
        {"cash form with a term", 1, 14, false, "512 1/24 6000"},
        {"cash form, term 0", 1, 0, false, "16 1/24 0"},
        {"cash/card invoice paid by card", 3, 0, true, "16777232 1/24 0"},
    };
    for (const Wiersz &w : tabela) {
        SCOPED_TRACE(w.nazwa);
        // The rows reuse note 50001 and expect number 1/24, so documents, payments and links are
        // removed and the counters set back before each pass.
        exec(QStringLiteral("delete from nagldokrozch; delete from pozdokrozch; delete from fpldok; delete from refdok; "
                            "update doknrgnr set dokbasenr = 0 where id in (901, 902)"));
        // The form and term are set on the contractor's card before the invoice is made, as the
        // approval is expected to follow them.
        exec(QStringLiteral("update kontrahent set formapl = %1, terminpl = %2 where id = 5").arg(w.forma).arg(w.termin));
        if (w.gotowka)
            fpl(50001, w.forma, "60.00");
        const qint32 f = faktura(5, 50001, w.gotowka ? 16777216 : 0);
        EXPECT_EQ(zatwierdz({f}, dzis), QString());
        EXPECT_EQ(stan(f), w.oczekiwany);
    }
}

TEST_F(FakturWZZatwTest, WithKSeFOnlyAnIndividualsInvoiceIsFiscalised)
{
    ksefWlaczony();
    fisk.fiskalizuj = true; // not asked while KSeF is active
    const qint32 a = faktura(5, 50001);
    const qint32 b = faktura(7, 50002);
    EXPECT_EQ(zatwierdz({a, b}, dzis), QString());
    // Of the two contractors 7 is the individual, so a receipt is printed for the second invoice
    // and none for the first, although fiskalizuj is on for both.
    EXPECT_EQ(fisk.paragony, (QList<int>{b}));
    EXPECT_EQ(rows(QStringLiteral("select t.fisk from nagltr t where t.nagltrid = (select max(nagltrid) from pozdokrozch "
                                  "where nagldokrozchid = %1)").arg(b)),
              "1");
    EXPECT_EQ(druk.ksef, (QList<qint32>{a, b}));
    EXPECT_TRUE(druk.wydruki.isEmpty()) << "KSeF invoices print through their KSeF printout";
}

TEST_F(FakturWZZatwTest, FiscalPrintoutFailureMarksTheTransactionAndTellsTheUser)
{
    fisk.fiskalizuj = true;
    fisk.status = devices::TFiskRestTaskStatus::Canceled;
    const qint32 a = faktura(5, 50001);
    // The printer is used after the approval is complete: its failure gives no exception and
    // undoes nothing, it just leaves a prompt for the user.
    EXPECT_EQ(zatwierdz({a}, dzis), QString());
    EXPECT_EQ(stan(a), "512 1/24 6000") << "the approval stays";
    EXPECT_EQ(fisk.paragony, (QList<int>{a}));
    ASSERT_FALSE(pytania.teksty.isEmpty());
    EXPECT_EQ(pytania.teksty.last(), QStringLiteral("Faktury zbiorcze: Wystąpił błąd przy wydruku paragonu !\nBrak papieru"));
}

TEST_F(FakturWZZatwTest, TextPrintoutOnlyWithCopiesButKSeFPrintoutAlways)
{
    const qint32 a = faktura(5, 50001);
    EXPECT_EQ(zatwierdz({a}, dzis, true), QString());
    // The entries read template, document, copies and title. Template 46 appears because the third
    // argument of zatwierdz asked for the list of delivery notes.
    EXPECT_EQ(druk.wydruki, (QStringList{QStringLiteral("4:%1:1:Faktura zbiorcza %1").arg(a),
                                         QStringLiteral("46:%1:1:Zest. WZ %1").arg(a)}));
    // The recorder keeps adding to its list, so it is emptied before checking that zero copies
    // print nothing.
    druk.wydruki.clear();
    reg->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), 0);
    const qint32 b = faktura(8, 50002);
    EXPECT_EQ(zatwierdz({b}, dzis), QString());
    EXPECT_TRUE(druk.wydruki.isEmpty());
    ksefWlaczony();
    const qint32 c = faktura(7, 50003);
    EXPECT_EQ(zatwierdz({c}, dzis), QString());
    EXPECT_EQ(druk.ksef, (QList<qint32>{c}));

    // A failed printout is logged and the run goes on.
    reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), false);
    reg->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), 1);
    druk.kod = 5;
    druk.powod = QStringLiteral("Wzorzec 4: brak pliku /wzorce/FAKTURA.IMA.");
    // The fourth approval of this test, hence 4/24 in the expected log entry.
    const qint32 d = faktura(6, 50004);
    EXPECT_EQ(zatwierdz({d}, dzis), QString());
    EXPECT_TRUE(logFakturyZPar().contains(QStringLiteral("Błąd przy wydruku faktury 4/24 !\nOpis: Błąd wydruku numer 5\n"
                                                         "Wzorzec 4: brak pliku /wzorce/FAKTURA.IMA.")))
        << logFakturyZPar().toStdString();
}

TEST_F(FakturWZZatwTest, RefusedApprovalsRollBackCompletely)
{
    // przygotuj is a function, not a ready id, because the cases change shared data; it runs when
    // its row's turn comes. A trigger or a changed card set up earlier would already affect the
    // rows before it.
    struct Wiersz
    {
        const char *nazwa;
        std::function<qint32()> przygotuj;
        QDateTime dzien;
        QString blad;
    };
    const QDateTime wczoraj(QDate(2024, 3, 11), QTime(0, 0));
    const Wiersz tabela[] = {
        {"credit invoice backdated with a cash form",
         [&] {
             exec(QStringLiteral("update kontrahent set formapl = 1, terminpl = 0 where id = 6"));
             return faktura(6, 50001);
         },
         wczoraj, QStringLiteral("Nie można wystawić faktury na gotówkę/kartę kredytową z datą wsteczną !!!")},
        {"invoice without delivery notes",
         [&] {
             const qint32 f = faktura(5, 50002);
             // 50002 is the delivery note, not the invoice. Clearing its reference leaves the
             // invoice with positions but with no note behind it.
             exec(QStringLiteral("update nagldokrozch set dotyczydokid = 0 where id = 50002"));
             return f;
         },
         dzis, QStringLiteral("Faktura dla Firma A sp. z o.o. nie ma przypisanych żadnych dokumentów WZ!")},
        {"transaction header refused",
         [&] {
             odmowaNaglTr(8);
             return faktura(8, 50003);
         },
         dzis, QStringLiteral("Zatwierdzanie faktury - błąd zapisu NaglTr!")},
    };
    for (const Wiersz &w : tabela) {
        SCOPED_TRACE(w.nazwa);
        const qint32 f = w.przygotuj();
        // The counters are read after the preparation and before the approval, so a difference can
        // come just from the refused run.
        const std::string przed = rows("select id, dokbasenr from doknrgnr order by id");
        EXPECT_EQ(zatwierdz({f}, w.dzien), w.blad);
        EXPECT_EQ(stan(f), "128 - 0");
        EXPECT_EQ(rows("select id, dokbasenr from doknrgnr order by id"), przed);
        EXPECT_EQ(rows(QStringLiteral("select count(*) from nagltr")), "0");
        // The prompt opens with the number of the invoice concerned, so the comparison covers its
        // end, where the cause is repeated.
        EXPECT_TRUE(pytania.teksty.last().endsWith(QStringLiteral(" !\nOpis: ") + w.blad))
            << pytania.teksty.last().toStdString();
    }
}

TEST_F(FakturWZZatwTest, InvoiceWithoutPositionsIsSkippedWithAWarning)
{
    // Written by hand, without positions and without a remaining amount. That amount still reads
    // "null" at the end, which shows that the run left the row alone.
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, dotyczytypdok, data, kontrahid, standokumentu) values "
                        "(59000, 1, 3, '2024-03-01', 8, 128)"));
    const qint32 a = faktura(5, 50001);
    // The empty invoice stands first in the list: it must neither stop the run nor use up a
    // number, so the next one still gets 1/24.
    EXPECT_EQ(zatwierdz({59000, a}, dzis), QString());
    EXPECT_EQ(stan(59000), "128 - null");
    EXPECT_EQ(stan(a), "512 1/24 6000");
    ASSERT_FALSE(pytania.teksty.isEmpty());
    EXPECT_EQ(pytania.teksty.last(), QStringLiteral("Faktury zbiorcze: Niektóre z wybranych faktur nie zawierały żadnych "
                                                    "pozycji i nie zostały zatwierdzone!"));
}

TEST_F(FakturWZZatwTest, DateChecksLookAtTheNotesAndTheirCorrections)
{
    const qint32 a = faktura(5, 50001);
    // korekta() takes no date, so the clock is moved to 11 March to date the correction and then
    // set back.
    clock.setNow(QDateTime(QDate(2024, 3, 11), QTime(8, 0)));
    korekta(50001, 590);
    clock.setNow(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    TdmFakturWZ &m = utworz();
    // The result is the id of an offending invoice, or 0 when the date is acceptable. 10 March
    // lies before the correction of the 11th and is refused, while the 11th itself passes.
    EXPECT_EQ(m.SprawdzDataWystFaktury({a}, QDateTime(QDate(2024, 3, 10), QTime(0, 0))), a);
    EXPECT_EQ(m.SprawdzDataWystFaktury({a}, QDateTime(QDate(2024, 3, 11), QTime(0, 0))), 0);
    EXPECT_EQ(m.SprawdzDataWystFaktury({a}, dzis), 0);
    EXPECT_EQ(m.SprawdzNiedostepnoscDokDlaDaty({a}, QDateTime(QDate(2024, 3, 12), QTime(0, 0))), a);
    EXPECT_EQ(m.SprawdzNiedostepnoscDokDlaDaty({a}, QDateTime(QDate(2024, 3, 1), QTime(0, 0))), 0);
    EXPECT_FALSE(m.GetDataWystFVWZ().isValid());
}

} // namespace
} // namespace vask::test
