#pragma once

// "Zestawienie sprzedaży towarów premiowanych": the premium-goods report's
// dialog (a child window of the main window that frees itself when closed)
// and the opener of its menu action. The period comes from the
// report-period suggestion; nothing is kept between runs.

#include "core/ui/vxlform.h"
#include "statements/rapprem.h"

#include <QSqlDatabase>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;
class QToolButton;

namespace vask {
class ActionOpeners;
class TDBLookupComboVelox;
class TVxlQuery;
} // namespace vask

namespace vask::statements {

class TFMatPremiowany : public TfVxlForm
{
    Q_OBJECT

public:
    TFMatPremiowany(QWidget *parent, QSqlDatabase db);
    ~TFMatPremiowany() override;

    // False, with the information box, when no document kind is chosen.
    bool SprawdzOpcje();
    TPSRapPrem WypelnijOpcje() const;
    void Drukuj(bool naDrukarke);

    QGroupBox *gbOd = nullptr, *gbDo = nullptr;
    QDateEdit *deDataOd = nullptr, *deDataDo = nullptr;
    QTimeEdit *teCzasOd = nullptr, *teCzasDo = nullptr;
    QGroupBox *gbDokumenty = nullptr;
    QCheckBox *cbFV = nullptr, *cbParagony = nullptr;
    QGroupBox *gbPolecajacy = nullptr, *gbTowary = nullptr, *gbSort = nullptr;
    TDBLookupComboVelox *cmbUzytkownik = nullptr, *cmbPozTow = nullptr;
    QToolButton *bCancel = nullptr;
    QComboBox *cmbSort = nullptr;
    QCheckBox *cbZbiorczo = nullptr;
    QAction *acAutodata = nullptr, *acDrukuj = nullptr, *acNaEkran = nullptr;
    QPushButton *bAutodata = nullptr, *bDrukuj = nullptr, *bNaEkran = nullptr, *bZamknij = nullptr;

private:
    void autodata();

    TVxlQuery *qUzytkownicy = nullptr;
    TVxlQuery *qPozTow = nullptr;
};

// The opener of "acRapPrem": the dialog in the main window, once.
void ZarejestrujRapPrem(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::statements
