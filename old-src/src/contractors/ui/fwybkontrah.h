#pragma once

#include "contractors/wybkontrahlogic.h"
#include "core/ui/vxlform.h"

#include <QSqlDatabase>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vask {
class TSearchDBGrid;
class TSearchEdit;
class TVxlQuery;
} // namespace vask

namespace vask::contractors {

class TfWybKontSCond;

// The contractor picker: a modal list of active contractors of the kinds
// and types a caller asks for, in five sort orders with incremental search
// in the sort column, optionally restricted by a search condition, an
// identifier list or the fuel-company type; or, in invoicing mode, the
// contractors with delivery notes waiting for an invoice.
//
// Use the setters between creating and showing it; each rebuilds the list,
// so position it (SetKontrahID) after the last one. "Wybierz" closes it with
// OK, "Usuń" with OK and Usunieto (KontrahID then reads 0), "Anuluj" with
// Cancel. Database errors of the list raise db::DbException.
class TFWybKontrah : public TfVxlForm
{
    Q_OBJECT

public:
    TFWybKontrah(QWidget *parent, QSqlDatabase session);
    ~TFWybKontrah() override;

    void SetRodzKontr(int aRodzKontr, int aTypKontr, bool MultiSelect);
    void SetTypKontrahZELTO(int aTypKontrah);
    bool KontrahenciDoFakturowania() const { return m_stan.DoFakturowania; }
    void SetKontrahenciDoFakturowania(bool on);

    // The ID of the current row; 0 after "Usuń" or with an empty list.
    qint32 KontrahID() const;
    // Moves to the row of that ID; nothing happens when it is not listed.
    void SetKontrahID(qint32 id);
    QString Nazwa() const;
    // The list itself, for any column of the chosen row.
    TVxlQuery *Kontrahent() const { return m_query; }
    // The IDs of the selected rows, ", "-separated, in multi-select mode with
    // rows selected; otherwise the current row's ID.
    QString KontrahMultiIDs() const;
    bool UsunVisible() const;
    void SetUsunVisible(bool visible);

    int RodzKontr() const { return m_stan.RodzKontr; }
    int TypKontr() const { return m_stan.TypKontr; }
    int TypKontrahZELTO() const { return m_stan.TypKontrahZELTO; }
    int Sortowanie() const { return m_stan.Sortowanie; }
    // Moves the sort order as a click on its item does.
    void SetSortowanie(int item);

    // Ask for a search condition on every rebuild.
    bool GetUserFilter = false;
    bool KontrahIDsFilter = false;
    QString KontrahIDs;
    bool Usunieto = false;
    bool SortIsChanging = false;

    // Rebuilds and opens the list.
    void Przebuduj();
    // How the condition dialog is shown (exec by default; true when
    // confirmed); tests answer it.
    std::function<bool(TfWybKontSCond &)> PokazWarunek;

    QLabel *lHeadBrowse = nullptr;
    TSearchEdit *seKontrah = nullptr;
    TSearchDBGrid *sdbgKontrah = nullptr;
    QGroupBox *rgSortowanie = nullptr;
    QRadioButton *rbSortowanie[LiczbaKolumn] = {};
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnUsun = nullptr;

public slots:
    void acOKExecute();
    void acCancelExecute();
    void acUsunExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVariant currentValue(const QString &column) const;
    void layOutGrid(const TUkladSiatki &layout);
    void sortClicked(int item);

    QSqlDatabase m_session;
    TVxlQuery *m_query = nullptr;
    TWybKontrahStan m_stan;
    QButtonGroup *m_sortGroup = nullptr;
    bool m_multiSelect = false;
};

} // namespace vask::contractors
