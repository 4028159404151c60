#pragma once

#include "core/ui/controlobj.h"
#include "contractors/browsekontrah.h"

#include <QSqlDatabase>
#include <QWidget>

#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
class TRegAccess;
}

namespace vask::discounts {
class TfrmGrupyKontrahTree;
}

namespace vask::devices {
class TBarCodeNotifier;
}

namespace vask::contractors {

// "Kartoteka kontrahentów": the contractor list with its filters, orders and
// search, over TBrowseKontrahLista; the operations go to the controller.
class TFBrowseKontrah : public QWidget
{
    Q_OBJECT

public:
    TFBrowseKontrah(QWidget *parent, const QSqlDatabase &session, TRegAccess *global);
    ~TFBrowseKontrah() override;

    void SetControl(TKontrahCtrl *ctrl) { m_ctrl = ctrl; }
    TKontrahCtrl *Ctrl() const { return m_ctrl; }
    bool LocateKontrah(const QString &KontrahKodKresk);
    TBrowseKontrahLista &Lista() { return m_lista; }
    TFiltrKontrah Filtr() const;
    // A code of the barcode reader while this window is active; true when it
    // went no further.
    bool KodOdczytany(const QString &kod);

    QButtonGroup *rgSort, *rgAktywny, *rgTypOdb;
    QGroupBox *gbSort, *gbAktywny, *gbFiltr, *gbTypOdb;
    QLabel *lKontrahenci;
    QCheckBox *cbOdbiorcy, *cbDostawcy, *cbPlatnicy;
    QComboBox *Firma;
    discounts::TfrmGrupyKontrahTree *frmGKTree;
    QLineEdit *seKontrah;
    QTableWidget *sdbgKontrah;
    QPushButton *bNowy, *bPokaz, *bEdycja, *bUsun, *bPrzywroc, *bImport, *bZamknij, *bRWKonfig;
    // The operations of the buttons, the context menu and the function keys
    // (F5 new, F3 show, F4 edit, F8 delete or, in the deleted view, restore).
    QAction *acNowy, *acPokaz, *acEdycja, *acUsun, *acPrzywroc;
    QMenu *pmKontrah;
    // The sort item of each column of the grid, -1 for a column without one.
    QList<int> KolumnySortu() const { return m_kolSort; }

public slots:
    void Odswiez();
    void acNowyExecute();
    void acPokazExecute();
    void acEdycjaExecute();
    void acUsunExecute();
    void acPrzywrocExecute();
    void acImportExecute();
    void acRWKonfigExecute();

private:
    void pokaz();
    void przyciski();
    void sortujKolumna(int kolumna);

    QSqlDatabase m_session;
    TRegAccess *m_global;
    TBrowseKontrahLista m_lista;
    TKontrahCtrl *m_ctrl = nullptr;
    std::unique_ptr<devices::TBarCodeNotifier> m_notifier;
    bool m_wypelnianie = false;
    QList<int> m_kolSort;
};

// The module object of the contractor file: it owns the controller and one
// browser at a time.
class TModulKontrah : public TControlObj
{
public:
    TModulKontrah(qint32 terminal, qint32 platnoscGotowka, QSqlDatabase session = {}, QWidget *windowParent = nullptr);
    ~TModulKontrah() override;
    void Uruchom() override;
    TKontrahCtrl *Ctrl() const { return m_ctrl.get(); }

private:
    QSqlDatabase m_db;
    QWidget *m_windowParent;
    std::unique_ptr<TKontrahCtrl> m_ctrl;
    qint32 m_terminal, m_platnosc;
};

// Registers the module as the opener of "Kartoteka kontrahentów", for this
// workstation's number and the station's cash payment form.
void RegisterKontrahOpeners(ActionOpeners &openers, qint32 terminal, qint32 platnoscGotowka);

} // namespace vask::contractors
