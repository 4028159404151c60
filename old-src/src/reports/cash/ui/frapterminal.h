#pragma once

// The window of the payment terminals' daily reports: a terminal (or all),
// a period, the reports found and "Wyświetl" for the chosen one.

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QTableView;

namespace vask {
class Clock;
}

namespace vask::reports {

class TTdmRapTerminal;

class TfRapTerminal : public QDialog
{
    Q_OBJECT

public:
    explicit TfRapTerminal(QWidget *parent = nullptr, QSqlDatabase db = {}, const Clock *zegar = nullptr);
    ~TfRapTerminal() override;

    QComboBox *cbTerminal = nullptr;
    QDateTimeEdit *deOd = nullptr;
    QDateTimeEdit *deDo = nullptr;
    QTableView *grid = nullptr;
    QPushButton *bWyswietl = nullptr;
    QPushButton *bAnuluj = nullptr;

    // Prints the grid's current report; nothing on an empty grid. False
    // with the error shown.
    bool Wyswietl();
    TTdmRapTerminal *Modul() const { return m_dm.get(); }

private:
    void ladujTerminale();
    void ladujRaporty();

    std::unique_ptr<TTdmRapTerminal> m_dm;
    bool m_ladowanieTerminali = false;
};

} // namespace vask::reports
