#pragma once

#include "sales/edycjafakturyuslugowej.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask::sales {

// "Edycja pozycji": one service position of a service invoice. The price
// after discount and the gross value follow every change of quantity, price,
// discount and its kind. "&Zatwierdź" checks the fields (the message under
// "Informacja", the focus on the field) and closes with OK, or as cancelled
// when nothing differs from what the editor was filled with.
class TfEdycjaPozFakturyUslugowej : public QDialog
{
    Q_OBJECT

public:
    TfEdycjaPozFakturyUslugowej(QSqlDatabase session, QWidget *parent = nullptr);

    // Fills the editor and remembers the values to compare on confirming.
    void Wypelnij(const TDanePozUslugi &d);
    // What the fields hold now.
    TDanePozUslugi Dane() const;

    void SetPozTowID(qint32 id);   // also shows the item's name
    qint32 PozTowID() const { return m_pozTowID; }
    void SetVATSymbol(qint32 symbol);
    qint32 VATSymbol() const;
    void SetIlosc(Currency v);
    void SetCenaJedPrzedRabatem(Currency v);
    void SetRabat(Currency v);
    void SetRabatTyp(qint32 typ);  // 1 "%", 0 "zł/jm"
    void SetDecNumIlosc(qint32 n);
    Currency CenaPoRabacie() const { return m_cenaPo; }
    Currency Brutto() const { return m_brutto; }
    QString PozTowNazwa() const { return m_nazwa; }

    // The service picker: the chosen item, 0 on cancel; tests replace it.
    std::function<qint32(qint32 biezaca)> WybierzUsluge;

    QLineEdit *edUsluga = nullptr;
    QPushButton *bWybierz = nullptr;
    QPushButton *bWyczysc = nullptr;
    QComboBox *cbStawkaVAT = nullptr;
    QLineEdit *edIlosc = nullptr;
    QLineEdit *edCenaPrzed = nullptr;
    QLineEdit *edRabat = nullptr;
    QComboBox *cbRabatTyp = nullptr;
    QLabel *lCenaPo = nullptr;
    QLabel *lBrutto = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void przelicz();
    void wybierz();
    void zatwierdz();
    Currency liczba(const QLineEdit *e) const;

    QSqlDatabase m_db;
    qint32 m_pozTowID = 0;
    QString m_nazwa;
    qint32 m_decNum = 0;
    Currency m_cenaPo;
    Currency m_brutto;
    TDanePozUslugi m_wypelnione;
    bool m_liczy = false;
};

} // namespace vask::sales
