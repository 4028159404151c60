#pragma once

// "Zmiana cen usług": the active services (and composite goods) with their
// prices and "Zmień cenę". An MDI child, freed when closed; it owns the
// module object.

#include "goods/prices/zmcenpal.h"
#include "goods/prices/zmcenusl.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
class TNumericEdit;
}

namespace vask::goods {

class TfZmCenUsl : public QWidget
{
    Q_OBJECT

public:
    TfZmCenUsl(std::unique_ptr<TModulZmianyCenUslug> Ctrl, bool Surowce, QWidget *parent = nullptr);
    ~TfZmCenUsl() override;

    void Odswiez(qint32 naID = 0);
    qint32 BiezacyID() const;
    void acZmianaCenyExecute();

    QTableWidget *dbgPozTow = nullptr;
    TNumericEdit *edCena = nullptr;
    QPushButton *bZmianaCeny = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void PokazBiezaca();

    std::unique_ptr<TModulZmianyCenUslug> m_ctrl;
    TKomunikatyCen m_k;
    std::vector<TUslugaWiersz> m_uslugi;
};

// Registers the openers of "Zmiana ceny paliwa", "Zmiana ceny artykulu" and
// "Zmiana ceny uslugi"; 'stacja' gives the values read at program start
// (terminal number, station kind, dispenser control, terminal, currencies,
// dispenser commands through the tables) with Surowce for the services.
struct TStacjaZmianyCen
{
    TUstawieniaZmCenPal Paliwa;
    bool Surowce = false;
};
void RegisterZmianyCenOpeners(ActionOpeners &openers, std::function<TStacjaZmianyCen()> stacja);

} // namespace vask::goods
