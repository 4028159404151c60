#pragma once

// "Lista bonów paliwowych wydanych przez RozoReraroru": the vouchers with the
// terminal transactions that issued and used them; blocking, the cancel with
// a KW, the report and the issue of a new voucher.

#include "loyalty/bonypaliwowe.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask {
class TNumericEdit;
}

namespace vask::loyalty {

// "Generuj bon paliwowy": the amount of a new voucher.
class TTankGenerujBonPaliwowy : public QDialog
{
    Q_OBJECT

public:
    TTankGenerujBonPaliwowy(const TUstawieniaBonow &u, Currency kwota, QWidget *parent = nullptr);
    Currency Kwota() const;
    // "&Generuj bon": closes only for an amount the settings allow.
    void Generuj();

    TNumericEdit *edKwota = nullptr;
    QLabel *lblMin = nullptr;
    QLabel *lblMax = nullptr;
    QPushButton *btnGeneruj = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    TUstawieniaBonow m_u;
};

// What the window needs of the program.
struct TListaBonowSrodowisko
{
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
    TUstawieniaBonow Ustawienia;
    bool MaPrawoDoWystawianiabonowPaliwowych = false;
    // The issue as the program does it (WystawBonPaliwowy with the amount
    // dialog, the printers and the user).
    std::function<TGenerujBonResult(QWidget *okno)> Wystaw;
    // The KW through the cash desk, with the voucher's ID, description,
    // amount and customer; it cancels the voucher in its save.
    std::function<void(qint32 bonyID, const QString &opis, Currency kwota, qint32 kontrahent)> WystawKW;
    // The report to the preview.
    std::function<void(const QList<TBonNaLiscie> &bony, const TFiltrBonow &f)> PokazRaport;
};

class TFListaBonowPaliwowych : public QWidget
{
    Q_OBJECT

public:
    explicit TFListaBonowPaliwowych(TListaBonowSrodowisko srodowisko, QWidget *parent = nullptr);

    TFiltrBonow Filtr() const;
    void Odswiez();
    void AktywujZablokuj();
    void AnulujBon();
    void DrukujRaport();
    void WystawBon();
    // The current voucher, null when the list is empty.
    const TBonNaLiscie *Biezacy() const;
    void UstawBiezacy(qint32 bonyID);
    // The search box looks in the sort column.
    void Szukaj(const QString &tekst);

    QComboBox *cbData = nullptr;
    QDateEdit *edOd = nullptr;
    QDateEdit *edDo = nullptr;
    QComboBox *cbBony = nullptr;
    QComboBox *cbMiejsce = nullptr;
    QComboBox *cbSortuj = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *grid = nullptr;
    QTableWidget *gridUzyty = nullptr;
    QTableWidget *gridWygenerowany = nullptr;
    QPushButton *btnAktywuj = nullptr;
    QPushButton *btnAnuluj = nullptr;
    QPushButton *btnRaport = nullptr;
    QPushButton *btnWystaw = nullptr;
    QPushButton *btnZamknij = nullptr;

private:
    void pokazSzczegoly();
    TListaBonowSrodowisko m_env;
    QList<TBonNaLiscie> m_bony;
    bool m_wczytuje = false;
};

} // namespace vask::loyalty
