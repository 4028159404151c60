#pragma once

// "Raport rabatów": the discounts report's dialog (a fixed-size window that
// frees itself when closed) and the opener of its menu action. The period
// comes from the report-period suggestion; nothing is kept between runs.

#include "core/ui/vxlform.h"
#include "statements/raprabatow.h"

#include <QSqlDatabase>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class TDBLookupComboVelox;
class TNumericEdit;
class TVxlQuery;
} // namespace vask

namespace vask::statements {

class TdRapRabatow : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TdRapRabatow(QWidget *parent, QSqlDatabase db);
    ~TdRapRabatow() override;

    TWyboryRapRabatow Wybory() const;
    // The printout of the choices on the screen or the printer; a failed
    // fill is an error box with its result.
    void Wykonaj(bool naDrukarke);

    QGroupBox *gbOd = nullptr, *gbDo = nullptr;
    QDateEdit *dtpDataOd = nullptr, *dtpDataDo = nullptr;
    QTimeEdit *dtpCzasOd = nullptr, *dtpCzasDo = nullptr;
    QGroupBox *gbDokumenty = nullptr;
    QCheckBox *chkFVPoj = nullptr, *chkRW = nullptr, *chkWZ = nullptr, *chkParagony = nullptr;
    QGroupBox *rgRabatProc = nullptr, *rgNadany = nullptr, *rgSzukajODDO = nullptr;
    QRadioButton *rbRabatProc[4] = {}, *rbNadany[3] = {}, *rbSzukajODDO[3] = {};
    TNumericEdit *neProcentRabatuOd = nullptr, *neProcentRabatuDo = nullptr;
    QGroupBox *gbKasjer = nullptr;
    TDBLookupComboVelox *loKasjer = nullptr;
    QCheckBox *chPozJestElemKompletu = nullptr;
    QAction *acAutodata = nullptr, *acDrukuj = nullptr, *acNaEkran = nullptr;
    QPushButton *bAutodata = nullptr, *bDrukuj = nullptr, *bNaEkran = nullptr, *bZamknij = nullptr;

private:
    void autodata();
    void widokZakresu();

    TVxlQuery *quKasjerzy = nullptr;
};

// The opener of "acRaportRabatow": the dialog over the main window.
void ZarejestrujRapRabatow(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::statements
