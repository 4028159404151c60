#pragma once

// "Raport listy asortymentowej": the choice of the assortment-list report,
// printed on the report printer ("&Drukuj") or shown ("Drukuj na &ekran").
// An MDI child, freed when closed.

#include "goods/raplistyaso.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class ActionOpeners;
}

namespace vask::goods {

class TFRapListyAso : public QWidget
{
    Q_OBJECT

public:
    explicit TFRapListyAso(QWidget *parent = nullptr, const QString &plik = QString());

    // What "&Drukuj" and "Drukuj na &ekran" do; false when nothing was printed.
    bool Drukuj(bool naEkran);

    TRapListyAso &Raport() { return m_raport; }
    // The engine of the fill (the program's template printer by default).
    TTemplatePrinter *Drukarka = nullptr;

    QComboBox *cbTyp = nullptr;
    QComboBox *cbKolejnosc = nullptr;
    QGroupBox *gbWybor = nullptr;
    QButtonGroup *rgWybor = nullptr;
    QLabel *lIndeks = nullptr;
    QLineEdit *edIndeks = nullptr;
    QPushButton *bDrukuj = nullptr, *bEkran = nullptr, *bZamknij = nullptr;

private:
    void PokazStan();

    TRapListyAso m_raport;
};

// Registers the window as the opener of "Raporty listy asortymentowej"
// (acRapListaAsort).
void RegisterRapListyAsoOpeners(ActionOpeners &openers);

} // namespace vask::goods
