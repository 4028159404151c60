#pragma once

// "Raport wyrobów akcyzowych zwolnionych z akcyzy": the period, the fuel and
// the place of receipt (kept in Dokumenty\AkcyzaMiejsceOdbioru), "&Drukuj"
// to the preview.

#include "core/ui/vxlform.h"
#include "reports/cash/rapakcyza.h"

#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TFRapAkcyza : public TfVxlForm
{
    Q_OBJECT

public:
    TFRapAkcyza(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent = nullptr);

    TParametryRapAkcyza Parametry() const;
    // Stores the place and shows the register; an error is shown.
    void Drukuj();
    std::function<bool(TVxlReport &)> podglad;

    QComboBox *lcPaliwo() const { return m_paliwo; }
    QLineEdit *edMiejsceOdbioru() const { return m_miejsce; }

private:
    QSqlDatabase m_db;
    TRegAccess *m_reg;
    QDateEdit *m_odD, *m_doD;
    QTimeEdit *m_odT, *m_doT;
    QComboBox *m_paliwo;
    QLineEdit *m_miejsce;
};

void RegisterRapAkcyzaOpeners(ActionOpeners &openers);

} // namespace vask::reports
