#pragma once

// "Pozycje towarowe dostawców": the suppliers of a contractor group and the
// goods each supplies, with the supplier's code and highest purchase price.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "purchases/orders/towarydostawcow.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::discounts {
class TfrmGrupyKontrahTree;
}
namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::purchases {

// "Edycja": one item of a supplier's list; "..." (only when adding) picks
// the item.
class TFP2DEdycja : public QDialog
{
    Q_OBJECT
public:
    TFP2DEdycja(bool dodawanie, QWidget *parent = nullptr);

    // The chooser of "...": the item's ID and name, or nothing.
    std::function<std::optional<std::pair<qint32, QString>>()> WybierzTowar;

    qint32 PozTowID = 0;
    void Ustaw(const QString &nazwa, const QString &kod, Currency cena);
    QString Kod() const;
    Currency Cena() const;
    // The chooser at once when adding (the dialog's first step).
    void WybierzTeraz();
    // "&Zapisz": asks "Zapisać ?"; accepted on Yes with an item chosen.
    void Zapisz();

    QLineEdit *ePozycja = nullptr;
    QLineEdit *eKod = nullptr;
    QLineEdit *eCena = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bZapisz = nullptr;
    QPushButton *bAnuluj = nullptr;
};

class TFPT2DostawcyAdm : public QWidget
{
    Q_OBJECT
public:
    explicit TFPT2DostawcyAdm(QSqlDatabase db, QWidget *parent = nullptr);

    // Tests replace these: the entry dialog's run (true on save) and the
    // months' input box (nothing when cancelled).
    std::function<bool(TFP2DEdycja &)> Pokaz;
    std::function<std::optional<QString>()> PytajMiesiace;
    std::function<std::optional<std::pair<qint32, QString>>()> WybierzTowar;
    const Clock *Zegar = &systemClock();

    void OdswiezDostawcow();
    void OdswiezPozycje();
    qint32 DostawcaID() const;
    qint32 PozTowID() const;

    void Dodaj();
    void Edytuj();
    void UsunPozycje();
    void UsunWszystko();
    void PrzypiszZPZ();

    discounts::TfrmGrupyKontrahTree *frmGrupy = nullptr;
    goods::TfrmPozTowTree *frmTowary = nullptr;
    QTableWidget *grDostawcy = nullptr;
    QTableWidget *grPozycje = nullptr;
    QPushButton *bDodaj = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bUsunWszystko = nullptr;
    QPushButton *bPrzypisz = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void zaznacz(qint32 pozTowId);
    QSqlDatabase m_db;
    TTowaryDostawcow m_lista;
    std::vector<TDostawcaListy> m_dostawcy;
    std::vector<TPozycjaDostawcy> m_pozycje;
};

} // namespace vask::purchases
