#pragma once

// "Zwrot prasy": the press batches due for return, with the return of the
// selected ones or of all of them.

#include "warehouse/press/dmzwrotprasy.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace vask::warehouse {

class TFZwrotPrasy : public QWidget
{
    Q_OBJECT
public:
    TFZwrotPrasy(const QSqlDatabase &db, TRegAccess *globalne, purchases::TKorPZSrodowisko srodowisko,
                 std::optional<QDateTime> dostepOd, QWidget *parent = nullptr);
    TZwrotPrasy &Logika() { return m_logika; }

    void AcZwWybranych();
    void AcZwrotWszystkiego();

    QTableWidget *grid = nullptr;
    QCheckBox *cbDrukujKorekty = nullptr;
    QPushButton *btnZwrotWybranych = nullptr, *btnZwrotWszystkich = nullptr, *btnZamknij = nullptr;

private:
    void pokaz();

    TZwrotPrasy m_logika;
};

} // namespace vask::warehouse
