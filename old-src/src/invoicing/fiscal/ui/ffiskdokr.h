#pragma once

// "Fiskalizacja dokumentów rozchodu": the issue documents of a period with
// their fiscal state, filtered, and the late fiscalising of the current one
// (TdmFiskDokR). Every change of a filter restarts a one-shot wait of one
// second, after which the list is rebuilt; the wait counts on the window's
// clock and is checked by TimerTick, which a timer calls and tests call.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "invoicing/fiscal/dmfiskdokr.h"

#include <QSqlDatabase>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace vask {
class ActionOpeners;
class TNumericEdit;
}

namespace vask::invoicing {

class TFFiskDokR : public QWidget
{
    Q_OBJECT

public:
    // 'session': the documents' session (the main session when not valid);
    // 'fisk': the facade (the program-wide one when null); 'clock': the
    // dates' and the wait's clock (the system's when null).
    explicit TFFiskDokR(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase(),
                        devices::TFiskRestManager *fisk = nullptr, const Clock *clock = nullptr);
    ~TFFiskDokR() override;

    TFiskDokRFiltr Filtr() const;
    const QList<TFiskDokRWiersz> &Wiersze() const { return m_wiersze; }
    // The current row; null with none.
    const TFiskDokRWiersz *Biezacy() const;
    void UstawBiezacy(int row);
    QString TekstKomorki(int row, int col) const;
    int LiczbaOdswiezen() const { return m_odswiezenia; }
    bool CzekaNaOdswiezenie() const { return m_czeka; }
    TdmFiskDokR &Logika() { return m_dm; }

    // Rebuilds the list and goes back to the current row's date; an error
    // leaves the list as it was.
    void Odswiez();
    // Refreshes once the second after the last change has passed.
    void TimerTick();

    void FiskalizujExecute();
    void OznaczExecute();
    void DrukujExecute();

    QRadioButton *rbWszystkie = nullptr;
    QRadioButton *rbFV = nullptr;
    QRadioButton *rbWZ = nullptr;
    QRadioButton *rbParagony = nullptr;
    QRadioButton *rbAnulowane = nullptr;
    QDateEdit *dtpOd = nullptr;
    QDateEdit *dtpDo = nullptr;
    QCheckBox *cbNiezafisk = nullptr;
    QCheckBox *cbProblemy = nullptr;
    QCheckBox *cbZafakturowane = nullptr;
    QComboBox *cbDrukarka = nullptr;
    TNumericEdit *eKwotaOd = nullptr;
    TNumericEdit *eKwotaDo = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableView *dbgDokumenty = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnOznacz = nullptr;
    QPushButton *btnFiskalizuj = nullptr;
    QPushButton *btnZamknij = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void zmiana();
    void pokazWiersze();

    QSqlDatabase m_session;
    const Clock *m_clock;
    TdmFiskDokR m_dm;
    TWinTimer m_opoznienie;
    QTimer *m_tick = nullptr;
    bool m_czeka = false;
    QStandardItemModel *m_model = nullptr;
    QList<TFiskDokRWiersz> m_wiersze;
    int m_odswiezenia = 0;
    bool m_ograniczenie = false;
    QDateTime m_dostepOd;
};

// The actions "acFiskalizacjaDokR" and "acFiskDrukZPamieci".
void RegisterFiskDokROpeners(ActionOpeners &openers);

} // namespace vask::invoicing
