#pragma once

// "Surowce w towarach złożonych": the active raw materials of a goods group
// and, below, the composite goods whose recipe names the selected one, with
// the printout of that list (157).

#include "warehouse/rawmaterials/surtowz.h"

#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::warehouse {

class TfSurTowZ : public QWidget
{
    Q_OBJECT

public:
    explicit TfSurTowZ(QSqlDatabase db, QWidget *parent = nullptr);

    // The raw materials: remembers the selected one, filters by the search
    // text (the index with "wg indeksu", else the name) and selects it again
    // or the first row; then the composites.
    void OdswiezSurowce();
    void OdswiezTowary();
    // Prints 157 on the report printer when both lists have rows.
    void Drukuj();

    // The raw material selected (0 when none).
    qint32 SurowiecID() const;
    const QList<TSurowiecListy> &Surowce() const { return m_surowce; }
    const QList<TTowarZSurowcem> &Towary() const { return m_towary; }

    goods::TfrmPozTowTree *drzewo;
    QLineEdit *eSzukajSur, *eSzukajTow;
    QComboBox *cbSortSur, *cbSortTow;
    QTableWidget *gridSurowce, *gridTowary;
    QPushButton *bDrukuj, *bZamknij;

private:
    QSqlDatabase m_db;
    QList<TSurowiecListy> m_surowce;
    QList<TTowarZSurowcem> m_towary;
};

} // namespace vask::warehouse
