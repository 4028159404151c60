#pragma once

#include "fuel/sentserwis.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace vask::fuel {

// "Wybór SENT": the driver, then one of the SENT numbers the service lists
// for the driver and this station. Results: 1 a number chosen, 2 the driver
// or the number is not on the list, 8 cancelled.
class TFWybierzSent : public QDialog
{
public:
    enum Wynik { Wybrano = 1, BrakNaLiscie = 2, Anulowano = 8 };

    TFWybierzSent(QWidget *parent, std::unique_ptr<TSENTSerwis> dm);
    ~TFWybierzSent() override;

    TSENTSerwis &dm() { return *m_dm; }
    // The driver page, filled from the service's list.
    void PokazKierowcow();
    QString GetSENT() const;
    QString GetTowary() const;

    void ActionKierowca();
    void ActionSENT();
    void ActionBrak();
    void Anuluj();

    QTableWidget *gridKierowcy;
    QTableWidget *gridSENT;
    QStackedWidget *strony;
    QPushButton *btnWybierz;
    QPushButton *btnBrak;
    QPushButton *btnAnuluj;

private:
    std::unique_ptr<TSENTSerwis> m_dm;
    bool m_stronaSENT = false;
};

// The delivery window's "Wybierz kierowce i SENT": true with the number and
// its goods when one was chosen; 'reczny' set when the user is to type it.
struct TWyborSENT
{
    bool wybrano = false;
    bool reczny = false;
    QString kod;
    QString towary;
};
TWyborSENT WybierzSENT(QWidget *parent, std::unique_ptr<TSENTSerwis> dm);

} // namespace vask::fuel
