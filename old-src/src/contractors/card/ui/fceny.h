#pragma once

#include "contractors/card/kontrahceny.h"
#include "core/ui/vxlform.h"

#include <QSqlDatabase>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vask {
class TNumericEdit;
}

namespace vask::contractors {

// "Stała cena": one fixed price or price deviation of a customer.
class TFCeny : public TfVxlForm
{
    Q_OBJECT

public:
    TFCeny(QWidget *parent, const QSqlDatabase &session);

    // The item: its name shown and, for a fixed price, its sales price put
    // into the amount. An unknown ID changes nothing.
    void SetPozTowID(qint32 id);
    qint32 PozTowID() const { return m_pozTowId; }
    // 1, 106 or 108 select a type; any other value keeps the choice.
    void SetTypRabatu(int typ);
    int TypRabatu() const;
    void SetCena(Currency c);
    Currency Cena() const;
    // 1 "+", anything else "--".
    void SetZnak(int znak);
    int Znak() const;
    void SetProcent(int index);
    int Procent() const;

    // The dialog's values in and out of the tab's exchange record.
    void Wczytaj(const TCenaDane &d);
    void Pobierz(TCenaDane &d) const;

    // The item picker; the window opens TfWybPozTow, tests replace it.
    std::function<bool(qint32 &pozTowId)> wybierzTowar;

    QLineEdit *eNazwa;
    QPushButton *bWybierz;
    QRadioButton *rbStala, *rbBazowa, *rbDystr;
    QLabel *lCena;
    TNumericEdit *eCena;
    QComboBox *cbZnak, *cbProcent;
    QPushButton *bZatwierdz, *bAnuluj;

private:
    void UpdateView();
    void wybierz();

    QSqlDatabase m_session;
    qint32 m_pozTowId = 0;
};

} // namespace vask::contractors
