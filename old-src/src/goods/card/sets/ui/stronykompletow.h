#pragma once

// The card pages "&5 Komplety" and "&6 Towar złożony" and the registration
// that hands them to the goods item card.

#include "goods/card/sets/kompletkarty.h"
#include "goods/card/sets/towarzlozonykarty.h"
#include "goods/card/stronakarty.h"

#include "goods/pickers/ui/fwybpoztow.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {

class TfEdPozKomp;
class TfTowZlozonyEdit;

// The set page: the components of the working copy with their price in the
// set, the set price and the number of whole sets in stock.
class TfStronaKompletu : public QWidget
{
    Q_OBJECT

public:
    TfStronaKompletu(QSqlDatabase session, std::shared_ptr<TKompletKarty> logika, QWidget *parent = nullptr);

    void Dodaj();
    void Edytuj();
    void Usun();
    void Odswiez();

    // How the chooser and the dialog run; the default is their exec().
    // Tests replace them.
    std::function<bool(TfWybPozTow &)> UruchomWybor;
    std::function<bool(TfEdPozKomp &)> UruchomEdycje;
    // The chooser while it is open, for the scanner.
    TfWybPozTow *Wybor() const { return m_wybor; }

    QPushButton *bDodaj = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QTableView *grKomplety = nullptr;
    QStandardItemModel *model = nullptr;
    QLabel *laSuma = nullptr;
    TNumericEdit *eSuma = nullptr;
    TNumericEdit *eStan = nullptr;

private:
    int biezacy() const;
    void edytuj(TfEdPozKomp &dlg, const TDaneSkladnika &d);

    QSqlDatabase m_session;
    std::shared_ptr<TKompletKarty> m_logika;
    QPointer<TfWybPozTow> m_wybor;
};

// The recipe page: the raw materials of a composite item and the recipe
// printout.
class TfStronaTowaruZlozonego : public QWidget
{
    Q_OBJECT

public:
    TfStronaTowaruZlozonego(QSqlDatabase session, std::shared_ptr<TTowarZlozonyKarty> logika,
                            QWidget *parent = nullptr);

    void Dodaj();
    void Edytuj();
    void Usun();
    // Printout 159 of the stored recipe: on the report printer, or into a
    // file shown in the preview.
    void Drukuj();
    void NaEkran();
    void Odswiez();

    // How the raw-material dialog runs; the default is its exec().
    std::function<bool(TfTowZlozonyEdit &)> UruchomEdycje;

    QPushButton *bDodaj = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bNaEkran = nullptr;
    QTableView *grSurowce = nullptr;
    QStandardItemModel *model = nullptr;

private:
    int biezacy() const;

    QSqlDatabase m_session;
    std::shared_ptr<TTowarZlozonyKarty> m_logika;
};

// The card's pages: the set page and the recipe page behind IStronaKarty.
std::unique_ptr<IStronaKarty> UtworzStroneKompletu(QSqlDatabase db, qint32 terminalId);
std::unique_ptr<IStronaKarty> UtworzStroneTowaruZlozonego(QSqlDatabase db);

// At start: installs both page factories of the card and registers the
// recipe printout. 'terminalId' is the workstation number (Siec\TerminalID).
void RegisterStronyKompletow(qint32 terminalId);

} // namespace vask::goods
