// Press returns: which batches are due, one correction per receipt, the
// exact remainder returned, the locks of the selected return.

#include "purchases/receiptcorrections/korektapzfixture.h"

#include "warehouse/press/dmzwrotprasy.h"

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

using purchases::test::C;

// Beside the receipt of the engine's tests: press goods 6 "Gazeta" and 7
// "Tygodnik" on receipt 140 of 2026-12-04 (lines 240 to 242, batches 340 to
// 342) and receipt 141 of 2026-12-05 (line 243, batch 343). Now is
// 2026-12-10 10:00.
class ZwrotPrasyTest : public purchases::test::KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 6, .Nazwa = "Gazeta", .CenaSprzedazy = 350, .JednZakupuID = 2,
                                    .JednSprzedID = 2, .VATID = 91, .StanAktGlob = C("20"), .SubTypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 7, .Nazwa = "Tygodnik", .CenaSprzedazy = 590, .JednZakupuID = 2,
                                    .JednSprzedID = 2, .VATID = 91, .StanAktGlob = C("10"), .SubTypPozTow = 2});
        przyjecie(140, QStringLiteral("PZ/140"), QDateTime(QDate(2026, 12, 4), QTime(8, 0)));
        przyjecie(141, QStringLiteral("PZ/141"), QDateTime(QDate(2026, 12, 5), QTime(8, 0)));
        linia(240, 6, 1, "5", "250", "12.5", "5", 350, 140);
        linia(241, 6, 2, "5", "250", "12.5", "5", 350, 140);
        linia(242, 7, 3, "5", "400", "20", "5", 590, 140);
        linia(243, 7, 1, "5", "400", "20", "5", 590, 141);
        const QDateTime wczoraj(QDate(2026, 12, 9), QTime(0, 0));
        partia(340, 6, 240, "5", 350, wczoraj);
        // Only 2.6 of the 5 received are left, for the check that a broken quantity goes back
        // exactly.
        partia(341, 6, 241, "2.6", 350, wczoraj);
        // Due at midnight of the current day, the latest date in this set that still counts as
        // passed.
        partia(342, 7, 242, "4", 590, QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
        partia(343, 7, 243, "3", 590, wczoraj);
        exec(QStringLiteral("update pozmag set datapowstania = '2026-12-05 08:00' where id = 343"));
    }
    // Writes each listed batch as its id and the quantity left, in list order, so the comparisons
    // check the sorting too.
    QString lista(const TdmZwrotPrasy &dm)
    {
        QStringList l;
        for (const TPozZwrotuPrasy &p : dm.Lista())
            l << QStringLiteral("%1 %2").arg(p.POZMAGID).arg(p.AKTSTANMAG.toDecimalString(1));
        return l.join(QStringLiteral(", "));
    }
};

TEST_F(ZwrotPrasyTest, OnlyPressBatchesWhoseReturnDateHasPassedAreListed)
{
    // Not listed: Mleko (not press) though due, a future date, no date, nothing left.
    partia(344, 6, 240, "1", 350, QDateTime(QDate(2026, 12, 10), QTime(10, 1)));
    partia(345, 6, 240, "1", 350);
    partia(346, 6, 240, "0", 350, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    // 1899-12-30 is day zero of the OLE date and stands for no date. Compared as an ordinary date
    // it would be long past and batch 345 would be listed.
    exec(QStringLiteral("update pozmag set datawaznosci = '2026-12-01' where id = 300;"
                        "update pozmag set datawaznosci = '1899-12-30' where id = 345"));
    TdmZwrotPrasy dm(db(), srodowisko());
    dm.RefreshZw();
    // Newest receipt first; today's midnight is listed during the day.
    EXPECT_EQ(lista(dm), QStringLiteral("343 3.0, 340 5.0, 341 2.6, 342 4.0"));
    EXPECT_EQ(dm.Lista().first().NRDOK, QStringLiteral("PZ/141"));

    // The third argument limits the list by date: from 2026-12-05 on only the batch of receipt 141
    // remains.
    TdmZwrotPrasy ograniczony(db(), srodowisko(), QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
    ograniczony.RefreshZw();
    EXPECT_EQ(lista(ograniczony), QStringLiteral("343 3.0"));
}

// Zwrot() takes the ids of receipt lines and not of batches. All three lines belong to receipt
// 140, so one correction with three lines is written, and receipt 141 stays as it was.
TEST_F(ZwrotPrasyTest, OneReceiptsBatchesMakeOneCorrectionReturningWhatIsLeftExactly)
{
    TdmZwrotPrasy dm(db(), srodowisko());
    dm.RefreshZw();
    dm.Zwrot({240, 241, 242}, true);
    EXPECT_EQ(dm.Oczekujace(), 0);
    EXPECT_EQ(rows("select nagldokprzychid, uwagi from naglkorprzych"), "140 Zwrot Prasy");
    EXPECT_EQ(rows("select pozdokprzychid, iloscprzedk from pozkorprzych order by pozdokprzychid"),
              "240 5.0000 | 241 5.0000 | 242 5.0000");
    // 2.6 copies go back as 2.6.
    EXPECT_EQ(rows("select id, ilosc from pozmag where id between 340 and 343 order by id"),
              "340 0.0000 | 341 0.0000 | 342 0.0000 | 343 3.0000");
    // 5 received less the 2.6 returned leaves 2.4.
    EXPECT_EQ(rows("select iloscpok from pozdokprzych where id = 241"), "2.4000");
    EXPECT_EQ(rows("select d.uwagi from dodnagrozch d"), "Zwrot Prasy");
    EXPECT_EQ(wydruki.size(), 1);
    // The list is not refreshed by the test, so Zwrot() must have done it.
    EXPECT_EQ(lista(dm), QStringLiteral("343 3.0"));
}

// The receipts are handled in list order, newest first: 141 is corrected before 140 is refused.
// Each receipt is a unit of its own, so the first correction stays, while batches 341 and 342
// remain untouched together with the one that failed.
TEST_F(ZwrotPrasyTest, ARefusedCorrectionStopsTheReceiptsAfterItTheOnesBeforeStay)
{
    TdmZwrotPrasy dm(db(), srodowisko());
    dm.RefreshZw();
    // Sold meanwhile: the second receipt's batch no longer holds what the list shows.
    exec(QStringLiteral("update pozmag set ilosc = 4 where id = 340"));
    dm.ZwrotWszystkiego(false);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Zwrot anulowano. Zbyt mało towaru Gazeta!!!")});
    EXPECT_EQ(rows("select nagldokprzychid from naglkorprzych"), "141");
    EXPECT_EQ(rows("select id, ilosc from pozmag where id between 340 and 343 order by id"),
              "340 4.0000 | 341 2.6000 | 342 4.0000 | 343 0.0000");
    EXPECT_TRUE(wydruki.isEmpty());
    // A refusal must empty the queue as well; what was not returned is not left waiting.
    EXPECT_EQ(dm.Oczekujace(), 0);
}

// A selection that touches a locked receipt is refused as a whole, even though receipt 140 in it
// is free. An empty selection and the answer No write nothing either. The return of everything
// ignores the lock and corrects both receipts.
TEST_F(ZwrotPrasyTest, ALockedReceiptBlocksTheSelectedReturnButNotTheReturnOfAll)
{
    // 20 contains the bit 16, which the last test of this file reads as the lock: 20 & 16 = 16.
    exec(QStringLiteral("update nagldokprzych set standokumentu = 20 where id = 141"));
    TZwrotPrasy okno(db(), reg.get(), srodowisko());
    boxes.answers = {Prompt::Yes};
    // These are rows of the list and not ids: row 0 is batch 343 of the locked receipt 141, row 1
    // is batch 340 of receipt 140.
    okno.ZwrotWybranych({0, 1}, false);
    // takeLast() removes the message it checks, so each later check sees the text of its own step.
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Wśród prasy, którą zamierzasz zwrócić znajdują się pozycje "
                                                     "przyjęte na PZ zablokowane do korekty. Wybierz pozycje "
                                                     "ponownie..."));
    EXPECT_EQ(rows("select count(*) from naglkorprzych"), "0");

    okno.ZwrotWybranych({}, false);
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Nie wybrano żadnych pozycji do zwrotu !"));
    boxes.answers = {Prompt::No};
    okno.ZwrotWszystkich(false);
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Wykonać zwrot wszystkich pozycji ?"));
    EXPECT_EQ(rows("select count(*) from naglkorprzych"), "0");

    QList<bool> czekanie;
    boxes.answers = {Prompt::Yes};
    // The callback marks the wait and must be called exactly twice, with true at the start and
    // false at the end.
    okno.ZwrotWszystkich(false, [&](bool on) { czekanie << on; });
    EXPECT_EQ(czekanie, (QList<bool>{true, false}));
    EXPECT_EQ(rows("select nagldokprzychid from naglkorprzych order by nagldokprzychid"), "140 | 141");
    EXPECT_TRUE(okno.Dane().Lista().isEmpty());
}

// The lock is set while the window is built, so the number of days must be in the settings before
// that.
TEST_F(ZwrotPrasyTest, OpeningTheWindowLocksTheReceiptsOlderThanTheSetDays)
{
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZIleDni"), 7);
    TZwrotPrasy okno(db(), reg.get(), srodowisko());
    // 2026-12-03 at midnight: receipt 100 of 2026-12-01 is locked, 140 and 141 are not.
    EXPECT_EQ(rows("select id, standokumentu & 16 from nagldokprzych order by id"), "100 16 | 140 0 | 141 0");
    // The four press batches due are listed as before; the locked receipt has none of them.
    EXPECT_EQ(okno.Dane().Lista().size(), 4);
}

} // namespace
} // namespace vask::warehouse
