#pragma once

#include "core/ui/vxlform.h"

#include <QTime>

class QLabel;
class QPushButton;
class QTimeEdit;

namespace vask::devices {

// The printer clock's new time of day ("Zmiana czasu").
class TfFiskCzas : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfFiskCzas(QWidget *parent = nullptr);

    // "Aktualny czas na drukarce fiskalnej: hh:mm" and the picker preset to it.
    void SetCzasDrukarki(const QTime &time);
    // The picker's font: 14 points for the fiscal module's mode.
    void SetDuzaCzcionka(bool on);
    QTime Czas() const;

    QLabel *lAktualny = nullptr;
    QLabel *lCzas = nullptr;
    QTimeEdit *tmCzas = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

} // namespace vask::devices
