#pragma once

#include "discounts/limits/limityed.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vask {
class TNumericEdit;
}

namespace vask::discounts::limits {

class TfrmZakresArtFrame;

// "Edycja limitu": the window of a one-off limit over its logic. The logic is
// filled before the window is made and read after OK.
class TfLimityEdJednDlg : public QDialog
{
    Q_OBJECT

public:
    TfLimityEdJednDlg(TfLimityEdJedn &limit, QSqlDatabase db, QWidget *parent = nullptr);

    // Shows the window modally (UruchomModalnie); true for OK.
    static bool Edytuj(TfLimityEdJedn &limit, QSqlDatabase db, QWidget *parent = nullptr);

    TfLimityEdJedn &Limit() { return m_limit; }

    QRadioButton *rbWartosciowy = nullptr;
    QRadioButton *rbIlosciowy = nullptr;
    TNumericEdit *eStanPocz = nullptr;
    QLabel *lblStanPozos = nullptr;
    TNumericEdit *eStanPozos = nullptr;
    TfrmZakresArtFrame *frmZakres = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();

private:
    void pokaz();
    TfLimityEdJedn &m_limit;
    bool m_pokazywanie = false;
};

// "Edycja limitu odnawialnego": the window of a renewable limit over its logic.
class TfLimityEdOdnDlg : public QDialog
{
    Q_OBJECT

public:
    TfLimityEdOdnDlg(TfLimityEdOdn &limit, QSqlDatabase db, QWidget *parent = nullptr);

    static bool Edytuj(TfLimityEdOdn &limit, QSqlDatabase db, QWidget *parent = nullptr);

    TfLimityEdOdn &Limit() { return m_limit; }

    QRadioButton *rbWartosciowy = nullptr;
    QRadioButton *rbIlosciowy = nullptr;
    TfrmZakresArtFrame *frmZakres = nullptr;
    TNumericEdit *eWizyty = nullptr;
    QLabel *lblDzienny = nullptr;
    TNumericEdit *eDzienny = nullptr;
    QLabel *lblTygodniowy = nullptr;
    TNumericEdit *eTygodniowy = nullptr;
    QLabel *lblMiesieczny = nullptr;
    TNumericEdit *eMiesieczny = nullptr;
    QCheckBox *cbTylkoWizyty = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bZatwierdzClick();

private:
    // Shows the amounts; 'pomin' is the edit being typed in, left alone.
    void pokaz(const TNumericEdit *pomin = nullptr);
    // An amount edit changed: the limit takes it and the others follow.
    void zmienionaKwota(TNumericEdit *edit);
    TfLimityEdOdn &m_limit;
    bool m_pokazywanie = false;
};

} // namespace vask::discounts::limits
