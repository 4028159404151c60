/*
 * Drives the points engine against a live PostgreSQL database and checks what it leaves in
 * vxlpkt2karty. That table holds batches with their remaining points, spend rows and one state row
 * per card, told apart by operacja. A test builds an engine with silnik for one working mode,
 * calls it, then compares its answer and the rows read back by SQL. The locking tests add a second
 * connection on its own thread: the test waits for trzyma before its call, sets dalej after it and
 * then joins. Failures come from triggers that raise inside the database, and retry waits are
 * counted on the fixture's clock.
 */
#include "db/schema/schemahistory.h"
#include "db/schema/stationschema.h"
#include "loyalty/pointsfixture.h"

#include <QThread>

#include <atomic>
#include <thread>

using namespace vask;
using namespace vask::loyalty;

namespace {

// Some SQL texts below, such as those run by the second workstation, spell this number out instead
// of binding it, so a change here has to be made there too.
const QString K = QStringLiteral("7001000000001");

// Every test gets a fresh fixture object, so dalej starts false each time.
class Points2Test : public test::PointsTest
{
protected:
    // Spend rows (4 and 6) and the state row (7) fall outside the filter, which leaves the batches
    // in the order they were added. Two emptied batches read "0 | 0".
    std::string partie() { return rows("select punkty from vxlpkt2karty where operacja <> 7 and operacja < 4 order by vxlpkt2kartyid"); }
    // There is no filter by card, so a second state row would show up as a second value and fail
    // the comparison.
    std::string stanKonta() { return rows("select punkty from vxlpkt2karty where operacja = 7"); }

    // Makes the next 'n' updates of an account state fail.
    void zepsujStan(int n)
    {
        // The count lives in a sequence because nextval is not undone when the raised error rolls
        // the update back. A counter kept in a table would return to its old value and the updates
        // would fail forever. With n = 3, calls 1 to 3 raise and the fourth update passes.
        exec(QStringLiteral("create sequence zepsuj; create function zepsuj() returns trigger language plpgsql as $$"
                            " begin if new.operacja = 7 and nextval('zepsuj') <= %1 then"
                            " raise exception 'wstrzykniety blad'; end if; return new; end $$;"
                            " create trigger zepsuj before update on vxlpkt2karty for each row execute function zepsuj()")
                 .arg(n));
    }

    // Runs 'praca' on another connection once it holds the lock 'blokada'
    // takes and another session waits for it (or, should none ever wait,
    // once the test says it went on: then the test sees what the missing
    // wait let through); then commits.
    template <class F>
    std::thread inneStanowisko(const QString &blokada, F praca, std::atomic<bool> &trzyma)
    {
        // The thread keeps a reference to the caller's trzyma and uses this fixture, so each test
        // has to join it before returning.
        QSqlDatabase c = database().openConnection(QStringLiteral("inne"));
        return std::thread([this, c, blokada, praca, &trzyma] {
            // The explicit transaction keeps the lock until the commit below. Without it a "for
            // update" lock would end with its own statement.
            db::SqlQuery(c).run(QStringLiteral("begin"));
            db::SqlQuery(c).run(blokada);
            // Set only after the locking statement has finished, so a test that sees it true knows
            // the lock is held.
            trzyma = true;
            for (;;) {
                // A session blocked by a locked row waits for the holder's transaction to end, and
                // PostgreSQL lists that wait here as a lock not granted.
                db::SqlQuery q(c, QStringLiteral("select count(*) from pg_locks where not granted"));
                q.run();
                if ((q.next() && q.integer(0) > 0) || dalej)
                    break;
                QThread::msleep(5);
            }
            // The change is made while the other session is still blocked. The commit then
            // releases it, so it goes on against rows that differ from those it found before the
            // wait.
            praca(c);
            db::SqlQuery(c).run(QStringLiteral("commit"));
        });
    }
    // Set once the test's own call returned.
    std::atomic<bool> dalej = false;
};

} // namespace

// Two batches of 30 and 20 face a spend of 80. Both are emptied, and the 30 points they cannot
// cover do not make the call fail.
TEST_F(Points2Test, SpendAboveTheBatchesZeroesThemStillWritesTheRowAndLowersTheState)
{
    auto dm = silnik(spStacja);
    ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 30, 30, 0, 0, QStringLiteral("Dodanie"), 0, 0));
    ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 20, 20, 0, 0, QStringLiteral("Dodanie"), 0, 0));
    EXPECT_EQ(stanKonta(), "50");
    EXPECT_TRUE(dm->Punkty_Operacja(op2OdejmijKorekta, K, 80, 80, 0, 0, QStringLiteral("Odjęcie"), 0, 0));
    EXPECT_EQ(partie(), "0 | 0");
    // The spend row records all 80 points asked for, not the 50 the batches could give. That is
    // what takes the ledger to 50 - 80 = -30.
    EXPECT_EQ(rows("select nadanepunkty, punkty, nrdok from vxlpkt2karty where operacja = 6"), "80 80 Odjęcie");
    // The ledger says -30: the state row keeps 0, the balance tells the truth.
    EXPECT_EQ(stanKonta(), "0");
    EXPECT_EQ(dm->Punkty_StanKonta(K), -30);
    // For this negative balance the text variant answers with a message in place of a number.
    EXPECT_EQ(dm->Punkty_StanKontaStr(K), "Brak połączenia z Centralą !");
}

// In this mode an award spend lowers the state from 50 to 30 and leaves the batch at 50. The batch
// shrinks only through opZdejijPktZMagazynu, which takes 10 from the batch (50 to 40) and from the
// state (30 to 20).
TEST_F(Points2Test, ConnectedStationConsumesNoBatchButOperation8Always)
{
    stan(spStacjaPolaczonaZCentrala);
    auto dm = silnik(spStacjaPolaczonaZCentrala);
    ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 50, 50, 0, 0, QString(), 0, 0));
    EXPECT_TRUE(dm->Punkty_Operacja(op2OdejmijNaNagrode, K, 20, 20, 0, 9, QStringLiteral("RW 1"), 36, 0));
    EXPECT_EQ(partie(), "50");
    EXPECT_EQ(stanKonta(), "30");
    EXPECT_TRUE(dm->Punkty_Operacja(opZdejijPktZMagazynu, K, 10, 10, 0, 0, QString(), 0, 0));
    EXPECT_EQ(partie(), "40");
    // Operation 8 changes existing rows and leaves no ledger row of its own.
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty where operacja = 8"), "0");
    EXPECT_EQ(stanKonta(), "20");
    EXPECT_EQ(dm->Punkty_StanKonta(K), 20);
}

// A true answer is no proof that something was stored: here the call succeeds and the table stays
// empty, without even a state row.
TEST_F(Points2Test, TervikGiveBackAnswersTrueAndWritesNothing)
{
    // The second argument switches tervik on.
    stan(spStacja, true);
    auto dm = silnik(spStacja);
    EXPECT_TRUE(dm->Punkty_Operacja(op2DodajZKor, K, 10, 10, 0, 0, QString(), 0, 0));
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty"), "0");
}

// The spend fails inside a transaction the caller opened. The engine has to undo its own part and
// leave the caller's transaction open and usable.
TEST_F(Points2Test, FailedSpendKeepsNothingOfItsOwnAndLeavesTheCallersWork)
{
    auto dm = silnik(spStacja);
    ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 50, 50, 0, 0, QString(), 0, 0));
    // Only the insert of the spend row is refused. Changes to batches and to the state row pass,
    // so whatever the engine did to them has to be taken back.
    db::SqlQuery(dm->OraSessionLocal)
        .run(QStringLiteral("create function odmow() returns trigger language plpgsql as $$ begin"
                            " if new.operacja = 6 then raise exception 'odmowa'; end if; return new; end $$;"
                            " create trigger odmow before insert on vxlpkt2karty for each row execute function odmow()"));
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("begin"));
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("update nagltr set vxlpunkty = 0"));
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("insert into vxlpktnagroda (vxlpktnagrodaid, nazwanagrody) values (0, 'Kubek')"));
    EXPECT_FALSE(dm->Punkty_Operacja(op2OdejmijKorekta, K, 20, 20, 0, 0, QString(), 0, 0));
    // PostgreSQL turns the commit of a transaction in the failed state into a rollback. The
    // 'Kubek' row can survive only if the engine confined the error to its own part, as a
    // savepoint does.
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("commit"));
    EXPECT_EQ(partie(), "50");
    EXPECT_EQ(stanKonta(), "50");
    EXPECT_EQ(rows("select nazwanagrody from vxlpktnagroda"), "Kubek");
}

// Two spends of 40 and 30 compete for one batch of 50. The engine has to wait for the other
// session's row lock and then work from the 10 points left.
TEST_F(Points2Test, SecondSpendOfOneCardWaitsForTheBatchesOfTheFirst)
{
    auto dm = silnik(spStacja);
    ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 50, 50, 0, 0, QString(), 0, 0));
    std::atomic<bool> trzyma = false;
    // Another workstation spends 40 of the batch meanwhile, under the lock.
    std::thread t = inneStanowisko(
        QStringLiteral("select * from vxlpkt2karty where operacja = 1 for update"),
        [](QSqlDatabase c) {
            db::SqlQuery(c).run(QStringLiteral("update vxlpkt2karty set punkty = 10 where operacja = 1"));
            // The ledger row goes with the lowered batch, so the other spend counts in the
            // balance: 50 - 40 = 10 before this test's own spend.
            db::SqlQuery(c).run(QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, operacja, nadanepunkty, punkty,"
                                               " kodkresk, dataop) values (0, 6, 40, 40, '7001000000001', localtimestamp)"));
        },
        trzyma);
    // Calling the engine before the lock exists would let it take the whole batch unhindered, and
    // the test would prove nothing.
    while (!trzyma)
        QThread::msleep(2);
    EXPECT_TRUE(dm->Punkty_Operacja(op2OdejmijKorekta, K, 30, 30, 0, 0, QString(), 0, 0));
    // Has to come before the join. If the call never met the lock, the thread is still polling and
    // only this flag ends its loop.
    dalej = true;
    t.join();
    // The batch held 10 when this spend could take it: nothing is spent twice.
    EXPECT_EQ(partie(), "0");
    // The ledger sums to 50 - 40 - 30 = -20, although only 10 points could be taken from the
    // batch.
    EXPECT_EQ(dm->PobierzSumePunktow(dm->OraSessionLocal, K), -20);
    // The other session left the state row at 50. A plain subtraction would give 20, so 0 shows
    // that the state follows the ledger, held at zero when the sum is negative.
    EXPECT_EQ(stanKonta(), "0");
}

// The other session raises the held state row from 5 to 100. Adding 10 gives 110 only if the value
// is read after the wait; a value read earlier would give 15.
TEST_F(Points2Test, HeldStateRowIsWaitedForAndReadAfterTheWait)
{
    stan(spStacjaPolaczonaZCentrala);
    auto dm = silnik(spStacjaPolaczonaZCentrala);
    ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 5, 5, 0, 0, QString(), 0, 0));
    std::atomic<bool> trzyma = false;
    std::thread t = inneStanowisko(
        QStringLiteral("select * from vxlpkt2karty where operacja = 7 for update"),
        [](QSqlDatabase c) { db::SqlQuery(c).run(QStringLiteral("update vxlpkt2karty set punkty = 100 where operacja = 7")); },
        trzyma);
    while (!trzyma)
        QThread::msleep(2);
    EXPECT_TRUE(dm->Punkty_Operacja(op2Dodaj, K, 10, 10, 0, 0, QString(), 0, 0));
    dalej = true;
    t.join();
    EXPECT_EQ(stanKonta(), "110");
}

// A state write makes at most 51 attempts with a wait between each two, so 50 waits at most. With
// 50 errors the last attempt succeeds; with 51 it fails as well, and the call answers false
// without waiting again.
TEST_F(Points2Test, StateWriteRetriesInjectedErrorsASecondApartAndGivesUpAtThe51st)
{
    auto dm = silnik(spStacjaPolaczonaZCentrala);
    // The injected errors hit updates only, so the state row has to exist before the loop starts.
    ASSERT_TRUE(dm->ZapiszStanKonta(dm->OraSessionLocal, K, true, 7));
    // Holds the number of injected errors, the expected answer and the expected number of waits.
    struct Przypadek
    {
        int bledy;
        bool wynik;
        int czekania;
    };
    for (const Przypadek p : {Przypadek{3, true, 3}, Przypadek{50, true, 50}, Przypadek{51, false, 50}}) {
        SCOPED_TRACE(p.bledy);
        // The sequence has to go as well, or the next case would go on counting from the previous
        // one. The trigger is dropped before the function it depends on.
        exec("drop trigger if exists zepsuj on vxlpkt2karty; drop function if exists zepsuj(); drop sequence if exists zepsuj");
        zepsujStan(p.bledy);
        // The clock counts waits over the whole test, so each case compares the difference.
        const int przed = clock.waits();
        EXPECT_EQ(dm->ZapiszStanKonta(dm->OraSessionLocal, K, false, 1), p.wynik);
        EXPECT_EQ(clock.waits() - przed, p.czekania);
    }
    // With false the amount is added: 7 + 1 after three errors + 1 after fifty. The case that gave
    // up added nothing.
    EXPECT_EQ(stanKonta(), "9");
}

// One error is injected, so a second attempt would succeed. The exception and the zero waits show
// that inside a caller's transaction there is no retry: the error goes straight to the caller, who
// has to roll back.
TEST_F(Points2Test, StateWriteInsideTheCallersTransactionRaises)
{
    auto dm = silnik(spStacjaPolaczonaZCentrala);
    ASSERT_TRUE(dm->ZapiszStanKonta(dm->OraSessionLocal, K, true, 7));
    zepsujStan(1);
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("begin"));
    EXPECT_THROW(dm->ZapiszStanKonta(dm->OraSessionLocal, K, false, 1), db::DbException);
    db::SqlQuery(dm->OraSessionLocal).run(QStringLiteral("rollback"));
    EXPECT_EQ(clock.waits(), 0);
}

TEST_F(Points2Test, OneCharacterCardLeavesTheStateAndOneCardHasOneStateRow)
{
    auto dm = silnik(spStacjaPolaczonaZCentrala);
    // The text is three characters long as passed, so the refusal shows that the length is judged
    // after the blanks are trimmed.
    EXPECT_FALSE(dm->ZapiszStanKonta(dm->OraSessionLocal, QStringLiteral(" 7 "), true, 5));
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty"), "0");
    ASSERT_TRUE(dm->ZapiszStanKonta(dm->OraSessionLocal, K, true, 5));
    db::SqlQuery dup(db(), QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, operacja, kodkresk) values (0, 7, :k)"));
    dup.bind(QStringLiteral(":k"), K);
    EXPECT_FALSE(dup.exec());
    // 23505 is PostgreSQL's unique violation. The database itself enforces the rule, so it also
    // holds for rows written past the engine.
    EXPECT_EQ(dup.error().sqlState, "23505");
}

// One engine serves all the cases while the settings change between them, so the check has to read
// the settings at each call and not keep them from the first.
TEST_F(Points2Test, CardCheckByPrefixLengthSecondNumberAndBlock)
{
    auto dm = silnik(spStacja);
    wiersz(db(), {.OPERACJA = 7, .KODKRESK = QStringLiteral("ABC123"), .KODKRESK2 = QStringLiteral("999888777666")});
    // Status 8 blocks this card, but the table below shows that it counts only when sprawdzKK2 is
    // true. Unchecked, the same number passes on its prefix alone.
    wiersz(db(), {.FLGSTATUS = 8, .OPERACJA = 7, .KODKRESK = QStringLiteral("PX0000000001")});
    struct Przypadek
    {
        const char *opis;
        bool kolvan, tervik;
        QString prefiksy, kod;
        bool sprawdzKK2, karta;
    };
    // With kolvan on, the length decides: 14 characters pass, 9 and 15 do not. Otherwise a listed
    // prefix is needed, and px99 passes under PX. With tervik on, 9998887776665555 passes without
    // a prefix because its first 12 characters equal a stored second number.
    const QList<Przypadek> przypadki = {
        {"kolvan 14", true, false, QString(), QStringLiteral("12345678901234"), false, true},
        {"kolvan 15", true, false, QString(), QStringLiteral("123456789012345"), false, false},
        {"kolvan 9", true, false, QString(), QStringLiteral("123456789"), false, false},
        {"no prefixes", false, false, QString(), QStringLiteral("12345678901234"), false, false},
        {"prefix", false, false, QStringLiteral(" px ; 70"), QStringLiteral("px99"), false, false},
        {"prefix upper", false, false, QStringLiteral("PX; 70"), QStringLiteral("px99"), false, true},
        {"second number's first 12", false, true, QString(), QStringLiteral("9998887776665555"), true, true},
        {"blocked", false, false, QStringLiteral("PX"), QStringLiteral("PX0000000001"), true, false},
        {"blocked unchecked", false, false, QStringLiteral("PX"), QStringLiteral("PX0000000001"), false, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The order differs from the struct: stan takes tervik before kolvan.
        stan(spStacja, p.tervik, p.kolvan);
        dm->RegLocal.Glob->WriteString(QStringLiteral("Sprzedaz\\KonfVxlPunkty2"), QStringLiteral("LoyalityCardPrefix"),
                                       p.prefiksy);
        EXPECT_EQ(dm->SprawdzPrefixyKartNaPunkty(p.kod, p.sprawdzKK2), p.karta);
    }
}

// The card is looked up in the head office database, so the row is added there and not through
// db(). It can be found by its embossed number, and info then carries the main number.
TEST_F(Points2Test, UnknownCardAtTheHeadOfficeIsInactive)
{
    auto dm = silnik(spCentrala);
    TVxlPkt2Info info;
    EXPECT_FALSE(dm->GetDaneOKarcie2(K, info));
    EXPECT_FALSE(info.KartaAktywna);
    // Status 32 leaves the card active and comes back as RabatNaTT.
    wiersz(headOffice->db(), {.FLGSTATUS = 32, .OPERACJA = 7, .PUNKTY = 12, .KODKRESK = K, .KOD_EMB = QStringLiteral("E1")});
    EXPECT_TRUE(dm->GetDaneOKarcie2(QStringLiteral("E1"), info));
    EXPECT_EQ(info.KodKresk, K);
    EXPECT_TRUE(info.KartaAktywna);
    EXPECT_TRUE(info.RabatNaTT);
}

class TakeBackTest : public Points2Test
{
protected:
    // A receipt of transaction 'nr' whose points went to a card, with its document.
    void paragon(qint32 nr, qint32 stan, const QString &karta, const QString &kartaKontrah)
    {
        // The position added last ties the transaction line, the document and the header together.
        // The tests pass the line's Numer, and from it the engine has to reach the points and the
        // card on the header.
        const auto h = test::addSaleTransactionHeader(db(), {.NrParagonu = QStringLiteral("P1")});
        db::SqlQuery u(db(), QStringLiteral("update nagltr set vxlpunkty = 15, loyaltycardnr = :l, kontrahcard = :k"
                                            " where nagltrid = :id"));
        u.bind(QStringLiteral(":l"), karta).bind(QStringLiteral(":k"), kartaKontrah).bind(QStringLiteral(":id"), h.NaglTrID).run();
        const auto line = test::addTransactionLine(db(), {.Numer = nr, .TypDok = 12});
        const auto doc = test::addSalesHeader(db(), {.TypDok = 3, .NrDok = QStringLiteral("WZ 1/26"), .StanDokumentu = stan});
        test::addSalesPosition(db(), {.PozTransakcID = line.ID, .NaglDokRozchID = doc.ID, .NaglTrID = h.NaglTrID});
    }
};

// A document with bit 4096, the mark of an award issue, returns its 15 points as operation 2; any
// other takes them away as operation 6. Receipt 502 has no loyalty card, so the contractor's card
// is used. A receipt without a card (503) and an unknown number (504) both answer false and write
// nothing.
TEST_F(TakeBackTest, AwardIssueGivesBackOtherwiseTakesBackAndNoCardDoesNothing)
{
    auto dm = silnik(spStacja);
    paragon(501, 4096, K, QString());
    paragon(502, 0, QString(), QStringLiteral("K2000000"));
    paragon(503, 0, QString(), QString());
    EXPECT_TRUE(dm->KorygujPunktyPoKorekcieDokRozchDoZera(501));
    EXPECT_TRUE(dm->KorygujPunktyPoKorekcieDokRozchDoZera(502));
    EXPECT_FALSE(dm->KorygujPunktyPoKorekcieDokRozchDoZera(503));
    EXPECT_FALSE(dm->KorygujPunktyPoKorekcieDokRozchDoZera(504));
    EXPECT_EQ(rows("select operacja, kodkresk, nadanepunkty, nrdok, typdok from vxlpkt2karty where operacja <> 7"
                   " order by vxlpkt2kartyid"),
              "2 7001000000001 15 WZ 1/26 3 | 6 K2000000 15 WZ 1/26 3");
}

// The first call stores 12. The second is refused because the header already has points, and an
// unknown header also answers false.
TEST_F(Points2Test, TransactionHeaderTakesPointsOnce)
{
    auto dm = silnik(spStacja);
    const auto h = test::addSaleTransactionHeader(db(), {.NrParagonu = QStringLiteral("P1")});
    EXPECT_TRUE(dm->DodajIloscPktDoNaglTR(h.NaglTrID, 12));
    EXPECT_FALSE(dm->DodajIloscPktDoNaglTR(h.NaglTrID, 30));
    EXPECT_FALSE(dm->DodajIloscPktDoNaglTR(h.NaglTrID + 1, 30));
    EXPECT_EQ(rows("select vxlpunkty::integer from nagltr"), "12");
}

TEST_F(Points2Test, AwardListUpdatesTheGoodsRowAndShowsItsTexts)
{
    auto dm = silnik(spStacja);
    test::addGoods(db(), {.ID = 40, .Nazwa = QStringLiteral("Kubek")});
    qint32 id = 0;
    ASSERT_TRUE(dm->ZapiszNagrode(id, 40, true, QStringLiteral("N1"), Currency::fromInt(2), wnSzt, 100));
    // The key is passed by reference. Coming in as 0 with goods that already have an award, it is
    // set to the key of the existing row, which then takes the new values.
    qint32 drugi = 0;
    ASSERT_TRUE(dm->ZapiszNagrode(drugi, 40, true, QStringLiteral("N2"), Currency::fromInt(10), wnPLN, 150));
    EXPECT_EQ(drugi, id);
    const auto widok = dm->OpenQueryNagrodyView(true, true);
    ASSERT_EQ(widok.size(), 1);
    EXPECT_EQ(widok[0].VXLPKT2NAGRODYID, id);
    EXPECT_EQ(widok[0].NAGRODAPOZTOWID, 40);
    EXPECT_EQ(widok[0].WARTOSCPKT, 150);
    EXPECT_EQ(widok[0].TYPWIELKOSCNAGR, wnPLN);
    EXPECT_EQ(widok[0].KODNAGRODY, "N2");
    EXPECT_EQ(widok[0].Nazwa, "Kubek");
    EXPECT_EQ(widok[0].WielkoscText, "10.0000  [ PLN ]");
    // Given the award row's key, the call answers 999999 and not the 150 points just stored.
    EXPECT_EQ(dm->IlePunktowZaNagrode(id, 1), 999999);
}

TEST_F(Points2Test, StatePointsAndAwardByBarcodeAreFound)
{
    auto dm = silnik(spStacja);
    EXPECT_EQ(dm->PobierzPunktyZRekordu(db(), K), 0);
    wiersz(db(), {.OPERACJA = 7, .PUNKTY = 42, .KODKRESK = K});
    // A ledger row of the same card: the answer below stays 42 and not 47, because only the state
    // row is read.
    wiersz(db(), {.OPERACJA = 2, .PUNKTY = 5, .KODKRESK = K});
    EXPECT_EQ(dm->PobierzPunktyZRekordu(db(), K), 42);

    test::addGoods(db(), {.ID = 40, .Nazwa = QStringLiteral("Kubek")});
    qint32 id = 0;
    ASSERT_TRUE(dm->ZapiszNagrode(id, 40, true, QStringLiteral("N1"), Currency::fromInt(2), wnSzt, 100));
    exec(QStringLiteral("insert into kodkreskowy (id, kodkresk, tableid, recid) values (31, '5900001', 2, 40)"));
    // The answer is the key of the goods (40), not of the award row, and 0 when the barcode is
    // unknown.
    EXPECT_EQ(dm->SzukajNagrodePoKK(QStringLiteral("5900001")), 40);
    EXPECT_EQ(dm->SzukajNagrodePoKK(QStringLiteral("5900002")), 0);
}

TEST_F(Points2Test, HeadOfficeStateWriteOfAKnownCardUpdatesItsRow)
{
    auto dm = silnik(spCentrala);
    const QDateTime t(QDate(2026, 5, 4), QTime(12, 0));
    ASSERT_TRUE(dm->Tervik_ZapiszAktStanKonta(t, K, QStringLiteral("K2"), QStringLiteral("E1"), 10, true));
    // The points replace the stored ones, so 25 and not 35 is expected. The last argument, now
    // false, leaves the row with the blocked flag.
    ASSERT_TRUE(dm->Tervik_ZapiszAktStanKonta(t.addSecs(60), K, QStringLiteral("K2"), QStringLiteral("E1"), 25, false));
    EXPECT_EQ(rowsOf(headOffice->db(), QStringLiteral("select punkty, kodkresk2, kod_emb, flgstatus from vxlpkt2karty")),
              QStringLiteral("25 K2 E1 %1").arg(kFlgZablokowana).toStdString());
}

// The other session's uncommitted insert makes this one wait at the unique index. After the commit
// the engine has to add its 5 to the 40 found there; giving up on the conflict would leave 40.
TEST_F(Points2Test, FirstStateRowsWrittenAtOnceMakeOneRow)
{
    auto dm = silnik(spStacjaPolaczonaZCentrala);
    std::atomic<bool> trzyma = false;
    // Another workstation makes the card's first state row and commits it
    // while this one is about to insert its own.
    std::thread t = inneStanowisko(
        QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, operacja, punkty, kodkresk) values (0, 7, 40, '7001000000001')"),
        [](QSqlDatabase) {}, trzyma);
    while (!trzyma)
        QThread::msleep(2);
    EXPECT_TRUE(dm->ZapiszStanKonta(dm->OraSessionLocal, K, false, 5));
    dalej = true;
    t.join();
    EXPECT_EQ(stanKonta(), "45");
}

TEST_F(Points2Test, ExistingStationGetsThePointsTablesAtItsNextStart)
{
    // Removing the history entry along with the tables makes the file count as not yet applied.
    // The other files keep their entries, so only this one may run.
    exec("drop table vxlpkt2karty; drop table vxlpkt; drop table vxlpktnagroda; drop table vxlpktwydanie;"
         " delete from historiaschematu where nazwapliku = '800_loyalty_points.sql'");
    const auto wynik = db::applyPendingSchemaFiles(db(), db::loadSchemaFiles(db::stationSchemaFiles()));
    ASSERT_TRUE(wynik.ok) << wynik.error.toStdString();
    EXPECT_EQ(wynik.applied, QStringList{QStringLiteral("800_loyalty_points.sql")});
    // This index is what keeps a card to one state row, so the tables alone would not be enough.
    EXPECT_EQ(rows("select count(*) from pg_indexes where indexname = 'uq_vxlpkt2karty_stan'"), "1");
    EXPECT_EQ(rows("select count(*) from information_schema.tables where table_name in"
                   " ('vxlpkt2karty', 'vxlpkt', 'vxlpktnagroda', 'vxlpktwydanie')"),
              "4");
}
