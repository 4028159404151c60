#pragma once

#include "core/ui/vxlform.h"

#include <QSqlDatabase>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vask::contractors {

// The card barcode dialog of the contractor card: the card's barcode and the
// registration number of one of the contractor's active cars.
class TFKodKresk : public TfVxlForm
{
    Q_OBJECT

public:
    TFKodKresk(QWidget *parent, const QSqlDatabase &session, qint32 kontrahId);

    // A barcode read while the dialog is active goes into the barcode box
    // and is not passed on (always true).
    bool KodKreskowyOdczytany(const QString &kod);

    // Keys a registration number may hold: backspace, line feed, carriage
    // return, escape, digits, A to Z and the Polish letters, either case.
    static bool ZnakNrRejDozwolony(QChar c);

    QLineEdit *eKodKresk;
    QComboBox *cbNrRej;
    QPushButton *bZatwierdz, *bAnuluj;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The discount dialog of the contractor card: an article or a goods group,
// the value and the kind (percent or zł per unit).
class TfRabat : public TfVxlForm
{
    Q_OBJECT

public:
    TfRabat(QWidget *parent, const QSqlDatabase &session);

    // The article panel (true) or the goods-group one.
    void PokazArtykul(bool artykul);
    QComboBox *cbArtykul, *cbGrupa;
    QLineEdit *eWartosc;
    QComboBox *cbTypRabatu; // "procentowy", "zł/jm"
    QPushButton *bZatwierdz, *bAnuluj;
    QWidget *paArtykul, *paGrupa;
};

} // namespace vask::contractors
