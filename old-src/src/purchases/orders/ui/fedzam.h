#pragma once

// "Edycja Zamówienia": the goods list with its filters and the lines of the
// module's order or demand; "Pozycja zamówienia": one line with the quantity
// proposed from recent sales.

#include "purchases/orders/modzamowienie.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class TNumericEdit;
}
namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::purchases {

class TFEdPozZam : public QDialog
{
    Q_OBJECT
public:
    TFEdPozZam(TEdPozZamLogika &logika, bool dataWidoczna, QWidget *parent = nullptr);

    // The fields from the logic (after it proposed again).
    void Pokaz();
    // "&Zatwierdz": the typed values into the logic, accepted.
    void Zatwierdz();

    QLabel *lNazwa = nullptr;
    QLabel *lJedZak = nullptr;
    QLabel *lEAN = nullptr;
    QLabel *lZamowiono = nullptr;
    QLabel *lOkres = nullptr;
    QLabel *lSprzedaz = nullptr;
    TNumericEdit *eIlosc = nullptr;
    TNumericEdit *eCena = nullptr;
    TNumericEdit *eDni = nullptr;
    QSpinBox *sOkres = nullptr;
    QDateEdit *dDostawa = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    TEdPozZamLogika &m_logika;
    bool m_pokazuje = false;
};

class TfEdZam : public QWidget
{
    Q_OBJECT
public:
    TfEdZam(const QSqlDatabase &db, QWidget *parent = nullptr);

    // Binds the editor to the module and its order; opens the goods list.
    void SetControl(TModZamowienie *modul);

    void OdswiezTowary();
    void OdswiezPozycje();
    qint32 TowarID() const;
    sales::TePozZamowienia *Pozycja() const;

    void Nowy();
    void Edycja();
    void Usun();
    // "&Anuluj" / "&Zatwierdz": the module asks; the window closes when it
    // may.
    void Anuluj();
    void Zatwierdz();
    // Closes without asking (the module went first).
    void ZamknijBezPytania();

    QLabel *lNaglowek = nullptr;
    goods::TfrmPozTowTree *frmTowary = nullptr;
    QTableWidget *grTowary = nullptr;
    QTableWidget *grPozycje = nullptr;
    QCheckBox *cbTylkoDostawcy = nullptr;
    QCheckBox *cbPonizejMin = nullptr;
    QRadioButton *rbNazwy = nullptr;
    QRadioButton *rbIndeksu = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bZatwierdz = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void szukaj(const QString &tekst);
    bool zamknij(bool zatwierdz);
    QSqlDatabase m_db;
    TModZamowienie *m_modul = nullptr;
    std::vector<TTowarZamowienia> m_towary;
    std::vector<sales::TePozZamowienia *> m_pozycje;
    bool m_zamykanie = false;
};

} // namespace vask::purchases
