#pragma once

// "Zmiana cen paliw": the active fuels with their prices, the price edits and
// "Ustaw cenę"; closing pushes the prices to the dispensers and writes the
// price files (TZmCenPalDialog). An MDI child, freed when closed; it owns the
// module object.

#include "goods/prices/zmcenpal.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {

class TFZmCenPal : public QWidget
{
    Q_OBJECT

public:
    TFZmCenPal(std::unique_ptr<TModulZmianyCenPaliw> Ctrl, QSqlDatabase session, QWidget *parent = nullptr);
    ~TFZmCenPal() override;

    // Re-reads the fuels and returns to the fuel of this ID when listed.
    void Odswiez(qint32 naID = 0);
    qint32 BiezacyID() const;
    void acZmianaCenyExecute();

    TZmCenPalDialog &Logika() { return *m_logika; }

    QTableWidget *dbgPaliwa = nullptr;
    TNumericEdit *edCena = nullptr;
    TNumericEdit *edCenaEURO = nullptr;
    QLabel *lSugerowanaCena = nullptr;
    QPushButton *bZmienCene = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void PokazBiezace();

    std::unique_ptr<TModulZmianyCenPaliw> m_ctrl;
    TdmZmCenPal m_dm;
    std::unique_ptr<TZmCenPalDialog> m_logika;
    std::vector<TPaliwoWiersz> m_paliwa;
    Currency m_kursEuro;
};

// The settings of the change as this workstation holds them: 'stacja' gives
// the values read at program start, the rest is read now.
TUstawieniaZmCenPal WczytajUstawieniaZmCenPal(TUstawieniaZmCenPal stacja);

// The prompt as the price changes' messages and questions.
TKomunikatyCen KomunikatyPrzezPrompt(QWidget *parent);

} // namespace vask::goods
