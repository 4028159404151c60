#pragma once

// "Edycja rabatów dla RozoRerarorua": the terminal's discount per fuel, edited
// with an up-down control and F2, and its weekdays. A modal dialog over
// TRabatyRozoReraroru.

#include "discounts/terminal/rabatyrozo.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::discounts {

class TTankKonfiguracjaRabatow : public QDialog
{
    Q_OBJECT

public:
    TTankKonfiguracjaRabatow(TRabatyRozoReraroru &logika, QWidget *parent = nullptr);

    void acZmienRabatExecute(); // F2
    void ZapiszZmiany();
    void reject() override;

    QTableWidget *dbgPaliwa = nullptr;
    QLineEdit *edRabat = nullptr;
    QSpinBox *udRabat = nullptr;
    std::array<QCheckBox *, 7> cbDni{};
    QPushButton *bZapisz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void WypelnijSiatke();
    void PokazEdycje();

    TRabatyRozoReraroru &m_logika;
    bool m_zdarzenia = true;
    int m_pozycja = 0;
};

// Creates the dialog, shows it modally and frees it.
void PokazRabatyRozoReraroru(QSqlDatabase session, QWidget *parent);
// Registers the opener of the terminal menu's "Rabaty" (acTankRabaty).
void RegisterRabatyRozoOpeners(ActionOpeners &openers);

} // namespace vask::discounts
