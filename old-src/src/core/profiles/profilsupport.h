#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vask {

// The connection parameters of one profile.
struct TRecVaskProfile
{
    QString StationName;
    QString DBUserName;
    QString DBPassword;
    QString DBname;   // database name; with DBNetON off, a database of the local station cluster
    QString DBSerwer; // server host for a direct connection
    QString DBPort;   // server port for a direct connection, as text
    bool DBNetON = false;
};

enum class TConnectStringInStandardStyle { issNo = 0, issYes = 1, issNoWithoutDatabaseName = 2 };

// The deployment passwords of the standard profiles. They are settings of the
// machine settings file (key "\Software\Velox\Vask\DefaultPasswords", values
// "Admin", "Centrala", "Legacy", each enciphered with Szyfr); a value that is
// not set gives the shipped one.
QString AdminDefaultPassword();
QString CentralaDefaultPassword();
QString LegacyDefaultPassword();
inline constexpr const char *kDefaultPasswordsKey = "\\Software\\Velox\\Vask\\DefaultPasswords";

// The profile name with everything removed that is not an ASCII letter or digit
// or one of ĄĆĘŁŃÓŻąćęłńóż; at most 255 characters. It is the file name's stem.
QString KeepProfileNameChars(const QString &name);

// The connection profiles: one file "<name>.VaskProfil" per profile in the
// folder "Profile" of the program folder (<install root>/ap/), 12 CR LF lines,
// the fields that are read back enciphered. No operation raises; errors are
// appended to ErrorMsg (each after a CR LF) and logged to "vaskProfil_.log".
class TProfileList
{
public:
    struct Options
    {
        QString appDir;          // the program folder; empty: <install root>/ap/
        QString appName;         // the program file's name; empty: this process's
        QStringList arguments;   // the command line without the program
        bool useProcessArguments = true;
        QString machineSettings; // the registry substitute for the conversion; empty: the machine's
    };

    TProfileList();
    explicit TProfileList(const Options &options);

    QString ErrorMsg() const { return FErrorMsg; }
    void SetErrorMsg(const QString &msg) { FErrorMsg = msg; }
    QString ProfileFolder() const { return DomyslnyKatalogProfili; }
    QString LastProfileFileName() const { return LastFileName; }

    void UstawDomyslnyKatalogProfili();
    QString Szyfr(const QString &str) const;
    QString DeSzyfr(const QString &szyfrStr) const;
    QString DeSzyfrDate(const QString &szyfrStr) const;

    void ReadAllProfiles();
    bool ReadProfileNET(const QString &aProfile, QString &StationName, QString &User, QString &Pass,
                        QString &DBname, QString &Serwer, QString &port, bool &NetON);
    bool ReadProfileNET2(const QString &aProfile, TRecVaskProfile &RecProfile);
    bool WriteProfileNET(const QString &aProfile, const QString &StationName, const QString &User,
                         const QString &Pass, const QString &DBname, const QString &Serwer,
                         const QString &port, bool NetON);
    bool WriteProfileNET2(const QString &aProfile, const TRecVaskProfile &RecProfile);
    bool ChangeStationName(const QString &aProfile, const QString &NewStationName);
    bool CopyProfile(const QString &FromProfile, const QString &ToProfile);
    int PCount() const { return int(ProfList.size()); }
    QString GetProfileName(int index) const;
    void MakeConversion();
    bool GetpropertyNET(const QString &aProfile);
    int GetProfileVer(const QString &) const { return 3; }
    QString GetWorkstationName(const QString &aProfile);
    QString GetConnectionStr(const QString &aProfile, TConnectStringInStandardStyle InStandardStyle);
    QString GetConnectionStrAs(const QString &FromProfile, const QString &ToUser, const QString &Pass,
                               bool OnlyInStandardStyle);
    QString GetConnectionStrUserPass(const QString &aProfile);
    static QString GetFormatedAdres(const QString &DBAliasName, const QString &DBServer,
                                    const QString &DBPort, bool Direct);
    static QString GetFormatedAdres2(const QString &DBAliasName, const QString &DBServer,
                                     const QString &DBPort, bool Direct);
    QString GeLangCode();
    bool ProfileExist(const QString &aProfile);
    void DelProfil(const QString &aProfile);
    bool UstawJakoDomyslny(const QString &aProfile);
    QString GetCheckProfileParam(const QString &domyslnyProfil);
    bool GetRunWithProfile() const;

    // The text that stands in for the password of a profile that cannot be read.
    static QString placeholderPassword();

private:
    void LogProfile(const QString &text) const;
    static bool SameProfileName(const QString &a, const QString &b);
    static QString ProfileNameOrDefault(const QString &name);
    QString ProfileFileName(const QString &name);
    void appendError(const QString &text) { FErrorMsg += QStringLiteral("\r\n") + text; }

    QString FErrorMsg;
    QStringList ProfList;
    QString Aplikacja;
    QString DomyslnyKatalogAplikacji;
    QString DomyslnyKatalogProfili;
    QString LastFileName;
    Options m_options;
};

// The process-wide list, made on first use. Tests may replace it.
TProfileList *ProfileListGlobal();
void SetProfileListGlobal(std::unique_ptr<TProfileList> list);
bool EnsureProfileList();

// What the shell and the other connections read from a profile.
struct TProfileValues
{
    QString ProfileName;
    QString StationName;
    QString DBname;
    QString User;
    QString Pass;
    QString Serwer;
    QString port;
    bool NetON = false;
    bool ok = false; // the profile was read
};

// The profile chosen on the command line ("-P=", "-PROFIL=", "-PROFILE="), else "Default".
TProfileValues ReadDefaultProfile();
// The profile 'name' of 'list' as it stands; a missing one is not written.
TProfileValues ReadProfileValues(TProfileList &list, const QString &name);
// As ReadDefaultProfile with "Centrala"; a missing profile is first written with
// the head-office defaults.
TProfileValues ReadCentralaProfile();
TProfileValues ReadHurtPalProfile();
TProfileValues ReadNamedProfile(const QString &profileName);

// Serial numbers of the machine for the workstation inventory; empty when the
// system does not tell them.
QString GetBiosSerialNumber();
QString GetDiskSerialNumber();

} // namespace vask
