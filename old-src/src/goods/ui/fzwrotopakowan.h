#pragma once

// "Zwrot opakowań": the packaging list, the quantity to add, the positions of
// the return with their total ("Do wydania") and the issue of the receipt and
// the payout. An MDI child, freed when closed. Refusals and failures are
// shown through the prompt; a failed issue keeps the positions.

#include "core/ui/vxleditform.h"
#include "goods/zwrotopakowan.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::goods {

// "Zwrot opakowań - edycja": the quantity of a position. "&Zatwierdz" closes
// with OK only when the quantity was changed; an unchanged one closes as
// Cancel.
class TFZwrotOpakowanEdit : public TFVxlEditForm
{
    Q_OBJECT

public:
    explicit TFZwrotOpakowanEdit(QWidget *parent = nullptr);

    qint32 Ilosc() const;
    void SetIlosc(qint32 value);

    QSpinBox *edIlosc = nullptr;

private:
    void Zatwierdz();
    qint32 m_start = 0;
};

class TFZwrotOpakowan : public QWidget
{
    Q_OBJECT

public:
    // The engines stay the caller's and must outlive the window.
    TFZwrotOpakowan(QSqlDatabase session, purchases::TdmDokPrzych &dokPrzych, cash::TdmKPKW &kpkw,
                    QWidget *parent = nullptr);

    void Dodaj();   // F5, Enter, double click
    void Edytuj();  // F4
    void Usun();    // F8
    void Wystaw();  // F10

    // How the quantity dialog is shown (exec by default); tests answer it.
    std::function<int(TFZwrotOpakowanEdit &)> PokazDialog;

    const TPozycjeZwrotu &Pozycje() const { return m_pozycje; }

    QTableWidget *dbgPozTow = nullptr;   // the packaging
    QSpinBox *edIlosc = nullptr;
    QLineEdit *edCena = nullptr;
    QLineEdit *edWartosc = nullptr;
    QTableWidget *dbgPozycje = nullptr;  // the return
    QLabel *lDoWydania = nullptr;
    QPushButton *bDodaj = nullptr, *bEdytuj = nullptr, *bUsun = nullptr, *bWystaw = nullptr, *bZamknij = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WczytajOpakowania();
    void ZmianaOpakowania();
    void PrzeliczWartosc();
    void PokazPozycje(int biezacy);
    void Blad(const QString &caption, const QString &text);
    const TOpakowanie *BiezaceOpakowanie() const;

    TZwrotOpakowan m_zwrot;
    QList<TOpakowanie> m_opakowania;
    TPozycjeZwrotu m_pozycje;
};

// Registers the window as the opener of "Zwrot Opakowań"
// (acOpakowaniaZwrotne) with the engines the factories make; the window
// owns them. The program calls it once the purchase and cash engines exist.
using TDokPrzychFactory = std::function<std::unique_ptr<purchases::TdmDokPrzych>()>;
using TKPKWFactory = std::function<std::unique_ptr<cash::TdmKPKW>()>;
void RegisterZwrotOpakowanOpeners(ActionOpeners &openers, TDokPrzychFactory dokPrzych, TKPKWFactory kpkw);

} // namespace vask::goods
