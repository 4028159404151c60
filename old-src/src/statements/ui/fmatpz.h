#pragma once

// "Materiałowe zestawienie PZ": the options dialog of the purchase-versus-sale
// statement (an MDI child that frees itself and its module object when
// closed) and the statement's UI object. The period comes from the
// report-period suggestion; nothing is kept between runs.

#include "statements/modmatpz.h"
#include "statements/ui/uizestawienia.h"

#include <QSqlDatabase>
#include <QWidget>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vask {
class TDBCheckedComboBox;
class TDBLookupComboVelox;
class TVxlQuery;
} // namespace vask

namespace vask::statements {

class TFMatPZ : public QWidget
{
    Q_OBJECT

public:
    explicit TFMatPZ(QSqlDatabase db, QWidget *parent = nullptr);
    ~TFMatPZ() override;

    // The module object that opened the dialog; freed when the dialog is.
    void SetControl(TModMatPZ *aCtrl) { Ctrl = aCtrl; }
    TModMatPZ *Ctrl = nullptr;
    bool KorektySlowniki = false;

    // The choices as they stand.
    TWyboryMatPZ Wybory() const;

    QGroupBox *gbOd = nullptr, *gbDo = nullptr;
    QDateEdit *deDataOd = nullptr, *deDataDo = nullptr;
    QTimeEdit *teCzasOd = nullptr, *teCzasDo = nullptr;
    QGroupBox *gbTypPozTow = nullptr;
    QCheckBox *cbPaliwo = nullptr, *cbArtykul = nullptr, *cbPPN = nullptr, *cbOpakowania = nullptr;
    QGroupBox *rgTypRap = nullptr;
    QRadioButton *rbKierownik = nullptr, *rbKsiegowa = nullptr;
    QGroupBox *gbUwzglednij = nullptr;
    QCheckBox *cbPZ = nullptr, *cbKorektyCeny = nullptr, *cbKorektyIlosci = nullptr, *cbPNKorRozch = nullptr,
              *cbPNInw = nullptr, *cbMM = nullptr, *cbTowaryZlozone = nullptr;
    QGroupBox *rgDostawca = nullptr;
    QRadioButton *rbWszyscy = nullptr, *rbWybrany = nullptr;
    QLabel *lKontrah = nullptr;
    TDBLookupComboVelox *lcbKontrah = nullptr;
    QCheckBox *cbTylkoIlosci = nullptr;
    QLabel *lCorrDict = nullptr;
    TDBCheckedComboBox *lcbCorrDict = nullptr;
    QAction *acAutodata = nullptr, *acNaEkran = nullptr, *acDrukuj = nullptr;
    QPushButton *bAutodata = nullptr, *bNaEkran = nullptr, *bDrukuj = nullptr, *bZamknij = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Checks, collects, and hands the options to the module, the dialog
    // disabled meanwhile.
    void Drukuj(bool naDrukarke);
    void autodata();
    void widokUkladu();
    void widokDostawcy();

    QSqlDatabase m_db;
    TVxlQuery *qKontrah = nullptr;
    TVxlQuery *oqCorrDict = nullptr;
};

// The statement's UI object: the dialog.
class TUIMatPZ : public TUIZestawienOkna
{
public:
    TUIMatPZ(TModZestawienia &modul, QSqlDatabase db);
    void OtworzDialog() override;

    TFMatPZ *Dialog() const { return m_dialog; }

private:
    QSqlDatabase m_db;
    TFMatPZ *m_dialog = nullptr;
};

} // namespace vask::statements
