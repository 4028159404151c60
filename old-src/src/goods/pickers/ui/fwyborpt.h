#pragma once

#include "goods/pickers/wyborpt.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vask::goods {

// "Wybor artykulow": the groups, the goods not chosen yet with the activity
// filter and the four move buttons, the chosen goods. The owner hands over
// its table (SetVTTowary), calls refresh and shows the dialog modally; the
// table gets the new choice only when the dialog ends with OK.
class TfWyborPT : public QDialog
{
    Q_OBJECT

public:
    explicit TfWyborPT(QSqlDatabase session, QWidget *parent = nullptr);

    // The owner's selection table (kept, not owned); null: the dialog's own.
    void SetVTTowary(TWybraneTowary *tabela);
    TWybraneTowary *VTTowary() const { return m_tabela; }
    // Takes the owner's table as it is now and reloads the goods list.
    void refresh();
    // Rebuilds the goods list from the goods already read.
    void RefreshvtTowary();

    TWyborPT &Logika() { return m_wybor; }

    void accept() override;

    QTableWidget *dbgWidoki = nullptr;
    QComboBox *cbAktywne = nullptr;
    QListWidget *lbPola = nullptr;
    QPushButton *bDodaj = nullptr;         // ">"
    QPushButton *bDodajWszystkie = nullptr; // ">>"
    QPushButton *bUsunWszystkie = nullptr;  // "<<"
    QPushButton *bUsun = nullptr;           // "<"
    QTableWidget *dbgWybTowary = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void pokazGrupy();
    void pokaz();
    void blad();

    TWyborPT m_wybor;
    TWybraneTowary m_wlasna;
    TWybraneTowary *m_tabela = &m_wlasna;
    bool m_pokazuje = false;
};

} // namespace vask::goods
