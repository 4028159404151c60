#include "core/profiles/profilsupportatreg.h"

#include "core/profiles/secretcipher.h"
#include "platform/machinesettings.h"

#include <QDateTime>

#include <optional>

namespace vask {

namespace {

platform::MachineSettings settingsAt(const QString &file)
{
    return file.isEmpty() ? platform::MachineSettings() : platform::MachineSettings(file);
}

QString normalised(const QString &name)
{
    const QString n = name.trimmed();
    return n.isEmpty() ? QStringLiteral("Default") : n;
}

} // namespace

TProfileList_AtReg::TProfileList_AtReg(const QString &settingsFile) : m_file(settingsFile)
{
    ReadAllProfiles();
}

void TProfileList_AtReg::ReadAllProfiles()
{
    ProfList = settingsAt(m_file).subKeys(profilesKey());
}

QString TProfileList_AtReg::GetProfileName(int index) const
{
    return index >= 0 && index < ProfList.size() ? ProfList.at(index) : QString();
}

QString TProfileList_AtReg::findListed(const QString &name) const
{
    const QString n = name.trimmed();
    for (const QString &p : ProfList)
        if (QString::compare(p.trimmed(), n, Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

QString TProfileList_AtReg::keyOf(const QString &name) const
{
    // Registry keys are found without regard to case.
    const QString listed = findListed(name);
    return profilesKey() + (listed.isEmpty() ? name.trimmed() : listed);
}

int TProfileList_AtReg::GetProfileVer(const QString &aProfile) const
{
    const auto s = settingsAt(m_file);
    const QString key = keyOf(normalised(aProfile));
    if (!s.keyExists(key))
        return 1;
    if (s.valueExists(key, QStringLiteral("param4"))) {
        bool ok = false;
        const int v = DeSzyfr(s.readString(key, QStringLiteral("param4"))).toInt(&ok);
        return ok ? v : 2;
    }
    return s.valueExists(key, QStringLiteral("param0")) || s.valueExists(key, QStringLiteral("param3")) ? 2 : 1;
}

bool TProfileList_AtReg::ReadProfile(const QString &aProfile, QString &stationName, QString &connectStr) const
{
    stationName.clear();
    connectStr.clear();
    const QString listed = findListed(aProfile);
    if (listed.isEmpty())
        return false;
    const auto s = settingsAt(m_file);
    const QString key = profilesKey() + listed;
    if (!s.keyExists(key))
        return false;
    stationName = s.readString(key, QStringLiteral("stationName")).trimmed();
    connectStr = s.readString(key, QStringLiteral("DBConnectStr")).trimmed();
    return true;
}

bool TProfileList_AtReg::GetDefaultProfile(QString &stationName, QString &connectStr) const
{
    return ReadProfile(QStringLiteral("Default"), stationName, connectStr);
}

bool TProfileList_AtReg::ReadProfileNET(const QString &aProfile, QString &StationName, QString &User,
                                        QString &Pass, QString &DBname, QString &Serwer, QString &port,
                                        bool &NetON)
{
    StationName = QStringLiteral("Default");
    User = QStringLiteral("vask");
    Pass = LegacyDefaultPassword();
    DBname = QStringLiteral("vask");
    Serwer = QStringLiteral("127.0.0.1");
    port = QStringLiteral("1521");
    NetON = false;
    const QString name = normalised(aProfile);
    if (GetProfileVer(name) == 1) {
        QString cs;
        const bool ok = ReadProfile(name, StationName, cs);
        const qsizetype slash = cs.indexOf(QLatin1Char('/'));
        const qsizetype at = cs.indexOf(QLatin1Char('@'));
        User = slash >= 0 ? cs.left(slash) : cs;
        Pass = slash >= 0 ? (at > slash ? cs.mid(slash + 1, at - slash - 1) : cs.mid(slash + 1)) : QString();
        DBname = at >= 0 ? cs.mid(at + 1) : QString();
        Serwer.clear();
        port = QStringLiteral("1521");
        NetON = false;
        return ok;
    }
    const QString listed = findListed(name);
    if (listed.isEmpty())
        return false;
    const auto s = settingsAt(m_file);
    const QString key = profilesKey() + listed;
    StationName = DeSzyfr(s.readString(key, QStringLiteral("param0")));
    const QString db = s.readString(key, QStringLiteral("param3"));
    DBname = db.isEmpty() ? QStringLiteral("vask") : DeSzyfr(db);
    port = s.readString(key, QStringLiteral("Port"));
    Serwer = s.readString(key, QStringLiteral("Serwer"));
    NetON = s.readInteger(key, QStringLiteral("NET"), 0) != 0;
    User = DeSzyfr(s.readString(key, QStringLiteral("param1")));
    if (User.isEmpty())
        User = QStringLiteral("vask");
    Pass = DeSzyfr(s.readString(key, QStringLiteral("param2")));
    if (Pass.isEmpty())
        Pass = AdminDefaultPassword();
    // A backup that was never written reads as empty: the standard password.
    QString expected = DeSzyfr(s.readString(backupKey() + listed, QStringLiteral("paramX")));
    if (expected.isEmpty())
        expected = AdminDefaultPassword();
    if (expected == Pass)
        return true;
    Pass = wrongPasswordText();
    return false;
}

bool TProfileList_AtReg::ReadProfileNET2(const QString &aProfile, TRecVaskProfile &r)
{
    r = {};
    return ReadProfileNET(aProfile, r.StationName, r.DBUserName, r.DBPassword, r.DBname, r.DBSerwer, r.DBPort,
                          r.DBNetON);
}

bool TProfileList_AtReg::WriteProfile(const QString &aProfile, const QString &stationName,
                                      const QString &ConnectshortString)
{
    auto s = settingsAt(m_file);
    const QString key = profilesKey() + normalised(aProfile);
    const QString version = Szyfr(QStringLiteral("1"));
    const bool ok = !version.isEmpty() && s.writeString(key, QStringLiteral("stationName"), stationName.trimmed())
        && s.writeString(key, QStringLiteral("DBConnectStr"), ConnectshortString.trimmed())
        && s.writeString(key, QStringLiteral("param4"), version);
    ReadAllProfiles();
    return ok;
}

bool TProfileList_AtReg::WriteProfileNET(const QString &aProfile, const QString &stationName, const QString &User,
                                         const QString &Pass, const QString &DBname, const QString &serwer,
                                         const QString &port, bool NetON)
{
    QString user = User.trimmed();
    if (QString::compare(user, QStringLiteral("vask"), Qt::CaseInsensitive) == 0)
        user.clear();
    QString pass = Pass.trimmed();
    if (QString::compare(pass, AdminDefaultPassword(), Qt::CaseInsensitive) == 0)
        pass.clear();
    const QString name = normalised(aProfile);
    const QString values[] = {Szyfr(stationName), Szyfr(DBname), Szyfr(user), Szyfr(pass), Szyfr(QStringLiteral("2")),
                              Szyfr(pass)};
    for (const QString &v : values)
        if (v.isEmpty()) {
            // Refused rather than stored in a form that would not read back.
            SetErrorMsg(QStringLiteral("Nie można zaszyfrować wartości profilu ") + name);
            return false;
        }
    auto s = settingsAt(m_file);
    const QString key = profilesKey() + name;
    bool ok = s.writeString(key, QStringLiteral("param0"), values[0])
        && s.writeString(key, QStringLiteral("param3"), values[1])
        && s.writeString(key, QStringLiteral("param1"), values[2])
        && s.writeString(key, QStringLiteral("param2"), values[3])
        && s.writeString(key, QStringLiteral("param4"), values[4])
        && s.writeString(key, QStringLiteral("Port"), port.trimmed())
        && s.writeString(key, QStringLiteral("Serwer"), serwer.trimmed())
        && s.writeInteger(key, QStringLiteral("NET"), NetON ? 1 : 0);
    if (ok)
        s.writeString(backupKey() + name, QStringLiteral("paramX"), values[5]);
    ReadAllProfiles();
    return ok;
}

bool TProfileList_AtReg::WriteProfileNET2(const QString &aProfile, const TRecVaskProfile &r)
{
    return WriteProfileNET(aProfile, r.StationName, r.DBUserName, r.DBPassword, r.DBname, r.DBSerwer, r.DBPort,
                           r.DBNetON);
}

bool TProfileList_AtReg::SetDefaultProfile()
{
    return WriteProfileNET(QStringLiteral("Default"), QStringLiteral("SERV"), QStringLiteral("vask"),
                           LegacyDefaultPassword(), QStringLiteral("vask"), QStringLiteral("127.0.0.1"),
                           QStringLiteral("1521"), false);
}

bool TProfileList_AtReg::UstawJakoDomyslny(const QString &aProfile)
{
    const QString name = aProfile.trimmed();
    if (QString::compare(name, QStringLiteral("Default"), Qt::CaseInsensitive) == 0)
        return false;
    auto copy = [this](const QString &from, const QString &to) -> std::optional<bool> {
        TRecVaskProfile r;
        if (!ReadProfileNET2(from, r))
            return std::nullopt;
        if (GetProfileVer(from) == 1)
            return WriteProfile(to, r.StationName, GetConnectionStr(from, false));
        return WriteProfileNET2(to, r);
    };
    if (name != QLatin1String("DefaultBakup"))
        copy(QStringLiteral("Default"), QStringLiteral("DefaultBakup"));
    return copy(name, QStringLiteral("Default")).value_or(false);
}

bool TProfileList_AtReg::CopyProfile(const QString &FromProfile, const QString &ToProfile)
{
    const QString from = FromProfile.trimmed();
    const QString to = ToProfile.trimmed();
    if (to == QLatin1String("Default") || to == QLatin1String("DefaultBakup") || from.isEmpty() || to.isEmpty()
        || ProfileExist(to))
        return false;
    TRecVaskProfile r;
    if (!ReadProfileNET2(from, r))
        return false;
    return WriteProfileNET2(to, r);
}

bool TProfileList_AtReg::ChangeStationName(const QString &aProfile, const QString &NewStationName)
{
    const QString name = normalised(aProfile);
    auto s = settingsAt(m_file);
    const QString key = keyOf(name);
    if (!s.keyExists(key))
        return false;
    if (GetProfileVer(name) == 2) {
        const QString c = Szyfr(NewStationName);
        return !c.isEmpty() && s.writeString(key, QStringLiteral("param0"), c);
    }
    return s.writeString(key, QStringLiteral("stationName"), NewStationName.trimmed());
}

void TProfileList_AtReg::DelProfil(const QString &aProfile)
{
    const QString name = normalised(aProfile);
    auto s = settingsAt(m_file);
    // A settings file cannot hold an empty key: the marker carries the moment.
    s.writeString(deletedKey() + name, QStringLiteral("Skasowano"),
                  QDateTime::currentDateTime().toString(Qt::ISODate));
    s.deleteKey(keyOf(name));
    ReadAllProfiles();
}

bool TProfileList_AtReg::ProfileExist(const QString &aProfile) const
{
    return settingsAt(m_file).keyExists(keyOf(aProfile));
}

bool TProfileList_AtReg::GetpropertyNET(const QString &aProfile) const
{
    const QString listed = findListed(normalised(aProfile));
    return !listed.isEmpty() && settingsAt(m_file).readInteger(profilesKey() + listed, QStringLiteral("NET"), 0) != 0;
}

QString TProfileList_AtReg::GetWorkstationName(const QString &aProfile) const
{
    const QString listed = findListed(normalised(aProfile));
    return listed.isEmpty() ? QString()
                            : DeSzyfr(settingsAt(m_file).readString(profilesKey() + listed, QStringLiteral("param0")));
}

QString TProfileList_AtReg::GetPassNET(const QString &aProfile) const
{
    const QString listed = findListed(normalised(aProfile));
    if (listed.isEmpty())
        return {};
    const QString p = DeSzyfr(settingsAt(m_file).readString(profilesKey() + listed, QStringLiteral("param2")));
    return p.isEmpty() ? AdminDefaultPassword() : p;
}

QString TProfileList_AtReg::ReadModifyDateTime(const QString &aProfile) const
{
    const auto s = settingsAt(m_file);
    const QString key = keyOf(normalised(aProfile));
    return s.keyExists(key) ? DeSzyfrDate(s.readString(key, QStringLiteral("param0"))) : QString();
}

QString TProfileList_AtReg::GetConnectionStr(const QString &aProfile, bool OnlyInStandardStyle)
{
    FErrorMsg.clear();
    TRecVaskProfile r;
    ReadProfileNET2(normalised(aProfile), r);
    const QString head = r.DBUserName + QLatin1Char('/') + r.DBPassword + QLatin1Char('@');
    if (!OnlyInStandardStyle && r.DBNetON)
        return head + r.DBSerwer + QLatin1Char(':') + r.DBPort + QLatin1Char(':') + r.DBname;
    return head + r.DBname;
}

QString TProfileList_AtReg::GetConnectionStrAs(const QString &FromProfile, const QString &ToUser,
                                               const QString &Pass, bool OnlyInStandardStyle)
{
    FErrorMsg.clear();
    TRecVaskProfile r;
    ReadProfileNET2(normalised(FromProfile), r);
    const QString head = ToUser.trimmed() + QLatin1Char('/') + Pass.trimmed() + QLatin1Char('@');
    if (!OnlyInStandardStyle && r.DBNetON)
        return head + r.DBSerwer + QLatin1Char(':') + r.DBPort + QLatin1Char(':') + r.DBname;
    return head + r.DBname;
}

QString TProfileList_AtReg::GetConnectionStrUserPass(const QString &aProfile)
{
    TRecVaskProfile r;
    if (ReadProfileNET2(aProfile, r))
        return r.DBUserName + QLatin1Char('/') + r.DBPassword;
    // No built-in account stands in for a profile that does not read.
    SetErrorMsg(QStringLiteral("Nie można odczytać profilu: ") + normalised(aProfile));
    return {};
}

QString TProfileList_AtReg::GetCheckProfileParam(const QString &domyslnyProfil, const QStringList &arguments)
{
    QString result = domyslnyProfil.isEmpty() ? QStringLiteral("Default") : domyslnyProfil;
    for (const QString &a : arguments) {
        const QString up = a.toUpper();
        if (up.left(3) == QLatin1String("-P="))
            return a.mid(3);
        if (up.left(9) == QLatin1String("-PROFILE="))
            return a.mid(9);
    }
    return result;
}

QString TProfileList_AtReg::LoadOraVerInfo() const
{
    return settingsAt(m_file).readString(profilesKey(), QStringLiteral("WersjaOracle"));
}

void TProfileList_AtReg::SaveOraVerInfo(const QString &VerInfo)
{
    settingsAt(m_file).writeString(profilesKey(), QStringLiteral("WersjaOracle"), VerInfo);
}

} // namespace vask
