#pragma once

// The windows of the receipt against an order: "Wybór zamówienia" (the
// confirmed orders, newest first) and "Informacja" (a text in front while
// the order is read).

#include "purchases/orders/zamowienia.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vask::purchases {

class TFWybZamNaMag : public QDialog
{
    Q_OBJECT
public:
    explicit TFWybZamNaMag(const QSqlDatabase &db, QWidget *parent = nullptr);

    // The current order's ID; 0 without one.
    qint32 GetZamowienieID() const;

    QTableWidget *grZamowienia = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    std::vector<TWierszZamowienia> m_wiersze;
};

class TFInfoZam : public QWidget
{
    Q_OBJECT
public:
    explicit TFInfoZam(QWidget *parent = nullptr);
    void SetInfo(const QString &tekst);

    QLabel *lInfo = nullptr;
};

} // namespace vask::purchases
