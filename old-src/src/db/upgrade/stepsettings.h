#pragma once

#include "core/util/clock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::db {

// The deployment values that the upgrade steps write as defaults: the
// installation supplies them in the machine settings, key
// "\Software\Velox\Defaults" (values WebServiceHost, MapApiUrl, SmsApiToken,
// WebServiceApiKey, CentralaApiKey); missing values are written empty.
struct InstallationDefaults
{
    QString webServiceHost;  // host of the maker's web service, without port
    QString mapApiUrl;       // HTTPS endpoint of the map service's API
    QString smsApiToken;     // default token of the SMS service
    QString webServiceApiKey;
    QString centralaApiKey;  // default head-office API key

    static InstallationDefaults fromMachineSettings();
};

// The settings the later schema steps write. Each takes the accessors to
// write through; a failing write raises std::runtime_error.
namespace stepsettings {

// Writes 'value' unless the value exists (always = false) or in any case.
void writeBool(TRegAccess &reg, const QString &path, const QString &ident, bool value, bool always);
void writeInteger(TRegAccess &reg, const QString &path, const QString &ident, qint32 value, bool always);
void writeFloat(TRegAccess &reg, const QString &path, const QString &ident, double value, bool always);
void writeString(TRegAccess &reg, const QString &path, const QString &ident, const QString &value, bool always);
void writeDateTime(TRegAccess &reg, const QString &path, const QString &ident, const QDateTime &value, bool always);

// Step to 2.113, after its script; 'global' rooted at \GLOBAL. All overwritten.
void Settings_2112_2113(TRegAccess &global, const InstallationDefaults &defaults);
// Step to 2.114, after its script.
void Settings_2113_2114(TRegAccess &global);
// Steps to 2.125 and 2.126, before their scripts: the global values, then
// those of every workstation of the tree (accessors made by 'localFor'); all
// only where missing.
using LocalRegFactory = std::function<std::unique_ptr<TRegAccess>(const QString &station)>;
void Settings_2124_2125(TRegAccess &global, const LocalRegFactory &localFor, const InstallationDefaults &defaults);
void Settings_2125_2126(TRegAccess &global, const LocalRegFactory &localFor);

} // namespace stepsettings

// The settings part of the last steps, run also at every start of the back
// office: the defaults of KWSKor and CentralaAPIKey, and once the move of the
// workstations' payment-terminal settings into PAYTERMCONFIGURATION (tried
// again at the next run until it succeeds). Raises when a settings write fails.
void AddAndModifyRegisterValues(const QSqlDatabase &db, const InstallationDefaults &defaults,
                                const Clock *clock = nullptr);

} // namespace vask::db
