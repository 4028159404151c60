#pragma once

// The window of the fuel transfers (issue to or receipt from another
// station, MM- and MM+) and its quantity dialog.

#include "fuel/przespal.h"
#include "fuel/ui/fkorstpal.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vask::fuel {

// "Edycja stanu magazynowego": the moved litres.
class TfPrzesPalEd : public QDialog
{
    Q_OBJECT
public:
    TfPrzesPalEd(const TPozKorStPal &poz, Currency jest, Currency ilosc, QWidget *parent = nullptr);
    Currency Ilosc() const; // hundredths of a litre
    QDoubleSpinBox *edIlosc = nullptr;
};

class TfPrzesPal : public QWidget, public IPrzesPalWidok
{
    Q_OBJECT
public:
    // 'stacjaWymagana': station kind 0 asks for the target station;
    // 'magazynWymagany': Dokumenty\MMWymagaWyboruMagazynu.
    TfPrzesPal(std::unique_ptr<TModPrzesPal> modul, bool stacjaWymagana, bool magazynWymagany,
               QWidget *parent = nullptr);
    ~TfPrzesPal() override;

    TModPrzesPal &Modul() { return *m_modul; }
    std::function<int(QDialog &)> PokazDialog;

    void acNowaExecute();
    void acEdytujExecute();
    void acUsunExecute();
    void acZatwierdzExecute();
    void acPrzyczynaExecute();

    qint32 WybierzZbiornik() override;
    qint32 WybierzStanZbiornika(Currency &ilosc) override;
    bool EdytujStan(const TPozKorStPal &, Currency &) override { return false; }
    bool EdytujIlosc(const TPozKorStPal &poz, Currency jest, Currency &ilosc) override;
    bool EdytujCeny(TKorStMagCenyArgs &args) override;
    void Informacja(const QString &text, const QString &caption) override;
    bool Pytanie(const QString &text) override;
    void PokazCzekaj(bool widoczne) override;
    void Odswiez() override;

    QLineEdit *edNrRef = nullptr;
    QLineEdit *edNrStacji = nullptr;
    QComboBox *lcbOddzialMagazyn = nullptr;
    QTableWidget *CAGrid = nullptr;
    QLabel *lSprzBrutto = nullptr;
    QLabel *lZakNetto = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int pokaz(QDialog &d);
    bool przyjecie() const;
    std::unique_ptr<TModPrzesPal> m_modul;
    bool m_stacja;
    bool m_magazyn;
    bool m_zapisane = false;
};

} // namespace vask::fuel
