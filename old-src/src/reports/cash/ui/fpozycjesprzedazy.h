#pragma once

// "Zarządzanie pozycjami sprzedaży": the lines the tills hold unsold, redrawn
// every 5 seconds (the timer may be given: tests drive it), "Usuń" on the
// Delete key.

#include "reports/cash/pozycjesprzedazy.h"

#include <QDialog>
#include <QSqlDatabase>

class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vask {
class TdmOperLog;
}

namespace vask::reports {

class TfrmPozycjeSprzedazy : public QDialog
{
    Q_OBJECT

public:
    // db: none is the main session; log: none is the program's.
    explicit TfrmPozycjeSprzedazy(QWidget *parent = nullptr, QSqlDatabase db = {}, QTimer *timer = nullptr,
                                  TdmOperLog *log = nullptr);

    // Reads the positions again (false with the error shown when it fails).
    bool Odswiez();
    // The timer's step: the grid redrawn with its current row, no new read.
    void Odrysuj();
    // "Usuń": the current position, after the question.
    void Usun();

    const QList<TPozycjaSprzedazy> &Pozycje() const { return m_pozycje; }

    QLabel *lTytul = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *bZamknij = nullptr;
    QAction *acUsun = nullptr;
    QTimer *tmOdswiez = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void wypelnij();

    QSqlDatabase m_db;
    TdmOperLog *m_log;
    QList<TPozycjaSprzedazy> m_pozycje;
};

} // namespace vask::reports
