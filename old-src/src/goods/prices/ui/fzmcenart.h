#pragma once

// "Zmiana cen artykułów": the articles above their stock batches, the price
// edit with its two actions, the batch's expiry and the barcode readers.
// An MDI child, freed when closed; it owns the module object.

#include "goods/prices/zmcenart.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::devices {
class TBarCodeNotifier;
}

namespace vask::goods {

class TFZmCenArt : public QWidget
{
    Q_OBJECT

public:
    TFZmCenArt(std::unique_ptr<TModulZmianyCenArt> Ctrl, QWidget *parent = nullptr);
    ~TFZmCenArt() override;

    void Odswiez(qint32 naArt = 0, qint32 naPartie = 0);
    qint32 BiezacyArtykul() const;
    qint32 BiezacaPartia() const;

    void acCenaPozTowExecute();
    void acCenaPozMagExecute();
    void acZmienTerminExecute();
    void SetOnKodKresk(const QString &aKodKresk);

    QComboBox *rgPorzadekPozTow = nullptr;
    QTableWidget *dbgPozTow = nullptr;
    QTableWidget *dbgPozMag = nullptr;
    TNumericEdit *edCena = nullptr;
    QCheckBox *cbBezterminowo = nullptr;
    QLabel *lTermin = nullptr;
    QDateEdit *dtpTermin = nullptr;
    QPushButton *bCenaPozTow = nullptr;
    QPushButton *bCenaPozMag = nullptr;
    QPushButton *bZmienTermin = nullptr;

private:
    void PokazPartie(qint32 naPartie = 0);
    void PokazPartieBiezaca();
    bool cenaZEdycji(qint32 *cena);
    void blad(const std::exception &e);

    std::unique_ptr<TModulZmianyCenArt> m_ctrl;
    std::unique_ptr<devices::TBarCodeNotifier> m_kody;
    TKomunikatyCen m_k;
    std::vector<TArtykulWiersz> m_art;
    std::vector<TPartiaWiersz> m_partie;
};

} // namespace vask::goods
