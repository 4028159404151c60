#pragma once

// "Szczegółowe zestawienie dokumentów rozchodu": the options dialog of the
// detailed statement of sales documents (an MDI child that frees itself and
// its module object when closed). The choices are kept in the user's settings, section
// "SZDokSprz", after every printout.

#include "statements/modrapsprz.h"
#include "statements/modmatsprz.h"
#include "statements/opcjerapsprz.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vask {
class TRegAccess;
}

namespace vask::statements {

// What the dialog uses of the program; a test puts its own in place.
struct TSrodowiskoSZDS
{
    QSqlDatabase db;
    quint32 OpcjeStacji = 0;          // bit 2 offers the issuer choice
    TRegAccess *Ustawienia = nullptr; // the user's settings; null: none kept
    std::function<bool(QWidget *parent, qint32 *id)> WybierzKontrahenta;
};
TSrodowiskoSZDS SrodowiskoProgramuSZDS();

class TFSZDS : public QWidget
{
    Q_OBJECT

public:
    explicit TFSZDS(TSrodowiskoSZDS srodowisko, QWidget *parent = nullptr);
    ~TFSZDS() override;

    void SetControl(TModRapSprz *aCtrl) { Ctrl = aCtrl; }
    TModRapSprz *Ctrl = nullptr;
    qint32 aKontrahID = 0;

    TWyborySZDS Wybory() const;
    void UstawWybory(const TWyborySZDS &w);

    QGroupBox *gbOd = nullptr;
    QDateEdit *deDataOd = nullptr;
    QTimeEdit *teCzasOd = nullptr;
    QGroupBox *gbDo = nullptr;
    QDateEdit *deDataDo = nullptr;
    QTimeEdit *teCzasDo = nullptr;
    QGroupBox *gbDok = nullptr;
    QCheckBox *cbFV = nullptr, *cbWZ = nullptr, *cbRW = nullptr, *cbWN = nullptr;
    QCheckBox *cbPozDok = nullptr, *cbNrRej = nullptr;
    QGroupBox *rgFormPl = nullptr;
    QRadioButton *rbFormPl[2] = {};
    QLabel *lFormPl = nullptr;
    QComboBox *lcbFormPl = nullptr;
    QGroupBox *rgKontrahent = nullptr;
    QRadioButton *rbKontrahent[2] = {};
    QLineEdit *edKontrah = nullptr;
    QGroupBox *rgWystawca = nullptr;
    QRadioButton *rbWystawca[2] = {};
    QAction *acAutodata = nullptr, *acNaEkran = nullptr, *acDrukuj = nullptr, *acZamknij = nullptr, *acKontrah = nullptr;
    QPushButton *bAutodata = nullptr, *bNaEkran = nullptr, *bDrukuj = nullptr, *bZamknij = nullptr,
                *bKontrah = nullptr;

private:
    void drukuj(bool naDrukarke);
    void autodata();
    void kontrahent();
    void widocznosc();
    void pokazKontrahenta();
    void wczytajUstawienia();
    void zapiszUstawienia();

    TSrodowiskoSZDS m_srodowisko;
    QButtonGroup *m_formPl = nullptr;
    QButtonGroup *m_kontrahent = nullptr;
    QButtonGroup *m_wystawca = nullptr;
};

} // namespace vask::statements

