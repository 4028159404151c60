#pragma once

// "MM-": raw materials sent to another warehouse, picked from those in
// stock, each line's quantity entered in "Pozycja MM - surowców".

#include "warehouse/rawmaterials/mmminussur.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class TNumericEdit;
}
namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::warehouse {

class TFMMMinusSurEdPoz : public QDialog
{
    Q_OBJECT

public:
    // 'maks' the raw material's stock; 0: no limit.
    TFMMMinusSurEdPoz(const QString &nazwa, Currency ilosc, Currency maks, QWidget *parent = nullptr);
    Currency Ilosc() const;
    // OK unless the quantity is 0 or above the stock.
    void Zatwierdz();

    QLabel *lNazwa;
    TNumericEdit *eIlosc;

private:
    Currency m_maks;
};

class TFMMMinusSur : public QWidget
{
    Q_OBJECT

public:
    TFMMMinusSur(std::unique_ptr<TMMMinusSur> mm, QSqlDatabase db, QWidget *parent = nullptr);
    ~TFMMMinusSur() override;

    TMMMinusSur &MM() { return *m_mm; }
    // The quantity dialog is shown through this; tests answer it.
    std::function<int(QDialog &)> PokazDialog;
    // The contractor picker: the chosen one, 0 when cancelled.
    std::function<qint32(qint32 biezacy)> WybierzOdbiorce;

    void OdswiezListe();
    void Dodaj();
    void Edytuj();
    void Usun();
    void UstawOdbiorce(qint32 id);
    // Refused without lines or receiver; otherwise saved and closed.
    void Zatwierdz();

    goods::TfrmPozTowTree *drzewo;
    QLineEdit *eSzukaj;
    QComboBox *cbSort;
    QTableWidget *gridSurowce, *gridPoz;
    QLabel *lOdbiorca, *lNetto, *lVAT, *lBrutto;
    QLineEdit *eNr;
    QPushButton *bOdbiorca, *bCzysc, *bDodaj, *bEdytuj, *bUsun, *bZatwierdz, *bAnuluj;

private:
    int pokaz(QDialog &d);
    Currency stan(qint32 pozTowID) const;
    void edytuj(int wiersz);
    void pokazPozycje(int biezacy);
    void szukaj(const QString &t);

    std::unique_ptr<TMMMinusSur> m_mm;
    QSqlDatabase m_db;
    QList<TSurowiecStanu> m_surowce;
};

} // namespace vask::warehouse
