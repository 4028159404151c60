/*
 * Runs TProfileList_AtReg against an ini file in a temporary directory and checks both what it
 * returns and the raw values lying in the file. The fixture hands the list and the tests the same
 * path, so a test can plant values the list has to recognise or look behind its back at what it
 * stored. Two generations of profile are written here: the first from a single connection text,
 * the second from separate values that are enciphered, with a backup entry its password depends
 * on.
 */
#include "core/profiles/profilsupportatreg.h"
#include "core/profiles/secretcipher.h"
#include "platform/machinesettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;

namespace {

class SettingsProfilesTest : public ::testing::Test
{
protected:
    QString file() const { return m_dir.path() + QStringLiteral("/machine.ini"); }
    // Each call opens the same ini file anew; nothing is kept in the fixture but the directory.
    platform::MachineSettings settings() const { return platform::MachineSettings(file()); }
    QString key(const char *name) const { return TProfileList_AtReg::profilesKey() + QString::fromLatin1(name); }

    QTemporaryDir m_dir;
};

struct Read
{
    bool ok = false;
    QString st, us, pa, db, se, po;
    bool net = false;
};

// A failed read still fills some fields, so the result flag travels with them instead of replacing
// them.
Read readProfile(TProfileList_AtReg &reg, const char *name)
{
    Read r;
    r.ok = reg.ReadProfileNET(QString::fromLatin1(name), r.st, r.us, r.pa, r.db, r.se, r.po, r.net);
    return r;
}

} // namespace

TEST_F(SettingsProfilesTest, GenerationIsToldByItsValues)
{
    // Each profile gets just one value, so the row shows which value decides: a stationName gives
    // 1, an enciphered param0 or param3 gives 2, and a param4 that deciphers to a number gives
    // that number. A param4 that does not decipher falls back to 2, and a profile with no values
    // at all counts as 1.
    auto s = settings();
    s.writeString(key("G1"), QStringLiteral("stationName"), QStringLiteral("S"));
    s.writeString(key("G2"), QStringLiteral("param0"), Szyfr(QStringLiteral("S")));
    s.writeString(key("G3"), QStringLiteral("param3"), Szyfr(QStringLiteral("xe")));
    s.writeString(key("V7"), QStringLiteral("param4"), Szyfr(QStringLiteral("7")));
    s.writeString(key("Vx"), QStringLiteral("param4"), QStringLiteral("zepsute"));
    TProfileList_AtReg reg(file());
    const struct { const char *name; int ver; } rows[] = {
        {"G1", 1}, {"G2", 2}, {"G3", 2}, {"V7", 7}, {"Vx", 2}, {"Brak", 1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(reg.GetProfileVer(QString::fromLatin1(r.name)), r.ver);
    }
}

TEST_F(SettingsProfilesTest, SecondGenerationReadsAgainstItsBackup)
{
    TProfileList_AtReg reg(file());
    // The standard user and password are stored as empty values, and read back.
    ASSERT_TRUE(reg.WriteProfileNET(QStringLiteral("Std"), QStringLiteral("SERV"), QStringLiteral("VASK"),
                                    QStringLiteral("pustelnikow"), QStringLiteral("xe"), QStringLiteral(" 10.0.0.5 "),
                                    QStringLiteral("1521"), true));
    EXPECT_EQ(DeSzyfr(settings().readString(key("Std"), QStringLiteral("param1"))), QString());
    EXPECT_EQ(DeSzyfr(settings().readString(key("Std"), QStringLiteral("param2"))), QString());
    // Written as Std and read as std, so profile names match without case. The user VASK comes
    // back in lower case and the blanks around the address are gone.
    Read r = readProfile(reg, "std");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.us, QStringLiteral("vask"));
    EXPECT_EQ(r.pa, QStringLiteral("pustelnikow"));
    EXPECT_EQ(r.se, QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(r.net);
    // The flag picks the form of the connection text: false spells out address, port and database,
    // true gives the database name alone.
    EXPECT_EQ(reg.GetConnectionStr(QStringLiteral("Std"), false), QStringLiteral("vask/pustelnikow@10.0.0.5:1521:xe"));
    EXPECT_EQ(reg.GetConnectionStr(QStringLiteral("Std"), true), QStringLiteral("vask/pustelnikow@xe"));
    EXPECT_EQ(reg.GetPassNET(QStringLiteral("Std")), QStringLiteral("pustelnikow"));
    EXPECT_TRUE(reg.GetpropertyNET(QStringLiteral("Std")));
    EXPECT_FALSE(reg.ReadModifyDateTime(QStringLiteral("Std")).isEmpty());

    // A password without its backup does not read.
    ASSERT_TRUE(reg.WriteProfileNET(QStringLiteral("Own"), QStringLiteral("K"), QStringLiteral("u"),
                                    QStringLiteral("sekret"), QStringLiteral("xe"), {}, QStringLiteral("1521"), false));
    EXPECT_TRUE(readProfile(reg, "Own").ok);
    settings().deleteKey(TProfileList_AtReg::backupKey() + QStringLiteral("Own"));
    // The password field now carries the fixed warning text, so a caller has to look at the result
    // before using it.
    r = readProfile(reg, "Own");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pa, TProfileList_AtReg::wrongPasswordText());
    EXPECT_EQ(reg.GetConnectionStrUserPass(QStringLiteral("Own")), QString());
    EXPECT_FALSE(reg.ErrorMsg().isEmpty());
}

TEST_F(SettingsProfilesTest, FirstGenerationSplitsItsConnectionText)
{
    TProfileList_AtReg reg(file());
    ASSERT_TRUE(reg.WriteProfile(QStringLiteral("Old"), QStringLiteral(" S1 "), QStringLiteral(" jan/ha/slo@baza ")));
    EXPECT_EQ(reg.GetProfileVer(QStringLiteral("Old")), 1);
    // The user ends at the first slash, so the later one stays in the password: jan/ha/slo@baza
    // gives jan, ha/slo and baza. The text names no address or port, hence the empty server and
    // the port 1521.
    const Read r = readProfile(reg, "old");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.st, QStringLiteral("S1"));
    EXPECT_EQ(r.us, QStringLiteral("jan"));
    EXPECT_EQ(r.pa, QStringLiteral("ha/slo"));
    EXPECT_EQ(r.db, QStringLiteral("baza"));
    EXPECT_EQ(r.se, QString());
    EXPECT_EQ(r.po, QStringLiteral("1521"));
    EXPECT_FALSE(r.net);
}

TEST_F(SettingsProfilesTest, DefaultCopiesAndDeletes)
{
    TProfileList_AtReg reg(file());
    ASSERT_TRUE(reg.SetDefaultProfile());
    ASSERT_TRUE(reg.WriteProfileNET(QStringLiteral("Kasa"), QStringLiteral("K"), QStringLiteral("u"),
                                    QStringLiteral("p"), QStringLiteral("db"), {}, QStringLiteral("1521"), false));
    // Default cannot be made the default from itself, whatever the case of its name.
    EXPECT_FALSE(reg.UstawJakoDomyslny(QStringLiteral("DEFAULT")));
    ASSERT_TRUE(reg.UstawJakoDomyslny(QStringLiteral("Kasa")));
    // Kasa's values now stand under Default, and the earlier Default, with station SERV, has moved
    // to DefaultBakup.
    EXPECT_EQ(reg.GetWorkstationName(QStringLiteral("Default")), QStringLiteral("K"));
    EXPECT_EQ(reg.GetWorkstationName(QStringLiteral("DefaultBakup")), QStringLiteral("SERV"));
    EXPECT_FALSE(reg.CopyProfile(QStringLiteral("Kasa"), QStringLiteral("Default")));
    EXPECT_TRUE(reg.CopyProfile(QStringLiteral("Kasa"), QStringLiteral("Kasa2")));
    EXPECT_TRUE(reg.ChangeStationName(QStringLiteral("Kasa2"), QStringLiteral("K2")));
    EXPECT_EQ(reg.GetWorkstationName(QStringLiteral("Kasa2")), QStringLiteral("K2"));
    // Deleting leaves a key of the same name under deletedKey().
    reg.DelProfil(QStringLiteral("Kasa2"));
    EXPECT_FALSE(reg.ProfileExist(QStringLiteral("Kasa2")));
    EXPECT_TRUE(settings().keyExists(TProfileList_AtReg::deletedKey() + QStringLiteral("Kasa2")));
    EXPECT_EQ(TProfileList_AtReg::GetCheckProfileParam({}, {QStringLiteral("-profile=K9")}), QStringLiteral("K9"));
    // A switch spelled otherwise is ignored and the answer is Default.
    EXPECT_EQ(TProfileList_AtReg::GetCheckProfileParam({}, {QStringLiteral("-PROFIL=K9")}), QStringLiteral("Default"));
    reg.SaveOraVerInfo(QStringLiteral("15.0"));
    EXPECT_EQ(reg.LoadOraVerInfo(), QStringLiteral("15.0"));
}
