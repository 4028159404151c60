#pragma once

// "Myjnia - przegląd dokumentów rozchodu": the car-wash documents and receipts
// of a period with their totals, printed as "RapSprzMyjnia" (template 192),
// previewed, or written as CSV (template 196). Typing in a filter refreshes
// the list 500 ms after the last change; the wait runs on the window's clock.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "invoicing/myjniadokrozch.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimeEdit;
class QTimer;

namespace vask {
class ActionOpeners;
}

namespace vask::invoicing {

class TMyjniaPrzegladDokRozch : public QWidget
{
    Q_OBJECT

public:
    // 'session': the documents' session (the main session when not valid);
    // 'clock': the refresh wait's and the dates' clock (the system's when null).
    explicit TMyjniaPrzegladDokRozch(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase(),
                                     const Clock *clock = nullptr);
    ~TMyjniaPrzegladDokRozch() override;

    // Rebuilds the filter, reopens the list and recomputes the totals; false
    // when the query failed (the error is shown).
    bool Odswiez();
    TFiltrMyjni Filtr() const;
    const QList<TWierszMyjni> &Wiersze() const { return m_wiersze; }
    TSumyMyjni Sumy() const { return m_sumy; }
    int LiczbaOdswiezen() const { return m_odswiezenia; }
    // The grid's text of a cell.
    QString TekstKomorki(int row, int col) const;
    // What the refresh timer does at each tick: refreshes once the 500 ms
    // after the last change have passed.
    void TimerTick();
    bool CzekaNaOdswiezenie() const { return m_czeka; }

    void DrukujExecute();
    void DrukujNaEkranExecute();
    void ZapiszCSVExecute();
    void AutodataExecute();

    // The save dialog: caption, folder, proposed name, filter; empty when cancelled.
    std::function<QString(const QString &caption, const QString &dir, const QString &name, const QString &filter)>
        ZapiszJako;

    QDateEdit *dtpOd = nullptr;
    QTimeEdit *tpOd = nullptr;
    QDateEdit *dtpDo = nullptr;
    QTimeEdit *tpDo = nullptr;
    QLineEdit *eNumerDok = nullptr;
    QLineEdit *eKontrahent = nullptr;
    QLineEdit *eHala = nullptr;
    QRadioButton *rbWgHal = nullptr;
    QRadioButton *rbTylkoZBonami = nullptr;
    QCheckBox *cbTylkoFV = nullptr;
    QTableView *dbgDokumenty = nullptr;
    QLabel *lIloscDok = nullptr;
    QLabel *lKwota = nullptr;
    QLabel *lKwotaBonow = nullptr;
    QPushButton *btnAutodata = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnDrukujEkran = nullptr;
    QPushButton *btnCSV = nullptr;
    QPushButton *btnZamknij = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zmiana();
    void pokazWiersze();
    TPSDokRozchM parametry(bool zestBonow) const;
    QSqlDatabase session() const;
    void blad(const QString &text);

    QSqlDatabase m_session;
    const Clock *m_clock;
    TWinTimer m_opoznienie;
    QTimer *m_tick = nullptr;
    bool m_czeka = false;
    bool m_pokazany = false;
    QStandardItemModel *m_model = nullptr;
    QList<TWierszMyjni> m_wiersze;
    TSumyMyjni m_sumy;
    int m_odswiezenia = 0;
};

// Registers the window's action "acMyjniaPrzegladDokRozch" in the main menu.
void RegisterMyjniaOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
