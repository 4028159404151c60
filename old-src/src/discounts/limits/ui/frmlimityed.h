#pragma once

#include "discounts/limits/limityed.h"

#include <QSqlDatabase>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace vask::discounts::limits {

class TdmLimity;
class TNawigatorLimitow;

// The limits frame as a widget: one owner's limits on the pages "Limity
// odnawialne" and "Limity jednorazowe", the actions and the "Definicje" menu,
// over the frame's logic. A host card places it on its tab, opens it for its
// record and calls Zapisz inside its own transaction:
//
//   frame->Otworz(kontrahId, 0, 0);
//   ... db::Transaction tx(db); card.save(); try { frame->Zapisz(); }
//   catch (...) { tx.rollback(); frame->RestoreUpdates(); throw; } tx.commit();
class TfrmLimityEdFrame : public QWidget
{
    Q_OBJECT

public:
    // The predefined sets are read through 'dm' (the process's own by default).
    // A host that keeps the limits' logic itself (the contractor card) hands
    // it in as 'logic'; the frame then shows and edits that one.
    explicit TfrmLimityEdFrame(QSqlDatabase db = {}, QWidget *parent = nullptr, TdmLimity *dm = nullptr,
                               TfrmLimityEd *logic = nullptr);

    TfrmLimityEd &Logic() { return m_logic; }

    void Otworz(int aKontrahID, int aAutoID, int aKierowcaID);
    // In the host's transaction; raises on a failed save (the duplicate scope
    // with the editor's own text), after which the host calls RestoreUpdates.
    void Zapisz();
    void RestoreUpdates();
    bool Active() const { return m_logic.Active(); }
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_logic.ReadOnly(); }
    void DodajLimityPreDef(int aKontrahID, const QString &AutoKier, bool Zapytaj);
    // The logged-in user stamped on a posted row.
    void SetUserId(std::function<qint64()> userId) { m_logic.userId = std::move(userId); }

    // Shows the rows after a change made through Logic().
    void Pokaz();

    QTabWidget *pcLimity = nullptr;
    QTableView *grOdnawialne = nullptr;
    QTableView *grJednorazowe = nullptr;
    QStandardItemModel *mdOdnawialne = nullptr;
    QStandardItemModel *mdJednorazowe = nullptr;
    TNawigatorLimitow *nvOdnawialne = nullptr;
    TNawigatorLimitow *nvJednorazowe = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bDefinicje = nullptr;
    QMenu *pmDefinicje = nullptr;
    QAction *acZastapLimity = nullptr;
    QAction *acDodajDoLimitow = nullptr;

public slots:
    void acNewExecute();
    void acEditExecute();
    void acUsunExecute();
    // Drops the menu of "Definicje" below its button.
    void acDefinicjeExecute();
    void acZastapLimityExecute();
    void acDodajDoLimitowExecute();

private:
    QTableView *grid() const;
    void naBiezacy();
    void odswiez();

    TfrmLimityEd m_own;
    TfrmLimityEd &m_logic;
    QSqlDatabase m_db;
    TdmLimity *m_dm;
    bool m_pokazywanie = false;
};

} // namespace vask::discounts::limits
