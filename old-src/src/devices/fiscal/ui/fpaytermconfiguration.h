#pragma once

// "Konfiguracja terminali płatniczych": the terminal assignments of the
// station, added, edited and deleted at once. A post the database refuses is
// shown and nothing of it is kept; the list is re-read either way.

#include "devices/fiscal/payterm/paytermmulticonfiguration.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::devices {

class TfrmPayTermEdit;

class TfrmPayTermConfiguration : public QDialog
{
public:
    // 'workstation' this workstation's number, the default of a new row.
    TfrmPayTermConfiguration(QSqlDatabase session, qint32 workstation, QWidget *parent = nullptr);

    // Adds (New) or edits the current row through the edit dialog.
    void EdytujKonfiguracje(bool New);
    // Deletes the current row; the cursor stays on its number, or the last.
    void Usun();
    // Re-reads the list and puts the cursor on row 'row' (the last when fewer).
    void Odswiez(int row);

    int BiezacyWiersz() const;
    const QList<TPayTerminalSettings> &Wiersze() const { return m_rows; }

    // Shows the edit dialog; true on OK. A test answers it in place.
    std::function<bool(TfrmPayTermEdit &)> PokazEdycje;

    QTableWidget *grid = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void zmianaDostepnosci();

    QSqlDatabase m_session;
    qint32 m_workstation = 0;
    QList<TPayTerminalSettings> m_rows;
    QList<TPayTermItem> m_workstations;
};

// The action "Terminale płatnicze": the window, modal, on 'session'.
void RegisterPayTermConfigurationOpener(ActionOpeners &openers, QSqlDatabase session, qint32 workstation);

} // namespace vask::devices
