#pragma once

#include "goods/pickers/wybpoztow.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask::goods {

class TfrmPozTowTree;

// "Wybierz artykuł": the items of the kinds asked for, filtered by the tree's
// department and group, sorted by name or index, with incremental search on
// the sort column and barcode look-up. Made with name order, zero stock
// allowed and articles and PPN shown; the tree is filled at creation and its
// first selection fills the list.
class TfWybPozTow : public QDialog
{
    Q_OBJECT

public:
    TfWybPozTow(QSqlDatabase session, QWidget *parent = nullptr);

    // Each switch re-runs the list when it is open.
    void SetPaliwaVisible(bool on) { ustaw(&TParametryWybPozTow::Paliwa, on); }
    void SetArtykulyVisible(bool on) { ustaw(&TParametryWybPozTow::Artykuly, on); }
    void SetPPNVisible(bool on) { ustaw(&TParametryWybPozTow::PPN, on); }
    void SetUslugiVisible(bool on) { ustaw(&TParametryWybPozTow::Uslugi, on); }
    void SetProceduryVisible(bool on) { ustaw(&TParametryWybPozTow::Procedury, on); }
    void SetOpakowaniaVisible(bool on) { ustaw(&TParametryWybPozTow::Opakowania, on); }
    void SetSurowceVisible(bool on) { ustaw(&TParametryWybPozTow::Surowce, on); }
    void SetZlozoneVisible(bool on) { ustaw(&TParametryWybPozTow::Zlozone, on); }
    void SetJednorazoweVisible(bool on) { ustaw(&TParametryWybPozTow::Jednorazowe, on); }
    void SetAllowPozTowStanGlobZero(bool on) { ustaw(&TParametryWybPozTow::AllowPozTowStanGlobZero, on); }
    const TParametryWybPozTow &Parametry() const { return m_param; }

    // With the list open: moves the tree to the item's node and the list to
    // the item. Before (or when the item is not listed yet) it is remembered
    // until a fill finds it.
    void SetPozTowID(qint32 id);
    qint32 GetPozTowID() const;
    QString GetPozTowNazwa() const;
    int GetPozTowTyp() const;

    // The current item and its barcode: none (false, after a warning), one
    // (its KodKresk), several (the chooser; true when it gave one).
    bool GetPozTow(qint32 &pozTowId, QString &kodKresk);
    // Moves the list to the item of a scanned barcode.
    Q_INVOKABLE void SetBarCode(const QString &kod);

    // Sort by index (true) or by name.
    void SetSortIndeks(bool on);

    // The barcode chooser for an item with several barcodes; tests replace it.
    std::function<bool(qint32 pozTowId, QString *kod)> WybierzKod;

    TfrmPozTowTree *frmTree = nullptr;
    QComboBox *cbUporzadkuj = nullptr;
    QLineEdit *eSzukaj = nullptr;
    QTableView *grPozTow = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bAnuluj = nullptr;

    const QList<TWybPozTowWiersz> &Wiersze() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ustaw(bool TParametryWybPozTow::*field, bool on);
    void OtworzListe();
    bool Znajdz(qint32 id);
    int biezacy() const;

    QSqlDatabase m_session;
    TParametryWybPozTow m_param;
    QList<TWybPozTowWiersz> m_rows;
    bool m_otwarta = false;
    qint32 m_pamietany = 0;
};

} // namespace vask::goods
