// Booking a fuelling: the tank archive row, the totalizer and its wrap, the
// tank stock, the fuelling row, the readers and the session binding.

#include "sales/dmzaptrbo.h"

#include "zaptrbofixture.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

class ArchiwumTest : public ZapTrBOTest
{
};

TEST_F(ArchiwumTest, TheArchiveHoldsLitresAndCurrencyUnitsOfTheFuelling)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.ZapiszDoTankArch(11, 7, 1, 900, 589, zl("3000.00"), 55, QStringLiteral("ZL/1"));
    EXPECT_EQ(rows("select ilosc, iloscedit, cenajedn, paliwoid, nrdystr, iddystr, wazid, zbiornikid, reczne, "
                   "poztrsprzid, uzytkownikid, workstationid, gestoscnalewu, tempnalewu, bozlecenie, datakoniec, "
                   "coalesce(datapocz::text, 'brak') from tankarch where id = 55"),
              "30.0000 30.0000 5.8900 11 2 7 1 1 0 900 0 3 0.0000 0.0000 ZL/1 2024-03-05T14:07:09.000 brak");
}

TEST_F(ArchiwumTest, AnArchiveRowWithoutAFuellingIdTakesTheNextNumberOfTheArchiveNumbering)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.ZapiszDoTankArch(11, 7, 1, 0, 589, zl("1000.00"), 0, QString());
    bo.ZapiszDoTankArch(11, 7, 2, 0, 589, zl("1000.00"), 0, QString());
    EXPECT_EQ(rows("select id, wazid from tankarch order by id"), "1 1 | 2 2");
    EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 28 and stan = 0"), "2");
}

TEST_F(ArchiwumTest, DensityAndProbeTemperatureAreArchivedOnlyWhenSwitchedOn)
{
    exec(QStringLiteral("insert into sondainventory (zbid, temperature, data) values (1, 1525, '2024-03-05 12:00'), "
                        "(1, 900, '2024-03-01 12:00')"));
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("InfoGestTempTank"), true);
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.ZapiszDoTankArch(11, 7, 1, 0, 589, zl("3000.00"), 56, QString());
    EXPECT_EQ(rows("select gestoscnalewu, tempnalewu from tankarch where id = 56"), "835.0000 15.2500");
}

TEST_F(ArchiwumTest, AnUnknownDispenserOrAnUnlinkedNozzleIsRefusedWithItsOwnText)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    exec(QStringLiteral("insert into dispdesc (id, userdispid) values (4, 4)"));
    struct Row
    {
        qint32 dystr;
        qint32 waz;
        const char *tekst;
    };
    for (const Row &r : {Row{5, 1, "Brak dystrybutora o identyfikatorze 5 w DispDesc"},
                         Row{4, 2, "Dystrybutor 4, wąż 2 nie podłączony do zbiornika"}}) {
        SCOPED_TRACE(r.tekst);
        try {
            bo.ZapiszDoTankArch(11, r.dystr, r.waz, 0, 589, zl("100.00"), 60, QString());
            ADD_FAILURE() << "no error";
        } catch (const EBODokRozch &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.tekst));
        }
    }
    EXPECT_EQ(rows("select count(*) from tankarch"), "0");
}

class LicznikTest : public ZapTrBOTest
{
};

TEST_F(LicznikTest, ATotalizerPastItsWrapWrapsAndLeavesAMeterDocument)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.UstawLicznik(11, 7, 1, zl("3000.00"));
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 1"), "2000");
    EXPECT_EQ(rows("select nrdok, (select dokbasenr from doknrgnr where doktyp = 20 and stan = 0), data, "
                   "kontrahid, dystrnruzytk, dystrid, licznikid, poztowid, uzytkownikid, stanpoczatkowy, stankoncowy, "
                   "iloscprzelana, poztownazwa, '[' || kontrahnazwa || kontrahnip || kontrahregon || kontrahkodpoczt "
                   "|| kontrahmiejscowosc || kontrahulicanr || ']', typdok, standokumentu, przyczyna, id > 0 "
                   "from przesdystr"),
              "1/0000/24 1 2024-03-05T14:07:09.000 0 2 7 1 11 8 1000000 0 0 ON [      ] 21 0 "
              "Przekroczenie wielkości licznika true");
}

TEST_F(LicznikTest, ATotalizerBelowItsWrapOrWithoutOneOnlyMovesOn)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.UstawLicznik(11, 7, 1, zl("1000.00"));
    bo.UstawLicznik(11, 7, 2, zl("2000000.00"));
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp order by id"), "1000000 | 2000500");
    EXPECT_EQ(rows("select count(*) from przesdystr"), "0");
}

TEST_F(LicznikTest, AWrapOfAnUnknownItemIsRefused)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    try {
        bo.UstawLicznik(99, 7, 1, zl("3000.00"));
        ADD_FAILURE() << "no error";
    } catch (const EBODokRozch &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Brak pozycji towarowej 99 w PozTow"));
    }
}

TEST_F(LicznikTest, TankStockGoesDownOnlyFromAboveZeroAndMayEndBelowIt)
{
    exec(QStringLiteral("update zbiornik set stanakt = 1000 where id = 1"));
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.ZdejmijZeZbiornika(7, 1, zl("3000.00"));
    bo.ZdejmijZeZbiornika(7, 2, zl("3000.00"));
    EXPECT_EQ(rows("select stanakt from zbiornik order by id"), "-2000.0000 | 0.0000");
    bo.ZdejmijZeZbiornika(7, 1, zl("10.00"));
    EXPECT_EQ(rows("select stanakt from zbiornik where id = 1"), "-2000.0000");
    exec(QStringLiteral("update zbiornik set stanakt = 1000 where id = 1"));
    bo.ZdejmijZeZbiornika(7, 1, zl("12.50"));
    EXPECT_EQ(rows("select stanakt from zbiornik where id = 1"), "987.0000");
}

TEST_F(LicznikTest, AFuellingRowIsWrittenInHundredthsAndMovesTheTotalizer)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    bo.ZapiszTank(2, 7, 70, zl("30.5"), 11, zl("5.89"), 2);
    EXPECT_EQ(rows("select datapocz, datakoniec, ilosc, iloscedit, paliwoid, nrdystr, iddystr, zbiornikid, cenajedn, "
                   "nrkartaauto, nrkartakierowca, state, wazid, reczne, gestosc, gestoscnalewu, tempnalewu "
                   "from tankowania"),
              "2024-03-05T14:07:09.000 2024-03-05T14:07:09.000 3050 0 11 2 7 2 589 0 0 1 2 0 0.0000 0.0000 0.0000");
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "3550");
}

TEST_F(LicznikTest, AFuellingRowThatCannotBeWrittenLeavesTheTotalizer)
{
    tankowanie(70, 100, 589, 2);
    TdmZapTrBO bo(db(), srodowiskoBO());
    try {
        bo.ZapiszTank(2, 7, 70, zl("30"), 11, zl("5.89"), 2);
        ADD_FAILURE() << "no error";
    } catch (const EBODokRozch &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tankowania_pkey"))) << e.message().toStdString();
    }
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "500");
    try {
        bo.ZapiszTank(4, 4, 71, zl("30"), 11, zl("5.89"), 2);
        ADD_FAILURE() << "no error";
    } catch (const EBODokRozch &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dystrybutor 4wąż 2 nie podłączony do zbiornika"));
    }
    bo.DeleteTankowanie(70);
    EXPECT_EQ(rows("select count(*) from tankowania"), "0");
}

class CzytnikiTest : public ZapTrBOTest
{
protected:
    // A document of vehicle 30 with one fuel position of 'ilosc' hundredths.
    void dokument(int id, const char *data, int licznik, int ilosc, const char *karta = "K1", int towar = 11)
    {
        addSalesHeader(db(), {.ID = id, .TypDok = 3, .Data = DT(data), .IdAuto = 30,
                              .NrKartaAuto = karta ? QString::fromLatin1(karta) : QString(), .LicznikKM = licznik});
        if (ilosc > 0)
            addSalesPosition(db(), {.ID = id, .NaglDokRozchID = id, .PozTowID = towar,
                                    .Ilosc = Currency::fromInt(ilosc)});
    }
};

TEST_F(CzytnikiTest, TankStockIsTheSumOfTheTanksWarehouse)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    Currency stan, min;
    qint32 zb = -1;
    ASSERT_TRUE(bo.GetStanZbiornika(7, 1, stan, min, zb));
    EXPECT_EQ(stan, zl("750000"));
    EXPECT_EQ(min, zl("2000"));
    EXPECT_EQ(zb, 1);
    EXPECT_FALSE(bo.GetStanZbiornika(7, 3, stan, min, zb));
    EXPECT_EQ(stan, Currency());
    EXPECT_EQ(min, Currency());
    EXPECT_EQ(zb, 0);
}

TEST_F(CzytnikiTest, TheOdometerIsThatOfTheLatestDocumentWithPositions)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    EXPECT_EQ(bo.GetLicznikKM(30), -1);
    dokument(1, "2024-03-01", 100000, 4000);
    dokument(2, "2024-03-03", 100500, 0);
    EXPECT_EQ(bo.GetLicznikKM(30), 100000);
}

TEST_F(CzytnikiTest, ConsumptionComesFromTheLastTwoFuellingsOfOneFuel)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    dokument(1, "2024-03-01", 100000, 4000);
    EXPECT_EQ(bo.GetZuzycie(30), 0);
    addGoods(db(), {.ID = 16, .Nazwa = "PB95", .VATID = 21, .TypPozTow = 1});
    dokument(2, "2024-03-02", 100400, 3000, "K1", 16);
    dokument(3, "2024-03-03", 100700, 2000, nullptr);
    dokument(4, "2024-03-04", 101000, 5000);
    EXPECT_EQ(bo.GetZuzycie(30), 500);
    dokument(5, "2024-03-05", 99000, 5000);
    EXPECT_EQ(bo.GetZuzycie(30), 0);
}

TEST_F(CzytnikiTest, TheFuellingOfADispenserNozzleIsFoundInTheList)
{
    TdmZapTrBO bo(db(), srodowiskoBO());
    TTankowanieVT a;
    a.TankowanieId = 70;
    a.DystrybutorId = 7;
    a.WazId = 2;
    bo.vtTankowania.Wiersze << a;
    EXPECT_EQ(bo.GetTankowanieIDByDystrIDWazID(7, 2), 70);
    EXPECT_EQ(bo.GetTankowanieIDByDystrIDWazID(7, 1), 0);
    bo.vtTankowania.Active = false;
    EXPECT_EQ(bo.GetTankowanieIDByDystrIDWazID(7, 2), 0);
}

TEST_F(CzytnikiTest, ASessionThatCannotConnectIsTriedFourTimesFiveSecondsApart)
{
    QSqlDatabase zamknieta = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("zaptrbo_zamknieta"));
    {
        int proby = 0;
        TZapTrBOSrodowisko s = srodowiskoBO();
        s.Polacz = [&proby](QSqlDatabase &, QString &blad) {
            ++proby;
            blad = QStringLiteral("serwer nie odpowiada");
            return false;
        };
        TdmZapTrBO bo(db(), s);
        bo.SetOraSession(QSqlDatabase());
        EXPECT_EQ(bo.GetOraSession().connectionName(), db().connectionName());
        const qint64 przed = clock.waitedMs();
        bo.SetOraSession(zamknieta);
        EXPECT_EQ(proby, 4);
        EXPECT_EQ(clock.waitedMs() - przed, 20000);
        EXPECT_EQ(bo.GetOraSession().connectionName(), QStringLiteral("zaptrbo_zamknieta"));
        const QString log = logBO();
        EXPECT_EQ(log.count(QStringLiteral("Brak polaczenia z baza. ")), 4);
        EXPECT_EQ(log.count(QStringLiteral("Proba polaczenia : EDatabaseError - serwer nie odpowiada")), 4);
    }
    zamknieta = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("zaptrbo_zamknieta"));
}

} // namespace
