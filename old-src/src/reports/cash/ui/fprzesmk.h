#pragma once

// The browser of inter-till cash transfers ("Przesunięcia międzykasowe") and
// the dialog that enters one ("Przesunięcie kasowe"). Printout 200 shows and
// prints the current transfer.

#include "reports/cash/przesmk.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
class Clock;
class TNumericEdit;
} // namespace vask

namespace vask::reports {

class TfPrzesMK : public QDialog
{
    Q_OBJECT

public:
    // A null session is the program's main session; 'kasaID' is this
    // workstation's till, set on both sides.
    TfPrzesMK(const QSqlDatabase &db, qint32 kasaID, QWidget *parent = nullptr);

    // The stored transfer's id; 0 until "&Zatwierdź" stored one.
    qint32 ID() const { return m_id; }

    // Stores the transfer and answers its id; errors raise. The program's
    // own by default: ZapiszPrzesMK now, by the logged-in user.
    std::function<qint32(qint32 kasaIDOd, qint32 kasaIDDo, Currency kwota)> Zapisz;

    QComboBox *cbKasaOd = nullptr;
    QComboBox *cbKasaDo = nullptr;
    TNumericEdit *eKwota = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    // The checks, then the store; any refusal or failure keeps the dialog open.
    void ZatwierdzClick();

private:
    qint32 m_id = 0;
};

class TfPrzesMKOverview : public QWidget
{
    Q_OBJECT

public:
    // A null session is the program's main session, a null clock the system's.
    explicit TfPrzesMKOverview(const QSqlDatabase &db = QSqlDatabase(), const Clock *clock = nullptr,
                               QWidget *parent = nullptr);

    // Reloads with the filters shown and returns to the row current before.
    void Odswiez();
    const QList<TWierszPrzesMK> &Lista() const { return m_lista; }
    // The current row's transfer id, 0 without one.
    qint32 BiezaceID() const;

    // What the actions use; the program's own by default. Fill answers the
    // engine's code (0 written).
    std::function<int(qint32 id, QString &plik)> DrukujDoPliku;
    std::function<bool(qint32 id)> Drukuj;
    // Shows the dialog and answers whether it stored a transfer.
    std::function<bool(TfPrzesMK &dialog)> PokazDialog;

    QDateEdit *deOd = nullptr;
    QDateEdit *deDo = nullptr;
    QComboBox *cbKasaOd = nullptr;
    QComboBox *cbKasaDo = nullptr;
    QComboBox *cbUzytkownik = nullptr;
    QTableWidget *dbgLista = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QPushButton *bPokaz = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bZamknij = nullptr;

public slots:
    void PokazClick();
    void DrukujClick();
    void NowyClick();

private:
    void szukaj(const QString &tekst);

    QSqlDatabase m_db;
    QList<TWierszPrzesMK> m_lista;
    bool m_gotowe = false;
};

// The opener of acPrzesMK.
void RegisterPrzesMKOpeners(ActionOpeners &openers);

} // namespace vask::reports
