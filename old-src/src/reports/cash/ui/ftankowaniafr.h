#pragma once

// The dialogs of the deleted and the buffered fuellings reports: the days
// (each taken whole) and, for the buffered ones, the cashier.

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QPushButton;

namespace vask {
class Clock;
}

namespace vask::reports {

class TRapUsunieTankDM;
class TdmBufferReport;

// The days from a month before today to today, "Drukuj" and "Anuluj".
class TDniRaportuTank : public QDialog
{
    Q_OBJECT

public:
    QDateEdit *deDataOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bAnuluj = nullptr;

    // The report of the chosen days; false with the error shown.
    virtual bool Drukuj() = 0;

protected:
    TDniRaportuTank(QWidget *parent, const Clock *zegar, const QString &tytul);
    // The fields between the days and the buttons.
    void DodajPole(const QString &etykieta, QWidget *pole);
    QDateTime Od() const;
    QDateTime Do() const;
    bool Wynik(bool ok, const QString &blad);

private:
    QFormLayout *m_form = nullptr;
};

class TfrmRapUsunieTank : public TDniRaportuTank
{
    Q_OBJECT

public:
    explicit TfrmRapUsunieTank(QWidget *parent = nullptr, QSqlDatabase db = {}, const Clock *zegar = nullptr);
    ~TfrmRapUsunieTank() override;
    bool Drukuj() override;
    TRapUsunieTankDM *Modul() const { return m_dm.get(); }

private:
    std::unique_ptr<TRapUsunieTankDM> m_dm;
};

class TMFBuferRep : public TDniRaportuTank
{
    Q_OBJECT

public:
    explicit TMFBuferRep(QWidget *parent = nullptr, QSqlDatabase db = {}, const Clock *zegar = nullptr);
    ~TMFBuferRep() override;
    bool Drukuj() override;
    int Kasjer() const;
    TdmBufferReport *Modul() const { return m_dm.get(); }

    QComboBox *lcKasjer = nullptr;

private:
    std::unique_ptr<TdmBufferReport> m_dm;
};

} // namespace vask::reports
