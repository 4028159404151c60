#pragma once

#include "cash/receivables/nalez.h"
#include "core/ui/vxlform.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class Clock;
class TNumericEdit;
}

namespace vask::cash {

// What both payment dialogs share: amount, date, the KP with its recipient
// and the card payment, and the question before the payment is confirmed.
// Enter and Esc press "Anuluj".
class TfNalezEditBase : public TfVxlForm
{
    Q_OBJECT

public:
    // 'bezKP': a payment may go without a KP (otherwise KP is checked and
    // locked); 'karta': a card payment may be offered (PlatnoscKarta).
    void UstawPrawa(bool bezKP, bool karta);
    bool PlatnoscKarta() const { return m_karta; }
    void SetKwota(Currency kwota, Currency maksimum);
    TNalezWplata Wplata() const;

    TNumericEdit *edWplata = nullptr;
    QDateEdit *edData = nullptr;
    QCheckBox *cbWystawKP = nullptr;
    QCheckBox *cbPlatnoscKarta = nullptr;
    QLineEdit *edOdbiorca = nullptr;
    QLineEdit *edOpis = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

protected:
    TfNalezEditBase(QWidget *parent, const Clock *clock, bool blokujDate);
    // The grid rows: label text and field, before the check boxes.
    void zbuduj(const QList<QPair<QString, QWidget *>> &gora, const QString &kp, const QString &odbiorca,
                const QString &opis, const QString &zatwierdz, const QString &anuluj);
    // Asks the KP question; true on Yes.
    bool zapytaj();
    QDate dzis() const;
    virtual void zatwierdz() = 0;

    const Clock *m_clock;
    bool m_blokujDate;
    bool m_karta = false;

private:
    void kpZmiana();
};

// "Rozliczenie dokumentu": one invoice, the amount 0.01 up to what it owes.
class TfNalezEdit : public TfNalezEditBase
{
    Q_OBJECT

public:
    explicit TfNalezEdit(QWidget *parent = nullptr, const Clock *clock = nullptr);
    QLineEdit *edNrDok = nullptr;

protected:
    void zatwierdz() override;
};

// "Rozliczenie kontrahenta": a contractor's payment; its maximum (the total
// plus 0.01) lets a total + 0.01 through for the window to refuse.
class TfKNalezEdit : public TfNalezEditBase
{
    Q_OBJECT

public:
    explicit TfKNalezEdit(QWidget *parent = nullptr, const Clock *clock = nullptr);
    QLineEdit *edKontrahent = nullptr;

protected:
    void zatwierdz() override;
};

} // namespace vask::cash
