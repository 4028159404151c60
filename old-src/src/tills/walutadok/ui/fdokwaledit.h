#pragma once

// "Waluty obce": the foreign-currency amounts of one payment, edited in the
// caller's list, with what remains to be paid or given back in the currency
// value and in PLN. The caller reads the rows back after it closes.

#include "tills/walutadok/dokwalsumy.h"
#include "core/ui/vxlform.h"

#include <QSqlDatabase>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vask::cash {

class TFDokWalOneEdit;

class TFDokWalEdit : public TfVxlForm
{
    Q_OBJECT

public:
    // The currency dialog lists the currencies of that session (main when null).
    explicit TFDokWalEdit(QWidget *parent = nullptr, const QSqlDatabase &session = QSqlDatabase());

    // Binds the caller's rows (kept by the caller, edited in place): every
    // row's Wartosc is recomputed, then the totals.
    void SetWaluty(QList<TPozWaluty> *aWaluty);
    QList<TPozWaluty> *Waluty() const { return m_waluty; }
    // The amount due in PLN, negative for a refund.
    void SetKwota(Currency aKwota);
    Currency Kwota() const { return m_kwota; }
    // The PLN value of all rows, signed like Kwota.
    Currency KwotaWaluty() const { return m_sumy.KwotaWaluty; }
    const TDokWalSumy &Sumy() const { return m_sumy; }

    // The actions "Nowy", "Edytuj" and "Usuń"; the totals are recomputed after each.
    void Nowy();
    void Edytuj();
    void Usun();

    // Runs the dialog of one amount (exec() by default); true for OK.
    std::function<bool(TFDokWalOneEdit &)> DialogWaluty;

    QTableWidget *grid = nullptr;
    QLabel *lWaluta = nullptr;
    QLabel *lPLN = nullptr;
    QLabel *lRazem = nullptr;
    QPushButton *bNowy = nullptr;
    QPushButton *bEdytuj = nullptr;
    QPushButton *bUsun = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void zapisz(bool nowy);
    void odswiez();

    QSqlDatabase m_db;
    QList<TPozWaluty> *m_waluty = nullptr;
    Currency m_kwota;
    TDokWalSumy m_sumy;
};

} // namespace vask::cash
