#pragma once

// The dialogs of the meter readings at a fuel delivery: the list of the
// nozzles' readings (TDostPalLiczniki) and the single reading (TFOdczytLicznika),
// which the forecourt's meter-reading window uses too.

#include "core/util/currency.h"
#include "db/records/odaodczyty.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::sales {

class TPZLiczniki;

class TFOdczytLicznika : public QDialog
{
    Q_OBJECT

public:
    explicit TFOdczytLicznika(QWidget *parent = nullptr, const QSqlDatabase &db = {});

    void SetDescription(qint32 Nrdisp, qint32 NrWaz, const QString &Paliwo);
    // A forecourt reading: its dispenser, nozzle, fuel and Licznik / 100; the
    // record gets the value back on "Zatwierdź".
    void SetData(db::TRecOdczytyLiczniki *aeData);
    void SetDataEwid(db::TRecOdczytyLiczniki *aeData) { SetData(aeData); }

    Currency Wartosc() const;
    void SetWartosc(Currency value);
    TNumericEdit *StanLicznika() const { return m_stan; }
    QPushButton *Zatwierdz() const { return m_ok; }

private:
    void zatwierdz();

    QSqlDatabase m_db;
    QLineEdit *m_disp = nullptr;
    QLineEdit *m_waz = nullptr;
    QLineEdit *m_paliwo = nullptr;
    TNumericEdit *m_stan = nullptr;
    QPushButton *m_ok = nullptr;
    db::TRecOdczytyLiczniki *m_rec = nullptr;
};

class TDostPalLiczniki : public QDialog
{
    Q_OBJECT

public:
    explicit TDostPalLiczniki(TPZLiczniki &liczniki, QWidget *parent = nullptr);

    void Odswiez();
    void UkryjPobierz(bool hide);
    // "&Zapisz": closes with OK unless the check finds something to say.
    void Zapisz();
    // "Edycja licznika" on the current row; the value comes from 'edytor'
    // (the single-reading dialog unless set).
    void EdycjaLicznika();
    void PobierzPonownie();
    std::function<bool(TFOdczytLicznika &dlg)> Edytor;

    QTableWidget *Siatka() const { return m_grid; }
    QPushButton *Pobierz() const { return m_pobierz; }

private:
    TPZLiczniki &m_liczniki;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_pobierz = nullptr;
};

// The readings' dialog for TPZLiczniki.
void InstallDostPalLicznikiDialog();

} // namespace vask::sales
