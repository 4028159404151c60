#pragma once

#include "core/ui/vxlform.h"
#include "db/records/odaformplat.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask::cash {

// "Edycja formy płatności": one payment form. The kind is chosen among six
// (no choice for any other kind, which GetData then keeps); the foreign
// currency flag and the fiscal flag have hidden boxes, so what SetData read
// GetData writes back. The dialog itself checks nothing: its caller shows it
// again while the form lacks a name or a flag.
class TFEdfomrPl : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFEdfomrPl(QWidget *parent = nullptr);

    void SetData(const db::TRecFormPlat &forma);
    void GetData(db::TRecFormPlat &forma) const;

    // The kinds in the order of their buttons.
    static const int Typy[6];

    QCheckBox *cbAktywny = nullptr;
    QLabel *lbNazwa = nullptr;
    QLineEdit *edNazwa = nullptr;
    QGroupBox *rbTyp = nullptr;
    QButtonGroup *grTyp = nullptr;
    QRadioButton *rbTypy[6] = {};
    QGroupBox *gbTypPar = nullptr;
    QCheckBox *cbPar = nullptr;
    QCheckBox *cbFakt = nullptr;
    QCheckBox *cbWaluta = nullptr;        // hidden
    QCheckBox *cbFiskalizowac = nullptr;  // hidden
    QCheckBox *cbTylkoTerminal = nullptr;
    QLabel *lbKodOperatora = nullptr;
    QLineEdit *edOperator = nullptr;
    QLabel *lbKodPlatn = nullptr;
    QLineEdit *edKodPlat = nullptr;
    QLabel *lbIndeks = nullptr;
    QLineEdit *edIndPlat = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    void wybierzTyp(int typ);
};

} // namespace vask::cash
