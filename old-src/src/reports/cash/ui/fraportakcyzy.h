#pragma once

// "Raport zwolnień z akcyzy": the period in " Parametry raportu " and
// "Generuj" (the preview) / "Zamknij". Stays on top.

#include "core/ui/vxlform.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>

class QDateEdit;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
class TVxlReport;
} // namespace vask

namespace vask::reports {

class TfRaportAkcyzy : public TfVxlForm
{
    Q_OBJECT

public:
    TfRaportAkcyzy(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent = nullptr);

    QDateTime DataOD() const;
    QDateTime DataDO() const;
    // Builds and shows the report ('podglad' in place of the preview when
    // set); an error is shown and the window stays.
    void Generuj();
    std::function<bool(TVxlReport &)> podglad;

    QDateEdit *dtpODD() const { return m_odD; }
    QTimeEdit *dtpODT() const { return m_odT; }

private:
    QSqlDatabase m_db;
    TRegAccess *m_reg;
    QDateEdit *m_odD, *m_doD;
    QTimeEdit *m_odT, *m_doT;
};

void RegisterRaportAkcyzyOpeners(ActionOpeners &openers);

} // namespace vask::reports
