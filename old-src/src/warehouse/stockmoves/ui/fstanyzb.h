#pragma once

// "Stany zbiorników": the tanks with their book and probe quantities, limits
// and level bar, and below them the stock batches of the selected tank.

#include "warehouse/stockmoves/stanyzbiornikow.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace vask::warehouse {

// A Windows colour value (0x00BBGGRR) as a colour.
QColor KolorZWindows(quint32 bgr);

class TFormStanyZb : public QWidget
{
    Q_OBJECT
public:
    enum Kolumna { kZbiornik, kArtykul, kIlosc, kSonda, kIlWgSond, kStanMax, kStanMin, kPoziom, kStanAlarm };
    explicit TFormStanyZb(std::unique_ptr<TModStanyZbiornikow> modul, QWidget *parent = nullptr);
    ~TFormStanyZb() override;

    void OtworzZbiorniki();
    // The manual probe entry for the selected tank; OK re-reads the tanks.
    void AktualizujOdczyt();

    const QList<TStanZbiornika> &Zbiorniki() const { return m_zbiorniki; }
    const QList<TPartiaZbiornika> &Partie() const { return m_partie; }
    // The background of an alarmed row.
    static QColor KolorAlarmu();

    // Modal dialogs (exec unless replaced).
    std::function<int(QDialog &)> PokazDialog;

    QTableWidget *gZbiorniki = nullptr, *gPartie = nullptr;
    QGroupBox *gbSondy = nullptr;
    QPushButton *btnStany = nullptr, *btnDostawy = nullptr, *btnAktualizuj = nullptr, *btnZamknij = nullptr;

private:
    void pokazPartie();
    void ustawAktualizuj();

    std::unique_ptr<TModStanyZbiornikow> m_modul;
    QList<TStanZbiornika> m_zbiorniki;
    QList<TPartiaZbiornika> m_partie;
};

} // namespace vask::warehouse
