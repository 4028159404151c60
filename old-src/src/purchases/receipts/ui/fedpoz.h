#pragma once

// The dialogs of a receipt's positions: the position editor over its logic,
// the choice of the price the stock is re-priced to, the add-or-edit question
// and the document discount.

#include "core/util/currency.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vask {
class TNumericEdit;
}

namespace vask::purchases {

class TEdPozLogika;

// "Edycja pozycji PZ": mirrors the editor's logic; each typed change goes
// through its handler and the other fields follow.
class TfEdPoz : public QDialog
{
public:
    explicit TfEdPoz(TEdPozLogika &logika, QWidget *parent = nullptr);

    // Fills the fields from the logic (after UstawParametry).
    void Pokaz();
    void bOkClick();

    QLabel *lNazwa, *lIndeks, *lJednZak, *lJednSprz;
    TNumericEdit *eIloscZak, *eCenaZak, *eWarZak;
    TNumericEdit *eIloscSprz, *eCenaSprz, *eWarSprz, *edMarza;
    QComboBox *lcbVAT;
    QCheckBox *cbPrzecena;
    QGroupBox *gbPrasa;
    QCheckBox *cbDWBezterminowo;
    QLabel *lDataWaznosci;
    QDateEdit *dtDataWaznosci;
    QPushButton *bOk, *bAnuluj;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void odswiez(const QObject *pomin = nullptr);

    TEdPozLogika &m_logika;
    bool m_ustawiam = false;
};

// "Wybor Ceny": which sale price the stock goes to.
class TfrmWyborCenyPrzeceny : public QDialog
{
public:
    explicit TfrmWyborCenyPrzeceny(QWidget *parent = nullptr);
    void setCeny(const QStringList &ceny);
    void btnOKClick();

    QString wybCena;
    QListWidget *lbCeny;
    QPushButton *btnOK;
};

// "Pytanie": the goods item already has a position.
class TfCzyDodac : public QDialog
{
public:
    explicit TfCzyDodac(QWidget *parent = nullptr);
    QPushButton *bEdytuj, *bDodaj;
};

// Shows TfCzyDodac: true on "Dodaj / utwórz nową".
bool CzyDodacPozycje(QWidget *parent = nullptr);

// "Rabat": a percentage (two decimals) or an amount (four) of the document.
class TFRabatPZ : public QDialog
{
public:
    explicit TFRabatPZ(QWidget *parent = nullptr);
    bool Procentowy() const;
    Currency Wartosc() const;

    QRadioButton *rbProcentowy, *rbWartosciowy;
    TNumericEdit *neRabat;
};

} // namespace vask::purchases
