#pragma once

// The base of the data modules that work on the head-office database through
// a session of their own. It finds a working head-office profile among
// "Centrala", "Centrala1", "Centrala2" and "Centrala3", the one that worked
// last (remembered per machine) first. The profiles hold the credentials;
// nothing here knows or logs any.

#include "db/session/mainodac.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vask {
class TProfileList;
}

namespace vask::headoffice {

// The remembered suffix cannot be read or written.
class EHpRejestr : public std::runtime_error
{
public:
    explicit EHpRejestr(const QString &msg) : std::runtime_error(msg.toStdString()) {}
};

struct HpSrodowisko
{
    TProfileList *profile = nullptr; // null: the program's list
    QString ustawieniaMaszyny;       // the machine settings file; empty: the machine's
    int limitPolaczeniaSek = 3;      // a dead head office must not hold the caller long
    db::LocalServerAddress serwerLokalny; // where profiles without a direct connection go
};

class ThpDataModule
{
public:
    explicit ThpDataModule(HpSrodowisko env = {});
    virtual ~ThpDataModule();
    ThpDataModule(const ThpDataModule &) = delete;
    ThpDataModule &operator=(const ThpDataModule &) = delete;

    static QString KluczProfili() { return QStringLiteral("\\Software\\Velox\\Vask\\Profiles\\"); }
    static QString WartoscOstatniego() { return QStringLiteral("LastCentProf"); }

    // Connects the head-office session; a failure says nothing (ask
    // IsConnectedToCentrala). Raises EHpRejestr when the remembered suffix
    // cannot be written.
    void ConnectToCentrala();
    bool IsConnectedToCentrala() const;
    void DisconnectFromCentrala();
    // No program-wide head-office module exists in this program.
    static bool DBConnected() { return false; }

    QSqlDatabase SessionDB() const { return FSessionDB; }
    void SetSessionDB(const QSqlDatabase &session) { FSessionDB = session; }

    QSqlDatabase OraSessionCentrala;
    QString StationNameCentrala;
    // The profiles the last ConnectToCentrala tried, in order.
    QStringList Proby;

private:
    bool sprobuj(const QString &profil);

    HpSrodowisko m_env;
    QSqlDatabase FSessionDB;
    QString m_nazwa; // the connection name, one per module
};

} // namespace vask::headoffice
