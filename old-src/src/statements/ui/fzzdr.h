#pragma once

// "Szczegółowe zestawienie dokumentów rozchodu" of kind 43: the options
// dialog of the statement of sales documents (an MDI child that frees
// itself and its module object when closed). The kinds, their details and
// the other choices are kept in the user's settings, section "Ustawienia",
// after every printout; the chosen contractor or group lasts only as long
// as the dialog.

#include "statements/modrapsprz.h"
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
class TDBCheckedComboBox;
class TRegAccess;
class TVxlQuery;
} // namespace vask

namespace vask::statements {

// What the dialog uses of the program; a test puts its own in place.
struct TSrodowiskoZZDR
{
    QSqlDatabase db;
    quint32 OpcjeStacji = 0;          // bit 2 offers the issuer choice
    TRegAccess *Ustawienia = nullptr; // the user's settings; null: none kept
    bool KorektySlowniki = false;     // "Dokumenty\KorektaSlownik"
    std::function<bool(QWidget *parent, qint32 *id)> WybierzKontrahenta;
    std::function<bool(QWidget *parent, qint32 *id)> WybierzGrupe;
};
TSrodowiskoZZDR SrodowiskoProgramuZZDR();

class TFZZDR : public QWidget
{
    Q_OBJECT

public:
    explicit TFZZDR(TSrodowiskoZZDR srodowisko, QWidget *parent = nullptr);
    ~TFZZDR() override;

    void SetControl(TModRapSprz *aCtrl) { Ctrl = aCtrl; }
    TModRapSprz *Ctrl = nullptr;
    qint32 KontrahID = 0;
    qint32 KontrahGrupaID = 0;

    TWyboryZZDR Wybory() const;

    QGroupBox *gbOd = nullptr;
    QDateEdit *deDataOd = nullptr;
    QTimeEdit *teCzasOd = nullptr;
    QGroupBox *gbDo = nullptr;
    QDateEdit *deDataDo = nullptr;
    QTimeEdit *teCzasDo = nullptr;
    QGroupBox *gbDok = nullptr;
    QGroupBox *gbDok2 = nullptr;
    QCheckBox *cbRodzaj[kRodzajowZZDR] = {};
    QCheckBox *cbSzczegolowo[kRodzajowZZDR] = {};
    QGroupBox *gbPaliwa = nullptr;
    QCheckBox *cbPaliwo = nullptr, *cbKoszt = nullptr;
    QGroupBox *rgKontrahent = nullptr;
    QRadioButton *rbKontrahent[4] = {};
    QLineEdit *edKontrah = nullptr;
    QGroupBox *rgFormaPl = nullptr;
    QRadioButton *rbFormaPl[2] = {};
    QComboBox *lcbFormaPL = nullptr;
    QGroupBox *rgUzytkownicy = nullptr;
    QRadioButton *rbUzytkownicy[2] = {};
    QComboBox *lcbUzytkownik = nullptr;
    QGroupBox *rgWystawca = nullptr;
    QRadioButton *rbWystawca[2] = {};
    QLabel *lKorekty = nullptr;
    TDBCheckedComboBox *lcbCorrDict = nullptr;
    QAction *acAutodata = nullptr, *acNaEkran = nullptr, *acDrukuj = nullptr, *acCancel = nullptr, *acKontrah = nullptr;
    QPushButton *bAutodata = nullptr, *bNaEkran = nullptr, *bDrukuj = nullptr, *bZamknij = nullptr,
                *bKontrah = nullptr;

private:
    void drukuj(bool naDrukarke);
    void autodata();
    void wybierzKontrahenta();
    void zakres();
    void widocznosc();
    void wczytajUstawienia();
    void zapiszUstawienia();

    TSrodowiskoZZDR m_srodowisko;
    TVxlQuery *m_korekty = nullptr;
    QButtonGroup *m_kontrahent = nullptr;
    QButtonGroup *m_formaPl = nullptr;
    QButtonGroup *m_uzytkownicy = nullptr;
    QButtonGroup *m_wystawca = nullptr;
};

} // namespace vask::statements
