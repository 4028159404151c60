#pragma once

// The windows of the transfer documents of dispenser transactions: the
// browser, the document and the two choice lists.

#include "fuel/przelania.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace vask::fuel {

// "Lista Tankowań": the waiting fuellings, read again every 5 s.
class TFwybTank : public QDialog
{
    Q_OBJECT
public:
    TFwybTank(TdmDokPrzelania &dm, QWidget *parent = nullptr);
    void Odswiez(); // stays on the same fuelling
    std::optional<TTankowaniePrzelania> Wybrane() const;
    QTableWidget *grid = nullptr;
    QTimer *timer = nullptr;

private:
    TdmDokPrzelania &m_dm;
    QList<TTankowaniePrzelania> m_lista;
};

// "Lista dystrybutorów": every hose with its fuel.
class TFWybDystr : public QDialog
{
    Q_OBJECT
public:
    TFWybDystr(TdmDokPrzelania &dm, QWidget *parent = nullptr);
    std::optional<TWazDystrybutora> Wybrany() const;
    QTableWidget *grid = nullptr;

private:
    QList<TWazDystrybutora> m_lista;
};

// "Dokument Przelania": a new document, or a stored one shown read-only.
class TFDokPrzel : public QDialog
{
    Q_OBJECT
public:
    TFDokPrzel(TModPrzelania &modul, qint32 tylkoDoOdczytuID = 0, QWidget *parent = nullptr);

    std::function<int(QDialog &)> PokazDialog;
    // The contractor picker; empty: the contractors' window.
    std::function<qint32()> WybierzKontrahenta;

    void WyborTankowania();
    void WyborDystrybutora();
    void WyborKontrahenta();
    void accept() override;
    void reject() override;

    QRadioButton *rbZBazy = nullptr, *rbRecznie = nullptr;
    QRadioButton *rbZwiazane = nullptr, *rbNiezwiazane = nullptr;
    QPushButton *bKontrahent = nullptr, *bWybor = nullptr, *bZatwierdz = nullptr;
    QLineEdit *edNazwa = nullptr, *edNIP = nullptr, *edRegon = nullptr, *edUlica = nullptr, *edKod = nullptr,
              *edMiasto = nullptr, *edPrzyczyna = nullptr;
    QLabel *lNumer = nullptr, *lWaz = nullptr, *lPaliwo = nullptr, *lLicznik = nullptr, *lRoznica = nullptr;
    QDoubleSpinBox *edStanPocz = nullptr, *edStanKonc = nullptr;

private:
    bool zwiazane() const;
    void zmianaRodzaju();
    void pokazLicznik();
    void przelicz(bool poczatkowy);
    int pokaz(QDialog &d);

    TModPrzelania &m_modul;
    bool m_odczyt;
    bool m_byloZwiazane = true;
    qint64 m_przelana = 0;
};

// "Dokumenty przelania liczydel odmierzaczy".
class TfPrzelPrzeglad : public QWidget
{
    Q_OBJECT
public:
    TfPrzelPrzeglad(std::unique_ptr<TModPrzelania> modul, QWidget *parent = nullptr);
    ~TfPrzelPrzeglad() override;
    TModPrzelania &Modul() { return *m_modul; }

    std::function<int(QDialog &)> PokazDialog;
    void Odswiez();
    void acPokaz();
    void acNowy();
    void acDrukuj();
    qint32 BiezacyID() const;
    QTableWidget *grid = nullptr;

private:
    std::unique_ptr<TModPrzelania> m_modul;
    QList<TWierszPrzelania> m_lista;
};

} // namespace vask::fuel
