#pragma once

#include "core/ui/vxleditform.h"

class QLineEdit;
class QSpinBox;

namespace vask {

class TRegAccess;

// "Inwentaryzator": the handheld reader of this workstation (section
// Czytnik): the two loader programs, the port, the four field widths and the
// folder of the programs.
class TFKonfInwentaryzatora : public TFVxlEditForm
{
    Q_OBJECT
public:
    explicit TFKonfInwentaryzatora(TRegAccess &workstation, QWidget *parent = nullptr);

    QLineEdit *eExeWysylania = nullptr;
    QLineEdit *eExePobierania = nullptr;
    QLineEdit *ePort = nullptr;
    QSpinBox *seDlugoscNazwy = nullptr;
    QSpinBox *seDlugoscEAN = nullptr;
    QSpinBox *seDlugoscIlosci = nullptr;
    QSpinBox *seDlugoscCeny = nullptr;
    QLineEdit *eSciezka = nullptr;

public slots:
    void accept() override;

private:
    TRegAccess &m_workstation;
};

// Opens the dialog modally for a member of group 1; true when the settings
// were saved.
bool PokazKonfInwentaryzatora(QWidget *parent, TRegAccess &workstation);

} // namespace vask
