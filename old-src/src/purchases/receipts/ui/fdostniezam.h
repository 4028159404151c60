/*
 * Declares the receipt window and the adapter through which TModDostawa drives it. The module
 * knows just the IWidokDostawy interface; TWidokDostawy implements it and keeps track of the
 * window in m_okno. In the other direction the window holds a plain pointer to the module, handed
 * over with SetControl(). The same window also implements IFormaDostawy, so code that fills in a
 * delivery can add positions and set document fields without touching the widgets.
 */
#pragma once

// "Przyjęcie dostawy (PZ)": the receipt editor over the receipt module, and
// the view through which the module shows its boxes and dialogs.

#include "purchases/receipts/dmdostniezamsupport.h"
#include "purchases/receipts/dostawalogika.h"
#include "purchases/receipts/elekdostawa.h"
#include "purchases/receipts/moddostawa.h"
#include "purchases/receipts/towarydostawy.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::purchases {

class TfDostNieZam : public QWidget, public IFormaDostawy
{
public:
    TfDostNieZam(const QSqlDatabase &db, TRegAccess *globalne, QWidget *parent = nullptr);
    ~TfDostNieZam() override;

    // m_modul is null from construction until this call, so code that runs earlier, the
    // constructor included, can't rely on a module.
    void SetControl(TModDostawa *modul);
    void Odswiez() override;
    void KontrahentRefresh();
    void OtworzTowary();

    // The actions.
    void acOKExecute();
    void acNewExecute();
    void acEditExecute();
    void acDeleteExecute();
    void acRabatExecute();
    void acElekDostExecute();
    void acKontrahentExecute();

    // What the electronic delivery dialog uses.
    bool DodajPozElektr(qint32 pozTowID, const QString &ean, Currency iloscSZT, Currency cenaZakN, Currency wartoscN,
                        Currency cenaSprzB) override;
    QString NrDokZak() const override;
    void UstawNrDokZak(const QString &nr) override;
    void UstawDateWyst(const QDate &data) override;
    bool MaPozycje() const override;

    bool DostZapisana() const { return m_zapisana; }
    TModDostawa *Modul() const { return m_modul; }
    // The position of a grid row (display order).
    TePozDostawyPZ *PozycjaWiersza(int wiersz) const;

    // These pointers have no initialisers: they are indeterminate until the constructor sets them,
    // so a new one must be assigned there before anything reads it.
    QLabel *lbDostawca;
    QPushButton *btnDostawca;
    QCheckBox *cbTylkoDostawcy;
    goods::TfrmPozTowTree *frmDrzewo;
    QLineEdit *edSzukaj, *edKodKresk;
    QButtonGroup *rgWedlug;
    QTableWidget *squPozTow;
    QLineEdit *edNrWzDost, *edUrl;
    QComboBox *cbFormaPl;
    QDateEdit *dtDataWystDokZak, *dtTerminPl, *dtDataWplywu;
    QButtonGroup *rgCena, *rgTypDost;
    QWidget *rgTypDostBox;
    QLineEdit *edWartZakBrutto;
    QLabel *lbWartZakBrutto;
    QComboBox *cbSortPoz;
    QTableWidget *CAGrid1;
    QPushButton *btnDodaj, *btnEdytuj, *btnUsun, *btnRabat, *btnElekDost, *btnZatwierdz, *btnAnuluj;
    QLabel *pnNetto, *pnVat, *pnBrutto, *pnSprz;

protected:
    void closeEvent(QCloseEvent *event) override;
    // A click on the supplier's name chooses the supplier.
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void filtrujTowary();
    void przeliczSumy();
    void szukajKodu();
    const TTowarDostawy *wybranyTowar() const;
    // The vector is the caller's own copy, but its pointers are borrowed and go stale once a
    // position is destroyed.
    std::vector<TePozDostawyPZ *> pozycjeWidoku() const;
    QString kodDostawcy(qint32 pozTowID) const;
    void wierszPozycji(int wiersz, TePozDostawyPZ *p);
    bool ustawienie(const QString &nazwa, bool domyslnie) const;
    void przygotujUstawienia();

    // A QSqlDatabase copy is a handle to the same connection, so transactions and closing affect
    // the other holders too.
    QSqlDatabase m_db;
    TRegAccess *m_globalne;
    TModDostawa *m_modul = nullptr;
    std::unique_ptr<TdmDostNieZamSupport> m_support;
    // Pointers to elements go stale when this vector is refilled or grows.
    std::vector<TTowarDostawy> m_towary;
    TSumyDostawy m_sumy;
    bool m_zapisana = false;
};

// The module's view on the program's windows.
class TWidokDostawy : public IWidokDostawy
{
public:
    TWidokDostawy(const QSqlDatabase &db, TRegAccess *globalne) : m_db(db), m_globalne(globalne) {}

    QObject *PokazFormularz(TModDostawa &modul, bool odswiez, int tag) override;
    void Odswiez() override;
    bool Aktywny() const override;
    void Informacja(const QString &tekst) override;
    bool Pytanie(const QString &tekst) override;
    void Blad(const QString &tekst) override;
    void Czekaj(const QString &tekst) override;
    void KoniecCzekania() override;
    bool EdycjaPozycji(TEdPozLogika &edytor) override;
    bool CzyDodac() override;
    bool WyborCeny(const QStringList &ceny, QString &wybrana) override;

    // Null before a window is stored and again after it is destroyed, so test the result before
    // use.
    TfDostNieZam *Okno() const { return m_okno; }

private:
    QSqlDatabase m_db;
    TRegAccess *m_globalne;
    // QPointer neither owns the window nor keeps it alive; it turns null by itself when the widget
    // is deleted, where a raw pointer would dangle.
    QPointer<TfDostNieZam> m_okno;
};

} // namespace vask::purchases
