#pragma once

// "Stan na dzień": the opening states of the exempt fuel register with a
// fuel filter and "&Dodaj", "&Edytuj", "&Usuń" (asked first), "&Zamknij";
// "Stan początkowy": the dialog of one state.

#include "core/ui/vxlform.h"
#include "reports/cash/stanpoczakcyza.h"

#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class Clock;
} // namespace vask

namespace vask::reports {

class TFEditStanPocz : public TfVxlForm
{
    Q_OBJECT

public:
    // 'insert' false: only the stock can change.
    TFEditStanPocz(const QList<std::pair<qint32, QString>> &paliwa, bool insert, QWidget *parent = nullptr);

    QDateTime Data() const;
    void SetData(const QDateTime &data);
    qint32 PozTowID() const;   // 0 when no fuel is chosen
    void SetPozTowID(qint32 id);
    // The stock typed; nullopt when it is no number.
    std::optional<Currency> Stan() const;
    void SetStan(Currency stan);

    QLineEdit *edStan() const { return m_stan; }
    QComboBox *lcPaliwo() const { return m_paliwo; }

private:
    QDateEdit *m_data;
    QTimeEdit *m_czas;
    QComboBox *m_paliwo;
    QLineEdit *m_stan;
};

class TFStanPoczAkcyza : public TfVxlForm
{
    Q_OBJECT

public:
    TFStanPoczAkcyza(QSqlDatabase db, const Clock &zegar, QWidget *parent = nullptr);

    void Odswiez(qint32 naId = 0);
    void Dodaj();
    void Edytuj();
    void Usun();
    // The edit dialog's answer (the program's modal run unless a test
    // gives another): true for "&Zatwierdź".
    std::function<bool(TFEditStanPocz &)> pokazEdycje;

    qint32 BiezaceID() const;
    QTableWidget *grid() const { return m_grid; }
    QComboBox *lcFiltr() const { return m_filtr; }

private:
    // The dialog's stock when confirmed with a number; a stock that is no
    // number is said so.
    std::optional<Currency> Edycja(TFEditStanPocz &d);

    QSqlDatabase m_db;
    const Clock &m_zegar;
    TStanyPoczAkcyza m_stany;
    QList<std::pair<qint32, QString>> m_paliwa;
    QComboBox *m_filtr;
    QTableWidget *m_grid;
};

void RegisterStanPoczAkcyzaOpeners(ActionOpeners &openers);

} // namespace vask::reports
