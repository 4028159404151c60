#pragma once

// "Edycja formy płatności": the window over TEdFormyPlatLogika. It shows the
// current forms, offers the new ones, keeps the card part, the currency
// button and the summary to a cash form, and closes on "Zapisz" only when
// the logic's checks pass. InstallEdFormyPlat makes it the program's
// payment-form dialog.

#include "tills/payments/edformyplat.h"
#include "tills/payments/edformyplatlogic.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

class TfEdFormyPlat : public QDialog
{
    Q_OBJECT

public:
    TfEdFormyPlat(QWidget *parent, const QSqlDatabase &session, TEdFormyPlatHost host = {});
    ~TfEdFormyPlat() override;

    TEdFormyPlatLogika &Logika() { return m_logika; }
    // Shows what the logic was filled with (after PutData and the setters).
    void Pokaz();
    // The choice as the controls hold it.
    TWyborFormy Wybor() const;
    void SetEdycjaWalutyObcej(bool on);
    // "Waluty" runs this on the logic's positions (the currency window by default).
    std::function<void(QList<TPozWaluty> &waluty, Currency kwota)> OknoWalut;

    void UstawFormePlatnosci(qint32 id);
    void UstawTerminPlatnosci(qint32 dni);
    void UstawFormeNaKarte(qint32 id);
    void UstawKwoteNaKarte(Currency k);

    QGroupBox *gbBiezaca = nullptr;
    QTableWidget *grdBiezaca = nullptr;
    QComboBox *cmbFormaPl = nullptr;
    QLabel *lTermPlat = nullptr;
    QComboBox *cmbTermPlat = nullptr;
    QLabel *lNaKarte = nullptr;
    QComboBox *cmbNaKarte = nullptr;
    QLabel *lKwotaNaKarte = nullptr;
    TNumericEdit *neNaKarte = nullptr;
    QPushButton *bWaluty = nullptr;
    QCheckBox *cbNaTerminal = nullptr;
    QLabel *lOdbiorca = nullptr;
    QLineEdit *eOdbiorca = nullptr;
    QWidget *pnlPodsumowanie = nullptr;
    QLabel *lGotowka = nullptr;
    QLabel *lWaluta = nullptr;
    QLabel *lPLN = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void zmianaFormy();
    void odswiezPodsumowanie();
    void zapisz();
    void waluty();
    void wypelnijTerminy();

    QSqlDatabase m_db;
    TEdFormyPlatLogika m_logika;
    bool m_walutyDozwolone = true;
};

// The program's terminal step of the dialog: the terminal chosen for the
// card form on this workstation, the amount paid or refunded through the
// sales windows' payment step.
bool TerminalZmianyFormy(const QSqlDatabase &session, qint32 DokID, qint32 TypDok, qint32 FormaPlID, Currency Kwota,
                         TTerminalWynik &wynik);

// Installs the window as the payment-form dialog; 'host' (its terminal step
// filled with TerminalZmianyFormy when empty) is given to every window made.
void InstallEdFormyPlat(TEdFormyPlatHost host = {});

} // namespace vask::cash
