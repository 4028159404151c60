#pragma once

// "Raport przecen": the price-change report's dialog (an MDI child freeing
// itself and its module object) and the module's UI object.

#include "reports/cash/rapprzec.h"
#include "reports/cash/ui/uizestawien.h"

#include <QSqlDatabase>
#include <QWidget>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class TNumericEdit;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TfRapPrzecen : public QWidget
{
    Q_OBJECT

public:
    // Null session and user settings are the program's.
    explicit TfRapPrzecen(const QSqlDatabase &db = QSqlDatabase(), TRegAccess *uzytkownik = nullptr,
                          QWidget *parent = nullptr);

    void SetControl(TModRapPrzecen *aCtrl) { Ctrl = aCtrl; }
    TModRapPrzecen *Ctrl = nullptr;

    // The record of the controls; false (after the information box) when no
    // markdown reason is checked.
    bool UstawParametry(TPSRapPrzec &p);
    TStanRapPrzec Stan() const;
    void UstawStan(const TStanRapPrzec &s);
    // The controls of the goods choice for the current item.
    void PokazKontrolki();

    QGroupBox *grbDaty = nullptr;
    QDateEdit *dtpRaportOd = nullptr;
    QTimeEdit *teCzasOd = nullptr;
    QDateEdit *dtpRaportDo = nullptr;
    QTimeEdit *teCzasDo = nullptr;
    QGroupBox *rgPozTow = nullptr;
    QButtonGroup *grPozTow = nullptr;
    QLabel *lWybrany = nullptr;
    QComboBox *lcbWybrany = nullptr;
    QGroupBox *gbTypPozTow = nullptr;
    QCheckBox *cbPaliwo = nullptr;
    QCheckBox *cbArtykul = nullptr;
    QCheckBox *cbPPN = nullptr;
    QCheckBox *cbUsluga = nullptr;
    QGroupBox *grTypPrzec = nullptr;
    QCheckBox *chkStalaCena = nullptr;
    QCheckBox *chkPrzecenaPZ = nullptr;
    QCheckBox *chkZmianaCeny = nullptr;
    QCheckBox *chkRoznica = nullptr;
    QComboBox *cbWyzszaNizsza = nullptr;
    TNumericEdit *edRoznica = nullptr;
    QComboBox *cbProc = nullptr;
    QAction *acDrukuj = nullptr;
    QAction *acNaEkran = nullptr;
    QAction *acAutodata = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void wyjscie(bool naDrukarke);
    void ustawOkres(bool zOknem);
    void zapiszStan();
    QString tekst(const char *klucz, const QString &def) const;

    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik = nullptr;
    QList<QPair<qint32, QString>> m_dzialy;
    QList<QPair<qint32, QString>> m_grupy;
    qint32 m_dzial = 0;
    qint32 m_grupa = 0;
};

class TUIRapPrzecen : public TUIZestawieniaRaportu
{
public:
    TUIRapPrzecen(statements::TModZestawienia &modul, const QSqlDatabase &db, TRegAccess *uzytkownik);
    void OtworzDialog() override;
    TfRapPrzecen *Dialog() const { return m_dialog; }

private:
    TfRapPrzecen *m_dialog = nullptr;
    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik = nullptr;
};

TModRapPrzecen *UtworzModRapPrzecen(const QSqlDatabase &db = QSqlDatabase(), TRegAccess *uzytkownik = nullptr);
// The opener of acRaportPrzecen.
void RegisterRapPrzecenOpeners(ActionOpeners &openers, const QSqlDatabase &db = QSqlDatabase());

} // namespace vask::reports
