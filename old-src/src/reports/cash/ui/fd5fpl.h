#pragma once

// "Raport form płatności wg raportów D5": the first and the last daily
// report, printed or shown on the screen.

#include "reports/cash/d5fpl.h"

#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace vask::reports {

class TFD5FPL : public QWidget
{
    Q_OBJECT

public:
    // db: none is the main session.
    explicit TFD5FPL(QWidget *parent = nullptr, QSqlDatabase db = {});
    ~TFD5FPL() override;

    TPTSD5FPL Parametry() const;
    void Drukuj();
    void DrukujNaEkran();

    QComboBox *lcOd = nullptr;
    QComboBox *lcDo = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bEkran = nullptr;
    const QString JobName = QStringLiteral("D5FPL");

private:
    void pokazBlad(int wynik);

    QString m_plik;
};

} // namespace vask::reports
