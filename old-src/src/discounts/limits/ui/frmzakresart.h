#pragma once

#include "discounts/limits/limityed.h"

#include <QGroupBox>
#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask::discounts::limits {

// "Zakres": the window of a limit's scope over its logic, which the limit
// dialog owns. Only the panel of the chosen choice is visible.
class TfrmZakresArtFrame : public QGroupBox
{
    Q_OBJECT

public:
    TfrmZakresArtFrame(TfrmZakresArt &zakres, QSqlDatabase db, QWidget *parent = nullptr);

    // Shows the logic's state (after SetIlosciowy, SetZakres, ...).
    void Pokaz();

    // The goods-group chooser and the item picker, preset to the current ID;
    // true with the ID chosen. Tests replace them.
    std::function<bool(qint64 &grupa)> wybierzGrupe;
    std::function<bool(qint64 &pozTow)> wybierzPozTow;

    QRadioButton *rbWszystko = nullptr;
    QRadioButton *rbTyp = nullptr;
    QRadioButton *rbGrupa = nullptr;
    QRadioButton *rbArtykul = nullptr;
    QWidget *pnTyp = nullptr;
    QWidget *pnGrupa = nullptr;
    QWidget *pnArtykul = nullptr;
    QComboBox *cbTyp = nullptr;
    QLineEdit *eGrupa = nullptr;
    QPushButton *bGrupa = nullptr;
    QLineEdit *eArtykul = nullptr;
    QPushButton *bArtykul = nullptr;

public slots:
    void bGrupaClick();
    void bArtykulClick();

private:
    TfrmZakresArt &m_zakres;
    QSqlDatabase m_db;
    bool m_pokazywanie = false;
};

} // namespace vask::discounts::limits
