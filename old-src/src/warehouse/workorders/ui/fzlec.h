#pragma once

// The order dialog "Zlecenie", its position dialog "Pozycja zlecenia", and
// the new, edit and view runs of an order through them.

#include "warehouse/workorders/brzlecenia.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vask::warehouse {

class TFPozZlec : public QDialog
{
    Q_OBJECT
public:
    TFPozZlec(const QSqlDatabase &db, QWidget *parent = nullptr);
    // An edited position keeps its item: the "..." button is hidden.
    void Ustaw(qint32 pozTowID, const QString &nazwa, Currency ilosc, bool edycja);
    qint32 PozTowID() const { return m_pozTowID; }
    QString PozTowNazwa() const;
    Currency Ilosc() const;
    // "Wybierz artykuł" over the fuels; false when nothing was chosen.
    void Wybierz();
    void accept() override;

    // The goods chooser; tests replace it. True with an item chosen.
    std::function<bool(qint32 &pozTowID, QString &nazwa)> WybierzTowar;

    QLineEdit *edPlyn = nullptr, *edIlosc = nullptr;
    QPushButton *btnWybierz = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSqlDatabase m_db;
    qint32 m_pozTowID = 0;
    bool m_edycja = false;
    bool m_pokazany = false;
};

class TFZlec : public QDialog
{
    Q_OBJECT
public:
    enum Tryb { Nowe, Edycja, Podglad };
    TFZlec(const QSqlDatabase &db, const TdmZlecenie &dm, Tryb tryb, QWidget *parent = nullptr);

    // Header and positions as the dialog holds them, into the module.
    void DoModulu(TdmZlecenie &dm) const;
    const QList<TPozZlecenia> &Pozycje() const { return m_pozycje; }
    void Nowy();
    void Edytuj();
    void UsunPrzywroc();
    void accept() override;

    // The position dialog; tests replace it. A QDialog's result.
    std::function<int(TFPozZlec &)> PokazPozycje;

    QLineEdit *edNr = nullptr;
    QComboBox *cbMechanik = nullptr;
    QRadioButton *rbNazwisko = nullptr, *rbNrEwid = nullptr;
    QCheckBox *chAktywne = nullptr, *chZrealizowane = nullptr;
    QLabel *lbData = nullptr;
    QTableWidget *gPozycje = nullptr;
    QPushButton *btnNowy = nullptr, *btnEdytuj = nullptr, *btnUsun = nullptr, *btnOk = nullptr,
                *btnAnuluj = nullptr;

private:
    void wypelnijMechanikow();
    void pokazPozycje(int wiersz);
    void wstawIlosc(TPozZlecenia &p, Currency ilosc);

    QSqlDatabase m_db;
    QList<TMechanik> m_mechanicy;
    QList<TPozZlecenia> m_pozycje;
};

// The order dialog's runs; 'pokaz' runs the dialog (exec unless given) and
// gives its result. A failed save shows the database error and gives Rejected.
using TPokazZlec = std::function<int(TFZlec &)>;
int NowyForma(TdmZlecenie &dm, const QSqlDatabase &db, const Clock &zegar, qint32 uzytkownik, QWidget *parent,
              const TPokazZlec &pokaz);
int EdytujForma(TdmZlecenie &dm, const QSqlDatabase &db, qint32 DokID, qint32 uzytkownik, QWidget *parent,
                const TPokazZlec &pokaz);
int PokazForma(TdmZlecenie &dm, const QSqlDatabase &db, qint32 DokID, QWidget *parent, const TPokazZlec &pokaz);

// Two decimals, thousands apart.
QString TekstIlosciZlec(Currency ilosc);

} // namespace vask::warehouse
