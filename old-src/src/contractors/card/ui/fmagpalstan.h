#pragma once

#include "core/ui/vxlform.h"
#include "core/util/currency.h"

#include <QSqlDatabase>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::contractors {

// The stock of one fuel in a customer's store: the fuel (active fuels only),
// the quantity and a description. OK without a fuel closes as Cancel.
class TFMagPalStan : public TfVxlForm
{
    Q_OBJECT

public:
    TFMagPalStan(QWidget *parent, const QSqlDatabase &session);

    void SetPozTowID(qint32 id);
    qint32 PozTowID() const;
    void SetStan(Currency stan);
    Currency Stan() const;
    void SetOpis(const QString &opis);
    QString Opis() const;

    void bZatwierdzClick();

    QComboBox *cbPozTow;
    TNumericEdit *eStan;
    QLineEdit *eOpis;
    QPushButton *bZatwierdz, *bAnuluj;
};

// "Opis": the description of a removal.
class TFMagPalStanUsun : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TFMagPalStanUsun(QWidget *parent = nullptr);

    void SetOpis(const QString &opis);
    QString Opis() const;

    QLineEdit *eOpis;
    QPushButton *bZatwierdz, *bAnuluj;
};

} // namespace vask::contractors
