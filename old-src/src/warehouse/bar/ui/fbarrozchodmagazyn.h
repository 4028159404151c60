#pragma once

// Takes bar and shop sales off stock by hand, everything sold up to a chosen
// moment. The moment can be chosen only when the global setting
// BarSprzedaz\ZmianaDatyRozchodowywania is on; otherwise it is the time of
// the confirmation.

#include "core/ui/vxlform.h"
#include "core/util/clock.h"
#include "seams/warehouse/dmbarmagazyn.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace vask::warehouse {

class TfBarRozchodMagazyn : public TfVxlForm
{
    Q_OBJECT

public:
    // 'fabryka' makes the stock module of the run (empty: the program-wide
    // one); the dialog binds it to 'db'.
    TfBarRozchodMagazyn(QWidget *parent, const QSqlDatabase &db, bool zmianaDaty, TBarMagazynFactory fabryka = {},
                        const Clock &clock = systemClock());

    // The moment the sales are taken off up to: the chosen date's day plus
    // the chosen time, or now when the moment cannot be changed.
    QDateTime Moment() const;

    QDateEdit *edData = nullptr;
    QTimeEdit *edCzas = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    void Zatwierdz();

    QSqlDatabase m_db;
    bool m_zmianaDaty;
    TBarMagazynFactory m_fabryka;
    const Clock &m_clock;
};

} // namespace vask::warehouse
