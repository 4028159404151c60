// The delivery report's three variants, the probes' deliveries, the report
// file and template 131 (golden/<name>.txt; VASK_UPDATE_GOLDEN=1 writes it).
#include "fuel/rapdostawy.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "devices/forecourtfixture.h"
#include "fuel/dostpalautoreg.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

using namespace vask::fuel;

class RapDostawyTest : public ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        TDostPalAutoRegEnv env;
        env.settings = std::make_shared<FixedSession>(db());
        env.global = [this] { return global.get(); };
        env.clock = &clock;
        reg = std::make_unique<TdmDostPalAutomatReg>(db(), env);
        TRapDostawyEnv renv;
        renv.clock = &clock;
        renv.daneStacji = [] { return QStringLiteral("Stacja Paliw@ul. Długa 1@NIP 123"); };
        renv.miejsceWystawienia = [] { return QStringLiteral("Kraków"); };
        renv.ostrzezenie = [this](const QString &t) { ostrzezenia << t; };
        rap = std::make_unique<TdmDostPalAutomat>(db(), reg.get(), renv);
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, indtow, typpoztow, aktywny, jednsprzedid, jednzakupuid) values "
            "(501, 'Olej napędowy', 'ON', 1, 1, 1, 2);"
            "insert into magazyny (id, nazwa, nr, symbol, typ) values (11, 'Zbiornik ON', '1', 'Z1', 1);"
            "insert into zbiornik (id, magazynid, aktywny, poztowid) values (21, 11, 1, 501);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (0, 21, 1, 1, 0), (0, 21, 1, 2, 0)"));
        for (const auto &[id, data] : {std::pair{100, "2024-03-05 07:10"}, std::pair{101, "2024-03-05 09:00"},
                                       std::pair{200, "2024-03-05 07:10"}, std::pair{201, "2024-03-05 09:00"}})
            test::addReadingHeader(db(), {.ID = id, .Data = test::DT(data)});
        for (const qint32 odczyt : {100, 101})
            test::addTankReading(db(), {.OdczytID = odczyt, .ZbiornikID = 21, .ZbiornikNr = "1", .PozTowID = 501});
        reg->SetNaglOdczytyZbiornikowID_OD(100);
        reg->SetNaglOdczytyZbiornikowID_DO(101);
        reg->SetNaglOdczytyLicznikowID_OD(200);
        reg->SetNaglOdczytyLicznikowID_DO(201);
    }
    void TearDown() override
    {
        rap.reset();
        DonePrintManager();
        ForecourtTest::TearDown();
    }
    void sondy(qint64 vOd, qint64 vDo, qint64 tcOd, qint64 tcDo)
    {
        exec(QStringLiteral("delete from odczytyzbiornikisondy"));
        test::addProbeReading(db(), {.OdczytID = 100, .SondaNr = 1, .ZbID = 21, .Volume = qint32(vOd), .TCVolume = qint32(tcOd),
                                     .Temperature = 1250});
        test::addProbeReading(db(), {.OdczytID = 101, .SondaNr = 1, .ZbID = 21, .Volume = qint32(vDo), .TCVolume = qint32(tcDo),
                                     .Temperature = 1175});
    }
    // Sold by the meters: hose 1 moves by 'sold', hose 2 stays.
    void liczniki(std::optional<qint64> sold)
    {
        exec(QStringLiteral("delete from odczytyliczniki"));
        if (sold) {
            const qint32 naDo = qint32(1000000 + *sold);
            for (const auto &[odczyt, waz, licznik] : {std::tuple{200, 1, 1000000}, std::tuple{201, 1, naDo},
                                                       std::tuple{200, 2, 500}, std::tuple{201, 2, 500}})
                test::addMeterReading(db(), {.PaliwoID = 501, .DystrybutorID = 1, .OdczytID = odczyt, .Licznik = licznik,
                                             .WazID = waz});
        }
    }
    static std::string opis(const TRapDostawyWiersz &r)
    {
        return QStringLiteral("rise %1 sold %2 wsp %3 sold15 %4 rise15 %5 dost %6 dost15 %7 zak %8 zak15 %9")
            .arg(r.OblDostawaZSond).arg(r.WydanePaliwo).arg(QString::number(r.Wsp.toDouble(), 'g', 10))
            .arg(r.WydanePaliwo15St).arg(r.OblDostawaZSond15St).arg(r.DostawaCalkowitaWJSprz)
            .arg(r.DostawaCalokowita15StWJSprz).arg(r.DostawaCalkowitaWJZak).arg(r.DostawaCalkowita15StWJZak)
            .toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<TdmDostPalAutomatReg> reg;
    std::unique_ptr<TdmDostPalAutomat> rap;
    QStringList ostrzezenia;
};

TEST_F(RapDostawyTest, MeterVariantCases)
{
    struct Case
    {
        const char *name;
        qint64 vOd, vDo, tcOd, tcDo;
        std::optional<qint64> sold;
        const char *expected; // empty: not listed
    };
    const std::vector<Case> cases = {
        {"plain", 1234500, 3234500, 1228000, 3218000, 150000,
         "rise 2000000 sold 150000 wsp 0.995 sold15 149250 rise15 1990000 dost 2150000 dost15 2139250 zak 2150000 zak15 2139250"},
        {"repeating factor", 1000000, 4000000, 1000000, 3990000, 100000,
         "rise 3000000 sold 100000 wsp 0.9966666667 sold15 99667 rise15 2990000 dost 3100000 dost15 3089667 zak 3100000 zak15 3089667"},
        {"small", 100000, 103000, 100000, 103000, 5000, ""},
        {"negative", 120000, 100000, 120000, 100000, 5000,
         "rise -20000 sold 5000 wsp 1 sold15 5000 rise15 -20000 dost -15000 dost15 -15000 zak -15000 zak15 -15000"},
        {"no sales", 100000, 600000, 100000, 600000, std::nullopt,
         "rise 500000 sold 0 wsp 1 sold15 0 rise15 500000 dost 500000 dost15 500000 zak 500000 zak15 500000"},
        {"level unchanged", 100000, 100000, 99000, 99000, 20000,
         "rise 0 sold 20000 wsp 1 sold15 20000 rise15 0 dost 20000 dost15 20000 zak 20000 zak15 20000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sondy(c.vOd, c.vDo, c.tcOd, c.tcDo);
        liczniki(c.sold);
        ASSERT_EQ(rap->Wariant(), TWariantRaportuDostawy::Liczniki);
        rap->ReOpenRapDostawy();
        if (!*c.expected) {
            EXPECT_TRUE(rap->oqRapDostawy().empty());
            continue;
        }
        ASSERT_EQ(rap->oqRapDostawy().size(), 1u);
        EXPECT_EQ(opis(rap->oqRapDostawy()[0]), c.expected);
    }
    // The shown texts of the plain case.
    sondy(1234500, 3234500, 1228000, 3218000);
    liczniki(150000);
    rap->ReOpenRapDostawy();
    const TRapDostawyWiersz &r = rap->oqRapDostawy().at(0);
    EXPECT_EQ(rap->PoleWydruku(140, &r, nullptr), QStringLiteral("1 492,50"));
    EXPECT_EQ(rap->PoleWydruku(30, &r, nullptr), QStringLiteral("2024.03.05 07:10"));
    EXPECT_EQ(rap->PoleWydruku(140, nullptr, nullptr), QString());

    // A purchase unit of 1 000: the quotient in hundredths.
    exec(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (1, 2, 1, 1000)"));
    rap->ReOpenRapDostawy();
    EXPECT_EQ(rap->oqRapDostawy().at(0).DostawaCalkowitaWJZak, 2150); // 21.50
    EXPECT_EQ(rap->oqRapDostawy().at(0).DostawaCalkowita15StWJZak, 2139); // 21.3925 -> 21.39
}

TEST_F(RapDostawyTest, FuellingAndSnapshotVariants)
{
    sondy(1234500, 3234500, 1228000, 3218000);
    liczniki(150000); // not used by these variants
    exec(QStringLiteral(
        "insert into tankarch (id, zbiornikid, paliwoid, ilosc, datakoniec) values "
        "(1, 21, 501, 12.5, '2024-03-05 08:00'), (2, 21, 501, 99, '2024-03-05 06:00');"
        "insert into tankowania (id, zbiornikid, paliwoid, ilosc, datakoniec) values (0, 21, 501, 2000, '2024-03-05 08:30');"
        "insert into autodostpaldispstate (id, autodostpalid, poczatek, data, state, dispid, wazid, poztowid, ilosc) values "
        "(0, 5, 1, '2024-03-05 07:15', 2, 1, 1, 501, 1500), (0, 5, 0, '2024-03-05 08:55', 2, 1, 2, 501, 700),"
        "(0, 5, 0, '2024-03-05 08:55', 1, 1, 1, 501, 9999), (0, 6, 1, '2024-03-05 07:15', 2, 1, 1, 501, 400)"));
    global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("DostObliczanaWgTankArch"), true);
    ASSERT_EQ(rap->Wariant(), TWariantRaportuDostawy::TankArch);
    rap->ReOpenRapDostawy();
    ASSERT_EQ(rap->oqRapDostawy().size(), 1u);
    EXPECT_EQ(rap->oqRapDostawy()[0].WydanePaliwo, 3250);
    EXPECT_EQ(rap->oqRapDostawy()[0].DostawaCalkowitaWJSprz, 2003250);

    // Both switches: the snapshots of this run.
    global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("BezBlokadyV2"), true);
    reg->SetAktualnaDostawaID(5);
    ASSERT_EQ(rap->Wariant(), TWariantRaportuDostawy::BezBlokDystrV2);
    rap->ReOpenRapDostawy();
    ASSERT_EQ(rap->oqRapDostawy().size(), 1u);
    EXPECT_EQ(rap->oqRapDostawy()[0].WydanePaliwo, 2450);
}

TEST_F(RapDostawyTest, ProbeDeliveriesAndTheTankList)
{
    exec(QStringLiteral(
        "insert into sondadelivery (sondanr, zbid, startdata, enddata, startvolume, endvolume, starttcvolume, endtcvolume, "
        "starttemp, endtemp) values "
        "(1, 21, '2024-03-05 07:30', '2024-03-05 08:10', 1300000, 3200000, 1290000, 3180000, 1200, 1150),"
        "(1, 21, '2024-03-05 07:30', '2024-03-05 08:10', 1300000, 3200000, 1290000, 3180000, 1200, 1150),"
        "(1, 21, '2024-03-05 07:08', '2024-03-05 07:09', 10, 20, 10, 20, 0, 0),"
        "(1, 21, '2024-03-05 06:00', '2024-03-05 06:30', 1, 2, 1, 2, 0, 0),"
        "(1, 21, '2024-03-05 09:30', '2024-03-05 09:40', 100, 300, 100, 300, 0, 0)"));
    rap->OpenDostZsond();
    ASSERT_EQ(rap->oqDostZsond().size(), 3u); // from 2 minutes before the start; duplicates once
    EXPECT_EQ(rap->oqDostZsond()[1].DostWgSondy, 1900000);
    EXPECT_EQ(rap->PoleWydruku(370, nullptr, &rap->oqDostZsond()[1]), QStringLiteral("2024.03.05 07:30"));
    rap->OpenDostZsond(true);
    EXPECT_EQ(rap->oqDostZsond().size(), 2u); // not after the end reading

    // The report's own column sums every record inside the two readings
    // (the repeated one twice), none of those before or after.
    sondy(1234500, 3234500, 1228000, 3218000);
    liczniki(150000);
    rap->ReOpenRapDostawy();
    EXPECT_EQ(rap->oqRapDostawy().at(0).DostWgSondy, 2 * 1900000);

    exec(QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc) values (1, 501, 11, 1234567)"));
    rap->OpenZbior();
    ASSERT_EQ(rap->quZbior().size(), 1u);
    EXPECT_EQ(rap->quZbior()[0].Ilosc, 1234567);
}

TEST_F(RapDostawyTest, ReportFileAndTemplate)
{
    sondy(1234500, 3234500, 1228000, 3218000);
    liczniki(150000);
    exec(QStringLiteral(
        "insert into sondadelivery (sondanr, zbid, startdata, enddata, startvolume, endvolume, starttcvolume, endtcvolume, "
        "starttemp, endtemp) values (1, 21, '2024-03-05 07:30', '2024-03-05 08:10', 1300000, 3200000, 1290000, 3180000, 1200, 1150)"));
    reg->SetDataRozpoczecia(QDateTime(QDate(2024, 3, 5), QTime(7, 9)));
    const QString folder = dir.filePath(QStringLiteral("raporty")) + QLatin1Char('/');
    global->WriteString(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("SciezkaDoRaportow"), folder);
    const QString plik = rap->ZapiszDostDoPliku();
    EXPECT_EQ(plik, folder + QStringLiteral("Dostawa_2024_03_05__07_09.txt"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = decodeCodePage(f.readAll(), CodePage::Windows1250);
    const QString golden = QStringLiteral(VASK_FUEL_GOLDEN "/dostawa131.txt");
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(text.toUtf8());
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, QString::fromUtf8(g.readAll()));
    EXPECT_TRUE(ostrzezenia.isEmpty());

    // A folder that cannot be made: logged and told, nothing raised.
    global->WriteString(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("SciezkaDoRaportow"),
                        QStringLiteral("/proc/nie/ma/"));
    EXPECT_TRUE(rap->ZapiszDostDoPliku().isEmpty());
    ASSERT_EQ(ostrzezenia.size(), 1);
    EXPECT_TRUE(ostrzezenia[0].startsWith(QStringLiteral("Nie zapisano raportu dostawy do pliku /proc/nie/ma/Dostawa_2024")));
    EXPECT_TRUE(logText(QStringLiteral("DostPalAuto")).contains(QStringLiteral(" Nie zapisano raportu dostawy do pliku ")));

    QString podglad;
    EXPECT_FALSE(rap->BylDrukowanyRaport);
    EXPECT_TRUE(rap->Drukuj(true, &podglad));
    EXPECT_TRUE(rap->BylDrukowanyRaport);
    EXPECT_TRUE(QFile::exists(podglad));
}

} // namespace vask::test
