#pragma once

// "Rozchody natychmiastowe": stock batches chosen and issued at once, and the
// value dialog of their quantity.

#include "warehouse/stockmoves/dmpozmagrozch.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::warehouse {

// A caption, "Ilość rozchodowana" and one number.
class TFKorCenaIlosc : public QDialog
{
    Q_OBJECT
public:
    TFKorCenaIlosc(const QString &tytul, Currency wartosc, int miejsca, QWidget *parent = nullptr);
    Currency Wartosc() const;
    QLineEdit *edWartosc = nullptr;

private:
    int m_miejsca = 0;
};

class TFPozMagRozch : public QWidget
{
    Q_OBJECT
public:
    TFPozMagRozch(const QSqlDatabase &db, TPozMagRozchSrodowisko srodowisko = {}, QWidget *parent = nullptr);

    // Modal dialogs and the goods chooser; tests replace them.
    std::function<int(QDialog &)> PokazDialog;
    std::function<qint32()> WybierzTowar;

    void Odswiez();
    void Dodaj();  // also Edytuj: the batch selected in the upper grid
    void Usun();
    bool Rozchoduj(int rodzaj);

    const TPozycjeRozchNat &Pozycje() const { return m_pozycje; }
    const QList<TPartiaRozch> &Partie() const { return m_partie; }

    QCheckBox *cbOkres = nullptr;
    QDateTimeEdit *edOd = nullptr;
    QDateTimeEdit *edDo = nullptr;
    QCheckBox *cbTowar = nullptr;
    QPushButton *bTowar = nullptr;
    QTableWidget *gPartie = nullptr;
    QTableWidget *gPozycje = nullptr;
    QLineEdit *edOpis = nullptr;

private:
    void pokazPozycje();
    QSqlDatabase m_db;
    TPozMagRozchSrodowisko m_srodowisko;
    QList<TPartiaRozch> m_partie;
    TPozycjeRozchNat m_pozycje;
    qint32 m_towar = 0;
};

} // namespace vask::warehouse
