#pragma once

#include "contractors/rabatyall.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vask {
class ActionOpeners;
class TNumericEdit;
}

namespace vask::discounts {
class TfrmGrupyKontrahTree;
class TfrmRabatyFrame;
}

namespace vask::contractors {

// The stop-limit dialog ("Edycja"): an amount box is enabled only while its
// switch is ticked, and keeps its amount when switched off.
class TFEditStopRabaty : public QDialog
{
    Q_OBJECT

public:
    explicit TFEditStopRabaty(QWidget *parent = nullptr);

    bool RabatStalyLimitOn() const;
    void SetRabatStalyLimitOn(bool on);
    bool RabatZmiennyLimitOn() const;
    void SetRabatZmiennyLimitOn(bool on);
    Currency RabatStalyLimitWartosc() const;
    void SetRabatStalyLimitWartosc(Currency v);
    Currency RabatZmiennyLimitWartosc() const;
    void SetRabatZmiennyLimitWartosc(Currency v);

    QCheckBox *cbStaly, *cbZmienny;
    TNumericEdit *eStaly, *eZmienny;
    QPushButton *bOK, *bAnuluj;
};

// Shows the dialog with the four values; OK writes them back and answers true.
bool EdytujLimityRabatow(bool &StalyOn, Currency &Staly, bool &ZmiennyOn, Currency &Zmienny, QWidget *parent = nullptr);

// "Konfiguracja rabatów": customer groups, their customers, and the
// discounts of the chosen customer and of the chosen group. An MDI child
// freed when closed.
class TFRabatyAll : public QWidget
{
    Q_OBJECT

public:
    TFRabatyAll(QWidget *parent, const QSqlDatabase &session);
    ~TFRabatyAll() override;

    TRabatyAllLista &Lista() { return m_lista; }

    discounts::TfrmGrupyKontrahTree *frmGrupyKontrahTree1;
    QLabel *lKontrahenci;
    QLineEdit *seKontrah;
    QComboBox *cbKontrahOrder;
    QTableWidget *sdbgKontrah;
    QTabWidget *pcRabaty;
    discounts::TfrmRabatyFrame *frmRabaty1, *frmRabaty2;
    QPushButton *bEditKontrahent, *bLimityDlug, *bClose;

public slots:
    void frmGrupyKontrahTree1TreeViewChange();
    void cbKontrahOrderChange();
    void squKontrahAfterScroll();
    void bLimityDlugClick();
    void bEditKontrahentClick();
    void bCloseClick() { close(); }

private:
    void pokazListe();

    QSqlDatabase m_session;
    TRabatyAllLista m_lista;
    bool m_wypelnianie = false;
};

// Registers the opener of "Rabaty" of the contractors' menu.
void RegisterRabatyAllOpeners(ActionOpeners &openers);

} // namespace vask::contractors
