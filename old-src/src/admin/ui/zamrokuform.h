#pragma once

#include "core/ui/vxlform.h"
#include "core/util/clock.h"

#include <QSqlDatabase>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vask {

class TdmZamRokuWork;

// "Zamknięcie roku": the cut-off date, the chunk size and the rows removed
// by each step of the stocktaking clean-up as it runs. "Wykonaj" asks first;
// "Przerwij" stops after the chunk in hand, and a later run goes on from there.
class TfZamRoku : public TfVxlForm
{
    Q_OBJECT
public:
    TfZamRoku(QSqlDatabase db, const Clock &clock = systemClock(), QWidget *parent = nullptr);
    ~TfZamRoku() override;

    QDateEdit *deData = nullptr;
    QSpinBox *sePorcja = nullptr;
    QLabel *lKrok[4] = {};
    QPushButton *bWykonaj = nullptr;
    QPushButton *bZamknij = nullptr;

    // Runs both parts of the clean-up with the values shown; true when it
    // finished (not refused, failed or stopped).
    bool Wykonaj();

protected:
    void reject() override;

private:
    bool progress(int step, qint64 removed);

    QSqlDatabase m_db;
    bool m_running = false;
    bool m_stop = false;
};

// Opens the dialog modally on 'db' (the main session outside a transaction)
// for a member of group 1; false when refused.
bool PokazZamkniecieRoku(QWidget *parent, QSqlDatabase db, const Clock &clock = systemClock());

} // namespace vask
