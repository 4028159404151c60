#pragma once

#include "core/ui/vxlform.h"

#include <QDate>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vask::devices {

// The periodic report's range and kind ("Raport okresowy").
class TfFiskRapOkres : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfFiskRapOkres(QWidget *parent = nullptr);

    void SetWlascicielWidoczny(bool visible);
    // The pickers' font: 13 points for the fiscal module's mode.
    void SetDuzaCzcionka(bool on);

    QDate OdDnia() const;
    QDate DoDnia() const;
    void SetZakres(const QDate &od, const QDate &do_);
    // 1 "zbiorczy", 0 "szczegółowy".
    int TypRaportu() const;

    QLabel *lTekst = nullptr;
    QLabel *lOd = nullptr;
    QLabel *lDo = nullptr;
    QDateEdit *dtOd = nullptr;
    QDateEdit *dtDo = nullptr;
    QGroupBox *gbTyp = nullptr;
    QRadioButton *rbZbiorczy = nullptr;
    QRadioButton *rbSzczegolowy = nullptr;
    QGroupBox *gbWlasciciel = nullptr;
    QRadioButton *rbDomyslna = nullptr;
    QRadioButton *rbDodatkowa = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

} // namespace vask::devices
