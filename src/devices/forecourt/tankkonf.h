#pragma once

// The configuration of the self-service fuel terminal as the back office
// uses it: the weekdays on which its fuel discounts apply and the mark that
// makes the terminal reload its configuration. It lives in the settings of
// the terminal's workstation (\WORKSTATIONS\<name>).
//
// One shared object for the terminal workstation in use: UtworzTankKonf
// makes it once; ZwolnijTankKonf frees it, so that the next UtworzTankKonf
// makes it for the workstation set in the meantime.

#include "core/settings/sessionprovider.h"

#include <QString>

#include <memory>

namespace vask::forecourt {

class TTankKonf
{
public:
    explicit TTankKonf(QString stanowisko, std::shared_ptr<SessionProvider> session = MainSettingsSession());

    const QString &Stanowisko() const { return m_stanowisko; }
    // Day 1 Monday to 7 Sunday: ROZORERARORU\CenyPaliw RabatDzien_<day>,
    // true when missing.
    bool GetRabatDzien(int dzien) const;
    bool SetRabatDzien(int dzien, bool value);
    // ViduvoriKonfig\Inne BylaZmianaKonf: the terminal reloads its configuration.
    bool SetKonfIsChanged(bool value);

private:
    QString m_stanowisko;
    std::shared_ptr<SessionProvider> m_session;
};

// The terminal workstation whose configuration is in use ("SERV" unless set).
QString StanowiskoRozoReraroru();
void SetStanowiskoRozoReraroru(const QString &name);

// Makes the shared object for the workstation in use when there is none;
// true when it exists.
bool UtworzTankKonf();
TTankKonf *TankKonf();
void ZwolnijTankKonf();

} // namespace vask::forecourt
