#pragma once

// "Zlecenia zmiany ceny": the head office's price-change orders over a
// period with the goods of the selected one, their acceptance and the shelf
// labels of an accepted goods order. An MDI child over TPriceChange.

#include "core/util/clock.h"
#include "headoffice/pricechange.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace vask::forecourt {
class TForecourt;
}

namespace vask::headoffice {

class TFPriceChangeBrowser : public QWidget
{
    Q_OBJECT

public:
    struct Srodowisko
    {
        forecourt::TForecourt *forecourt = nullptr; // null: the program's
        std::function<void()> OtworzEtykiety;       // opens "Druk Etykiet"
        const Clock *clock = nullptr;
    };

    TFPriceChangeBrowser(std::unique_ptr<TPriceChange> dm, Srodowisko env, QWidget *parent = nullptr);
    ~TFPriceChangeBrowser() override;

    void Odswiez();      // "&Odśwież"
    void Zaakceptuj();   // "Zaakceptuj &Ceny"
    void Drukuj();       // "&Drukuj"
    void ZmienParametry();

    TPriceChange &Dm() { return *m_dm; }

    QComboBox *cbState = nullptr;
    QDateEdit *dtDateFrom = nullptr;
    QDateEdit *dtDateTo = nullptr;
    QTableWidget *dbgHeader = nullptr;
    QTableWidget *dbgPos = nullptr;
    QPushButton *btZamknij = nullptr;
    QPushButton *btZaakceptuj = nullptr;
    QPushButton *btDrukuj = nullptr;
    QPushButton *btOdswiez = nullptr;

private:
    void pokazNaglowki();
    void pokazPozycje();
    // Labels of the current order, then this window closes and the label window opens.
    bool przygotujEtykiety();
    void otworzEtykiety();
    QDateTime teraz() const;

    std::unique_ptr<TPriceChange> m_dm;
    Srodowisko m_env;
    bool m_wypelnianie = false;
};

} // namespace vask::headoffice
