#pragma once

#include "core/ui/vxlform.h"
#include "discounts/promotions/promoadmin.h"

#include <QSqlDatabase>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class TNumericEdit;
class TRegAccess;
}

namespace vask::devices {
class TBarCodeNotifier;
}

namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::discounts {

// The "Promocja" dialog over TFPromoEdit.
class TFPromoEditForm : public TfVxlForm
{
    Q_OBJECT

public:
    TFPromoEditForm(QSqlDatabase session, TFPromoEdit &logic, QWidget *parent = nullptr);
    ~TFPromoEditForm() override;

    // Shows the logic's values; Pobierz reads them back.
    void Pokaz();
    void Pobierz();
    // A barcode from a reader goes into the field and no further.
    void KodOdczytany(const QString &kod);

    QDateEdit *dpDataOd, *dpDataDo;
    QTimeEdit *tpDataOd, *tpDataDo, *tpGodzOd, *tpGodzDo;
    QCheckBox *cbAllDay;
    QCheckBox *cbDni[7];
    QRadioButton *rbPozycja, *rbGrupa;
    QLabel *lNazwaCelu;
    QPushButton *bWybierz;
    TNumericEdit *eRabat, *eRabatOd;
    QComboBox *cbRabatTyp, *cbRabatOdTyp;
    QLineEdit *eNazwa, *eKod;
    QPushButton *bKasujKod;
    QCheckBox *cbWyzwalany;
    QPushButton *bOK, *bAnuluj;

public slots:
    void bOKClick();
    void bWybierzClick();

private:
    void ustawTyp();

    QSqlDatabase m_session;
    TFPromoEdit &m_logic;
    std::unique_ptr<devices::TBarCodeNotifier> m_notifier;
};

// The "Promocje" browser, an MDI child freed when closed.
class TFPromoAdminForm : public QWidget
{
    Q_OBJECT

public:
    TFPromoAdminForm(QWidget *parent, const QSqlDatabase &session, TRegAccess *global);
    ~TFPromoAdminForm() override;

    TFPromoAdmin &Logika() { return m_logic; }
    // Runs the clean-up steps and fills the lists.
    void Otworz();

    goods::TfrmPozTowTree *frTree;
    QCheckBox *cbTylkoBezRabatu, *cbDlaAsortymentu, *cbWszystkie, *cbDlaGrup;
    QComboBox *cbKolejnoscTowarow, *cbKolejnoscPromocji;
    QLineEdit *eSzukajPromocji;
    QTableWidget *gPromocje, *gTowary;
    QPushButton *bNowy, *bEdytuj, *bUsun, *bZamknij;

private:
    void pokazTowary();
    void pokazPromocje();
    void drzewoZmienione();

    QSqlDatabase m_session;
    TFPromoAdmin m_logic;
    bool m_wypelnianie = false;
};

// Registers the opener of "Definicje promocji".
void RegisterPromocjeOpeners(ActionOpeners &openers);

} // namespace vask::discounts
