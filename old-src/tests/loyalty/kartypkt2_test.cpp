/*
 * Runs the card operations of the points engine against a database and checks the resulting ledger
 * rows. Setup books 30 points on card A and 5 on card B through the engine, and each test starts
 * from these balances. An operation takes cards already read with OdczytajKartePunktow, asks its
 * question through a callback and returns the new balance in an out parameter. Rows with operacja
 * 7 hold the balance of a card, while other numbers mark single bookings, so the tests look at
 * both. The last tests cover the blocking flag and the card editor, which work on the balance row.
 */
#include "loyalty/kartypkt2.h"
#include "loyalty/pointsfixture.h"

namespace vask::loyalty {
namespace {

const QString A = QStringLiteral("7001000000001");
const QString B = QStringLiteral("7001000000002");

class KartyPkt2Test : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        dm = silnik(spStacja);
        // The document number P1 lets a later query leave this opening booking out.
        dm->Punkty_Operacja(op2Dodaj, A, 30, 30, 0, 0, QStringLiteral("P1"), 0, 0);
        dm->Punkty_Operacja(op2Dodaj, B, 5, 5, 0, 0, QStringLiteral("P2"), 0, 0);
    }
    void TearDown() override
    {
        // The engine is released before the base class clears the program-wide state and takes the
        // databases down. Left to the member's destructor, it would outlive both.
        dm.reset();
        PointsTest::TearDown();
    }
    // Reads the card afresh on each call, so an operation following another one sees the changed
    // balance.
    TKartaPunktow karta(const QString &nr) { return OdczytajKartePunktow(*dm, nr, false); }
    std::string stany() { return rows("select kodkresk, punkty from vxlpkt2karty where operacja = 7 order by kodkresk"); }

    std::unique_ptr<TVxlPkt2dm> dm;
    QStringList pytania;
    // Agrees to everything but keeps each question, so a test can check the wording and also that
    // nothing was asked.
    std::function<bool(const QString &)> tak = [this](const QString &p) {
        pytania << p;
        return true;
    };
};

TEST_F(KartyPkt2Test, OperationsThatCannotRunAskNothingAndChangeNothing)
{
    struct Case
    {
        const char *opis;
        TOperacjaPunktow op;
        QString karta, cel;
        qint32 ilosc;
    };
    // The first case asks for 31 of 30 points, one above the limit. The 0 in the transfer cases is
    // not what stops them, since a transfer takes the whole balance and ignores the amount.
    for (const Case &c : {Case{"odjęcie ponad punkty", TOperacjaPunktow::Zmniejszenie, A, {}, 31},
                          Case{"odjęcie 0", TOperacjaPunktow::Zmniejszenie, A, {}, 0},
                          Case{"dodanie 0", TOperacjaPunktow::Doladowanie, A, {}, 0},
                          Case{"na tę samą kartę", TOperacjaPunktow::Przeniesienie, A, A, 0},
                          Case{"bez karty docelowej", TOperacjaPunktow::Przeniesienie, A, {}, 0},
                          Case{"bez karty", TOperacjaPunktow::Doladowanie, {}, {}, 10}}) {
        // -1 is no possible balance here, so finding it again proves that the out parameter was
        // left alone.
        qint32 po = -1;
        EXPECT_EQ(WykonajOperacjePunktow(*dm, c.op, karta(c.karta), karta(c.cel), c.ilosc, tak, po), TWynikPunktow::Nic)
            << c.opis;
        EXPECT_EQ(po, -1) << c.opis;
    }
    EXPECT_TRUE(pytania.isEmpty()) << pytania.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stany(), "7001000000001 30 | 7001000000002 5");
}

TEST_F(KartyPkt2Test, TopUpAndReductionChangeTheBalance)
{
    qint32 po = 0;
    EXPECT_EQ(WykonajOperacjePunktow(*dm, TOperacjaPunktow::Doladowanie, karta(A), {}, 12, tak, po),
              TWynikPunktow::Wykonana);
    EXPECT_EQ(po, 42);
    // The first step makes 30 + 12 = 42, and taking exactly 42 is allowed: the limit is the
    // balance itself, and the card ends at 0.
    EXPECT_EQ(WykonajOperacjePunktow(*dm, TOperacjaPunktow::Zmniejszenie, karta(A), {}, 42, tak, po),
              TWynikPunktow::Wykonana);
    EXPECT_EQ(po, 0);
    EXPECT_EQ(pytania, (QStringList{QStringLiteral("Dodać punkty - Ilość punktów: 12 ? "),
                                    QStringLiteral("Odjąć punkty - Ilość punktów: 42 ? ")}));
    // The reduction is stored as a positive 42. Only the operation number, 6 against 1, tells it
    // from a top-up.
    EXPECT_EQ(rows("select operacja, nrdok, nadanepunkty from vxlpkt2karty where kodkresk = '7001000000001'"
                   " and operacja in (1, 6) and nrdok <> 'P1' order by vxlpkt2kartyid"),
              "1 Dodanie 12 | 6 Odjęcie 42");
    qint32 nie = 0;
    // A refused question counts as nothing done, the same result as an operation that cannot run,
    // and the balance stays at 0.
    EXPECT_EQ(WykonajOperacjePunktow(*dm, TOperacjaPunktow::Doladowanie, karta(A), {}, 5,
                                     [](const QString &) { return false; }, nie),
              TWynikPunktow::Nic);
    EXPECT_EQ(dm->Punkty_StanKonta(A), 0);
}

TEST_F(KartyPkt2Test, TransferMovesTheWholeBalance)
{
    qint32 po = 0;
    // The amount 7 is ignored: all 30 points move, and the balance returned is that of the target
    // card, 5 + 30 = 35.
    EXPECT_EQ(WykonajOperacjePunktow(*dm, TOperacjaPunktow::Przeniesienie, karta(A), karta(B), 7, tak, po),
              TWynikPunktow::Wykonana);
    EXPECT_EQ(po, 35);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Przenieść punkty na kartę docelową - Ilość punktów: 30 ? ")});
    EXPECT_EQ(stany(), "7001000000001 0 | 7001000000002 35");
    // The two bookings point at each other: the credit on B carries A's number as its document,
    // and the debit on A carries B's.
    EXPECT_EQ(rows("select kodkresk, operacja, nrdok from vxlpkt2karty where operacja in (3, 5) order by operacja"),
              "7001000000002 3 7001000000001 | 7001000000001 5 7001000000002");
}

TEST_F(KartyPkt2Test, FailedCreditUndoesTheDebit)
{
    // The trigger rejects just the credit row, operacja 3. Debit and credit must therefore share
    // one transaction, or A would lose 30 points that B never received.
    exec(QStringLiteral("create function zepsuj() returns trigger language plpgsql as $$ begin"
                        " if new.operacja = 3 then raise exception 'wstrzykniety blad'; end if; return new; end $$;"
                        " create trigger zepsuj before insert on vxlpkt2karty for each row execute function zepsuj()"));
    qint32 po = 0;
    EXPECT_EQ(WykonajOperacjePunktow(*dm, TOperacjaPunktow::Przeniesienie, karta(A), karta(B), 0, tak, po),
              TWynikPunktow::Nieprzeniesione);
    EXPECT_EQ(stany(), "7001000000001 30 | 7001000000002 5");
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty where operacja = 5"), "0");
}

TEST_F(KartyPkt2Test, BlockedCardCannotBeChosen)
{
    ZmienBlokadeKarty(db(), A, true);
    const TKartaPunktow k = karta(A);
    EXPECT_EQ(k.Pole, QStringLiteral("[Karta zablokowana]"));
    EXPECT_EQ(k.Klient, QStringLiteral("[Karta zablokowana]"));
    // The blocked card comes back without a number and with 0 points, and so an operation on it
    // ends like one without a card.
    EXPECT_TRUE(k.Numer.isEmpty());
    EXPECT_EQ(k.Punkty, 0);
    qint32 po = 0;
    EXPECT_EQ(WykonajOperacjePunktow(*dm, TOperacjaPunktow::Doladowanie, k, {}, 5, tak, po), TWynikPunktow::Nic);
}

TEST_F(KartyPkt2Test, BlockingTouchesOnlyItsBit)
{
    exec(QStringLiteral("update vxlpkt2karty set flgstatus = 32 where kodkresk = '7001000000001' and operacja = 7"));
    ZmienBlokadeKarty(db(), A, true);
    // The blocking bit is 8: 32 becomes 40 and later 32 again, while the other card keeps 0.
    EXPECT_EQ(rows("select flgstatus from vxlpkt2karty where operacja = 7 order by kodkresk"), "40 | 0");
    ZmienBlokadeKarty(db(), A, false);
    EXPECT_EQ(rows("select flgstatus from vxlpkt2karty where operacja = 7 order by kodkresk"), "32 | 0");
}

TEST_F(KartyPkt2Test, CardEditorSavesAndKnowsTakenNumbers)
{
    EXPECT_TRUE(KartaJestWBazie(*dm, A));
    EXPECT_TRUE(KartaJestWBazie(*dm, QStringLiteral(" 7001000000002 ")));
    EXPECT_FALSE(KartaJestWBazie(*dm, QStringLiteral("7001000000003")));
    // Id 0 asks for a new row and the call returns its id. Saving with that id later updates the
    // same row.
    const qint32 id = ZapiszKarte(db(), {0, QStringLiteral("7001000000003"), QStringLiteral("E3"), false, true}, clock.now());
    ASSERT_GT(id, 0);
    qint32 punkty = -1;
    TKartaEdycja k = WczytajKarte(db(), id, &punkty);
    EXPECT_EQ(k.KodKresk, QStringLiteral("7001000000003"));
    EXPECT_TRUE(k.RabatTT);
    EXPECT_EQ(punkty, 0);
    // Bit 2 is set after the card was loaded, so the editor's copy knows nothing of it. The
    // expected 10 is 8 for the block plus this 2: saving changes its own bits in the stored value
    // and keeps the rest.
    exec(QStringLiteral("update vxlpkt2karty set flgstatus = flgstatus | 2 where vxlpkt2kartyid = %1").arg(id));
    k.Blokada = true;
    k.RabatTT = false;
    EXPECT_EQ(ZapiszKarte(db(), k, clock.now()), id);
    EXPECT_EQ(rows(QStringLiteral("select flgstatus, kod_emb from vxlpkt2karty where vxlpkt2kartyid = %1").arg(id)),
              "10 E3");
    // This is the id of a booking and not of a card's own row, so the editor must refuse to load
    // it.
    const qint32 operacja = qint32(db::SqlQuery::scalar(db(), QStringLiteral("select min(vxlpkt2kartyid) from vxlpkt2karty"
                                                                           " where operacja = 1"))
                                       ->toInt());
    EXPECT_THROW(WczytajKarte(db(), operacja), std::runtime_error);
}

} // namespace
} // namespace vask::loyalty
