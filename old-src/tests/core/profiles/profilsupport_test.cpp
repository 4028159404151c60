#include "core/profiles/profilsupport.h"
#include "core/profiles/profilsupportatreg.h"
#include "core/profiles/secretcipher.h"
#include "platform/installpaths.h"
#include "platform/machinesettings.h"
#include "support/tempenv.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vask;
using vask::test::s;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A program folder and a settings file of its own for every test.
class ProfilesTest : public ::testing::Test
{
protected:
    TProfileList::Options options(QStringList args = {}) const
    {
        TProfileList::Options o;
        o.appDir = m_dir.path() + QStringLiteral("/ap");
        o.appName = QStringLiteral("vask-office");
        o.arguments = std::move(args);
        o.useProcessArguments = false;
        o.machineSettings = m_dir.path() + QStringLiteral("/machine.ini");
        return o;
    }
    QString profileDir() const { return m_dir.path() + QStringLiteral("/ap/Profile/"); }
    QString settingsFile() const { return m_dir.path() + QStringLiteral("/machine.ini"); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProfilesTest, FirstStartCreatesExactlyTheStandardProfiles)
{
    TProfileList pl(options());
    ASSERT_EQ(pl.PCount(), 3);
    EXPECT_EQ(pl.GetProfileName(0), QStringLiteral("Centrala"));
    EXPECT_EQ(pl.GetProfileName(1), QStringLiteral("Default"));
    EXPECT_EQ(pl.GetProfileName(2), QStringLiteral("Install"));
    EXPECT_EQ(pl.GetProfileName(3), QString());
    EXPECT_EQ(pl.GetProfileName(-1), QString());

    const struct { const char *name, *user, *pass; } rows[] = {
        {"Default", "vask", "pustelnikow"}, {"Install", "system", "pustelnikow"}, {"Centrala", "centrala", "wrzosowin"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        TRecVaskProfile rec;
        ASSERT_TRUE(pl.ReadProfileNET2(QString::fromLatin1(r.name), rec));
        EXPECT_EQ(rec.StationName, QStringLiteral("SERV"));
        EXPECT_EQ(rec.DBUserName, QString::fromLatin1(r.user));
        EXPECT_EQ(rec.DBPassword, QString::fromLatin1(r.pass));
        EXPECT_EQ(rec.DBname, QStringLiteral("xe"));
        EXPECT_EQ(rec.DBSerwer, QString());
        EXPECT_EQ(rec.DBPort, QStringLiteral("1521"));
        EXPECT_FALSE(rec.DBNetON);
    }
    // A second start finds them and makes nothing new.
    TProfileList again(options());
    EXPECT_EQ(again.PCount(), 3);
    EXPECT_EQ(again.ErrorMsg(), QString());
}

TEST_F(ProfilesTest, StandardPasswordsComeFromTheSettings)
{
    platform::MachineSettings ms;
    ASSERT_TRUE(ms.writeString(QString::fromLatin1(kDefaultPasswordsKey), QStringLiteral("Admin"),
                               Szyfr(QStringLiteral("innehaslo"))));
    TProfileList pl(options());
    ms.deleteValue(QString::fromLatin1(kDefaultPasswordsKey), QStringLiteral("Admin"));
    TRecVaskProfile rec;
    ASSERT_TRUE(pl.ReadProfileNET2(QStringLiteral("Default"), rec));
    EXPECT_EQ(rec.DBPassword, QStringLiteral("innehaslo"));
    EXPECT_EQ(AdminDefaultPassword(), QStringLiteral("pustelnikow"));
}

TEST_F(ProfilesTest, ProfileFileHasTwelveCrLfLinesWithTheReadFieldsEnciphered)
{
    TProfileList pl(options());
    const TRecVaskProfile rec{QStringLiteral("KASA2"), QStringLiteral("vask"), QStringLiteral("tajne haslo"),
                              QStringLiteral("stacja"), QStringLiteral("10.0.0.5"), QStringLiteral("5433"), true};
    ASSERT_TRUE(pl.WriteProfileNET2(QStringLiteral("Stacja 2"), rec));
    const QString path = profileDir() + QStringLiteral("Stacja2.VaskProfil");
    EXPECT_EQ(pl.LastProfileFileName(), path);
    const QByteArray data = readAll(path);
    ASSERT_TRUE(data.endsWith("\r\n"));
    EXPECT_FALSE(data.contains("tajne"));
    const QList<QByteArray> lines = data.left(data.size() - 2).split('\n');
    ASSERT_EQ(lines.size(), 12);
    for (const QByteArray &l : lines.mid(0, 11))
        EXPECT_TRUE(l.endsWith('\r'));
    auto line = [&](int i) { return QString::fromUtf8(lines[i]).remove(QLatin1Char('\r')); };
    EXPECT_EQ(line(0), QStringLiteral("Stacja2"));
    EXPECT_EQ(line(1), QStringLiteral("vask"));
    EXPECT_EQ(line(2), QStringLiteral("stacja"));
    EXPECT_EQ(DeSzyfr(line(3)), QStringLiteral("KASA2"));
    EXPECT_EQ(DeSzyfr(line(4)), QStringLiteral("vask"));
    EXPECT_EQ(DeSzyfr(line(5)), QStringLiteral("tajne haslo"));
    EXPECT_EQ(DeSzyfr(line(6)), QStringLiteral("stacja"));
    EXPECT_EQ(DeSzyfr(line(7)), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(DeSzyfr(line(8)), QStringLiteral("5433"));
    const QString flag = DeSzyfr(line(9));
    ASSERT_TRUE(flag.startsWith(QLatin1Char('1'))) << s(flag);
    const int random = flag.mid(1).toInt();
    EXPECT_GE(random, 100);
    EXPECT_LE(random, 10098);
    EXPECT_EQ(line(10), QStringLiteral(" "));
    EXPECT_EQ(line(11), QStringLiteral(" "));

    // The name as stored is the name it reads under.
    pl.ReadAllProfiles();
    EXPECT_TRUE(pl.ProfileExist(QStringLiteral("stacja2")));
    TRecVaskProfile back;
    EXPECT_TRUE(pl.ReadProfileNET2(QStringLiteral("Stacja2"), back));
    EXPECT_EQ(back.DBPassword, QStringLiteral("tajne haslo"));
    EXPECT_TRUE(back.DBNetON);
    EXPECT_FALSE(pl.ReadProfileNET2(QStringLiteral("Stacja 2"), back));
    EXPECT_TRUE(pl.GetpropertyNET(QStringLiteral("Stacja2")));
    EXPECT_EQ(pl.GetWorkstationName(QStringLiteral("Stacja2")), QStringLiteral("KASA2"));
    EXPECT_EQ(pl.GetConnectionStr(QStringLiteral("Stacja2"), TConnectStringInStandardStyle::issNo),
              QStringLiteral("vask/tajne haslo@10.0.0.5:5433/stacja"));
    EXPECT_EQ(pl.GetConnectionStr(QStringLiteral("Stacja2"), TConnectStringInStandardStyle::issYes),
              QStringLiteral("vask/tajne haslo@stacja"));
    EXPECT_EQ(pl.GetConnectionStr(QStringLiteral("Stacja2"), TConnectStringInStandardStyle::issNoWithoutDatabaseName),
              QStringLiteral("vask/tajne haslo@10.0.0.5:5433"));
    EXPECT_EQ(pl.GetConnectionStrAs(QStringLiteral("Stacja2"), QStringLiteral(" system "), QStringLiteral(" x "), true),
              QStringLiteral("system/x@stacja"));
    EXPECT_EQ(pl.GetConnectionStrUserPass(QStringLiteral("Stacja2")), QStringLiteral("vask/tajne haslo"));
}

TEST_F(ProfilesTest, NameKeepsOnlyLettersDigitsAndPolishLetters)
{
    const struct { const char *in, *out; } rows[] = {
        {"Stacja 2", "Stacja2"},
        {"../../etc/passwd", "etcpasswd"},
        {"Kasa-1_a.b", "Kasa1ab"},
        {"ĄĆĘŁŃÓŻąćęłńóż", "ĄĆĘŁŃÓŻąćęłńóż"},
        {"ŚŹśźé", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(KeepProfileNameChars(QString::fromUtf8(r.in)), QString::fromUtf8(r.out));
    }
    EXPECT_EQ(KeepProfileNameChars(QString(300, QLatin1Char('a'))).size(), 255);

    // A name of which nothing is left names no file.
    TProfileList pl(options());
    EXPECT_FALSE(pl.WriteProfileNET(QStringLiteral("Śź !"), QStringLiteral("S"), QStringLiteral("u"),
                                    QStringLiteral("p"), QStringLiteral("xe"), {}, QStringLiteral("1521"), false));
    EXPECT_TRUE(pl.ErrorMsg().contains(QStringLiteral("Błędna nazwa profilu"))) << s(pl.ErrorMsg());
    EXPECT_FALSE(QFile::exists(profileDir() + QStringLiteral(".VaskProfil")));
}

TEST_F(ProfilesTest, CommandLineSwitchChoosesTheProfile)
{
    const struct { QStringList args; const char *chosen; bool runWithProfile; } rows[] = {
        {{}, "Default", false},
        {{QStringLiteral("-p=Kasa1")}, "Kasa1", true},
        {{QStringLiteral("-PROFIL=Kasa1")}, "Kasa1", false},
        {{QStringLiteral("-profile=Kasa1")}, "Kasa1", true},
        {{QStringLiteral("x-P=Kasa1")}, "Default", true},
        {{QStringLiteral("-P= Kasa1 ")}, " Kasa1 ", true},
        {{QStringLiteral("-x"), QStringLiteral("-P=A"), QStringLiteral("-P=B")}, "A", true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(s(r.args.join(QLatin1Char(' '))));
        TProfileList pl(options(r.args));
        EXPECT_EQ(pl.GetCheckProfileParam(QString()), QString::fromLatin1(r.chosen));
        EXPECT_EQ(pl.GetRunWithProfile(), r.runWithProfile);
    }
    TProfileList pl(options());
    EXPECT_EQ(pl.GetCheckProfileParam(QStringLiteral("Centrala")), QStringLiteral("Centrala"));
}

TEST_F(ProfilesTest, BrokenFileNamesItsLineAndWhatTheLineShouldHold)
{
    TProfileList pl(options());
    const TRecVaskProfile good{QStringLiteral("SERV"), QStringLiteral("vask"), QStringLiteral("tajne"),
                               QStringLiteral("xe"), QStringLiteral("10.0.0.5"), QStringLiteral("1521"), false};
    ASSERT_TRUE(pl.WriteProfileNET2(QStringLiteral("Zly"), good));
    ASSERT_TRUE(pl.WriteProfileNET2(QStringLiteral("Inny"), good));
    const QString path = profileDir() + QStringLiteral("Zly.VaskProfil");
    const QList<QByteArray> lines = readAll(path).split('\n');
    auto withLine = [&](int index, const QByteArray &line) {
        QList<QByteArray> l = lines;
        l[index] = line + "\r";
        return l.join('\n');
    };
    QByteArray server = lines[7];
    server[20] = server[20] == 'A' ? 'B' : 'A';
    QByteArray noise(512, '\0');
    QRandomGenerator random(42);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    noise[0] = char(0xFF); // never the start of UTF-8 text

    const struct { const char *name; QByteArray data; const char *message; } rows[] = {
        {"empty", QByteArray(), " jest pusty (0 bajtów); wiersz 1 powinien zawierać nazwę profilu \"Zly\""},
        {"random bytes", noise, " nie jest tekstem profilu: wiersz 1 zawiera bajty, których nie ma w tekście"},
        {"three lines", "Zly\r\nvask\r\nxe\r\n",
         " jest urwany: ma 3 z 12 wierszy; brak wiersza 4, który powinien zawierać: nazwa stanowiska (zaszyfrowana)."},
        {"cut after the password", lines.mid(0, 6).join('\n') + '\n',
         " jest urwany: ma 6 z 12 wierszy; brak wiersza 7, który powinien zawierać: nazwa bazy (zaszyfrowana)."},
        {"control bytes in the password line", withLine(5, "\x01\x02"),
         " nie jest tekstem profilu: wiersz 6 zawiera bajty, których nie ma w tekście (plik uszkodzony albo "
         "nadpisany); wiersz 6 powinien zawierać: hasło (zaszyfrowane)."},
        {"altered server line", withLine(7, server.chopped(1)),
         " jest uszkodzony: wiersz 8 powinien zawierać: serwer (zaszyfrowany), a nie daje się odszyfrować."},
        {"another profile's file", readAll(profileDir() + QStringLiteral("Inny.VaskProfil")),
         ": wiersz 1 zawiera nazwę profilu \"Inny\", oczekiwano \"Zly\"."},
        {"password line empty", withLine(5, Szyfr(QString()).toLatin1()),
         ": wiersz 6 powinien zawierać: hasło (zaszyfrowane), a jest pusty."},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        writeAll(path, r.data);
        pl.SetErrorMsg({});
        TRecVaskProfile rec;
        EXPECT_FALSE(pl.ReadProfileNET2(QStringLiteral("Zly"), rec));
        const QString expected = QStringLiteral("Plik profilu ") + path + QString::fromUtf8(r.message);
        EXPECT_TRUE(pl.ErrorMsg().contains(expected)) << s(pl.ErrorMsg());
        EXPECT_FALSE(pl.ErrorMsg().contains(QStringLiteral("List index"))) << s(pl.ErrorMsg());
        // Neither the read nor a new start touches the file.
        TProfileList again(options());
        EXPECT_EQ(readAll(path), r.data);
    }
    writeAll(path, lines.join('\n'));
    TRecVaskProfile rec;
    EXPECT_TRUE(pl.ReadProfileNET2(QStringLiteral("Zly"), rec)) << s(pl.ErrorMsg());
}

TEST_F(ProfilesTest, UnknownProfileNameListsTheProfilesThatExist)
{
    SetProfileListGlobal(std::make_unique<TProfileList>(options({QStringLiteral("-P=nosuch")})));
    const TProfileValues v = ReadDefaultProfile();
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.ProfileName, QStringLiteral("nosuch"));
    const QString msg = ProfileListGlobal()->ErrorMsg();
    SetProfileListGlobal(nullptr);
    EXPECT_TRUE(msg.contains(QStringLiteral("Nie ma profilu \"nosuch\" (brak pliku ") + profileDir()
                             + QStringLiteral("nosuch.VaskProfil). Istniejące profile: Centrala, Default, Install.")))
        << s(msg);
    EXPECT_FALSE(QFile::exists(profileDir() + QStringLiteral("nosuch.VaskProfil")));
}

TEST_F(ProfilesTest, MissingProfileGivesNoBuiltInCredentials)
{
    TProfileList pl(options());
    QString st = QStringLiteral("x"), us = QStringLiteral("x"), pa = QStringLiteral("x"), db = QStringLiteral("x"),
            se = QStringLiteral("x"), po = QStringLiteral("x");
    bool net = true;
    EXPECT_FALSE(pl.ReadProfileNET(QStringLiteral("Brak"), st, us, pa, db, se, po, net));
    for (const QString *v : {&st, &us, &pa, &db, &se, &po})
        EXPECT_EQ(*v, QString());
    EXPECT_FALSE(net);
    EXPECT_TRUE(pl.ErrorMsg().contains(QStringLiteral("Brak"))) << s(pl.ErrorMsg());

    pl.SetErrorMsg({});
    EXPECT_EQ(pl.GetConnectionStrUserPass(QStringLiteral("Brak")), QString());
    EXPECT_FALSE(pl.ErrorMsg().isEmpty());

    // The connection text of a missing profile shows the prefill, never a real password.
    EXPECT_EQ(pl.GetConnectionStr(QStringLiteral("Brak"), TConnectStringInStandardStyle::issNo),
              QStringLiteral("vask/") + TProfileList::placeholderPassword() + QStringLiteral("@xe"));
    EXPECT_EQ(pl.ErrorMsg(), QString());
    EXPECT_NE(TProfileList::placeholderPassword(), AdminDefaultPassword());
}

TEST_F(ProfilesTest, SzyfrThatCannotBeReadBackIsRefused)
{
    TProfileList pl(options());
    TRecVaskProfile rec{QStringLiteral("SERV"), QStringLiteral("vask"), QStringLiteral("krotkie"),
                        QStringLiteral("xe"), {}, QStringLiteral("1521"), false};
    ASSERT_TRUE(pl.WriteProfileNET2(QStringLiteral("Dlugi"), rec));
    const QByteArray before = readAll(profileDir() + QStringLiteral("Dlugi.VaskProfil"));

    rec.DBPassword = QString(140, QLatin1Char('p'));
    EXPECT_FALSE(pl.WriteProfileNET2(QStringLiteral("Dlugi"), rec));
    EXPECT_TRUE(pl.ErrorMsg().contains(QStringLiteral("DBPassword"))) << s(pl.ErrorMsg());
    EXPECT_EQ(readAll(profileDir() + QStringLiteral("Dlugi.VaskProfil")), before);

    rec.DBPassword = QString(110, QLatin1Char('p'));
    EXPECT_TRUE(pl.WriteProfileNET2(QStringLiteral("Dlugi"), rec));
    TRecVaskProfile back;
    ASSERT_TRUE(pl.ReadProfileNET2(QStringLiteral("Dlugi"), back));
    EXPECT_EQ(back.DBPassword, rec.DBPassword);
}

TEST_F(ProfilesTest, FileOfTheOlderCipherReads)
{
    TProfileList pl(options());
    const QDateTime m(QDate(2023, 1, 2), QTime(3, 4, 5));
    QByteArray data = "Stary\r\nvask\r\nxe\r\n";
    for (const char *v : {"SERV", "vask", "stare", "xe", "", "1521", "0123"})
        data += LegacySzyfr(QString::fromLatin1(v), m).toLatin1() + "\r\n";
    data += " \r\n \r\n";
    writeAll(profileDir() + QStringLiteral("Stary.VaskProfil"), data);
    TRecVaskProfile rec;
    ASSERT_TRUE(pl.ReadProfileNET2(QStringLiteral("STARY"), rec));
    EXPECT_EQ(rec.DBPassword, QStringLiteral("stare"));
    EXPECT_EQ(rec.StationName, QStringLiteral("SERV"));
    EXPECT_FALSE(rec.DBNetON);
}

TEST_F(ProfilesTest, DefaultProfileKeepsTwoBackups)
{
    TProfileList pl(options());
    EXPECT_FALSE(pl.UstawJakoDomyslny(QStringLiteral("default")));
    ASSERT_TRUE(pl.WriteProfileNET(QStringLiteral("Kasa1"), QStringLiteral("K1"), QStringLiteral("u1"),
                                   QStringLiteral("p1"), QStringLiteral("d1"), {}, QStringLiteral("1521"), false));
    ASSERT_TRUE(pl.WriteProfileNET(QStringLiteral("Kasa2"), QStringLiteral("K2"), QStringLiteral("u2"),
                                   QStringLiteral("p2"), QStringLiteral("d2"), {}, QStringLiteral("1521"), false));
    ASSERT_TRUE(pl.UstawJakoDomyslny(QStringLiteral(" Kasa1 ")));
    ASSERT_TRUE(pl.UstawJakoDomyslny(QStringLiteral("Kasa2")));
    auto station = [&](const char *name) { return pl.GetWorkstationName(QString::fromLatin1(name)); };
    EXPECT_EQ(station("Default"), QStringLiteral("K2"));
    EXPECT_EQ(station("DefaultBakup"), QStringLiteral("K1"));
    EXPECT_EQ(station("DefaultBakupBak"), QStringLiteral("SERV"));
    // Restoring the last replaced default leaves the backups alone.
    ASSERT_TRUE(pl.UstawJakoDomyslny(QStringLiteral("DefaultBakup")));
    EXPECT_EQ(station("Default"), QStringLiteral("K1"));
    EXPECT_EQ(station("DefaultBakup"), QStringLiteral("K1"));
    EXPECT_FALSE(pl.UstawJakoDomyslny(QStringLiteral("Brak")));

    EXPECT_FALSE(pl.CopyProfile(QStringLiteral("Kasa1"), QStringLiteral("Default")));
    EXPECT_FALSE(pl.CopyProfile(QStringLiteral("Kasa1"), QStringLiteral("DefaultBakup")));
    EXPECT_FALSE(pl.CopyProfile(QStringLiteral("Kasa1"), QStringLiteral("Kasa2")));
    EXPECT_FALSE(pl.CopyProfile(QStringLiteral("Brak"), QStringLiteral("Kasa3")));
    EXPECT_TRUE(pl.CopyProfile(QStringLiteral("Kasa1"), QStringLiteral("Kasa3")));
    EXPECT_EQ(station("Kasa3"), QStringLiteral("K1"));

    EXPECT_TRUE(pl.ChangeStationName(QStringLiteral("Kasa3"), QStringLiteral("K3")));
    EXPECT_EQ(station("Kasa3"), QStringLiteral("K3"));
    EXPECT_FALSE(pl.ChangeStationName(QStringLiteral("Brak"), QStringLiteral("K3")));

    const int count = pl.PCount();
    pl.DelProfil(QStringLiteral("Kasa3"));
    EXPECT_EQ(pl.PCount(), count - 1);
    EXPECT_FALSE(pl.ProfileExist(QStringLiteral("Kasa3")));
}

TEST_F(ProfilesTest, LanguageCodeFileIsMadeWithPl)
{
    TProfileList pl(options());
    EXPECT_EQ(pl.GeLangCode(), QStringLiteral("PL"));
    EXPECT_TRUE(QFile::exists(profileDir() + QStringLiteral("Jezyk.VaskProfilKod")));
    writeAll(profileDir() + QStringLiteral("Jezyk.VaskProfilKod"), "  EN \r\n");
    EXPECT_EQ(pl.GeLangCode(), QStringLiteral("EN"));
    // The language file is no profile.
    pl.ReadAllProfiles();
    EXPECT_EQ(pl.PCount(), 3);
}

TEST_F(ProfilesTest, OlderSettingsProfilesAreConvertedOnFirstStart)
{
    {
        TProfileList_AtReg reg(settingsFile());
        ASSERT_TRUE(reg.WriteProfileNET(QStringLiteral("Default"), QStringLiteral("KASA"), QStringLiteral("vask"),
                                        QStringLiteral("pustelnikow"), QStringLiteral("stacja"),
                                        QStringLiteral("10.0.0.5"), QStringLiteral("1521"), true));
        ASSERT_TRUE(reg.WriteProfile(QStringLiteral("Stary"), QStringLiteral("S1"), QStringLiteral("vask/haslo@xe")));
        // One whose password does not match its backup is not converted.
        ASSERT_TRUE(reg.WriteProfileNET(QStringLiteral("Zly"), QStringLiteral("Z"), QStringLiteral("u"),
                                        QStringLiteral("p"), QStringLiteral("xe"), {}, QStringLiteral("1521"), false));
        platform::MachineSettings(settingsFile()).deleteKey(TProfileList_AtReg::backupKey() + QStringLiteral("Zly"));
    }
    TProfileList pl(options());
    EXPECT_TRUE(pl.ErrorMsg().contains(QStringLiteral("Wykonano konwersje profili do plików"))) << s(pl.ErrorMsg());
    ASSERT_EQ(pl.PCount(), 2);
    TRecVaskProfile rec;
    ASSERT_TRUE(pl.ReadProfileNET2(QStringLiteral("Default"), rec));
    EXPECT_EQ(rec.StationName, QStringLiteral("KASA"));
    EXPECT_EQ(rec.DBPassword, QStringLiteral("pustelnikow"));
    EXPECT_EQ(rec.DBSerwer, QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(rec.DBNetON);
    ASSERT_TRUE(pl.ReadProfileNET2(QStringLiteral("Stary"), rec));
    EXPECT_EQ(rec.DBUserName, QStringLiteral("vask"));
    EXPECT_EQ(rec.DBPassword, QStringLiteral("haslo"));
    EXPECT_FALSE(pl.ProfileExist(QStringLiteral("Zly")));
}

namespace {

// The profile list of the installation itself (its own folder and settings).
TProfileList::Options installationOptions()
{
    TProfileList::Options o;
    o.appName = QStringLiteral("vask-office");
    o.useProcessArguments = false;
    return o;
}

void writeKey(const QByteArray &bytes)
{
    QFile f(secretKeyFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(KeyFile, FirstStartWithNoKeyAndNoProfilesMakesBoth)
{
    test::ScopedInstallation inst;
    ASSERT_FALSE(QFile::exists(secretKeyFilePath()));
    TProfileList pl(installationOptions());
    EXPECT_EQ(pl.ErrorMsg(), QString());
    EXPECT_EQ(pl.PCount(), 3);
    EXPECT_EQ(QFileInfo(secretKeyFilePath()).size(), 32);
    TRecVaskProfile rec;
    EXPECT_TRUE(pl.ReadProfileNET2(QStringLiteral("Default"), rec)) << s(pl.ErrorMsg());
    const QString folder = inst.root() + QStringLiteral("/ap/Profile/");
    EXPECT_EQ(encipheredValueFiles(),
              (QStringList{folder + QStringLiteral("Centrala.VaskProfil"), folder + QStringLiteral("Default.VaskProfil"),
                           folder + QStringLiteral("Install.VaskProfil")}));
}

TEST(KeyFile, LostKeyIsNeverReplacedWhereverItsValuesAre)
{
    const struct { const char *name; std::function<void()> store; const char *storeFile; } rows[] = {
        {"profiles", [] { TProfileList pl(installationOptions()); }, "ap/Profile/Default.VaskProfil"},
        {"local database secret",
         [] {
             QDir().mkpath(platform::installRoot() + QStringLiteral("/pgsql"));
             writeAll(platform::installRoot() + QStringLiteral("/pgsql/admin.secret"), Szyfr(QStringLiteral("x")).toLatin1());
         },
         "pgsql/admin.secret"},
        {"machine settings",
         [] {
             platform::MachineSettings().writeString(QStringLiteral("\\Software\\Velox\\Defaults"),
                                                     QStringLiteral("TomcatPassword"), Szyfr(QStringLiteral("x")));
         },
         "machine.ini"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        test::ScopedInstallation inst;
        r.store();
        const QString key = secretKeyFilePath();
        ASSERT_TRUE(QFile::remove(key));
        const auto before = inst.files();

        TProfileList pl(installationOptions());
        TRecVaskProfile rec;
        EXPECT_FALSE(pl.ReadProfileNET2(QStringLiteral("Default"), rec));
        CipherStatus st;
        EXPECT_EQ(Szyfr(QStringLiteral("nowe"), &st), QString());
        EXPECT_EQ(st, CipherStatus::KeyMissing);

        const QString msg = pl.ErrorMsg();
        for (const QString &part : {QStringLiteral("Brak pliku klucza ") + key + QLatin1Char('.'),
                                    inst.root() + QLatin1Char('/') + QString::fromLatin1(r.storeFile),
                                    QStringLiteral("hasła profili połączeń"),
                                    QStringLiteral("Przywróć plik ") + key + QStringLiteral(" z kopii zapasowej")})
            EXPECT_TRUE(msg.contains(part)) << s(part) << "\n" << s(msg);
        EXPECT_FALSE(QFile::exists(key));
        EXPECT_EQ(inst.files(), before);
    }
}

TEST(KeyFile, KeyThatDoesNotOpenTheValuesStopsWithTheSameAdvice)
{
    test::ScopedInstallation inst;
    { TProfileList first(installationOptions()); }
    const QString key = secretKeyFilePath();
    const QString file = inst.root() + QStringLiteral("/ap/Profile/Default.VaskProfil");
    const struct { const char *name; QByteArray key; const char *message; } rows[] = {
        {"another installation's key", QByteArray(32, 'k'),
         "Zaszyfrowanej wartości w pliku %2 nie da się odczytać kluczem z pliku %1"},
        {"no key in the file", QByteArray("klucz"), "Nie można odczytać pliku klucza %1"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        writeKey(r.key);
        const auto before = inst.files();
        TProfileList pl(installationOptions());
        TRecVaskProfile rec;
        EXPECT_FALSE(pl.ReadProfileNET2(QStringLiteral("Default"), rec));
        const QString msg = pl.ErrorMsg();
        EXPECT_TRUE(msg.contains(QString::fromUtf8(r.message).replace(QStringLiteral("%1"), key).replace(QStringLiteral("%2"), file))) << s(msg);
        EXPECT_TRUE(msg.contains(QStringLiteral("Przywróć plik ") + key + QStringLiteral(" z kopii zapasowej")))
            << s(msg);
        EXPECT_EQ(inst.files(), before);
    }
}
