#pragma once

// "Szczegółowe zestawienie RW": the period, one criterion kind with its
// picked customer, department, vehicle, driver or make, four sort levels
// (pairwise different) and the user's saved choice. "Zbiorcze zestawienie
// RW" (or WZ): the same criterion, the vehicle and article orders.

#include "reports/stock/rwsz.h"
#include "reports/stock/rwzb.h"
#include "reports/stock/ui/fkryteriumrw.h"

#include <array>

class QComboBox;

namespace vask {
class ActionOpeners;
}

namespace vask::reports {

class TFRapRWSz : public TFKryteriumRW
{
    Q_OBJECT

public:
    // uzytkownik: the user's settings (null: nothing saved or read).
    TFRapRWSz(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent = nullptr);

    std::array<QComboBox *, 4> cbSort{};
    // "Drukuj do Excel": the detail lines into the spreadsheet listing.
    QAction *acExcel = nullptr;

    const TPSRWSZ &PrnSource() const { return m_p; }

    virtual void WczytajUstawienia();
    virtual void ZapiszUstawienia();

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPSRWSZ m_p;
};

class TFRapRWZb : public TFKryteriumRW
{
    Q_OBJECT

public:
    TFRapRWZb(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent = nullptr);

    QComboBox *cbSortPojazd = nullptr;
    QComboBox *cbSortPozTow = nullptr;

    bool DlaWZ() const { return m_dlaWZ; }
    // The WZ variant: its caption and job name.
    void SetDlaWZ(bool on);
    const TPSRWZb &PrnSource() const { return m_p; }

    virtual void WczytajUstawienia();
    virtual void ZapiszUstawienia();

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    bool m_dlaWZ = false;
    TPSRWZb m_p;
};

// acRWSZ, acRWZb and acRapWZZbZuzycie (the WZ variant) as MDI children.
void RegisterRapRWSZOpener(ActionOpeners &openers);

} // namespace vask::reports
