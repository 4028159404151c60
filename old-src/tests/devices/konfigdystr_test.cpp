// The configuration of dispensers and hoses on a station database: new,
// next, edited and deleted dispensers with their hose rows, the driver
// settings by type, tanks connected to hoses, totalizers, the edit log and
// the remote dispensers' file.

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/util/codepages.h"
#include "devices/forecourt/konfig/konfigdystr.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/tempenv.h"
#include "workstationsettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

class KonfigDystrTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // Hangs a DSERV key under the WORKSTATIONS row, whose id the select looks up, before the
        // path to it is opened below.
        exec("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
             "select 0, id, 'K', 'DSERV', 'N' from rejestr where name = 'WORKSTATIONS'");
        dserv = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(dserv->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\DSERV"), true));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        // The operation log is set for the whole process and gets a session on this test's
        // database, so TearDown has to take it away again.
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
        k = std::make_unique<TKonfigDystr>(db(), global.get(), dserv.get());
        // The log is a file and does not go with the database; text left by an earlier test could
        // satisfy the checks that look for a line.
        QFile::remove(logFile());
    }
    void TearDown() override
    {
        // Comes before the base TearDown, so the global log no longer holds a session on this
        // database when the base cleans up.
        SetOperLog(nullptr);
        WorkstationSettingsTest::TearDown();
    }
    static QString logFile() { return GetLogFolder() + QStringLiteral("EdycjaDystrybutora.log"); }
    // A missing file reads as empty text, so a check for a logged line fails there in the ordinary
    // way.
    static QString log()
    {
        QFile f(logFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QVariant scalar(const QString &sql) { return db::SqlQuery::scalar(db(), sql).value_or(QVariant()); }
    // A query that gives no value counts as 0, because an invalid QVariant converts to 0.
    qint64 count(const QString &sql) { return scalar(sql).toLongLong(); }
    // Creates a dispenser the way the dialog does: the callback fills in the record and returns
    // true to save. Fuels go in from index 0, and those not given keep what NowyDystrybutor put
    // there. A failed save is reported and gives id 0.
    qint32 dispenser(int nr, int typ, int kanal, int weze, std::vector<qint32> fuels = {})
    {
        const auto id = k->NowyDystrybutor([&](db::TRecDispDesc &r) {
            r.UserDispID = qint16(nr);
            r.Typ = qint16(typ);
            r.KanalID = qint16(kanal);
            r.IloscWezy = qint16(weze);
            for (size_t i = 0; i < fuels.size(); ++i)
                r.FuelType[i] = fuels[i];
            return true;
        });
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }

    // The configuration object gets raw pointers to both registry objects. Members are destroyed
    // in reverse order, so declaring it last makes it go before them.
    std::unique_ptr<TRegAccess> dserv, global;
    std::unique_ptr<TKonfigDystr> k;
};

TEST_F(KonfigDystrTest, ANewDispenserExistsWhileItsDialogIsOpenAndGoesOnCancel)
{
    db::TRecDispDesc seen;
    // No count can be -1, so this value left over would show that the callback did not run.
    qint64 rowsMeanwhile = -1;
    const auto id = k->NowyDystrybutor([&](db::TRecDispDesc &r) {
        seen = r;
        // Counted inside the callback, since the row exists only until the refusal below has been
        // handled.
        rowsMeanwhile = count("select count(*) from dispdesc");
        return false;
    });
    EXPECT_FALSE(id);
    EXPECT_EQ(seen.UserDispID, 1);
    EXPECT_EQ(seen.PortID, 1);
    EXPECT_EQ(seen.KanalID, 1);
    EXPECT_EQ(seen.Imp2Litr, 100);
    EXPECT_EQ(seen.UseCaseType, 0);
    EXPECT_NE(seen.ID, 0);
    EXPECT_EQ(rowsMeanwhile, 1);
    EXPECT_EQ(count("select count(*) from dispdesc"), 0);
    EXPECT_EQ(count("select count(*) from polzbdisp"), 0);

    // Saved: its hoses get rows; the next one copies it on the next channel.
    const qint32 first = dispenser(1, 3, 4, 2, {7, 8});
    EXPECT_EQ(count(QStringLiteral("select count(*) from polzbdisp where iddisp = %1").arg(first)), 2);
    db::TRecDispDesc copy;
    const auto next = k->NowyNastepnyDystrybutor([&](db::TRecDispDesc &r) {
        copy = r;
        return true;
    });
    ASSERT_TRUE(next);
    // The copy takes number 1 to 2 and channel 4 to 5, and keeps the fuels 7 and 8 and the two
    // hoses.
    EXPECT_EQ(copy.UserDispID, 2);
    EXPECT_EQ(copy.KanalID, 5);
    EXPECT_EQ(copy.FuelType[1], 8);
    EXPECT_EQ(count(QStringLiteral("select count(*) from polzbdisp where iddisp = %1").arg(*next)), 2);
    // Cancelled, the copy goes with its hose rows.
    EXPECT_FALSE(k->NowyNastepnyDystrybutor([](db::TRecDispDesc &) { return false; }));
    // The two saved dispensers stay with two hoses each, which makes four hose rows.
    EXPECT_EQ(count("select count(*) from dispdesc"), 2);
    EXPECT_EQ(count("select count(*) from polzbdisp"), 4);
}

TEST_F(KonfigDystrTest, HoseRowsFollowTheHoseCountAndDeleteEmptiesBothTables)
{
    const qint32 id = dispenser(1, 3, 1, 2);
    // Marks the existing rows, so that after the resize a kept row (500) can be told from a new
    // one (0).
    exec(QStringLiteral("update polzbdisp set totalizerilosc = 500 where iddisp = %1").arg(id));
    // Reads the dispenser afresh at each call and changes only the hose count. The edit returns 0
    // when saved and 1 when the callback refuses, as the last edit of this test shows.
    auto resize = [&](int n) {
        return k->EdytujIZapiszDystrybutor(*k->Dystrybutor(id), 0, [n](db::TRecDispDesc &r) {
            r.IloscWezy = qint16(n);
            return true;
        });
    };
    ASSERT_EQ(resize(4), 0);
    const auto rows = k->Weze(id);
    ASSERT_EQ(rows.size(), 4u);
    // Growing from two to four adds hoses 3 and 4 behind the old ones and leaves the total of hose
    // 1 alone.
    EXPECT_EQ(rows[2].Rec.IdWaz, 3);
    EXPECT_EQ(rows[2].Rec.TotalizerIlosc, 0);
    EXPECT_EQ(rows[3].Rec.IdWaz, 4);
    EXPECT_EQ(rows[0].Rec.TotalizerIlosc, 500);
    exec(QStringLiteral("delete from polzbdisp where iddisp = %1 and idwaz = 3").arg(id)); // a gap
    // Hoses 1, 2 and 4 are left at this point; going down to one has to remove 2 and 4 although
    // the numbers do not run on.
    ASSERT_EQ(resize(1), 0);
    EXPECT_EQ(k->Weze(id).size(), 1u);
    EXPECT_EQ(k->EdytujIZapiszDystrybutor(*k->Dystrybutor(id), 0, [](db::TRecDispDesc &) { return false; }), 1);

    k->UsunDystrybutor(id);
    EXPECT_EQ(count("select count(*) from dispdesc"), 0);
    EXPECT_EQ(count("select count(*) from polzbdisp"), 0);
    k->UsunDystrybutor(0); // nothing selected: nothing happens
}

TEST_F(KonfigDystrTest, DriverSettingsByType)
{
    // Two dispensers of type 26 on channels 3 and 4; the channel names the key, FP3 and FP4, and
    // is also the MainPhysicalAddress.
    dispenser(1, 26, 3, 2, {1, 2});
    dispenser(2, 26, 4, 3, {2, 5, 1});
    // A missing value reads as -1, which none of the checks expects.
    auto i = [&](const char *s, const char *v) { return dserv->ReadInteger(QString::fromLatin1(s), QString::fromLatin1(v), -1); };
    EXPECT_EQ(i("Doms\\Konfig\\FP3", "Nozzles"), 2);
    EXPECT_EQ(i("Doms\\Konfig\\FP3", "Grade1"), 1);
    EXPECT_EQ(i("Doms\\Konfig\\FP3", "Grade2"), 2);
    EXPECT_EQ(i("Doms\\Konfig\\FP3", "MainPhysicalAddress"), 3);
    EXPECT_EQ(i("Doms\\Konfig\\FP4", "Nozzles"), 3);
    EXPECT_EQ(i("Doms\\FuelingPoint", "Dispensers"), 2);
    // The grades are gathered over both dispensers without repeats: 1, 2 and then 2, 5, 1 give the
    // three grades 1, 2 and 5, so Grade3 is 5.
    EXPECT_EQ(i("Doms\\PriceGroup", "Grades"), 3);
    EXPECT_EQ(i("Doms\\PriceGroup", "Grade3"), 5);
    EXPECT_EQ(i("Doms\\PriceGroup", "Price1"), 991);
    EXPECT_EQ(i("Doms\\PriceGroup", "Price3"), 993);
    EXPECT_EQ(i("Doms", "FuellingModeGr"), 1);

    // BetaControl: the TransID key goes at every save, what was set stays.
    const qint32 beta = dispenser(3, 24, 5, 1);
    EXPECT_EQ(i("BetaControl", "MonitorTimer_Tick"), 2);
    // 7 differs from the 2 written at the first save, so a default written over it would show.
    dserv->WriteInteger(QStringLiteral("BetaControl"), QStringLiteral("MonitorTimer_Tick"), 7);
    dserv->WriteInteger(QStringLiteral("BetaControl\\TransID"), QStringLiteral("K5"), 123);
    // A save that changes nothing in the record is enough to run the driver settings again.
    ASSERT_EQ(k->EdytujIZapiszDystrybutor(*k->Dystrybutor(beta), 0, [](db::TRecDispDesc &) { return true; }), 0);
    EXPECT_FALSE(dserv->KeyExists(QStringLiteral("BetaControl\\TransID")));
    EXPECT_EQ(i("BetaControl", "MonitorTimer_Tick"), 7);
    // Gilbarco: the channel's decimals once.
    dispenser(4, 35, 6, 1);
    // The key carries the channel, here 6, and not the dispenser's number 4.
    EXPECT_EQ(i("GilbarcoKonwerter\\Konfig\\KanalID6", "DecCena"), 3);
    EXPECT_EQ(i("GilbarcoKonwerter", "PriceLevel"), 1);
    // Written at the service level.
    EXPECT_EQ(scalar("select min(securitylevel) from rejestr where name = 'Nozzles'").toInt(), 500);
}

TEST_F(KonfigDystrTest, TankConnectionAndTotalizerAreStoredAndLogged)
{
    const qint32 on = test::addGoods(db(), {.Nazwa = "Olej napędowy", .CenaSprzedazy = 629, .TypPozTow = 1}).ID;
    exec("insert into magazyny (id, nazwa, nr, symbol, typ) values (40, 'Zbiornik ON', 'Z1', 'Z', 1)");
    // The tank joins the two rows above: its poztowid gives the hose its fuel and price, its
    // magazynid the name shown for it.
    exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, poztowid) values (41, 40, 1, %1)").arg(on));
    const qint32 id = dispenser(7, 3, 1, 2);
    const auto hoses = k->Weze(id);
    ASSERT_EQ(hoses.size(), 2u);
    ASSERT_EQ(k->Zbiorniki().size(), 1u);
    // hoses[1] is the second hose, so the fuel and the price 629 must land at index 1 of the
    // dispenser's lists.
    ASSERT_TRUE(k->PodlaczZbiornik(hoses[1].Rec.ID, 41));
    const auto d = k->Dystrybutor(id);
    EXPECT_EQ(d->Paliwa[1], on);
    EXPECT_EQ(d->Ceny[1], 629);
    EXPECT_EQ(k->Weze(id)[1].Zbiornik, QStringLiteral("Zbiornik ON"));
    // The old id is 0 because the hose had no tank before.
    EXPECT_TRUE(log().contains(QStringLiteral("Dystrubutor 7 Zbiornik id:0 na id:41"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral(" zbiornik:Zbiornik ON")));
    EXPECT_GE(count("select count(*) from operlog where kategoria = 'DYSTUBUTOR' and gdzie = 'DYSTRUBUTOR 7'"), 2);

    // The maximum comes first, then the total. Both are stored in hundredths: 99999,99 becomes
    // 9999999, and 1234,565 is 123456.5 hundredths and rounds up to 123457.
    ASSERT_TRUE(k->ZapiszLicznik(*k->Waz(hoses[0].Rec.ID), *Currency::fromDecimalString(QStringLiteral("99999,99")),
                                 *Currency::fromDecimalString(QStringLiteral("1234,565"))));
    EXPECT_EQ(k->Waz(hoses[0].Rec.ID)->TotalizerIlosc, 123457);
    EXPECT_EQ(k->Waz(hoses[0].Rec.ID)->MaxTotalizerIlosc, 9999999);
}

TEST_F(KonfigDystrTest, StationLockAndAutomaticTotalizersAreLogged)
{
    EXPECT_FALSE(k->BlokadaStacji());
    k->UstawBlokadeStacji(true);
    EXPECT_TRUE(k->BlokadaStacji());
    // The text names what can be done next, so a locked station gets the one for unlocking.
    EXPECT_EQ(TKonfigDystr::NapisBlokady(true), QStringLiteral("Odblokuj pracę stacji"));
    k->UstawPobieranieTotal(true);
    EXPECT_TRUE(k->PobieranieTotal());
    EXPECT_TRUE(log().contains(QStringLiteral("BLOKADA STACJI: zablokowana")));
    EXPECT_TRUE(log().contains(QStringLiteral("Totalizery pobierane automatycznie: TAK")));
    // One entry for each of the two changes; reading the states adds none.
    EXPECT_EQ(count("select count(*) from operlog where kategoria = 'DYSTUBUTOR'"), 2);
}

TEST_F(KonfigDystrTest, RemoteDispensersFileInWindows1250WithCrLf)
{
    test::ScopedInstallation inst;
    const qint32 on = test::addGoods(db(), {.Nazwa = "Olej", .TypPozTow = 1, .NazwaSkr = "ON"}).ID;
    const qint32 pb = test::addGoods(db(), {.Nazwa = "Benzyna", .TypPozTow = 1, .NazwaSkr = "PB95"}).ID;
    EXPECT_FALSE(k->EksportujZdalneDystrybutory()) << "no remote dispenser, no file";
    // Number 3 is created before number 1, yet the file must list 1 first, so its order follows
    // the number and not the creation.
    const qint32 id = dispenser(3, 41, 1, 2);
    exec(QStringLiteral("update dispdesc set paliwo1 = %1, paliwo2 = %2 where id = %3").arg(on).arg(pb).arg(id));
    dispenser(1, 41, 2, 1);
    // A name with letters outside ASCII, so a wrong encoding of the file would change its bytes.
    const qint32 zolty = test::addGoods(db(), {.Nazwa = "Olej żółty", .TypPozTow = 1, .NazwaSkr = "Olej żółty"}).ID;
    exec(QStringLiteral("update dispdesc set paliwo1 = %1 where userdispid = 1").arg(zolty));
    ASSERT_TRUE(k->EksportujZdalneDystrybutory());
    // No path was set, so the export must have stored its default; the file is then looked for
    // below the test installation's root.
    EXPECT_EQ(dserv->ReadString(QStringLiteral("ZdalnyDystr"), QStringLiteral("Path"), QString()),
              QStringLiteral("c:\\vask\\ZdalnyDystr"));
    const QString file = inst.root() + QStringLiteral("/ZdalnyDystr/out/dystrKonf.csv");
    EXPECT_TRUE(QDir(inst.root() + QStringLiteral("/ZdalnyDystr/in")).exists());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Each line has seven fields: the dispenser's number, its hose count and five places for fuel
    // names, the unused ones empty. Dispenser 3 has two hoses and gives 3;2;ON;PB95 and three
    // empty places.
    EXPECT_EQ(bytes, encodeCodePage(QStringLiteral("1;1;Olej żółty;;;;\r\n3;2;ON;PB95;;;\r\n"), CodePage::Windows1250));
    QProcess iconv;
    // Reads the file with tools outside the program; od -c prints the line end as \r and \n,
    // padded with blanks.
    iconv.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("iconv -f CP1250 -t UTF-8 '%1' | od -c | head -3").arg(file)});
    ASSERT_TRUE(iconv.waitForFinished(10000));
    const QString od = QString::fromUtf8(iconv.readAllStandardOutput());
    EXPECT_TRUE(od.contains(QStringLiteral("\\r  \\n"))) << od.toStdString();

    // Folders that would leave the installation are refused and logged.
    dserv->WriteString(QStringLiteral("ZdalnyDystr"), QStringLiteral("Path"), QStringLiteral("/etc/zdalny"));
    EXPECT_FALSE(k->EksportujZdalneDystrybutory());
    // This path begins inside the installation and leaves it only through its two steps up, so the
    // start of the text alone does not decide.
    dserv->WriteString(QStringLiteral("ZdalnyDystr"), QStringLiteral("Path"), QStringLiteral("c:\\vask\\..\\..\\x"));
    EXPECT_FALSE(k->EksportujZdalneDystrybutory());
    // The good path is put back, so the refusal below can come only from the out folder.
    dserv->WriteString(QStringLiteral("ZdalnyDystr"), QStringLiteral("Path"), QStringLiteral("c:\\vask\\ZdalnyDystr"));
    dserv->WriteString(QStringLiteral("ZdalnyDystr"), QStringLiteral("out"), QStringLiteral("..\\..\\tmp"));
    EXPECT_FALSE(k->EksportujZdalneDystrybutory());
    EXPECT_TRUE(log().contains(QStringLiteral("folder poza katalogiem instalacji odrzucony: c:\\vask\\ZdalnyDystr; in; ..\\..\\tmp")));
    EXPECT_EQ(dserv->ReadString(QStringLiteral("ZdalnyDystr"), QStringLiteral("out"), QString()), QStringLiteral("..\\..\\tmp"))
        << "the setting keeps its text";
}

} // namespace
} // namespace vask::forecourt
