#pragma once

// "Rejestr VAT sprzedaży": the options dialog of the sales VAT register (an
// MDI child that frees itself and its module object when closed) and the
// register's UI object. The period comes from the report-period suggestion;
// nothing is kept between runs.

#include "statements/modrejsprz.h"
#include "statements/ui/uizestawienia.h"

#include <QWidget>

class QAction;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vask::statements {

class TfRejSprz : public QWidget
{
    Q_OBJECT

public:
    explicit TfRejSprz(QWidget *parent = nullptr);
    ~TfRejSprz() override;

    // The module object that opened the dialog; freed when the dialog is.
    void SetControl(TModRejSprz *aControl) { ControlObj = aControl; }
    TModRejSprz *ControlObj = nullptr;

    // The chosen kind: 1 invoices, 10 corrective invoices.
    qint16 TypDok() const;

    QGroupBox *gbOd = nullptr;
    QDateEdit *deOD = nullptr;
    QTimeEdit *teOd = nullptr;
    QGroupBox *gbDo = nullptr;
    QDateEdit *deDo = nullptr;
    QTimeEdit *teDo = nullptr;
    QGroupBox *rgTypDok = nullptr;
    QRadioButton *rbFaktury = nullptr;
    QRadioButton *rbKorekty = nullptr;
    QAction *acNaEkran = nullptr;
    QAction *acDrukuj = nullptr;
    QAction *acAutodata = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    // The output of the dialog's values, the dialog disabled meanwhile.
    void Drukuj(bool naDrukarke);
    void autodata();
};

// The register's UI object: the dialog, the preview window titled for the
// register and the please-wait window.
class TUIRejSprz : public TUIZestawienOkna
{
public:
    explicit TUIRejSprz(TModZestawienia &modul);
    void OtworzDialog() override;

    TfRejSprz *Dialog() const { return m_dialog; }

private:
    TfRejSprz *m_dialog = nullptr;
};

} // namespace vask::statements
