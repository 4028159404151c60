/*
 * Declares two dialogs that add document and price options to the base's period and give the base
 * a filled record through GetPrnSource. The controls are public members, set up in the
 * constructors and read again at each print.
 */
#pragma once

// "Materiałowe zestawienie rozchodu surowców" and "... dostaw surowców": the
// raw-material issue and receipt reports' dialogs; the correction
// categories only with Dokumenty\KorektaSlownik.

#include "print/ui/fmain.h"
#include "reports/stock/matsur.h"

#include <QSqlDatabase>

#include <optional>

class QCheckBox;
class QLabel;

namespace vask {
class TDBCheckedComboBox;
class TVxlQuery;
}

namespace vask::reports {

class TfMatRozchSur : public TfMain
{
    Q_OBJECT

public:
    // kategorie: none reads the setting.
    explicit TfMatRozchSur(QWidget *parent = nullptr, QSqlDatabase db = {}, std::optional<bool> kategorie = std::nullopt);

    QCheckBox *cbCenaZak = nullptr;
    // Takes precedence over cbCenaZak when the template is chosen.
    QCheckBox *cbZbiorczo = nullptr;
    QCheckBox *cbProdukcja = nullptr;
    QCheckBox *cbKSMinus = nullptr;
    QCheckBox *cbMMSMinus = nullptr;
    QLabel *lKorekty = nullptr;
    TDBCheckedComboBox *lcbCorrDict = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    // Kept because GetPrnSource needs it again: when false, no categories are passed on.
    bool m_kategorie = false;
    TVxlQuery *m_slownik = nullptr;
    // GetPrnSource hands out its address, so it must live as long as the dialog.
    TPTSMatRozchSur m_p;
};

class TfMatPZSur : public TfMain
{
    Q_OBJECT

public:
    // As above, an absent kategorie means that the setting is read; the result is not kept, as it
    // serves only the visibility.
    explicit TfMatPZSur(QWidget *parent = nullptr, QSqlDatabase db = {}, std::optional<bool> kategorie = std::nullopt);

    QCheckBox *cbCenaZak = nullptr;
    QCheckBox *cbPZS = nullptr;
    QCheckBox *cbKSPlus = nullptr;
    QCheckBox *cbKRS = nullptr;
    QCheckBox *cbMMSPlus = nullptr;
    QLabel *lKorekty = nullptr;
    TDBCheckedComboBox *lcbCorrDict = nullptr;

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TVxlQuery *m_slownik = nullptr;
    TPTSMatPZSource m_p;
};

} // namespace vask::reports
