#pragma once

// The transfer window over TModPrzesPozTow and its position dialog.

#include "warehouse/transfers/modprzespoztow.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::devices {
class TBCodeReaObserver;
class TBCodeReaSubject;
}

namespace vask::warehouse {

class TfKorStMagWybPozTow;

// "Edycja stanu magazynowego": the stock, the moved quantity and the price
// panel (gross and net follow each other by the VAT rate, the margin over
// the purchase price).
class TfPrzesPozTowEd : public QDialog
{
    Q_OBJECT
public:
    explicit TfPrzesPozTowEd(const TPrzesPozTowDane &d, QWidget *parent = nullptr);
    void Pobierz(TPrzesPozTowDane &d) const;
    void UstawBrutto(Currency brutto);
    void UstawNetto(Currency netto);
    QString Marza() const;

    QLabel *lNazwa = nullptr;
    TNumericEdit *edJest = nullptr;
    TNumericEdit *edIlosc = nullptr;
    TNumericEdit *edBrutto = nullptr;
    TNumericEdit *edNetto = nullptr;
    QLabel *lMarza = nullptr;
    TNumericEdit *edCenaZakupu = nullptr;

private:
    void pokazMarze();
    Currency m_f; // 1 + VAT rate, two decimals
    Currency m_zakup;
};

class TfPrzesPozTow : public QWidget, public IKorStMagUI, public IPrzesPozTowUI
{
    Q_OBJECT
public:
    // 'rodzajStacji' the station kind: only kind 0 names the target station.
    // 'skaner' the barcode reader's subject (none: the program's, when it has one).
    TfPrzesPozTow(std::unique_ptr<TModPrzesPozTow> modul, quint8 rodzajStacji, bool cenaSprzedazyJakoCenaZakupu,
                  QWidget *parent = nullptr, devices::TBCodeReaSubject *skaner = nullptr);
    ~TfPrzesPozTow() override;

    TModPrzesPozTow &Modul() { return *m_modul; }
    std::function<int(QDialog &)> PokazDialog;
    // The collector's read: the received file, empty on failure.
    std::function<QString()> OdczytajKolektor;
    // The transfer file's dialogs: 'zapis' saving, in 'folder', proposing 'nazwa'; empty when cancelled.
    std::function<QString(bool zapis, const QString &folder, const QString &nazwa)> WyborPliku;

    void acNowaExecute();
    void acEdycjaExecute();
    void acUsunExecute();
    void acWyczyscExecute();
    void acPrzyczynaExecute();
    void acOdczytajPlikExecute();
    void acKolektorExecute();
    void acZapiszPlikExecute();
    void acZatwierdzExecute();

    qint32 WybierzArtykul(qint32 PozTowID, bool &edytuj) override;
    bool EdytujIlosc(const TKorPoz &, Currency &) override { return false; }
    bool EdytujCeny(TKorStMagCenyDane &d) override;
    bool WpiszPrzyczyne(QString &tekst) override;
    void UstawWybor(qint32 PozTowID) override;
    QString WybierzPlik(const QString &) override { return {}; }
    void Informacja(const QString &text, const QString &caption) override;
    bool Pytanie(const QString &text, const QString &caption) override;
    void PokazCzekaj(bool) override {}
    void Odswiez() override;
    bool EdytujPozycje(TPrzesPozTowDane &d) override;

    QTableWidget *grid = nullptr;
    QLineEdit *edNrRef = nullptr;
    QLabel *lStacja = nullptr;
    QLineEdit *edStacja = nullptr;
    QLabel *lWartZak = nullptr;
    QLabel *lWartSprz = nullptr;
    // "Odzdział / Magazyn" of MM+ and MM-: an empty item (0) and the active branches.
    QLabel *lOddzial = nullptr;
    QComboBox *lcbOddzialMagazyn = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int pokaz(QDialog &d);
    bool cenyWidoczne() const;
    void proponujNrReferencyjny();
    std::unique_ptr<TModPrzesPozTow> m_modul;
    std::unique_ptr<TfKorStMagWybPozTow> m_wybor;
    std::unique_ptr<devices::TBCodeReaObserver> m_skaner;
    quint8 m_rodzajStacji;
    bool m_cenaJakoZakup;
    bool m_zapisane = false;
};

} // namespace vask::warehouse
