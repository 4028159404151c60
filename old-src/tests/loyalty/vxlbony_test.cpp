/*
 * Covers voucher codes and the voucher module, from building a code to issuing, finding, using and
 * releasing a voucher. The code tests replace the random draws with a fixed list, which makes the
 * results exact. The database tests create a module with modul, store vouchers with bon and
 * compare the table's state through stan. A free voucher has status 1; DodajBonDoTransakcji takes
 * it for the module's tag with status 2, and PrzypiszBonDoTranSprzedazy then writes the
 * transaction and the used amounts. Time comes from the manual clock, so validity and the search
 * window can be tested to the millisecond.
 */
#include "seams/loyalty/kodybonow.h"
#include "seams/loyalty/vxlbony.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vask;
using namespace vask::loyalty;

namespace {

// Draws taken in turn from a list, 0 once it is spent.
kodybonow::TLosuj kolejno(std::deque<quint32> d)
{
    // The queue is shared, so copies of the returned function go on from the same position instead
    // of starting the list again.
    auto kolejka = std::make_shared<std::deque<quint32>>(std::move(d));
    return [kolejka](quint32) {
        if (kolejka->empty())
            return 0u;
        const quint32 v = kolejka->front();
        kolejka->pop_front();
        return v;
    };
}

struct KodKreskCase
{
    qint32 N;
    const char *wlasciciel;
    const char *poczatek; // the owner's character codes in the parity's order
};

class KodBonuTest : public ::testing::TestWithParam<KodKreskCase>
{};

// The tills and the terminal read the owner back from the barcode: odd
// numbers in order, even ones third, first, second; a short owner is padded.
TEST_P(KodBonuTest, BarcodeCarriesOwnerAndNumber)
{
    const auto k = kodybonow::UtworzKod(GetParam().N, QString::fromLatin1(GetParam().wlasciciel), kolejno({}));
    EXPECT_EQ(k.KodBonu.size(), 16);
    EXPECT_EQ(k.KodKresk.size(), 16);
    EXPECT_TRUE(k.KodKresk.startsWith(QLatin1String(GetParam().poczatek))) << k.KodKresk.toStdString();
    // Only the last six digits of the number fit: 1357 gives 001357 and 123456789 gives 456789.
    EXPECT_TRUE(k.KodKresk.endsWith(QString::number(GetParam().N).rightJustified(6, QLatin1Char('0')).right(6)));
    EXPECT_FALSE(k.KodBonu.left(8).contains(QLatin1Char('0')));
    // The code starts from the last eight digits of the number. Digits other than 0 keep their
    // place, and each 0 is replaced, which is why the first half may not contain one.
    const QString s8 = QString::number(GetParam().N).rightJustified(8, QLatin1Char('0')).right(8);
    for (int i = 0; i < 8; ++i) {
        if (s8[i] != QLatin1Char('0')) {
            EXPECT_EQ(k.KodBonu[i], s8[i]);
        }
    }
    for (const QChar c : k.KodKresk)
        EXPECT_TRUE(c.isDigit());
}

// The characters 1, 2, 3 have the codes 49, 50, 51. Odd 1357 gives 495051 and even 2468 gives
// 514950. The owner "12" is filled up with the character 0, code 48, and an empty owner consists
// of three of them.
INSTANTIATE_TEST_SUITE_P(Wlasciciele, KodBonuTest,
                         ::testing::Values(KodKreskCase{1357, "123", "495051"}, KodKreskCase{2468, "123", "514950"},
                                           KodKreskCase{123456789, "AW9", "658757"},
                                           KodKreskCase{7, "12", "495048"}, KodKreskCase{10, "", "484848"}));

TEST(KodBonu, ZeroesAreReplacedWithoutRepeatingTheLastReplacement)
{
    // 00000100: the second draw repeats the first, so it is drawn once more.
    const auto k = kodybonow::UtworzKod(100, QStringLiteral("123"), kolejno({0, 0, 5, 1, 2, 3, 4, 6, 7}));
    // Draw 0 gives A, the repeated 0 is skipped, 5 gives F, and 1, 2, 3 give B, C, D. The digit 1
    // stays where it was, then 4 and 6 give E and G.
    EXPECT_EQ(k.KodBonu.left(8).toStdString(), "AFBCD1EG");
}

TEST(KodBonu, CheckPairAndSplitAndBarcodePadding)
{
    // (255 + 'A') mod 256 = 64: low digit 0 takes a filler, high 4.
    EXPECT_EQ(kodybonow::ParaKontrolna(QStringLiteral("A"), kolejno({2})).toStdString(), "J4");
    // (255 + 'B' + 'C') mod 256 = 132: 4 then 8.
    EXPECT_EQ(kodybonow::ParaKontrolna(QStringLiteral("BC"), kolejno({})).toStdString(), "48");
    EXPECT_EQ(kodybonow::UzupelnijKodKresk(QStringLiteral("123456789012345")).toStdString(), "1234567890123450");
    EXPECT_EQ(kodybonow::UzupelnijKodKresk(QStringLiteral("1234567890123456")).toStdString(), "1234567890123456");
    // Splits into pairs, and an odd last character stands alone.
    EXPECT_EQ(TdmVxlBonyDB::PodzielKodNaCzesci(QStringLiteral("ABCDE")).toStdString(), "AB - CD - E");
}

// Must match the code that a voucher stored with default values gets, because the tests look such
// vouchers up by it.
const QString KOD = QStringLiteral("AAAAAAAAAAAAAAA1");

class VxlBonyTest : public test::StationDatabaseTest
{
protected:
    std::unique_ptr<TdmVxlBonyDB> modul(const QSqlDatabase &s, qint32 tag = 7)
    {
        auto m = std::make_unique<TdmVxlBonyDB>(s, &clock);
        // The user comes first because a module without one ignores the tag. User 3, application
        // Terminal and the tag reappear in the expected rows.
        m->SetUserID(3);
        m->SetStanowiskoID(2);
        m->SetNazwaApp(AppBonu::Terminal);
        m->SetTagID(tag);
        m->SetNrWlasciciela(QStringLiteral("123"));
        return m;
    }
    db::TRecVxlBony bon(test::Voucher v = {})
    {
        // Unless a test says otherwise, the voucher was issued yesterday and is valid to the last
        // millisecond of the fifth day ahead, so it can be used right away.
        if (!v.DATAWYDANIA.isValid())
            v.DATAWYDANIA = clock.now().addDays(-1);
        if (!v.DATAWAZNYDO.isValid())
            v.DATAWAZNYDO = QDateTime(clock.now().date().addDays(5), QTime(23, 59, 59, 999));
        return test::addVoucher(db(), v);
    }
    // Each voucher reads as id, status, using application, using tag, transaction number and used
    // amount; the expected strings follow this order.
    std::string stan() { return rows("select bonyid, status, uzytywapp, uzytywtagid, uzytydlanumertrans, kwota_uzyta"
                                     " from vxlbony order by bonyid"); }

    test::ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(13, 0, 0))};
};

TEST_F(VxlBonyTest, ShortCodeIsRefusedBeforeAnyQuery)
{
    auto m = modul(db());
    exec(QStringLiteral("drop table vxlbony"));
    // The code has 13 digits, or 15 characters with its blanks, and either is short of the 16 of a
    // full voucher code.
    EXPECT_EQ(m->SzukajBon(tkBon, QStringLiteral(" 1234567890123 "), true).Status, sbrBlad);
}

struct SzukajCase
{
    const char *opis;
    int wydanyDniTemu;
    qint32 status;
    qint32 nrTrans;
    QDateTime teraz; // the clock at the search; the voucher is valid to 2026-05-09 23:59:59.999
    // With false, a voucher is found even if it was issued before the window or is blocked.
    bool tylkoAktywne;
    TSzukajBonStatus wynik;
};

class SzukajBonTest : public VxlBonyTest, public ::testing::WithParamInterface<SzukajCase>
{};

TEST_P(SzukajBonTest, SearchJudgesWindowStateAndValidity)
{
    const SzukajCase &c = GetParam();
    const auto b = bon({.STATUS = c.status,
                        .DATAWYDANIA = clock.now().addDays(-c.wydanyDniTemu),
                        .DATAWAZNYDO = QDateTime(QDate(2026, 5, 9), QTime(23, 59, 59, 999)),
                        .UZYTYDLANUMERTRANS = c.nrTrans});
    auto m = modul(db());
    // The clock moves only after the voucher is stored, so its issue date counts from 4 May in
    // every case. The module holds the clock's address and sees the new time.
    clock.setNow(c.teraz);
    const auto w = m->SzukajBon(tkKodKresk, QStringLiteral("4950518989000001"), c.tylkoAktywne);
    EXPECT_EQ(w.Status, c.wynik) << c.opis;
    // The id is handed out only with sbrOK; a voucher that was found but refused yields 0.
    EXPECT_EQ(w.BonId, c.wynik == sbrOK ? b.BONYID : 0) << c.opis;
}

// 38 days before 4 May is 27 March, the first day of the window, and 39 days is 26 March, just
// outside. The constant equals the fixture's starting time, so the cases using it leave the clock
// unchanged.
const QDateTime kPoludnie(QDate(2026, 5, 4), QTime(13, 0, 0));
// The window is today less 7 and 31 days: 2026-03-27 00:00 on 2026-05-04.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, SzukajBonTest,
    ::testing::Values(SzukajCase{"w oknie", 38, 1, 0, kPoludnie, true, sbrOK},
                      SzukajCase{"przed oknem, tylko aktywne", 39, 1, 0, kPoludnie, true, sbrBrak},
                      SzukajCase{"przed oknem, wszystkie", 39, 1, 0, kPoludnie, false, sbrOK},
                      SzukajCase{"zablokowany", 1, 0, 0, kPoludnie, true, sbrUzyty},
                      SzukajCase{"zablokowany, wszystkie", 1, 0, 0, kPoludnie, false, sbrOK},
                      SzukajCase{"w transakcji", 1, 1, 12, kPoludnie, true, sbrUzyty},
                      SzukajCase{"ostatnia chwila", 1, 1, 0, QDateTime(QDate(2026, 5, 9), QTime(23, 59, 59, 999)),
                                 true, sbrOK},
                      SzukajCase{"dzień po", 1, 1, 0, QDateTime(QDate(2026, 5, 10), QTime(0, 0)), true,
                                 sbrNiewazny}));

TEST_F(VxlBonyTest, SaleUsesTheNewerVoucherFirst)
{
    const auto starszy = bon({.NUMER = 1, .KODBONU = QStringLiteral("AAAAAAAAAAAAAAA1"),
                              .KODKRESK = QStringLiteral("1000000000000001"), .KWOTA = Currency::fromInt(20),
                              .DATAWYDANIA = clock.now().addDays(-2)});
    const auto nowszy = bon({.NUMER = 2, .KODBONU = QStringLiteral("AAAAAAAAAAAAAAA2"),
                             .KODKRESK = QStringLiteral("1000000000000002"), .KWOTA = Currency::fromInt(30),
                             .DATAWYDANIA = clock.now().addDays(-1)});
    auto m = modul(db());
    Currency w1, w2;
    // The older voucher is added first on purpose: the list and the settlement below go by age and
    // not by the order of adding.
    ASSERT_EQ(m->DodajBonDoTransakcji(tkBon, starszy.KODBONU, starszy.BONYID, w1).Status, sbrOK);
    ASSERT_EQ(m->DodajBonDoTransakcji(tkKodKresk, nowszy.KODKRESK, nowszy.BONYID, w2).Status, sbrOK);
    EXPECT_EQ(w1, Currency::fromInt(20));
    EXPECT_EQ(m->Wpr_KwotaBonow(), Currency::fromInt(50));
    EXPECT_EQ(m->Wpr_Listabonow().toStdString(), "Nr. 2 30,00\r\nNr. 1 20,00\r\n");
    // Of the 35 to pay, the newer voucher covers its full 30 and the older one the remaining 5, so
    // 15 of its 20 stay unused.
    ASSERT_TRUE(m->PrzypiszBonDoTranSprzedazy(55, {}, Currency::fromInt(35), 0, 1));
    EXPECT_EQ(stan(), QStringLiteral("%1 2 1 7 55 5.00 | %2 2 1 7 55 30.00").arg(starszy.BONYID).arg(nowszy.BONYID)
                          .toStdString());
}

TEST_F(VxlBonyTest, TransactionZeroOnlyMarksTheVouchers)
{
    const auto b = bon();
    auto m = modul(db());
    Currency w;
    ASSERT_EQ(m->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w).Status, sbrOK);
    ASSERT_TRUE(m->PrzypiszBonDoTranSprzedazy(0, {}, Currency::fromInt(35), 0, 1));
    // Transaction 0 is stored as -1, and the used amount stays 0.00 in spite of the 35 passed in.
    EXPECT_EQ(stan(), QStringLiteral("%1 2 1 7 -1 0.00").arg(b.BONYID).toStdString());
}

TEST_F(VxlBonyTest, DetachingGivesTheVoucherBack)
{
    const auto b = bon();
    auto m = modul(db());
    Currency w;
    ASSERT_EQ(m->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w).Status, sbrOK);
    EXPECT_TRUE(m->ZwolnijbonyZTransakcji());
    // Releasing restores status 1 and clears the application, tag, transaction and amount, so
    // another till can take the voucher.
    EXPECT_EQ(stan(), QStringLiteral("%1 1 0 0 0 0.00").arg(b.BONYID).toStdString());
    EXPECT_EQ(m->Wpr_KwotaBonow(), Currency{});
    // The released voucher no longer carries tag 7, so there is nothing to mark. The call still
    // reports success, which means true does not prove that a row changed.
    ASSERT_TRUE(m->ZaznaczZeBonJestUzytyIZablokowany());
    EXPECT_EQ(stan(), QStringLiteral("%1 1 0 0 0 0.00").arg(b.BONYID).toStdString()) << "another tag's voucher";
}

// Two tills take one voucher: the one that holds the row wins, the other
// neither waits nor takes it, and once the first is done the voucher is
// another's.
TEST_F(VxlBonyTest, OnlyOneTillTakesAVoucher)
{
    const auto b = bon();
    // A second connection is needed because a row lock holds between transactions, and modules on
    // one connection would share theirs.
    QSqlDatabase inne = database().openConnection(QStringLiteral("inna_kasa"));
    auto pierwsza = modul(db(), 7);
    auto druga = modul(inne, 8);
    Currency w1, w2;
    // The open transaction keeps the first till's lock on the row until the commit below.
    exec(QStringLiteral("begin"));
    EXPECT_EQ(pierwsza->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w1).Status, sbrOK);
    // Refused at once because of the lock. If the call waited instead, the test would hang, as the
    // commit comes later in the same thread.
    EXPECT_EQ(druga->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w2).Status, sbrBlad);
    exec(QStringLiteral("commit"));
    // The lock is gone by now, and it is the stored status 2 with tag 7 that refuses the second
    // till.
    EXPECT_EQ(druga->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w2).Status, sbrBlad);
    EXPECT_EQ(w2, Currency{});
    EXPECT_EQ(stan(), QStringLiteral("%1 2 1 7 0 0.00").arg(b.BONYID).toStdString());
}

TEST_F(VxlBonyTest, ModuleWithoutUserTouchesNothing)
{
    const auto b = bon();
    auto m = modul(db());
    Currency w;
    ASSERT_EQ(m->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w).Status, sbrOK);
    // Taken while the voucher is held by tag 7, so any change made by the calls below would show
    // in the final comparison.
    const std::string przed = stan();
    m->SetUserID(-1);
    m->SetTagID(99);
    // The tag set after the user was removed is ignored, so the module keeps 7.
    EXPECT_EQ(m->TagID(), 7);
    EXPECT_EQ(m->DodajBonDoTransakcji(tkBon, KOD, b.BONYID, w).Status, sbrBlad);
    EXPECT_EQ(m->GetStatusBonu(b.BONYID), StatusBonu::Brak);
    EXPECT_FALSE(m->ZmienStatusBonu(b.BONYID, 0));
    EXPECT_FALSE(m->ZaznaczZeBonJestUzytyIZablokowany());
    EXPECT_FALSE(m->PrzypiszBonDoTranSprzedazy(5, {}, Currency::fromInt(10), 0, 1));
    EXPECT_TRUE(m->Wpr_Listabonow().isEmpty());
    EXPECT_EQ(m->GenerujBonPaliwowyTT(Currency::fromInt(10)).Res_BonyID, 0);
    EXPECT_EQ(m->SzukajBon(tkBon, KOD, false).Status, sbrOK) << "it still searches";
    EXPECT_EQ(stan(), przed);
}

TEST_F(VxlBonyTest, StatusChangeStaysInTheCallersTransaction)
{
    const auto b = bon();
    auto m = modul(db());
    // The transaction belongs to the test. If the module committed on its own, the rollback could
    // not bring the status back to Aktywny.
    exec(QStringLiteral("begin"));
    EXPECT_TRUE(m->ZmienStatusBonu(b.BONYID, StatusBonu::Anulowany));
    EXPECT_EQ(m->GetStatusBonu(b.BONYID), StatusBonu::Anulowany);
    exec(QStringLiteral("rollback"));
    EXPECT_EQ(m->GetStatusBonu(b.BONYID), StatusBonu::Aktywny);
}

TEST_F(VxlBonyTest, GeneratedVoucherIsStoredAndFoundByItsBarcode)
{
    auto m = modul(db());
    m->SetNazwaApp(AppBonu::Biuro);
    // Six days from 4 May is 10 May, and the voucher stays valid until the last millisecond of
    // that day.
    m->SetOkresWaznosciDni(6);
    const auto a = m->GenerujBonPaliwowyTT(Currency::fromInt(25));
    const auto b = m->GenerujBonPaliwowyTT(Currency::fromInt(30));
    ASSERT_GT(a.Res_BonyID, 0);
    EXPECT_EQ(b.Res_NumerBonu, a.Res_NumerBonu + 1);
    EXPECT_EQ(a.Res_Kod.size(), 16);
    EXPECT_EQ(a.Res_KodStr, TdmVxlBonyDB::PodzielKodNaCzesci(a.Res_Kod));
    EXPECT_EQ(a.Data_Do, QDateTime(QDate(2026, 5, 10), QTime(23, 59, 59, 999)));
    // A fresh voucher has status 1, the issuing application 2 and user 3, and zeroes for the using
    // application and the transaction.
    EXPECT_EQ(rows(QStringLiteral("select status, kwota, wydanyprzezapp, wydanyprzezuserid, uzytywapp, uzytydlanumertrans,"
                                  " numer from vxlbony where bonyid = %1")
                       .arg(a.Res_BonyID)),
              QStringLiteral("1 25.00 2 3 0 0 %1").arg(a.Res_NumerBonu).toStdString());
    // The barcode that was returned must lead back to the same row, which ties the generated code
    // to the stored one.
    const auto s = m->SzukajBon(tkKodKresk, a.Res_Kresk, true);
    EXPECT_EQ(s.Status, sbrOK);
    EXPECT_EQ(s.BonId, a.Res_BonyID);
    EXPECT_EQ(s.BonNumer, a.Res_NumerBonu);
}

TEST_F(VxlBonyTest, AwardCouponIsStoredByTheAwardModule)
{
    auto m = modul(db());
    QString zapisany;
    // The callback stands for the award module's storage. It keeps the code it was given, so the
    // test can compare it with the one returned.
    const TKuponNagrody nagroda{QStringLiteral(" 123 "), [&](const QString &kod, Currency, qint32, qint32) {
                                    zapisany = kod;
                                    return true;
                                }};
    const QString kod = m->GenerujKuponRabatowyDlaNagrody(nagroda, QStringLiteral("7001"), Currency::fromInt(5), 1, 2);
    EXPECT_EQ(kod, zapisany);
    // The owner " 123 " is trimmed and only its first two characters open the code.
    EXPECT_TRUE(kod.startsWith(QStringLiteral("12"))) << kod.toStdString();
    EXPECT_EQ(kod.size(), 14);
    EXPECT_EQ(kod.mid(5, 1), QStringLiteral("K"));
    // When the callback refuses to store the coupon, an empty code is returned, so the caller
    // never gets one that was not saved.
    const TKuponNagrody odmowa{{}, [](const QString &, Currency, qint32, qint32) { return false; }};
    EXPECT_TRUE(m->GenerujKuponRabatowyDlaNagrody(odmowa, {}, Currency::fromInt(5), 1, 2).isEmpty());
}

} // namespace
