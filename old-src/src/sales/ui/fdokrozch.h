#pragma once

#include "sales/dokrozchlogic.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace vask {
class TCAGrid;
namespace contractors {
class TComboTermPlat;
}
} // namespace vask

namespace vask::sales {

class TdmDokRozch;

// The fields of one customer panel.
struct TPanelKontrah
{
    QLineEdit *edNazwa = nullptr;
    QLineEdit *edKod = nullptr;
    QLineEdit *edMiasto = nullptr;
    QLineEdit *edUlicaNumer = nullptr;
    QLineEdit *edNIP = nullptr;
    QLineEdit *edRegon = nullptr;
    QLineEdit *edPoczta = nullptr;
};

// "Dokument Rozchodu": the header and positions of one sales document,
// read-only (mode 0) or with the customer, vehicle, recipient and two
// information lines editable (1, 2 clears the fields). "&Zatwierdź" writes
// them back and stores the customer; a refused customer keeps it open.
class TFDokRozch : public QDialog
{
    Q_OBJECT

public:
    TFDokRozch(QSqlDatabase session, QWidget *parent = nullptr);
    ~TFDokRozch() override;

    void SetDok(sales::TeFakturaSprzedazy *dok);
    void SetMode(int aMode);
    void SetControl(void *aCtrl) { m_ctrl = aCtrl; }
    void *Control() const { return m_ctrl; }
    void SetChangeKontrah(bool on);
    void SetFormPlMode(int aMode);

    TDokRozchLogic &Logic() { return m_logic; }

    // The contractor chooser for kind 2: the chosen ID, 0 on cancel; tests
    // replace it.
    std::function<qint32()> WybierzKontrah;

    QTabWidget *pcDok = nullptr;
    QLineEdit *edNrDok = nullptr;
    QLineEdit *edData = nullptr;
    QLineEdit *edCzas = nullptr;
    QLineEdit *dtDataSprz = nullptr;
    QLineEdit *dtCzasSprz = nullptr;
    QGroupBox *rgInputKontrah = nullptr;
    QRadioButton *rbZBazy = nullptr;
    QRadioButton *rbRecznie = nullptr;
    QStackedWidget *swPanele = nullptr;
    TPanelKontrah Panel[2];
    QPushButton *bWybierzKontrah = nullptr;
    QComboBox *lcbPlatnik = nullptr;
    QLineEdit *edOdbiorcaDok = nullptr;
    QComboBox *lcbNrRej = nullptr;
    contractors::TComboTermPlat *cmbTermPl = nullptr;
    QComboBox *lcbFormaPl = nullptr;
    QGroupBox *gbRazem = nullptr;
    QLabel *lRabat = nullptr;
    QLabel *lVAT = nullptr;
    QLabel *lWartosc = nullptr;
    QLineEdit *eInfo1 = nullptr;
    QLineEdit *eInfo2 = nullptr;
    TCAGrid *cagPozDR = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void bZatwierdzClick();
    void bWybierzKontrahClick();

private:
    void pokaz();
    void pobierz();
    void wlacz();

    QSqlDatabase m_session;
    TDokRozchLogic m_logic;
    class Kolekcja;
    std::unique_ptr<Kolekcja> m_kolekcja;
    void *m_ctrl = nullptr;
    bool m_changeKontrah = true;
    int m_formPlMode = 0;
};

// Makes TdmDokRozch::Pokaz show the document in the dialog (mode 0); 'exec'
// shows it (modally by default).
void ZarejestrujPokazDokRozch(std::function<int(TFDokRozch &)> exec = {});

} // namespace vask::sales
