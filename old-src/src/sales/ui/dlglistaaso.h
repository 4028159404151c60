#pragma once

// The window of the fuel company's assortment list: the list sorted by name,
// barcode or index, searched on the sort column, optionally only the barcodes
// no item card carries; "Wybierz" gives the current row back.

#include "goods/card/listaaso.h"
#include "sales/dmlistaaso.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vask {
class TSearchDBGrid;
class TSearchEdit;
class TVxlQuery;
} // namespace vask

namespace vask::sales {

class TFListaAso : public QDialog
{
    Q_OBJECT

public:
    explicit TFListaAso(const QSqlDatabase &db, QWidget *parent = nullptr);

    // Hides "Wybierz": the list only to look at.
    void SetTrybView();
    // Moves to the row of the code, or says it is not on the list.
    void BarCodeReaden(const QString &aKod);
    // The current row; the name's first apostrophe turned into a backquote.
    bool GetData(QString &Nazwa, QString &IndTow, QString &JedMiary, QString &EAN) const;

    // Rebuilds the query for the chosen sort and filter.
    void Odswiez();

    QComboBox *Sortowanie() const { return m_sort; }
    QCheckBox *BezKartoteki() const { return m_bez; }
    TVxlQuery *Query() const { return m_query; }

private:
    QString value(const QString &column) const;

    QSqlDatabase m_db;
    QComboBox *m_sort = nullptr;
    QCheckBox *m_bez = nullptr;
    TSearchEdit *m_search = nullptr;
    TSearchDBGrid *m_grid = nullptr;
    QPushButton *m_wybierz = nullptr;
    TVxlQuery *m_query = nullptr;
};

// Makes the assortment list's module open this window.
void InstallListaAsoWindow();

} // namespace vask::sales
