#pragma once

// "Ruch międzymagazynowy": the dialog of the inter-warehouse movement report.
// The check boxes are kept per user under UserInterface\RapMM.

#include "core/ui/vxlform.h"
#include "reports/stock/rapmm.h"

#include <QSqlDatabase>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPushButton;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TfRapMM : public TfVxlForm
{
    Q_OBJECT

public:
    // 'uzytkownik' the user's settings (null: the boxes keep their design
    // states and nothing is written).
    TfRapMM(QSqlDatabase db, TRegAccess *uzytkownik, const Clock &zegar, QWidget *parent = nullptr);
    ~TfRapMM() override;

    // True loads the four boxes (writing the defaults first where missing),
    // false saves them.
    void UserInterfaceLoadOrSaveSettings(bool wczytaj);
    // The choices as the dialog shows them.
    TReportSettingsMM Ustawienia() const;
    // "Wyświetl": saves the boxes and shows the report; an error is shown.
    void Wyswietl();

    TTdmRapMM &dmRapMM() { return *m_dm; }
    QComboBox *cbLokalizacja() const { return m_lokalizacja; }
    QCheckBox *cbMMPlus() const { return m_mmPlus; }
    QCheckBox *cbMMMinus() const { return m_mmMinus; }
    QCheckBox *cbGrupowanie() const { return m_grupowanie; }
    QCheckBox *cbZbiorczo() const { return m_zbiorczo; }
    QDateTimeEdit *dtOd() const { return m_od; }
    QDateTimeEdit *dtDo() const { return m_do; }
    QPushButton *btnWyswietl() const { return m_wyswietl; }

private:
    std::unique_ptr<TTdmRapMM> m_dm;
    TRegAccess *m_reg;
    QDateTimeEdit *m_od, *m_do;
    QComboBox *m_lokalizacja;
    QCheckBox *m_mmPlus, *m_mmMinus, *m_grupowanie, *m_zbiorczo;
    QPushButton *m_wyswietl, *m_anuluj;
};

void RegisterRapMMOpeners(ActionOpeners &openers);

} // namespace vask::reports
