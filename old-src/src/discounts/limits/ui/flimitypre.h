/*
 * Declares two modal windows that each put widgets over a logic object and redraw from it through
 * Pokaz. One edits a single set of limits through a logic object the caller owns. The other owns
 * its logic, and the limits frame reads the chosen set's ID from it after the dialog is accepted.
 * The widgets are public members, so code outside the classes can drive them directly.
 */
#pragma once

#include "discounts/limits/limitypre.h"

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace vask::discounts::limits {

class TNawigatorLimitow;

// "Edycja limitu predefiniowanego": the window of one set over its logic.
class TfLimityPreEditDlg : public QDialog
{
    Q_OBJECT

public:
    TfLimityPreEditDlg(TfLimityPreEdit &edit, QSqlDatabase db, QWidget *parent = nullptr);

    // Hands out the caller's own object, not a copy, so changes made through it are visible to
    // both sides.
    TfLimityPreEdit &Logic() { return m_edit; }
    void SetReadOnly(bool readOnly);
    void Pokaz();

    QLineEdit *eNazwa = nullptr;
    QTabWidget *pcLimity = nullptr;
    QTableView *grJednorazowe = nullptr;
    QTableView *grOdnawialne = nullptr;
    QStandardItemModel *mdJednorazowe = nullptr;
    QStandardItemModel *mdOdnawialne = nullptr;
    TNawigatorLimitow *nvJednorazowe = nullptr;
    TNawigatorLimitow *nvOdnawialne = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bDodajClick();
    void bEdycjaClick();
    void bUsunClick();
    void bZatwierdzClick();

private:
    QTableView *grid() const;
    void naBiezacy();

    // Held by reference: the object given to the constructor must outlive the dialog.
    TfLimityPreEdit &m_edit;
    bool m_pokazywanie = false;
};

// "Limity predefiniowane": the list of sets, to choose one (OK) or to make,
// edit, show and delete them.
class TfLimityPreWyborDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TfLimityPreWyborDlg(TdmLimity &dm, QWidget *parent = nullptr);

    TfLimityPreWybor &Logic() { return m_wybor; }
    void Pokaz();

    QLineEdit *eSzukaj = nullptr;
    QTableView *grZestawy = nullptr;
    QStandardItemModel *model = nullptr;
    TNawigatorLimitow *nvZestawy = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bPokaz = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bNowyClick();
    void bEdycjaClick();
    void bPokazClick();
    void bUsunClick();
    void bWybierzClick();

private:
    void naBiezacy();

    // Held by value, so the choice must be read through Logic() before the dialog is destroyed.
    TfLimityPreWybor m_wybor;
    bool m_pokazywanie = false;
};

} // namespace vask::discounts::limits
