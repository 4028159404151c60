#pragma once

// The dialogs of the stock movement and the stock levels reports: the period
// ("&Od ", "Do", each a date and a time) and "&Wyświetl" / "Do &CSV" /
// "&Zamknij". The CSV file is asked for by "Zapisz do..." in the folder of
// Dokumenty\CSVSciezka.

#include "core/ui/vxlform.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TRaportMagazynuOkresu;

class TfOkresRaportuMag : public TfVxlForm
{
    Q_OBJECT

public:
    using Raport = std::function<std::unique_ptr<TRaportMagazynuOkresu>(const QSqlDatabase &)>;
    // 'globalne' the station's settings (the CSV folder, the firm data);
    // null: none. 'raport' makes the report's data module for one run.
    TfOkresRaportuMag(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, const QString &tytul, Raport raport,
                      QWidget *parent);

    QDateTime DataOd() const;
    QDateTime DataDo() const;
    void Wyswietl();
    void DoCSV();

    QDateEdit *dtOdData() const { return m_odData; }
    QTimeEdit *dtOdCzas() const { return m_odCzas; }
    QDateEdit *dtDoData() const { return m_doData; }
    QTimeEdit *dtDoCzas() const { return m_doCzas; }
    QPushButton *btnWyswietl() const { return m_wyswietl; }
    QPushButton *btnCSV() const { return m_csv; }

private:
    void Uruchom(bool csv);
    void Przyciski(bool wlaczone);

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    Raport m_raport;
    QDateEdit *m_odData, *m_doData;
    QTimeEdit *m_odCzas, *m_doCzas;
    QPushButton *m_wyswietl, *m_csv, *m_zamknij;
};

// "Raport ruchu magazynowego".
class TfRuchMag : public TfOkresRaportuMag
{
public:
    TfRuchMag(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent = nullptr);
};

// "Raport stanów i obrotów magazynowych".
class TfRapStanyObrotyMag : public TfOkresRaportuMag
{
public:
    TfRapStanyObrotyMag(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent = nullptr);
};

// The CSV file for 'proponowana' by the report screen's save dialog, in the
// folder of Dokumenty\CSVSciezka of 'globalne'; empty when cancelled.
QString PlikCSVRaportuMag(TRegAccess *globalne, const QString &proponowana);

void RegisterRuchMagOpeners(ActionOpeners &openers);

} // namespace vask::reports
