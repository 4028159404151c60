#pragma once

// "RozoReraroru - Zarządzanie pracą urządzenia": switching the terminal on
// and off, who controls the dispensers, the terminal's payment options and
// the cash-collection report, over TTankKonfUILogic.

#include "core/ui/vxlform.h"
#include "core/util/clock.h"
#include "devices/forecourt/terminal/tankkonfui.h"

#include <QSqlDatabase>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vask {
class TdmWsList;
}

namespace vask::forecourt {

class TZegarOkna;

class TFTankKonfUI : public TfVxlForm
{
    Q_OBJECT
public:
    TFTankKonfUI(const QSqlDatabase &session, std::unique_ptr<TdmWsList> wsList, const Clock &clock,
                 QWidget *parent = nullptr);
    ~TFTankKonfUI() override;

    // The lookup's change: the store made anew for the chosen terminal.
    void WybierzStanowisko();
    void WczytajKonfiguracje();
    void Zapisz();

    TTankKonfUILogic &Logika() { return m_logic; }

    QComboBox *dbcStanowisko = nullptr;
    QTabWidget *pcStrony = nullptr;
    QCheckBox *cbJestON = nullptr;
    QGroupBox *rgUseCaseBox = nullptr;
    QButtonGroup *rgUseCase = nullptr;
    QCheckBox *cbKarta = nullptr;
    QCheckBox *cbGotowka = nullptr;
    QCheckBox *cbRabatyNaPylonie = nullptr;
    QButtonGroup *rgZaplataWKasie = nullptr;
    QLabel *LaStMon = nullptr;
    QPushButton *btnRaportGotowki = nullptr;
    QCheckBox *cbUzgSald = nullptr;
    QLabel *LastSTUzgSald = nullptr;
    QCheckBox *cbWylaczAwaryjnie = nullptr;
    QPushButton *bbZapisz = nullptr;
    TZegarOkna *tUzgSald = nullptr;   // 1 200 ms

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zKontrolek();
    void doKontrolek();
    void wlacz(bool on);

    std::unique_ptr<TdmWsList> m_wsList;
    TTankKonfUILogic m_logic;
};

} // namespace vask::forecourt
