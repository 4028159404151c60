#pragma once

#include "contractors/wybkontrahlogic.h"
#include "core/ui/vxlform.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask::contractors {

// "Filtrowanie kontrahentów": the search condition of the contractor picker.
class TfWybKontSCond : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfWybKontSCond(QWidget *parent = nullptr);

    int Kolumna() const;
    // Choosing NIP or REGON checks and disables the case-sensitive box; any
    // other column clears and enables it.
    void SetKolumna(int kolumna);
    TWarunekWyszukiwania GetCondition() const;

    QLineEdit *edSzukanyCiag = nullptr;
    QRadioButton *rbKolumny[LiczbaKolumn] = {};
    QCheckBox *cbRozrozniaj = nullptr;
    QCheckBox *cbDowolnaPozycja = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    void kolumnaChanged(int kolumna);

    QButtonGroup *m_group = nullptr;
};

} // namespace vask::contractors
