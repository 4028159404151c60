#pragma once

// "Zamówienia - Przegląd": the numbered orders and demands, newest first,
// with the current one's lines; cancelling and the export of an order.

#include "purchases/orders/zamowienia.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

class TFWybZam : public QWidget
{
    Q_OBJECT
public:
    TFWybZam(const TSrodowiskoZamowien &env, TRegAccess *global, QWidget *parent = nullptr);

    // The save dialog of the export: the chosen path or nothing; tests
    // replace it.
    std::function<std::optional<QString>(const QString &folder, const QString &nazwa)> WybierzPlik;
    // The module's "Nowe zamówienie" and the print of an order by template
    // 40 (0 printed, else the engine's code); empty: the buttons do nothing.
    std::function<void()> NoweZamowienie;
    std::function<int(qint32 zamowienieId)> DrukujZamowienie;

    void Odswiez();
    qint32 ZamowienieID() const;
    void Anuluj();
    void Eksportuj();
    void Nowe();
    // "Drukuj": a failure shows "Wystąpił błąd wydruku %d.".
    void Drukuj();

    QTableWidget *grNaglowki = nullptr;
    QTableWidget *grPozycje = nullptr;
    QCheckBox *cbAnulowane = nullptr;
    QPushButton *bNowe = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bEksport = nullptr;
    QPushButton *bZamknij = nullptr;

protected:
    // Kept open while its order's editor is (the browser is disabled then).
    void closeEvent(QCloseEvent *event) override;

private:
    void pokazPozycje();
    const TWierszZamowienia *biezacy() const;
    TSrodowiskoZamowien m_env;
    TRegAccess *m_global;
    std::vector<TWierszZamowienia> m_wiersze;
    std::vector<TWierszPozycjiZamowienia> m_pozycje;
};

} // namespace vask::purchases
