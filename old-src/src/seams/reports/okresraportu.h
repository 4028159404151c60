#pragma once

// The report period of the stock and document reports, as other windows ask
// for it. Until the reports' own period dialog is installed, the default
// chooser gives the default period without a dialog whether asked or not:
// today from 00:00:00.000 to 23:59:59.999 on its clock.

#include "core/util/clock.h"

#include <QDate>
#include <QTime>

namespace vask::reports {

class IWyborOkresu
{
public:
    virtual ~IWyborOkresu() = default;
    // True when a period was chosen; with 'ask' false the default period
    // without a dialog.
    virtual bool WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool ask) = 0;
};

// The default chooser on a clock (the system's when null).
class TDomyslnyOkres : public IWyborOkresu
{
public:
    explicit TDomyslnyOkres(const Clock *clock = nullptr) : m_clock(clock ? clock : &systemClock()) {}
    bool WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool ask) override;

private:
    const Clock *m_clock;
};

// The installed chooser (the default one when none is installed).
IWyborOkresu &WyborOkresu();
// Installs another (not owned) and gives the former back; null restores the default.
IWyborOkresu *SetWyborOkresu(IWyborOkresu *wybor);

bool WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool ask);

} // namespace vask::reports
