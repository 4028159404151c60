#pragma once

// The count sheet of a non-stop stocktaking, its count dialog, and the
// windows of the run as the program shows them.

#include "core/ui/vxlform.h"
#include "warehouse/nonstop/remanentnonstop.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace vask {
class TNumericEdit;
}

namespace vask::warehouse {

class TfPozTowEdit : public TfVxlForm
{
    Q_OBJECT
public:
    // The row's count, prices with 2 decimals, the quantity with the item's.
    TfPozTowEdit(const TWierszArkusza &w, QWidget *parent = nullptr);
    // The values taken to four decimals.
    Currency Ilosc() const;
    Currency CenaZak() const;
    Currency CenaSprz() const;

    TNumericEdit *edIlosc = nullptr;
    TNumericEdit *edCenaZak = nullptr;
    TNumericEdit *edCenaSprz = nullptr;
};

class TfrmRemanentNonStopArkusz : public TfVxlForm
{
    Q_OBJECT
public:
    TfrmRemanentNonStopArkusz(TRem &rem, const TRemanentNonStopSrodowisko &env, QWidget *parent = nullptr);
    ~TfrmRemanentNonStopArkusz() override;

    TArkuszRemanentu &Arkusz() { return *m_arkusz; }

    // The count dialog of a row: true with the three values after OK. The
    // window's own by default; a test puts its answer here.
    std::function<bool(const TWierszArkusza &, Currency &, Currency &, Currency &)> EdycjaPozycji;
    // "Poczekalnia" and "Raport".
    std::function<void(TfrmRemanentNonStopArkusz &)> PokazPoczekalnie;
    std::function<void(TfrmRemanentNonStopArkusz &)> PokazRaport;

    // A click on a cell of the row (only while the stocktaking is open).
    void KliknietoKomorke(int wiersz);
    void KliknietoTytul(int kolumna);

    QTableView *dbgArkusz = nullptr;
    QComboBox *cbFiltrGrupy = nullptr;
    QComboBox *cbFiltry = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnUstawStany = nullptr;
    QPushButton *btnWyzeruj = nullptr;
    QPushButton *btnPoczekalnia = nullptr;
    QPushButton *btnRaport = nullptr;
    QPushButton *btnZamknij = nullptr;
    QTimer *tmZegar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ustawPrzyciski(bool otwarty);
    void pogrubTytul(const QString &pole);

    TRem &m_rem;
    TArkuszRemanentu *m_arkusz = nullptr;
    bool m_pokazany = false;
};

// The run's windows, modal over 'parent'.
class TWidokiRemanentuOkna : public TWidokiRemanentu
{
public:
    TWidokiRemanentuOkna(QWidget *parent, TRemanentNonStopSrodowisko env) : m_parent(parent), m_env(std::move(env)) {}
    int WybierzRemanent(TRem &rem, qint32 &wybrany) override;
    int WybierzGrupe(TRem &rem, qint32 &grupa) override;
    int PokazArkusz(TRem &rem, bool nowy) override;

    // Given to each sheet before it shows.
    std::function<void(TfrmRemanentNonStopArkusz &)> Przygotuj;

private:
    QWidget *m_parent;
    TRemanentNonStopSrodowisko m_env;
};

} // namespace vask::warehouse
