#pragma once

// "Raport paliw w 15st C": the range of daily reports and "&Drukuj" (the
// printer), "Drukuj na &Ekran" (the preview), "&Zamknij".

#include "core/ui/vxlform.h"

#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QPushButton;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TRapPal15CDM;

class TfrmRapPal15C : public TfVxlForm
{
    Q_OBJECT

public:
    TfrmRapPal15C(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent = nullptr);

    // Prints through a data module of its own; an error is shown.
    void Drukuj(bool toPrinter);
    // The data module of the next print may be adjusted (tests).
    std::function<void(TRapPal15CDM &)> przedWydrukiem;

    QComboBox *lcOdRaportu() const { return m_od; }
    QComboBox *lcDoRaportu() const { return m_do; }

private:
    QSqlDatabase m_db;
    TRegAccess *m_reg;
    QComboBox *m_od, *m_do;
};

void RegisterRapPal15COpeners(ActionOpeners &openers);

} // namespace vask::reports
