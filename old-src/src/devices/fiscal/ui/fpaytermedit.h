#pragma once

// "Edycja terminala płatniczego": one terminal assignment. Fill it with
// Wypelnij, show it, and read the assignment back with Konfiguracja. OK
// accepts any input; a worker number that is not a number reads as 0.

#include "devices/fiscal/payterm/paytermmulticonfiguration.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vask::devices {

class TfrmPayTermEdit : public QDialog
{
public:
    explicit TfrmPayTermEdit(QWidget *parent = nullptr);

    // The boxes' items, then the controls from 's'; a workstation or form
    // not in its list selects the first item.
    void Wypelnij(const QList<TPayTermItem> &workstations, const QList<TPayTermItem> &forms,
                  const TPayTerminalSettings &s);
    // The assignment as edited; ID as given to Wypelnij.
    TPayTerminalSettings Konfiguracja() const;

    QComboBox *cbStanowisko = nullptr;
    QComboBox *cbFormaPlatnosci = nullptr;
    QLineEdit *edNazwa = nullptr;
    QLineEdit *edWorkerID = nullptr;
    QCheckBox *chbAktywny = nullptr;
    QCheckBox *chbUniewaznienie = nullptr;
    QCheckBox *chbUzyjNazwy = nullptr;
    QCheckBox *chbBezDrukarki = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint32 m_id = 0;
};

// The look the terminal windows share: Arial, large controls, flat
// coloured buttons.
void UstawWygladTerminali(QWidget *window);

} // namespace vask::devices
