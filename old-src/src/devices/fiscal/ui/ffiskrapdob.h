#pragma once

#include "core/ui/vxlform.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vask::devices {

// The confirmation of a report on the fiscal printer ("Raport dobowy"); the
// shift report and the sending of VAT rates ask with it too, the latter with
// a text of its own. The printer owner's group shows only while the fiscal
// service has a second printer plugged; the choice only confirms.
class TfFiskRapDob : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfFiskRapDob(QWidget *parent = nullptr);

    void SetTekst(const QString &text);
    void SetWlascicielWidoczny(bool visible);

    QLabel *lTekst = nullptr;
    QGroupBox *gbWlasciciel = nullptr;
    QRadioButton *rbDomyslna = nullptr;
    QRadioButton *rbDodatkowa = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

// The owner group of the daily and the periodic dialog.
QGroupBox *UtworzGrupeWlasciciela(QWidget *parent, QRadioButton **domyslna, QRadioButton **dodatkowa);

} // namespace vask::devices
