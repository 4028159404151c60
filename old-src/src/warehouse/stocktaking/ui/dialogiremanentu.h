#pragma once

// The stocktaking's small windows: the progress of a walk over the goods,
// the replace / add / skip choice for a goods item counted already, and the
// edit of one sheet line.

#include "core/ui/vxlform.h"
#include "core/util/currency.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vask {
class TNumericEdit;
}

namespace vask::warehouse {

// "Proszę czekać...": over the program's please-wait window, with its bar
// from 0 to 100.
class TDlgCzekaj
{
public:
    TDlgCzekaj() = default;
    ~TDlgCzekaj();
    TDlgCzekaj(const TDlgCzekaj &) = delete;
    TDlgCzekaj &operator=(const TDlgCzekaj &) = delete;

    // Shows the window; with 'kroki' above 0 its bar too.
    void setMax(int kroki);
    void setTekst(const QString &przed, const QString &po);
    // przed + krok + "/" + kroki + po, the bar at krok / kroki x 100.
    void UpdateRec(int krok);
    void Zamknij();

private:
    int m_kroki = 0;
    int m_procent = 0;
    bool m_pokazane = false;
    QString m_przed, m_po;
};

// "Produkt jest już policzony!": the results are the buttons' tags.
class TDlgZastapPomin : public QDialog
{
    Q_OBJECT

public:
    enum { Dodaj = 1, Zastap = 2, Pomin = 3 };
    explicit TDlgZastapPomin(QWidget *parent = nullptr);
    void setPytanie(const QString &tekst);

private:
    QLabel *m_pytanie;
};

// "Podsumowanie": a text to read and an "OK" that closes it.
class TDlgNieznanyEAN : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgNieznanyEAN(QWidget *parent = nullptr);
    void setTekst(const QString &tekst);
    QString tekst() const;

private:
    QPlainTextEdit *m_tekst;
};

// "Edycja pozycji remanentu". Prices in currency units.
class TEditTowaru : public TfVxlForm
{
    Q_OBJECT

public:
    TEditTowaru(int decNum, Currency cenaZak, Currency cenaJed, bool uzgodniony, Currency policzono,
                Currency ewidencyjny, const QString &nazwa, QWidget *parent = nullptr);

    Currency Policzono() const;
    Currency CenaJed() const;
    Currency CenaZak() const;
    bool Uzgodniony() const;

private:
    void zmianaIlosci();

    Currency m_cenaZak, m_cenaJed, m_ewid;
    TNumericEdit *m_policzono;
    TNumericEdit *m_cenaJedEdit;
    TNumericEdit *m_cenaZakEdit;
    QComboBox *m_uzgodniony;
};

} // namespace vask::warehouse
