#pragma once

#include "core/profiles/profilsupport.h"

#include <QString>
#include <QStringList>

namespace vask {

// The older store of connection profiles, in the machine settings file (the
// registry substitute): "\Software\Velox\Vask\Profiles\<name>". Generation 1
// keeps a station name and a whole "user/password@database" text in clear;
// generation 2 keeps each parameter (station, user, password and database
// enciphered, server and port in clear) and a second copy of the password under
// "\Software\winvaskbak\Vask\Profiles\<name>". The file-based list reads it once,
// to convert an older installation.
class TProfileList_AtReg
{
public:
    // 'settingsFile' empty: the machine's own file.
    explicit TProfileList_AtReg(const QString &settingsFile = {});

    QString ErrorMsg() const { return FErrorMsg; }
    void SetErrorMsg(const QString &msg) { FErrorMsg = msg.left(255); }
    const QStringList &PList() const { return ProfList; }

    void ReadAllProfiles();
    int PCount() const { return int(ProfList.size()); }
    QString GetProfileName(int index) const;
    int GetProfileVer(const QString &aProfile) const;
    bool ReadProfile(const QString &aProfile, QString &stationName, QString &connectStr) const;
    bool GetDefaultProfile(QString &stationName, QString &connectStr) const;
    bool ReadProfileNET(const QString &aProfile, QString &StationName, QString &User, QString &Pass,
                        QString &DBname, QString &Serwer, QString &port, bool &NetON);
    bool ReadProfileNET2(const QString &aProfile, TRecVaskProfile &RecProfile);
    bool WriteProfile(const QString &aProfile, const QString &stationName, const QString &ConnectshortString);
    bool WriteProfileNET(const QString &aProfile, const QString &stationName, const QString &User,
                         const QString &Pass, const QString &DBname, const QString &serwer, const QString &port,
                         bool NetON);
    bool WriteProfileNET2(const QString &aProfile, const TRecVaskProfile &RecProfile);
    bool SetDefaultProfile();
    bool UstawJakoDomyslny(const QString &aProfile);
    bool CopyProfile(const QString &FromProfile, const QString &ToProfile);
    bool ChangeStationName(const QString &aProfile, const QString &NewStationName);
    void DelProfil(const QString &aProfile);
    bool ProfileExist(const QString &aProfile) const;
    bool GetpropertyNET(const QString &aProfile) const;
    QString GetWorkstationName(const QString &aProfile) const;
    QString GetPassNET(const QString &aProfile) const;
    QString ReadModifyDateTime(const QString &aProfile) const;
    QString GetConnectionStr(const QString &aProfile, bool OnlyInStandardStyle);
    QString GetConnectionStrAs(const QString &FromProfile, const QString &ToUser, const QString &Pass,
                               bool OnlyInStandardStyle);
    QString GetConnectionStrUserPass(const QString &aProfile);
    static QString GetCheckProfileParam(const QString &domyslnyProfil, const QStringList &arguments);
    QString LoadOraVerInfo() const;
    void SaveOraVerInfo(const QString &VerInfo);
    bool MakeConversion() { return true; }

    // The text a read answers in place of a password that does not match its backup.
    static QString wrongPasswordText() { return QStringLiteral("błędne hasło lub uszkodzony klucz"); }

    static QString profilesKey() { return QStringLiteral("\\Software\\Velox\\Vask\\Profiles\\"); }
    static QString backupKey() { return QStringLiteral("\\Software\\winvaskbak\\Vask\\Profiles\\"); }
    static QString deletedKey() { return QStringLiteral("\\Software\\Velox\\Vask\\delProfiles\\"); }

private:
    QString findListed(const QString &name) const;
    QString keyOf(const QString &name) const;
    QString FErrorMsg;
    QStringList ProfList;
    QString m_file;
};

} // namespace vask
