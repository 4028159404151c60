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

    void Odswiez();
    qint32 ZamowienieID() const;
    void Anuluj();
    void Eksportuj();

    QTableWidget *grNaglowki = nullptr;
    QTableWidget *grPozycje = nullptr;
    QCheckBox *cbAnulowane = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bEksport = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void pokazPozycje();
    const TWierszZamowienia *biezacy() const;
    TSrodowiskoZamowien m_env;
    TRegAccess *m_global;
    std::vector<TWierszZamowienia> m_wiersze;
    std::vector<TWierszPozycjiZamowienia> m_pozycje;
};

} // namespace vask::purchases
