#pragma once

#include "sales/edycjafakturyuslugowej.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask::sales {

class TfEdycjaPozFakturyUslugowej;

// "Edycja faktury usługowej": the positions of a stored invoice and their
// summary per VAT rate over TEdycjaFakturyUslugowej. Only service rows may be
// edited, removed or restored. "&Zatwierdź" saves; a refused or failed save
// is shown and the window stays open.
class TfEdycjaFakturyUslugowej : public QDialog
{
    Q_OBJECT

public:
    TfEdycjaFakturyUslugowej(TEdycjaFakturyUslugowej &dm, QSqlDatabase session, QWidget *parent = nullptr);

    TEdycjaFakturyUslugowej &dm() { return m_dm; }

    // The position editor, empty for a new position or filled from the
    // current row; on OK the row is stored. Answers the editor's result.
    int PokazEdycjePozycji(bool Insert);

    // Runs the position editor modally; tests replace it.
    std::function<int(TfEdycjaPozFakturyUslugowej &)> UruchomEdytor;

    QTableView *grPozycje = nullptr;
    QTableView *grStawki = nullptr;
    QStandardItemModel *mPozycje = nullptr;
    QStandardItemModel *mStawki = nullptr;
    QLabel *lSumy = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bPrzywroc = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void odswiez();
    void odswiezSumy();
    void ustawPrzyciski();
    void biezacyZmieniony();
    void nowy();
    void edytuj();
    void usunPrzywroc();
    void zatwierdz();
    void informacja(const QString &text);

    TEdycjaFakturyUslugowej &m_dm;
    QSqlDatabase m_db;
    bool m_odswieza = false;
};

// Loads the document's positions and shows the editor modally; the editor's
// result, or Rejected when the positions do not load (the reason shown).
int EdytujFakture(QSqlDatabase session, qint32 aID, QWidget *parent = nullptr);

} // namespace vask::sales
