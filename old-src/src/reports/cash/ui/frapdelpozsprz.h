#pragma once

// "Raport usuwania pozycji sprzedaży w aplikacji sprzedażowej": the
// workstation, the user and the days of the report of sale positions
// deleted at the tills.

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace vask {
class Clock;
class TOperKontrolDM;
}

namespace vask::reports {

class TfrmRapDelPozSprz : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRapDelPozSprz(QWidget *parent = nullptr, QSqlDatabase db = {}, const Clock *zegar = nullptr);
    ~TfrmRapDelPozSprz() override;

    // The chosen ids (0: all).
    int Stanowisko() const;
    int Uzytkownik() const;
    // The report of the chosen days, each whole; false with the error shown.
    bool Drukuj();

    QComboBox *lcStanowisko = nullptr;
    QComboBox *lcUzytkownik = nullptr;
    QDateEdit *deDataOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bAnuluj = nullptr;

    TOperKontrolDM *Modul() const { return m_dm.get(); }

private:
    std::unique_ptr<TOperKontrolDM> m_dm;
};

} // namespace vask::reports
