#pragma once

// "Faktura z paragonów": the receipts not yet covered, the lines of the
// current one, the lines chosen and the positions of the invoice, over the
// controller TFakturaZParagonow.

#include "invoicing/fakzpar.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::invoicing {

class TfFakZPar : public QWidget, public IFakZParWidok
{
    Q_OBJECT
public:
    TfFakZPar(TFakturaZParagonow &ctrl, QWidget *parent = nullptr);

    // The view callbacks.
    void Informacja(const QString &text) override;
    bool Pytanie(const QString &text) override;
    bool EdytujFakture(sales::TeFakturaSprzedazy &faktura, const TOpcjeEdycjiFakZPar &opcje) override;
    void InfoMemo(const QStringList &lines) override;
    void Odswiez() override;
    void Zamknij() override;

    // The receipt list again from the database.
    void WczytajParagony();
    // The customer filter (0: "Wszyscy").
    void UstawKontrahenta(qint32 id);
    // Positions the list on the receipt of that number and day; false
    // (with the warning) when it is not shown.
    bool PokazParagon(const QString &numer, const QDate &dzien);
    void Sortuj(const QString &kolumna);

    QDateEdit *edOd = nullptr;
    QDateEdit *edDo = nullptr;
    QLabel *lKontrah = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QCheckBox *cbSzukajZewn = nullptr;
    QCheckBox *cbKonsumpcja = nullptr;
    QTableWidget *grParagony = nullptr;
    QTableWidget *grPozParagonu = nullptr;
    QTableWidget *grWybrane = nullptr;
    QTableWidget *grPozFV = nullptr;
    QPushButton *bSzukajPar = nullptr;
    QAction *acAdd = nullptr;
    QAction *acRemove = nullptr;
    QAction *acMakeFV = nullptr;
    QAction *acMakeFU = nullptr;
    QAction *acClose = nullptr;
    QAction *acSzukajParZBenz = nullptr;
    QAction *acWybKontrah = nullptr;
    QAction *acAnulKontrah = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void dodaj();
    void usun();
    void pokazPozycjeParagonu();
    void wybierzKontrahenta();

    TFakturaZParagonow &m_ctrl;
    QList<TParagonFakZPar> m_paragony;
    qint32 m_kontrahID = 0;
    QString m_sort;
    bool m_nrFiskalny = false;
    QWidget *m_gora = nullptr;
};

// Registers the action "Faktura z paragonów" (right 23) and the window's
// opener of the controller.
void RegisterFakZParOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
