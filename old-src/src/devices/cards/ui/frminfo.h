#pragma once

// The small stay-on-top window in which the cashier follows a fleet card's
// reading; every message stays readable for at least a second (on the
// window's clock, serving window messages meanwhile).

#include "core/ui/vxlform.h"
#include "core/util/clock.h"
#include "devices/cards/odczytkarty.h"
#include "devices/cards/vxlflotaklient.h"

class QLabel;

namespace vask::devices {

class TfrmInfo : public TfVxlForm, public IOknoInfo
{
    Q_OBJECT

public:
    explicit TfrmInfo(const Clock &clock = systemClock(), QWidget *parent = nullptr);

    // Sets the text, shows the window in front, then waits a second.
    void SetInfo(const QString &info) override;
    QString Info() const;

    QLabel *plnInfo = nullptr;

private:
    const Clock &m_clock;
};

// The program's fleet-card reading on the workstation's reader: the number
// and PIN, or none (a failure is shown to the user).
std::optional<TOdczytKartyFloty> OdczytajKarteFlotyStanowiska();

} // namespace vask::devices
