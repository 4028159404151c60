#pragma once

#include "discounts/groups/grupypoztow.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask::discounts {

// "Edycja grupy": a goods group's name and number. The caller fills and
// reads the two edits; the dialog checks nothing.
class TfEdGrupy : public QDialog
{
    Q_OBJECT

public:
    explicit TfEdGrupy(QWidget *parent = nullptr);

    // Shows the dialog with the name and number; on OK they get the edits'
    // texts. Owner groups use only the name (nr null hides the number).
    static bool Edytuj(QWidget *parent, QString *nazwa, QString *nr);

    QLineEdit *eNazwa = nullptr;
    QLineEdit *eNr = nullptr;
    QLabel *lblNr = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

// "Wybór grupy": the active goods groups of one department, with new, edit
// and delete. SelectGrupa shows it modally.
class TfGrupy : public QDialog
{
    Q_OBJECT

public:
    TfGrupy(QSqlDatabase session, QWidget *parent = nullptr);

    // Returns the modal result (1 for OK). On OK with a non-empty list the
    // chosen group and its department come back; on OK with an empty list
    // both keep their values; on cancel both become 0.
    static int SelectGrupa(QSqlDatabase session, bool CanEdit, qint32 &aDzialID, qint32 &aGrupaID,
                           QWidget *parent = nullptr);

    // The steps of SelectGrupa around the modal loop.
    void Przygotuj(bool CanEdit, qint32 aDzialID, qint32 aGrupaID);
    void Wynik(int result, qint32 &aDzialID, qint32 &aGrupaID) const;

    // The department the list shows (0: groups without one).
    qint32 DzialID() const { return m_dzialId; }
    void UstawDzial(qint32 dzialId);
    qint32 GrupaID() const;
    bool UstawGrupe(qint32 grupaId);

    // How the name dialog is asked; tests replace it.
    std::function<bool(QString *nazwa, QString *nr)> PytajONazwe;

    QLabel *lblDzial = nullptr;
    QComboBox *cbDzial = nullptr;
    QPushButton *bKasuj = nullptr;
    QLabel *lblGrupy = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableView *grGrupy = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void acNowyExecute();
    void acEdycjaExecute();
    void acUsunExecute();
    void bKasujClick();
    void bWybierzClick();

private:
    void OtworzListe(qint32 grupaId);
    void PokazBladZapisu(TWynikGrupy wynik);

    TGrupyPozTow m_grupy;
    QList<TGrupaPozTowWiersz> m_rows;
    qint32 m_dzialId = 0;
    bool m_ustawianie = false;
};

// Installs the two dialogs as the goods card's and dictionaries' group
// dialogs (goods/grupytowarowe.h).
void InstallGrupyTowarowe();

} // namespace vask::discounts
